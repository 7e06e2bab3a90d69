/*
 * Runs the coin shop: its tabs, the cards of the current tab and what a tapped row leads to. The
 * reply to load() fills the tabs and selects the first, and each selection asks for that tab's
 * cards. The store tab fetches the store's products first, because its rows are matched against
 * them. tabCodes_ and tabButtons_ grow together and share an index, while a row's tag is its index
 * in cards_, which is how a tap finds its card. A phone card opens the card entry; a product is
 * announced to PurchaseVerifier and then bought.
 */
#include "shop/BuyCardLayer.h"

#include <rapidjson/document.h>

#include "bridge/NativeHelper.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "lobby/features/FeatureModules.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "shop/BuyCardHistoryLayer.h"
#include "shop/BuyCardReportLayer.h"
#include "shop/CardInputLayer.h"
#include "shop/PurchaseVerifier.h"
#include "table/TableMode.h"
#include "table/TableScene.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/JsonReader.h"

namespace {

// Slots are filled by position: the reply's first tab takes the first button whatever its code. A
// button's name therefore says nothing about what its tab holds; tabCodes_ does.
const char* const kSlotButtons[BuyCardLayer::kMaxTabs] = {
    "ButtonBIT", "ButtonMobifone", "ButtonVinaphone", "ButtonViettel", "ButtonIAP"};

using RowList::setText;

std::string textOf(const rapidjson::Value& object, const char* name) {
    auto it = object.IsObject() ? object.FindMember(name) : object.MemberEnd();
    return object.IsObject() && it != object.MemberEnd() && it->value.IsString()
               ? it->value.GetString()
               : "";
}

std::string mapText(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

}  // namespace

FeatureScreen::Options BuyCardLayer::options() const {
    Options config{Show::POPUP, Load::BOTTOM_BAR, Close::BOTTOM_BAR, {"SubPanel/ListView"}};
    // Holds back the load until initInfoLayout() calls scheduleLoad().
    config.loadWhenAsked = true;
    return config;
}

void BuyCardLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "SubPanel/ListView");
    bindTap("ButtonBuyHistory", &BuyCardLayer::ButtonBuyHistoryHandle);
    bindTap("ButtonReportCard", &BuyCardLayer::ButtonReportHandle);
}

void BuyCardLayer::initInfoLayout() {
    engine::Node* history = childAs(root, "ButtonBuyHistory");
    engine::Node* report = childAs(root, "ButtonReportCard");
    const GameInfo* game = GameModel::Instance()->getGameInfo();
    // With no game info both buttons keep their visibility.
    if (game && game->onlyTopup != 0) {
        if (history) history->setVisible(false);
        if (report) report->setVisible(false);
    }
    if (GetIsIngameScene()) {
        for (engine::Node* button : {history, report}) {
            if (button)
                button->setPosition(engine::Vec2(button->getPosition().x, kIngameSideButtonY));
        }
        if (list_) {
            list_->setContentSize(engine::Size(list_->getContentSize().width, kIngameListHeight));
        }
    }
    // Has to come before the first removeAllItems(), which would take the template row away with
    // the rest.
    if (!rowTemplate_) rowTemplate_ = RowList::takeTemplate(list_, "ItemBorder");
    // A purchase the last opening (or the last run) could not have checked goes now.
    PurchaseVerifier::getInstance()->resume();
    scheduleLoad();
}

void BuyCardLayer::load() {
    ServerModel::getInstance()->GetListCardPayment(reply<ServerModel::ReplyTextCallback>(
        [this](const char* text) { getListCardPayment(text); }));
}

