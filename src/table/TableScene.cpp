/*
 * Runs the table screen: it gathers the widgets of the mode's layers, listens to the game server
 * and draws the phase the room is in. Room variable updates move round_ to a new phase and
 * RenderMatch() redraws for it, while update() drives the clock, the countdown and the queued bets
 * between those events. Taps go through betOnDoor() and the button callbacks to placement_, and
 * extension replies are offered to the reply handlers in turn. Set-up must collect widgets and
 * doors before it wires or renders them, and a scene switch asked for during init() waits until
 * the scene runs.
 */
#include "table/TableScene.h"

#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/base/Color3B.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "framework/popups/LoadingLayer.h"
#include "framework/popups/MessageBox.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "model/UserModel.h"
#include "sfs/BaseEvent.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/EventParams.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LeaveRoomRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/User.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"
#include "table/TableProtocol.h"
#include "table/TableVariables.h"
#include "table/house/HouseReplies.h"
#include "table/round/BetPlacement.h"
#include "table/round/BetSplit.h"
#include "table/round/ClientClock.h"
#include "table/round/MoneyFlights.h"
#include "table/round/Settlement.h"
#include "table/round/TableReplies.h"
#include "table/seats/NguoiChoi.h"
#include "table/seats/TableListReplies.h"
#include "table/widgets/DiaLac.h"
#include "table/widgets/IGTimer.h"
#include "table/widgets/InGameDatTienLayer.h"
#include "table/widgets/InGameDiaLacLayer.h"
#include "table/widgets/InGameRoomAnnounLayer.h"
#include "table/widgets/InGameTimerLayer.h"
#include "table/widgets/InGameXiNgauLayer.h"
#include "table/widgets/Last100RoundHistory.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/Ping.h"
#include "table/widgets/ResultSummary.h"
#include "table/widgets/RoomAnnoun.h"
#include "table/widgets/TienBay.h"
#include "table/widgets/TienGiay.h"
#include "util/GUtils.h"
#include "util/Tap.h"

namespace {

namespace P = TableProtocol;

// Names the one-shot schedule with which init() carries out a switch that was held back.
constexpr const char* kDeferredSwitchKey = "table.deferredSwitch";
constexpr const char* kLeaveLater = "Bạn sẽ được thoát khỏi phòng sau ván này";
constexpr const char* kQuitQuestion =
    "Bạn sẽ mất tiền cược nếu thoát khỏi bàn chơi. Bạn có muốn thoát ra không?";
constexpr const char* kLostConnection = "Bạn đã bị mất kết nối";
// The limit is in bytes, not letters: an accented Vietnamese letter takes two or three bytes in
// UTF-8, so a name may show fewer than ten letters.
constexpr std::size_t kHouseNameBytes = 10;

// The layers of a mode, in the order the scene shows them.
struct ModeLayers {
    GModuleID* ids[9];
    // These are functions, not pointers to layers, because init() asks for the ids before the
    // layers are shown. Each caller asks for the instance when it needs it and checks for null.
    InGameDiaLacLayer* (*bowl)();
    InGameXiNgauLayer* (*board)();
    InGameDatTienLayer* (*chipBar)();
};

// Both modes hand out base class pointers, so the rest of the scene needs no second path for the
// one-die layers. The banner and timer layers are the same in both.
ModeLayers layersOf(const TableMode& mode) {
    if (mode.oneDie) {
        return {{ModuleIdDefine::INGAME_DIALAC_1_XINGAU_LAYER, ModuleIdDefine::INGAME_MENU_1_XINGAU_LAYER,
                 ModuleIdDefine::INGAME_ROOM_ANNOUN_LAYER, ModuleIdDefine::INGAME_NGUOI_CHOI_1_XINGAU_LAYER,
                 ModuleIdDefine::INGAME_RESULT_SUMMARY_1_XINGAU_LAYER,
                 ModuleIdDefine::INGAME_XINGAU_1_XINGAU_LAYER, ModuleIdDefine::INGAME_DAT_TIEN_1_XINGAU_LAYER,
                 ModuleIdDefine::INGAME_TIMER_LAYER, ModuleIdDefine::INGAME_BAN_CAI_1_XINGAU_LAYER},
                [] { return static_cast<InGameDiaLacLayer*>(InGameDiaLac_1_XiNgau_Layer::existingInstance()); },
                [] { return static_cast<InGameXiNgauLayer*>(InGameXiNgau_1_XiNgau_Layer::existingInstance()); },
                [] { return static_cast<InGameDatTienLayer*>(InGameDatTien_1_XiNgau_Layer::existingInstance()); }};
    }
    return {{ModuleIdDefine::INGAME_DIALAC_LAYER, ModuleIdDefine::INGAME_MENU_LAYER,
             ModuleIdDefine::INGAME_ROOM_ANNOUN_LAYER, ModuleIdDefine::INGAME_NGUOI_CHOI_LAYER,
             ModuleIdDefine::INGAME_RESULT_SUMMARY_LAYER, ModuleIdDefine::INGAME_XINGAU_LAYER,
             ModuleIdDefine::INGAME_DAT_TIEN_LAYER, ModuleIdDefine::INGAME_TIMER_LAYER,
             ModuleIdDefine::INGAME_BAN_CAI_LAYER},
            [] { return InGameDiaLacLayer::existingInstance(); },
            [] { return InGameXiNgauLayer::existingInstance(); },
            [] { return InGameDatTienLayer::existingInstance(); }};
}

}  // namespace

