/*
 * Builds the steps that take the game from the splash to the table and through a round, and holds
 * the helpers that look at the screen, tap and type for them. A step pairs a poll, which says
 * whether to wait, go on or fail, with an optional action that returns "" or an error text. The
 * polls look nodes up afresh, because screens come and go between frames. The order of the steps
 * is the order of play, so a new one belongs where its screen is up.
 */
#include "SessionScript.h"

#include "LocalPeers.h"
#include "RunningScreen.h"
#include "Transcript.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleLayer.h"
#include "framework/GScene.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "lobby/LobbyBarsReturn.h"
#include "login/MenuRegisterLayer.h"
#include "model/SmartFoxConnection.h"
#include "sfs/Room.h"
#include "sfs/SFSArray.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/widgets/IGTimer.h"
#include "table/widgets/Last100RoundHistory.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"

TableScene* SessionScript::runningTable() {
    TableScene* table = TableScene::current(TableMode::ThreeDice());
    return table ? table : TableScene::current(TableMode::OneDie());
}

namespace {

using Poll = PlayScript::Poll;
using engine::testing::findNode;

// Turns the bounds below into frame counts: 5 seconds are 300 frames, 30 are 1800 and 70 are 4200.
constexpr double kFramesPerSecond = 60.0;
// Bounds, in seconds of the session's clock: a screen that follows from a frame or a timer of
// the system, and one that waits for a server's answer.
constexpr double kLocal = 5.0;
constexpr double kServer = 30.0;
// A whole round of the game server and the wait for its first phase.
constexpr double kRound = 70.0;

// Path below the lobby's top bar; it serves both to find the list and to name the tapped tile in
// the transcript.
const char* const kRoomList = "RoomListPanel/RoomListView";

bool shown(const GModuleID* id) {
    return RunningScreen::module(id) != nullptr;
}

bool sceneIs(const GSceneID* id) {
    return RunningScreen::sceneIs(id);
}

bool tableShown() {
    return sceneIs(SceneIdDefine::INGAME_SCENE) || sceneIs(SceneIdDefine::INGAME_SCENE_1_XINGAU);
}

// The menu scene has shown the app version: its version check has gone out.
bool versionShown() {
    // The cast may give null for a scene of another kind, so the scene's id is tested before root
    // is read.
    auto* scene = dynamic_cast<GScene*>(RunningScreen::scene());
    if (!sceneIs(SceneIdDefine::MENU_SCENE) || !scene->root) return false;
    const std::string version = RunningScreen::textOf(findNode(scene->root, "VerText"));
    return version.rfind("Ver ", 0) == 0;
}

// Null when nothing is at that path or when the node there is not a page view; pageCount turns
// that into 0, so a list that has not loaded reads as empty.
engine::ui::PageView* pageView(const GModuleID* id, const std::string& inside) {
    return dynamic_cast<engine::ui::PageView*>(RunningScreen::nodeIn(id, inside));
}

size_t pageCount(const GModuleID* id, const std::string& inside) {
    engine::ui::PageView* view = pageView(id, inside);
    return view ? view->getItems().size() : 0;
}

// The page on show can change between frames. The step's poll and its action both call this
// instead of keeping a pointer, and look for "Button" below what they get.
engine::Node* currentTile() {
    return RunningScreen::currentPage(pageView(ModuleIdDefine::LOBBY_TOP_CONTROL, kRoomList));
}

}  // namespace

// A bar can be loaded and yet hidden, so presence and visibility are both tested. The steps pair
// this with idle(), which covers the blocker and a pending scene switch.
bool SessionScript::lobbyUsable() {
    engine::Node* top = RunningScreen::module(ModuleIdDefine::LOBBY_TOP_CONTROL);
    engine::Node* bottom = RunningScreen::module(ModuleIdDefine::LOBBY_BOTTOM_CONTROL);
    return top && top->isVisible() && bottom && bottom->isVisible() && !RunningScreen::box().up &&
           !LobbyBarsReturn::screenOpen(RunningScreen::scene());
}

// The scene is tested before the bar, so that a lobby that has gone is named as such and not as a
// missing bar. "" means both are there and the wait has another cause.
std::string SessionScript::lobbyHint() {
    if (!sceneIs(SceneIdDefine::HOME_SCENE)) return "the lobby scene is not running";
    if (!shown(ModuleIdDefine::LOBBY_TOP_CONTROL)) return "the lobby's top bar is not on screen";
    return "";
}

