/*
 * Shows the rules of one of two promotions. SetTypeNotice picks the title and the request from the
 * kind, and both requests answer into GetInfoCallback, which puts the rules on the screen or an
 * error in a message box. The buy button doesn't open the shop itself but passes a button number
 * to the bottom bar.
 */
#include "lobby/features/LobbyDepositCardLayer.h"

#include <rapidjson/document.h>

#include "framework/popups/MessageBox.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"

FeatureScreen::Options LobbyDepositCardLayer::options() const {
    return {Show::POPUP, Load::NONE, Close::PROMOTION, {}};
}

std::vector<engine::Node*> LobbyDepositCardLayer::openers() const {
    return {LobbyAnnounmentDetailLayer::existingInstance()};
}

void LobbyDepositCardLayer::build() {
    bindTap("ButtonBuy", &LobbyDepositCardLayer::ButtonReceiveHandle);
}

void LobbyDepositCardLayer::SetTypeNotice(int kind) {
    if (kind != kCardTopUp && kind != kFirstTopUp) return;
    typeNotice = kind;
    RowList::setText(childAs(root, "TitleBorder"), "Title",
                     kind == kCardTopUp ? "KHUYẾN MÃI NẠP THẺ" : "NẠP THẺ LẦN ĐẦU");
    // One callback serves both requests, since both replies are read in the same format.
    auto callback = reply<ServerModel::ReplyCopyCallback>(
        [this](std::string text) { GetInfoCallback(text); });
    if (kind == kCardTopUp) {
        ServerModel::getInstance()->GetDepositCardInfo(callback);
    } else {
        ServerModel::getInstance()->GetDepositCardInfoFirst(callback);
    }
}

void LobbyDepositCardLayer::GetInfoCallback(const std::string& text) {
    rapidjson::Document document;
    // Text that isn't a JSON object, or whose status isn't an integer, ends here without a
    // message, and MessageText keeps what it had.
    if (!JsonReader::parse(document, text) || !document.IsObject()) return;
    const rapidjson::Value& status = RapidUtils::getMember(document, "status");
    if (!status.IsInt()) return;
    if (status.GetInt() == 1) {
        const rapidjson::Value& content = RapidUtils::getMember(document, "content");
        RowList::setText(root, "MessageText", content.IsString() ? content.GetString() : "");
        return;
    }
    // Any integer status but 1 counts as an error; if msg isn't a string the box still opens, with
    // an empty text.
    const rapidjson::Value& message = RapidUtils::getMember(document, "msg");
    MessageBox::notice(MessageBox::kTitleError, message.IsString() ? message.GetString() : "");
}

void LobbyDepositCardLayer::ButtonReceiveHandle(engine::Ref*) {
    LobbyBottomControlLayer* bar = LobbyBottomControlLayer::existingInstance();
    // A tap does nothing while the bar is absent or hidden.
    if (!bar || !bar->isVisible()) return;
    bar->onButtonTapAction(kShopButton);
}