void BuyCardLayer::getListCardPayment(const char* text) {
    if (!getIsInit() || !text) return;
    rapidjson::Document document;
    // Text that is not a JSON object, or has no integer status, leaves the shop as it is, without
    // a notice.
    if (!JsonReader::parse(document, text) || !document.IsObject()) return;
    auto status = document.FindMember("status");
    if (status == document.MemberEnd() || !status->value.IsInt()) return;
    // Status 1 carries the tabs. Any other value with a "message" member shows a notice and closes
    // the shop; a message that is not a string gives an empty notice.
    if (status->value.GetInt() != 1) {
        auto message = document.FindMember("message");
        if (message == document.MemberEnd()) return;
        MessageBox::notice(MessageBox::kTitleError,
                           message->value.IsString() ? message->value.GetString() : "");
        onHide();
        return;
    }
    auto tabs = document.FindMember("tabs");
    if (tabs == document.MemberEnd()) return;
    // Cleared together, as selectTab() reads both with the same index.
    tabCodes_.clear();
    tabButtons_.clear();
    if (tabs->value.IsArray()) {
        int position = 0;
        for (const rapidjson::Value& tab : tabs->value.GetArray()) {
            // A sixth tab and later ones are ignored, which also keeps the index inside
            // kSlotButtons.
            if (position >= kMaxTabs) break;
            auto* button = childAs<engine::ui::Widget>(root, kSlotButtons[position]);
            if (button) {
                Tap::onTap(button, this, &BuyCardLayer::ButtonTabChangeHandle);
                button->setTag(position);
                button->setVisible(true);
                tabButtons_.pushBack(button);
                tabCodes_.push_back(textOf(tab, "code"));
                setText(button, "Text", textOf(tab, "value"));
                if (position == 1) setButtonState(button, false);
            }
            ++position;
        }
    }
    // No tab: nothing to select, and no row of an earlier list may stay.
    if (tabCodes_.empty()) {
        cards_.clear();
        if (list_) list_->removeAllItems();
        return;
    }
    // The order matters: loadCurrentTab() reads the code that selectTab() stores to choose between
    // the store and the service.
    selectTab(0);
    loadCurrentTab();
}

// Expects an index valid for both tab lists; the callers check for an empty list or a tag out of
// range first. The name is copied from the button's label for use in the rows and the card entry.
// The buttons' look does not change here but when the cards arrive, in getListCardInfoDone().
void BuyCardLayer::selectTab(int index) {
    currentTabIndex_ = index;
    currentTabCode_ = tabCodes_[static_cast<size_t>(index)];
    engine::ui::Widget* button = tabButtons_.at(static_cast<size_t>(index));
    auto* label = childAs<engine::ui::Text>(button, "Text");
    currentTabName_ = label ? label->getString() : "";
}

void BuyCardLayer::loadCurrentTab() {
    // The store branch ends in the same place as the other: LoadProductInfoDone() makes the card
    // request itself once the products are known. Asking for the cards right away would match them
    // against an old or empty product list.
    if (isStoreTab()) {
        NativeHelper::getInstance()->LoadProductInfo(
            [](engine::Node* target, engine::Value value) {
                static_cast<BuyCardLayer*>(target)->LoadProductInfoDone(target, value);
            },
            this);
        return;
    }
    ServerModel::getInstance()->GetListCardInfoByType(
        reply<ServerModel::CardListCallback>(
            [this](engine::RefVector<ItemCardInfo> cards) { getListCardInfoDone(cards); }),
        currentTabCode_);
}

void BuyCardLayer::ButtonTabChangeHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int index = button->getTag();
    // A tag outside the tabs held (or a button from before the last tab list) does nothing.
    if (index < 0 || static_cast<size_t>(index) >= tabCodes_.size() ||
        tabButtons_.at(static_cast<size_t>(index)) != button) {
        return;
    }
    selectTab(index);
    loadCurrentTab();
}

