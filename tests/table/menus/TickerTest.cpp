// The menu bar's ticker: messages cross the bar one after the other, a full pass ends with a
// pause, a limited message stops after its showings, and a list the ticker already runs
// neither restarts it nor resets its counts.
#include <initializer_list>
#include <string>

#include "TableFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "net/records/SlideTextData.h"
#include "table/TableScene.h"
#include "table/widgets/InGameMenuLayer.h"

namespace table_test {
namespace {

// One message for listOf(). A repeat of 1 allows a single showing, while 0 sets no limit.
struct Message {
    int id;
    const char* text;
    int repeat;
};

// Creates new objects on each call, so a test can tell by pointer whether the ticker kept its
// running list or took the new one.
engine::RefVector<SlideTextData> listOf(std::initializer_list<Message> messages) {
    engine::RefVector<SlideTextData> list;
    for (const Message& m : messages) {
        SlideTextData* data = SlideTextData::create();
        data->id = m.id;
        data->msg = m.text;
        data->repeat = m.repeat;
        list.pushBack(data);
    }
    return list;
}

class TickerTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // The cached texts are static and a new menu bar starts from them, so a list left by
        // another test would already be running when this one enters its table.
        TableScene::tickerTexts(TableMode::ThreeDice()).clear();
        TableScene::tickerTexts(TableMode::OneDie()).clear();
    }
    void TearDown() override {
        TableScene::tickerTexts(TableMode::ThreeDice()).clear();
        TableScene::tickerTexts(TableMode::OneDie()).clear();
        TableTest::TearDown();
    }
    InGameMenuLayer* menu() const { return InGameMenuLayer::existingInstance(); }
    // Goes through menu(), so it needs a table that has been entered; crossing() has the same
    // need.
    engine::ui::Text* ticker() const { return menu()->announText; }
    float panelWidth() const { return menu()->announPanel->getContentSize().width; }
    // Seconds a text takes to cross the bar at the ticker's speed.
    float crossing(const std::string& text) const {
        // A text starts with its left end at the bar's right edge and is done when its right end
        // leaves on the left, so it travels both widths. A bar of 600 and a text of 60 at speed 60
        // would take 11 s.
        const float width = engine::TextMetrics::measure(text, ticker()->getFontSize()).width;
        return (panelWidth() + width) / InGameMenuLayer::kSpeed;
    }
};

TEST_F(TickerTest, TwoMessagesFollowEachOtherAndAFullPassEndsWithAPause) {
    enterTable(0);
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(ticker()->isVisible()) << "hidden until messages come";
    const float a = crossing("Tin A");
    const float b = crossing("Tin thứ hai B");
    menu()->GetListAnnounMessCallBack(listOf({{1, "Tin A", 0}, {2, "Tin thứ hai B", 0}}));
    EXPECT_TRUE(ticker()->isVisible());
    EXPECT_EQ(ticker()->getString(), "Tin A");
    EXPECT_FLOAT_EQ(ticker()->getPositionX(), panelWidth());

    stepSeconds(a - 0.1);
    EXPECT_EQ(ticker()->getString(), "Tin A");
    EXPECT_LT(ticker()->getPositionX(), 0.f);
    stepSeconds(0.2);
    EXPECT_EQ(ticker()->getString(), "Tin thứ hai B") << "B follows at once";
    // Counted from the start, the steps end at a - 0.1, a + 0.1, a + b - 0.1, a + b + pause - 0.3
    // and a + b + pause + 0.2. They fall just before and after each change, which leaves room for
    // frame rounding.
    stepSeconds(b - 0.2);
    EXPECT_EQ(ticker()->getString(), "Tin thứ hai B");
    stepSeconds(InGameMenuLayer::kPassPause - 0.2);
    EXPECT_EQ(ticker()->getString(), "Tin thứ hai B") << "the pause after a full pass";
    stepSeconds(0.5);
    EXPECT_EQ(ticker()->getString(), "Tin A") << "then A again";
    // A is on its second crossing and still counts 1, so a showing is counted when it ends, not
    // when it starts.
    EXPECT_EQ(menu()->tickerList.at(0)->showCount, 1);
    EXPECT_EQ(menu()->tickerList.at(1)->showCount, 1);
}

TEST_F(TickerTest, TheSameIdsKeepTheRunningListAndItsCounts) {
    enterTable(0);
    menu()->GetListAnnounMessCallBack(listOf({{1, "Tin A", 0}, {2, "Tin B", 3}}));
    stepSeconds(crossing("Tin A") + 0.05);
    SlideTextData* first = menu()->tickerList.at(0);
    ASSERT_EQ(first->showCount, 1);

    // The ids match the running list while a text and both limits differ. Ids alone decide, so B
    // keeps its limit of 3 and does not take 9.
    menu()->GetListAnnounMessCallBack(listOf({{1, "Tin A đổi", 9}, {2, "Tin B", 9}}));
    EXPECT_EQ(menu()->tickerList.at(0), first) << "the new list is dropped";
    EXPECT_EQ(first->showCount, 1);
    EXPECT_EQ(menu()->tickerList.at(1)->repeat, 3);
    EXPECT_EQ(TableScene::tickerTexts(TableMode::ThreeDice()).at(0), first) << "the cache holds the same messages";
}

