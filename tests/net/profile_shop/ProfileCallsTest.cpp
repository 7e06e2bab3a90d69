/*
 * Checks how the replies to the profile, leaderboard and lobby calls are read. As a rule a test
 * builds a Sender per call, and run() feeds it a table of replies and compares the texts that its
 * callback recorded. The describe() overloads produce those texts for each record type. The calls
 * differ in what counts as success and in whether a missing member means an empty result or no
 * callback, so each table has to be read on its own. Two tests work without run(): one for a
 * callback slot shared by two calls, one for a call that takes no callback.
 */
#include <string>
#include <vector>

#include "ProfileShopFixture.h"
#include "engine/base/RefVector.h"
#include "net/records/LeaderBoardUserInfo.h"
#include "net/records/NewGameInfo.h"
#include "net/records/ProfileStatisticsInfo.h"
#include "net/records/SlideTextData.h"

namespace {

// A row is name, value, reason and datetime. An empty row still shows as ":0::", so it can be told
// from no row.
std::string describe(const engine::RefVector<LeaderBoardUserInfo>& rows) {
    std::string out = "[";
    for (const LeaderBoardUserInfo* r : rows) {
        // The text starts as "[", so a length above 1 means that a row has been written and a
        // separator is due.
        if (out.size() > 1) out += ", ";
        out +=
            r->displayName + ":" + std::to_string(r->value) + ":" + r->reason + ":" + r->datetime;
    }
    return out + "]";
}

// Null is a result of its own: a refused reply hands the callback a null pointer, and "null" keeps
// that apart from a record whose members have their defaults.
std::string describe(const ProfileStatisticsInfo* s) {
    if (!s) return "null";
    return "win=" + std::to_string(s->win) + " lose=" + std::to_string(s->lose) +
           " vip=" + std::to_string(s->vipId) + "/" + std::to_string(s->vipPoint) + "/" +
           std::to_string(s->vipLevel) + " level=" + std::to_string(s->level) +
           " point=" + std::to_string(s->point) + " coin=" + std::to_string(s->coin) +
           " name=" + s->name + " avatar=" + s->avatar;
}

// The angle brackets keep an empty text visible: "a" followed by an empty one gives "[<a><>]".
std::string describe(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += "<" + t + ">";
    return "[" + out + "]";
}

// showCount is printed although no reply below carries it, so the 0 at the end of each text shows
// that it keeps its default.
std::string describe(const engine::RefVector<SlideTextData>& texts) {
    std::string out = "[";
    for (const SlideTextData* t : texts) {
        if (out.size() > 1) out += ", ";
        out += std::to_string(t->id) + ":" + t->msg + ":" + std::to_string(t->repeat) + ":" +
               std::to_string(t->showCount);
    }
    return out + "]";
}

// The player count is text in this record, unlike the numeric members of the others, so it is
// joined without conversion.
std::string describe(const engine::RefVector<NewGameInfo>& games) {
    std::string out = "[";
    for (const NewGameInfo* g : games) {
        if (out.size() > 1) out += ", ";
        out += g->name + "|" + g->bundleName + "|" + g->urlIcon + "|" + g->urlStoreAndroid + "|" +
               g->urlStoreIos + "|" + g->numberPlayer + "|" + g->appleId;
    }
    return out + "]";
}

// Just the inner object, so that the cases can wrap it in a reply with status 1 or status 0. Two
// amounts exceed 32 bits on purpose: 4294967396 is 2^32 + 100 and must read as 100, and 4294967297
// must read as 1.
const char* const kStatistics =
    R"({"win":12,"lose":3,"vipid":2,"vippoint":4294967396,"viplevel":4,"level":9,)"
    R"("point":4294967297,"coin":-5,"name":"Đại Gia","avatar":"https://a.example/d.jpg"})";

class ProfileCallsTest : public ProfileShopFixture {};

TEST_F(ProfileCallsTest, LeaderBoardRepliesAreRead) {
    // The same callback receives the board and the user's own history, since both come back as the
    // same row type.
    const Sender board = [this](const Record& record) {
        server->GetLeaderBoard(
            {guard,
             [record](engine::RefVector<LeaderBoardUserInfo> rows) { record(describe(rows)); }},
            "win");
    };
    // Cash, when it is a whole number, replaces value: 10 with cash 25 gives 25, while value 9
    // with the text "10" as cash stays 9. A history member is looked at before the board, so a
    // null history ends the reply even if a board is there. An element that is no object still
    // takes up a row, which keeps the others in their places. The value 4294967303 is 2^32 + 7 and
    // comes out as 7.
    run("GetLeaderBoard", board,
        {
            {"rows in order, cash replacing value",
             R"({"status":1,"leaderboard":[{"displayName":"A","value":10,"cash":25},)"
             R"({"displayName":"B","value":7},{"value":3}]})",
             {"[A:25::, B:7::, :3::]"}},
            {"the user's own history wins over the board",
             R"({"status":1,"leaderboard":[{"displayName":"A"}],)"
             R"("history":[{"datetime":"26/12","cash":500,"reason":"Thắng"}]})",
             {"[:500:Thắng:26/12]"}},
            {"status 1 without either list", R"({"status":1})", {}},
            {"a null history ends the reply even beside a board",
             R"({"status":1,"history":null,"leaderboard":[{"displayName":"A"}]})",
             {}},
            {"refused", R"({"status":0,"leaderboard":[{"displayName":"A"}]})", {"[]"}},
            {"a board that is not an array lists nothing",
             R"({"status":1,"leaderboard":"A"})",
             {"[]"}},
            {"an element that is not an object is an empty row",
             R"({"status":1,"leaderboard":[5,{"displayName":"B"}]})",
             {"[:0::, B:0::]"}},
            {"members of another type count as absent",
             R"({"status":1,"leaderboard":[{"displayName":7,"value":"9","reason":[],)"
             R"("datetime":1,"cash":1.5},{"value":9,"cash":"10"}]})",
             {"[:0::, :9::]"}},
            {"a 64-bit amount keeps its low 32 bits",
             R"({"status":1,"leaderboard":[{"value":4294967303}]})",
             {"[:7::]"}},
            {"status as text", R"({"status":"1","leaderboard":[]})", {}},
        });
}

TEST_F(ProfileCallsTest, ProfileStatisticsRepliesAreRead) {
    // The pointer is turned into text inside the callback, so the test does not depend on how long
    // the record lives.
    const Sender statistics = [this](const Record& record) {
        server->GetProfileStatistics(
            {guard, [record](ProfileStatisticsInfo* s) { record(describe(s)); }});
    };
    // What a record with defaults looks like. Two cases expect it: statistics given as an array,
    // and an object whose members have the wrong type.
    const std::string empty = "win=0 lose=0 vip=0/0/0 level=0 point=0 coin=0 name= avatar=";
    // Absent or null statistics run no callback, a refusal gives a null record, and statistics
    // that are no object give a record of defaults. In the last case 1.0 is not taken as a whole
    // number, and the level 4294967296 is exactly 2^32, so its low 32 bits are 0.
    run("GetProfileStatistics", statistics,
        {
            {"every member, amounts kept in their low 32 bits",
             std::string(R"({"status":1,"statistics":)") + kStatistics + "}",
             {"win=12 lose=3 vip=2/100/4 level=9 point=1 coin=-5 name=Đại Gia "
              "avatar=https://a.example/d.jpg"}},
            {"only win",
             R"({"status":1,"statistics":{"win":4}})",
             {"win=4 lose=0 vip=0/0/0 level=0 point=0 coin=0 name= avatar="}},
            {"refused", std::string(R"({"status":0,"statistics":)") + kStatistics + "}", {"null"}},
            {"no statistics", R"({"status":1})", {}},
            {"null statistics", R"({"status":1,"statistics":null})", {}},
            {"statistics that are not an object", R"({"status":1,"statistics":[1,2]})", {empty}},
            {"members of another type read as defaults",
             R"({"status":1,"statistics":{"win":"3","vipid":1.0,"level":4294967296,"name":5}})",
             {empty}},
        });
}

// The lobby's profile and a table's player panel share one slot: the callback stored last gets
// both replies.
TEST_F(ProfileCallsTest, StatisticsCallsShareOneSlot) {
    // The two replies carry different names, so the vectors show which reply reached which
    // callback.
    injectReply("GetProfileStatistics", R"({"status":1,"statistics":{"name":"Mình"}})");
    injectReply("GetFriendProfileStatistics", R"({"status":1,"statistics":{"name":"Bạn"}})");
    std::vector<std::string> own, other;
    server->GetProfileStatistics(
        {guard, [&own](ProfileStatisticsInfo* s) { own.push_back(s ? s->name : "null"); }});
    // Made before settle() lets the first reply be handled, so this callback has already replaced
    // the one stored above when the replies come in.
    server->GetFriendProfileStatistics(
        {guard, [&other](ProfileStatisticsInfo* s) { other.push_back(s ? s->name : "null"); }},
        "daigia888");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(own.empty());
    // The order matters too: the reply to the first call comes first, although the second call's
    // callback receives it.
    EXPECT_EQ(other, (std::vector<std::string>{"Mình", "Bạn"}));
}

TEST_F(ProfileCallsTest, LobbyInformationRepliesAreRead) {
    // Despite the 5 in the call's name, no limit applies: the first case sends six elements and
    // expects six back.
    const Sender avatars = [this](const Record& record) {
        server->Get5AvatarInfo(
            {guard, [record](std::vector<std::string> urls) { record(describe(urls)); }});
    };
    // A number among the addresses becomes an empty text instead of being dropped, so later
    // addresses keep their positions. Absent or null gives no callback, while another type gives
    // an empty list.
    run("Get5AvatarInfo", avatars,
        {
            {"every element, a non-string one as empty text",
             R"({"status":1,"avatar":["a",5,"b","c","d","e"]})",
             {"[<a><><b><c><d><e>]"}},
            {"empty", R"({"status":1,"avatar":[]})", {"[]"}},
            {"absent", R"({"status":1})", {}},
            {"null", R"({"status":1,"avatar":null})", {}},
            {"not an array", R"({"status":1,"avatar":"a"})", {"[]"}},
            {"refused", R"({"status":0,"avatar":["a"]})", {"[]"}},
        });

    // The callback gets a bare number, so a refusal and a real count of zero look the same to the
    // caller.
    const Sender online = [this](const Record& record) {
        server->GetUserOnline({guard, [record](int n) { record(std::to_string(n)); }});
    };
    // A missing status is the one case without a callback. A status other than 1, a count sent as
    // text and a missing count all report 0.
    run("GetUserOnline", online,
        {
            {"count", R"({"status":1,"onlineusers":1268})", {"1268"}},
            {"other status", R"({"status":2,"onlineusers":1268})", {"0"}},
            {"count as text", R"({"status":1,"onlineusers":"1268"})", {"0"}},
            {"no count", R"({"status":1})", {"0"}},
            {"no status", R"({"onlineusers":3})", {}},
        });

    // The texts come under "msgs", and each record is written as id, msg, repeat and showCount.
    const Sender running = [this](const Record& record) {
        server->GetListAnnounMess(
            {guard, [record](engine::RefVector<SlideTextData> t) { record(describe(t)); }});
    };
    // Unlike the avatar list, a reply without texts still runs the callback, with an empty list.
    // An element that is no object gives a record of defaults, just like one whose members have
    // the wrong types: the text "1" is no id, and 1.5 is no repeat count.
    run("GetListAnnounMess", running,
        {
            {"texts in order",
             R"({"status":1,"msgs":[{"id":1,"msg":"Chào","repeat":3},{"id":2,"msg":"Hai"}]})",
             {"[1:Chào:3:0, 2:Hai:0:0]"}},
            {"no texts", R"({"status":1})", {"[]"}},
            {"texts that are not an array", R"({"status":1,"msgs":{"id":1}})", {"[]"}},
            {"refused", R"({"status":0,"msgs":[{"id":1}]})", {"[]"}},
            {"members of another type",
             R"({"status":1,"msgs":["x",{"id":"1","msg":2,"repeat":1.5}]})",
             {"[0::0:0, 0::0:0]"}},
        });

    // Status has the opposite sense for this call: 0 brings the list and 1 brings an empty one.
    const Sender games = [this](const Record& record) {
        server->GetNewGameList(
            {guard, [record](engine::RefVector<NewGameInfo> g) { record(describe(g)); }});
    };
    // The player count is taken as text only, so "12" is kept while the number 12 reads as empty,
    // as the second game shows. Missing games still run the callback, with an empty list.
    run("GetNewGameList", games,
        {
            {"listed on status 0",
             R"({"status":0,"games":[{"name":"A","bundleName":"b","urlIcon":"i",)"
             R"("urlStoreAndroid":"sa","urlStoreIos":"si","numberPlayer":"12","appleId":"7"},)"
             R"({"name":"B","numberPlayer":12}]})",
             {"[A|b|i|sa|si|12|7, B||||||]"}},
            {"status 1 lists nothing", R"({"status":1,"games":[{"name":"A"}]})", {"[]"}},
            {"no games", R"({"status":0})", {"[]"}},
            {"games that are not an array", R"({"status":0,"games":"A"})", {"[]"}},
        });

    // The ids go in as one comma-separated text. The message is passed on whether the invitation
    // was sent or refused.
    const Sender invite = [this](const Record& record) {
        server->SendRequestInvitedFriend(
            {guard, [record](bool ok, std::string m) { record(flag(ok) + "|" + m); }}, "1,2,3");
    };
    // A status sent as text runs no callback, so the caller hears of neither success nor refusal.
    run("SendRequestInvitedFriend", invite,
        {
            {"sent", R"({"status":1,"msg":"Đã mời"})", {"true|Đã mời"}},
            {"sent without a message", R"({"status":1})", {"true|"}},
            {"refused", R"({"status":0,"msg":"Lỗi"})", {"false|Lỗi"}},
            {"status as text", R"({"status":"1","msg":"x"})", {}},
        });
}

// The report of a new avatar address has no reply branch: whatever comes back, only the blocker
// closes.
TEST_F(ProfileCallsTest, AvatarAddressReportOnlyClosesTheBlocker) {
    // An accepted reply, a body that is not JSON and an empty body must all end alike, so the loop
    // expects the same of each.
    for (const char* body : {R"({"status":1})", "not json", ""}) {
        SCOPED_TRACE(body);
        injectReply("UpdateAvatarUrl", body);
        server->UpdateAvatarUrl("https://a.example/new.jpg");
        // Checked before settle(), while the call is still pending; this call puts the blocker up,
        // which the upload of the picture itself does not.
        EXPECT_TRUE(blockerUp());
        ASSERT_TRUE(settle());
        // Checked in every round, so a show left over from one body would be noticed before the
        // next one is tried.
        EXPECT_EQ(blockerExtraShows(), 0);
    }
}

}  // namespace
