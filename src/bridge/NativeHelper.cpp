/*
 * Turns the game's requests to Android into named messages and brings the answers back to the
 * screens that asked. Requests with an answer first store a callback, its target node and the
 * request name in a single slot, then send; the matching "Done" message arrives through
 * handlerMessage, and runCallback hands its value to the target as an action. Starting another
 * such request replaces the one still waiting. Device answers skip the slot and are written into
 * the user model's PlatformSysInfo. Purchases are also kept in a pending list, from which either
 * the callback or the shop takes each one, so it is delivered once.
 */
#include "bridge/NativeHelper.h"

#include <map>
#include <new>
#include <utility>

#include "bridge/NDKHelper.h"
#include "engine/base/Log.h"
#include "framework/GlobalSetting.h"
#include "model/PlatformSysInfo.h"
#include "model/UserModel.h"

namespace {

// The holder itself is never destroyed: the bridge lasts to the process's end, after the engine
// that its destructor would reach.
engine::RefPtr<NativeHelper>& instance() {
    static auto* held = new engine::RefPtr<NativeHelper>();
    return *held;
}

engine::Value messageParams(
    std::initializer_list<std::pair<const std::string, engine::Value>> members) {
    return engine::Value(engine::ValueMap(members));
}

engine::Value text(const std::string& value) {
    return engine::Value(value);
}

// A member's text: numbers and booleans in their text form, anything else or nothing as "".
std::string textOf(const engine::ValueMap& map, const std::string& key) {
    // A find rather than an index, as the map is const and a missing key must give "".
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// The answer's text under `key`, or "" when the answer is no map or lacks the key.
std::string answerText(const engine::Value& params, const std::string& key) {
    if (params.getType() != engine::Value::Type::MAP) return std::string();
    return textOf(params.asValueMap(), key);
}

// A picture the Android side filed in the writable folder is named by its file name alone, so
// a name that could lead out of that folder is a bad answer.
bool staysInFolder(const std::string& name) {
    // Both separators are refused, and ".." anywhere: "a/b.png" and "photo..png" fail while
    // "photo.png" passes. The empty name passes as well, so that a cancelled photo still reaches
    // the callback.
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// Creates the helper on first use and again after resetForTesting. The holder's reference keeps
// the autoreleased object alive past the current frame.
NativeHelper* NativeHelper::getInstance() {
    if (!instance()) instance() = engine::initAndAutorelease(new (std::nothrow) NativeHelper());
    return instance().get();
}

// Drops the holder's reference; the next getInstance() makes a new helper with no waiting callback
// and no pending purchases.
void NativeHelper::resetForTesting() {
    instance() = nullptr;
}

void NativeHelper::GetDeviceSysInfo() {
    GetDeviceInfo();
    GetDeviceOsName();
}

// Leaves the callback slot alone, so it can run while a screen waits for another answer;
// GetDeviceInfoDone stores what comes back.
void NativeHelper::GetDeviceInfo() {
    sendMessageWithParams("GetDeviceInfo", engine::Value());
}

// Sends nothing: the name is fixed and set at once. GetDeviceInfoDone builds the system
// description from it, so this has to run before that answer is handled.
void NativeHelper::GetDeviceOsName() {
    UserModel::Instance()->getPlatformSysInfo()->osName = "android";
}

// The callback is stored before the message goes out, so that an answer finds it however soon it
// comes. The string given to initCallback must equal the one the matching "Done" handler passes to
// runCallback, or the answer is ignored. The other requests with a callback follow the same
// pattern.
void NativeHelper::TakePhotoByCamera(const Callback& callback, engine::Node* target) {
    initCallback("TakePhotoByCamera", callback, target);
    sendMessageWithParams("TakePhotoByCamera", engine::Value());
}

void NativeHelper::TakePhotoByGallery(const Callback& callback, engine::Node* target) {
    initCallback("TakePhotoByGallery", callback, target);
    sendMessageWithParams("TakePhotoByGallery", engine::Value());
}

void NativeHelper::LoginFacebook(const Callback& callback, engine::Node* target) {
    initCallback("LoginFacebook", callback, target);
    sendMessageWithParams("LoginFacebook", engine::Value());
}

void NativeHelper::SendRequestInviteFacebook(const Callback& callback, engine::Node* target) {
    initCallback("SendRequestInviteFacebook", callback, target);
    sendMessageWithParams("SendRequestInviteFacebook", engine::Value());
}

void NativeHelper::LoadProductInfo(const Callback& callback, engine::Node* target) {
    initCallback("LoadProductInfo", callback, target);
    sendMessageWithParams("LoadProductInfo", engine::Value());
}

// Wraps the callback instead of storing it directly, because the action runs in a later frame than
// the answer. If takePendingPurchases() collects the purchase between the two, takePurchase()
// fails and the callback is skipped, so the same purchase is not handled twice.
void NativeHelper::BuyProduct(const Callback& callback, engine::Node* target,
                              const std::string& productName) {
    // The callback only gets a purchase that the shop has not taken in the meantime.
    initCallback(
        "BuyProduct",
        [callback](engine::Node* node, engine::Value purchase) {
            // The callback is tested first: with an empty one the purchase is not taken and stays
            // in the pending list.
            if (callback && NativeHelper::getInstance()->takePurchase(purchase)) {
                callback(node, std::move(purchase));
            }
        },
        target);
    sendMessageWithParams("BuyProduct", messageParams({{"productName", text(productName)}}));
}

// Does nothing when the player's settings turn vibration off. The message is named
// "actionVibrate", and the duration travels under the key "DoVibrateAction".
void NativeHelper::DoVibrateAction(int milliseconds) {
    if (!GlobalSetting::getInstance()->isVibrateEnable()) return;
    sendMessageWithParams("actionVibrate",
                          messageParams({{"DoVibrateAction", engine::Value(milliseconds)}}));
}

void NativeHelper::OpenWebURL(const std::string& url) {
    sendMessageWithParams("OpenWebURL", messageParams({{"url", text(url)}}));
}

void NativeHelper::OpenMail(const std::string& email) {
    sendMessageWithParams("OpenMail", messageParams({{"email", text(email)}}));
}

void NativeHelper::PhoneCall(const std::string& number) {
    sendMessageWithParams("PhoneCall", messageParams({{"number", text(number)}}));
}

void NativeHelper::ViberCall(const std::string& number) {
    sendMessageWithParams("ViberCall", messageParams({{"number", text(number)}}));
}

// Sends the store addresses of both platforms and leaves the choice to the receiver.
void NativeHelper::gotoMarketLink(const std::string& bundleId, const std::string& urlStoreAndroid,
                                  const std::string& urlStoreIos, const std::string& appleId) {
    sendMessageWithParams("gotoMarketLink",
                          messageParams({{"bundleId", text(bundleId)},
                                         {"urlStoreAndroid", text(urlStoreAndroid)},
                                         {"urlStoreIos", text(urlStoreIos)},
                                         {"appleId", text(appleId)}}));
}

void NativeHelper::SaveScreenShot(const std::string& fileName, const std::string& newFileName) {
    sendMessageWithParams("SaveScreenShot", messageParams({{"fileName", text(fileName)},
                                                           {"newFileName", text(newFileName)}}));
}

void NativeHelper::TrackingGoogleAnalyticCustom(const std::string& category,
                                                const std::string& action, const std::string& label,
                                                int value) {
    sendMessageWithParams("TrackingGoogleAnalyticCustom",
                          messageParams({{"category", text(category)},
                                         {"action", text(action)},
                                         {"label", text(label)},
                                         {"value", engine::Value(value)}}));
}

void NativeHelper::AFSetCurrencyCode(const std::string& code) {
    sendMessageWithParams("AFSetCurrencyCode", messageParams({{"code", text(code)}}));
}

void NativeHelper::AFSetCustomerUserId(const std::string& userid) {
    sendMessageWithParams("AFSetCustomerUserId", messageParams({{"userid", text(userid)}}));
}

void NativeHelper::AFTrackingEvent(const std::string& name, const std::string& value) {
    sendMessageWithParams("AFTrackingEvent",
                          messageParams({{"name", text(name)}, {"value", text(value)}}));
}

// There is one slot for all requests. If a gallery photo is requested while a Facebook login is
// waiting, the login's callback is dropped, and its later answer no longer matches the stored
// name.
void NativeHelper::initCallback(const std::string& request, const Callback& callback,
                                engine::Node* target) {
    clearCallback();
    callbackRequest = request;
    callbackTarget = target;
    callbackAction = CallFuncNV::create(callback);
}

// Delivers an answer to the waiting screen, at most once for each request. The callback does not
// run inside this call; it is started as an action on the target node.
void NativeHelper::runCallback(const std::string& request, const engine::Value& value) {
    engine::Node* target = callbackTarget.get();
    // An answer to some other request leaves the slot untouched, so the screen still waiting can
    // get its own answer later.
    if (!callbackAction || request != callbackRequest) return;
    if (!target) {
        // The screen that asked has closed; a screen opened since has not asked.
        clearCallback();
        return;
    }
    // Set before the action starts, because execute() passes on whatever value the action holds at
    // that moment.
    callbackAction->setValue(value);
    // The action manager keeps both until the action has run in a coming frame, or until the
    // target leaves the scene graph with clean-up.
    target->runAction(callbackAction);
    // Empties the slot, so a repeated "Done" message finds no action and the callback is not run
    // again.
    clearCallback();
}

void NativeHelper::clearCallback() {
    callbackAction = nullptr;
    callbackTarget = nullptr;
    callbackRequest.clear();
}

// Removes the first entry equal to `purchase` and tells whether there was one. Two equal purchases
// are two entries and need two calls, so neither is lost.
bool NativeHelper::takePurchase(const engine::Value& purchase) {
    for (auto it = pendingPurchases.begin(); it != pendingPurchases.end(); ++it) {
        if (*it == purchase) {
            pendingPurchases.erase(it);
            return true;
        }
    }
    return false;
}

// Hands over everything still pending, oldest first. A buy callback that is already scheduled for
// one of these will then find it gone and stay silent.
std::vector<engine::Value> NativeHelper::takePendingPurchases() {
    std::vector<engine::Value> taken(std::make_move_iterator(pendingPurchases.begin()),
                                     std::make_move_iterator(pendingPurchases.end()));
    // Moving out of the elements leaves them in the container as empty shells, so they have to be
    // removed as well.
    pendingPurchases.clear();
    return taken;
}

// Entry point for messages from the Android side, called on the main thread by the closure
// NDKHelper posts. The name selects a member function from a table built on the first call; a name
// that is not in the table is ignored.
void NativeHelper::handlerMessage(const std::string& name, const engine::Value& params) {
    static const std::map<std::string, Handler> handlers = {
        {"GetDeviceInfoDone", &NativeHelper::GetDeviceInfoDone},
        {"getDeviceTokenDone", &NativeHelper::getDeviceTokenDone},
        {"TakePhotoByCameraDone", &NativeHelper::TakePhotoByCameraDone},
        {"TakePhotoByGalleryDone", &NativeHelper::TakePhotoByGalleryDone},
        {"LoginFacebookDone", &NativeHelper::LoginFacebookDone},
        {"SendRequestInviteFacebookDone", &NativeHelper::SendRequestInviteFacebookDone},
        {"LoadProductInfoDone", &NativeHelper::LoadProductInfoDone},
        {"BuyProductDone", &NativeHelper::BuyProductDone},
    };
    const auto it = handlers.find(name);
    if (it != handlers.end()) (this->*(it->second))(params);
}

void NativeHelper::GetDeviceInfoDone(const engine::Value& params) {
    // An answer that is no map leaves the stored device data as it was. Within a map, though, a
    // missing key overwrites its field with "".
    if (params.getType() != engine::Value::Type::MAP) return;
    const engine::ValueMap& answer = params.asValueMap();
    PlatformSysInfo* device = UserModel::Instance()->getPlatformSysInfo();
    device->deviceId = textOf(answer, "DeviceID");
    device->ssid = textOf(answer, "SSID");
    device->serialNumber = textOf(answer, "SerialNumber");
    device->deviceModel = textOf(answer, "DeviceModel");
    // Joins the name set by GetDeviceOsName with the reported version: "android" and "13" give
    // "android 13".
    device->osDescription = device->osName + " " + textOf(answer, "DeviceOsVersion");
    device->appVersion = textOf(answer, "AppVersion");
}

// No request in this class asks for the token, so this handler stores it whenever the message
// comes.
void NativeHelper::getDeviceTokenDone(const engine::Value& params) {
    if (params.getType() != engine::Value::Type::MAP) return;
    UserModel::Instance()->getPlatformSysInfo()->deviceToken =
        textOf(params.asValueMap(), "DeviceToken");
}

void NativeHelper::TakePhotoByCameraDone(const engine::Value& params) {
    photoDone("TakePhotoByCamera", params);
}

void NativeHelper::TakePhotoByGalleryDone(const engine::Value& params) {
    photoDone("TakePhotoByGallery", params);
}

// Shared end of both photo requests; `request` tells the camera's answer from the gallery's.
void NativeHelper::photoDone(const std::string& request, const engine::Value& params) {
    const std::string nameImage = answerText(params, "nameImage");
    // "" means nothing was taken.
    if (!staysInFolder(nameImage)) {
        engine::Log::once(
            "NativeHelper:bad-photo:" + request,
            "NativeHelper: refused " + request + "Done: \"nameImage\" is not a plain file name");
        return;
    }
    runCallback(request, text(nameImage));
}

// A missing token still runs the callback, with "", so the screen learns that the login ended
// without one.
void NativeHelper::LoginFacebookDone(const engine::Value& params) {
    runCallback("LoginFacebook", text(answerText(params, "token")));
}

void NativeHelper::SendRequestInviteFacebookDone(const engine::Value& params) {
    runCallback("SendRequestInviteFacebook", text(answerText(params, "listId")));
}

// Passes the whole answer on unchecked, whatever its type, so the callback has to test it before
// reading it as a map.
void NativeHelper::LoadProductInfoDone(const engine::Value& params) {
    runCallback("LoadProductInfo", params);
}

void NativeHelper::BuyProductDone(const engine::Value& params) {
    // Recorded before any callback is considered: if the asking screen has closed or another
    // request took the slot, the purchase stays here until takePendingPurchases() collects it. The
    // wrapper made in BuyProduct also relies on finding it in this list.
    pendingPurchases.push_back(params);
    runCallback("BuyProduct", params);
}