void BuyCardLayer::getListCardInfoDone(const engine::RefVector<ItemCardInfo>& cards) {
    if (!getIsInit()) return;
    // The current tab is disabled and the others enabled, so the selected one cannot ask for its
    // cards again.
    for (engine::ui::Widget* button : tabButtons_) {
        setButtonState(button, button->getTag() != currentTabIndex_);
    }
    cards_ = cards;
    // Also for an empty list: the rows of the previous tab point into the list just replaced.
    if (list_) list_->removeAllItems();
    if (!list_ || !rowTemplate_) return;
    const bool store = isStoreTab();
    // Counts the rows really added, apart from i, which counts cards. If the second of three store
    // cards has no product, the rows get tags 0 and 2 but shown values 0 and 1, so the shading
    // still alternates while each tag still leads to its own card.
    int shown = 0;
    for (size_t i = 0; i < cards_.size(); ++i) {
        ItemCardInfo* card = cards_.at(i);
        if (!card) continue;
        engine::ui::Widget* row = rowTemplate_->clone();
        if (!row) continue;
        // Also protects fillRow(), which uses the result of productFor() for store rows without
        // testing it.
        if (store && !productFor(*card)) continue;
        fillRow(row, card, store, shown);
        row->setTag(static_cast<int>(i));
        row->setTouchEnabled(true);
        Tap::onTap(row, this, &BuyCardLayer::ItemListTouchHandle);
        list_->pushBackCustomItem(row);
        ++shown;
    }
    list_->refreshView();
}

void BuyCardLayer::fillRow(engine::ui::Widget* row, ItemCardInfo* card, bool store, int shown) {
    if (card->bonus > 0) {
        // The bonus is a percentage of the card's value, and only the extra is shown, not the sum.
        // The fraction is cut off: value 1050 with bonus 5 gives 5250 / 100 = 52.5, shown as 52.
        const long extra = static_cast<long>(
            static_cast<float>(static_cast<long>(card->value) * card->bonus) / 100.f);
        setText(row, "CoinText", moneyText(extra));
    }
    engine::Node* image = childAs(row, "MoneyImage");
    engine::Node* panel = childAs(row, "TypeCardPanel");
    if (store) {
        if (image) image->setVisible(false);
        setText(row, "CoinRecieve", GUtils::ConvertMoneyToShortString(card->value) + " Xu");
        if (auto* value = childAs<engine::ui::Text>(panel, "Value")) {
            value->setFontSize(kStorePriceFontSize);
            // The buyer sees the store's own price text; card->price is not shown here but goes to
            // PurchaseVerifier when the row is tapped.
            value->setString(productFor(*card)->price);
        }
    } else {
        // Values with a picture of their own show it in place of a written amount. PLIST makes the
        // path a sprite frame name, so 10000 needs a loaded frame called
        // "res/Global/Money/xu_10000.png". For other values the image is hidden and the amount
        // written out.
        if (GlobalSetting::getInstance()->isHaveMoneySpriteWithValue(card->value)) {
            if (auto* picture = dynamic_cast<engine::ui::ImageView*>(image)) {
                picture->loadTexture("res/Global/Money/xu_" + std::to_string(card->value) + ".png",
                                     engine::ui::Widget::TextureResType::PLIST);
            }
        } else {
            if (image) image->setVisible(false);
            setText(row, "CoinRecieve", moneyText(card->value));
        }
        setText(panel, "Value", GUtils::ConvertMoneyToShortString(card->price));
    }
    setText(panel, "CardName", currentTabName_);
    RowList::shadeEvenRow(row, shown);
}

// The pointer belongs to products_ and lasts only until LoadProductInfoDone() clears that list, so
// look it up again instead of keeping it. Null means the store offers no product for the card.
const ProductIAPInfo* BuyCardLayer::productFor(const ItemCardInfo& card) const {
    for (const ProductIAPInfo* product : products_) {
        if (product && product->productIdentifier == card.productId) return product;
    }
    return nullptr;
}

void BuyCardLayer::ItemListTouchHandle(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::ui::Widget*>(sender);
    // A tap during the close animation is dropped, so nothing opens over a screen about to be
    // destroyed.
    if (!row || isClosing()) return;
    const int tag = row->getTag();
    if (tag < 0 || static_cast<size_t>(tag) >= cards_.size()) return;
    ItemCardInfo* card = cards_.at(static_cast<size_t>(tag));
    if (!card) return;
    selectedRow_ = tag;
    if (!isStoreTab()) {
        // Hidden rather than closed, so the tabs and cards remain for when it is shown again.
        setVisible(false);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                     ModuleIdDefine::CARD_INPUT_LAYER, false);
        if (CardInputLayer* input = CardInputLayer::existingInstance()) {
            input->setInfoCard(card, currentTabCode_, currentTabName_);
            input->SetIsIngameScene(GetIsIngameScene());
        }
        return;
    }
    const ProductIAPInfo* product = productFor(*card);
    // The row had a product when it was built, but the list may have been replaced since; without
    // a match no purchase starts.
    if (!product) return;
    // Copied now: the product list may be replaced before the store answers.
    PurchaseVerifier::getInstance()->expect(product->productIdentifier, product->price,
                                            card->price);
    // Started only after expect(), so the purchase details are in place whenever the store
    // answers.
    NativeHelper::getInstance()->BuyProduct(
        [](engine::Node* target, engine::Value value) {
            static_cast<BuyCardLayer*>(target)->BuyProductDone(target, value);
        },
        this, product->productIdentifier);
}

