/*
 * Exercises the scripted peer that answers messages sent over the JNI bridge. A test scripts
 * answers by request name and sends JSON through the static bridge method; the peer hands its
 * answers to the registered native entry, where RecordingEntry notes the text, thread and
 * environment. Answers come either on the sending thread, before the send returns, or on the
 * peer's own thread, where a test has to wait for them. The peer, the native entry and the log
 * sink are reached through static access, so the fixture sets them up and clears them around each
 * test.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "RecordingEntry.h"
#include "android/HostPeer.h"
#include "android/JniHelper.h"
#include "android/NativeEntry.h"
#include "android/PeerAnswer.h"
#include "android/PlaceholderPng.h"
#include "android/SigningKey.h"
#include "engine/base/Log.h"
#include "support/ScratchFolder.h"

using android::HostPeer;
using android::JniHelper;
using android::PeerAnswer;
using android::PeerMessage;
using Delivery = android::HostPeer::Delivery;

namespace {

// Whether `signature` (base64 of `variant`) is the detached Ed25519 signature of `text` by `key`.
bool signedBy(const std::string& key, const std::string& text, const std::string& signature,
              int variant) {
    // Both lengths are checked before verifying, because crypto_sign_verify_detached takes bare
    // pointers: a short key would be read past its end, and a short signature would leave part of
    // this array unset. As no end pointer is passed, sodium_base642bin also refuses text with
    // undecodable characters left over.
    unsigned char raw[crypto_sign_BYTES];
    size_t length = 0;
    if (key.size() != crypto_sign_PUBLICKEYBYTES ||
        sodium_base642bin(raw, sizeof raw, signature.data(), signature.size(), nullptr, &length,
                          nullptr, variant) != 0 ||
        length != sizeof raw) {
        return false;
    }
    return crypto_sign_verify_detached(raw, reinterpret_cast<const unsigned char*>(text.data()),
                                       text.size(),
                                       reinterpret_cast<const unsigned char*>(key.data())) == 0;
}

// Upper bound for waiting on the peer's thread. When it runs out, the ASSERT_TRUE around the wait
// ends the test instead of letting it hang.
constexpr std::chrono::milliseconds kLimit{5000};

class HostPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer.reset();
        RecordingEntry::clear();
        android::NativeEntry::set(&RecordingEntry::entry);
        // The sink may be called from the peer's thread too, so it locks before appending. It
        // captures this fixture and has to be removed before the fixture is destroyed, which
        // TearDown does.
        engine::Log::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        // The peer is reset first, while the entry and the sink it may still use are in place.
        peer.reset();
        android::NativeEntry::set(nullptr);
        engine::Log::setSink(nullptr);
    }

    // Looks the method up afresh for each message, so that the environment in info belongs to the
    // calling thread. Being static, it can run on sender threads without the fixture. A failed
    // ASSERT_TRUE leaves only this helper; the calling test goes on.
    static void send(const std::string& text) {
        android::JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, JniHelper::kBridgeClass,
                                                   JniHelper::kReceiveMethod,
                                                   JniHelper::kReceiveSignature));
        JniHelper::callStaticVoidMethod(info, text);
    }
    // The name is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    static void sendNamed(const std::string& name) {
        send("{\"calling_method_name\":\"" + name + "\"}");
    }

    HostPeer& peer = HostPeer::instance();
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(HostPeerTest, AnAnswerOnTheCallingThreadArrivesBeforeTheSendReturns) {
    const std::string answer = PeerAnswer::facebookLogin("tok");
    peer.answer("LoginFacebook", answer, Delivery::onCallingThread());

    sendNamed("LoginFacebook");

    // No wait is needed here: the send has returned, so an answer on the calling thread has
    // already been recorded.
    const auto calls = RecordingEntry::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, answer);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[0].env, JniHelper::getEnv());
    EXPECT_EQ(calls[0].callerClass, JniHelper::kBridgeClass);
    EXPECT_EQ(peer.deliveredCount(), 1u);
}

TEST_F(HostPeerTest, AnAnswerOnThePeerThreadArrivesOnThatThreadWithItsEnvironment) {
    std::mutex mutex;
    std::thread::id responderThread;
    size_t recordedBeforeAnswer = 0;
    const std::string answer = PeerAnswer::facebookInvite("1,2");
    // The responder runs on another thread, so the locals it fills are guarded by the mutex. It
    // also calls back into the peer, which shows that the request is recorded before its responder
    // runs and that a responder may query the peer.
    peer.on("SendRequestInviteFacebook", [&](const PeerMessage& request) {
        std::lock_guard<std::mutex> lock(mutex);
        responderThread = std::this_thread::get_id();
        recordedBeforeAnswer = peer.messagesNamed(request.name).size();
        return std::vector<std::string>{answer};
    });

    sendNamed("SendRequestInviteFacebook");
    ASSERT_TRUE(peer.waitForDelivered(1, kLimit));

    const auto calls = RecordingEntry::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, answer);
    // A JNI environment belongs to one thread, so an answer from the peer's thread must carry a
    // different one from the test's.
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
    EXPECT_NE(calls[0].env, JniHelper::getEnv());
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(calls[0].thread, responderThread);
    EXPECT_EQ(recordedBeforeAnswer, 1u);
}

TEST_F(HostPeerTest, DelayedAnswersWaitForTheVirtualClockAndKeepTheirOrder) {
    // Due times on the virtual clock are 2.0 for "late" and 1.0 for both "early" and "unasked".
    // Advancing to 0.5 delivers nothing, to 1.0 delivers two answers, and to 2.0 the last one.
    // Request order alone would have put "late" first.
    peer.answer("LoginFacebook", "late", Delivery::onPeerThread(2.0));
    peer.answer("LoadProductInfo", "early", Delivery::onPeerThread(1.0));
    sendNamed("LoginFacebook");
    sendNamed("LoadProductInfo");
    peer.send("unasked", Delivery::onPeerThread(1.0));  // same due time: after "early"
    EXPECT_EQ(peer.pendingAnswers(), 3u);

    peer.advance(0.5);
    EXPECT_EQ(peer.pendingAnswers(), 3u);
    EXPECT_EQ(peer.deliveredCount(), 0u);

    peer.advance(0.5);
    // Advancing only makes the answers due; they are delivered on the peer's thread, so the test
    // waits before it looks at the recorded texts.
    ASSERT_TRUE(peer.waitForDelivered(2, kLimit));
    EXPECT_EQ(peer.pendingAnswers(), 1u);
    EXPECT_EQ(RecordingEntry::texts(), (std::vector<std::string>{"early", "unasked"}));

    peer.advance(1.0);
    ASSERT_TRUE(peer.waitForDelivered(3, kLimit));
    EXPECT_EQ(RecordingEntry::texts(), (std::vector<std::string>{"early", "unasked", "late"}));
    EXPECT_EQ(peer.pendingAnswers(), 0u);
}

TEST_F(HostPeerTest, OnARealClockADelayedAnswerArrivesOnItsOwn) {
    // With this clock no advance call is made: the delay has to run out by itself.
    peer.setClock(HostPeer::Clock::Real);
    peer.answer("LoginFacebook", "answer", Delivery::onPeerThread(0.02));
    sendNamed("LoginFacebook");
    ASSERT_TRUE(peer.waitForDelivered(1, kLimit));
    EXPECT_EQ(RecordingEntry::texts(), std::vector<std::string>{"answer"});
}

TEST_F(HostPeerTest, WithoutARegisteredEntryAnswersAreDroppedAndReported) {
    // Undoes the registration made in SetUp, so the peer has nowhere to deliver.
    android::NativeEntry::set(nullptr);
    peer.answer("LoginFacebook", "answer", Delivery::onCallingThread());
    sendNamed("LoginFacebook");
    sendNamed("LoginFacebook");
    EXPECT_EQ(peer.deliveredCount(), 0u);
    EXPECT_TRUE(RecordingEntry::calls().empty());
    EXPECT_EQ(logLines.size(), 1u);  // reported once, not per answer
}

TEST_F(HostPeerTest, UnscriptedAndMalformedMessagesAreRecordedAndNotAnswered) {
    peer.answer("LoginFacebook", "answer", Delivery::onCallingThread());
    // None of the four sends may trigger the scripted answer: the first differs in letter case,
    // the second is an array, the third lacks its closing brace, and the fourth names a request
    // without a script. They must still all be recorded.
    sendNamed("loginfacebook");
    send(R"(["LoginFacebook"])");
    send("{\"calling_method_name\":\"LoginFacebook\"");
    sendNamed("OpenWebURL");
    EXPECT_EQ(peer.messages().size(), 4u);
    EXPECT_EQ(peer.pendingAnswers(), 0u);
    EXPECT_EQ(peer.deliveredCount(), 0u);
}

TEST_F(HostPeerTest, SendersOnManyThreadsWhileAnswersComeFromThePeerThread) {
    peer.on("AFTrackingEvent", [](const PeerMessage& request) {
        return std::vector<std::string>{"answer:" + request.textParam("value").value_or("")};
    });
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it while the
        // thread runs.
        senders.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                send(R"({"calling_method_name":"AFTrackingEvent","calling_method_params":)"
                     R"({"name":"n","value":")" +
                     std::to_string(t * kPerThread + i) + "\"}}");
            }
        });
    }
    for (auto& sender : senders) sender.join();
    ASSERT_TRUE(peer.waitForDelivered(kThreads * kPerThread, kLimit));

    // A set drops duplicates, so 200 distinct texts show that no request was lost or answered with
    // another's value. The order is not checked, since the threads interleave freely.
    std::set<std::string> answers;
    for (const auto& text : RecordingEntry::texts()) answers.insert(text);
    EXPECT_EQ(answers.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(answers.count("answer:0"), 1u);
    EXPECT_EQ(answers.count("answer:199"), 1u);
    EXPECT_EQ(peer.messagesNamed("AFTrackingEvent").size(),
              static_cast<size_t>(kThreads * kPerThread));
}

// The expected names are in delivery order; an empty list means that the request gets no answer.
struct DefaultCase {
    std::string request;
    std::vector<std::string> answerNames;
};

// A missing file reads as an empty string, which then fails the comparison with the expected
// bytes.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(HostPeerTest, DefaultsAnswerEveryRequestThatExpectsAnAnswer) {
    test_support::ScratchFolder folder;
    peer.installDefaults(folder.path());
    const DefaultCase cases[] = {
        {R"({"calling_method_name":"GetDeviceInfo"})", {"GetDeviceInfoDone", "getDeviceTokenDone"}},
        {R"({"calling_method_name":"LoginFacebook"})", {"LoginFacebookDone"}},
        {R"({"calling_method_name":"SendRequestInviteFacebook"})",
         {"SendRequestInviteFacebookDone"}},
        {R"({"calling_method_name":"LoadProductInfo"})", {"LoadProductInfoDone"}},
        {R"({"calling_method_name":"BuyProduct","calling_method_params":)"
         R"({"productName":"com.velstra.tolvane.xu50k"}})",
         {"BuyProductDone"}},
        {R"({"calling_method_name":"TakePhotoByCamera"})", {"TakePhotoByCameraDone"}},
        {R"({"calling_method_name":"TakePhotoByGallery"})", {"TakePhotoByGalleryDone"}},
        {R"({"calling_method_name":"OpenWebURL","calling_method_params":{"url":"u"}})", {}},
        {R"({"calling_method_name":"actionVibrate","calling_method_params":)"
         R"({"DoVibrateAction":500}})",
         {}},
    };
    // Collects the answers of all cases in order, for the checks by index below: 0 and 1 are
    // device info and token, 2 the login, 3 the invite, 4 the products, 5 the purchase, 6 and 7
    // the two photos. Adding or moving a case shifts these indexes.
    std::vector<PeerMessage> answers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        RecordingEntry::clear();
        // The delivered count runs on across cases although the recorded calls are cleared, so the
        // wait target is relative. The second case starts at 2 and waits for 3.
        const size_t before = peer.deliveredCount();
        send(c.request);
        ASSERT_TRUE(peer.waitForDelivered(before + c.answerNames.size(), kLimit));
        // For a request with no expected answer the wait is met at once, so this check and the
        // comparison of names are what catch an unwanted one.
        EXPECT_EQ(peer.pendingAnswers(), 0u);
        std::vector<std::string> names;
        for (const auto& text : RecordingEntry::texts()) {
            answers.push_back(PeerMessage::parse(text));
            EXPECT_TRUE(answers.back().wellFormed()) << text;
            names.push_back(answers.back().name);
        }
        EXPECT_EQ(names, c.answerNames);
    }
    ASSERT_EQ(answers.size(), 8u);

    for (const char* key :
         {"DeviceID", "SSID", "SerialNumber", "DeviceModel", "DeviceOsVersion", "AppVersion"}) {
        EXPECT_FALSE(answers[0].textParam(key).value_or("").empty()) << key;
    }
    EXPECT_FALSE(answers[1].textParam("DeviceToken").value_or("").empty());
    // The Facebook token and the receipt are signed with the device's key, and by nothing else.
    const std::string& key = android::SigningKey::instance().publicKey();
    // A second key pair, used to show that the signature check can fail.
    const android::SigningKey otherDevice;
    const std::string token = answers[2].textParam("token").value_or("");
    // The token is the signed text, a dot, then the signature. URL-safe base64 has no dots, so the
    // last dot is the separator even if the text contains others.
    const size_t dot = token.rfind('.');
    ASSERT_NE(dot, std::string::npos) << token;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(token.rfind("fb:", 0), 0u) << token;
    EXPECT_TRUE(signedBy(key, token.substr(0, dot), token.substr(dot + 1),
                         sodium_base64_VARIANT_URLSAFE_NO_PADDING));
    EXPECT_FALSE(signedBy(otherDevice.publicKey(), token.substr(0, dot), token.substr(dot + 1),
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING));
    EXPECT_FALSE(answers[3].textParam("listId").value_or("").empty());
    EXPECT_NE(answers[4].params.find(R"("0":{"localizedDescription")"), std::string::npos)
        << answers[4].params;
    EXPECT_NE(answers[4].params.find(R"("productIdentifier":"com.velstra.tolvane.xu50k")"),
              std::string::npos);
    // The receipt is itself JSON text. Wrapping it as the parameters of a made-up message lets
    // PeerMessage read its fields.
    const PeerMessage receipt =
        PeerMessage::parse(R"({"calling_method_name":"r","calling_method_params":)" +
                           answers[5].textParam("transactionReceipt").value_or("") + "}");
    EXPECT_EQ(receipt.textParam("productId"), "com.velstra.tolvane.xu50k");
    EXPECT_FALSE(receipt.textParam("purchaseToken").value_or("").empty());
    const std::string receiptText = answers[5].textParam("transactionReceipt").value_or("");
    const std::string signature = answers[5].textParam("signature").value_or("");
    // The signature covers the exact receipt text, so one added space must break it. It uses the
    // standard base64 alphabet, unlike the login token.
    EXPECT_TRUE(signedBy(key, receiptText, signature, sodium_base64_VARIANT_ORIGINAL));
    EXPECT_FALSE(signedBy(key, receiptText + " ", signature, sodium_base64_VARIANT_ORIGINAL));

    // Each picture is a new file in the writable folder, named by the answer.
    const auto camera = answers[6].textParam("nameImage").value_or("");
    const auto gallery = answers[7].textParam("nameImage").value_or("");
    EXPECT_NE(camera, gallery);
    const auto& png = android::PlaceholderPng::bytes();
    for (const auto& name : {camera, gallery}) {
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(readFile(folder.file(name + ".png")), std::string(png.begin(), png.end()));
    }
}

}  // namespace
