/*
 * Checks that each layout file of the feature screens still contains the nodes its screen looks up
 * by name. A table pairs a layout file with its paths, and a parameterised test runs once for each
 * entry: it starts the engine, loads the file, searches for each path and shuts the engine down
 * again. No lobby, service or screen class takes part, so a renamed or removed node shows up here
 * by file and path, without first opening the screen that needs it. The table is kept by hand and
 * has to follow the screens' lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/LayoutLoader.h"

namespace {

// One table entry and, at the same time, the parameter of one test run. gtest copies it into its
// own storage, which works because a string literal and a vector of strings can both be copied
// freely. It has no stream operator, so gtest would print it as raw bytes in its listings;
// readable output comes from the suite's name generator and from the messages in the checks.
struct Layout {
    // Path as the layout loader takes it. The part after the last slash and before the first dot
    // also becomes the name of the test run, so it must be unique within the table and consist of
    // letters, digits and underscores.
    const char* file;
    // Paths start below the layout's root, with a slash between parent and child, so the root's
    // own name is not part of them. "TitleBorder/ButtonClose" is the node ButtonClose inside
    // TitleBorder. A path is found only if all its steps exist, so the deepest path also covers
    // the parents it passes through.
    std::vector<std::string> names;  // every path of names the screen looks up
};

// When a screen starts to look up another name, or a node is renamed in a layout, its entry here
// has to change too; nothing ties the two together at compile time. A path that is not listed is
// simply not checked. Rows inside a list are given through the item the layout itself holds, such
// as "ListView/MailItem/ContentText", because no data is loaded that could add further rows.
// Similar screens repeat nearly the same paths, but each has its own file and so needs its own
// entry. The order of entries has no effect on the checks.
const Layout kLayouts[] = {
    {"resStudio/scene/Lobby/LobbySettingLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonChangePassWord", "ButtonChangeInfo", "ButtonReLogin",
      "SoundBorder/Button", "MusicBorder/Button", "VibraBorder/Button"}},
    {"resStudio/scene/Lobby/LobbyChangePassLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "OldPassBorder/TextField",
      "NewPassBorder/TextField", "ConfirmPassBorder/TextField", "ButtonChange"}},
    {"resStudio/scene/Lobby/LobbyChangeInfoLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "NameBorder/TextField",
      "EmailBorder/TextField", "PhoneNumberBorder/TextField", "ButtonChange"}},
    {"resStudio/scene/Lobby/LobbyMailLayer.csb",
     {"TitleBorder/ButtonClose", "ListView/MailItem/TopPanel/TitleText",
      "ListView/MailItem/TopPanel/DateText", "ListView/MailItem/TopPanel/UnreadDot",
      "ListView/MailItem/TopPanel/ButtonExpand", "ListView/MailItem/TopPanel/ButtonCollapse",
      "ListView/MailItem/ContentText"}},
    {"resStudio/scene/Lobby/LobbyAnnouncementLayer.csb",
     {"TitleBorder/ButtonClose", "ListView/Item/TitleText", "ListView/Item/DateText",
      "ListView/Item/Icon"}},
    {"resStudio/scene/Lobby/LobbyAnnounmentDetailLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "TitleBorder/Title", "TitleText",
      "DateText", "ListView/ContentText", "Button"}},
    {"resStudio/scene/Lobby/LobbyLeaderBoardLayer.csb",
     {"TitleBorder/ButtonClose",
      "ListView_Tab/ButtonChangeReward",
      "ListView_Tab/ButtonBigWin",
      "ListView_Tab/ButtonLucky",
      "ListView_Tab/ButtonFriends",
      "ListView_Tab/ButtonLevel",
      "ListView_Tab/ButtonLevel/Text",
      "SubPanel/NickText",
      "SubPanel/GoldText",
      "SubPanel/DateTimeText",
      "SubPanel/ReasonText",
      "SubPanel/LevelText",
      "SubPanel/ListView/ItemBorder/STTText",
      "SubPanel/ListView/ItemBorder/Name",
      "SubPanel/ListView/ItemBorder/CoinText",
      "SubPanel/ListView/YouItemBorder/STTText",
      "SubPanel/ListView/YouItemBorder/DateTimeText",
      "SubPanel/ListView/YouItemBorder/CoinText",
      "SubPanel/ListView/YouItemBorder/ReasonText",
      "SubPanel/ListView/LevelItemBorder/STTText",
      "SubPanel/ListView/LevelItemBorder/Name",
      "SubPanel/ListView/LevelItemBorder/LevelText"}},
    {"resStudio/scene/Lobby/LobbyNewGameLayer.csb",
     {"TitleBorder/ButtonClose", "Info", "ListView/Item/NewGame1/gameImage",
      "ListView/Item/NewGame1/gameName", "ListView/Item/NewGame1/playerNumber",
      "ListView/Item/NewGame2/gameImage", "ListView/Item/NewGame2/gameName",
      "ListView/Item/NewGame2/playerNumber", "ListView/Item/NewGame3/gameImage",
      "ListView/Item/NewGame3/gameName", "ListView/Item/NewGame3/playerNumber"}},
    {"resStudio/scene/Lobby/LobbyHelpLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonContact/Text", "ButtonFAQ/Text", "ButtonHD/Text",
      "PanelContact/ButtonMail", "PanelContact/ButtonPhone", "PanelContact/ButtonViber",
      "ListviewFAQ/Item1", "ListviewHD/ItemBorder/Text"}},
    {"resStudio/scene/Lobby/LobbyInviteFBLayer.csb", {"TitleBorder/ButtonClose", "ButtonSend"}},
    {"resStudio/scene/Lobby/LobbyProfileLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonInfo/Text", "ButtonHistoryTrade/Text", "InfoPanel",
      "HistoryPanel", "InfoPanel/ButtonAvatar/AvatarImage", "InfoPanel/ButtonAvatar/VipBorder",
      "InfoPanel/ButtonAvatar/VipIcon", "InfoPanel/DisplayNameText", "InfoPanel/NumWinText/Text",
      "InfoPanel/VipIDText/Text", "InfoPanel/VipPointText/Text", "InfoPanel/LevelPointText/Text",
      "InfoPanel/MoneyInfoBorder/MoneyText", "InfoPanel/MoneyInfoBorder/ButtonBuyMoney",
      "InfoPanel/ButtonChangeAvatar", "InfoPanel/ButtonChangePassWord",
      "InfoPanel/ButtonChangeInfo", "HistoryPanel/ButtonCardHistory",
      "HistoryPanel/ButtonChangeRewardHistory", "HistoryPanel/ButtonPlayHistory"}},
    {"resStudio/scene/Lobby/LobbyProfileAvatarChangeChoseLayer.csb",
     {"ButtonTakePhoto", "ButtonPickImage", "ButtonCancel"}},
    {"resStudio/scene/Lobby/LobbyRewardLayer.csb",
     {"TitleBorder/ButtonClose", "BottomBorder/Text", "ListView/Item/DateTime",
      "ListView/Item/Content", "ListView/Item/Coin", "ListView/Item/Button"}},
    {"resStudio/scene/Lobby/LobbyChangeRewardLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonCard", "ButtonItem", "ButtonHistory",
      "ListView/ItemBorder/Background/Text", "ListView/ItemBorder/Background/ButtonExpand",
      "ListView/ItemBorder/Background/ButtonCollapse",
      "ListView/ItemBorder/ListView/ItemCard/Button3/Title",
      "ListView/ItemBorder/ListView/ItemCard/Button3/Price",
      "ListView/ItemBorder/ListView/ItemCard/Button3/Value",
      "ListView/ItemBorder/ListView/Item/Button3/Name",
      "ListView/ItemBorder/ListView/Item/Button3/Manufacture",
      "ListView/ItemBorder/ListView/Item/Button3/Model",
      "ListView/ItemBorder/ListView/Item/Button3/Price",
      "ListView/ItemBorder/ListView/LinkPanel/Text1/Button/Text2",
      "HistoryPanel/ListView/CardBorder/ButtonCancel",
      "HistoryPanel/ListView/CardBorder/KeyText1/ValueText1",
      "HistoryPanel/ListView/CardBorder/KeyText2/ValueText2",
      "HistoryPanel/ListView/CardBorder/KeyText3/ValueText3",
      "HistoryPanel/ListView/CardBorder/CoinText", "HistoryPanel/ListView/CardBorder/DateTimeText"}},
    {"resStudio/scene/Lobby/LobbyVipUserLayer.csb",
     {"TitleBorder/ButtonClose", "ListView/ItemTextBorder/Background/Text",
      "ListView/ItemTextBorder/Background/ButtonExpand",
      "ListView/ItemTextBorder/Background/ButtonCollapse", "ListView/ItemTextBorder/Content",
      "ListView/ItemTableBorder/Background/Text", "ListView/ItemTableBorder/ListView/Status",
      "ListView/ItemTableBorder/ListView/Item/DateTime",
      "ListView/ItemTableBorder/ListView/Item/VIpPoint",
      "ListView/ItemTableBorder/ListView/Item/Status"}},
    {"resStudio/scene/Lobby/LobbyDepositCardLayer.csb",
     {"TitleBorder/Title", "TitleBorder/ButtonClose", "MessageText", "ButtonBuy"}},
    {"resStudio/scene/Lobby/LobbyLevelRewardLayer.csb",
     {"TitleBorder/ButtonClose", "ListView/Item/LevelText", "ListView/Item/MoneyText",
      "ListView/Item/Button/Text"}},
    {"resStudio/scene/Lobby/LobbyGoldHourLayer.csb",
     {"TitleBorder/ButtonClose", "MessageText", "RewardText", "ButtonReceive", "MoneyBorder/Text",
      "HourBorder/Text1", "HourBorder/Text2", "MinusBorder/Text1", "MinusBorder/Text2"}},
    {"resStudio/scene/Lobby/LobbyReceiveGoldLayer.csb",
     {"TitleBorder/ButtonClose", "MessageText", "RewardText", "ButtonReceive",
      "MoneyBorder/Text"}},
    {"resStudio/scene/Lobby/LobbyRefundLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonRule", "ButtonAwardList", "ButtonManageVipCode", "ButtonReward"}},
    {"resStudio/scene/Lobby/LobbyNuoiCua.csb",
     {"TitleBorder/ButtonClose", "ButtonRule", "ButtonAwardList", "ButtonManageVipCode", "ButtonReward"}},
    {"resStudio/scene/Lobby/LobbyDailyRewardLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonRule", "ButtonAwardList", "ButtonManageVipCode", "ButtonReward"}},
    {"resStudio/scene/Lobby/LobbySuperSundayLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonRule", "ButtonAwardList", "ButtonManageVipCode", "ButtonReward"}},
    {"resStudio/scene/Lobby/LobbyVipCodeChatLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonRule", "ButtonAwardList", "ButtonManageVipCode", "ButtonReward", "ButtonHistory"}},
    {"resStudio/scene/Lobby/LobbyVipCodeChatRuleLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/ItemText/Text", "ListView/CardList/ListView/Status/ValueText", "ListView/CardList/ListView/Status/NumText", "ListView/CardList/ListView/Item/ValueText", "ListView/CardList/ListView/Item/NumText", "ListView/RewardList/ListView/Status/Num", "ListView/RewardList/ListView/Status/Giai", "ListView/RewardList/ListView/Status/DailyText", "ListView/RewardList/ListView/Status/AllText", "ListView/RewardList/ListView/Item/Num", "ListView/RewardList/ListView/Item/Giai", "ListView/RewardList/ListView/Item/DailyText", "ListView/RewardList/ListView/Item/AllText"}},
    {"resStudio/scene/Lobby/LobbyRefundRuleLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/ItemText/Text"}},
    {"resStudio/scene/Lobby/LobbyNuoiCuaRuleLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/ItemText/Text", "ListView/CardList/ListView/Status/ValueText", "ListView/CardList/ListView/Status/NumText", "ListView/CardList/ListView/Item/ValueText", "ListView/CardList/ListView/Item/NumText"}},
    {"resStudio/scene/Lobby/LobbyDailyRewardRuleLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/ItemText/Text", "ListView/Item/ListView/Status/Time", "ListView/Item/ListView/Status/Rank1", "ListView/Item/ListView/Status/Rank2", "ListView/Item/ListView/Status/Rank3", "ListView/Item/ListView/Item/Time", "ListView/Item/ListView/Item/Rank1", "ListView/Item/ListView/Item/Rank2", "ListView/Item/ListView/Item/Rank3"}},
    {"resStudio/scene/Lobby/LobbySuperSundayRuleLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/ItemText/Text", "ListView/Item/ListView/Status/Time", "ListView/Item/ListView/Status/Rank1", "ListView/Item/ListView/Status/Rank2", "ListView/Item/ListView/Status/Rank3", "ListView/Item/ListView/Item/Time", "ListView/Item/ListView/Item/Rank1", "ListView/Item/ListView/Item/Rank2", "ListView/Item/ListView/Item/Rank3"}},
    {"resStudio/scene/Lobby/LobbyVipCodeChatManageLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "PageText", "ButtonNextBlock", "ButtonBackBlock", "ListView/Item/Text1", "ListView/Item/Text2", "ListView/Item/Text3"}},
    {"resStudio/scene/Lobby/LobbyNuoiCuaManageLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "PageText", "ButtonNextBlock", "ButtonBackBlock", "ListView/Item/Text1", "ListView/Item/Text2", "ListView/Item/Text3"}},
    {"resStudio/scene/Lobby/LobbyRefundManageLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Status/STT", "ListView/Status/Date", "ListView/Status/Coin", "ListView/Item/STT", "ListView/Item/Date", "ListView/Item/Coin", "ListView/Sum/Sum", "ListView/Sum/Coin"}},
    {"resStudio/scene/Lobby/LobbyDailyRewardManageLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Status/STT", "ListView/Status/Date", "ListView/Status/Coin", "ListView/Item/STT", "ListView/Item/Date", "ListView/Item/Coin", "ListView/Sum/Sum", "ListView/Sum/Coin"}},
    {"resStudio/scene/Lobby/LobbySuperSundayManageLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Status/STT", "ListView/Status/Date", "ListView/Status/Coin", "ListView/Item/STT", "ListView/Item/Date", "ListView/Item/Coin", "ListView/Sum/Sum", "ListView/Sum/Coin"}},
    {"resStudio/scene/Lobby/LobbyVipCodeChatAwardList.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Item/BackGround/Text", "ListView/Item/BackGround/ButtonExpand", "ListView/Item/BackGround/ButtonCollapse", "ListView/Item/ListView/KQXS/NameText", "ListView/Item/ListView/Status/RankText", "ListView/Item/ListView/Status/NameText", "ListView/Item/ListView/Status/CoinText", "ListView/Item/ListView/Item/RankText", "ListView/Item/ListView/Item/NameText", "ListView/Item/ListView/Item/CodeText", "ListView/Item/ListView/Item/Text", "ListView/Item/ListView/Item/NumText", "ListView/Item/ListView/Item/CoinText"}},
    {"resStudio/scene/Lobby/LobbyRefundAwardListLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Item/BackGround/Text", "ListView/Item/BackGround/ButtonExpand", "ListView/Item/BackGround/ButtonCollapse", "ListView/Item/ListView/Status/RankText", "ListView/Item/ListView/Status/NameText", "ListView/Item/ListView/Status/CoinText", "ListView/Item/ListView/Item/RankText", "ListView/Item/ListView/Item/NameText", "ListView/Item/ListView/Item/CoinText"}},
    {"resStudio/scene/Lobby/LobbyNuoiCuaAwardListLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Item/BackGround/Text", "ListView/Item/BackGround/ButtonExpand", "ListView/Item/BackGround/ButtonCollapse", "ListView/Item/ListView/Status/RankText", "ListView/Item/ListView/Status/DateText", "ListView/Item/ListView/Status/NameText", "ListView/Item/ListView/Status/CoinText", "ListView/Item/ListView/Item/RankText", "ListView/Item/ListView/Item/DateText", "ListView/Item/ListView/Item/NameText", "ListView/Item/ListView/Item/CodeText", "ListView/Item/ListView/Item/CoinText"}},
    {"resStudio/scene/Lobby/LobbyDailyRewardAwardListLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Item/BackGround/Text", "ListView/Item/BackGround/ButtonExpand", "ListView/Item/BackGround/ButtonCollapse", "ListView/Item/ListView/Title/Text", "ListView/Item/ListView/Status/RankText", "ListView/Item/ListView/Status/NameText", "ListView/Item/ListView/Status/CoinText", "ListView/Item/ListView/Item/RankText", "ListView/Item/ListView/Item/NameText", "ListView/Item/ListView/Item/CoinText"}},
    {"resStudio/scene/Lobby/LobbySuperSundayAwardListLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Item/BackGround/Text", "ListView/Item/BackGround/ButtonExpand", "ListView/Item/BackGround/ButtonCollapse", "ListView/Item/ListView/Title/Text", "ListView/Item/ListView/Status/RankText", "ListView/Item/ListView/Status/NameText", "ListView/Item/ListView/Status/CoinText", "ListView/Item/ListView/Item/RankText", "ListView/Item/ListView/Item/NameText", "ListView/Item/ListView/Item/CoinText"}},
    {"resStudio/scene/Lobby/LobbyVipCodeChatRewardLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "BottomBorder/Text", "ListView/Item/DateTime", "ListView/Item/Content", "ListView/Item/Button"}},
    {"resStudio/scene/Lobby/LobbyRefundRewardLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "BottomBorder/Text", "ListView/Item/DateTime", "ListView/Item/Content", "ListView/Item/Button"}},
    {"resStudio/scene/Lobby/LobbyNuoiCuaRewardLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "BottomBorder/Text", "ListView/Item/DateTime", "ListView/Item/Content", "ListView/Item/Button"}},
    {"resStudio/scene/Lobby/LobbyDailyRewardRewardLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "BottomBorder/Text", "ListView/Item/DateTime", "ListView/Item/Content", "ListView/Item/Button"}},
    {"resStudio/scene/Lobby/LobbySuperSundayRewardLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "BottomBorder/Text", "ListView/Item/DateTime", "ListView/Item/Content", "ListView/Item/Button"}},
    {"resStudio/scene/Lobby/LobbyVipCodeChatHistoryLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "ListView/Status/STT", "ListView/Status/Date", "ListView/Status/Name", "ListView/Status/Item", "ListView/Item/STT", "ListView/Item/Date", "ListView/Item/Name", "ListView/Item/Item"}},
};

// Derives from gtest's parameter base and not from the lobby fixture, since loading a layout needs
// the engine alone. That keeps a run short and makes its result independent of login, service
// replies and animations. Each table entry gets its own fixture object, with SetUp and TearDown
// around it, so one broken layout does not stop the others from being checked.
class LayoutLintTest : public ::testing::TestWithParam<Layout> {
protected:
    // Gives each layout a newly reset engine, so that nodes or state left behind by an earlier
    // test, in this suite or another, cannot affect the load.
    void SetUp() override { engine::testing::resetEngine(); }
    // Runs after the test body has returned, and also when an ASSERT ended it early. The body's
    // local RefPtr has let go of the layout tree by then, so the nodes are released while the
    // engine is still up.
    void TearDown() override { engine::testing::shutDownEngine(); }
};

// The body is the same for all entries; only the parameter differs. It checks that a node exists
// under each path and nothing more: neither its class nor its text, position or visibility. A
// screen that casts the node to a button or a label therefore still depends on the layout using
// the right widget type there.
TEST_P(LayoutLintTest, EveryNameTheScreenLooksUpExists) {
    // A reference is enough, because gtest keeps the parameter alive for as long as the test runs.
    const Layout& layout = GetParam();
    // The RefPtr holds the tree for the whole loop. No scene or parent takes the root here, so
    // this is the reference that the test itself relies on to keep the nodes alive, and it is
    // dropped at the end of the body.
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::createNode(layout.file);
    // Fatal, because without a root there is nothing to search and each path would only repeat the
    // same failure. The message names the file, which is then the one thing to look at: it is
    // missing or could not be loaded.
    ASSERT_NE(nullptr, root.get()) << layout.file;
    for (const std::string& path : layout.names) {
        // Not fatal, so one run reports all the missing paths of a layout together. If a parent
        // such as "TitleBorder" was renamed, each path below it fails, and the shared beginning of
        // the reported paths points to the cause.
        EXPECT_NE(nullptr, engine::testing::findNode(root, path)) << layout.file << ": " << path;
    }
}

// Creates one test for each table entry. A name is made of the prefix, the suite, the test and the
// generated ending, for example
// "FeatureScreens/LayoutLintTest.EveryNameTheScreenLooksUpExists/LobbyMailLayer", so a filter
// ending in "/LobbyMailLayer" runs a single layout. Without a generator the ending would be the
// entry's index, which shifts when an entry is inserted. The table is defined above this point in
// the same source, so it is already built when the values are taken from it.
INSTANTIATE_TEST_SUITE_P(FeatureScreens, LayoutLintTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             std::string name = info.param.file;
                             // Cuts off the folders: "resStudio/scene/Lobby/LobbyMailLayer.csb"
                             // becomes "LobbyMailLayer.csb". For a name without a slash, rfind
                             // gives npos, and adding 1 wraps to 0, so the whole name is kept.
                             name = name.substr(name.rfind('/') + 1);
                             // Drops the extension, leaving "LobbyMailLayer". gtest accepts only
                             // letters, digits and underscores here, so a dot or slash left in the
                             // name would stop the tests from being registered, and so would two
                             // entries that end up with the same name.
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
