// The table's people and history against the game-server simulator: the room's player list,
// the invitation list and its invite, and the play history after real rounds, with its
// time-out and a late reply.
#include <boost/make_shared.hpp>

#include "TableClientTest.h"
#include "engine/scene/Director.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/LoadingLayer.h"
#include "model/SmartFoxConnection.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/Invitation.h"
#include "sfs/SFSEvent.h"
#include "table/TableProtocol.h"
#include "table/popups/HistoryBetLayer.h"
#include "table/seats/InGamePlayersInLobbyLayer.h"
#include "table/seats/IngamePlayersLayer.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"

namespace {

namespace P = TableProtocol;
namespace S = TableProtocol::State;
using engine::testing::findNode;

// The blocker counts as up only while an initialised instance hangs in the scene tree; one that is
// kept without a parent does not.
bool blockerUp() {
    LoadingLayer* blocker = LoadingLayer::existingInstance();
    return blocker && blocker->getIsInit() && blocker->getParent();
}

// The visible cells' names of each row of the list.
std::vector<std::vector<std::string>> rowsOf(engine::Node* root) {
    // A root without a list gives the same empty result as a list without rows.
    std::vector<std::vector<std::string>> rows;
    auto* list = dynamic_cast<engine::ui::ListView*>(findNode(root, "ListView"));
    if (!list) return rows;
    for (std::size_t r = 0; r < list->getItems().size(); ++r) {
        std::vector<std::string> names;
        // A row has cells Player1 to Player5. Unused cells are hidden and not removed, so
        // visibility decides who is listed: seven players read as five names and then two.
        for (int cell = 1; cell <= 5; ++cell) {
            engine::Node* node = findNode(list->getItem(r), "Player" + std::to_string(cell));
            if (!node || !node->isVisible()) continue;
            names.push_back(engine::testing::findWidgetAs<engine::ui::Text>(node, "Name")->getString());
        }
        rows.push_back(names);
    }
    return rows;
}

class ListsFlowTest : public TableClientTest {
protected:
    // Opens a module on the table scene's own module parent. The time-out test puts its second
    // loading layer on the running scene instead, as another screen would.
    void show(GModuleID* id) { GModuleManager::showModuleID(scene()->moduleParent(), id, false); }
    // Lets the zone answer and the frames run, without moving the engine clock, until `done`
    // holds (a bounded number of times).
    template <class F>
    bool until(F done) {
        // At most 50 pumps are made. The condition is asked once more at the end, so one that
        // comes true in the last pump still counts.
        for (int i = 0; i < 50 && !done(); ++i) pump();
        return done();
    }
};

TEST_P(ListsFlowTest, TheRoomsListShowsThePlayersWithoutASeat) {
    enterAs(kPlayer);  // seated by the seat check
    show(ModuleIdDefine::INGAME_PLAYERS_IN_ROOM_LAYER);
    ASSERT_TRUE(IngamePlayersLayer::existingInstance());
    EXPECT_TRUE(rowsOf(IngamePlayersLayer::existingInstance()->root).empty()) << "no one stands";
    // The first list is closed before the others join, so the second show builds its rows from the
    // room as it is then.
    IngamePlayersLayer::existingInstance()->onHide();
    pump();

    // Seven standing players: a row of five, then two with the rest hidden.
    for (const Account& other : {kRich, kGuest, kFillers[0], kFillers[1], kFillers[2], kFillers[3],
                                 kFillers[4]}) {
        // These players join without sitting down, which is what puts them in the list. Their
        // order of joining is the order expected in the rows.
        ASSERT_TRUE(join(login(other), table));
    }
    pump();
    // The downloader is emptied first so that the one download counted below can only come from
    // this show.
    ImageDownloader::getInstance().reset();
    show(ModuleIdDefine::INGAME_PLAYERS_IN_ROOM_LAYER);
    // The one player with a picture address asks the downloader for it.
    EXPECT_EQ(ImageDownloader::getInstance().downloadsInFlight(), 1u);
    ImageDownloader::getInstance().reset();
    IngamePlayersLayer* list = IngamePlayersLayer::existingInstance();
    ASSERT_TRUE(list && list->getIsInit());
    EXPECT_EQ(rowsOf(list->root),
              (std::vector<std::vector<std::string>>{{"Đại Gia", "Khách", "Bạn 0", "Bạn 1", "Bạn 2"},
                                                     {"Bạn 3", "Bạn 4"}}));
    auto* view = dynamic_cast<engine::ui::ListView*>(findNode(list->root, "ListView"));
    EXPECT_TRUE(findNode(view->getItem(0), "Player1/IconVip")->isVisible()) << "VIP 3";
    EXPECT_FALSE(findNode(view->getItem(0), "Player2/IconVip")->isVisible()) << "VIP 0";
    EXPECT_FALSE(findNode(view->getItem(0), "Player2/BorderVip")->isVisible());
    EXPECT_EQ(engine::testing::findWidgetAs<engine::ui::Text>(view->getItem(0), "Player1/Cash")->getString(),
              "250T");

    ASSERT_TRUE(engine::testing::tapWidget(findNode(list->root, "ButtonClose")));
    pump();
    EXPECT_EQ(IngamePlayersLayer::existingInstance(), nullptr);
}

TEST_P(ListsFlowTest, AnInvitedLobbyUserGetsOneInvitationAndArrivesAtTheTable) {
    enterAs(kPlayer);
    // The friend's client stays at hand because its event log is where the invitation is looked
    // for later.
    Player& friendInLobby = login(kRich);
    login(kBillionaire);
    show(ModuleIdDefine::INGAME_PLAYERS_IN_LOBBY_LAYER);
    // The blocker stands from the opening until the lobby list is answered. The wait does not move
    // the engine clock, so it is the reply that takes the blocker down and not a time-out.
    EXPECT_TRUE(blockerUp());
    ASSERT_TRUE(until([] { return !blockerUp(); }));
    InGamePlayersInLobbyLayer* list = InGamePlayersInLobbyLayer::existingInstance();
    ASSERT_TRUE(list && list->getIsInit());
    // Only the two lobby users are listed; the player at the table is not.
    ASSERT_EQ(rowsOf(list->root), (std::vector<std::vector<std::string>>{{"Đại Gia", "Tỷ Phú"}}));
    // shownPlayers() runs in the order of the cells, so index 1 is the second name. Its 5000000000
    // coins exceed the 32-bit maximum of 2147483647, so the amount has to stay 64-bit all the way.
    ASSERT_EQ(list->shownPlayers().size(), 2u);
    EXPECT_EQ(list->shownPlayers()[1]->coins, 5000000000LL);

    auto* view = dynamic_cast<engine::ui::ListView*>(findNode(list->root, "ListView"));
    engine::Node* button = findNode(view->getItem(0), "Player1/Button");
    ASSERT_TRUE(button);
    ASSERT_TRUE(engine::testing::tapWidget(button));
    // The result of the second tap is ignored, since the button may no longer take touches. The
    // direct call below goes past the button's touch state, so the handler itself has to refuse a
    // repeat.
    engine::testing::tapWidget(button);
    list->shownPlayers()[0]->onMoiBanButtonHandle(nullptr);
    pump();
    auto invitations = friendInLobby.events.Of(sfs::SFSEvent::INVITATION);
    ASSERT_EQ(invitations.size(), 1u) << "one invitation however often the button is pressed";
    EXPECT_EQ(button->getOpacity(), LobbyPlayer::kInvitedOpacity);
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(button)->isTouchEnabled());

