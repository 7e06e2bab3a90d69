#pragma once

namespace engine {
class Node;
}  // namespace engine

// Brings the lobby's bars back once no feature screen is open: the top bar shown again and every
// bottom-bar button normal. The screens that hide the top bar (the bottom bar's taps, the header's
// buttons, the promotions) come from many parts of the system; a closing screen that forgot to
// bring the bars back, or one that never opened, would leave the lobby without its header,
// promotions and room list. Looked at once a frame, so a screen that replaces another within one
// tap never lets the bars flicker back.
class LobbyBarsReturn {
public:
    LobbyBarsReturn() = delete;

    // Looks once a frame for as long as `lobby` (the lobby scene) runs.
    static void watch(engine::Node* lobby);
    // One look: true when it brought the bars back.
    static bool check(engine::Node* lobby);
    // Whether a feature screen (a module of the destroy list) stands under `lobby`.
    static bool screenOpen(engine::Node* lobby);
};
