/*
 * Runs a screen of three tabs, whose contents all exist in the layout and are shown one at a time.
 * The build step tags each tab button with its index, opens the contact tab, fits the heights of
 * the long texts and binds the contact buttons. A tab tap reads the tag back and uses it both to
 * restyle the buttons and to choose the visible content. The contact buttons only pass fixed
 * support contacts to NativeHelper.
 */
#include "lobby/features/LobbyHelpLayer.h"

#include <string>

#include "bridge/NativeHelper.h"
#include "engine/ui/ListView.h"
#include "lobby/features/SupportContacts.h"
#include "util/ChildAs.h"

namespace {

// Both arrays are indexed by the values of the Tab enum, so the three must keep the same order:
// index 1 is ButtonFAQ, ListviewFAQ and FAQ.
const char* const kTabButtons[] = {"ButtonContact", "ButtonFAQ", "ButtonHD"};
const char* const kTabContents[] = {"PanelContact", "ListviewFAQ", "ListviewHD"};
constexpr int kTabs = 3;

}  // namespace

FeatureScreen::Options LobbyHelpLayer::options() const {
    return {Show::POPUP, Load::NOTIFY_ONLY, Close::BOTTOM_BAR, {}};
}

void LobbyHelpLayer::build() {
    for (int tab = 0; tab < kTabs; ++tab) {
        auto* button = childAs<engine::ui::Button>(root, kTabButtons[tab]);
        if (!button) continue;
        button->setTag(tab);
        Tap::onTap(button, this, &LobbyHelpLayer::ButtonTabChangeHandle);
        // The flag is true for the tabs that aren't selected, here and in ButtonTabChangeHandle.
        setButtonState(button, tab != CONTACT);
        tabs_.pushBack(button);
    }
    ShowContentByTab(CONTACT);
    stretchGuide();
    bindTap("PanelContact/ButtonMail", &LobbyHelpLayer::ButtonMailHandle);
    bindTap("PanelContact/ButtonPhone", &LobbyHelpLayer::ButtonPhoneHandle);
    bindTap("PanelContact/ButtonViber", &LobbyHelpLayer::ButtonViberHandle);
}

// The texts of the guide and of the questions decide the height of their items.
void LobbyHelpLayer::stretchGuide() {
    auto* guide = childAs<engine::ui::ListView>(root, "ListviewHD");
    auto* guideItem = childAs<engine::ui::Widget>(root, "ListviewHD/ItemBorder");
    auto* guideText = childAs<engine::ui::Widget>(root, "ListviewHD/ItemBorder/Text");
    if (guideItem && guideText) {
        // The text is brought up to date first, because the item takes over its height percentage
        // on the next line.
        guideText->updateSizeAndPosition();
        guideItem->setSizePercent(engine::Vec2(1.f, guideText->getSizePercent().y));
        guideItem->updateSizeAndPosition();
    }
    if (auto* faq = childAs<engine::ui::ListView>(root, "ListviewFAQ")) {
        const float height = faq->getContentSize().height;
        // Items are looked up by name from Item1 upward, not by position. The height test also
        // keeps the division below from dividing by zero.
        for (size_t i = 1; i <= faq->getItems().size() && height > 0.f; ++i) {
            auto* item = childAs<engine::ui::Widget>(faq, "Item" + std::to_string(i));
            if (!item) continue;
            // Turns the item's height into a fraction of the list's: 300 in a list 600 high gives
            // 0.5.
            item->setSizePercent(engine::Vec2(1.f, item->getContentSize().height / height));
            item->updateSizeAndPosition();
        }
        // Refreshed once, after all the items have their new sizes.
        faq->refreshView();
    }
    if (guide) guide->refreshView();
}

void LobbyHelpLayer::ButtonTabChangeHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int tab = button->getTag();
    for (engine::ui::Button* each : tabs_) setButtonState(each, each->getTag() != tab);
    ShowContentByTab(tab);
}

void LobbyHelpLayer::ShowContentByTab(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    for (int each = 0; each < kTabs; ++each) {
        if (engine::Node* content = childAs(root, kTabContents[each]))
            content->setVisible(each == tab);
    }
}

void LobbyHelpLayer::ButtonMailHandle(engine::Ref*) {
    NativeHelper::getInstance()->OpenMail(SupportContacts::kEmail);
}

void LobbyHelpLayer::ButtonPhoneHandle(engine::Ref*) {
    NativeHelper::getInstance()->PhoneCall(SupportContacts::kPhone);
}

void LobbyHelpLayer::ButtonViberHandle(engine::Ref*) {
    NativeHelper::getInstance()->ViberCall(SupportContacts::kMessenger);
}
