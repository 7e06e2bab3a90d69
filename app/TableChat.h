#pragma once

#include <string>

class ChatMessage;
class PlayScript;
class SessionScript;
class Transcript;

// A chat line said at the table with the session's hands: the chat screen opened from the menu
// bar, the line typed and sent, then every line of the room's chat printed as it shows, until
// the player's own line has come back from the game server; the screen is closed again.
class TableChat {
public:
    TableChat(SessionScript& session, Transcript& transcript, std::string text);

    // Adds the steps. The script must not outlive this object.
    void addTo(PlayScript& script);

private:
    // Prints the room's lines not printed yet; true once the player's own line is among them.
    bool printNewLines();

    SessionScript& session_;
    Transcript& transcript_;
    const std::string text_;
    // Compared by address only; the room's list keeps it alive while it is in the list.
    const ChatMessage* lastPrinted_ = nullptr;
};