namespace {


// One space between parts and none at the ends: {"3", "5", "5"} gives "3 5 5", and an empty list
// gives "".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : " ") + part;
    return out;
}

// "rollDice" as the table's room holds it.
std::string rollOf(TableScene* table) {
    // Null at any stage (no room, no variable, no array) passes down to `array`, which the loop's
    // condition tests, so the result is then "". An entry that is no int prints as "?" and keeps
    // its place among the others.
    boost::shared_ptr<sfs::Room> room = table->lastJoinedRoom();
    auto variable = room ? room->GetVariable(TableProtocol::RoomVar::ROLL_DICE.name) : nullptr;
    auto array = variable ? variable->GetSFSArrayValue() : nullptr;
    std::vector<std::string> faces;
    for (std::size_t i = 0; array && i < array->Size(); ++i) {
        auto face = array->GetInt(i);
        faces.push_back(face ? std::to_string(*face) : "?");
    }
    return joined(faces);
}

std::string litDoorsOf(TableScene* table) {
    std::vector<std::string> lit;
    // Entry 0 is passed over and the printed number is the index itself: effects on entries 2 and
    // 5 give "2 5".
    for (std::size_t door = 1; door < table->round().doors().size(); ++door) {
        if (table->round().doors()[door]->effect) lit.push_back(std::to_string(door));
    }
    return joined(lit);
}

// The statistics strip, face 1 to 6.
std::string statisticsOf(TableScene* table) {
    std::vector<std::string> counts;
    // Slots count from 0 but print from 1: a first slot whose counter shows 17 gives "1:17". A
    // table without the strip gives "".
    if (table->lastRounds) {
        for (size_t i = 0; i < table->lastRounds->slots.size(); ++i) {
            const auto* counter = table->lastRounds->slots[i].counter;
            counts.push_back(std::to_string(i + 1) + ":" + RunningScreen::textOf(counter));
        }
    }
    return joined(counts);
}

}  // namespace

// The transcript and the peers are held by reference and must outlive this object; the account is
// moved in.
SessionScript::SessionScript(Transcript& transcript, LocalPeers& peers, PlayAccount account,
                             bool loginSaved)
    : transcript_(transcript),
      peers_(peers),
      account_(std::move(account)),
      loginSaved_(loginSaved) {}

// The fraction of a frame is dropped: 0.99 seconds are 59 frames.
int SessionScript::frames(double seconds) {
    return static_cast<int>(seconds * kFramesPerSecond);
}

// Keeps state between calls: the two flags are set nowhere else, so a scene counts as lost only if
// an earlier call saw it running. Calls must therefore go on while the lobby and the table run.
std::string SessionScript::sceneGone() {
    if (RunningScreen::switching()) return "";
    if (tableShown()) {
        tableSeen_ = true;
        return "";
    }
    // The lobby is fine on the way to the table, but once a table has been seen, being back in the
    // lobby counts as the table's loss and falls through to the report.
    if (sceneIs(SceneIdDefine::HOME_SCENE)) {
        lobbySeen_ = true;
        if (!tableSeen_) return "";
    }
    // Splash, menu and login come before either flag is set, so their scene changes are never
    // reported as a loss.
    if (!tableSeen_ && !lobbySeen_) return "";
    const std::string gone = tableSeen_ ? "the table scene is gone" : "the lobby scene is gone";
    const std::string now = RunningScreen::sceneIdName(RunningScreen::scene());
    const std::string where = "the game went to the " + (now.empty() ? std::string("(no scene)") : now);
    boost::shared_ptr<sfs::SmartFox> client =
        SmartFoxConnection::IsInitialized() ? SmartFoxConnection::Instance()->client : nullptr;
    // With no client or a disconnected one, the lost connection is named as the cause; with a live
    // one, the text tells just where the game went.
    if (!client || !client->IsConnected())
        return gone + ": the connection to the game server was lost, and " + where;
    return gone + ": " + where;
}

