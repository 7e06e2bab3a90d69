/*
 * Lays out one announcement from top to bottom: title, date, then a scrolling text above an
 * optional promotion button. InitWithAnnounInfo does the work once the layout is loaded, and each
 * element's place comes from the measured height of the one above. The announcement's kind picks
 * the promotion target, which decides the heading, the button and how far down the list reaches.
 */
#include "lobby/features/LobbyAnnounmentDetailLayer.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "lobby/features/LobbyAnnounmentLayer.h"
#include "lobby/features/PromotionTargets.h"
#include "util/ChildAs.h"

namespace {

// Space left between one element and the next.
constexpr float kGap = 10.f;
// The content area ends above the promotion button, or near the bottom without one.
constexpr float kAboveButton = 440.f;
constexpr float kAboveBottom = 100.f;

// The text wrapped to the label's width, the label sized to it.
void setMeasured(engine::ui::Text* label, const std::string& text) {
    if (!label) return;
    const engine::Size size =
        engine::TextMetrics::measure(text, label->getFontSize(), label->getContentSize().width);
    label->ignoreContentAdaptWithSize(false);
    // A zero height leaves the text free to grow downwards; only the width is fixed.
    label->setTextAreaSize(engine::Size(label->getContentSize().width, 0.f));
    label->setContentSize(engine::Size(label->getContentSize().width, size.height));
    label->setString(text);
}

// The y for the next element, taking the node's position as its top edge. A node at 900 that is
// 45.5 high gives 900 - 45.5 - 10 = 844.5, cut to 844.
float belowOf(const engine::Node* node) {
    return std::trunc(node->getPositionY() - node->getContentSize().height - kGap);
}

}  // namespace

FeatureScreen::Options LobbyAnnounmentDetailLayer::options() const {
    return {Show::SLIDE, Load::NONE, Close::RETURN, {}};
}

std::vector<engine::Node*> LobbyAnnounmentDetailLayer::openers() const {
    return {LobbyAnnounmentLayer::existingInstance()};
}

void LobbyAnnounmentDetailLayer::build() {
    bindTap("TitleBorder/ButtonBack", &LobbyAnnounmentDetailLayer::ButtonBackHandle);
}

void LobbyAnnounmentDetailLayer::ButtonBackHandle(engine::Ref*) {
    onHide();
}

// The order matters: the title is measured before the date is placed, and the date before the
// list.
void LobbyAnnounmentDetailLayer::InitWithAnnounInfo(AnnounmentNofiticationInfo* info) {
    if (!info) return;
    auto* title = childAs<engine::ui::Text>(root, "TitleText");
    auto* date = childAs<engine::ui::Text>(root, "DateText");
    auto* list = childAs<engine::ui::ListView>(root, "ListView");
    setMeasured(title, info->title);
    if (title && date) {
        setMeasured(date, info->dateCreated);
        date->setPositionY(belowOf(title));
    }
    const PromotionTargets::Target target = PromotionTargets::forKind(info->typeContent);
    auto* button = childAs<engine::ui::Button>(root, "Button");
    if (list && date) {
        list->setPositionY(belowOf(date));
        // With the list's top at 840, the list is 400 high above a button and 740 without one.
        const float bottom = target.screen ? kAboveButton : kAboveBottom;
        list->setContentSize(
            engine::Size(list->getContentSize().width, list->getPositionY() - bottom));
    }
    if (list) {
        engine::ui::Text* text = nullptr;
        for (engine::ui::Widget* item : list->getItems()) {
            // The text is found by name among the list's items; if several match, the last one is
            // used.
            if (item->getName() == "ContentText") text = dynamic_cast<engine::ui::Text*>(item);
        }
        setMeasured(text, info->content);
        if (text) {
            list->refreshView();
            // Bouncing is on only when the text is taller than the list and there is something to
            // scroll.
            list->setBounceEnabled(text->getContentSize().height > list->getContentSize().height);
        }
    }
    if (button) {
        // Only a kind with a screen gets the button; the others would show a picture that is
        // not shipped and lead nowhere.
        button->setVisible(target.screen != nullptr);
        if (target.screen) {
            const std::string picture =
                "res/TinhnangExtras/Promotion_" + std::to_string(info->typeContent) + ".jpg";
            button->loadTextures(picture, picture, picture);
        }
        // The tag carries the kind to the tap handler, which has no access to the record.
        button->setTag(info->typeContent);
        Tap::onTap(button, this, &LobbyAnnounmentDetailLayer::onTapButtonPromotionHandle);
    }
    if (auto* heading = childAs<engine::ui::Text>(root, "TitleBorder/Title")) {
        heading->setString(target.title);
    }
}

void LobbyAnnounmentDetailLayer::onTapButtonPromotionHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button || !PromotionTargets::forKind(button->getTag()).screen) return;
    // This screen steps aside first, then the promotion opens for the kind in the tag.
    setVisible(false);
    PromotionTargets::open(button->getTag());
}
