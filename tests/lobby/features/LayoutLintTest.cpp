#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/LayoutLoader.h"

namespace {

struct Layout {
    const char* file;
    std::vector<std::string> names;  // every path of names the screen looks up
};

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
    {"resStudio/scene/GlobalModule/BuyCardLayer.csb",
     {"TitleBorder/ButtonClose", "ButtonBuyHistory", "ButtonReportCard", "BGBorder",
      "ButtonBIT/Text", "ButtonMobifone/Text", "ButtonVinaphone/Text", "ButtonViettel/Text",
      "ButtonIAP/Text", "SubPanel/ListView/ItemBorder/CoinText",
      "SubPanel/ListView/ItemBorder/MoneyImage", "SubPanel/ListView/ItemBorder/CoinRecieve",
      "SubPanel/ListView/ItemBorder/TypeCardPanel/Value",
      "SubPanel/ListView/ItemBorder/TypeCardPanel/CardName"}},
    {"resStudio/scene/GlobalModule/CardInputLayer.csb",
     {"TitleBorder/ButtonClose", "TitleBorder/ButtonBack", "CardSeri/TextField",
      "CardPass/TextField", "NameCard", "PriceText", "ButtonBuy", "BGBorder"}},
    {"resStudio/scene/GlobalModule/BuyCardHistoryLayer.csb",
     {"TitleBorder/ButtonClose", "BGBorder", "SubPanel/ListView/ItemBorder/STTText",
      "SubPanel/ListView/ItemBorder/DateTimeText", "SubPanel/ListView/ItemBorder/CoinText",
      "SubPanel/ListView/ItemBorder/SerialText", "SubPanel/ListView/ItemBorder/TypeText"}},
    {"resStudio/scene/GlobalModule/BuyCardReportLayer.csb",
     {"TitleBorder/ButtonClose",
      "BGBorder",
      "SerialTextField/TextField",
      "CardCodeTextField/TextField",
      "ButtonSend",
      "ErrorDropList/CloseBorder/Button",
      "ErrorDropList/CloseBorder/Text",
      "ErrorDropList/OpenBorder/ListView/Item/Text",
      "ErrorDropList/ItemList",
      "CardTypeDropList/CloseBorder/Button",
      "CardTypeDropList/CloseBorder/Text",
      "CardTypeDropList/OpenBorder/ListView/Item/Text",
      "CardTypeDropList/ItemList",
      "CardPriceDropList/CloseBorder/Button",
      "CardPriceDropList/CloseBorder/Text",
      "CardPriceDropList/OpenBorder/ListView/Item/Text",
      "CardPriceDropList/ItemList",
      "DayDropList/CloseBorder/Button",
      "DayDropList/CloseBorder/Text",
      "DayDropList/OpenBorder/ListView/Item/Text",
      "DayDropList/ItemList",
      "MonthDropList/CloseBorder/Button",
      "MonthDropList/CloseBorder/Text",
      "MonthDropList/OpenBorder/ListView/Item/Text",
      "MonthDropList/ItemList",
      "YearDropList/CloseBorder/Button",
      "YearDropList/CloseBorder/Text",
      "YearDropList/OpenBorder/ListView/Item/Text",
      "YearDropList/ItemList"}},
};

class LayoutLintTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { engine::testing::resetEngine(); }
    void TearDown() override { engine::testing::shutDownEngine(); }
};

TEST_P(LayoutLintTest, EveryNameTheScreenLooksUpExists) {
    const Layout& layout = GetParam();
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::createNode(layout.file);
    ASSERT_NE(nullptr, root.get()) << layout.file;
    for (const std::string& path : layout.names) {
        EXPECT_NE(nullptr, engine::testing::findNode(root, path)) << layout.file << ": " << path;
    }
}

INSTANTIATE_TEST_SUITE_P(FeatureScreens, LayoutLintTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             std::string name = info.param.file;
                             name = name.substr(name.rfind('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