// The stops nest: a later one includes the steps of the earlier ones, and a value other than
// Splash, Menu, Lobby or Table runs on into a whole round.
void SessionScript::addTo(PlayScript& script, PlayOptions::StopAt stopAt) {
    script.add({"the splash scene shows", frames(kLocal),
                [] { return Poll::readyIf(sceneIs(SceneIdDefine::SPLASH_SCENE)); }, nullptr,
                nullptr});
    if (stopAt == PlayOptions::StopAt::Splash) return;

    script.add({"the menu scene replaces the splash and shows the login menu", frames(kLocal),
                [] {
                    return Poll::readyIf(sceneIs(SceneIdDefine::MENU_SCENE) &&
                                         shown(ModuleIdDefine::MENU_LAYER));
                },
                nullptr, nullptr});
    if (stopAt == PlayOptions::StopAt::Menu) return;

    // The saved login replaces the registration, yet account_ still matters there: its phone
    // number is typed if the activation screen comes up.
    if (loginSaved_) {
        addAutomaticLogin(script);
    } else {
        addRegistration(script);
    }

    // The lobby counts as well, because a quick login may replace this screen before a poll has
    // seen it; without that, the step would wait for a screen already gone.
    script.add({"the game-server login screen shows", frames(kServer),
                [] {
                    return failOnBox(Poll::readyIf(shown(ModuleIdDefine::MENU_LOGIN_GAME_SERVER) ||
                                                   sceneIs(SceneIdDefine::HOME_SCENE)));
                },
                nullptr, nullptr});
    script.add({"the game server accepts the login and the lobby scene shows", frames(kServer),
                [] { return failOnBox(Poll::readyIf(sceneIs(SceneIdDefine::HOME_SCENE))); },
                nullptr,
                [] {
                    // A server may put the player straight at a table, and then the lobby this
                    // step waits for does not come. That is told before the login screen's texts
                    // are read.
                    if (tableShown())
                        return std::string("the game server sent the player to a table");
                    const GModuleID* screen = ModuleIdDefine::MENU_LOGIN_GAME_SERVER;
                    return "status " + Transcript::quote(onScreenText(screen, "txtStatus")) +
                           ", error " + Transcript::quote(onScreenText(screen, "txtError"));
                }});

    addLobby(script);
    if (stopAt == PlayOptions::StopAt::Lobby) return;

    // A box in the lobby is dismissed and costs a wait, where the steps before the lobby fail on
    // it. The button is looked at only once no box is up.
    script.add({"the tile on show in the room list can be tapped", frames(kLocal),
                [this] {
                    if (closeBox()) return Poll::wait();
                    return Poll::readyIf(
                        idle() && RunningScreen::tappable(findNode(currentTile(), "Button")));
                },
                [this] {
                    // The entry price and the player count are written before the tap, while the
                    // tile they are read from is still on screen.
                    engine::Node* tile = currentTile();
                    transcript_.line("do", "choose the tile on show: entry " +
                                               Transcript::quote(RunningScreen::textOf(
                                                   findNode(tile, "Button/EntryPriceText"))) +
                                               ", players " +
                                               Transcript::quote(RunningScreen::textOf(findNode(
                                                   tile, "Button/RoomInfoPanel/RoomCurText"))));
                    // The label serves messages only. The node was reached through the page view,
                    // so "(current page)" stands for the page in the printed path.
                    return tapNode(findNode(tile, "Button"),
                                   path(ModuleIdDefine::LOBBY_TOP_CONTROL, kRoomList) +
                                       "/(current page)/Button");
                },
                lobbyHint});
    script.add({"the game server lets the player in and the lobby hands over to the table scene", frames(kServer),
                [] { return failOnBox(Poll::readyIf(tableShown())); }, nullptr, nullptr});
    if (stopAt == PlayOptions::StopAt::Table) return;
    addRound(script);
}

