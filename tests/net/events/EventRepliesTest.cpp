/*
 * Feeds hand-written JSON replies to the event calls of ServerModel and checks what reaches their
 * callbacks. Each test hands run() a call name, a sender built by the fixture's rule, list, codes
 * or claim, and a table of cases; run() plants the body, makes the call and compares the text of
 * the callbacks. Together the tables pin one contract: a reply without an integer status, or a
 * success without the table its call needs, gives no callback, while wrong types deeper down turn
 * into zeros, empty strings or empty lists. Calls whose replies share a shape share a table.
 */
#include <functional>
#include <string>
#include <vector>

#include "EventCallsFixture.h"
#include "net/ServerModel.h"

namespace {

// Each case: the reply the call gets and what its callback received, one line per call back.
struct Case {
    // Goes into the failure trace beside the call name, which tells cases apart when one table
    // runs for several calls.
    const char* what;
    // Often written as several raw string literals that join into one; a comma just before a
    // closing parenthesis and quote is part of the JSON.
    std::string body;
    // A vector, so that no callback, one callback and an unwanted second one all compare as
    // different values.
    std::vector<std::string> outcomes;
};

class EventRepliesTest : public EventCallsFixture {
protected:
    // `callName` is the simulator's name of the call that answers with each case's body.
    void run(const char* callName, const Sender& send, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(callName) + ": " + c.what);
            // The reply has to be planted before the call goes out, since call() both sends and
            // collects the outcomes.
            injectReply(callName, c.body);
            // EXPECT rather than ASSERT lets the remaining cases run after a mismatch. The exact
            // match also fails when a call that should stay silent answers.
            EXPECT_EQ(call(send), c.outcomes);
            // Checked after silent replies too, so that a dropped reply is held to the same
            // blocker count as an answered one.
            EXPECT_EQ(blockerExtraShows(), 0);
        }
    }
};

// An empty list means the callback did not run. That differs from one callback with empty values,
// such as "0||" or "[]|false|".
const std::vector<std::string> kNoCallback;

// The outcome reads status|msg|content and then the tables, if the call has them. On status 1 msg
// stays empty even when the reply carries one; on a refusal only msg is taken. A table that is
// missing or null stops the callback, but one of another type, such as the text "x" or {}, counts
// as an empty table.
TEST_F(EventRepliesTest, RuleRepliesCarryTheirStatusInTheRecord) {
    // Card rows print as num/money, reward rows as rank/num/dailyreward/endreward. In the case
    // with mixed card rows, null, 5 and the row with a quoted num and a fractional money all give
    // 0/0, so a bad row keeps its place. num 2147483648 does not fit a signed 32-bit int and reads
    // as 0, while money 4294967301 is 2^32 + 5 and keeps its low 32 bits, 5.
    run("GetVipVipCodeChatRule", rule(&ServerModel::GetVipVipCodeChatRule),
        {
            {"rule with both tables",
             R"({"status":1,"content":"R","items":[{"num":3,"money":5000}],)"
             R"("rewards":[{"rank":"Giải nhất","num":1,"dailyreward":100,"endreward":900}]})",
             {"1||R|[3/5000]|[Giải nhất/1/100/900]"}},
            {"empty tables, a message beside success",
             R"({"status":1,"msg":"m","content":"R","items":[],"rewards":[]})",
             {"1||R|[]|[]"}},
            {"no rewards", R"({"status":1,"content":"R","items":[{"num":2,"money":1000}]})",
             kNoCallback},
            {"null rewards", R"({"status":1,"content":"R","items":[],"rewards":null})",
             kNoCallback},
            {"no items", R"({"status":1,"content":"R","rewards":[]})", kNoCallback},
            {"items not an array",
             R"({"status":1,"content":"R","items":"x","rewards":[]})",
             {"1||R|[]|[]"}},
            {"card rows of every kind",
             R"({"status":1,"items":[null,5,{"num":"3","money":2.5},)"
             R"({"num":2147483648,"money":4294967301},{"num":-4,"money":-20}],"rewards":{}})",
             {"1|||[0/0, 0/0, 0/0, 0/5, -4/-20]|[]"}},
            {"refusal reads only msg",
             R"({"status":3,"msg":"x","content":"R","items":[{"num":1}],"rewards":[]})",
             {"3|x||[]|[]"}},
            {"refusal without msg", R"({"status":-1})", {"-1|||[]|[]"}},
            {"status as text", R"({"status":"1","content":"R","items":[],"rewards":[]})",
             kNoCallback},
        });
    // No table is needed here, so status 1 alone answers, with empty content. The msg 5 of the
    // last case is not a string and reads as empty, yet status 0 still gets its callback.
    run("GetRefundRule", rule(&ServerModel::GetRefundRule),
        {
            {"success needs nothing more", R"({"status":1})", {"1||"}},
            {"rule text", R"({"status":1,"content":"C","msg":"m"})", {"1||C"}},
            {"refusal", R"({"status":2,"msg":"x","content":"C"})", {"2|x|"}},
            {"refusal with msg not a string", R"({"status":0,"msg":5})", {"0||"}},
        });
    // Both cells of the row with num 1.5 and money "9" fall to 0, since neither a fraction nor a
    // quoted number is converted.
    run("GetNuoiCuaRule", rule(&ServerModel::GetNuoiCuaRule),
        {
            {"card table in order",
             R"({"status":1,"content":"C","items":[{"num":2,"money":1000},{"num":5,"money":-20}]})",
             {"1||C|[2/1000, 5/-20]"}},
            {"no items", R"({"status":1,"content":"C"})", kNoCallback},
            {"null items", R"({"status":1,"content":"C","items":null})", kNoCallback},
            {"items an object", R"({"status":1,"items":{"num":1}})", {"1|||[]"}},
            {"fraction and text",
             R"({"status":1,"items":[{"num":1.5,"money":"9"}]})",
             {"1|||[0/0]"}},
            {"refusal", R"({"status":0,"msg":"x","content":"C","items":[{"num":1}]})", {"0|x||[]"}},
        });
}

