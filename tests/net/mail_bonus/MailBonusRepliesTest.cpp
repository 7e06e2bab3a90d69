// How each reply of the mail, lobby, promotion, announcement and bonus calls reaches its
// callback: every reply is injected as it stands and goes through the real HTTP client and
// the dispatcher.
#include <functional>
#include <string>
#include <vector>

#include "MailBonusDescribe.h"
#include "ServiceFixture.h"
#include "engine/testing/EngineTest.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ServerModel.h"
#include "net/records/AnnounmentInfo.h"
#include "net/records/GoldHourInfo.h"
#include "net/records/LevelRewardInfo.h"
#include "net/records/MailInfo.h"
#include "net/records/PromotionInfo.h"
#include "net/records/ReceiveGoldInfo.h"
#include "net/records/RewardInfo.h"
#include "net/records/SlideTextData.h"
#include "net/records/VipUserInfo.h"

namespace {

using describe::flag;
using Record = std::function<void(const std::string&)>;
using Outcomes = std::vector<std::string>;

// Table-driven fixture: each test describes one call and a list of raw replies, and run() compares
// the text the callback produced with the expected text. flagCall() and resultCall() adapt the two
// common callback shapes, so calls that share a shape can share one table.
class MailBonusRepliesTest : public ServiceFixture {
protected:
    // One injected reply and what must come of it. The outcomes are a list, so a callback that
    // fires twice fails just as one that never fires.
    struct Case {
        const char* what;
        std::string body;
        Outcomes outcomes;  // empty: no callback
        bool onlyTopup = false;
    };

    // Sends `call` once per case with the case's reply injected for it.
    void run(const char* call, const std::function<void(const Record&)>& send,
             const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Written for each case, not just for the top-up ones, so a true left by one case
            // cannot change how the next reply is handled.
            GameModel::Instance()->getGameInfo()->onlyTopup = c.onlyTopup ? 1 : 0;
            // The reply has to be in place before the call is sent, since it is matched to the
            // call by name.
            injectReply(call, c.body);
            Outcomes outcomes;
            send([&outcomes](const std::string& o) { outcomes.push_back(o); });
            // A call sent without the blocker is fenced by one sent with it: replies arrive in
            // the order sent.
            if (!blockerUp()) server->GetLobbyInfo({guard, [](const char*) {}});
            // Must finish before the iteration ends: the callback holds a reference to this
            // iteration's outcomes, and an empty list proves silence only once the replies have
            // been processed.
            ASSERT_TRUE(settle());
            EXPECT_EQ(outcomes, c.outcomes);
            EXPECT_EQ(blockerExtraShows(), 0);
        }
        // The loop writes onlyTopup into the shared GameModel, so the model is cleared once the
        // last case is done.
        GameModel::Instance()->clear();
    }

    // Turns a call that takes a FlagCallback into the form run() expects, recording "true" or
    // "false". Both the call and the recorder are captured by value, because the returned function
    // outlives this one and the callback runs later than the send.
    std::function<void(const Record&)> flagCall(
        std::function<void(ServerModel::FlagCallback)> call) {
        return [this, call](const Record& r) { call({guard, [r](bool ok) { r(flag(ok)); }}); };
    }
    // Same as flagCall() for callbacks with a message, joined as "flag|message". A success without
    // text therefore reads "true|", and a refusal with msg "m" reads "false|m".
    std::function<void(const Record&)> resultCall(
        std::function<void(ServerModel::ResultCallback)> call) {
        return [this, call](const Record& r) {
            call({guard, [r](bool ok, std::string message) { r(flag(ok) + "|" + message); }});
        };
    }

    ServerModel* server = ServerModel::getInstance();
};

// The presence of messages decides whether the callback fires, not the status. Missing or null
// messages stay silent, while messages of another type, such as text, still answer with an empty
// list.
TEST_F(MailBonusRepliesTest, MailListNeedsOnlyItsMessages) {
    // Outcomes read id|kind|datetime|title|content|status. In the overflow case 4294967311 is 2^32
    // + 15, so the id comes out as 15. A value of the wrong type falls back to 0 or empty without
    // dropping its message, and even the bare 7 yields one blank record.
    run("GetMailList",
        [this](const Record& r) {
            server->GetMailList(
                {guard, [r](engine::RefVector<MailInfo> list) { r(describe::mails(list)); }});
        },
        {
            {"an empty list", R"({"messages":[]})", {"[]"}},
            {"a full message, no status needed",
             R"({"messages":[{"id":15,"kind":"system","datetime":"d","title":"A","content":"C",)"
             R"("status":1}]})",
             {"[15|system|d|A|C|1]"}},
            {"missing members read as defaults",
             R"({"messages":[{"id":15,"title":"A"}]})",
             {"[15|||A||0]"}},
            {"an id beyond 32 bits keeps its low 32 bits",
             R"({"messages":[{"id":4294967311}]})",
             {"[15|||||0]"}},
            {"wrong types read as defaults",
             R"({"messages":[{"id":"15","kind":3,"status":"1","title":null}]})",
             {"[0|||||0]"}},
            {"an element that is not an object is an empty message",
             R"({"messages":[7]})",
             {"[0|||||0]"}},
            {"messages that are not a list give an empty list", R"({"messages":"x"})", {"[]"}},
            {"a status without messages", R"({"status":0})", {}},
            {"null messages", R"({"messages":null})", {}},
            {"not an object", R"([1])", {}},
            {"not JSON", "<html>", {}},
        });
}