// Adds one step per phase. `afterPhase` is called while the script is being built, not while it
// runs, so its steps land between this phase's step and the next one's.
void SessionScript::addRound(PlayScript& script,
                             const std::function<void(PlayScript&, int state)>& afterPhase) {
    namespace S = TableProtocol::State;
    struct Phase {
        int state;
        const char* what;
    };
    // The door sale is left out by a game server without a house.
    const Phase phases[] = {{S::NEW_ROUND, "a new round starts"},
                            {S::SHAKE, "the bowl is shaken"},
                            {S::BETTING_OPENS, "betting opens"},
                            {S::BETTING, "betting: the countdown runs"},
                            {S::BETTING_CLOSED, "betting closes"},
                            {S::AWAIT_REVEAL, "the table waits for the reveal"},
                            {S::REVEAL, "the bowl opens on the roll"},
                            {S::SETTLEMENT, "the round is settled"},
                            {S::RESULT_SHOWN, "the result is shown"},
                            {S::WAIT_NEXT_ROUND, "the round ends"}};
    // The order must be the one the table goes through, and a phase that some server leaves out
    // must stay off the list: its step would wait its full 70 seconds for a state that does not
    // come.
    for (const Phase& phase : phases) {
        // The lambdas run after this function has returned, when `phases` is gone, so they capture
        // a copy of the number and not the loop's reference.
        const int state = phase.state;
        script.add({"the table's round reaches phase " + std::to_string(state) + " (" + phase.what + ")",
                    frames(kRound),
                    [this, state] {
                        TableScene* table = runningTable();
                        // Ends the wait at once; a table that has gone would otherwise use up the
                        // whole bound.
                        if (!table) return Poll::fail("the table scene is gone");
                        // The betting step is ready at its first sight of that phase, so it is
                        // mostly the following step, still waiting for betting to close, whose
                        // polls print the countdown.
                        if (table->round().phase() == S::BETTING) printCountdown();
                        return Poll::readyIf(table->round().phase() == state);
                    },
                    [this, state] {
                        TableScene* table = runningTable();
                        // A table without a banner widget prints an empty banner instead of
                        // failing the step.
                        const std::string banner = table->matchAnnoun && table->matchAnnoun->text
                                                       ? table->matchAnnoun->text->getString()
                                                       : "";
                        transcript_.line("round", "phase " + std::to_string(state) + ", banner " +
                                                      Transcript::quote(banner));
                        // The roll, the lit doors and the statistics are written for the reveal
                        // alone; the other phases leave just their number and banner.
                        if (state == S::REVEAL) {
                            transcript_.line("round", "roll " + rollOf(table) + ", doors lit " +
                                                          litDoorsOf(table));
                            transcript_.line("round", "statistics " + statisticsOf(table));
                        }
                        return std::string();
                    },
                    [] {
                        TableScene* table = runningTable();
                        return table ? "the table shows phase " + std::to_string(table->round().phase())
                                     : std::string("no table scene runs");
                    }});
        if (afterPhase) afterPhase(script, state);
    }
}

void SessionScript::printCountdown() {
    TableScene* table = runningTable();
    // The timer or its label may not be there yet; the next poll looks again.
    if (!table || !table->timer || !table->timer->secondsText) return;
    const std::string shown = table->timer->secondsText->getString();
    // Polls come far more often than the label changes, so a text equal to the last one seen is
    // dropped. The text is remembered even when it is not printed.
    if (shown == countdownShown_) return;
    countdownShown_ = shown;
    const int seconds = std::atoi(shown.c_str());
    // From 12 down this prints 10, 5, 3, 2, 1 and 0. Text that does not start with a number reads
    // as 0 and is printed too.
    if (seconds % 5 == 0 || seconds <= 3) transcript_.line("round", "countdown " + shown);
}

// Asks tableShortfall, so the yes or no and the reason given for a no cannot disagree.
bool SessionScript::tableReached() {
    return tableShortfall().empty();
}

// Names the first thing missing, in the order in which they build on each other: the scene, its
// layout, then the room.
std::string SessionScript::tableShortfall() {
    if (!tableShown()) return "no table scene runs";
    auto* scene = dynamic_cast<GScene*>(RunningScreen::scene());
    if (!scene || !scene->root) return "the table scene has loaded no layout";
    boost::shared_ptr<sfs::SmartFox> client =
        SmartFoxConnection::IsInitialized() ? SmartFoxConnection::Instance()->client : nullptr;
    boost::shared_ptr<sfs::Room> room = client ? client->LastJoinedRoom() : nullptr;
    // The last joined room may be one that is not a game room, and that does not count as the
    // table's.
    if (!room || !room->IsGame()) return "the game server's room has not reached the table";
    return "";
}