// List calls print the list, the ok flag and the message. Status 1 gives true with an empty
// message; a refusal gives false, its msg and an empty list, whatever items it carries. Missing
// items at the top level stay silent, but inside a group they only leave that group without
// winners.
TEST_F(EventRepliesTest, ListRepliesGiveTheListOkAndMessage) {
    // A group prints as dateCreated/kqxs with its winners in brackets, each as
    // rank/name/codeWin/deviation/coins. The winner holding just a quoted deviation becomes
    // ///0/0: three empty texts and two zeros.
    run("GetVipCodeChatAwardList", list(&ServerModel::GetVipCodeChatAwardList),
        {
            {"groups with and without winners",
             R"({"status":1,"items":[{"dateCreated":"d","kqxs":"k"},{"dateCreated":"e",)"
             R"("kqxs":"l","items":[{"rank":"1","name":"N","codeWin":"C","deviation":3,)"
             R"("coins":500},{"deviation":"3"}]}]})",
             {"[d/k[], e/l[1/N/C/3/500, ///0/0]]|true|"}},
            {"a group's items not an array",
             R"({"status":1,"items":[{"dateCreated":"d","items":"x"}]})",
             {"[d/[]]|true|"}},
            {"no items", R"({"status":1})", kNoCallback},
            {"refusal", R"({"status":3,"msg":"x","items":[{}]})", {"[]|false|x"}},
        });
    // Five elements go in and five codes come out: a numeric code, a missing key, null and a bare
    // string each leave an empty code instead of being skipped.
    run("GetVipCodeChatManageInfo", codes(&ServerModel::GetVipCodeChatManageInfo),
        {
            {"codes in order, others empty",
             R"({"status":1,"items":[{"code":"A1"},{"code":5},{},null,"B"]})",
             {"[A1, , , , ]|true|"}},
            {"null items", R"({"status":1,"items":null})", kNoCallback},
            {"refusal", R"({"status":0,"msg":"x"})", {"[]|false|x"}},
        });
    // Printed as title/dateCreated/id/value. The quoted id "12" reads as 0 and the value
    // 4294967301 as 5.
    run("GetVipCodeChatRewardInfo", list(&ServerModel::GetVipCodeChatRewardInfo),
        {
            {"rewards",
             R"({"status":1,"items":[{"title":"T","dateCreated":"D",)"
             R"("vipCodeChatDailyHistoryId":12,"value":50},)"
             R"({"vipCodeChatDailyHistoryId":"12","value":4294967301}]})",
             {"[T/D/12/50, //0/5]|true|"}},
        });
    // Keys match by exact case: the second row has the same names with small first letters and
    // prints as //0.
    run("GetVipCodeChatHistory", list(&ServerModel::GetVipCodeChatHistory),
        {
            {"capitalised keys only",
             R"({"status":1,"items":[{"Item":"I","DateCreate":"D","Coins":500},)"
             R"({"item":"i","dateCreate":"d","coins":1}]})",
             {"[I/D/500, //0]|true|"}},
            {"no items", R"({"status":1,"msg":"m"})", kNoCallback},
        });
    // Group e has an empty array and group f no items key at all, and both print empty brackets.
    run("GetRefundAwardList", list(&ServerModel::GetRefundAwardList),
        {
            {"groups of three, none and missing rows",
             R"({"status":1,"items":[{"dateCreated":"d","items":[{"name":"A","value":1},)"
             R"({"name":"B","value":2},{"name":"C","value":3}]},{"dateCreated":"e","items":[]},)"
             R"({"dateCreated":"f"}]})",
             {"[d[A/1, B/2, C/3], e[], f[]]|true|"}},
            {"refusal", R"({"status":2,"msg":"x"})", {"[]|false|x"}},
        });
    run("GetRefundManageInfo", list(&ServerModel::GetRefundManageInfo),
        {
            {"no items", R"({"status":1})", kNoCallback},
            {"empty", R"({"status":1,"items":[]})", {"[]|true|"}},
            {"records",
             R"({"status":1,"items":[{"dateCreated":"D","value":200}]})",
             {"[D/200]|true|"}},
        });
    // The amount prints before the id here, the other way round from GetVipCodeChatRewardInfo.
    run("GetRefundRewardInfo", list(&ServerModel::GetRefundRewardInfo),
        {
            {"amounts keep their low 32 bits",
             R"({"status":1,"items":[{"dateCreated":"D","title":"T","value":200,)"
             R"("giveBetMoneyId":9},{"value":4294967301},{"value":2.5}]})",
             {"[D/T/200/9, //5/0, //0/0]|true|"}},
        });
    run("GetNuoiCuaAwardList", list(&ServerModel::GetNuoiCuaAwardList),
        {
            {"a group without winners is listed",
             R"({"status":1,"items":[{"title":"G","items":[{"name":"N","codeWin":"C",)"
             R"("dateCreated":"D","coins":"5"}]},{"title":"H","items":null}]})",
             {"[G[N/C/D/0], H[]]|true|"}},
        });
    run("GetNuoiCuaManageInfo", codes(&ServerModel::GetNuoiCuaManageInfo),
        {
            {"codes", R"({"status":1,"items":[{"code":"X"},{"code":"Y"}]})", {"[X, Y]|true|"}},
        });
    // Ids and amounts treat a number too big for a signed 32-bit int differently. In the second
    // row both are 2147483648: the id becomes 0, while the amount keeps its bit pattern and turns
    // into -2147483648. 1e3 reads as 0 although its value is whole. The null row and the row with
    // a numeric title still hold their places, as //0/0.
    run("GetNuoiCuaRewardInfo", list(&ServerModel::GetNuoiCuaRewardInfo),
        {
            {"ids read as 32 bits, amounts as their low 32 bits",
             R"({"status":1,"msg":"m","items":[{"dateCreated":"D","title":"T","value":300,)"
             R"("feedCrabWinnerHistoryId":7},{"feedCrabWinnerHistoryId":2147483648,)"
             R"("value":2147483648},{"feedCrabWinnerHistoryId":-7,"value":-20},)"
             R"({"feedCrabWinnerHistoryId":"7","value":1e3},null,{"title":5}]})",
             {"[D/T/300/7, //-2147483648/0, //-20/-7, //0/0, //0/0, //0/0]|true|"}},
            {"no items", R"({"status":1})", kNoCallback},
            {"refusal ignores the items", R"({"status":0,"msg":"x","items":[{}]})", {"[]|false|x"}},
            {"refusal without msg", R"({"status":2})", {"[]|false|"}},
            {"not an object", R"([{"status":1,"items":[]}])", kNoCallback},
        });
}

