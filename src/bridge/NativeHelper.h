#pragma once

#include <deque>
#include <string>
#include <vector>

#include "bridge/CallFuncNV.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

// The screens' way to the Android side. Requests go out at once as JSON messages; answers
// arrive on any thread, are handed to the main thread and dispatched there.
//
// One callback at a time waits for an answer, tied to the request that set it: the answer
// "XDone" is delivered only to a callback pending for "X", as an action on the callback's
// target node in a following frame (so only while that node is on the running scene), and the
// slot is then empty. A newer request replaces a pending one; the replaced callback never runs.
// The slot holds its target weakly: a screen closed while it waits is freed, its answer is
// dropped, and a screen opened again in its place (a new object) does not get it. The callback
// may reach into the target it is handed; anything else it reaches it must guard itself.
//
// Purchases are never lost. Every "BuyProductDone" answer is kept in the pending purchases
// until one consumer takes it: either the BuyProduct callback, when it is still pending and its
// target is running when the answer comes, or the coin shop, which calls takePendingPurchases()
// when it opens and sends each purchase (a map with "transactionReceipt" and "signature") to
// verification. A purchase goes to exactly one of the two.
//
// Main thread only, except the native entry (NDKHelper.h).
class NativeHelper : public engine::Node {
public:
    using Callback = CallFuncNV::Callback;

    // The one bridge object, made on first use and kept for the run.
    static NativeHelper* getInstance();

    // "GetDeviceInfo", then the OS name; the answer fills the user model's device record.
    void GetDeviceSysInfo();
    void GetDeviceInfo();
    void GetDeviceOsName();

    // Requests with an answer: the callback gets (target, value).
    // The picture's file name in the writable folder without ".png"; "" when nothing was taken.
    void TakePhotoByCamera(const Callback& callback, engine::Node* target);
    void TakePhotoByGallery(const Callback& callback, engine::Node* target);
    // The Facebook access token as text ("" when none).
    void LoginFacebook(const Callback& callback, engine::Node* target);
    // The invited friends' ids as one text ("" when none).
    void SendRequestInviteFacebook(const Callback& callback, engine::Node* target);
    // The products as the Android side sent them: a map "0", "1", ... of product maps.
    void LoadProductInfo(const Callback& callback, engine::Node* target);
    // The purchase as the Android side sent it (see the pending purchases above).
    void BuyProduct(const Callback& callback, engine::Node* target, const std::string& productName);

    // Requests without an answer.
    // Sends nothing while vibration is switched off.
    void DoVibrateAction(int milliseconds);
    void OpenWebURL(const std::string& url);
    void OpenMail(const std::string& email);
    void PhoneCall(const std::string& number);
    void ViberCall(const std::string& number);
    void gotoMarketLink(const std::string& bundleId, const std::string& urlStoreAndroid,
                        const std::string& urlStoreIos, const std::string& appleId);
    void SaveScreenShot(const std::string& fileName, const std::string& newFileName);
    void TrackingGoogleAnalyticCustom(const std::string& category, const std::string& action,
                                      const std::string& label, int value);
    void AFSetCurrencyCode(const std::string& code);
    void AFSetCustomerUserId(const std::string& userid);
    void AFTrackingEvent(const std::string& name, const std::string& value);

    // One message from the Android side, by its exact name; unknown names are ignored.
    void handlerMessage(const std::string& name, const engine::Value& params);

    // The purchases no consumer has taken yet, oldest first; they are no longer pending after.
    std::vector<engine::Value> takePendingPurchases();
    bool hasPendingPurchases() const { return !pendingPurchases.empty(); }

    // Forgets the instance with its pending callback and purchases, as a restart would.
    static void resetForTesting();

private:
    NativeHelper() = default;

    using Handler = void (NativeHelper::*)(const engine::Value&);

    void initCallback(const std::string& request, const Callback& callback, engine::Node* target);
    void runCallback(const std::string& request, const engine::Value& value);
    void clearCallback();
    bool takePurchase(const engine::Value& purchase);

    void GetDeviceInfoDone(const engine::Value& params);
    void getDeviceTokenDone(const engine::Value& params);
    void TakePhotoByCameraDone(const engine::Value& params);
    void TakePhotoByGalleryDone(const engine::Value& params);
    void LoginFacebookDone(const engine::Value& params);
    void SendRequestInviteFacebookDone(const engine::Value& params);
    void LoadProductInfoDone(const engine::Value& params);
    void BuyProductDone(const engine::Value& params);
    void photoDone(const std::string& request, const engine::Value& params);

    engine::RefPtr<CallFuncNV> callbackAction;
    // Not kept alive by the pending request: a screen that closes while it waits goes, and its
    // answer then runs nothing.
    engine::WeakRef<engine::Node> callbackTarget;
    std::string callbackRequest;
    std::deque<engine::Value> pendingPurchases;
};