// Typing and sending are separate steps both for the form and for the phone number, so the button
// is tapped after a new poll has found the screen idle.
void SessionScript::addRegistration(PlayScript& script) {
    const GModuleID* menu = ModuleIdDefine::MENU_LAYER;
    const GModuleID* form = ModuleIdDefine::MENU_REGISTER_LAYER;
    const GModuleID* phone = ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER;

    script.add({"the version check passes and the login menu's buttons are enabled",
                frames(kServer),
                [menu] {
                    // Three signs are needed together: the version text shows that the check went
                    // out, idle() that no blocker or switch is pending, and the tappable button
                    // that the menu takes input.
                    return failOnBox(Poll::readyIf(
                        versionShown() && idle() &&
                        RunningScreen::tappable(RunningScreen::nodeIn(menu, "btnRegister"))));
                },
                [this, menu] { return tap(menu, "btnRegister"); }, nullptr});
    script.add({"the registration screen shows its captcha", frames(kServer),
                [form] {
                    auto* screen = dynamic_cast<MenuRegisterLayer*>(RunningScreen::module(form));
                    // The screen can be up before its captcha has a key. Going on then would ask
                    // the peers for the answer to an empty key.
                    return failOnBox(
                        Poll::readyIf(screen && !screen->captchaKey.empty() && idle()));
                },
                [this, form] {
                    auto* screen = dynamic_cast<MenuRegisterLayer*>(RunningScreen::module(form));
                    const auto answer = peers_.captchaAnswer(screen->captchaKey);
                    // Without an answer nothing is typed and the step fails. The text depends on
                    // whether the peers are attached to a running service, where the answer has to
                    // be given by hand, or not.
                    if (!answer) {
                        return std::string(peers_.attached()
                                               ? "the running service's captcha answer is not "
                                                 "known: give it with --captcha"
                                               : "the service knows no captcha of that key");
                    }
                    // One star per byte of the password, so "abc123" goes into the transcript as
                    // "******" while the field gets the real text.
                    const std::string stars(account_.password.size(), '*');
                    // The braced list is built in full, left to right, before the loop starts: the
                    // four fields are typed into even if the first fails, and the loop then
                    // returns the first error.
                    for (const std::string& error :
                         {type(form, "AccountText/TextField", account_.userName, account_.userName),
                          type(form, "PassText/TextField", account_.password, stars),
                          type(form, "ReTypePassText/TextField", account_.password, stars),
                          type(form, "CaptchaLayout/CaptchaText/TextField", *answer, *answer)}) {
                        if (!error.empty()) return error;
                    }
                    return std::string();
                },
                nullptr});
    script.add({"the form is filled in", frames(kLocal), [] { return Poll::readyIf(idle()); },
                [this, form] { return tap(form, "ButtonRegister"); }, nullptr});
    script.add({"the service signs the account up and the phone activation screen shows",
                frames(kServer),
                [phone] { return failOnBox(Poll::readyIf(shown(phone) && idle())); },
                [this, phone] {
                    return type(phone, "PhoneNumberPanel/TextFieldBorder/Text",
                                account_.phoneNumber, account_.phoneNumber);
                },
                nullptr});
    script.add({"the phone number is typed in", frames(kLocal),
                [] { return Poll::readyIf(idle()); },
                [this, phone] { return tap(phone, "PhoneNumberPanel/ButtonOK"); }, nullptr});
}

void SessionScript::addAutomaticLogin(PlayScript& script) {
    const GModuleID* phone = ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER;
    script.add({"the version check passes and the saved login signs in by itself", frames(kServer),
                [phone] {
                    // The login screen counts even with the blocker up, since nothing is tapped
                    // there; the phone screen must also be idle, because the action types and taps
                    // on it.
                    return failOnBox(Poll::readyIf(shown(ModuleIdDefine::MENU_LOGIN_GAME_SERVER) ||
                                                   (shown(phone) && idle())));
                },
                [this, phone] {
                    // The login went straight on, so there is nothing to type; "" reports success.
                    if (!shown(phone)) return std::string();
                    // An account that still lacks a phone number is asked for one first.
                    const std::string error = type(phone, "PhoneNumberPanel/TextFieldBorder/Text",
                                                   account_.phoneNumber, account_.phoneNumber);
                    // The button is tapped only if the number went in; otherwise the typing error
                    // is what the step reports.
                    return error.empty() ? tap(phone, "PhoneNumberPanel/ButtonOK") : error;
                },
                nullptr});
}