TEST_F(TickerTest, AChangedIdRestartsAtTheFirstMessageKeepingLimitsByText) {
    enterTable(0);
    menu()->GetListAnnounMessCallBack(listOf({{1, "Tin A", 2}, {2, "Tin B", 5}}));
    stepSeconds(crossing("Tin A") + 0.05);
    ASSERT_EQ(ticker()->getString(), "Tin B");

    // Id 3 in place of 2 makes this a new list. Limits carry over by text: "Tin A" keeps 2 and not
    // 7, "Tin B" keeps 5 under its new id, and "Tin C", unknown before, brings its own 1.
    menu()->GetListAnnounMessCallBack(listOf({{1, "Tin A", 7}, {3, "Tin B", 0}, {4, "Tin C", 1}}));
    ASSERT_EQ(menu()->tickerList.size(), 3u);
    EXPECT_EQ(menu()->tickerIndex, 0);
    EXPECT_EQ(ticker()->getString(), "Tin A");
    EXPECT_FLOAT_EQ(ticker()->getPositionX(), panelWidth());
    EXPECT_EQ(menu()->tickerList.at(0)->repeat, 2) << "an unchanged text keeps its old limit";
    EXPECT_EQ(menu()->tickerList.at(1)->repeat, 5);
    EXPECT_EQ(menu()->tickerList.at(2)->repeat, 1);
    // The first message had already finished one showing, so its zero proves that the counts start
    // over although the limits are kept.
    for (SlideTextData* data : menu()->tickerList) EXPECT_EQ(data->showCount, 0);
}

TEST_F(TickerTest, MessagesStopAfterTheirShowingsAndAllFinishedShowsNothingMore) {
    enterTable(0);
    menu()->GetListAnnounMessCallBack(listOf({{1, "Tin A", 1}, {2, "Tin B", 2}}));
    stepSeconds(crossing("Tin A") + crossing("Tin B") + 0.1);
    // Now 0.2 s into the second pass. A has used its single showing, so the pass opens with B,
    // which has one of its two left.
    stepSeconds(InGameMenuLayer::kPassPause + 0.1);
    EXPECT_EQ(ticker()->getString(), "Tin B") << "A had its one showing";
    stepSeconds(crossing("Tin B") + InGameMenuLayer::kPassPause + 1);
    const float restingX = ticker()->getPositionX();
    // Both limits are used up, so there is no current message and the text stays where its last
    // crossing ended.
    EXPECT_EQ(menu()->GetCurrentSlide(), nullptr);
    stepSeconds(30);
    EXPECT_FLOAT_EQ(ticker()->getPositionX(), restingX) << "the next pass never starts";
}

TEST_F(TickerTest, ANewTableTakesTheCachedMessagesWithTheirCounts) {
    enterTable(1);
    InGameMenuLayer* bar = InGameMenu_1_XiNgau_Layer::existingInstance();
    ASSERT_NE(bar, nullptr);
    bar->GetListAnnounMessCallBack(listOf({{5, "Tin một xí ngầu", 0}}));
    // The same sum as crossing(), written out because that helper measures the bar menu() returns
    // and not this one. The extra 0.05 s lets the first showing finish and be counted.
    stepSeconds((bar->announPanel->getContentSize().width +
                 engine::TextMetrics::measure("Tin một xí ngầu", bar->announText->getFontSize()).width) /
                    InGameMenuLayer::kSpeed + 0.05);
    EXPECT_TRUE(TableScene::tickerTexts(TableMode::ThreeDice()).empty()) << "each mode has its own cache";
    ASSERT_EQ(TableScene::tickerTexts(TableMode::OneDie()).size(), 1u);

    // Hiding and showing the module gives a new bar, as entering another table would. Its list can
    // only come from the cache, and the count of 1 shows that progress is cached along with the
    // text.
    GModuleManager::hideModuleID(ModuleIdDefine::INGAME_MENU_1_XINGAU_LAYER);
    GModuleManager::showModuleID(scene()->root, ModuleIdDefine::INGAME_MENU_1_XINGAU_LAYER, false);
    ASSERT_TRUE(settle()) << "its call, refused here, is answered before the engine goes";
    bar = InGameMenu_1_XiNgau_Layer::existingInstance();
    ASSERT_EQ(bar->tickerList.size(), 1u);
    EXPECT_EQ(bar->tickerList.at(0)->showCount, 1);
}

}  // namespace
}  // namespace table_test
