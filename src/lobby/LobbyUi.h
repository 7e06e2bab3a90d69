#pragma once

#include <string>

#include "framework/popups/ConfirmPopup.h"

namespace engine {
class Node;
}  // namespace engine

// What the lobby's bars and game-server handler share: the shared message box on the lobby scene.
class LobbyUi {
public:
    LobbyUi() = delete;

    static constexpr const char* kTitleNotice = "Thông báo";
    static constexpr const char* kTitleError = "Lỗi";
    static constexpr const char* kQuitQuestion = "Quý khách có muốn thoát khỏi Kivra không?";

    // Shows the box under `parent` with the title and message; nullptr (nothing shown) without
    // a parent.
    static ConfirmPopup* showBox(engine::Node* parent, const std::string& title,
                                 const std::string& text);
    // The one-button box on the lobby scene, whose close runs `followUp` first.
    static void showNotice(const std::string& title, const std::string& text,
                           POPUP_API_TYPE followUp = POPUP_API_NONE);
    // The yes/no box on the lobby scene with its two handlers.
    static void showQuestion(const std::string& title, const std::string& text,
                             const ConfirmPopup::Callback& yes, const ConfirmPopup::Callback& no);
    static void hideBox();
};