// The two modes have separate scene classes, so the mode decides which one is asked for its scene.
TableScene* TableScene::current(const TableMode& mode) {
    if (mode.oneDie) return InGameScene_1_XiNgau::GetScene();
    return InGameScene::GetScene();
}

// placement_ gets a reference to a scene that is still being built, so it may only keep it here.
// The client is taken now because init() already sends requests through it.
TableScene::TableScene(const TableMode& mode, std::unique_ptr<RoundBets> bets)
    : mode_(mode), round_(mode, std::move(bets)), placement_(*this) {
    scheduleUpdate();
    client = TableVariables::client();
}

// The back key listener was added with a fixed priority rather than for this node, so it is taken
// out by hand.
TableScene::~TableScene() {
    if (backKeyListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(backKeyListener);
    }
}

// ---- Set-up --------------------------------------------------------------------------------

bool TableScene::init(GSceneID* id) {
    if (!GScene::init(id)) return false;
    // While this is set, switchScene() only notes its target. initSFS() may ask for such a switch
    // when there is no usable connection.
    settingUp_ = true;
    // The dice, the board's symbols and the result panel are frames of one sheet, which the
    // layers' layouts and the bowl name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPictureSheet);
    for (GModuleID* module : layersOf(mode_).ids) {
        GModuleManager::showModuleID(root, module, false);
    }
    // The widgets are collected before the server listeners are added, as the event handlers draw
    // on those widgets.
    initGame();
    initSFS();

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    if (keys) {
        keys->onKeyReleased = engine::whileAlive(
            this, [](TableScene* scene, engine::EventKeyboard::KeyCode code, engine::Event*) {
                scene->onKeyReleased(static_cast<int>(code), nullptr);
            });
        // Kept so that the destructor can remove the same listener.
        backKeyListener = keys;
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            keys, 1);
    }
    // From here on switchScene() acts at once, which the scheduled call below relies on; otherwise
    // it would only store its target again.
    settingUp_ = false;
    if (deferredScene_) {
        // The scene manager is still bringing this scene in: a switch made now would be undone
        // by it. A schedule of this scene runs once the scene runs, after the hand-over.
        scheduleOnce(
            [this](float) {
                GSceneID* target = deferredScene_;
                // The target is cleared before the switch, so it is used once.
                deferredScene_ = nullptr;
                switchScene(target);
            },
            0.f, kDeferredSwitchKey);
    }
    return true;
}

// Collects the widgets from the layers, takes over the phase the room is already in and ends by
// drawing it. Any layer may be absent, in which case its widgets are not set and later code checks
// for that.
void TableScene::initGame() {
    const ModeLayers layers = layersOf(mode_);
    // The book starts empty; bets already on the table come back with the reply to the sync
    // request sent near the end.
    round_.bets().reset();

    if (InGameDatTienLayer* bar = layers.chipBar()) {
        chipBarPanel = bar->rootPanel;
        chips = bar->chips;
        balanceText = bar->balanceText;
        bettingText = bar->bettingText;
        btnDatLai = bar->btnDatLai;
        btnCuocGapDoi = bar->btnCuocGapDoi;
        btnHuyDat = bar->btnHuyDat;
        resultImage = bar->resultImage;
        resultText = bar->resultText;
        chipPictures = bar->chipPictures;
        bar->onRebet = engine::whileAlive(this, [](TableScene* scene) { scene->DatLai(); });
        bar->onDouble = engine::whileAlive(this, [](TableScene* scene) { scene->CuocGapDoi(); });
        bar->onCancel = engine::whileAlive(this, [](TableScene* scene) { scene->HuyDat(); });
    }
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);

    auto room = lastJoinedRoom();
    if (room) {
        // A user can enter in the middle of a round, so phase and phase start come from the room's
        // variables, not from a first phase.
        round_.enterPhase(TableVariables::roomInt(*room, P::RoomVar::MATCH_STATE.name),
                          TableVariables::roomDouble(*room, P::RoomVar::LAST_TIME_UPDATE_STATE.name));
    }
    if (!round_.serverTimeKnown()) {
        // Until the server's own time is known, the start of the phase stands in for it. The reply
        // to the request below corrects it through learnServerTime().
        setServerTimeStamp(round_.phaseStartedAt());
        sendRoomRequest(P::SYNC_TIMESTAMP);
    }

    if (InGameRoomAnnounLayer* banners = InGameRoomAnnounLayer::existingInstance()) {
        roomAnnoun = banners->roomAnnoun;
        matchAnnoun = banners->matchAnnoun;
        lowPingAnnoun = banners->lowPingAnnoun;
    }
    takeSeats();
    takeHousePanels();
    if (InGameDiaLacLayer* bowlLayer = layers.bowl()) bowl = bowlLayer->bowl;
    // The name must not be empty: with no user and no dealer both strings would be empty and would
    // compare equal.
    isHouse = !myName().empty() && room && myName() == TableVariables::roomString(*room, P::RoomVar::DEALER_ID.name);

    InGameXiNgauLayer* board = layers.board();
    if (board) lastRounds = board->lastRounds;
    refreshStatistics(false);

    for (std::string& id : seatPlayerIds) id.clear();
    round_.clearPending();
    readMyBalance();
    ShowInfoBetOfPlayer(0, 0);
    mySeat = kSeatNone;
    // The user stands until the seat check or the room's variables say otherwise.
    ChangeTextButtonStandUp(isHouse ? kStandUpHouse : kStandUpStanding);

    if (InGameTimerLayer* timerLayer = InGameTimerLayer::existingInstance()) {
        timer = timerLayer->timer;
        clockText = timerLayer->clockText;
        // NaN differs from every number, itself included, so the first frame surely writes the
        // clock text.
        clockTextSecond_ = std::numeric_limits<double>::quiet_NaN();  // a new text shows nothing yet
    }
    UpdateUIWhenStart();
    if (bowl) bowl->ResetNormal();
    round_.bets().endRound(myName());

    // The doors are handed over before the reset, the wiring and the first render, all of which go
    // through round_.
    if (board) round_.setDoors(board->doors);
    round_.resetDoors();

    // The first chip that is worth a denomination; none when the bar has none.
    chipSelection_.clear();
    for (const auto& chip : chips) {
        if (!chip->selectable() || !chip->button) continue;
        chipSelection_.select(chip->button, chip->value);
        break;
    }
    wireWidgets();
    // Makes one empty stack for each the mode has, and drops the contents of any that were there.
    chipStacks.assign(static_cast<std::size_t>(mode_.chipStackCount), {});
    sendRoomRequest(P::SYNC_BETS);
    // Rendering comes last because it uses everything gathered above. The phase may have begun
    // long ago, so it is drawn at once instead of being played from the start.
    RenderMatch(true);
}

