/*
 * Runs the table's text banners as a chain of actions on the background. showText resets the
 * banner, sets and fits the text, then show scales it up and calls hide, which waits, fades and
 * ends in deactive. Subclasses change the fitting and the waiting time; the speech bubble stops
 * after the fitting. setWidgets must come first, since without a background nothing is shown.
 */
#include "table/widgets/RoomAnnoun.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

void RoomAnnoun::setWidgets(engine::ui::Widget* bg, engine::ui::Text* label) {
    background = bg;
    text = label;
}

void RoomAnnoun::active() {
    if (background) background->setVisible(true);
}

void RoomAnnoun::deactive() {
    if (background) background->setVisible(false);
}

bool RoomAnnoun::isActive() const { return background && background->isVisible(); }

void RoomAnnoun::restart() {
    active();
    if (background) {
        background->stopAllActions();
        // A finished or interrupted fade leaves the opacity below 255, and a banner made visible
        // again would stay faint.
        background->setOpacity(255);
    }
    if (text) text->setOpacity(255);
}

void RoomAnnoun::showText(const std::string& message) {
    restart();
    if (!text || !background) return;
    text->ignoreContentAdaptWithSize(false);
    // An empty message replays the banner with the text it already has.
    if (!message.empty()) text->setString(message);
    const engine::Size size = background->getContentSize();
    text->setTextAreaSize(engine::Size(size.width - 20, size.height));
    show();
}

void RoomAnnoun::show() {
    if (!background) return;
    background->setScale(0);
    // hide is virtual, so the stay depends on the banner: the room banner lasts 0.25 + 0.5 + 0.25
    // = 1 s, the round banner 2.25 s.
    background->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopIn, 1.f),
                                                   engine::CallFunc::create([this] { hide(); }),
                                                   nullptr));
}

void RoomAnnoun::stayAndFade(float seconds) {
    if (!background) return;
    background->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                   engine::FadeOut::create(kFadeOut),
                                                   engine::CallFunc::create([this] { deactive(); }),
                                                   nullptr));
}

void RoomAnnoun::hide() { stayAndFade(0.5f); }

void MatchAnnoun::showText(const std::string& message) {
    restart();
    if (!text || !background) return;
    if (!message.empty()) text->setString(message);
    // Measured after setString, so the width follows the new text.
    background->setContentSize(
        engine::Size(text->getContentSize().width + 20, background->getContentSize().height));
    text->setPositionPercent(engine::Vec2(0.5f, 0.5f));
    show();
}

void MatchAnnoun::hide() { stayAndFade(1.75f); }

std::string DialogNhaCai::breakLines(const std::string& message) {
    std::string out = message;
    int spaces = 0;
    for (char& c : out) {
        // The count rises only on a space, so "a b c d e" becomes the three lines "a b", "c d" and
        // "e".
        if (c == ' ' && ++spaces % 2 == 0) c = '\n';
    }
    return out;
}

void DialogNhaCai::showText(const std::string& message) {
    restart();
    if (!text || !background) return;
    if (!message.empty()) text->setString(breakLines(message));
    const engine::Size size = text->getContentSize();
    background->setContentSize(engine::Size(size.width + 20, size.height + 10));
    text->setPositionPercent(engine::Vec2(0.5f, 0.53f));
}