// The daily lucky draw and Super Sunday read the same replies into their twin records.
TEST_F(EventRepliesTest, LuckyDrawRepliesReadAlikeForBothEvents) {
    // Pairs two calls with a single case table, so an expectation added to it is held against both
    // events.
    struct Twins {
        const char* dailyCall;
        EventCallsFixture::Sender daily;
        const char* sundayCall;
        EventCallsFixture::Sender sunday;
        // In the rule replies the prize table has to sit inside information; a data array beside
        // it stays silent. A count of 2147483648 reads as 0 there, but as an amount in a data row
        // it becomes -2147483648, and 4294967296 leaves 0. In the award lists a winner's money is
        // text: "1.000" passes unchanged and the number 5 gives an empty string. In the manage
        // replies sum comes from its own key and is not added up: sum 5 without records still
        // prints 5.
        std::vector<Case> cases;
    } twins[] = {
        {"GetDailyRewardRule",
         rule(&ServerModel::GetDailyRewardRule),
         "GetSuperSundayRule",
         rule(&ServerModel::GetSuperSundayRule),
         {
             {"counts and prize table",
              R"({"status":1,"information":{"regulation":"Q","firstprize":1,"secondprize":2,)"
              R"("encouragementprize":10,"data":[{"time":"A","firstprize":500,)"
              R"("secondprize":200,"encouragementprize":50},{"time":"B"}]}})",
              {"1|||Q|1/2/10|[A/500/200/50, B/0/0/0]"}},
             {"empty prize table",
              R"({"status":1,"information":{"regulation":"Q","data":[]}})",
              {"1|||Q|0/0/0|[]"}},
             {"counts are 32-bit, amounts keep their low 32 bits",
              R"({"status":1,"information":{"firstprize":2147483648,"secondprize":2.5,)"
              R"("encouragementprize":"3","data":[null,{},{"firstprize":2147483648,)"
              R"("secondprize":4294967296,"encouragementprize":-5},)"
              R"({"firstprize":1e6,"secondprize":2.5}]}})",
              {"1||||0/0/0|[/0/0/0, /0/0/0, /-2147483648/0/-5, /0/0/0]"}},
             {"prize table not an array",
              R"({"status":1,"information":{"data":"x"}})",
              {"1||||0/0/0|[]"}},
             {"prize table beside information",
              R"({"status":1,"information":{"regulation":"Q"},"data":[]})", kNoCallback},
             {"information null", R"({"status":1,"information":null})", kNoCallback},
             {"information not an object", R"({"status":1,"information":"x"})", kNoCallback},
             {"status alone", R"({"status":1})", kNoCallback},
             {"refusal reads only msg",
              R"({"status":0,"msg":"x","information":{"regulation":"Q","data":[]}})",
              {"0|x|||0/0/0|[]"}},
             {"refusal without msg", R"({"status":-3})", {"-3||||0/0/0|[]"}},
         }},
        {"GetDailyRewardAwardList",
         list(&ServerModel::GetDailyRewardAwardList),
         "GetSuperSundayAwardList",
         list(&ServerModel::GetSuperSundayAwardList),
         {
             {"draws, tiers and winners",
              R"({"status":1,"history":[{"title":"D1","data":[{"title":"T1","data":[)"
              R"({"prize":"P","money":"1.000","name":"N"},{"prize":"P2","money":5,"name":"M"}]},)"
              R"({"title":"T2"}]},{"title":"D2"}]})",
              {"[D1[T1[P/1.000/N, P2//M], T2[]], D2[]]|true|"}},
             {"null elements at every level",
              R"({"status":1,"msg":"m","history":[null,{"data":[null,{"data":[null]}]}]})",
              {"[[], [[], [//]]]|true|"}},
             {"history not an array", R"({"status":1,"history":"x"})", {"[]|true|"}},
             {"no history", R"({"status":1})", kNoCallback},
             {"null history", R"({"status":1,"history":null})", kNoCallback},
             {"refusal", R"({"status":0,"msg":"x","history":[{"title":"D"}]})", {"[]|false|x"}},
         }},
        {"GetDailyRewardManageInfo",
         rule(&ServerModel::GetDailyRewardManageInfo),
         "GetSuperSundayManageInfo",
         rule(&ServerModel::GetSuperSundayManageInfo),
         {
             {"total and records",
              R"({"status":1,"sum":150000,"history":[{"date":"d1","money":100000},)"
              R"({"date":"d2","money":50000}]})",
              {"1||150000|[d1/100000, d2/50000]"}},
             {"no records yet", R"({"status":1,"sum":5,"history":[]})", {"1||5|[]"}},
             {"no history", R"({"status":1,"sum":5})", kNoCallback},
             {"null history", R"({"status":1,"history":null})", kNoCallback},
             {"odd values",
              R"({"status":1,"msg":"m","sum":4294967301,"history":[null,{"date":5,)"
              R"("money":12.5},{"money":"100"}]})",
              {"1||5|[/0, /0, /0]"}},
             {"refusal reads only msg",
              R"({"status":0,"msg":"x","sum":5,"history":[{"date":"d"}]})",
              {"0|x|0|[]"}},
             {"refusal without msg", R"({"status":3})", {"3||0|[]"}},
         }},
        {"GetDailyRewardRewardInfo",
         list(&ServerModel::GetDailyRewardRewardInfo),
         "GetSuperSundayRewardInfo",
         list(&ServerModel::GetSuperSundayRewardInfo),
         {
             {"winnings in order, repeated ids kept",
              R"({"status":1,"msg":"m","reward":[{"id":1,"money":100,"content":"C",)"
              R"("datetime":"T"},{"id":1,"money":-1},{}]})",
              {"[T/C/100/1, //-1/1, //0/0]|true|"}},
             {"ids and amounts of other kinds",
              R"({"status":1,"reward":[{"id":"12"},{"id":12.0},{"id":2147483648},)"
              R"({"money":4294967301},{"money":2147483648},{"money":1.5},{"money":"7"}]})",
              {"[//0/0, //0/0, //0/0, //5/0, //-2147483648/0, //0/0, //0/0]|true|"}},
             {"empty", R"({"status":1,"reward":[]})", {"[]|true|"}},
             {"no reward", R"({"status":1})", kNoCallback},
             {"null reward", R"({"status":1,"reward":null})", kNoCallback},
             {"refusal", R"({"status":0,"msg":"x","reward":[{"id":1}]})", {"[]|false|x"}},
         }},
    };
    // Both events get the same bodies and must give the same text; the call name in the trace
    // shows which one differs.
    for (const Twins& t : twins) {
        run(t.dailyCall, t.daily, t.cases);
        run(t.sundayCall, t.sunday, t.cases);
    }
}