// Points the taps of chips and doors at the scene and gives doors, bowl and history one common
// clock. It must run after the doors have been set on round_.
void TableScene::wireWidgets() {
    const TableClock clock = clockSource();
    for (const auto& chip : chips) {
        chip->onSelect = engine::whileAlive(this, [](TableScene* scene, TienGiay& tapped) {
            scene->chipSelection_.tap(tapped.button, tapped.value);
        });
    }
    // Single doors and pair buttons share one path: the widget supplies both door numbers and
    // betOnDoor() passes them on. Capturing the clock by reference is fine as the lambda is used
    // only within this call.
    auto wireDoor = [this, &clock](LinhVat* door) {
        if (!door) return;
        door->onTap = engine::whileAlive(
            this, [](TableScene* scene, int door1, int door2) { scene->betOnDoor(door1, door2); });
        door->clock = clock;
    };
    for (const auto& door : round_.doors()) wireDoor(door.get());
    if (InGameXiNgauLayer* board = layersOf(mode_).board()) {
        for (const auto& pair : board->pairButtons) wireDoor(pair.get());
    }
    if (bowl) bowl->clock = clock;
    if (lastRounds) lastRounds->clock = clock;
}

// Checks in a fixed order and names only the first obstacle. A dealer who taps while betting is
// closed is told that the house may not bet, not that it is too early.
void TableScene::betOnDoor(int door1, int door2) {
    RoomAnnoun* banner = roomBanner();
    // The banner may be missing; the bet is then still refused, only without a text.
    auto refuse = [banner](const char* text) {
        if (banner) banner->showText(text);
    };
    if (IsDealer()) return refuse("Nhà cái không thể đặt cược.");
    if (!CheckMatchStateIsBet()) return refuse("Chưa tới lượt đặt cược.");
    if (!chipSelection_.any()) return refuse("Vui lòng chọn mệnh giá tiền.");
    MakeBet(chipSelection_.value(), door1, door2);
}

// An index past the end gives null, so callers need not know how many pictures the bar had.
engine::ui::ImageView* TableScene::chipPicture(std::size_t index) const {
    return index < chipPictures.size() ? chipPictures[index].get() : nullptr;
}

// Hands out the scene's running time without keeping the scene alive. Once the scene is gone the
// clock yields no value, which its users must expect.
TableClock TableScene::clockSource() {
    return TableClock([weak = engine::WeakRef<TableScene>(this)]() -> std::optional<float> {
        if (TableScene* scene = weak.get()) return scene->sceneClock;
        return std::nullopt;
    });
}

// The table needs a connected client with a logged-in user; without them it goes to the menu.
// During init() that switch is held back.
void TableScene::initSFS() {
    // The device's time is only a starting point; a phase update or a timestamp reply replaces it.
    setServerTimeStamp(getClientTimeStamp());
    if (client && client->IsConnected() && client->MySelf()) {
        addListeners();
        client->EnableLagMonitor(true);
        return;
    }
    switchScene(SceneIdDefine::MENU_SCENE);
}

void TableScene::addListeners() {
    using T = TableScene;
    // The client and the scene are set first, since the registrations that follow name only the
    // event and the method.
    gameServer_.listen(client, this);
    // Events with nullptr are registered without a method of the scene. They need the explicit
    // type because it cannot be deduced from nullptr.
    gameServer_.on<T>(sfs::SFSEvent::LOGOUT, nullptr);
    gameServer_.on(sfs::SFSEvent::CONNECTION_LOST, &T::OnSmartFoxConnectionLost);
    gameServer_.on(sfs::SFSEvent::PUBLIC_MESSAGE, &T::OnSmartFoxPublicMessage);
    gameServer_.on<T>(sfs::SFSEvent::USER_ENTER_ROOM, nullptr);
    gameServer_.on(sfs::SFSEvent::USER_EXIT_ROOM, &T::OnSmartFoxUserExitRoom);
    gameServer_.on<T>(sfs::SFSEvent::USER_COUNT_CHANGE, nullptr);
    gameServer_.on<T>(sfs::SFSEvent::OBJECT_MESSAGE, nullptr);
    gameServer_.on(sfs::SFSEvent::ROOM_VARIABLES_UPDATE, &T::OnSmartFoxRoomVariableUpdate);
    gameServer_.on(sfs::SFSEvent::EXTENSION_RESPONSE, &T::OnSmartFoxExtensionResponse);
    gameServer_.on(sfs::SFSEvent::USER_VARIABLES_UPDATE, &T::onSmartFoxUserVariableUpdate);
    gameServer_.on(sfs::SFSEvent::PING_PONG, &T::OnSmartFoxPing);
}