void BuyCardLayer::LoadProductInfoDone(engine::Node*, const engine::Value& value) {
    // The store's answer does not come through reply(), so whether the screen still takes replies
    // is tested here.
    if (value.isNull() || !acceptsReplies()) return;
    products_.clear();
    if (value.getType() == engine::Value::Type::MAP) {
        const engine::ValueMap& map = value.asValueMap();
        // Products are keyed "0", "1", "2" and so on. Looking them up by number keeps that order,
        // which walking the map would not: sorted as text, "10" comes before "2". A missing number
        // or an entry that is not a map is skipped.
        for (size_t i = 0; i < map.size(); ++i) {
            auto entry = map.find(std::to_string(i));
            if (entry == map.end() || entry->second.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& fields = entry->second.asValueMap();
            ProductIAPInfo* product = ProductIAPInfo::create();
            if (!product) continue;
            product->localizedTitle = mapText(fields, "localizedTitle");
            product->localizedDescription = mapText(fields, "localizedDescription");
            product->price = mapText(fields, "price");
            product->productIdentifier = mapText(fields, "productIdentifier");
            products_.pushBack(product);
        }
    }
    // Sent even when no product came, so the rows and tab buttons are still refreshed. The code is
    // read now: if another tab was chosen while the store was answering, the request is for that
    // tab.
    ServerModel::getInstance()->GetListCardInfoByType(
        reply<ServerModel::CardListCallback>(
            [this](engine::RefVector<ItemCardInfo> cards) { getListCardInfoDone(cards); }),
        currentTabCode_);
}

void BuyCardLayer::BuyProductDone(engine::Node*, const engine::Value& value) {
    // Unlike the product list, a purchase is passed on without asking acceptsReplies(), so one
    // that completes while the shop is closing still reaches the verifier.
    if (value.isNull()) return;
    PurchaseVerifier::getInstance()->addPurchase(value);
}

void BuyCardLayer::openOver(GModuleID* module) {
    setVisible(false);
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(), module, false);
}

void BuyCardLayer::ButtonBuyHistoryHandle(engine::Ref*) {
    if (isClosing()) return;
    openOver(ModuleIdDefine::BUY_CARD_HISTORY_LAYER);
    // Looked up after openOver(), as the instance exists only once the module is shown. The
    // history screen sizes its list by this flag.
    if (BuyCardHistoryLayer* history = BuyCardHistoryLayer::existingInstance()) {
        history->SetIsIngameScene(GetIsIngameScene());
    }
}

void BuyCardLayer::ButtonReportHandle(engine::Ref*) {
    if (isClosing()) return;
    openOver(ModuleIdDefine::BUY_CARD_REPORT_LAYER);
    if (BuyCardReportLayer* report = BuyCardReportLayer::existingInstance()) {
        report->SetIsIngameScene(GetIsIngameScene());
    }
}

std::vector<engine::Node*> BuyCardLayer::openers() const {
    // The profile may be absent: closeWith() hands each opener to showAgain(), which skips null
    // and screens already visible.
    std::vector<engine::Node*> shown{LobbyProfileLayer::existingInstance()};
    for (const TableMode* mode : {&TableMode::ThreeDice(), &TableMode::OneDie()}) {
        // A table is represented by its root node, so that is what is shown again; modes without a
        // current table add nothing.
        if (TableScene* table = TableScene::current(*mode)) shown.push_back(table->root);
    }
    return shown;
}
