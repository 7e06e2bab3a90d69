/*
 * Checks the JNI helper from lookup to delivery, together with the way the peer parses what it
 * receives. A lookup fills a JniMethodInfo with the calling thread's environment only for the one
 * known class, method and signature; a call through that info hands the text to the peer, which
 * records it as a PeerMessage. Failed lookups and calls through an empty info are logged and
 * deliver nothing. The peer is a singleton, so the fixture resets it before and after each test,
 * while the captured log lines belong to the fixture.
 */
#include <gtest/gtest.h>

#include <thread>

#include "android/HostPeer.h"
#include "android/JniHelper.h"
#include "engine/base/Log.h"

using android::HostPeer;
using android::JniHelper;
using android::JniMethodInfo;
using android::PeerMessage;

namespace {

// Spelled out here instead of taken from JniHelper's constants, so that a change to the accepted
// names fails these tests. JNI writes class names with slashes, and the signature means one String
// argument and no result.
constexpr const char* kClass = "com/velstra/tolvane/easyndk/AndroidNDKHelper";
constexpr const char* kMethod = "ReceiveCppMessage";
constexpr const char* kSignature = "(Ljava/lang/String;)V";

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostPeer::instance().reset();
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must not outlive it.
        engine::Log::setSink(nullptr);
        HostPeer::instance().reset();
    }

    static void send(const std::string& text) {
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, kMethod, kSignature));
        JniHelper::callStaticVoidMethod(info, text);
    }

    std::vector<std::string> logLines;
};

TEST_F(JniHelperTest, FindsTheBridgeMethodWithTheCallingThreadsEnvironment) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, kMethod, kSignature));
    EXPECT_EQ(info.env, JniHelper::getEnv());
    EXPECT_NE(info.env, nullptr);

    android::JniEnv* otherThreadsEnv = nullptr;
    // The thread is joined before the pointer is read. Only the address is compared; it is never
    // followed after that thread has ended.
    std::thread([&] { otherThreadsEnv = JniHelper::getEnv(); }).join();
    EXPECT_NE(otherThreadsEnv, info.env);
    EXPECT_TRUE(logLines.empty());
}

struct Lookup {
    const char* className;
    const char* methodName;
    const char* signature;
    const char* logged;  // a part of the reported line
};

TEST_F(JniHelperTest, AnyOtherLookupFailsLeavesTheInfoEmptyAndIsLogged) {
    // Each case changes one of the three strings and leaves the other two right, so the failure
    // can only come from that one. Names must match exactly, including letter case, slashes and
    // return type, and a null is reported as "(null)".
    const Lookup cases[] = {
        {"com/velstra/tolvane/easyndk/Other", kMethod, kSignature, "easyndk/Other"},
        {"com.velstra.tolvane.easyndk.AndroidNDKHelper", kMethod, kSignature, "easyndk."},
        {kClass, "receiveCppMessage", kSignature, "receiveCppMessage"},
        {kClass, kMethod, "(Ljava/lang/String;)I", ")I"},
        {kClass, kMethod, "()V", "()V"},
        {nullptr, kMethod, kSignature, "(null)"},
        {kClass, nullptr, kSignature, "(null)"},
        {kClass, kMethod, nullptr, "(null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        logLines.clear();
        // Each case expects a log line of its own, so reports made only once are allowed again
        // before the lookup.
        engine::Log::resetOnce();
        JniMethodInfo info;
        info.env = JniHelper::getEnv();  // a stale value must not survive a failed lookup
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.methodName, c.signature));
        EXPECT_EQ(info.env, nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
    }
}

TEST_F(JniHelperTest, ACallThroughAnInfoNoLookupFilledIsDroppedAndLogged) {
    JniMethodInfo info;
    // The message itself is valid, so only the empty info can be the reason it is dropped.
    JniHelper::callStaticVoidMethod(info, R"({"calling_method_name":"GetDeviceInfo"})");
    EXPECT_TRUE(HostPeer::instance().messages().empty());
    EXPECT_EQ(logLines.size(), 1u);
}

