/*
 * Exercises the avatar upload, coin exchanges, phone card top-ups and store purchases of a
 * logged-in player, mostly by checking that repeated or simultaneous calls take effect once. The
 * fixture starts a fresh simulator for each test and logs in, and with() adds that session to the
 * parameters of a call. Balances are read back through the service itself, so the tests see what a
 * client would see.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../service/TestService.h"
#include "http/HttpCall.h"

namespace {

const char* const kUser = "nguoichoi01";
const char* const kPassword = "matkhau0001";
// Only the eight signature bytes of a PNG followed by 64 zero bytes, 72 in all. It cannot be
// decoded as an image, yet the upload test expects it to be taken, so the simulator's picture
// check must not need more than this.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');

// The client's upload body, its file part's header written as the client writes it.
std::string uploadBody(const std::string& token, const std::string& user,
                       const std::string& picture) {
    const std::string text = "Content-type: text/plain; charset=\"utf-8\"\r\n\r\n";
    // Each boundary line is "--" plus the boundary named in post()'s default type, and the last
    // one has "--" after it as well; changing the boundary means changing both places. The odd
    // spaces in the file part are sent on purpose, and the name avatar.jpg is sent whatever the
    // bytes are.
    return "\r\n--C4CA8000\r\nContent-Disposition: form-data; name=\"sessiontoken\"\r\n" + text +
           token + "\r\n--C4CA8000\r\nContent-Disposition: form-data; name=\"username\"\r\n" +
           text + user +
           "\r\n--C4CA8000\r\nContent-Disposition: form-data; name=\"file\" ; "
           "filename=\"avatar.jpg\" \r\nContent-type: application/octet-stream \r\n\r\n" +
           picture + "\r\n--C4CA8000--\r\n";
}

// A member of a reply, or null when it has none.
const rapidjson::Value& member(const rapidjson::Value& v, const char* key) {
    // Static, so that the reference handed back outlives the call. Since a missing member gives a
    // null value, intOf(member(...), ...) ends in -999 rather than a failed access.
    static const rapidjson::Value none;
    if (!v.IsObject()) return none;
    auto found = v.FindMember(key);
    return found == v.MemberEnd() ? none : found->value;
}

class ProfileShopServiceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take a started
    // simulator and a valid token for granted.
    void SetUp() override {
        ASSERT_TRUE(service.started().ok) << service.started().error;
        token = service.login(kUser, kPassword);
        ASSERT_FALSE(token.empty());
    }

    TestService::Params user() const { return {{"username", kUser}, {"sessiontoken", token}}; }

    TestService::Params with(TestService::Params params) const {
        // insert leaves an existing entry alone, so a username or token already in the parameters
        // wins over the fixture's.
        params.insert({"username", kUser});
        params.insert({"sessiontoken", token});
        return params;
    }

    // A failed call shows up as -999 coins, not as 0.
    int64_t coins() const {
        const auto reply = service.get("user/statistics", user());
        return intOf(member(reply.json, "statistics"), "coin");
    }

    test_http::Reply post(const std::string& path, const std::string& body,
                          const std::string& type = "multipart/form-data; boundary=C4CA8000") {
        return test_http::post(service.started().port, path, body, type);
    }

    TestService service;
    std::string token;
};

// The upload address is taken from the version reply, as the client learns it, and the cases then
// post to that address and to one other path.
TEST_F(ProfileShopServiceTest, UploadAnswersOnlyAtTheAddressItGivesOut) {
    const auto info = service.get("system/version", {{"version", "1.33"}, {"username", kUser}});
    const std::string upload = textOf(info.json, "uploadserver");
    const std::string origin = "http://127.0.0.1:" + std::to_string(service.started().port);
    ASSERT_EQ(upload, origin + "/media");

    // The cases run in order on one simulator and depend on it: the first two accepted uploads
    // must get the numbers 1 and 2 after the account's id. Refusals still answer with HTTP 200 and
    // carry status 0 in the JSON; only the wrong path gives 404. The large picture is 4 MiB plus
    // the 72 bytes of kPng, so its picture part alone is over 4 MiB.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string type;
        int httpStatus;
        int64_t status;  // -999: no JSON status
        std::string url;
    } cases[] = {
        {"a picture", "/media/upload", uploadBody(token, kUser, kPng),
         "multipart/form-data; boundary=C4CA8000", 200, 1, upload + "/avatars/100001-1.jpg"},
        {"each upload its own address", "/media/upload", uploadBody(token, kUser, kPng),
         "multipart/form-data; boundary=C4CA8000", 200, 1, upload + "/avatars/100001-2.jpg"},
        {"not a picture", "/media/upload", uploadBody(token, kUser, "GIF89a"),
         "multipart/form-data; boundary=C4CA8000", 200, 0, ""},
        {"no picture", "/media/upload", uploadBody(token, kUser, ""),
         "multipart/form-data; boundary=C4CA8000", 200, 0, ""},
        {"too large", "/media/upload",
         uploadBody(token, kUser, kPng + std::string(4 * 1024 * 1024, 'x')),
         "multipart/form-data; boundary=C4CA8000", 200, 0, ""},
        {"another account's name", "/media/upload", uploadBody(token, "daigia888", kPng),
         "multipart/form-data; boundary=C4CA8000", 200, 0, ""},
        {"no session", "/media/upload", uploadBody("", kUser, kPng),
         "multipart/form-data; boundary=C4CA8000", 200, 0, ""},
        {"not a form", "/media/upload", kPng, "application/octet-stream", 200, 0, ""},
        {"another path", "/service/upload", uploadBody(token, kUser, kPng),
         "multipart/form-data; boundary=C4CA8000", 404, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = post(c.path, c.body, c.type);
        EXPECT_EQ(result.status, c.httpStatus);
        rapidjson::Document json;
        json.Parse(result.body.c_str());
        EXPECT_EQ(intOf(json, "status"), c.status) << result.body;
        // For a refusal the expected address is empty, which textOf also gives when the reply has
        // no such member.
        EXPECT_EQ(textOf(json, "url"), c.url);
    }
    // The account's newest avatar is served where its address says; the one it replaced is gone.
    const auto newest = service.get(upload.substr(origin.size()) + "/avatars/100001-2.jpg");
    EXPECT_EQ(newest.httpStatus, 200);
    EXPECT_EQ(newest.body, kPng);
    // The first upload did answer with this address, so the 404 shows that the second upload took
    // it out of service.
    EXPECT_EQ(service.get(upload.substr(origin.size()) + "/avatars/100001-1.jpg").httpStatus, 404);
}

// Exchanges running side by side never spend more than the balance, and each gets its own id.
TEST_F(ProfileShopServiceTest, ConcurrentExchangesSpendTheBalanceOnce) {
    // The seed gives this account 1,500,000 coins, so at 120,000 each 12 exchanges fit and 60,000
    // coins remain. The 20 attempts are more than fit, which forces some to be refused.
    const int64_t balance = coins();
    const int64_t cost = 120000;  // reward 103
    const int attempts = 20;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < attempts; ++i) {
        // The threads share the fixture but only call its const methods, and the successes are
        // counted in an atomic because several may finish together.
        threads.emplace_back([&] {
            const auto reply = service.get("system/redeemcard", with({{"itemid", "103"}}));
            if (intOf(reply.json, "status") == 1) ++done;
        });
    }
    // All threads must have ended before the count and the balance are compared, or a late
    // exchange could change either one.
    for (auto& t : threads) t.join();
    EXPECT_EQ(done, balance / cost);
    EXPECT_EQ(coins(), balance % cost);

    const auto history = service.get("system/redeemhistory", user());
    const rapidjson::Value& entries = member(history.json, "cards");
    ASSERT_TRUE(entries.IsArray()) << history.body;
    // A set drops duplicates, so two exchanges with the same id would leave it smaller than the
    // number of successes.
    std::set<int64_t> ids;
    for (const auto& entry : entries.GetArray()) ids.insert(intOf(entry, "id"));
    EXPECT_EQ(ids.size(), static_cast<size_t>(done));

    // Cancelling the same exchange twice at once refunds it once.
    const std::string id = std::to_string(*ids.begin());
    std::atomic<int> refunded{0};
    std::thread a([&] {
        // The comparison adds 1 for an accepted refund and 0 for a refusal.
        refunded +=
            intOf(service.get("system/redeemhistory_refund", with({{"historyId", id}})).json,
                  "status") == 1;
    });
    std::thread b([&] {
        refunded +=
            intOf(service.get("system/redeemhistory_refund", with({{"historyId", id}})).json,
                  "status") == 1;
    });
    a.join();
    b.join();
    EXPECT_EQ(refunded, 1);
    // One refund on top of the remainder: 60,000 + 120,000 = 180,000. A second refund would show
    // here as 300,000.
    EXPECT_EQ(coins(), balance % cost + cost);
}

// Each phone card and each store receipt tops up once, whoever sends it.
TEST_F(ProfileShopServiceTest, CardsAndReceiptsTopUpOnce) {
    const std::string other = service.login("daigia888", "daigia8888");
    ASSERT_FALSE(other.empty());
    // The card is kept without any session, so that the first account can send it through with()
    // and the second with its own name and token.
    const TestService::Params card = {{"cardtype", "VNP"},
                                      {"cardprice", "200000"},
                                      {"serial", "30000000001"},
                                      {"code", "300000000001"}};
    const auto first = service.get("system/topupbycard", with(card));
    EXPECT_EQ(intOf(first.json, "status"), 1) << first.body;
    TestService::Params again = card;
    again.insert({"username", "daigia888"});
    again.insert({"sessiontoken", other});
    const auto second = service.get("system/topupbycard", again);
    // The second account has never used this card, so the refusal must come from the card being
    // spent and not from a limit on the account.
    EXPECT_EQ(intOf(second.json, "status"), 0);
    EXPECT_EQ(textOf(second.json, "message"), "Thẻ không hợp lệ hoặc đã được sử dụng");

    // The price is what is refused here: the message differs from the one for a used card.
    const TestService::Params wrongPrice = {
        {"cardtype", "VTT"}, {"cardprice", "30000"}, {"serial", "1"}, {"code", "2"}};
    EXPECT_EQ(textOf(service.get("system/topupbycard", with(wrongPrice)).json, "message"),
              "Mệnh giá thẻ không hợp lệ");

    const std::string receipt =
        R"({"orderId":"GPA.9","productId":"vn.tolvane.xu.22k","purchaseToken":"t-9"})";
    // The signature is made over exactly the text sent as receiptdata; a change of even one space
    // in the receipt would need a new signature.
    const TestService::Params purchase = {{"receiptdata", receipt},
                                          {"price", "22000"},
                                          {"signature", TestService::signature(receipt)}};
    const auto bought = service.get("inapppurchase/verifyiapandroid", with(purchase));
    EXPECT_EQ(intOf(bought.json, "status"), 1) << bought.body;
    // This purchase follows a card top-up on the same account, and the bonus belongs to the first
    // top-up of either kind.
    EXPECT_EQ(intOf(bought.json, "firstBonus"), 0) << "the card was the first top-up";
    EXPECT_EQ(intOf(bought.json, "price"), -999) << "a store purchase carries no card price";
    // The identical call is sent again, signature included, so only the earlier credit can make it
    // fail.
    EXPECT_EQ(intOf(service.get("inapppurchase/verifyiapandroid", with(purchase)).json, "status"),
              0);
    const TestService::Params unsigned_ = {{"receiptdata", receipt}, {"price", "22000"}};
    // Store replies carry their text in "msg", unlike the card replies above, which use "message".
    EXPECT_EQ(textOf(service.get("inapppurchase/verifyiapandroid", with(unsigned_)).json, "msg"),
              "Giao dịch không hợp lệ hoặc đã được xử lý");
}

}  // namespace
