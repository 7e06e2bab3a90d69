/*
 * Pins down the exact JSON text that each bridge request sends to the Android side. A table pairs
 * a call with its one expected message, and the loop clears the peer, makes the call and compares
 * everything the peer has received. Further tests cover the cases where nothing is sent or where
 * the parameters are dropped. The comparison is on whole strings, so a renamed key, a changed key
 * order or a different escape fails as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BridgeFixture.h"
#include "android/HostPeer.h"
#include "bridge/NDKHelper.h"
#include "framework/GlobalSetting.h"
#include "model/PlatformSysInfo.h"
#include "model/UserModel.h"

namespace {

class OutgoingMessageTest : public BridgeTest {};

// One row of the table: the call to make and the single message it must produce. The label only
// names the row when it fails.
struct Outgoing {
    const char* what;
    // Every row gets a callback and a screen, so that requests with and without an answer fit one
    // signature. Those without one ignore both arguments.
    std::function<void(const NativeHelper::Callback&, engine::Node*)> send;
    const char* text;
};

TEST_F(OutgoingMessageTest, EveryRequestLeavesAsItsExactMessage) {
    const Outgoing cases[] = {
        {"GetDeviceSysInfo", [](auto&, auto*) { bridge()->GetDeviceSysInfo(); },
         R"({"calling_method_name":"GetDeviceInfo"})"},
        {"TakePhotoByCamera",
         [](auto& callback, auto* screen) { bridge()->TakePhotoByCamera(callback, screen); },
         R"({"calling_method_name":"TakePhotoByCamera"})"},
        {"TakePhotoByGallery",
         [](auto& callback, auto* screen) { bridge()->TakePhotoByGallery(callback, screen); },
         R"({"calling_method_name":"TakePhotoByGallery"})"},
        {"LoginFacebook",
         [](auto& callback, auto* screen) { bridge()->LoginFacebook(callback, screen); },
         R"({"calling_method_name":"LoginFacebook"})"},
        {"SendRequestInviteFacebook",
         [](auto& callback, auto* screen) {
             bridge()->SendRequestInviteFacebook(callback, screen);
         },
         R"({"calling_method_name":"SendRequestInviteFacebook"})"},
        {"LoadProductInfo",
         [](auto& callback, auto* screen) { bridge()->LoadProductInfo(callback, screen); },
         R"({"calling_method_name":"LoadProductInfo"})"},
        {"BuyProduct",
         [](auto& callback, auto* screen) {
             // The product name is passed on whole, under the key productName.
             bridge()->BuyProduct(callback, screen, "com.velstra.tolvane.xu20k");
         },
         R"({"calling_method_name":"BuyProduct","calling_method_params":{"productName":"com.velstra.tolvane.xu20k"}})"},
        {"DoVibrateAction", [](auto&, auto*) { bridge()->DoVibrateAction(500); },
         R"({"calling_method_name":"actionVibrate","calling_method_params":{"DoVibrateAction":500}})"},
        {"OpenWebURL",
         [](auto&, auto*) { bridge()->OpenWebURL("https://tolvane.vn/doi-thuong?a=1&b=2"); },
         R"({"calling_method_name":"OpenWebURL","calling_method_params":{"url":"https://tolvane.vn/doi-thuong?a=1&b=2"}})"},
        {"OpenMail", [](auto&, auto*) { bridge()->OpenMail("hotro@tolvane.vn"); },
         R"({"calling_method_name":"OpenMail","calling_method_params":{"email":"hotro@tolvane.vn"}})"},
        {"PhoneCall", [](auto&, auto*) { bridge()->PhoneCall("19001234"); },
         R"({"calling_method_name":"PhoneCall","calling_method_params":{"number":"19001234"}})"},
        {"ViberCall", [](auto&, auto*) { bridge()->ViberCall("+84901234567"); },
         R"({"calling_method_name":"ViberCall","calling_method_params":{"number":"+84901234567"}})"},
        {"gotoMarketLink",
         [](auto&, auto*) {
             // The arguments run bundle id, Android address, iOS address, Apple id, while the
             // message lists its keys in sorted order, so appleId, the last argument, comes first.
             bridge()->gotoMarketLink("com.velstra.other", "market://details?id=com.velstra.other",
                                      "https://apps.example/app", "123456");
         },
         R"({"calling_method_name":"gotoMarketLink","calling_method_params":{"appleId":"123456","bundleId":"com.velstra.other","urlStoreAndroid":"market://details?id=com.velstra.other","urlStoreIos":"https://apps.example/app"}})"},
        {"SaveScreenShot",
         [](auto&, auto*) { bridge()->SaveScreenShot("/data/shot.png", "ban_1.png"); },
         R"({"calling_method_name":"SaveScreenShot","calling_method_params":{"fileName":"/data/shot.png","newFileName":"ban_1.png"}})"},
        {"TrackingGoogleAnalyticCustom",
         [](auto&, auto*) {
             // The category is the first argument and the action the second, though action sorts
             // first in the message. The value stays a JSON number, sign included: -7 and not
             // "-7".
             bridge()->TrackingGoogleAnalyticCustom("Register", "Success", "account", -7);
         },
         R"({"calling_method_name":"TrackingGoogleAnalyticCustom","calling_method_params":{"action":"Success","category":"Register","label":"account","value":-7}})"},
        {"AFSetCurrencyCode", [](auto&, auto*) { bridge()->AFSetCurrencyCode("VND"); },
         R"({"calling_method_name":"AFSetCurrencyCode","calling_method_params":{"code":"VND"}})"},
        {"AFSetCustomerUserId", [](auto&, auto*) { bridge()->AFSetCustomerUserId("nguoichoi01"); },
         R"({"calling_method_name":"AFSetCustomerUserId","calling_method_params":{"userid":"nguoichoi01"}})"},
        {"AFTrackingEvent with Vietnamese text",
         [](auto&, auto*) { bridge()->AFTrackingEvent("Nạp thẻ", "Thành công \"x\""); },
         R"({"calling_method_name":"AFTrackingEvent","calling_method_params":{"name":"N\u1EA1p th\u1EBB","value":"Th\u00E0nh c\u00F4ng \"x\""}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the messages of earlier rows would still be in the list, and the
        // comparison with a single text would fail from the second row on.
        android::HostPeer::instance().reset();
        // No frame is stepped before the check, so the message has to leave within the call
        // itself.
        c.send(record(), screen);
        EXPECT_EQ(sentTexts(), std::vector<std::string>{c.text});
    }
    // Looked at once, after all requests have gone out, since the record is shared by the whole
    // process.
    EXPECT_EQ(UserModel::Instance()->getPlatformSysInfo()->osName, "android");
}

// The switch has to stop both ways to vibrate: the direct bridge call and the one through the
// settings.
TEST_F(OutgoingMessageTest, VibrationSwitchedOffSendsNothing) {
    GlobalSetting::getInstance()->setIsVibrateEnable(false);
    bridge()->DoVibrateAction(500);
    GlobalSetting::getInstance()->Vibrate();
    EXPECT_TRUE(sentTexts().empty());
}

TEST_F(OutgoingMessageTest, ParametersThatCarryNothingAreLeftOutAndAnEmptyNameSendsNothing) {
    // The parameters here are valid, so the empty name alone is what holds the message back.
    sendMessageWithParams("", engine::Value(engine::ValueMap{{"a", engine::Value(1)}}));
    EXPECT_TRUE(sentTexts().empty());

    // A float and an empty value both convert to no JSON, so the message goes out with its name
    // and without the parameters key.
    sendMessageWithParams("A", engine::Value(1.5f));
    sendMessageWithParams("B", engine::Value());
    // The map itself does convert, even though its only entry is a float and is left out. The key
    // therefore stays, with an empty object.
    sendMessageWithParams("C", engine::Value(engine::ValueMap{{"f", engine::Value(2.5f)}}));
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{
                               R"({"calling_method_name":"A"})",
                               R"({"calling_method_name":"B"})",
                               R"({"calling_method_name":"C","calling_method_params":{}})",
                           }));
}

}  // namespace