// The two mark-as-read calls differ on a status that is present but not a number: for mail it
// counts as a failure and the callback gets false, for announcements no callback comes. A missing
// status silences both.
TEST_F(MailBonusRepliesTest, MarkAsReadFlags) {
    // Only the integer 1 is a success here. Both "1" and 1.0 give false, so the comparison depends
    // on the JSON type as well as on the value.
    const auto markMail = flagCall([this](auto cb) { server->MarkMailAsRead(cb, "15", "system"); });
    run("MarkMailAsRead", markMail,
        {
            {"status 1", R"({"status":1})", {"true"}},
            {"status 0", R"({"status":0})", {"false"}},
            {"a text status counts as not 1", R"({"status":"1"})", {"false"}},
            {"a fractional status counts as not 1", R"({"status":1.0})", {"false"}},
            {"no status", R"({"ok":1})", {}},
            {"not JSON", "x", {}},
        });
    // Any integer status gets an answer, true for 1 and false for 2, but a text status is treated
    // like a missing one.
    const auto markAnnounment =
        flagCall([this](auto cb) { server->MarkAnnounmentAsReaded(cb, "301"); });
    run("MarkAnnounmentAsReaded", markAnnounment,
        {
            {"status 1", R"({"status":1})", {"true"}},
            {"status 2", R"({"status":2})", {"false"}},
            {"a text status", R"({"status":"1"})", {}},
            {"no status", R"({})", {}},
        });
}

// This call does not judge the reply: text that is not JSON and an empty body reach the callback
// too. The one change is to raw control characters: a newline becomes \n, and a tab becomes \t
// with a space on each side.
TEST_F(MailBonusRepliesTest, LobbyInfoHandsOnTheReplyTextWhateverItHolds) {
    run("GetLobbyInfo",
        [this](const Record& r) {
            // A null pointer is recorded as a word of its own, because a std::string cannot be
            // built from null and because it has to stay distinct from the empty reply, which is
            // expected as "".
            server->GetLobbyInfo({guard, [r](const char* text) { r(text ? text : "null"); }});
        },
        {
            {"counters",
             R"({"status":1,"unread":2,"reward":1})",
             {R"({"status":1,"unread":2,"reward":1})"}},
            {"not JSON", "Bad Gateway", {"Bad Gateway"}},
            {"empty", "", {""}},
            {"raw control characters escaped",
             "{\"message\":\"a\tb\nc\"}",
             {"{\"message\":\"a \\t b\\nc\"}"}},
        });
}