void TableScene::removeListeners() {
    // Only while they are this scene's: once anyone removed them, a later owner's may be there.
    if (!gameServer_.listening()) return;
    gameServer_.cancel();
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
}

void TableScene::switchScene(GSceneID* id) {
    if (settingUp_) {
        // Only the last target asked for during set-up is kept.
        deferredScene_ = id;
        return;
    }
    if (id == SceneIdDefine::MENU_SCENE) {
        GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
        // The menu is entered at its game server login: once its scene is live, the plain menu
        // layer gives way to the login module.
        if (GScene* menu = GSceneManager::liveScene(SceneIdDefine::MENU_SCENE)) {
            GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
            GModuleManager::showModuleID(menu, ModuleIdDefine::MENU_LOGIN_GAME_SERVER, false);
        }
        return;
    }
    GSceneManager::goSceneID(id);
}

// ---- Clock ---------------------------------------------------------------------------------

double TableScene::getClientTimeStamp() { return ClientClock::nowMs(); }

// Phase and countdown are measured against this time, not the device's own, which may be set
// wrong.
double TableScene::getServerTimeStamp() const { return round_.serverNow(); }

void TableScene::setServerTimeStamp(double serverMs) { round_.anchorServerClock(serverMs); }

// ---- Frames --------------------------------------------------------------------------------

void TableScene::update(float dt) {
    // Adds up frame times, so it is time since this scene began to run, not time of day. Queued
    // bets and the widgets wired in wireWidgets() go by it.
    sceneClock += dt;
    lastFrameTime = dt;
    if (clockText) {
        // The text changes at most once a second; made in every frame it cost a few thousand
        // instructions a frame for nothing.
        const double now = getServerTimeStamp();
        // Whole seconds: 12000 ms and 12999 ms both give 12, so the text is made again only at
        // 13000.
        const double second = std::floor(now / 1000.0);
        if (second != clockTextSecond_) {
            clockTextSecond_ = second;
            clockText->setString(GUtils::ConvertUTCDatimeToString(now, round_.timeZoneOffset()));
        }
    }
    // A button that takes no touches during betting is waiting for its cooldown. The test comes
    // before the subtraction: with 0.02 s left and frames of 0.016 s it becomes 0.004, then
    // -0.012, and the third frame enables the button.
    if (round_.isBetting() && btnCuocGapDoi && !btnCuocGapDoi->isTouchEnabled()) {
        if (doubleBetCooldown <= 0 && !isHouse) GUtils::EnableButton(btnCuocGapDoi);
        doubleBetCooldown -= dt;
    }
    updateCountdown(dt);
    // Queued bets go out only during betting; those still waiting when a new round starts are
    // dropped by roundReset().
    if (round_.isBetting()) placement_.sendDue(sceneClock);
}

// Shows the remaining betting time as a number and as a ring, and closes the cancel button near
// the end. Outside betting both read zero.
void TableScene::updateCountdown(float dt) {
    engine::ui::Text* seconds = timer ? timer->secondsText : nullptr;
    engine::ProgressTimer* ring = timer ? timer->ring.get() : nullptr;
    if (!round_.isBetting()) {
        if (seconds) seconds->setString("0");
        if (ring) ring->setPercentage(0);
        return;
    }
    const PhaseClock clock = bettingClock();
    const double now = getServerTimeStamp();
    const int secondsLeft = clock.secondsLeft(now);
    // The ring has its own elapsed time, moved on frame by frame, so it can glide between whole
    // seconds.
    round_.advanceRing(now, dt);
    if (!isHouse) {
        // Cancelling ends with five seconds left: at 6 the button works, at 5 it does not.
        // UpdateUIWhenStart() uses the same limit, and the two must agree or the button would
        // flicker.
        if (secondsLeft > 5) {
            GUtils::EnableButton(btnHuyDat);
        } else {
            GUtils::DisableButton(btnHuyDat);
        }
    }
    // The tick depends on showSeconds() returning true and can sound from 6 down to 1, since
    // secondsLeft is a whole number.
    if (timer && timer->showSeconds(secondsLeft) && secondsLeft < 6.25 && secondsLeft > 0) {
        SoundConfig::getInstance()->PlayTickTockSFX();
    }
    if (ring) {
        const float percent = clock.ringFraction(round_.ringElapsed()) * 100.f;
        // The percentage is held between 0 and 100, as the elapsed time can run past the phase or
        // lag behind its start.
        ring->setPercentage(std::max(0.f, std::min(100.f, percent)));
        // With whole seconds the ring is red from 6 down, yellow from 12 to 7 and green from 13
        // up.
        if (secondsLeft < 6.25) {
            ring->setColor(engine::Color3B(255, 0, 0));
        } else if (secondsLeft < 12.5) {
            ring->setColor(engine::Color3B(255, 255, 0));
        } else {
            ring->setColor(engine::Color3B(0, 255, 0));
        }
    }
}

// ---- The round -----------------------------------------------------------------------------