    // The invitee accepts with a "join" of the named room and stands at the table.
    auto invitation = invitations[0].params->Get<sfs::Invitation>("invitation");
    ASSERT_TRUE(invitation);
    EXPECT_EQ(*invitation->Params()->GetUtfString("roomName"), table);
    ASSERT_TRUE(join(friendInLobby, *invitation->Params()->GetUtfString("roomName")));
    pump();
    // The scene gives ids as strings, so the numeric account id is converted before the search.
    const auto standingIds = scene()->GetListPlayerIDAnonymous();
    EXPECT_NE(std::find(standingIds.begin(), standingIds.end(), std::to_string(kRich.id)),
              standingIds.end());
}

TEST_P(ListsFlowTest, ThePlayHistoryShowsTheRoundsPlayed) {
    Player& me = enterAs(kPlayer);
    // Each mode has its own door numbers, so the bet goes on a different door in each.
    const std::int32_t door = GetParam() ? P::DOOR_BOTTOM_ROW : 2;
    // The roll is fixed before the round advances to it, one die or three according to the mode,
    // which makes the outcome the same on each run.
    ASSERT_TRUE(zone->setNextRoll(table, GetParam() ? std::vector<std::int32_t>{5}
                                                    : std::vector<std::int32_t>{2, 3, 4}));
    advanceToState(me, S::BETTING);
    bet(me, 900, 5000, door);
    // The history is opened only after the round has been settled; before that it would have no
    // finished round to show.
    advanceToState(me, S::WAIT_NEXT_ROUND);
    pump();
    // The expected amount is taken from the server's latest money message, keyed by the player's
    // id as text, so the test compares the history with what was really paid and works out no
    // winnings itself.
    const auto gains = me.events.Replies(P::MONEY_GAIN);
    ASSERT_FALSE(gains.empty());
    auto gain = gains.back()->GetSFSObject(P::KEY_DATA)->GetInt(std::to_string(kPlayer.id));
    ASSERT_TRUE(gain);

    show(ModuleIdDefine::HISTORY_BET_LAYER);
    HistoryBetLayer* history = HistoryBetLayer::existingInstance();
    ASSERT_TRUE(history && history->getIsInit());
    EXPECT_FALSE(blockerUp()) << "the request waits half a second";
    // The reply may be in by the end of the half second.
    engine::testing::stepTime(0.5);
    auto* list = dynamic_cast<engine::ui::ListView*>(findNode(history->root, "ListView"));
    ASSERT_TRUE(until([list] { return !list->getItems().empty(); }));
    EXPECT_FALSE(blockerUp());
    ASSERT_EQ(list->getItems().size(), 1u);
    engine::Node* row = list->getItem(0);
    auto* userCoin = engine::testing::findWidgetAs<engine::ui::Text>(row, "UserCoin");
    EXPECT_EQ(userCoin->getString(), GUtils::ConvertMoneyToFormatString(*gain) + " Xu");
    // One bet was placed, so one bet icon shows and the second stays hidden.
    EXPECT_TRUE(findNode(row, "Bets/Icon1")->isVisible());
    EXPECT_FALSE(findNode(row, "Bets/Icon2")->isVisible());
    // A second result picture exists only for a roll of three dice.
    EXPECT_EQ(findNode(row, "Results/Result2")->isVisible(), GetParam() == 0);

    ASSERT_TRUE(engine::testing::tapWidget(findNode(history->root, "TitleBorder/ButtonClose")));
    // Closing is animated, so the instance is gone only after this step.
    engine::testing::stepTime(0.6);
    EXPECT_EQ(HistoryBetLayer::existingInstance(), nullptr);
}

