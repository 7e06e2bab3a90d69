#pragma once

#include <functional>
#include <string>
#include <utility>

#include "PlayAccount.h"
#include "PlayOptions.h"
#include "PlayScript.h"

namespace engine {
class Node;
}  // namespace engine

class GModuleID;
class TableScene;
class LocalPeers;
class Transcript;

// The session a new player plays, written against the screens' layout names: the splash, the
// menu and its version check, then either the registration of a new account (with the captcha
// the service's picture shows) and its phone activation, or the automatic login from the saved
// login; the game-server login, the lobby's header, promotions and room list, and the join of
// the room on the list's current tile, which leads to the table.
//
// Waiting steps never tap while the loading blocker is up or a scene switch is pending. Before
// the lobby an error box ends the session (it means the road is blocked); in the lobby a box is
// closed as a player would close it (the start-up announcement), except after the join, where it
// means the join was refused.
class SessionScript {
public:
    // `account` is used when no login is saved; `peers` give the captcha answers.
    SessionScript(Transcript& transcript, LocalPeers& peers, PlayAccount account, bool loginSaved);

    // Adds the steps up to `stopAt`. The script must not outlive this object.
    void addTo(PlayScript& script, PlayOptions::StopAt stopAt);

    static int frames(double seconds);

    // The table scene of either mode that runs now, or null.
    static TableScene* runningTable();

    // The table is there as a player would see it: its scene runs, it has loaded its layout, and
    // the game server's room has reached it.
    static bool tableReached();
    // What is missing of that, or "".
    static std::string tableShortfall();

    // Why the scene the session was in has gone without the script's doing, and where the game
    // went; "" while it runs (or a switch the script asked for is pending).
    std::string sceneGone();

    // The lobby as a player can use it: both bars shown, no blocker, no screen and no box over it.
    static bool lobbyUsable();
    // Why a lobby step may not come: the screens it reads are not there.
    static std::string lobbyHint();

private:
    // The tour of the lobby's screens is written with the same hands and eyes.
    friend class LobbyTour;
    // So are the rounds played at the table, and its chat.
    friend class TableRounds;
    friend class TableChat;
    friend class HouseSteps;

    void addRegistration(PlayScript& script);
    void addAutomaticLogin(PlayScript& script);
    void addLobby(PlayScript& script);
    // Watches the table's round from its start to its end: the phases, the countdown every few
    // seconds, the roll and the statistics. `afterPhase` adds the steps that follow a phase.
    void addRound(PlayScript& script,
                  const std::function<void(PlayScript&, int state)>& afterPhase = nullptr);
    // The countdown as shown, printed when it reaches a multiple of five or its last seconds.
    void printCountdown();
    // Taps `button` of `bar`, then waits until the lobby is usable again, closing what opened.
    void addLobbyScreen(PlayScript& script, const GModuleID* bar, const std::string& button,
                        const std::string& kind);

    // The box on screen as a failure, or a wait.
    static PlayScript::Poll failOnBox(PlayScript::Poll otherwise);
    // Closes a box a player may dismiss: a question with "ButtonNo" (the quit question) only by
    // that answer, once it can take the tap; a notice by its one button. True while a box is up
    // (this frame is spent).
    bool closeBox();
    // Closes an open lobby screen with the back key, as a player would, once: until that screen
    // has gone the key is not pressed again (a second press would raise the quit question).
    // True while the screen is open.
    bool closeScreen();
    // No blocker up and no scene switch pending: a tap reaches the screen that shows.
    static bool idle();
    static std::string path(const GModuleID* id, const std::string& inside);
    static std::string onScreenText(const GModuleID* id, const std::string& inside);

    std::string tap(const GModuleID* id, const std::string& inside);
    // Taps `node` when it can take the tap; `label` names it in the transcript.
    std::string tapNode(engine::Node* node, const std::string& label);
    // Replaces the field's text as a person would: keyboard up, type, keyboard down. `shown` is
    // what the transcript prints (a password prints as stars).
    std::string type(const GModuleID* id, const std::string& inside, const std::string& text,
                     const std::string& shown);

    Transcript& transcript_;
    LocalPeers& peers_;
    PlayAccount account_;
    bool loginSaved_;
    std::string countdownShown_;
    bool lobbySeen_ = false;
    bool tableSeen_ = false;
    // The screen the back key was pressed for, while it closes.
    std::pair<const void*, const void*> closing_{nullptr, nullptr};
};