void TableScene::OnSmartFoxRoomVariableUpdate(const sfs::BaseEvent& event) {
    auto params = event.Params();
    auto changed = params ? params->Get<std::vector<std::string>>("changedVars") : nullptr;
    auto room = params ? params->Get<sfs::Room>("room") : nullptr;
    // Both the list of names and the room are needed; an event lacking either changes nothing.
    if (!changed || !room) return;
    // Seats are brought up to date first, because rendering the phase may fill the house seat and
    // show its controls.
    followSeats(*room, *changed);
    for (const std::string& name : *changed) {
        // Only a change of the match state starts a phase; a new start time on its own redraws
        // nothing.
        if (name != P::RoomVar::MATCH_STATE.name) continue;
        round_.enterPhase(TableVariables::roomInt(*room, P::RoomVar::MATCH_STATE.name),
                          TableVariables::roomDouble(*room, P::RoomVar::LAST_TIME_UPDATE_STATE.name));
        // The update arrives as the phase begins, so its start time serves as the server's present
        // time.
        setServerTimeStamp(round_.phaseStartedAt());
        RenderMatch(false);
    }
    // The doors' holders follow last, since rendering the phase may just have reset the doors.
    followDoorHolders(*room, *changed);
}

// Clears what the last round left on the table. Both the new round and the shake call it, so a
// client that saw only one of these phases still starts with an empty table.
void TableScene::roundReset() {
    // The book closes the round first; the button update after it asks the book for current and
    // old bets.
    round_.bets().endRound(myName());
    UpdateUIWhenStart();
    placement_.dropQueued();
    LinhVatBetClear();
    // Chips of a round that was never paid here (the table was entered late) go with it.
    if (engine::Node* area = chipArea()) {
        // Removal changes the list of children being walked, so the chips are gathered first. The
        // RefPtr keeps each one alive until it has been taken out.
        std::vector<engine::RefPtr<engine::Node>> leftovers;
        for (engine::Node* child : area->getChildren()) {
            // A chip with running actions is still in flight and is left to finish.
            if (dynamic_cast<TienBay*>(child) && child->getNumberOfRunningActions() == 0) leftovers.push_back(child);
        }
        for (auto& chip : leftovers) chip->removeFromParentAndCleanup(true);
    }
    round_.resetDoors();
    if (lastRounds) lastRounds->unHighlightResult();
    UpdateAnonymousBoard();
}

// The result has exactly as many entries as the mode has dice, so callers may index it. With three
// dice and only 4 and 4 sent it is 4, 4, 0; without a room it is all zeros.
std::vector<int> TableScene::rolledFaces() const {
    std::vector<int> faces;
    auto room = lastJoinedRoom();
    if (room) {
        for (std::int32_t face : TableVariables::roomIntArray(*room, P::RoomVar::ROLL_DICE.name)) {
            // Faces beyond the mode's number of dice are ignored.
            if (static_cast<int>(faces.size()) == mode_.diceCount) break;
            faces.push_back(face);
        }
    }
    faces.resize(static_cast<std::size_t>(mode_.diceCount), 0);
    return faces;
}

// Without a user or a balance variable the last known balance stays, because it is also passed as
// the fallback.
void TableScene::readMyBalance() {
    auto me = TableVariables::me();
    if (!me) return;
    // A balance that is no number is not the server's figure of anyone's coins.
    const double balance = TableVariables::userDouble(*me, P::UserVar::BALANCE.name, myBalance);
    if (std::isfinite(balance)) myBalance = balance;
}

void TableScene::refreshStatistics(bool animate) {
    if (!lastRounds) return;
    auto room = lastJoinedRoom();
    std::vector<std::int32_t> counts;
    if (room) counts = TableVariables::roomIntArray(*room, P::RoomVar::LAST_100_ROUND_RESULTS.name);
    // The history takes six counts. A short or missing list is filled with zeros, so the indexing
    // below stays within bounds.
    counts.resize(6, 0);
    lastRounds->set100RoundHistory(counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
                                   animate);
}

// Lights the doors the dice hit and darkens the rest, so it can be called again in each later
// phase without a reset in between.
void TableScene::highlightResult() {
    const std::vector<int> faces = rolledFaces();
    // Doors count from 1, and the first number without a door ends the loop.
    for (int door = 1; LinhVat* linh = round_.door(door); ++door) {
        int hits = 0;
        for (int face : faces) hits += mode_.doorHitBy(door, face) ? 1 : 0;
        if (hits > 0 && mode_.oneDie) {
            // The rolled face's own door carries its multiplier; its row door only lights.
            const bool face = !faces.empty() && faces[0] == door;
            linh->highlight(face ? static_cast<int>(GameplayConfig::ONE_BET_WIN) : 0);
        } else if (hits > 0) {
            // With several dice the door shows how many of them hit it: two matching dice give 2.
            linh->highlight(hits);
        } else {
            linh->deactiveBtnXiNgau();
        }
    }
    if (lastRounds) lastRounds->highlightResult(faces);
}