TEST_P(ListsFlowTest, TheHistoryTimesOutAloneAndALateReplyIsDropped) {
    Player& me = enterAs(kPlayer);
    // No request reaches the server while the connection has no client.
    SmartFoxConnection::Instance()->client.reset();
    show(ModuleIdDefine::HISTORY_BET_LAYER);
    HistoryBetLayer* history = HistoryBetLayer::existingInstance();
    // The blocker comes up with the request after half a second, even though there is no client to
    // send it.
    engine::testing::stepTime(0.5);
    ASSERT_TRUE(blockerUp());
    // Another screen's wait under the same blocker.
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::LOADING_LAYER, false);
    // With the half second above this makes 10.1 s since the opening, and the history has given up
    // waiting. Two shows of the blocker were made; the time-out takes back only its own, and the
    // hide below takes back the other.
    engine::testing::stepTime(9.6);
    EXPECT_FALSE(history->waiting());
    EXPECT_TRUE(blockerUp()) << "the other screen's show stays up";
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    EXPECT_FALSE(blockerUp());

    // The reply of a request made now comes too late and fills nothing.
    SmartFoxConnection::Instance()->client = me.client;
    // The request is sent past the layer, which is no longer waiting, so its reply reaches the
    // open screen as a late one would.
    me.client->Send(boost::make_shared<sfs::ExtensionRequest>(P::GET_USER_PLAY_HISTORY,
                                                              sfs::SFSObject::NewInstance()));
    pump();
    auto* list = dynamic_cast<engine::ui::ListView*>(findNode(history->root, "ListView"));
    EXPECT_TRUE(list->getItems().empty());
    // The screen is still usable.
    ASSERT_TRUE(engine::testing::tapWidget(findNode(history->root, "TitleBorder/ButtonClose")));
    engine::testing::stepTime(0.6);
    EXPECT_EQ(HistoryBetLayer::existingInstance(), nullptr);
}

TEST_P(ListsFlowTest, AReplyAfterTheHistoryClosedIsDropped) {
    enterAs(kPlayer);
    show(ModuleIdDefine::HISTORY_BET_LAYER);
    engine::testing::stepTime(0.5);  // the request is out
    // The layer is closed after its request has gone out, so its own show of the blocker has to be
    // withdrawn by then as well.
    HistoryBetLayer::existingInstance()->onHide();
    engine::testing::stepTime(0.6);
    ASSERT_EQ(HistoryBetLayer::existingInstance(), nullptr);
    EXPECT_FALSE(blockerUp()) << "its show of the blocker went with it";
    pump();  // the reply arrives
    // The same two checks are made again after the pump: a reply that finds no history open must
    // neither raise the blocker nor create the layer anew.
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ(HistoryBetLayer::existingInstance(), nullptr);
}

// The tests use the parameter directly as a condition, so the three-dice constant has to be 0 and
// the one-die constant non-zero.
INSTANTIATE_TEST_SUITE_P(BothModes, ListsFlowTest,
                         ::testing::Values(sim::GameplaySettings::kThreeDice, sim::GameplaySettings::kOneDie));

}  // namespace
