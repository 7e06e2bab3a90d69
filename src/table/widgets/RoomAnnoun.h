#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// A text banner of the table: it pops in, stays a moment and fades away. This is the room
// banner (refusals, errors, server messages); the round banner, the low-signal banner and the
// house's speech bubble derive from it. A new text stops the cycle still under way, so an old
// fade never hides a newer text.
class RoomAnnoun : public engine::Node {
public:
    ENGINE_CREATE_FUNC(RoomAnnoun)
    bool init() override { return true; }

    virtual void showText(const std::string& text);
    virtual void hide();
    void show();
    void active();
    void deactive();
    bool isActive() const;

    void setWidgets(engine::ui::Widget* background, engine::ui::Text* text);

    static constexpr float kPopIn = 0.25f;
    static constexpr float kFadeOut = 0.25f;

    engine::ui::Text* text = nullptr;
    engine::ui::Widget* background = nullptr;

protected:
    RoomAnnoun() = default;
    // Shows the background and text whole again and stops the cycle under way.
    void restart();
    // The stay of `seconds`, the fade-out, then deactive().
    void stayAndFade(float seconds);
};

// The round banner: fits its text and stays 1.75 s.
class MatchAnnoun : public RoomAnnoun {
public:
    ENGINE_CREATE_FUNC(MatchAnnoun)
    void showText(const std::string& text) override;
    void hide() override;

protected:
    MatchAnnoun() = default;
};

// The low-signal banner: the room banner's behaviour on its own widgets.
class LowPingAnnoun : public RoomAnnoun {
public:
    ENGINE_CREATE_FUNC(LowPingAnnoun)

protected:
    LowPingAnnoun() = default;
};

// The house's speech bubble: two words a line, no pop-in and no fade.
class DialogNhaCai : public RoomAnnoun {
public:
    ENGINE_CREATE_FUNC(DialogNhaCai)
    void showText(const std::string& text) override;
    // Every second space becomes a line break.
    static std::string breakLines(const std::string& text);

protected:
    DialogNhaCai() = default;
};