// Draws the current phase from the state of round_, the room and the user. Phases can be missed or
// entered late, so each case puts the bowl, doors and buttons it needs in place itself. With
// immediate set, the shake, the reveal and the door sale get that flag.
void TableScene::RenderMatch(bool immediate) {
    // The house's bubble shows every phase text, while the banner is used only where the phase
    // asks for it.
    auto say = [this](const std::string& text, bool banner) {
        if (houseBubble) houseBubble->showText(text);
        if (banner) ShowMatchStatusAnnouncement(text);
    };
    // A betting time left over from a round that never reached its wait phase must not carry
    // into the next betting phase.
    const int matchState = round_.phase();
    if (matchState != P::State::BETTING) round_.restartRing();
    // The floating result belongs to the settlement phase: any later phase shows the server's
    // figures, and the float's end must not write over them.
    if (matchState != P::State::SETTLEMENT) {
        Settlement(*this).cancelOwnResult();
        ShowInfoBetOfPlayer(round_.pendingSum(), 0);
    }
    auto room = lastJoinedRoom();
    // The door sale's board and buttons are the sale's alone.
    if (matchState != P::State::DOOR_SALE) renderDoorSale(immediate);
    switch (matchState) {
        case P::State::NEW_ROUND: {
            roundReset();
            std::string houseName;
            // The room names the dealer only by id. The display name comes from that user in the
            // room, and if it cannot be found the banner says there is no house.
            const std::string houseId = room ? TableVariables::roomString(*room, P::RoomVar::DEALER_ID.name) : "";
            auto house = room && !houseId.empty() ? room->GetUserByName(houseId) : nullptr;
            if (house) {
                houseName = TableVariables::userString(*house, P::UserVar::DISPLAY_NAME.name);
                fillHouseSeat(houseId);
                if (isHouse) ShowDealerContainer();
            }
            if (!houseName.empty()) {
                char text[64];
                std::snprintf(text, sizeof text, "Nhà cái là %s", GUtils::CutToBytes(houseName, kHouseNameBytes).c_str());
                say(text, true);
            } else {
                say("Không ai làm nhà cái", true);
            }
            break;
        }
        case P::State::SHAKE:
            roundReset();
            say("Lắc xúc xắc", true);
            SoundConfig::getInstance()->PlayBellSFX();
            GlobalSetting::getInstance()->Vibrate();
            if (bowl) bowl->Shaking(immediate);
            break;
        case P::State::BETTING_OPENS:
            say("Xin mời đặt cược", true);
            round_.resetDoors();
            if (lastRounds) lastRounds->unHighlightResult();
            readMyBalance();
            if (bowl) bowl->CloseBowl();
            // Bet ids start afresh with each betting phase; a later bet sync can raise the counter
            // again.
            placement_.restartIds();
            break;
        case P::State::BETTING:
            // No text here, because the phase before it has already invited the bets; only the
            // buttons and the bowl change.
            UpdateUIWhenStart();
            if (bowl) bowl->CloseBowl();
            break;
        case P::State::BETTING_CLOSED:
            UpdateUIWhenStart();
            say("Nhà cái ngừng nhận cược", true);
            break;
        case P::State::DOOR_SALE:
            say("Bán cái", false);
            ShowDealerContainer();
            renderDoorSale(immediate);
            if (bowl) bowl->CloseBowl();
            break;
        case P::State::AWAIT_REVEAL:
            say("Không có cược nào khác chờ mở bát", true);
            if (bowl) bowl->CloseBowl();
            break;
        case P::State::REVEAL:
            say("Mở bát", true);
            highlightResult();
            playX2X3Sound();
            if (bowl) bowl->AnimateOpenBowlFaces(rolledFaces(), immediate);
            // The statistics move along with an animated reveal and are simply set when the phase
            // is drawn at once.
            refreshStatistics(!immediate);
            SoundConfig::getInstance()->PlayBellSFX();
            break;
        case P::State::SETTLEMENT:
            say("Tính tiền", true);
            ShowResultMatch();
            // Opens the bowl without animation, so a user who missed the reveal sees the dice too.
            if (bowl) bowl->OpenBowlFaces(rolledFaces());
            highlightResult();
            refreshStatistics(false);
            ShowMySelfBetResult();
            break;
        case P::State::RESULT_SHOWN:
            say("Tính tiền", false);
            // The balance is read before the summary and the seats are drawn, so they show the
            // figure after the payout.
            readMyBalance();
            showResultSummary();
            // The round's sums are cleared only after the summary has been shown, then the bet
            // display returns to zero.
            round_.clearPending();
            roundMoneyGain = settlementAmount = 0;
            ShowInfoBetOfPlayer(0, 0);
            showSeatBalances();
            if (bowl) bowl->OpenBowlFaces(rolledFaces());
            highlightResult();
            refreshStatistics(false);
            break;
        case P::State::WAIT_NEXT_ROUND: {
            say("Vui lòng đợi ván mới", true);
            round_.resetDoors();
            if (bowl) bowl->OpenBowlFaces(rolledFaces());
            if (lastRounds) lastRounds->unHighlightResult();
            readMyBalance();
            const int minBet = room ? TableVariables::roomInt(*room, P::RoomVar::MIN_BET.name) : 0;
            // The warning compares the room's minimum with the balance read just above. Without a
            // room the minimum is 0, so nobody is warned.
            if (minBet > myBalance) {
                ShowRoomAnnoument("Bạn sẽ bị mời khỏi ván này do không đủ tiền vào bàn.");
            }
            if (pendingLeave) {
                // The wish is cleared before it is carried out. The leave is forced because a user
                // who is still the house would otherwise be put off again.
                pendingLeave = false;
                LeaveRoom(true);
            }
            runPendingQuitHouse();
            checkAndChangeDicerDelay(0.5f);
            break;
        }
        default:
            break;
    }
}