// numberReward drives the result: its length sets the number of banners and a -1 in it removes
// that position from all three lists. With badges 0,-1,5, kinds 2,3,4 and details A,B,C, the
// middle entry goes and 2,4 / A,C / 0,5 remain. The other two lists are then read by the original
// position, so C stays with badge 5.
TEST_F(MailBonusRepliesTest, NoticeListKeepsTheBannersInParallel) {
    // Expected whenever onlyTopup is set, whatever the server says. The same text answers a
    // refusal and an empty body, although without the flag a refusal gives "false" and an
    // unreadable body gives no callback.
    const std::string topup =
        "true|kinds=10,11 details=Nạp tiền lên vip ngay,Lên Cấp Độ Có Tiền Ngay badges=0,0 "
        "default=0 crab=0|";
    // Outcomes read flag|banners|message. A refusal carries no record, hence "none", and takes its
    // text from msg, not from message. The crab total 4294967396 is 2^32 + 100 and comes out as
    // 100. A missing or null numberReward silences a success, but one of another type gives an
    // empty set of banners.
    run("GetNoticeList",
        [this](const Record& r) {
            server->GetNoticeList({guard, [r](bool ok, PromotionInfo* info, std::string message) {
                                       r(flag(ok) + "|" + describe::promotions(info) + "|" +
                                         message);
                                   }});
        },
        {
            {"a badge of -1 hides its banner in all three lists",
             R"({"status":1,"numberReward":[0,-1,5],"promotion":[2,3,4],"detail":["A","B","C"],)"
             R"("default":4,"feedCrabTotalReward":4294967396})",
             {"true|kinds=2,4 details=A,C badges=0,5 default=4 crab=100|"}},
            {"short promotion and detail lists read as 0 and empty",
             R"({"status":1,"numberReward":[1,2,3],"promotion":[8],"detail":["A","B"]})",
             {"true|kinds=8,0,0 details=A,B, badges=1,2,3 default=0 crab=0|"}},
            {"promotion and detail that are not lists",
             R"({"status":1,"numberReward":[1],"promotion":{"0":8},"detail":"A"})",
             {"true|kinds=0 details= badges=1 default=0 crab=0|"}},
            {"numberReward that is not a list gives no banners",
             R"({"status":1,"numberReward":7,"promotion":[2],"detail":["A"]})",
             {"true|kinds= details= badges= default=0 crab=0|"}},
            {"entries of the wrong type read as 0 and empty",
             R"({"status":1,"numberReward":["1",null],"promotion":[2.5,3],"detail":[4,"B"]})",
             {"true|kinds=0,3 details=,B badges=0,0 default=0 crab=0|"}},
            {"no numberReward", R"({"status":1,"promotion":[2],"detail":["A"]})", {}},
            {"null numberReward", R"({"status":1,"numberReward":null})", {}},
            {"a refusal carries msg", R"({"status":0,"msg":"A","message":"B"})", {"false|none|A"}},
            {"a refusal without msg", R"({"status":5})", {"false|none|"}},
            {"a text status", R"({"status":"1","numberReward":[]})", {}},
            {"no status", R"({"numberReward":[]})", {}},
            {"not JSON", "oops", {}},
            {"top-up only: the built-in banners answer a refusal",
             R"({"status":0,"msg":"A"})",
             {topup},
             true},
            {"top-up only: even an empty reply", "", {topup}, true},
        });
}

// A success needs notifications to be present: a popup alone gets no callback. Notifications of
// another type count as an empty list. A refusal does call back, with no record, while a text
// status stays silent.
TEST_F(MailBonusRepliesTest, AnnounmentListReadsPopupAndNotifications) {
    // Each entry reads id|title|content|type|typecontent|datecreated|unread. Only a JSON true
    // means unread: of the four entries in the readCount case, false, a missing member and the
    // number 1 all count as read, which gives 3. The popup counts as present when it has a title
    // or a msg, so an empty object gives false.
    run("GetAnnounmentList",
        [this](const Record& r) {
            server->GetAnnounmentList(
                {guard, [r](AnnounmentInfo* info) { r(describe::announcements(info)); }});
        },
        {
            {"every field",
             R"({"status":1,"popup":{"title":"T","msg":"M"},"notifications":[{"id":3,)"
             R"("title":"A","content":"C","type":0,"typecontent":9,"datecreated":"d",)"
             R"("unread":true}]})",
             {"popup=true|T|M read=0 [3|A|C|0|9|d|true]"}},
            {"a popup with a title only",
             R"({"status":1,"popup":{"title":"A"},"notifications":[]})",
             {"popup=true|A| read=0 []"}},
            {"a popup with a msg only",
             R"({"status":1,"popup":{"msg":"M"},"notifications":[]})",
             {"popup=true||M read=0 []"}},
            {"an empty popup",
             R"({"status":1,"popup":{},"notifications":[]})",
             {"popup=false|| read=0 []"}},
            {"a popup that is not an object",
             R"({"status":1,"popup":"A","notifications":[]})",
             {"popup=false|| read=0 []"}},
            {"readCount counts what is not unread",
             R"({"status":1,"notifications":[{"id":1,"unread":true},{"id":2,"unread":false},)"
             R"({"id":3},{"id":4,"unread":1}]})",
             {"popup=false|| read=3 [1|||0|0||true; 2|||0|0||false; 3|||0|0||false; "
              "4|||0|0||false]"}},
            {"notifications that are not a list",
             R"({"status":1,"notifications":{}})",
             {"popup=false|| read=0 []"}},
            {"a popup without notifications", R"({"status":1,"popup":{"title":"A"}})", {}},
            {"a refusal", R"({"status":0,"msg":"x"})", {"none"}},
            {"a text status", R"({"status":"1","notifications":[]})", {}},
        });
}