TEST_F(EventRepliesTest, ClaimsAnswerOkAndTheRefusalText) {
    // One table serves the five claim calls, and outcomes read ok|text. Status has to be written
    // as an integer within 32 bits: "1", 1.0 and 4294967297, whose low 32 bits are 1, stay silent
    // instead of passing as success. Inside msg an escaped zero ends the text, a raw line feed
    // survives and a raw tab comes out with a space on each side.
    const std::vector<Case> cases = {
        {"success ignores msg", R"({"status":1,"msg":"m"})", {"true|"}},
        {"refusal", R"({"status":0,"msg":"Đã nhận rồi"})", {"false|Đã nhận rồi"}},
        {"refusal without msg", R"({"status":2})", {"false|"}},
        {"msg not a string", R"({"status":-1,"msg":7})", {"false|"}},
        {"raw tab and line feed inside msg",
         "{\"status\":0,\"msg\":\"a\nb\tc\"}",
         {"false|a\nb \t c"}},
        {"escaped zero ends msg", R"({"status":0,"msg":"a\u0000b"})", {"false|a"}},
        {"the first of two equal keys counts",
         R"({"status":0,"msg":"a","msg":"b","status":1})",
         {"false|a"}},
        {"status as text", R"({"status":"1"})", kNoCallback},
        {"status with a fraction", R"({"status":1.0})", kNoCallback},
        {"status beyond 32 bits", R"({"status":4294967297})", kNoCallback},
        {"not an object", R"([{"status":1}])", kNoCallback},
        {"not JSON", "<html>", kNoCallback},
    };
    run("GetVipCodeChatReward", claim(&ServerModel::GetVipCodeChatReward), cases);
    run("GetRefundReward", claim(&ServerModel::GetRefundReward), cases);
    run("GetNuoiCuaReward", claim(&ServerModel::GetNuoiCuaReward), cases);
    run("GetDailyRewardReward", claim(&ServerModel::GetDailyRewardReward), cases);
    run("GetSuperSundayReward", claim(&ServerModel::GetSuperSundayReward), cases);
}

}  // namespace
