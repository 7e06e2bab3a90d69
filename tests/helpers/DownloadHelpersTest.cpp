/*
 * Tests GUtils::GetDataFromUrl and GUtils::SaveBufferToFile against a real local server and a
 * scratch folder. A download test starts a request, waits until the reply is in MainThreadQueue,
 * then drains that queue itself, and it is the drain that runs the callback. The callback writes
 * into local variables or a Requester, so the checks belong after the drain. Tests with a
 * Requester also watch its reference count and destruction, to pin down who owns it while a
 * download runs. The save tests skip the network and compare files on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpClient.h"
#include "engine/device/HttpResponse.h"
#include "engine/testing/EngineTest.h"
#include "support/PictureServer.h"
#include "support/ScratchFolder.h"
#include "util/GUtils.h"

namespace helpers_test {
namespace {

namespace fs = std::filesystem;
using engine::network::HttpClient;
using engine::network::HttpResponse;

// The length of 16 is given because the bytes hold NULs: built from the bare literal, the string
// would stop after 8 bytes.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Waits for a real socket or thread, never longer than the bound.
template <class Done>
bool pollUntil(Done done, std::chrono::seconds bound = std::chrono::seconds(20)) {
    // A steady clock keeps changes of the wall clock out of the wait. The condition is tested
    // before the deadline, so one that already holds gives true even with a bound of zero.
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A screen stand-in that notes its own death, so a call into it after it is gone shows.
class Requester : public engine::Ref {
public:
    // The flag belongs to the test and must outlive this object, because the destructor writes to
    // it and the test reads it once the object is gone.
    explicit Requester(bool* destroyed) : destroyed_(destroyed) {}
    ~Requester() override { *destroyed_ = true; }
    void onPicture(HttpClient*, HttpResponse* response) {
        ++calls;
        succeeded = response->isSucceed();
        tag = response->getHttpRequest()->getTag();
    }

    int calls = 0;
    bool succeeded = false;
    std::string tag;

private:
    bool* destroyed_;
};

// A file that can't be opened reads as an empty string, just like an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the test goes on. An existing file is truncated first.
    std::ofstream(path, std::ios::binary) << bytes;
}

class DownloadHelpersTest : public engine::testing::EngineTest {
protected:
    // Lets the client's thread finish, then runs the main-thread queue, as a frame would.
    bool deliver() {
        // A false result means nothing was queued within pollUntil's 20 seconds. The queue is
        // drained in either case, and the callbacks run inside this call, on the test's thread.
        bool arrived = pollUntil([] { return engine::MainThreadQueue::instance().pending() > 0; });
        engine::MainThreadQueue::instance().drain();
        return arrived;
    }

    void SetUp() override {
        engine::testing::EngineTest::SetUp();
        server.set("avatar.jpg", kPicture);
        // A picture header, then bytes without end while the client reads them.
        server.setEndless("endless.jpg", kPicture);
    }

    test_support::PictureServer server;
    test_support::ScratchFolder folder;
};

TEST_F(DownloadHelpersTest, ReplyComesOnTheMainThreadWithItsTagAndBody) {
    ASSERT_TRUE(server.ok());
    // A default thread id stands for no thread, so the comparison below can't pass unless the
    // callback ran and set it.
    std::thread::id calledOn;
    std::vector<char> body;
    bool succeeded = false;
    std::string tag;
    int calls = 0;
    GUtils::GetDataFromUrl(
        server.url("avatar.jpg").c_str(),
        [&](HttpClient*, HttpResponse* response) {
            ++calls;
            calledOn = std::this_thread::get_id();
            succeeded = response->isSucceed();
            body = *response->getResponseData();
            tag = response->getHttpRequest()->getTag();
        },
        "0cc175b9c0f1b6a831c399e269772661.jpg");

    // deliver() would drain at once. Here the wait and the drain are apart, so the zero count can
    // be checked while the reply is already queued.
    ASSERT_TRUE(pollUntil([] { return engine::MainThreadQueue::instance().pending() > 0; }));
    EXPECT_EQ(calls, 0) << "the reply waits for the main thread";
    engine::MainThreadQueue::instance().drain();

    ASSERT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(std::string(body.begin(), body.end()), kPicture);
    EXPECT_EQ(tag, "0cc175b9c0f1b6a831c399e269772661.jpg");
}

TEST_F(DownloadHelpersTest, FailedExchangesStillCallBackWithAFailure) {
    ASSERT_TRUE(server.ok());
    const std::vector<std::string> urls = {
        server.url("missing.jpg"),
        "http://127.0.0.1:1/avatar.jpg",  // nothing listens there
        "",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        int calls = 0;
        // Starts as true, so the check for failure passes only if the callback wrote to it.
        bool succeeded = true;
        GUtils::GetDataFromUrl(
            url.c_str(),
            [&](HttpClient*, HttpResponse* response) {
                ++calls;
                succeeded = response->isSucceed();
            },
            "x.jpg");
        ASSERT_TRUE(deliver());
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(succeeded);
    }
}

TEST_F(DownloadHelpersTest, ARequesterStillHeldGetsTheReply) {
    ASSERT_TRUE(server.ok());
    bool destroyed = false;
    Requester* screen = new Requester(&destroyed);
    // The lambda holds a bare pointer. Handing the screen over as the last argument as well is
    // what ties the callback to the screen's life.
    GUtils::GetDataFromUrl(
        server.url("avatar.jpg").c_str(),
        [screen](HttpClient* c, HttpResponse* r) { screen->onPicture(c, r); }, "a.jpg", screen);
    ASSERT_TRUE(deliver());

    EXPECT_EQ(screen->calls, 1);
    EXPECT_TRUE(screen->succeeded);
    EXPECT_EQ(screen->tag, "a.jpg");
    EXPECT_EQ(screen->getReferenceCount(), 1u) << "the download let go of its hold";
    EXPECT_FALSE(destroyed);
    screen->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(DownloadHelpersTest, ARequesterGoneBeforeTheReplyIsFreedAtOnceAndNeverCalled) {
    ASSERT_TRUE(server.ok());
    const std::vector<std::string> urls = {server.url("avatar.jpg"), server.url("missing.jpg")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        bool destroyed = false;
        // Counted outside the screen, because the screen's own counter is gone with it by the time
        // of the check.
        int calls = 0;
        Requester* screen = new Requester(&destroyed);
        // The callback writes into the screen: it must not run once the screen is let go.
        GUtils::GetDataFromUrl(
            url.c_str(),
            [screen, &calls](HttpClient* c, HttpResponse* r) {
                ++calls;
                screen->onPicture(c, r);
            },
            "a.jpg", screen);
        EXPECT_EQ(screen->getReferenceCount(), 1u) << "the download holds no reference";
        screen->release();  // the screen closes while the picture is on its way
        EXPECT_TRUE(destroyed) << "not kept alive by the download";

        // A reply is queued even though nobody is left to take it. Waiting for it matters: a zero
        // count before the drain would prove nothing.
        ASSERT_TRUE(deliver());
        EXPECT_EQ(calls, 0);
    }
}

// The download's thread ends while the screen that asked goes, before or after its reply: the
// screen's weak link is touched only on the main thread, so it is freed once and never touched
// after.
TEST_F(DownloadHelpersTest, ARequesterReleasedAsItsDownloadEndsIsLetGoOnTheMainThread) {
    ASSERT_TRUE(server.ok());
    for (bool releasedFirst : {true, false}) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(std::string(releasedFirst ? "released before" : "released after") +
                         " the reply, round " + std::to_string(round));
            bool destroyed = false;
            int calls = 0;
            Requester* screen = new Requester(&destroyed);
            GUtils::GetDataFromUrl(
                server.url("avatar.jpg").c_str(),
                [screen, &calls](HttpClient* c, HttpResponse* r) {
                    ++calls;
                    screen->onPicture(c, r);
                },
                "a.jpg", screen);
            // The reply is posted: the download's thread is ending right now.
            ASSERT_TRUE(
                pollUntil([] { return engine::MainThreadQueue::instance().pending() > 0; }));
            // With the release first, the drain finds the screen gone and calls nothing. Otherwise
            // the drain makes one call and the release after it drops the last reference. The
            // screen must be destroyed on both paths.
            if (releasedFirst) screen->release();
            engine::MainThreadQueue::instance().drain();
            if (!releasedFirst) screen->release();
            EXPECT_TRUE(destroyed);
            EXPECT_EQ(calls, releasedFirst ? 0 : 1);
        }
    }
}

TEST_F(DownloadHelpersTest, ABodyPastTheCapIsCutOffWhileItArrivesAsAFailure) {
    ASSERT_TRUE(server.ok());
    int calls = 0;
    bool succeeded = true;
    size_t bodySize = 1;
    // No requester is tied to this request, and the last argument caps the body at 64 * 1024 =
    // 65536 bytes. The server keeps sending, so without the cap the reply would not end.
    GUtils::GetDataFromUrl(
        server.url("endless.jpg").c_str(),
        [&](HttpClient*, HttpResponse* response) {
            ++calls;
            succeeded = response->isSucceed();
            bodySize = response->getResponseData()->size();
        },
        "endless.jpg", nullptr, 64 * 1024);
    ASSERT_TRUE(deliver()) << "a reply without end ends at the cap";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(bodySize, 0u) << "no part of the body is handed on";
}

TEST_F(DownloadHelpersTest, DownloadedPictureIsSavedUnderItsTag) {
    ASSERT_TRUE(server.ok());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // FileUtils is one shared instance, so the old path is kept here and put back afterwards. That
    // has to wait until deliver() returns, because the callback reads the writable path.
    std::string writable = files->getWritablePath();
    files->setWritablePath(folder.path());
    std::string saved;
    // What the screens do with an avatar: save it in the writable folder under the tag's name.
    GUtils::GetDataFromUrl(
        server.url("avatar.jpg").c_str(),
        [&](HttpClient*, HttpResponse* response) {
            if (!response->isSucceed()) return;
            saved = files->getWritablePath() + response->getHttpRequest()->getTag();
            EXPECT_TRUE(GUtils::SaveBufferToFile(response->getResponseData(), saved.c_str()));
        },
        "cached.jpg");
    ASSERT_TRUE(deliver());
    files->setWritablePath(writable);
    EXPECT_EQ(saved, folder.file("cached.jpg"));
    EXPECT_EQ(readFile(saved), kPicture);
}

TEST_F(DownloadHelpersTest, SavingReplacesTheFileOrReportsFailure) {
    writeFile(folder.file("blocker"), "a file where a folder is expected");
    struct Case {
        const char* name;
        std::string path;
        std::string oldContents;  // "" for no file before
        std::vector<char> bytes;
        bool written;
    };
    // The first case has a NUL in the middle, so the length must come from the buffer and not from
    // a terminator. In the replacing case ten old bytes give way to two: the file must read xy,
    // not xy23456789. The last three cases name places where the save must fail.
    const std::vector<Case> cases = {
        {"new file", folder.file("new.jpg"), "", {'a', '\0', 'b'}, true},
        {"empty buffer", folder.file("empty.jpg"), "", {}, true},
        {"longer file replaced", folder.file("old.jpg"), "0123456789", {'x', 'y'}, true},
        {"missing folder", folder.file("no/such/folder/a.jpg"), "", {'a'}, false},
        {"parent is a file", folder.file("blocker/a.jpg"), "", {'a'}, false},
        {"path is a folder", folder.path() + "/", "", {'a'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.oldContents.empty()) writeFile(c.path, c.oldContents);
        EXPECT_EQ(GUtils::SaveBufferToFile(&c.bytes, c.path.c_str()), c.written);
        if (c.written) {
            EXPECT_EQ(readFile(c.path), std::string(c.bytes.begin(), c.bytes.end()));
        } else {
            // Asks for a regular file and not for mere existence, because the last case's path is
            // a folder that does exist.
            EXPECT_FALSE(fs::is_regular_file(c.path));
        }
    }
    std::vector<char> bytes = {'a'};
    EXPECT_FALSE(GUtils::SaveBufferToFile(nullptr, folder.file("null.jpg").c_str()));
    EXPECT_FALSE(GUtils::SaveBufferToFile(&bytes, nullptr));
    EXPECT_FALSE(fs::exists(folder.file("null.jpg")));
}

TEST_F(DownloadHelpersTest, AnInterruptedSaveKeepsTheOldFileWhole) {
    std::string path = folder.file("avatar.jpg");
    writeFile(path, "the old picture");
    std::vector<char> bytes(4096, 'n');

    // The switch is static and so outlives this save. It is turned off right after, or the second
    // save below would stop early as well.
    engine::AtomicFile::setStopBeforeRenameForTesting(true);
    bool written = GUtils::SaveBufferToFile(&bytes, path.c_str());
    engine::AtomicFile::setStopBeforeRenameForTesting(false);

    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), "the old picture");

    // The next save of the picture takes away what the interrupted one left, once it is old.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        // rfind with position 0 can match only at the start, so this is a prefix test. avatar.jpg
        // itself lacks the .tmp- part and is passed over.
        if (entry.path().filename().string().rfind("avatar.jpg.tmp-", 0) == 0) {
            leftovers.push_back(entry.path());
            fs::last_write_time(entry.path(),
                                fs::file_time_type::clock::now() - std::chrono::minutes(1));
        }
    }
    ASSERT_EQ(1u, leftovers.size());
    ASSERT_TRUE(GUtils::SaveBufferToFile(&bytes, path.c_str()));
    EXPECT_FALSE(fs::exists(leftovers[0]));
    EXPECT_EQ(readFile(path), std::string(bytes.begin(), bytes.end()));
}

}  // namespace
}  // namespace helpers_test