// Two statuses are in play: the outer one decides between success and refusal, and the one inside
// an element is that reward's own state. On success the outer msg is dropped; on refusal msg is
// passed on and history is ignored, even when it has entries.
TEST_F(MailBonusRepliesTest, LevelRewardListAndClaim) {
    // Elements read id|level|status|value. Amounts wrap to signed 32 bits: 4294967396 is 2^32 +
    // 100 and gives 100, while 2147483653 is 2^31 + 5 and gives -2147483648 + 5 = -2147483643.
    // Fractions and text give 0 instead of being converted.
    run("GetLevelRewardList",
        [this](const Record& r) {
            server->GetLevelRewardList(
                {guard, [r](engine::RefVector<LevelRewardInfo> list, bool ok, std::string msg) {
                     r(describe::levelRewards(list) + "|" + flag(ok) + "|" + msg);
                 }});
        },
        {
            {"an element's own status",
             R"({"status":1,"msg":"m","history":[{"id":1,"level":2,"status":2,"value":-5}]})",
             {"[1|2|2|-5]|true|"}},
            {"amounts keep their low 32 bits",
             R"({"status":1,"history":[{"value":4294967396},{"value":2147483653},)"
             R"({"value":12.5},{"id":"12"}]})",
             {"[0|0|0|100; 0|0|0|-2147483643; 0|0|0|0; 0|0|0|0]|true|"}},
            {"an empty history", R"({"status":1,"history":[]})", {"[]|true|"}},
            {"a history that is not a list", R"({"status":1,"history":"x"})", {"[]|true|"}},
            {"no history", R"({"status":1})", {}},
            {"null history", R"({"status":1,"history":null})", {}},
            {"a refusal ignores its history",
             R"({"status":0,"msg":"x","history":[{"id":1}]})",
             {"[]|false|x"}},
            {"not JSON", "x", {}},
        });
    const auto claim = resultCall([this](auto cb) { server->GetLevelReward(cb, "2"); });
    // Shared by the level reward and coffer claims, which have to treat these replies alike. If
    // one of them is meant to differ, it needs a table of its own.
    const std::vector<Case> claims = {
        {"success carries no message", R"({"status":1,"msg":"m"})", {"true|"}},
        {"a refusal carries msg", R"({"status":3,"msg":"m"})", {"false|m"}},
        {"a refusal without msg", R"({"status":0})", {"false|"}},
        {"a text status", R"({"status":"1"})", {}},
    };
    run("GetLevelReward", claim, claims);
    run("GetReward", resultCall([this](auto cb) { server->GetReward(cb, "7", "2"); }), claims);
}

// Both info calls hand over a record only for status 1 and none for another number. Without a
// status, gold hour makes no callback at all.
TEST_F(MailBonusRepliesTest, GoldHourAndReceiveGoldStates) {
    // Outcomes read status|msg|timecd|goldhourid|canget|value. canget has to be a JSON true, so a
    // 1 reads as false, and the value 4294967396 keeps its low 32 bits, 100.
    run("GetGoldHourInfo",
        [this](const Record& r) {
            server->GetGoldHourInfo({guard, [r](GoldHourInfo* i) { r(describe::goldHour(i)); }});
        },
        {
            {"every field",
             R"({"status":1,"msg":"M","timecd":3600,"goldhourid":7,"canget":true,)"
             R"("value":4294967396})",
             {"1|M|3600|7|true|100"}},
            {"a canget of 1 is false", R"({"status":1,"canget":1})", {"1||0|0|false|0"}},
            {"a refusal", R"({"status":2,"msg":"x"})", {"none"}},
            {"no status", R"({"msg":"x"})", {}},
        });
    // Outcomes read status|msg|givemoneyid|canget|value. Members of the wrong type fall back to
    // empty, 0 or false and the record is still delivered.
    run("GetReceiveGoldInfo",
        [this](const Record& r) {
            server->GetReceiveGoldInfo(
                {guard, [r](ReceiveGoldInfo* i) { r(describe::receiveGold(i)); }});
        },
        {
            {"every field",
             R"({"status":1,"msg":"M","givemoneyid":11,"canget":true,"value":-5})",
             {"1|M|11|true|-5"}},
            {"wrong types",
             R"({"status":1,"msg":5,"givemoneyid":"11","value":"5"})",
             {"1||0|false|0"}},
            {"a refusal", R"({"status":0})", {"none"}},
        });
    // Shared by both claims. Their callback carries a flag alone, so the refusal's msg leaves no
    // trace in the outcome, and a text status gives silence instead of false.
    const std::vector<Case> claims = {
        {"status 1", R"({"status":1})", {"true"}},
        {"status 0", R"({"status":0,"msg":"x"})", {"false"}},
        {"a text status", R"({"status":"1"})", {}},
    };
    run("GetGoldHour", flagCall([this](auto cb) { server->GetGoldHour(cb); }), claims);
    run("GetReceiveGold", flagCall([this](auto cb) { server->GetReceiveGold(cb); }), claims);
}

