/*
 * Drives the form for reporting a bad card as a user would: open it from the shop, pick from six
 * drop lists, type serial and code, send, and read the message box. Entries are checked in a fixed
 * order and the first one missing is named. The helpers work on widget paths inside the open
 * layer, while the layer's own dropList() and dateOfUse() show what it made of the input. The
 * lists also affect each other, since opening one closes another.
 */
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/ModuleIdDefine.h"
#include "shop/BuyCardReportLayer.h"

namespace lobby_test {
namespace {

using Report = BuyCardReportLayer;

Report* report() {
    return Report::existingInstance();
}

// Indexed by the layer's list tags, so the order must be that of ERROR_LIST, CARD_TYPE,
// CARD_PRICE, DAY, MONTH and YEAR.
const char* const kListNames[] = {"ErrorDropList", "CardTypeDropList", "CardPriceDropList",
                                  "DayDropList",   "MonthDropList",    "YearDropList"};

// Each list has a closed face, CloseBorder, and an unfolded part, OpenBorder; visibility of the
// latter decides. A part that is not found counts as closed.
bool listOpen(int tag) {
    engine::Node* open = FeatureTest::in(report(), std::string(kListNames[tag]) + "/OpenBorder");
    return open && open->isVisible();
}

class CardReportTest : public ShopTest {
protected:
    void openReport() {
        openShop();
        ASSERT_TRUE(tapIn(shop(), "ButtonReportCard"));
        letAnimationsRun();
        ASSERT_TRUE(isOpen(report()));
    }
    // Opens the list and taps the item showing `item`.
    void choose(int tag, const std::string& item) {
        ASSERT_TRUE(tapIn(report(), std::string(kListNames[tag]) + "/CloseBorder/Button"));
        ASSERT_TRUE(listOpen(tag));
        auto* list = dynamic_cast<engine::ui::ListView*>(
            in(report(), std::string(kListNames[tag]) + "/OpenBorder/ListView"));
        ASSERT_NE(nullptr, list);
        for (engine::ui::Widget* row : list->getItems()) {
            auto* label = dynamic_cast<engine::ui::Text*>(row->getChildByName("Text"));
            // Rows without a text child are passed over.
            if (label && label->getString() == item) {
                ASSERT_TRUE(engine::testing::tapWidget(row));
                EXPECT_FALSE(listOpen(tag));
                return;
            }
        }
        FAIL() << item << " is not an item of " << kListNames[tag];
    }
    void fillAll() {
        choose(Report::ERROR_LIST, "Thẻ báo đã sử dụng");
        choose(Report::CARD_TYPE, "Thẻ Viettel");
        choose(Report::CARD_PRICE, "50000");
        ASSERT_TRUE(typeIn(report(), "SerialTextField/TextField", "10000000009"));
        ASSERT_TRUE(typeIn(report(), "CardCodeTextField/TextField", "500000000009"));
        choose(Report::DAY, "5");
        choose(Report::MONTH, "3");
        choose(Report::YEAR, "2016");
    }
    // Returns title and message as one string, such as "Lỗi: ...". It closes the box afterwards so
    // that the next send starts with a free form. The checks are EXPECT because gtest's ASSERT
    // cannot be used in a function that returns a value.
    std::string sendAndRead() {
        EXPECT_TRUE(tapIn(report(), "ButtonSend"));
        EXPECT_TRUE(settle());
        // This text equals none of the expected messages, so a missing box shows up in the
        // comparison.
        if (!boxUp()) return "<no box>";
        const std::string seen = boxTitle() + ": " + boxMessage();
        tapBoxYes();
        return seen;
    }
};

TEST_F(CardReportTest, AFullFormIsSentAndTakenAndKeepsItsEntries) {
    openReport();
    fillAll();
    // Day and month are joined as they stand in the lists, without leading zeros.
    EXPECT_EQ("5-3-2016", report()->dateOfUse());
    EXPECT_EQ(std::string("Thông báo: ") + Report::kReported, sendAndRead());
    // Success does not empty the form: the choices are still there after the box is closed.
    EXPECT_EQ("Thẻ Viettel", report()->dropList(Report::CARD_TYPE).text());
    EXPECT_TRUE(report()->dropList(Report::YEAR).chosen());
}

TEST_F(CardReportTest, TheFirstMissingEntryIsNamedAndNothingIsSent) {
    openReport();
    // Each step below fills in just what the last message asked for, so the next message shows
    // which check follows: error, card type, price, serial and code, then date.
    EXPECT_EQ("Lỗi: Bạn chưa chọn lỗi thẻ.", sendAndRead());
    choose(Report::ERROR_LIST, "Lỗi khác");
    EXPECT_EQ("Lỗi: Bạn chưa chọn loại thẻ.", sendAndRead());
    choose(Report::CARD_TYPE, "Thẻ Vina");
    EXPECT_EQ("Lỗi: Bạn chưa chọn mệnh giá.", sendAndRead());
    choose(Report::CARD_PRICE, "10000");
    // The date is missing too, but the serial comes first.
    EXPECT_EQ("Lỗi: Bạn chưa nhập serial hoặc code.", sendAndRead());
    ASSERT_TRUE(typeIn(report(), "SerialTextField/TextField", "1"));
    ASSERT_TRUE(typeIn(report(), "CardCodeTextField/TextField", "2"));
    // Day and month are chosen but the year is not, and a date with one part missing counts as no
    // date.
    choose(Report::DAY, "5");
    choose(Report::MONTH, "3");
    EXPECT_EQ("Lỗi: Bạn chưa chọn ngày/tháng/năm sử dụng thẻ.", sendAndRead());
}

TEST_F(CardReportTest, AFaceTextThatIsOnlyPartOfAnItemIsNotAChoice) {
    openReport();
    fillAll();
    // "Thẻ" occurs in every card type item, yet it is none of them.
    auto* face = dynamic_cast<engine::ui::Text*>(in(report(), "CardTypeDropList/CloseBorder/Text"));
    ASSERT_NE(nullptr, face);
    // Changes the shown text without going through the list, which leaves a face that matches no
    // item exactly.
    face->setString("Thẻ");
    EXPECT_FALSE(report()->dropList(Report::CARD_TYPE).chosen());
    EXPECT_EQ("Lỗi: Bạn chưa chọn loại thẻ.", sendAndRead());
}

TEST_F(CardReportTest, CardTypesGoAsTheirCodes) {
    struct Case {
        const char* item;
        const char* code;
    };
    // Four names have a code. Others go through unchanged: "Thẻ Gate" has none, and "thẻ viettel"
    // differs from the known name by its small first letters, so case matters.
    for (const Case& c : {Case{"Thẻ Mobile", "MBP"}, Case{"Thẻ Vina", "VNP"},
                          Case{"Thẻ Viettel", "VTT"}, Case{"Thẻ BIT", "BIT"},
                          Case{"Thẻ Gate", "Thẻ Gate"}, Case{"thẻ viettel", "thẻ viettel"}}) {
        EXPECT_EQ(c.code, Report::cardTypeCode(c.item)) << c.item;
    }
}

TEST_F(CardReportTest, OneListOpenAtATimeAndATouchBesideThemClosesIt) {
    openReport();
    EXPECT_EQ(4u, report()->dropList(Report::YEAR).items().size())
        << "the item text's last line break makes no empty item";
    ASSERT_TRUE(tapIn(report(), "MonthDropList/CloseBorder/Button"));
    EXPECT_TRUE(listOpen(Report::MONTH));
    // Tapped while the month list is still open, so the lists have to trade places.
    ASSERT_TRUE(tapIn(report(), "DayDropList/CloseBorder/Button"));
    EXPECT_TRUE(listOpen(Report::DAY));
    EXPECT_FALSE(listOpen(Report::MONTH));
    ASSERT_TRUE(tapIn(report(), "DayDropList/CloseBorder/Button"));
    EXPECT_TRUE(listOpen(Report::DAY)) << "a second tap keeps it open";
    // The form's bottom-left corner holds no widget.
    engine::testing::tap(report()->root->convertToWorldSpace(engine::Vec2(5, 5)));
    EXPECT_FALSE(listOpen(Report::DAY));
}

TEST_F(CardReportTest, CloseAndBackKeyReturnToTheShop) {
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        openReport();
        // The shop stays alive but hidden beneath the report, and closing the report must show it
        // again.
        EXPECT_FALSE(shop()->isVisible());
        closeBy(backKey, report());
        EXPECT_FALSE(shownInLobby(ModuleIdDefine::BUY_CARD_REPORT_LAYER));
        EXPECT_TRUE(shop()->isVisible());
        // Closes the shop too, so that the second round opens everything from the lobby again.
        engine::testing::pressBack();
        letAnimationsRun();
    }
}

}  // namespace
}  // namespace lobby_test
