/*
 * Runs a service simulator and a game-server simulator inside the test process and connects real
 * SmartFox clients to the second one. SetUp starts the service on the test seed and then a zone
 * built on it; login gets a session token from the service over HTTP and presents it to the zone.
 * Requests sent by the helpers are not waited for: settle lets the zone work and has the clients
 * process their events, so a test sends, settles and then looks at a player's recorder. Clients,
 * zone and service depend on one another in that order, which fixes how they are torn down.
 */
#include "ZoneFixture.h"


#include <boost/make_shared.hpp>

#include "http/HttpCall.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"

namespace {

// The ids, user names and passwords are repeated in the Account constants of ZoneFixture.h, so
// both places must change together or login stops working for that account.
const char* const kSeed = R"({
  "version": {"current": "1.33"},
  "gameServer": {"host": "127.0.0.1", "port": 1, "onlytopup": 0, "active1hot": 1},
  "captcha": {"enabled": false},
  "uploadServer": "/media",
  "data": {"profileShop": {"rewardItems": [{"name": "Quà", "items": [
     {"itemid": 1, "name": "Quà", "model": "Nhỏ", "value": 20000},
     {"itemid": 2, "name": "Quà", "model": "Lớn", "value": 1000000}]}]}},
  "users": [
    {"userid": 200001, "username": "daigia", "password": "matkhau0001",
     "displayname": "Đại Gia", "coin": 250000000, "vipLevel": 3, "phonenumber": "0911000001",
     "avatarurl": "http://127.0.0.1/avatars/daigia.jpg"},
    {"userid": 200002, "username": "nguoichoi", "password": "matkhau0002",
     "displayname": "Người Chơi", "coin": 1500000, "vipLevel": 1, "phonenumber": "0911000002"},
    {"userid": 200003, "username": "ngheo", "password": "matkhau0003",
     "displayname": "Nghèo", "coin": 20000, "phonenumber": "0911000003"},
    {"userid": 200004, "username": "khach", "password": "matkhau0004",
     "displayname": "Khách", "coin": 1500000, "phonenumber": "0911000004"},
    {"userid": 200005, "username": "ban00", "password": "matkhau0005",
     "displayname": "Bạn 0", "coin": 1000000, "phonenumber": "0911000005"},
    {"userid": 200006, "username": "ban01", "password": "matkhau0006",
     "displayname": "Bạn 1", "coin": 1000000, "phonenumber": "0911000006"},
    {"userid": 200007, "username": "ban02", "password": "matkhau0007",
     "displayname": "Bạn 2", "coin": 1000000, "phonenumber": "0911000007"},
    {"userid": 200008, "username": "ban03", "password": "matkhau0008",
     "displayname": "Bạn 3", "coin": 1000000, "phonenumber": "0911000008"},
    {"userid": 200009, "username": "ban04", "password": "matkhau0009",
     "displayname": "Bạn 4", "coin": 1000000, "phonenumber": "0911000009"},
    {"userid": 200010, "username": "ban05", "password": "matkhau0010",
     "displayname": "Bạn 5", "coin": 1000000, "phonenumber": "0911000010"},
    {"userid": 200011, "username": "ban06", "password": "matkhau0011",
     "displayname": "Bạn 6", "coin": 1000000, "phonenumber": "0911000011"},
    {"userid": 200012, "username": "typhu", "password": "matkhau0012",
     "displayname": "Tỷ Phú", "coin": 5000000000, "vipLevel": 5, "phonenumber": "0911000012"},
    {"userid": 200013, "username": "doianh", "password": "matkhau0013",
     "displayname": "Đổi Ảnh", "coin": 1000000, "phonenumber": "0911000013",
     "avatarurl": "{origin}/media/avatars/doianh.png"}
  ]
})";

}  // namespace

// The service comes first because the zone is constructed on a reference to it. A failed start
// returns here, before servicePort is set or a zone exists.
void ZoneFixture::SetUp() {
    sim::ServiceSimulator::Options options;
    options.seedPath = seedFolder_.write("seed.json", kSeed);
    // The clock answers one hour after its epoch on every call, so nothing the service times by it
    // grows old during a test.
    options.clock = [] { return std::chrono::steady_clock::time_point(std::chrono::hours(1)); };
    service = std::make_unique<sim::ServiceSimulator>(options);
    const auto started = service->start();
    ASSERT_TRUE(started.ok) << started.error;
    servicePort = started.port;
    restartZone(sim::GameServerSimulator::Options());
}