// The section's type decides how content is read: type 1 takes it as text, while types 0 and 2
// take it as a list of rows. Content of the other shape is dropped and the section itself stays,
// with neither text nor rows.
TEST_F(MailBonusRepliesTest, VipUserSectionsByType) {
    // Sections read type|title|text| [rows], and each row date|result|vippoint. In the table case
    // the second row has only a numeric date, which reads as empty, so the row becomes "||0".
    run("GetVipUserInfo",
        [this](const Record& r) {
            server->GetVipUserInfo(
                {guard, [r](engine::RefVector<VipUserInfo> list, bool ok, std::string msg) {
                     r(describe::vipUser(list) + "|" + flag(ok) + "|" + msg);
                 }});
        },
        {
            {"a text section",
             R"({"status":1,"items":[{"type":1,"title":"A","content":"B"}]})",
             {"[1|A|B| []]|true|"}},
            {"a table section",
             R"({"status":1,"items":[{"type":2,"title":"A","content":[{"date":"d",)"
             R"("result":"r","vippoint":5},{"date":7}]}]})",
             {"[2|A|| [d|r|5; ||0]]|true|"}},
            {"a table section without content",
             R"({"status":1,"items":[{"type":2}]})",
             {"[2||| []]|true|"}},
            {"a text section whose content is a list",
             R"({"status":1,"items":[{"type":1,"content":[{"date":"d"}]}]})",
             {"[1||| []]|true|"}},
            {"a table section whose content is text",
             R"({"status":1,"items":[{"type":0,"content":"B"}]})",
             {"[0||| []]|true|"}},
            {"items that are not a list", R"({"status":1,"items":5})", {"[]|true|"}},
            {"no items", R"({"status":1})", {}},
            {"a refusal", R"({"status":0,"msg":"x"})", {"[]|false|x"}},
        });
}

// Unlike the level rewards, this call answers a refusal or a missing history with an empty list,
// and its callback has no flag to tell those apart from an empty coffer. Only a reply that is not
// JSON gives no callback.
TEST_F(MailBonusRepliesTest, CofferRewardsWhateverTheStatus) {
    // Entries read date|title|type|id|value|expiretime. Here id and type must be text, so 17 and 2
    // read as empty. The expiry is kept as a float: 16777217 is 2^24 + 1, which a float cannot
    // hold, and becomes 16777216. It must be sent as an integer, since 3599.5 gives 0.
    run("GetRewardInfo",
        [this](const Record& r) {
            server->GetRewardInfo(
                {guard, [r](engine::RefVector<RewardInfo> list) { r(describe::rewards(list)); }});
        },
        {
            {"every field",
             R"({"status":1,"history":[{"id":"c1","type":"2","title":"T","date":"d",)"
             R"("value":15000,"expiretime":86400}]})",
             {"[d|T|2|c1|15000|86400.0]"}},
            {"an expiry rounds to the nearest float",
             R"({"status":1,"history":[{"expiretime":16777217}]})",
             {"[||||0|16777216.0]"}},
            {"id and type sent as numbers are empty",
             R"({"status":1,"history":[{"id":17,"type":2,"expiretime":3599.5}]})",
             {"[||||0|0.0]"}},
            {"no history", R"({"status":1})", {"[]"}},
            {"a refusal", R"({"status":0,"history":[{"id":"c1"}]})", {"[]"}},
            {"not JSON", "x", {}},
        });
}

using SlideTextDataTest = engine::testing::EngineTest;

// A repeat of 0 means no limit, so even five showings do not finish the text. Otherwise it is
// finished once showCount reaches repeat: with a repeat of 2, one showing is not enough and two
// are.
TEST_F(SlideTextDataTest, FinishesAfterItsRepeatsUnlessUnlimited) {
    struct Case {
        int repeat;
        int shown;
        bool finished;
    } cases[] = {{0, 0, false}, {0, 5, false}, {2, 1, false}, {2, 2, true}, {1, 1, true}};
    for (const Case& c : cases) {
        SlideTextData* text = SlideTextData::create();
        // Stops the test here on a null, since the lines below write through the pointer.
        ASSERT_NE(text, nullptr);
        text->repeat = c.repeat;
        text->showCount = c.shown;
        EXPECT_EQ(text->isFinish(), c.finished) << c.repeat << "/" << c.shown;
    }
}

}  // namespace