// Sets the betting buttons from the phase, the time left and the book. A user who is the house has
// these buttons left as they are.
void TableScene::UpdateUIWhenStart() {
    if (!isHouse) {
        if (round_.isBetting()) {
            // The double-bet button keeps its cooldown.
            if (doubleBetCooldown <= 0) GUtils::EnableButton(btnCuocGapDoi);
            if (bettingClock().secondsLeft(getServerTimeStamp()) > 5) {
                GUtils::EnableButton(btnHuyDat);
            } else {
                GUtils::DisableButton(btnHuyDat);
            }
        } else {
            GUtils::DisableButton(btnCuocGapDoi);
            GUtils::DisableButton(btnHuyDat);
            GUtils::DisableButton(btnDatLai);
        }
    }
    // Repeating a bet needs an old bet and none in this round. The first new bet therefore
    // switches the button off, and cancelling all of them brings it back while betting lasts.
    if (!round_.bets().hasBetsOf(myName()) && round_.bets().hasOldBets()) {
        if (!isHouse && round_.isBetting()) GUtils::EnableButton(btnDatLai);
    } else if (!isHouse) {
        GUtils::DisableButton(btnDatLai);
    }
}

void TableScene::checkAndChangeDicerDelay(float seconds) {
    // The delay is an action of the scene itself, so it runs on the scene's own time and its
    // callback may use the scene.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([this] { checkAndChangeDicer(); }), nullptr));
}

// Takes a history in which every count is zero as the sign of a new dice shaker. One count above
// zero, or a room without the variable, ends the check; an empty list passes as all zeros.
void TableScene::checkAndChangeDicer() {
    auto room = lastJoinedRoom();
    if (!room || !room->ContainsVariable(P::RoomVar::LAST_100_ROUND_RESULTS.name)) return;
    for (std::int32_t count : TableVariables::roomIntArray(*room, P::RoomVar::LAST_100_ROUND_RESULTS.name)) {
        if (count != 0) return;
    }
    if (lastRounds) lastRounds->set100RoundHistory(0, 0, 0, 0, 0, 0, false);
    ShowMatchStatusAnnouncement("Đổi người lắc xúc xắc");
}

// ---- Banners -------------------------------------------------------------------------------

void TableScene::ShowRoomAnnoument(const std::string& text) {
    if (!roomAnnoun) return;
    // A text already on show is left alone, so repeated taps do not start the same banner over and
    // over.
    if (roomAnnoun->isActive() && roomAnnoun->text && roomAnnoun->text->getString() == text) return;
    roomAnnoun->showText(text);
}

void TableScene::ShowMatchStatusAnnouncement(const std::string& text) {
    if (matchAnnoun) matchAnnoun->showText(text);
}

// ---- Bets ----------------------------------------------------------------------------------

void TableScene::MakeBet(int amount, int door1, int door2) { placement_.MakeBet(amount, door1, door2); }
void TableScene::ExecuteBet(const boost::shared_ptr<sfs::SFSObject>& request) { placement_.ExecuteBet(request); }
void TableScene::DatLai() { placement_.DatLai(); }
void TableScene::CuocGapDoi() { placement_.CuocGapDoi(); }
void TableScene::HuyDat() { placement_.HuyDat(); }

// Without a room, or without the variable, the fixed fallback is returned, so callers always get a
// number.
int TableScene::GetMinBet() const {
    auto room = lastJoinedRoom();
    return room ? TableVariables::roomInt(*room, P::RoomVar::MIN_BET.name, kNoRoomBetLimit) : kNoRoomBetLimit;
}

int TableScene::GetMaxBet() const {
    auto room = lastJoinedRoom();
    return room ? TableVariables::roomInt(*room, P::RoomVar::MAX_BET.name, kNoRoomBetLimit) : kNoRoomBetLimit;
}

int TableScene::GetIndexCash(int value) const {
    // -1 stands for no chip, as the choice depends on the room's minimum bet.
    if (!lastJoinedRoom()) return -1;
    return BetSplit::indexByCashAndMinBet(value, GetMinBet());
}

// The helper is built for this one call and works on the scene, so anything that must outlast the
// call has to be kept by the scene.
void TableScene::UpdateUIWhenAddBet(const std::string& playerId, Bet* bet, bool isSync) {
    MoneyFlights(*this).UpdateUIWhenAddBet(playerId, bet, isSync);
}
void TableScene::UpdateUIWhenRemoveBet(const std::string& playerId, Bet* bet) {
    MoneyFlights(*this).UpdateUIWhenRemoveBet(playerId, bet);
}
void TableScene::ShowInfoBetOfPlayer(double pending, double extra) {
    MoneyFlights(*this).ShowInfoBetOfPlayer(pending, extra);
}
void TableScene::LinhVatBetClear() { MoneyFlights(*this).LinhVatBetClear(); }

// Each call makes a new Settlement. RenderMatch() cancels a running result through another one, so
// the state of that result cannot live in the helper.
void TableScene::ShowResultMatch() { Settlement(*this).ShowResultMatch(); }
void TableScene::ShowMySelfBetResult() { Settlement(*this).ShowMySelfBetResult(); }
void TableScene::playX2X3Sound() { Settlement(*this).playX2X3Sound(); }

// The layer is asked each time and may be gone, so callers must check for null.
engine::Node* TableScene::chipArea() const {
    InGameXiNgauLayer* board = layersOf(mode_).board();
    return board ? board->chipArea : nullptr;
}

// ---- Leaving -------------------------------------------------------------------------------