// Runs against the order of creation: clients before the zone they are connected to, and the zone
// before the service it refers to.
void ZoneFixture::TearDown() {
    players.clear();
    zone.reset();
    service.reset();
}

// The old zone is destroyed before the new one is built; assignment alone would construct the new
// one while the old still ran. Players connected earlier stay in the list with their old clients,
// so a test needs to connect again after a restart.
void ZoneFixture::restartZone(const sim::GameServerSimulator::Options& options) {
    zone.reset();
    zone = std::make_unique<sim::GameServerSimulator>(*service, options);
    const auto started = zone->start();
    ASSERT_TRUE(started.ok) << started.error;
}

rapidjson::Document ZoneFixture::serviceCall(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& query) {
    // Each pair ends in "&", the last one too: "user/login" with username=a becomes
    // "/service/user/login?username=a&".
    std::string target = "/service/" + path + "?";
    for (const auto& [name, value] : query) {
        target += test_http::encode(name) + "=" + test_http::encode(value) + "&";
    }
    const test_http::Reply result = test_http::get(servicePort, target);
    rapidjson::Document reply;
    // With status 0 the document keeps its initial JSON null. Check IsObject before looking up a
    // member, since rapidjson asserts on a lookup in anything else.
    if (result.status != 0) reply.Parse(result.body.c_str(), result.body.size());
    return reply;
}

std::string ZoneFixture::sessionToken(const Account& account) {
    return test_http::sessionToken(servicePort, account.userName, account.password);
}

// The list holds pointers, so the returned reference stays valid while more players are added,
// until TearDown clears the list.
Player& ZoneFixture::connect() {
    players.push_back(std::make_unique<Player>());
    Player& player = *players.back();
    player.client = boost::make_shared<sfs::SmartFox>(false);
    // Listening starts before Connect so that the connection event itself is recorded.
    player.events.ListenToAll(*player.client);
    player.client->Connect(zone->host(), zone->port());
    settle();
    EXPECT_TRUE(player.client->IsConnected());
    return player;
}

// The zone login name is the account's id as text, such as "200002", and the token takes the
// password's place. A refused login is reported but does not stop the test, so the returned player
// may have no MySelf.
Player& ZoneFixture::login(const Account& account) {
    Player& player = connect();
    player.sessionToken = sessionToken(account);
    sendZoneLogin(player, std::to_string(account.id), player.sessionToken);
    settle();
    EXPECT_TRUE(player.client->MySelf()) << "no zone login for " << account.userName;
    return player;
}

void ZoneFixture::sendZoneLogin(Player& player, const std::string& name,
                                const std::string& password) {
    player.client->Send(boost::make_shared<sfs::LoginRequest>(name, password, "Tolvane"));
}

void ZoneFixture::send(Player& player, const std::string& command,
                       boost::shared_ptr<sfs::SFSObject> params) {
    player.client->Send(boost::make_shared<sfs::ExtensionRequest>(
        command, params ? params : sfs::SFSObject::NewInstance()));
}

// Each round lets the zone finish and then delivers to the clients. A request sent from a client's
// event handler in round one is therefore answered in round two; one sent during the fourth
// delivery stays unanswered until the next call.
void ZoneFixture::settle() {
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(zone->waitIdle());
        for (auto& player : players) player->client->ProcessEvents();
    }
}

// Forgets recorded events only. Whatever a client has not processed yet is recorded later, so
// settle first for a clean start.
void ZoneFixture::clearEvents() {
    for (auto& player : players) player->events.Clear();
}

std::string ZoneFixture::tableOf(std::int32_t type, std::int32_t mode) {
    for (const auto& room : zone->gameRooms()) {
        // -1 marks a variable the room does not have or that holds no integer, so such a room
        // cannot match a type or mode of 0 or more.
        std::int32_t roomType = -1;
        std::int32_t roomMode = -1;
        for (const auto& v : room.variables) {
            if (v->Name() == "roomType" && v->GetIntValue()) roomType = *v->GetIntValue();
            if (v->Name() == "roomMode" && v->GetIntValue()) roomMode = *v->GetIntValue();
        }
        if (roomType == type && roomMode == mode) return room.name;
    }
    // The failure does not end the test; the caller goes on with an empty name.
    ADD_FAILURE() << "no table of type " << type << " and mode " << mode;
    return {};
}