// The presence of parameters is kept apart from their text, so an empty object, recorded as "{}",
// can be told from no parameters at all.
struct Outgoing {
    std::string text;
    PeerMessage::Form form;
    std::string name;
    bool hasParams;
    std::string params;
};

TEST_F(JniHelperTest, ThePeerRecordsEachMessageWithItsNameAndParameters) {
    const Outgoing cases[] = {
        {R"({"calling_method_name":"GetDeviceInfo"})", PeerMessage::Form::Message, "GetDeviceInfo",
         false, ""},
        {R"({"calling_method_params":{"DoVibrateAction":500},"calling_method_name":"actionVibrate"})",
         PeerMessage::Form::Message, "actionVibrate", true, R"({"DoVibrateAction":500})"},
        {R"({"calling_method_name":"TrackingGoogleAnalyticCustom","calling_method_params":)"
         R"({"value":7,"label":"l","category":"USER","action":"signup"}})",
         PeerMessage::Form::Message, "TrackingGoogleAnalyticCustom", true,
         R"({"action":"signup","category":"USER","label":"l","value":7})"},
        {R"({"calling_method_name":"AFTrackingEvent","calling_method_params":)"
         R"({"name":"\u0110\u0103ng k\u00fd","value":"1"}})",
         PeerMessage::Form::Message, "AFTrackingEvent", true,
         "{\"name\":\"\xC4\x90\xC4\x83ng k\xC3\xBD\",\"value\":\"1\"}"},
        {R"({"calling_method_name":5})", PeerMessage::Form::NoName, "", false, ""},
        {R"({"calling_method_params":{}})", PeerMessage::Form::NoName, "", true, "{}"},
        {R"(["GetDeviceInfo"])", PeerMessage::Form::NotObject, "", false, ""},
        {R"({"calling_method_name":"GetDeviceInfo")", PeerMessage::Form::NotJson, "", false, ""},
        {"", PeerMessage::Form::NotJson, "", false, ""},
    };
    for (const auto& c : cases) send(c.text);

    const auto messages = HostPeer::instance().messages();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(messages.size(), std::size(cases));
    for (size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(messages[i].text, cases[i].text);
        EXPECT_EQ(messages[i].form, cases[i].form);
        EXPECT_EQ(messages[i].name, cases[i].name);
        EXPECT_EQ(messages[i].hasParams, cases[i].hasParams);
        EXPECT_EQ(messages[i].params, cases[i].params);
        // An error text is present exactly when the message did not parse as JSON; NoName and
        // NotObject leave it empty.
        EXPECT_EQ(messages[i].form == PeerMessage::Form::NotJson, !messages[i].error.empty());
    }
}

TEST_F(JniHelperTest, ParametersReadByKeyAndType) {
    // One text, one integer and one null cover the typed reads: a value is returned only when its
    // type matches, with no conversion, and a null reads like a missing key.
    send(R"({"calling_method_name":"BuyProduct","calling_method_params":)"
         R"({"productName":"com.velstra.tolvane.xu20k","value":12,"n":null}})");
    send(R"({"calling_method_name":"LoginFacebook"})");

    const auto buys = HostPeer::instance().messagesNamed("BuyProduct");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].textParam("productName"), "com.velstra.tolvane.xu20k");
    EXPECT_EQ(buys[0].integerParam("value"), 12);
    EXPECT_EQ(buys[0].textParam("value"), std::nullopt);  // an integer is no text
    EXPECT_EQ(buys[0].integerParam("productName"), std::nullopt);
    EXPECT_EQ(buys[0].textParam("n"), std::nullopt);
    EXPECT_EQ(buys[0].textParam("missing"), std::nullopt);

    const auto logins = HostPeer::instance().messagesNamed("LoginFacebook");
    ASSERT_EQ(logins.size(), 1u);
    // A message without any parameters gives an empty result as well, so callers need no separate
    // check first.
    EXPECT_EQ(logins[0].textParam("token"), std::nullopt);
}

}  // namespace