void TableScene::LeaveRoom(bool force) {
    // A user with bets in play, or who is the house, stays until the round is over. The wish is
    // remembered and carried out in the wait phase.
    if (!force && (round_.bets().hasBetsOf(myName()) || isHouse)) {
        ShowRoomAnnoument(kLeaveLater);
        pendingLeave = true;
        return;
    }
    // Only one leave request is sent; the scene is left when the server reports the user's exit.
    if (leaveSent_) return;
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    auto room = lastJoinedRoom();
    if (!client || !room) return;
    // Set only when client and room are there, so an attempt that could not be sent may be
    // repeated.
    leaveSent_ = true;
    client->Send(boost::make_shared<sfs::LeaveRoomRequest>(room));
}

void TableScene::ButtonQuitYes(engine::Ref*) {
    // Closing first: a second tap on a box still up would ask to leave a second time.
    MessageBox::close();
    LeaveRoom();
}

void TableScene::ButtonQuitNo(engine::Ref*) {
    MessageBox::close();
}

void TableScene::onKeyReleased(int keyCode, engine::EventKeyboard*) {
    if (keyCode != static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK)) return;
    LoadingLayer* blocker = LoadingLayer::existingInstance();
    // While the loading layer is up, the back key does nothing.
    if (blocker && blocker->getIsInit()) return;
    // An open module takes the key press first; the question about leaving comes only when there
    // was none to close.
    if (GModuleManager::hideBackKeyDestroyListModule()) return;
    MessageBox::question(MessageBox::kTitleNotice, kQuitQuestion,
                         Tap::tapped(this, &TableScene::ButtonQuitYes),
                         Tap::tapped(this, &TableScene::ButtonQuitNo), this);
}

void TableScene::OnSmartFoxUserExitRoom(const sfs::BaseEvent& event) {
    auto user = event.Params() ? event.Params()->Get<sfs::User>("user") : nullptr;
    if (!user || !client || !client->MySelf()) return;
    // Another player's exit only changes the board of unseated users; the rest of this handler is
    // for the user's own exit.
    if (user->Name() != client->MySelf()->Name()) {
        UpdateAnonymousBoard();
        return;
    }
    // Listeners and frame updates stop before the switch, so no event or frame works on a table
    // the user has left.
    removeListeners();
    unscheduleUpdate();
    switchScene(SceneIdDefine::HOME_SCENE);
}

void TableScene::OnSmartFoxConnectionLost(const sfs::BaseEvent& event) {
    auto reason = event.Params() ? event.Params()->Get<std::string>("reason") : nullptr;
    // After a ban or a kick the user first gets a notice and the scene stays up behind it; the
    // other reasons go straight to the login screen.
    if (reason && (*reason == sfs::ClientDisconnectionReason::BAN ||
                   *reason == sfs::ClientDisconnectionReason::KICK)) {
        engine::Node* running = MessageBox::runningScene();
        MessageBox::notice(MessageBox::kTitleNotice, kLostConnection, running ? running : this,
                           POPUP_API_CONNECTION_LOST);
        return;
    }
    unscheduleUpdate();
    // The listeners go before Disconnect(), so events raised by the disconnect do not come back to
    // this scene.
    removeListeners();
    SmartFoxConnection::Disconnect();
    UserModel::Instance()->loadLoginScreenAndClearLoginInfo();
}

// Offers the reply to the handlers in turn: the table list first, then bets, then the house. The
// first to accept it ends the search, and what is left is a seat reply or a timestamp.
void TableScene::OnSmartFoxExtensionResponse(const sfs::BaseEvent& event) {
    auto params = event.Params();
    auto command = params ? params->Get<std::string>(P::EVENT_CMD) : nullptr;
    auto reply = params ? params->Get<sfs::SFSObject>(P::EVENT_PARAMS) : nullptr;
    if (!command || !reply) return;
    if (TableListReplies::handle(*this, *command, reply, event)) return;
    const bool handled = TableReplies(*this).handle(*command, reply) || HouseReplies(*this).handle(*command, *reply);
    // The seat check follows the bet sync, once the sync's bets are in.
    if (*command == P::SYNC_BETS_RESPONSE) UpdateSlotWhenStart();
    if (handled) return;
    auto data = reply->GetSFSObject(P::KEY_DATA);
    showSeatReply(*command, *reply);
    if (*command == P::TIMESTAMP && data) {
        auto stamp = data->GetLong(P::KEY_TIMESTAMP);
        // A timestamp reply without a stamp teaches nothing, while a missing time zone counts as
        // no offset.
        if (!stamp) return;
        auto zone = data->GetInt(P::KEY_TIME_ZONE_OFFSET);
        round_.learnServerTime(static_cast<double>(*stamp), zone ? *zone : 0);
    }
}

// ---- Helpers -------------------------------------------------------------------------------

std::string TableScene::myName() const {
    // Empty when nobody is logged in, so code that compares names must rule out the empty one.
    auto me = client ? client->MySelf() : nullptr;
    return me ? me->Name() : std::string();
}

boost::shared_ptr<sfs::Room> TableScene::lastJoinedRoom() const {
    return client ? client->LastJoinedRoom() : nullptr;
}

// Sends a command to the room's extension. Without a client it is dropped silently, and a call
// without parameters sends an empty object in their place.
void TableScene::sendRoomRequest(const std::string& command, boost::shared_ptr<sfs::SFSObject> params) {
    if (!client) return;
    if (!params) params = sfs::SFSObject::NewInstance();
    client->Send(boost::make_shared<sfs::ExtensionRequest>(command, params, lastJoinedRoom()));
}
