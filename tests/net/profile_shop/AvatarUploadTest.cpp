/*
 * Tests the avatar upload from both ends. Some tests let it run against a CapturePeer on the
 * loopback address and compare what arrived with a body spelled out by hand. Others pass a ready
 * HttpResponse straight to onHttpRequestCompleted, so that odd or failed replies need no socket.
 * SetUp points the upload server in GameModel at the peer and stores the user name and session
 * token that the body must carry. Callbacks write into locals of the test, and a local left empty
 * shows that no callback ran.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CapturePeer.h"
#include "ProfileShopFixture.h"
#include "engine/device/HttpRequest.h"
#include "engine/device/HttpResponse.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "support/ScratchFolder.h"

namespace {

using engine::network::HttpRequest;
using engine::network::HttpResponse;

// A picture with zero bytes inside, which must travel whole.
const std::string kPicture =
    std::string("\x89PNG\r\n\x1a\n\0\0\x01\xff", 12) + "IDAT" + std::string(3000, '\0') + "IEND";

// The multipart text is written out rather than built from parts, so a change of one byte in the
// client shows up. That covers the line break before the first delimiter and the odd spaces in the
// file part's headers. The closing delimiter differs from the others by its trailing "--".
std::string expectedBody(const std::string& picture) {
    // The literals up to the plus sign are one string by the time it applies. Adding a std::string
    // copies the picture by its length, so zero bytes inside it do not cut the body short.
    return "\r\n--C4CA8000\r\n"
           "Content-Disposition: form-data; name=\"sessiontoken\"\r\n"
           "Content-type: text/plain; charset=\"utf-8\"\r\n"
           "\r\n"
           "tok-1"
           "\r\n--C4CA8000\r\n"
           "Content-Disposition: form-data; name=\"username\"\r\n"
           "Content-type: text/plain; charset=\"utf-8\"\r\n"
           "\r\n"
           "nguoichoi01"
           "\r\n--C4CA8000\r\n"
           "Content-Disposition: form-data; name=\"file\" ; filename=\"avatar.jpg\" \r\n"
           "Content-type: application/octet-stream \r\n"
           "\r\n" +
           picture + "\r\n--C4CA8000--\r\n";
}

class AvatarUploadTest : public ProfileShopFixture {
protected:
    void SetUp() override {
        ProfileShopFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a peer
        // that has no port.
        ASSERT_TRUE(peer.ok());
        // The client adds "/upload" to this address, which is why the tests expect the target
        // "/media/upload".
        setUploadServer(peer.origin() + "/media");
        UserInfo* user = UserModel::Instance()->getUserInfo();
        user->userName = "nguoichoi01";
        user->sessionToken = "tok-1";
        // The local name ends in .png, yet the expected body names the part avatar.jpg: the name
        // sent does not follow the file.
        picturePath = folder.write("avatar.png", kPicture);
    }

    static void setUploadServer(const std::string& address) {
        GameModel::Instance()->getGameInfo()->uploadServer = address;
    }

    // Uploads and waits for the callback; "" when none ran.
    std::string upload(const std::string& path) {
        // Even a refusal without an address writes "false|", so an empty text can only mean that
        // the callback has not run yet.
        std::string outcome;
        server->UploadAvatarPhoto(
            {guard, [&outcome](bool ok, std::string url) { outcome = flag(ok) + "|" + url; }},
            path);
        EXPECT_FALSE(blockerUp()) << "the upload shows no blocker";
        EXPECT_TRUE(stepUntil([&outcome] { return !outcome.empty(); }));
        return outcome;
    }

    CapturePeer peer;
    test_support::ScratchFolder folder;
    std::string picturePath;
};

TEST_F(AvatarUploadTest, PostsTheTokenTheNameAndTheWholePicture) {
    // The picture column is what the file part must hold, not what is on disk. The second case
    // names a path that was not written and still expects a complete request and a normal answer.
    struct Case {
        const char* what;
        std::string path;
        std::string picture;
    } cases[] = {
        {"a picture with zero bytes", picturePath, kPicture},
        {"a file that cannot be read gives an empty file part", picturePath + ".missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scripted before the upload starts, because the peer takes its reply from the queue as
        // soon as it has read the request.
        peer.script({200, R"({"status":1,"url":"https://cdn.example/a.jpg"})"});
        EXPECT_EQ(upload(c.path), "true|https://cdn.example/a.jpg");
        // The peer stores a request before it answers it, so once upload() has returned, the last
        // entry is the one just sent.
        const CapturePeer::Request sent = peer.requests().back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.target, "/media/upload");
        EXPECT_EQ(sent.headers.at("content-type"), "multipart/form-data; boundary=C4CA8000");
        EXPECT_EQ(sent.body, expectedBody(c.picture));
    }
}

// The upload's reply, handed to its completion as the HTTP client would.
TEST_F(AvatarUploadTest, RepliesAreRead) {
    // An empty outcomes list means the callback must not run at all. That differs from "false|",
    // where it runs and reports a refusal: status 2 gives "false|", while the text "1" gives
    // nothing.
    struct Case {
        const char* what;
        bool exchanged;
        std::string body;
        std::vector<std::string> outcomes;
    } cases[] = {
        {"stored",
         true,
         R"({"status":1,"url":"https://cdn.example/a.jpg"})",
         {"true|https://cdn.example/a.jpg"}},
        {"stored without an address", true, R"({"status":1})", {"true|"}},
        {"an address that is no text", true, R"({"status":1,"url":5})", {"true|"}},
        {"refused", true, R"({"status":2,"url":"https://cdn.example/a.jpg"})", {"false|"}},
        {"status as text", true, R"({"status":"1","url":"u"})", {}},
        {"no status", true, R"({"url":"u"})", {}},
        {"not an object", true, R"(["u"])", {}},
        {"not JSON", true, "<html>busy</html>", {}},
        {"empty", true, "", {}},
        {"spread over lines", true, "{\n\"status\":1,\n\"url\":\"u\"\n}\n", {"true|u"}},
        {"a raw line feed inside the address",
         true,
         "{\"status\":1,\"url\":\"a\nb\"}",
         {"true|a\nb"}},
        {"a zero byte ends the reply",
         true,
         std::string(R"({"status":1,"url":"u"})") + '\0' + "junk",
         {"true|u"}},
        {"the exchange failed", false, R"({"status":1,"url":"u"})", {}},
    };
    // An upload server that is not taken stores the callback and sends nothing.
    setUploadServer("");
    std::vector<std::string> outcomes;
    // One call stores the callback for the whole table. Each case below reuses it, so the test
    // also relies on the callback staying stored after it has run.
    server->UploadAvatarPhoto(
        {guard,
         [&outcomes](bool ok, std::string url) { outcomes.push_back(flag(ok) + "|" + url); }},
        picturePath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, since the same vector collects the outcomes of the whole table.
        outcomes.clear();
        HttpResponse response(std::make_shared<HttpRequest>());
        response.setSucceed(c.exchanged);
        response.setResponseCode(c.exchanged ? 200 : 500);
        // Copied by iterator range, so an embedded zero byte and what follows it reach the reader,
        // and an empty body stays empty.
        response.getResponseData()->assign(c.body.begin(), c.body.end());
        server->onHttpRequestCompleted(nullptr, &response);
        EXPECT_EQ(outcomes, c.outcomes);
    }
    // A missing response must be survived as well. The check after it works because the last case
    // of the table leaves outcomes empty; a case that records something would have to go before
    // it.
    server->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(outcomes.empty());
}

// The upload puts no blocker up, so its failure takes none down: another call's blocker stays.
TEST_F(AvatarUploadTest, FailedUploadLeavesAnotherCallsBlockerUp) {
    // Holding the reply keeps GetUserOnline pending, and with it the blocker, while the failed
    // upload is delivered.
    sim::RawReply held;
    held.body = R"({"status":1,"onlineusers":3})";
    held.hold = true;
    ASSERT_TRUE(service().injectRawReply("GetUserOnline", held));
    // Starts at -1 because 0 is what this call reports for a refused reply, so 3 at the end can
    // only come from the held one.
    int online = -1;
    server->GetUserOnline({guard, [&online](int n) { online = n; }});
    ASSERT_TRUE(stepUntil([this] { return service().heldReplyCount() == 1; }));
    ASSERT_TRUE(blockerUp());

    HttpResponse failed(std::make_shared<HttpRequest>());
    failed.setResponseCode(503);
    server->onHttpRequestCompleted(nullptr, &failed);
    // The null response takes the other failure path, which must leave the blocker alone too.
    server->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(blockerUp());
    EXPECT_EQ(blockerExtraShows(), 0);

    // The other call must still finish normally once its reply is let go.
    service().releaseHeldReplies();
    ASSERT_TRUE(settle());
    EXPECT_EQ(online, 3);
    EXPECT_EQ(blockerExtraShows(), 0);
}

// The body carries the session token: only https, or http to this machine, gets it.
TEST_F(AvatarUploadTest, UploadServerOutsideTheTrustedFormsGetsNothing) {
    const std::string port = peer.origin().substr(peer.origin().rfind(':'));
    // 127.1 reaches this machine, but is not a form the check takes; a request sent there would
    // reach the peer.
    for (const std::string& address :
         {"http://127.1" + port + "/media", std::string("ftp://127.0.0.1") + port,
          std::string("https://"), std::string()}) {
        SCOPED_TRACE(address);
        setUploadServer(address);
        bool called = false;
        server->UploadAvatarPhoto({guard, [&called](bool, std::string) { called = true; }},
                                  picturePath);
        EXPECT_FALSE(called);
    }
    // A proper upload at the end makes the silence above measurable: the peer must hold exactly
    // one request. Nothing is scripted, so the peer's default reply, status 1 without an address,
    // gives "true|".
    setUploadServer(peer.origin() + "/media");
    EXPECT_EQ(upload(picturePath), "true|");
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0].target, "/media/upload");
}

// Both uploads are in flight when the second callback replaces the first in their common slot. The
// second must therefore run twice and the first not at all.
TEST_F(AvatarUploadTest, NewestCallbackAnswersEveryPendingUpload) {
    peer.script({200, R"({"status":1,"url":"one"})"});
    peer.script({200, R"({"status":1,"url":"two"})"});
    std::vector<std::string> first, second;
    server->UploadAvatarPhoto({guard, [&first](bool, std::string url) { first.push_back(url); }},
                              picturePath);
    server->UploadAvatarPhoto({guard, [&second](bool, std::string url) { second.push_back(url); }},
                              picturePath);
    // Waiting for two entries is the real check: if each upload kept its own callback, second
    // would stop at one and the wait would fail.
    ASSERT_TRUE(stepUntil([&second] { return second.size() == 2; }));
    EXPECT_TRUE(first.empty());
    std::sort(second.begin(), second.end());  // each on a thread of its own: either may be first
    EXPECT_EQ(second, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
