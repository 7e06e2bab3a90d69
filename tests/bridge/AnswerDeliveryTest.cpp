/*
 * Plays the Android side of the bridge: JSON messages arrive on another thread, and the tests
 * watch what they do on the main thread. A request leaves its callback and its screen pending in
 * the bridge; a matching answer is queued for the main thread in one frame, and the callback runs
 * in the next. Messages that only fill the device record need just the first of these frames.
 * Frames are run by hand, so each stage can be checked before the next begins. Most refusal tests
 * end with a proper answer, to show that the bad message did not use up the pending request.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <functional>
#include <string>

#include "BridgeFixture.h"
#include "android/HostPeer.h"
#include "android/PeerAnswer.h"
#include "engine/base/MainThreadQueue.h"
#include "model/PlatformSysInfo.h"
#include "model/UserModel.h"

namespace {

using android::HostPeer;
using android::PeerAnswer;
using engine::Value;
using engine::ValueMap;

class AnswerDeliveryTest : public BridgeTest {
protected:
    // The answer is given as the Android side gives it, then the two frames it takes: the
    // hand-over to the main thread, then the callback's action.
    void answer(const std::string& text) {
        answerFromAndroidThread(text);
        frames(2);
    }

    // The record belongs to the shared UserModel, so it can be read without going through the
    // bridge.
    static PlatformSysInfo* device() { return UserModel::Instance()->getPlatformSysInfo(); }
};

using Request = std::function<void(NativeHelper*, const NativeHelper::Callback&, engine::Node*)>;

TEST_F(AnswerDeliveryTest, AnAnswerFromThePeerThreadReachesThePendingCallbackOnceOnTheMainThread) {
    // The keys and values the callback should find for the one product on offer; the answer below
    // wraps them in a map under "0".
    const ValueMap product{{"localizedTitle", Value("20.000 Xu")},
                           {"localizedDescription", Value("Gói 20.000 Xu")},
                           {"price", Value("22.000 ₫")},
                           {"productIdentifier", Value("xu20k")}};
    // Each row pairs a request with the answer that ends it and the value its callback should get.
    // A photo or a token arrives as plain text, products and purchases as maps.
    const struct {
        const char* request;
        Request ask;
        std::string answer;
        Value delivered;
    } cases[] = {
        {"TakePhotoByCamera",
         [](NativeHelper* b, auto& cb, auto* t) { b->TakePhotoByCamera(cb, t); },
         PeerAnswer::photo("TakePhotoByCamera", "photo_1"), Value("photo_1")},
        {"TakePhotoByGallery",
         [](NativeHelper* b, auto& cb, auto* t) { b->TakePhotoByGallery(cb, t); },
         PeerAnswer::photo("TakePhotoByGallery", "IMG 2024"), Value("IMG 2024")},
        {"LoginFacebook", [](NativeHelper* b, auto& cb, auto* t) { b->LoginFacebook(cb, t); },
         PeerAnswer::facebookLogin("EAAB-token"), Value("EAAB-token")},
        {"SendRequestInviteFacebook",
         [](NativeHelper* b, auto& cb, auto* t) { b->SendRequestInviteFacebook(cb, t); },
         PeerAnswer::facebookInvite("1001,1002"), Value("1001,1002")},
        {"LoadProductInfo", [](NativeHelper* b, auto& cb, auto* t) { b->LoadProductInfo(cb, t); },
         PeerAnswer::products({{"20.000 Xu", "Gói 20.000 Xu", "22.000 ₫", "xu20k"}}),
         Value(ValueMap{{"0", Value(product)}})},
        {"BuyProduct", [](NativeHelper* b, auto& cb, auto* t) { b->BuyProduct(cb, t, "xu20k"); },
         PeerAnswer::purchase("{\"orderId\":\"GPA.1\"}", "c2ln"),
         Value(ValueMap{{"transactionReceipt", Value("{\"orderId\":\"GPA.1\"}")},
                        {"signature", Value("c2ln")}})},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        HostPeer& peer = HostPeer::instance();
        // The peer is shared by all rows, so its planned answers and its delivery count have to
        // start afresh for each one.
        peer.reset();
        received.clear();
        // The answer is set up before the request is made, because the peer gives it from its own
        // thread as soon as it is asked.
        peer.answer(c.request, c.answer, HostPeer::Delivery::onPeerThread());

        c.ask(bridge(), record(), screen);
        // Waits until the peer's thread has handed the answer over. Without this the frame below
        // might run too early and find an empty queue; the 10 seconds only bound a hang.
        ASSERT_TRUE(peer.waitForDelivered(1, std::chrono::seconds(10)));
        EXPECT_TRUE(received.empty());  // nothing runs on the peer's thread

        frame();  // the hand-over: the answer is dispatched, its action starts next frame
        EXPECT_TRUE(received.empty());
        frame();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].node, screen);
        EXPECT_EQ(received[0].value, c.delivered);
        // Comparing thread ids proves that the callback ran here, not on the thread that brought
        // the answer.
        EXPECT_EQ(received[0].thread, mainThread);

        // The slot is empty: the same answer again finds nothing pending.
        answer(c.answer);
        EXPECT_EQ(received.size(), 1u);
        bridge()->takePendingPurchases();
    }
}

TEST_F(AnswerDeliveryTest, AnAnswerReachesOnlyACallbackPendingForItsOwnRequest) {
    // A list of its own, so that only this callback can fill it.
    std::vector<Received> facebook;
    bridge()->LoginFacebook(recordInto(facebook), screen);
    answer(PeerAnswer::photo("TakePhotoByCamera", "photo_1"));
    answer(PeerAnswer::facebookInvite("1001"));
    // The name belongs to another request and the message has no parameters; neither may touch the
    // pending login.
    answer(PeerAnswer::message("LoadProductInfoDone", {}));
    // The right name in the wrong letter case counts as another name: the comparison is exact.
    answer(PeerAnswer::message("loginfacebookdone", {{"token", "x"}}));
    EXPECT_TRUE(facebook.empty());

    answer(PeerAnswer::facebookLogin("EAAB"));
    // Four strays came before, and the login was still pending for the real answer.
    ASSERT_EQ(facebook.size(), 1u);
    EXPECT_EQ(facebook[0].value, Value("EAAB"));
}

TEST_F(AnswerDeliveryTest, ANewerRequestReplacesThePendingOneAndItsStaleAnswerRunsNothing) {
    std::vector<Received> facebook;
    std::vector<Received> gallery;
    bridge()->LoginFacebook(recordInto(facebook), screen);
    // The bridge keeps one pending request in all, not one for each kind, so asking for a photo
    // drops the Facebook login.
    bridge()->TakePhotoByGallery(recordInto(gallery), screen);

    // The late login answer neither runs the old callback nor uses up the gallery request that
    // took its place.
    answer(PeerAnswer::facebookLogin("late"));
    EXPECT_TRUE(facebook.empty());
    EXPECT_TRUE(gallery.empty());

    answer(PeerAnswer::photo("TakePhotoByGallery", "photo_2"));
    EXPECT_TRUE(facebook.empty());
    ASSERT_EQ(gallery.size(), 1u);
    EXPECT_EQ(gallery[0].value, Value("photo_2"));
}

TEST_F(AnswerDeliveryTest, AnAnswerForAScreenThatClosedRunsNothing) {
    bridge()->LoginFacebook(record(), screen);
    screen->removeFromParentAndCleanup(true);
    answer(PeerAnswer::facebookLogin("EAAB"));
    // answer() has already run the two frames a callback needs; three more would catch one that
    // was merely late.
    frames(3);
    EXPECT_TRUE(received.empty());
}

// A screen that notes its own end, for the questions of who keeps it alive.
struct ClosingScreen : engine::Node {
    explicit ClosingScreen(bool* destroyed) : destroyed_(destroyed) {}
    ~ClosingScreen() override { *destroyed_ = true; }
    // Points into the test's own frame, so the flag must outlive the node that writes to it.
    bool* destroyed_;
};

// Opens a screen on `scene`, held by the scene alone.
ClosingScreen* openScreen(engine::Scene* scene, bool* destroyed) {
    auto* opened = new ClosingScreen(destroyed);
    scene->addChild(opened);
    // new gives one reference and addChild() takes a second. Giving up the first leaves the scene
    // as sole owner, so removing the screen destroys it and the returned pointer is then dead.
    opened->release();
    return opened;
}

// The screen closes while it waits and is opened again before the answer comes: the waiting
// request kept nothing alive, the old callback never runs, and the new screen, which did not ask,
// gets nothing; a request of its own is answered as usual.
TEST_F(AnswerDeliveryTest, AScreenClosedWhileItWaitsIsFreedAndItsAnswerReachesNoReopenedScreen) {
    bool firstGone = false;
    ClosingScreen* first = openScreen(scene, &firstGone);
    std::vector<Received> firstGot;
    bridge()->LoginFacebook(recordInto(firstGot), first);
    // Takes away the only reference. If the pending request held one too, the destructor would not
    // run and the flag would stay false.
    first->removeFromParentAndCleanup(true);
    EXPECT_TRUE(firstGone) << "the pending request does not keep the closed screen";

    bool againGone = false;
    // The new screen may even get the address of the old one, so an answer matched by address
    // alone could reach it.
    ClosingScreen* again = openScreen(scene, &againGone);
    frame();
    answer(PeerAnswer::facebookLogin("EAAB-old"));
    frames(3);
    // Two lists keep the questions apart: firstGot shows whether the old callback ran, received
    // whether anything came to the new screen.
    EXPECT_TRUE(firstGot.empty());
    EXPECT_TRUE(received.empty());

    bridge()->LoginFacebook(record(), again);
    answer(PeerAnswer::facebookLogin("EAAB-new"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].node, again);
    EXPECT_EQ(received[0].value, Value("EAAB-new"));
    // The same check after delivery: the callback's action must have let go of the screen once it
    // finished.
    again->removeFromParentAndCleanup(true);
    EXPECT_TRUE(againGone) << "nor does an answered one";
}

TEST_F(AnswerDeliveryTest, ThePictureNameMustBeAPlainFileNameInTheWritableFolder) {
    // A refused name contains a slash, a backslash or two dots in a row; a single dot is accepted.
    // An empty, null or absent name is no error and reaches the callback as empty text, and a
    // number is turned into text, so 42 arrives as "42".
    const struct {
        const char* what;
        std::string answer;
        bool accepted;
        const char* delivered;
    } cases[] = {
        {"plain name", PeerAnswer::photo("TakePhotoByCamera", "photo_1"), true, "photo_1"},
        {"dots inside a name", PeerAnswer::photo("TakePhotoByCamera", "a.b"), true, "a.b"},
        {"nothing taken", PeerAnswer::photo("TakePhotoByCamera", ""), true, ""},
        {"no name member", PeerAnswer::message("TakePhotoByCameraDone", {{"other", "x"}}), true,
         ""},
        {"no parameters", PeerAnswer::message("TakePhotoByCameraDone", {}), true, ""},
        {"null name",
         R"({"calling_method_name":"TakePhotoByCameraDone","calling_method_params":{"nameImage":null}})",
         true, ""},
        {"number as name",
         R"({"calling_method_name":"TakePhotoByCameraDone","calling_method_params":{"nameImage":42}})",
         true, "42"},
        {"parent folder", PeerAnswer::photo("TakePhotoByCamera", "../UserDefault"), false, ""},
        {"just dots", PeerAnswer::photo("TakePhotoByCamera", ".."), false, ""},
        {"subfolder", PeerAnswer::photo("TakePhotoByCamera", "cache/photo"), false, ""},
        {"absolute path", PeerAnswer::photo("TakePhotoByCamera", "/etc/passwd"), false, ""},
        {"backslash", PeerAnswer::photo("TakePhotoByCamera", "..\\x"), false, ""},
        {"dots in the middle", PeerAnswer::photo("TakePhotoByCamera", "a..b"), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        // Each row asks again, since an accepted answer uses up the request.
        bridge()->TakePhotoByCamera(record(), screen);
        answer(c.answer);
        // An accepted empty name still has to call back once, so the number of calls is checked
        // before the value.
        if (c.accepted) {
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].value, Value(c.delivered));
        } else {
            // Refused: the request still waits for a proper answer.
            EXPECT_TRUE(received.empty());
            answer(PeerAnswer::photo("TakePhotoByCamera", "photo_ok"));
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].value, Value("photo_ok"));
        }
    }
}

TEST_F(AnswerDeliveryTest, DeviceAnswersFillTheDeviceRecordOnTheMainThread) {
    bridge()->GetDeviceSysInfo();
    // Both messages are sent before any frame runs, and the single frame below must handle the two
    // of them.
    answerFromAndroidThread(
        PeerAnswer::deviceInfo({"5f3c9a1e", "Nha Wifi", "R58M41", "Galaxy A52", "11", "1.40"}));
    answerFromAndroidThread(PeerAnswer::deviceToken("push-token-1"));
    EXPECT_EQ(device()->deviceId, "");  // untouched until the main thread takes the answers
    EXPECT_EQ(device()->deviceToken, "");
    // One frame is enough here: the record is filled during the hand-over itself, with no callback
    // action to wait for.
    frame();
    EXPECT_EQ(device()->deviceId, "5f3c9a1e");
    EXPECT_EQ(device()->ssid, "Nha Wifi");
    EXPECT_EQ(device()->serialNumber, "R58M41");
    EXPECT_EQ(device()->deviceModel, "Galaxy A52");
    // The answer holds only "11"; the name "android" is added on this side, and the description
    // joins the two.
    EXPECT_EQ(device()->osName, "android");
    EXPECT_EQ(device()->osDescription, "android 11");
    EXPECT_EQ(device()->appVersion, "1.40");
    EXPECT_EQ(device()->deviceToken, "push-token-1");

    // No parameters change nothing; missing keys empty their fields; numbers read as text.
    answer(PeerAnswer::message("GetDeviceInfoDone", {}));
    // A message with empty parameters is ignored as a whole. The next one has two keys, and there
    // the absent ones do count, as empty.
    EXPECT_EQ(device()->deviceId, "5f3c9a1e");
    answer(
        R"({"calling_method_name":"GetDeviceInfoDone","calling_method_params":{"DeviceOsVersion":12,"AppVersion":"1.41"}})");
    EXPECT_EQ(device()->deviceId, "");
    EXPECT_EQ(device()->deviceModel, "");
    EXPECT_EQ(device()->osDescription, "android 12");
    EXPECT_EQ(device()->appVersion, "1.41");
    // The token comes in a message of its own, so a device answer without it leaves it alone.
    EXPECT_EQ(device()->deviceToken, "push-token-1");
}

TEST_F(AnswerDeliveryTest, APushTokenBeforeAnyRequestIsKept) {
    // Drops the bridge object, so the token arrives when nothing has been asked yet.
    NativeHelper::resetForTesting();
    answer(PeerAnswer::deviceToken("push-token-2"));
    EXPECT_EQ(device()->deviceToken, "push-token-2");
    // Only the token was set; the version stays as it was before any device answer.
    EXPECT_EQ(device()->appVersion, "1.33");
}

// What the entry must write for a text the parser refuses, with the parser's own words.
std::string parserError(const std::string& text) {
    json_error_t error;
    // Without flags Jansson accepts only an object or an array at the top. That is why a bare
    // string counts as a parse error in the table below, while an array parses and is dropped
    // later without a word.
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    EXPECT_EQ(root, nullptr);
    // Does nothing for a null root, the expected case; it frees the value if the text parsed after
    // all.
    json_decref(root);
    return "error: on line " + std::to_string(error.line) + ": " + error.text + "\n";
}

TEST_F(AnswerDeliveryTest, MalformedOrUnknownMessagesChangeNothing) {
    const struct {
        const char* what;
        std::string text;
        // Picks which of the three checks in the loop applies to the row.
        int errorLine;  // 0: nothing goes to standard error; -1: refused before the parser
    } cases[] = {
        // The reader's depth limit, far below what the stack holds.
        {"a hundred thousand brackets",
         R"({"calling_method_name":"LoginFacebookDone","calling_method_params":)" +
             std::string(100000, '['),
         -1},
        {"broken object", R"({"calling_method_name":"LoginFacebookDone",)", 1},
        {"broken on line 3", "{\n\"calling_method_name\":\n}", 3},
        {"not an object", R"("LoginFacebookDone")", 1},
        {"empty text", "", 1},
        {"an array", R"(["LoginFacebookDone"])", 0},
        {"no name", R"({"calling_method_params":{"token":"x"}})", 0},
        {"name not a string", R"({"calling_method_name":7,"calling_method_params":{}})", 0},
        {"unknown name", R"({"calling_method_name":"LoginGoogleDone"})", 0},
        {"name in other letter case",
         R"({"calling_method_name":"getdevicetokendone","calling_method_params":{"DeviceToken":"x"}})",
         0},
    };
    // One request stays pending through all rows, so a message wrongly taken for its answer would
    // show up in received.
    bridge()->LoginFacebook(record(), screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        // The output is captured around this call alone, before any frame runs, so the error must
        // be written where the message comes in and not later on the main thread.
        answerFromAndroidThread(c.text);
        const std::string written = ::testing::internal::GetCapturedStderr();
        if (c.errorLine < 0) {
            // This text is generated, not taken from the parser: it gives the size of the whole
            // message, the opening part plus 100000 brackets.
            EXPECT_EQ(written, "error: a message of " + std::to_string(c.text.size()) +
                                   " bytes over the reader's limits\n");
            // A message refused on arrival must leave nothing in the queue for the main thread.
            EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 0u);
        } else if (c.errorLine > 0) {
            const std::string expected = parserError(c.text);
            EXPECT_EQ(written, expected);
            // rfind() from position 0 is a test for the start of the text. It checks the parser's
            // own line number against the table, since comparing two outputs of one parser would
            // not notice a wrong line.
            EXPECT_EQ(expected.rfind("error: on line " + std::to_string(c.errorLine) + ": ", 0),
                      0u);
            EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 0u);
        } else {
            EXPECT_EQ(written, "");
        }
        // Two frames are what a valid answer needs to reach its callback, so anything that slipped
        // through would have shown by now.
        frames(2);
        EXPECT_TRUE(received.empty());
        EXPECT_EQ(device()->deviceToken, "");
    }
    // The request still waits for its answer.
    answer(PeerAnswer::facebookLogin("EAAB"));
    ASSERT_EQ(received.size(), 1u);
}

TEST_F(AnswerDeliveryTest, AMessageWithParametersNestedTooDeepIsDropped) {
    bridge()->LoginFacebook(record(), screen);
    ::testing::internal::CaptureStderr();
    // The brackets are balanced and the JSON is valid, so only the depth can be at fault: 33
    // arrays, one more than the 32 levels allowed.
    answerFromAndroidThread(R"({"calling_method_name":"LoginFacebookDone","calling_method_params":)" +
                            std::string(33, '[') + std::string(33, ']') + "}");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "error: message parameters nested deeper than 32 levels\n");
    // The message is dropped before the hand-over, so the main thread never sees it.
    EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 0u);
    frames(2);
    EXPECT_TRUE(received.empty());
    // The login request outlived the dropped message and takes this answer as usual.
    answer(PeerAnswer::facebookLogin("EAAB"));
    ASSERT_EQ(received.size(), 1u);
}

}  // namespace
