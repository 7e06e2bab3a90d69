/*
 * Scripts replies for the shop calls and checks what their callbacks receive, including wrong
 * types, missing members and refusals. Each test wraps a call in a Sender and hands it with a
 * table to run(), which compares the recorded texts; the describe() overloads turn records into
 * those texts. An empty outcome list means that the callback must not run, which differs from
 * running with an empty list, written "[]". The last test leaves the table aside to look at two
 * calls that overlap.
 */
#include <string>
#include <vector>

#include "ProfileShopFixture.h"
#include "engine/base/RefVector.h"
#include "net/records/BuyCardHistoryInfo.h"
#include "net/records/BuyCardInfo.h"
#include "net/records/ItemCardInfo.h"

namespace {

std::string describe(const engine::RefVector<ItemCardInfo>& cards) {
    std::string out = "[";
    for (const ItemCardInfo* c : cards) {
        // Longer than one character means that a card already follows the bracket, so the
        // separator goes between entries only and an empty list gives "[]".
        if (out.size() > 1) out += ", ";
        out += std::to_string(c->price) + "/" + std::to_string(c->value) + "/" +
               std::to_string(c->bonus) + "/" + c->productId;
    }
    return out + "]";
}

std::string describe(const BuyCardInfo* r) {
    // Refusals hand over no record, and this keeps their outcome a comparable text.
    if (!r) return "none";
    return "price=" + std::to_string(r->price) + " coin=" + std::to_string(r->coin) +
           " first=" + std::to_string(r->firstBonus) + "/" + std::to_string(r->firstBonusCoin) +
           " user=" + std::to_string(r->userCoin) + " vip=" + std::to_string(r->vipLevel);
}

std::string describe(const engine::RefVector<BuyCardHistoryInfo>& history) {
    std::string out = "[";
    for (const BuyCardHistoryInfo* h : history) {
        if (out.size() > 1) out += ", ";
        out += h->datetime + "|" + h->code + "|" + h->type + "|" + std::to_string(h->price) + "|" +
               std::to_string(h->coin);
    }
    return out + "]";
}

// The coin amount is 2^32 + 100, beyond 32 bits, and is expected to read as its low 32 bits, 100.
const char* const kTopUp =
    R"({"status":1,"price":50000,"coin":4294967396,"firstBonus":100,"firstBonusCoin":55000,)"
    R"("userCoin":1610000,"viplevel":2})";

class ShopCallsTest : public ProfileShopFixture {
protected:
    // Gives both top-up calls the same outcome form, result|message|record, so that one scripted
    // reply can be run through either. They differ in the first part: a flag for the card, one of
    // three answers for the receipt.
    Sender topUp(bool store) {
        return [this, store](const Record& record) {
            // The record function is captured by value because the reply arrives in settle(),
            // after the Sender has returned and the function object passed to it is gone.
            ServerModel::BuyCardCallback callback{
                guard, [record](bool ok, std::string m, BuyCardInfo* r) {
                    record(flag(ok) + "|" + m + "|" + describe(r));
                }};
            if (store) {
                server->VerifyReceipt(
                    {guard,
                     [record](ServerModel::ReceiptAnswer a, std::string m, BuyCardInfo* r) {
                         record(answerName(a) + "|" + m + "|" + describe(r));
                     }},
                    "{}", "22000", "sig");
            } else {
                server->BuyCoinByCard(callback, "VTT", "50000", "1", "2");
            }
        };
    }
};

TEST_F(ShopCallsTest, CardListRepliesAreRead) {
    const Sender cards = [this](const Record& record) {
        server->GetListCardInfoByType(
            {guard, [record](engine::RefVector<ItemCardInfo> c) { record(describe(c)); }}, "VTT");
    };
    // An absent list or a status given as text yields no callback, while null, a non-array or a
    // refusal yields an empty list. Numbers keep their low 32 bits, so 4294967297 reads 1 and
    // 4294967296 reads 0. Members of another type read 0 or empty, and even the bare 7 in the
    // array produces an entry.
    run("GetListCardInfoByType", cards,
        {
            {"cards in order",
             R"({"status":1,"cards":[{"price":10000,"value":12000,"bonus":20,"productid":"p1"},)"
             R"({"price":4294967297,"value":20000}]})",
             {"[10000/12000/20/p1, 1/20000/0/]"}},
            {"empty", R"({"status":1,"cards":[]})", {"[]"}},
            {"absent", R"({"status":1})", {}},
            {"null", R"({"status":1,"cards":null})", {"[]"}},
            {"not an array", R"({"status":1,"cards":{"price":1}})", {"[]"}},
            {"refused", R"({"status":0,"cards":[{"price":1}]})", {"[]"}},
            {"status as text", R"({"status":"1","cards":[]})", {}},
            {"members of another type",
             R"({"status":1,"cards":[{"price":"10000","value":1.5,"bonus":4294967296,)"
             R"("productid":3},7]})",
             {"[0/0/0/, 0/0/0/]"}},
        });
}

TEST_F(ShopCallsTest, TopUpRepliesAreRead) {
    // Absent members read 0 without stopping the callback, and so does the fractional 12.5. Only a
    // reply without a status, or one that is not an object, stays unanswered; the text "1" counts
    // as a refusal here, unlike in the card list.
    run("BuyCoinByCard", topUp(false),
        {
            {"card top-up",
             kTopUp,
             {"true||price=50000 coin=100 first=100/55000 user=1610000 vip=2"}},
            {"no presence test",
             R"({"status":1,"coin":100000})",
             {"true||price=0 coin=100000 first=0/0 user=0 vip=0"}},
            {"a fractional amount reads 0",
             R"({"status":1,"coin":12.5,"userCoin":5})",
             {"true||price=0 coin=0 first=0/0 user=5 vip=0"}},
            {"refused with the server's message",
             R"({"status":2,"message":"Lỗi","msg":"x"})",
             {"false|Lỗi|none"}},
            {"status as text is a refusal",
             R"({"status":"1","message":"Thẻ sai"})",
             {"false|Thẻ sai|none"}},
            {"no status", R"({"coin":1})", {}},
            {"not an object", "[1]", {}},
        });
    // Receipts take their message from "msg", so a reply with "message" gives an empty one. Of the
    // refusals tried, only the one with code 2101 settles the receipt; a missing code or 8001
    // leaves it undecided. The price stays 0 although the reply holds 50000.
    run("VerifyReceipt", topUp(true),
        {
            {"store purchase has no card price",
             kTopUp,
             {"credited||price=0 coin=100 first=100/55000 user=1610000 vip=2"}},
            {"refused with the other message member",
             R"({"status":2,"message":"Lỗi"})",
             {"not decided||none"}},
            {"refused without a code", R"({"status":0,"msg":"Giao dịch lỗi"})",
             {"not decided|Giao dịch lỗi|none"}},
            {"refused as a bad or used receipt", R"({"status":0,"code":2101,"msg":"m"})",
             {"receipt refused|m|none"}},
            {"refused for the session", R"({"status":0,"code":8001,"msg":"m"})",
             {"not decided|m|none"}},
            {"status as text is a refusal", R"({"status":"1","msg":"m"})",
             {"not decided|m|none"}},
        });
}

TEST_F(ShopCallsTest, TopUpHistoryAndReportRepliesAreRead) {
    const Sender history = [this](const Record& record) {
        server->GetBuyCardHistory(
            {guard, [record](engine::RefVector<BuyCardHistoryInfo> h) { record(describe(h)); }});
    };
    // A status given as text brings an empty list here, whereas the card list makes no callback
    // for it. In the second entry the price is text and reads 0, and 4294967297 again reads 1.
    run("GetBuyCardHistory", history,
        {
            {"entries in order",
             R"({"status":1,"cards":[{"datetime":"d1","code":"c1","type":"VTT","price":50000,)"
             R"("coin":55000},{"price":"1","coin":4294967297}]})",
             {"[d1|c1|VTT|50000|55000, |||0|1]"}},
            {"refused", R"({"status":0,"cards":[{"code":"c"}]})", {"[]"}},
            {"status as text is a refusal", R"({"status":"1","cards":[{"code":"c"}]})", {"[]"}},
            {"absent", R"({"status":1})", {}},
            {"null", R"({"status":1,"cards":null})", {"[]"}},
        });

    const Sender report = [this](const Record& record) {
        server->BuyCardReport(
            {guard, [record](bool ok, std::string m) { record(flag(ok) + "|" + m); }}, "lỗi", "VTT",
            "50000", "1", "2", "26/12/2026");
    };
    // The server's message is passed on for a refusal only; on success it is dropped, hence
    // "true|" with nothing behind it.
    run("BuyCardReport", report,
        {
            {"taken, its message not read", R"({"status":1,"msg":"Đã ghi nhận"})", {"true|"}},
            {"refused", R"({"status":0,"msg":"Thiếu"})", {"false|Thiếu"}},
            {"status as text", R"({"status":"1"})", {}},
        });
}

// The tabs and the two promotion notices hand the reply text on, JSON or not.
TEST_F(ShopCallsTest, TextRepliesAreHandedOnAsTheyCame) {
    const Sender tabs = [this](const Record& record) {
        server->GetListCardPayment({guard, [record](const char* text) { record(text); }});
    };
    // Even an empty reply has to reach the callback, as one empty text.
    run("GetListCardPayment", tabs,
        {
            {"JSON",
             R"({"status":1,"tabs":[{"code":"VTT","value":"Viettel"}]})",
             {R"({"status":1,"tabs":[{"code":"VTT","value":"Viettel"}]})"}},
            {"bare text", "error", {"error"}},
            {"empty", "", {""}},
        });
    const Sender notice = [this](const Record& record) {
        server->GetDepositCardInfo({guard, [record](std::string text) { record(text); }});
    };
    // In the second case the body holds a real tab character. It comes out as a backslash and a t
    // with a space on either side, while text that is not JSON passes unchanged.
    run("GetDepositCardInfo", notice,
        {
            {"JSON",
             R"({"status":1,"content":"Khuyến mãi"})",
             {R"({"status":1,"content":"Khuyến mãi"})"}},
            {"a raw tab inside a text escaped",
             "{\"content\":\"a\tb\"}",
             {"{\"content\":\"a \\t b\"}"}},
            {"not JSON", "Service Unavailable", {"Service Unavailable"}},
        });
}

TEST_F(ShopCallsTest, PromotionNoticesShareOneSlot) {
    injectReply("GetDepositCardInfo", "first");
    injectReply("GetDepositCardInfoFirst", "second");
    std::vector<std::string> early, late;
    // Both calls are made before any reply is dispatched. The second callback replaces the first
    // in the shared slot, so it receives both replies, in the order of the calls, and the first
    // never runs.
    server->GetDepositCardInfo({guard, [&early](std::string t) { early.push_back(t); }});
    server->GetDepositCardInfoFirst({guard, [&late](std::string t) { late.push_back(t); }});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(late, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
