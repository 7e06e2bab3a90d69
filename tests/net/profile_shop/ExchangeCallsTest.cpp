/*
 * Checks how replies to the reward exchange calls are turned into callback arguments. Each Sender
 * makes one server call whose callback writes its result as text through a Record, and run() pairs
 * that Sender with a table of replies and expected texts. The describe() overloads flatten the
 * record lists, so that a whole reply is compared as one string. In the tables, "[]" stands for a
 * callback given an empty list, while an empty brace list stands for no callback at all.
 */
#include <functional>
#include <string>
#include <vector>

#include "ProfileShopFixture.h"
#include "engine/base/RefVector.h"
#include "net/records/ChangeRewardCardInfo.h"
#include "net/records/ChangeRewardCardListInfo.h"
#include "net/records/ChangeRewardHistoryInfo.h"
#include "net/records/ChangeRewardItemInfo.h"
#include "net/records/ChangeRewardItemListInfo.h"

namespace {

// Fields are separated but not named, so a missing one shows as an empty place: a group with just
// the name "Mobi" becomes "{Mobi|||:}". The outer brackets make an empty list visible as "[]".
std::string describe(const engine::RefVector<ChangeRewardCardListInfo>& groups) {
    std::string out;
    for (const ChangeRewardCardListInfo* g : groups) {
        out += "{" + g->name + "|" + g->title + "|" + g->link + "|" + g->url + ":";
        for (const ChangeRewardCardInfo* c : g->cards) {
            out += " " + std::to_string(c->itemId) + "/" + c->price + "/" +
                   std::to_string(c->value) + "/" + c->cardType;
        }
        out += "}";
    }
    return "[" + out + "]";
}

// An item without model and manufacture reads "3/B//500000/", with nothing between or after the
// slashes.
std::string describe(const engine::RefVector<ChangeRewardItemListInfo>& groups) {
    std::string out;
    for (const ChangeRewardItemListInfo* g : groups) {
        out += "{" + g->name + ":";
        for (const ChangeRewardItemInfo* i : g->items) {
            out += " " + std::to_string(i->itemId) + "/" + i->name + "/" + i->model + "/" +
                   std::to_string(i->value) + "/" + i->manufacture;
        }
        out += "}";
    }
    return "[" + out + "]";
}

// The flag is written as a word, so an entry built from an object without usable members is
// "{0||||||||0|0|final}".
std::string describe(const engine::RefVector<ChangeRewardHistoryInfo>& history) {
    std::string out;
    for (const ChangeRewardHistoryInfo* h : history) {
        out += "{" + std::to_string(h->id) + "|" + h->datetime + "|" + h->type + "|" + h->typeName +
               "|" + h->itemName + "|" + h->requestState + "|" + h->code + "|" + h->serial + "|" +
               std::to_string(h->price) + "|" + std::to_string(h->coin) + "|" +
               (h->cancel ? "cancel" : "final") + "}";
    }
    return "[" + out + "]";
}

class ExchangeCallsTest : public ProfileShopFixture {
protected:
    // Turns a call that takes a ResultCallback into a Sender recording "true|message" or
    // "false|message". The inner lambda copies record, because the reply may come after the Sender
    // has returned and its reference parameter is gone.
    Sender result(std::function<void(ServerModel::ResultCallback)> call) {
        return [this, call](const Record& record) {
            call({guard, [record](bool ok, std::string m) { record(flag(ok) + "|" + m); }});
        };
    }
};

TEST_F(ExchangeCallsTest, RewardListRepliesAreRead) {
    // The list is described inside the callback, so no record is kept beyond it.
    const Sender cards = [this](const Record& record) {
        server->GetChangeRewardCardList(
            {guard,
             [record](engine::RefVector<ChangeRewardCardListInfo> g) { record(describe(g)); }});
    };
    // Three outcomes are told apart. A status other than the number 1, the text "1" included,
    // gives an empty list even when groups are present. A missing status, or items absent or null,
    // gives no callback. Items of another type give an empty list. Inside a card, the text "7" is
    // no itemid and reads as 0, a numeric price reads as empty text, and the value 4294967297,
    // which is 2^32 + 1, keeps its low 32 bits and becomes 1.
    run("GetChangeRewardCardList", cards,
        {
            {"groups and their cards in order",
             R"({"status":1,"items":[{"name":"Viettel","title":"T","link":"l","url":"u",)"
             R"("items":[{"itemid":101,"price":"10.000","value":12000,"cardtype":"VTT"},)"
             R"({"itemid":102,"price":"50.000","value":4294967297}]},{"name":"Mobi"}]})",
             {"[{Viettel|T|l|u: 101/10.000/12000/VTT 102/50.000/1/}{Mobi|||:}]"}},
            {"types taken strictly",
             R"({"status":1,"items":[{"items":[{"itemid":"7","price":100000}]}]})",
             {"[{|||: 0//0/}]"}},
            {"a group whose rewards are not an array",
             R"({"status":1,"items":[{"name":"A","items":3}]})",
             {"[{A|||:}]"}},
            {"empty", R"({"status":1,"items":[]})", {"[]"}},
            {"absent", R"({"status":1})", {}},
            {"null", R"({"status":1,"items":null})", {}},
            {"not an array", R"({"status":1,"items":"x"})", {"[]"}},
            {"refused", R"({"status":0,"items":[{"name":"A"}]})", {"[]"}},
            {"status as text is a refusal", R"({"status":"1","items":[{"name":"A"}]})", {"[]"}},
            {"no status", R"({"items":[]})", {}},
        });

    // Same reply shape as the cards, a list of groups with an inner "items" array, but with other
    // members and a group that has only a name.
    const Sender items = [this](const Record& record) {
        server->GetChangeRewardItemList(
            {guard,
             [record](engine::RefVector<ChangeRewardItemListInfo> g) { record(describe(g)); }});
    };
    // A short table: it repeats the absent and refused cases to show that this call draws the same
    // line between no callback and an empty list.
    run("GetChangeRewardItemList", items,
        {
            {"groups and their items",
             R"({"status":1,"items":[{"name":"A","items":[{"itemid":3,"name":"B","value":500000}]},)"
             R"({"name":"C","items":[{"itemid":4,"name":"D","model":"M","value":1,)"
             R"("manufacture":"S"}]}]})",
             {"[{A: 3/B//500000/}{C: 4/D/M/1/S}]"}},
            {"absent", R"({"status":1})", {}},
            {"refused", R"({"status":0})", {"[]"}},
        });
}

TEST_F(ExchangeCallsTest, HistoryRepliesAreRead) {
    // The entries arrive under "cards" here, not under "items" as in the two reward lists.
    const Sender history = [this](const Record& record) {
        server->GetChangeRewardHistoryList(
            {guard,
             [record](engine::RefVector<ChangeRewardHistoryInfo> h) { record(describe(h)); }});
    };
    // The number 1 and the text "true" do not set cancel; the JSON value true does. The price
    // 4294967297 is cut to 1 as in the card list, while the coin amount 6000000 fits and stays
    // whole.
    run("GetChangeRewardHistoryList", history,
        {
            {"every member",
             R"({"status":1,"cards":[{"id":9,"datetime":"d","type":"ITEM","typename":"Điện thoại",)"
             R"("itemname":"A15","requeststate":"Chờ","code":"c","serial":"s","price":4294967297,)"
             R"("coin":6000000,"cancel":true}]})",
             {"[{9|d|ITEM|Điện thoại|A15|Chờ|c|s|1|6000000|cancel}]"}},
            {"cancel only for JSON true",
             R"({"status":1,"cards":[{"cancel":1},{"cancel":"true"},{"cancel":false}]})",
             {"[{0||||||||0|0|final}{0||||||||0|0|final}{0||||||||0|0|final}]"}},
            {"absent", R"({"status":1})", {}},
            {"null", R"({"status":1,"cards":null})", {}},
            {"refused", R"({"status":0,"cards":[{"id":1}]})", {"[]"}},
            {"status as text is a refusal", R"({"status":"1","cards":[{"id":1}]})", {"[]"}},
        });
}

TEST_F(ExchangeCallsTest, ExchangeAndCancellationRepliesAreRead) {
    // Shared by the card and the item exchange, which must read replies alike. A message counts on
    // refusal and is dropped on success, so status 1 with "A" gives "true|". A status sent as text
    // runs no callback here, whereas the lists above treat it as a refusal.
    const std::vector<Case> exchange = {
        {"done, its message not read", R"({"status":1,"msg":"A"})", {"true|"}},
        {"refused", R"({"status":0,"msg":"Không đủ Xu"})", {"false|Không đủ Xu"}},
        {"refused without a message", R"({"status":3})", {"false|"}},
        {"status as text", R"({"status":"1"})", {}},
    };
    run("ChangeRewardCard", result([this](auto cb) { server->ChangeRewardCard(cb, "101"); }),
        exchange);
    run("ChangeRewardItem", result([this](auto cb) { server->ChangeRewardItem(cb, "201"); }),
        exchange);
    // Has its own table because the cancellation passes its message on in both outcomes: the same
    // reply with "A" gives "true|A".
    run("ChangeRewardHistory", result([this](auto cb) { server->ChangeRewardHistory(cb, "12"); }),
        {
            {"cancelled, its message read", R"({"status":1,"msg":"A"})", {"true|A"}},
            {"refused", R"({"status":0,"msg":"Không thể hủy"})", {"false|Không thể hủy"}},
            {"status as text", R"({"status":"1","msg":"A"})", {}},
        });
}

}  // namespace