// Leaves the room list open with its tiles loaded, which the later tile step relies on. The polls
// start with closeBox(), since a start-up announcement can appear during any of these waits.
void SessionScript::addLobby(PlayScript& script) {
    const GModuleID* top = ModuleIdDefine::LOBBY_TOP_CONTROL;
    script.add({"the lobby shows its header (name, level, coins)", frames(kLocal),
                [this, top] {
                    if (closeBox()) return Poll::wait();
                    // The labels may exist before the player's data is in them, so the three texts
                    // must be non-empty.
                    return Poll::readyIf(
                        !onScreenText(top, "TopBackGround/DisplayNameText").empty() &&
                        !onScreenText(top, "TopBackGround/LevelText").empty() &&
                        !onScreenText(top, "TopBackGround/MoneyInfoBorder/MoneyText").empty());
                },
                nullptr, lobbyHint});
    // Has the server's bound, unlike the header before it, and needs at least one page in the
    // list.
    script.add({"the lobby shows its promotions", frames(kServer),
                [this, top] {
                    if (closeBox()) return Poll::wait();
                    return Poll::readyIf(pageCount(top, "NoticeListView") > 0 && idle());
                },
                nullptr, lobbyHint});
    script.add({"the table tab can be tapped", frames(kLocal),
                [this, top] {
                    if (closeBox()) return Poll::wait();
                    return Poll::readyIf(idle() && RunningScreen::tappable(RunningScreen::nodeIn(
                                                       top, "ButtonPlayTable")));
                },
                [this, top] { return tap(top, "ButtonPlayTable"); }, lobbyHint});
    script.add({"the room list shows its tiles", frames(kLocal),
                [this, top] {
                    if (closeBox()) return Poll::wait();
                    engine::Node* panel = RunningScreen::nodeIn(top, "RoomListPanel");
                    // The pages can be there while the panel is hidden, so both are tested.
                    return Poll::readyIf(panel && panel->isVisible() &&
                                         pageCount(top, kRoomList) > 0);
                },
                nullptr, lobbyHint});
    addLobbyScreen(script, ModuleIdDefine::LOBBY_BOTTOM_CONTROL, "ButtonHelp", "a bottom-bar");
    // The quit question, answered no: the header's buttons whose screens exist today.
    addLobbyScreen(script, top, "ButtonQuitGame", "a header");
}

void SessionScript::addLobbyScreen(PlayScript& script, const GModuleID* bar,
                                   const std::string& button, const std::string& kind) {
    // Takes the lobby as usable before the tap, so the second step's wait for the same state
    // measures what the tap opened. `kind` carries its own article, because it starts the step's
    // name.
    script.add({kind + " button can be tapped", frames(kLocal),
                [this, bar, button] {
                    if (closeBox()) return Poll::wait();
                    return Poll::readyIf(idle() && lobbyUsable() &&
                                         RunningScreen::tappable(RunningScreen::nodeIn(bar, button)));
                },
                [this, bar, button] { return tap(bar, button); }, lobbyHint});
    // Whatever the screen shows, the player closes it (or it gives up) and the lobby is back.
    script.add({"the lobby is usable again after the tap on " + kind +
                    " button (bars shown, blocker gone)",
                frames(kServer),
                [this] {
                    // The box comes first: while one is up the || stops there, and the back key is
                    // not pressed underneath it. The quit question is such a box, so closeBox()
                    // answers it with no.
                    if (closeBox() || closeScreen()) return Poll::wait();
                    return Poll::readyIf(idle() && lobbyUsable());
                },
                nullptr, lobbyHint});
}

// The argument has been worked out before the box is looked at, so a box turns even a ready poll
// into a failure.
PlayScript::Poll SessionScript::failOnBox(PlayScript::Poll otherwise) {
    const RunningScreen::Box box = RunningScreen::box();
    if (box.up)
        return Poll::fail("the message box came up instead: " + RunningScreen::describe(box));
    return otherwise;
}

