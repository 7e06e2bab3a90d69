#pragma once

// What the lobby's bars and game-server handler share: the quit question.
class LobbyUi {
public:
    LobbyUi() = delete;

    static constexpr const char* kQuitQuestion = "Quý khách có muốn thoát khỏi Kivra không?";
};
