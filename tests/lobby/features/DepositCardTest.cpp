/*
 * Drives the deposit-card screen inside a running lobby through its two titled kinds, replies of
 * several shapes, a kind it does not know and the buy button. Each test goes through open(), which
 * shows the module, sets its kind and waits for things to settle, and then reads the outcome from
 * the widgets by path. The screen is looked up again through promotion() at each step, because
 * that pointer turns null once the screen has closed. The looping tests close the screen and
 * assert that null before the next case opens it.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/InputInjector.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyDepositCardLayer.h"

namespace lobby_test {
namespace {

LobbyDepositCardLayer* promotion() {
    return LobbyDepositCardLayer::existingInstance();
}

class DepositCardTest : public FeatureTest {
protected:
    // As the lobby's promotion pages open it: the top bar hidden, the module shown, then its kind.
    void open(int kind) {
        // Hiding the bar first is what gives the later visibility check its meaning: closing the
        // screen has to bring it back.
        LobbyTopControlLayer::existingInstance()->setVisible(false);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                     ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER, false);
        // A failed ASSERT returns from open() alone. It protects the dereference below, but the
        // calling test carries on.
        ASSERT_NE(nullptr, promotion());
        promotion()->SetTypeNotice(kind);
        letAnimationsRun();
        ASSERT_TRUE(settle());
    }
};

TEST_F(DepositCardTest, EachKindShowsItsTitleAndTheServicesRules) {
    struct Case {
        int kind;
        const char* call;
        const char* title;
    };
    for (const Case& c : {Case{2, "GetDepositCardInfo", "KHUYẾN MÃI NẠP THẺ"},
                          Case{12, "GetDepositCardInfoFirst", "NẠP THẺ LẦN ĐẦU"}}) {
        SCOPED_TRACE(c.kind);
        // Queued before open(), which waits for the load. The kind is part of the text, so the
        // pass for 12 expects "Luật 12" and a leftover "Luật 2" would fail it.
        answer(c.call, R"({"status":1,"content":"Luật )" + std::to_string(c.kind) + R"("})");
        open(c.kind);
        EXPECT_EQ(c.title, textIn(promotion(), "TitleBorder/Title"));
        EXPECT_EQ("Luật " + std::to_string(c.kind), textIn(promotion(), "MessageText"));
        engine::testing::pressBack();
        letAnimationsRun();
        ASSERT_EQ(nullptr, promotion());
        EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
    }
}

TEST_F(DepositCardTest, RepliesOfEveryShape) {
    struct Case {
        const char* body;
        const char* text;  // "MessageText" afterwards
        const char* error;  // the message box's text, or null when none comes up
    };
    const Case cases[] = {
        {R"({"status":1})", "", nullptr},
        {R"({"status":0,"msg":"Hết khuyến mãi"})", "laid out", "Hết khuyến mãi"},
        {R"({"status":"1","content":"x"})", "laid out", nullptr},
        {R"([1,2])", "laid out", nullptr},
        {"không phải JSON", "laid out", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        open(2);
        // Known text goes in first. If "laid out" is still there afterwards, the second reply left
        // the text alone, whereas status 1 without content empties it. A status sent as the string
        // "1" counts as neither success nor a refusal with a box.
        promotion()->GetInfoCallback(R"({"status":1,"content":"laid out"})");
        promotion()->GetInfoCallback(c.body);
        EXPECT_EQ(c.text, textIn(promotion(), "MessageText"));
        EXPECT_EQ(c.error != nullptr, boxUp());
        if (c.error) {
            EXPECT_EQ("Lỗi", boxTitle());
            EXPECT_EQ(c.error, boxMessage());
            ASSERT_TRUE(tapBoxYes());
        }
        ASSERT_TRUE(tapIn(promotion(), "TitleBorder/ButtonClose"));
        letAnimationsRun();
        ASSERT_EQ(nullptr, promotion());
    }
}

TEST_F(DepositCardTest, OtherKindsChangeNothingAndBuyOpensTheShop) {
    open(2);
    const std::string title = textIn(promotion(), "TitleBorder/Title");
    // 5 is not a known kind, so both the title and the stored typeNotice must stay as kind 2 left
    // them.
    promotion()->SetTypeNotice(5);
    EXPECT_EQ(title, textIn(promotion(), "TitleBorder/Title"));
    EXPECT_EQ(2, promotion()->typeNotice);

    ASSERT_TRUE(tapIn(promotion(), "ButtonBuy"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    EXPECT_EQ(nullptr, promotion()) << "closed with the other feature screens";
    EXPECT_TRUE(shownInLobby(ModuleIdDefine::BUY_CARD_LAYER));
}

}  // namespace
}  // namespace lobby_test