bool SessionScript::closeBox() {
    const RunningScreen::Box box = RunningScreen::box();
    // False leaves the frame to the caller's own test; the ways out below return true, whether or
    // not a tap went out.
    if (!box.up) return false;
    // Still opening, or a call still out behind it: the player waits.
    if (!idle()) return true;
    const GModuleID* popup = ModuleIdDefine::CONFIRM_POPUP;
    engine::Node* no = RunningScreen::nodeIn(popup, "BackGround/ButtonNo");
    // A question is answered no, and only once that answer can be tapped: its yes may quit.
    if (no && no->isVisible()) {
        // A "no" button that is visible but cannot take the tap yet still ends the call here;
        // falling through would tap yes.
        if (RunningScreen::tappable(no)) tap(popup, "BackGround/ButtonNo");
        return true;
    }
    // The tap's error is dropped on purpose of the loop around it: a box that is still up at the
    // next poll is tried again.
    tap(popup, "BackGround/ButtonYes");
    return true;
}

// Remembers in closing_ which screen got the back key, so repeated polls press it once per screen
// and a screen below gets its own press when it comes to the top.
bool SessionScript::closeScreen() {
    engine::Scene* lobby = RunningScreen::scene();
    if (!lobby || !LobbyBarsReturn::screenOpen(lobby)) {
        // Forgotten once no screen is open, so the next one gets its press even if it has the same
        // address and id.
        closing_ = {nullptr, nullptr};
        return false;
    }
    // The screen on top, by its node and its id (a screen built where one went may share the node's address).
    std::pair<const void*, const void*> top{nullptr, nullptr};
    // The last match wins: with layers A and then B among the children, top is B. Layers not yet
    // initialised or not marked addToDestroyList are passed over.
    for (engine::Node* child : lobby->getChildren()) {
        auto* layer = dynamic_cast<GModuleLayer*>(child);
        if (layer && layer->getIsInit() && layer->addToDestroyList) top = {layer, layer->moduleId};
    }
    // The key has been pressed for this screen already. The same answer comes when no child
    // qualified and closing_ is null, and then no key is pressed.
    if (closing_ == top) return true;
    // False although a screen is open: the caller tests idle() next and waits anyway, and the
    // press comes at a later poll.
    if (!idle()) return false;
    closing_ = top;
    transcript_.line("do", "press the back key");
    engine::testing::pressBack();
    return true;
}

bool SessionScript::idle() {
    return !RunningScreen::blockerUp() && !RunningScreen::switching();
}

// For messages only; the lookups use the id and the inner path directly. An id without an entry
// prints as "?", as in "?/ButtonOK".
std::string SessionScript::path(const GModuleID* id, const std::string& inside) {
    const ModuleIdDefine::Entry* entry = ModuleIdDefine::find(id);
    return std::string(entry ? entry->name : "?") + "/" + inside;
}

std::string SessionScript::onScreenText(const GModuleID* id, const std::string& inside) {
    return RunningScreen::textOf(RunningScreen::nodeIn(id, inside));
}

std::string SessionScript::tap(const GModuleID* id, const std::string& inside) {
    return tapNode(RunningScreen::nodeIn(id, inside), path(id, inside));
}

std::string SessionScript::tapNode(engine::Node* node, const std::string& label) {
    if (!node) return "there is no " + label + " on screen";
    // Tested before the transcript line, so a "do" line stands for a tap that was really sent.
    if (!RunningScreen::tappable(node)) return label + " is hidden or disabled";
    transcript_.line("do", "tap " + label);
    engine::testing::tapWidget(node);
    return "";
}

std::string SessionScript::type(const GModuleID* id, const std::string& inside,
                                const std::string& text, const std::string& shownText) {
    auto* field = dynamic_cast<engine::ui::TextField*>(RunningScreen::nodeIn(id, inside));
    // The cast gives null both for a missing node and for one that is no text field, so the two
    // share this message.
    if (!field) return "there is no text field " + path(id, inside) + " on screen";
    transcript_.line("do", "type " + Transcript::quote(shownText) + " into " + path(id, inside));
    // Emptied first, so that text left in the field does not mix with what is typed.
    field->setString("");
    engine::testing::typeText(field, text);
    field->detachWithIME();
    return "";
}
