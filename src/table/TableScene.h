#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/ImageView.h"
#include "framework/GScene.h"
#include "model/GameServerSubscription.h"
#include "table/TableMode.h"
#include "table/house/BangHuyCua.h"
#include "table/house/BangNutBanCai.h"
#include "table/house/DoorSaleTable.h"
#include "table/round/BetPlacement.h"
#include "table/round/PhaseClock.h"
#include "table/round/RoundState.h"
#include "table/seats/LobbyPlayer.h"
#include "table/seats/SeatTable.h"
#include "table/widgets/ChipSelection.h"
#include "table/widgets/ChipTable.h"
#include "table/widgets/MenuTable.h"
#include "table/widgets/TableClock.h"

namespace engine {
class EventKeyboard;
class EventListenerKeyboard;
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

namespace sfs {
class BaseEvent;
class Room;
class SFSObject;
class SmartFox;
class User;
}  // namespace sfs

class Bet;
class DiaLac;
class DialogNhaCai;
class IGTimer;
class Last100RoundHistory;
class LinhVat;
class LowPingAnnoun;
class MatchAnnoun;
class ChatMessage;
class NguoiChoi;
class Ping;
class ResultSummary;
class SlideTextData;
class RoomAnnoun;
class TienBay;
class TienGiay;

// What both table scenes share: the set-up of the nine layers and of the game, the game-server
// listeners, the round (RoundState) and the user's bets (BetPlacement), the chip selection and
// leaving the room. The two scene classes differ only in their mode and the bet book they give
// the round. The chip bar, its chips, the doors, the bowl, the board's strip and the
// house's layer are given what their taps do and the scene's clock at set-up; the seats, the
// door sale and the flying chips are given the scene through the small interface each asks of
// it, and the side menus and the players' lists ask the table they are shown onto.
class TableScene : public GScene,
                   public SeatTable,
                   public DoorSaleTable,
                   public MenuTable,
                   public ChipTable {
public:
    // Seat and house places of the user.
    static constexpr int kSeatHouse = 200;
    static constexpr int kSeatNone = 201;
    static constexpr float kBetPacing = 0.1f;
    static constexpr float kDoubleBetCooldown = 1.0f;
    static constexpr const char* kPictureSheet = "res/InGameScene/InGameScene.plist";
    // The bet limits outside a room.
    static constexpr int kNoRoomBetLimit = 100000;

    // The live scene of that mode, or null; never builds one.
    static TableScene* current(const TableMode& mode);

    const TableMode& mode() const { return mode_; }

    bool init(GSceneID* id) override;
    void onHide() override {}
    void update(float dt) override;

    // Device calendar time in whole seconds, as milliseconds.
    static double getClientTimeStamp();
    double getServerTimeStamp() const override;
    void setServerTimeStamp(double serverMs);
    // The countdowns of the betting phase and of the door sale, from the last phase change.
    PhaseClock bettingClock() const { return round_.bettingClock(); }
    PhaseClock doorSaleClock() const override { return round_.doorSaleClock(); }
    // The round's phase, server clock, bet book, doors and pending sum.
    RoundState& round() { return round_; }
    const RoundState& round() const { return round_; }
    // The user's bets from the tap to the server, with their queue.
    BetPlacement& betPlacement() { return placement_; }
    const BetPlacement& betPlacement() const { return placement_; }

    // The user's coins, as last read from the game server.
    double balance() const { return myBalance; }
    // The user's place: a seat index, kSeatHouse or kSeatNone.
    int seat() const { return mySeat; }
    // The user held the house when the seats were last followed; IsDealer reads the room instead.
    bool userIsHouse() const { return isHouse; }
    // The user's gain of the round from the server's reply; 0 again once the result is shown.
    double roundGain() const { return roundMoneyGain; }
    void takeRoundGain(double gain) { roundMoneyGain = gain; }
    // Seconds left before the double-bet button comes back.
    float doubleBetCooldownLeft() const { return doubleBetCooldown; }
    void startDoubleBetCooldown() { doubleBetCooldown = kDoubleBetCooldown; }
    // A leave asked while the user had bets or held the house, run while waiting for the next round.
    bool leavePending() const { return pendingLeave; }
    // A quit-house the user confirmed while it was not allowed, sent while waiting for the next round.
    bool quitHousePending() const { return pendingQuitHouse; }

    bool CheckMatchStateIsBet() const { return round_.isBetting(); }
    // The room's house is the user (TableSceneHouse.cpp).
    bool IsDealer() const override;
    void RenderMatch(bool immediate);
    void UpdateUIWhenStart();
    void checkAndChangeDicer();
    void checkAndChangeDicerDelay(float seconds);

    void LeaveRoom(bool force = false) override;
    void ButtonQuitYes(engine::Ref* sender);
    void ButtonQuitNo(engine::Ref* sender);
    void onKeyReleased(int keyCode, engine::EventKeyboard* event);

    // Room messages skip a text that the room banner shows at the moment.
    void ShowRoomAnnoument(const std::string& text) override;
    void ShowMatchStatusAnnouncement(const std::string& text);
    RoomAnnoun* roomBanner() const { return roomAnnoun.get(); }

    // Bets: the door taps and the chip bar's buttons come here (BetPlacement does the work).
    virtual void MakeBet(int amount, int door1, int door2);
    void DatLai();
    void CuocGapDoi();
    void HuyDat();
    void ExecuteBet(const boost::shared_ptr<sfs::SFSObject>& request);
    int GetMinBet() const;
    int GetMaxBet() const;
    int GetIndexCash(int value) const;

    // Showing and unshowing bets, and the money texts (MoneyFlights does the work).
    void UpdateUIWhenAddBet(const std::string& playerId, Bet* bet, bool isSync);
    void UpdateUIWhenRemoveBet(const std::string& playerId, Bet* bet);
    void ShowInfoBetOfPlayer(double pending, double extra);
    void LinhVatBetClear();

    // The round's outcome on the board (Settlement does the work).
    void ShowResultMatch();
    void ShowMySelfBetResult();
    void playX2X3Sound();

    // The chip area of the board, where every flying chip lives; null before the set-up.
    engine::Node* chipArea() const;
    // Where a player's money goes to and comes from, in the chip area's space: the user's chip
    // bar, the house seat for "" and the house, else the standing players' board.
    virtual engine::Vec2 GetPlayerPossitionByID(const std::string& playerId) const;
    // The faces of "rollDice" of this mode; a missing face reads 0.
    std::vector<int> rolledFaces() const;

    // Where a player's chips fly from and to: the user's from the chip button of the amount, the
    // house's from its seat, a standing player's from the standing players' board.
    engine::Vec2 GetPositionWhenMoveMoneyByPlayerID(const std::string& playerId,
                                                    int amount) const override;
    engine::ui::ImageView* chipPicture(std::size_t index) const override;
    // The chip bar's chip button `index` in the chip area's space; the origin without it.
    engine::Vec2 chipButtonPoint(int index) const;

    // The user's game-server name, "" without a client user.
    std::string myName() const override;
    boost::shared_ptr<sfs::Room> lastJoinedRoom() const;

    // Who is where (TableScenePresence.cpp). Place codes of GetPlayerAreaByPlayerID.
    static constexpr int kAreaHouse = 100;
    static constexpr int kAreaStanding = 101;
    static constexpr const char* kLowSignal =
        "Kết nối của bạn không ổn định, vui lòng đổi kết nối khác hoặc quay lại sau";
    // The seats were checked against the room, once the bets of the room were synced.
    bool seatCheckDone() const { return seatsChecked; }
    // The lag of the last ping.
    int lastLag() const { return previousLag; }
    // Where the scene shows its modules.
    engine::Node* moduleParent() override { return root ? root : this; }
    engine::Node* layersNode() override { return root; }
    engine::Node* tableNode() override { return this; }
    boost::shared_ptr<sfs::User> GetUserByPlayerID(const std::string& playerId) const override;
    std::string GetDisplayNameByID(const std::string& playerId) const override;
    int GetSlotByPlayerID(const std::string& playerId) const;
    int GetPlayerAreaByPlayerID(const std::string& playerId) const;
    std::string GetDealerID() const override;
    std::vector<std::string> GetListPlayerIDAnonymous() const override;
    int CalcAnonymousBeted() const override;
    // Redraws the standing players' board from the two figures above.
    void UpdateAnonymousBoard();
    void SitDown(int slot) override;
    void DungLen() override;
    void RegisterDealer() override;
    void BoCai() override;
    bool CanCancelDealerInState() const;
    // The answers of the quit-house question.
    void OnButtonYesBoCai(engine::Ref* sender);
    void OnButtonNoBoCai(engine::Ref* sender);
    // A request with no parameters, to the last joined room or to the zone.
    void sendRequestSFS(const std::string& command, bool toRoom);
    // The house's cancel-bet switch as stored, sent only while the user is the house.
    void SendCancelBetOption() override;
    // A request to the last joined room; no parameters sends an empty object.
    void sendRoomRequest(const std::string& command,
                         boost::shared_ptr<sfs::SFSObject> params = nullptr) override;
    void UpdateSlotWhenStart();
    void ShowDealerContainer();
    void onSmartFoxUserVariableUpdate(const sfs::BaseEvent& event);
    void OnSmartFoxPing(const sfs::BaseEvent& event);
    void OnSmartFoxPublicMessage(const sfs::BaseEvent& event);

    // The room's chat lines of a mode, the newest kChatLines, kept for the whole run.
    static constexpr std::size_t kChatLines = 21;
    static std::deque<engine::RefPtr<ChatMessage>>& chatLines(const TableMode& mode);
    static void AddChatMessage(const TableMode& mode, ChatMessage* message);

    // The menus of the table (TableSceneMenus.cpp). The ticker's messages of a mode, with their
    // shown counts, kept across tables for the whole run.
    static engine::RefVector<SlideTextData>& tickerTexts(const TableMode& mode);
    // The left menu's stand-up button (MenuTable's kStandUp...): the scene keeps what the button
    // should show and the left menu applies it whenever it is on the table, so a change made
    // before the menu is first opened is not lost.
    void ChangeTextButtonStandUp(int standUpMode);
    void SetStandupButtonEnabled(bool enabled);
    int standUpButtonMode() const override { return standUpMode_; }
    bool standUpButtonEnabled() const override { return standUpEnabled_; }

    // The door's buyer from the house ("dealerIdSlot%d"), "" for the house or a door of no sale.
    std::string GetDealerIDBySlot(int door) const;
    // By door number, index 0 a placeholder.
    std::vector<std::string> GetListDealerSlot() const;

    // The users of the last lobby user list, whom the user may invite.
    std::vector<engine::RefPtr<LobbyPlayer>> lobbyPlayers;
    std::vector<engine::RefPtr<LobbyPlayer>> GetPlayersInLobby() const override { return lobbyPlayers; }

    engine::RefPtr<ResultSummary> resultSummary;
    std::vector<engine::RefPtr<NguoiChoi>> seats;
    engine::RefPtr<NguoiChoi> houseSeat;
    // The house's layer: the door-sale board, its countdown and the release buttons.
    engine::RefPtr<BangHuyCua> doorSale;
    engine::RefPtr<IGTimer> doorSaleTimer;
    engine::RefPtr<BangNutBanCai> houseButtons;
    engine::ui::Widget* statusBetsButton = nullptr;
    engine::RefPtr<Ping> ping;

    // Listeners.
    void OnSmartFoxRoomVariableUpdate(const sfs::BaseEvent& event);
    void OnSmartFoxExtensionResponse(const sfs::BaseEvent& event);
    void OnSmartFoxUserExitRoom(const sfs::BaseEvent& event);
    void OnSmartFoxConnectionLost(const sfs::BaseEvent& event);

    // The chip the door taps bet.
    ChipSelection& chipSelection() { return chipSelection_; }
    const ChipSelection& chipSelection() const { return chipSelection_; }

    std::vector<std::vector<engine::RefPtr<TienBay>>> chipStacks;
    engine::RefPtr<MatchAnnoun> matchAnnoun;
    engine::RefPtr<LowPingAnnoun> lowPingAnnoun;
    engine::RefPtr<DiaLac> bowl;
    engine::RefPtr<Last100RoundHistory> lastRounds;
    engine::RefPtr<DialogNhaCai> houseBubble;

    std::vector<engine::RefPtr<TienGiay>> chips;
    engine::Node* chipBarPanel = nullptr;
    engine::ui::Text* balanceText = nullptr;
    engine::ui::Text* bettingText = nullptr;
    engine::ui::Button* btnCuocGapDoi = nullptr;
    engine::ui::Button* btnHuyDat = nullptr;
    engine::ui::Widget* resultImage = nullptr;
    engine::ui::Text* resultText = nullptr;

    boost::shared_ptr<sfs::SmartFox> client;
    engine::RefPtr<IGTimer> timer;

protected:
    // `bets` is the book of the mode's bet class, which the round keeps.
    TableScene(const TableMode& mode, std::unique_ptr<RoundBets> bets);
    ~TableScene() override;

    void initGame();
    void initSFS();

private:
    void readRoomAtSetUp(const sfs::Room& room);
    // The doors', the chips', the bowl's and the board's taps and clock.
    void wireWidgets();
    // A door tap: a bet of the selected chip, unless the user may not bet now.
    void betOnDoor(int door1, int door2);
    // The scene's clock while the scene lives.
    TableClock clockSource();
    // Presence hooks (TableScenePresence.cpp).
    void takeSeats();
    // The house (TableSceneHouse.cpp).
    void takeHousePanels();
    void showHousePanels();
    void renderDoorSale(bool immediate);
    void followDoorHolders(const sfs::Room& room, const std::vector<std::string>& changed);
    void layOutDoorSale(const std::vector<std::string>& holders);
    void runPendingQuitHouse();
    void setQuitHouseButtonEnabled(bool enabled);
    // The user is no longer the house.
    void leaveHouse();
    void followSeats(const sfs::Room& room, const std::vector<std::string>& changed);
    void fillHouseSeat(const std::string& houseId);
    void showSeatBalances();
    void showResultSummary();
    // A public message reaching the menu's chat strip and the chat screen.
    void showChatLine(ChatMessage* line);
    void showSeatReply(const std::string& command, const sfs::SFSObject& reply);
    // The seat of a place code (the house seat for the house), null for a standing player.
    NguoiChoi* seatOfPlace(int place) const;
    void roundReset();
    void readMyBalance();
    void refreshStatistics(bool animate);
    void highlightResult();
    // Runs now, or after the set-up when the set-up is under way.
    void switchScene(GSceneID* id);
    void updateCountdown(float dt);
    void addListeners();
    void removeListeners();

    // What only the scene itself reads and writes.
    // Seconds since the scene began, for the widgets' animations and the bets' pacing.
    float sceneClock = 0;
    engine::RefPtr<RoomAnnoun> roomAnnoun;
    float lowSignalShownAt = 0;
    // The chip values, descending: the one table the bet split uses.
    static constexpr const auto& denominations = TableMode::kDenominations;
    double settlementAmount = 0;
    engine::ui::Button* btnDatLai = nullptr;
    float lastFrameTime = 0;
    std::string seatPlayerIds[10];
    engine::ui::Text* clockText = nullptr;
    // The whole second of server time the clock's text was last made for (NaN: none yet).
    double clockTextSecond_ = std::numeric_limits<double>::quiet_NaN();
    // The chip bar's chip pictures, which the flying chips copy.
    std::vector<engine::RefPtr<engine::ui::ImageView>> chipPictures;
    int standUpMode_ = kStandUpStanding;
    bool standUpEnabled_ = true;
    const TableMode& mode_;
    RoundState round_;
    BetPlacement placement_;
    ChipSelection chipSelection_;
    engine::RefPtr<engine::EventListenerKeyboard> backKeyListener;
    // The scene's game-server listeners, taken off the client with the scene.
    GameServerSubscription gameServer_;
    bool leaveSent_ = false;
    bool settingUp_ = false;
    GSceneID* deferredScene_ = nullptr;

    // The user at the table and the waits the scene keeps for it, read through the accessors.
    double myBalance = 0;
    int mySeat = kSeatNone;
    bool isHouse = false;
    double roundMoneyGain = 0;
    float doubleBetCooldown = 0;
    bool pendingLeave = false;
    bool pendingQuitHouse = false;
    int previousLag = 0;
    bool seatsChecked = false;
};
