#pragma once

#include <string>
#include <utility>
#include <vector>

#include "android/HostPeer.h"

namespace android {

// The texts the Android side answers with, in the bridge's message shape:
// {"calling_method_name": ..., "calling_method_params": {...}}, compact,
// UTF-8 as the Java side writes it.
class PeerAnswer {
public:
    struct Device {
        std::string deviceId;
        std::string ssid;
        std::string serialNumber;
        std::string deviceModel;
        std::string osVersion;
        std::string appVersion;
    };
    struct Product {
        std::string title;
        std::string description;
        std::string price;
        std::string identifier;
    };

    // A message with text parameters in the order given; none leaves
    // "calling_method_params" out.
    static std::string message(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& params);

    // "GetDeviceInfoDone" {"DeviceID", "SSID", "SerialNumber", "DeviceModel",
    // "DeviceOsVersion", "AppVersion"}.
    static std::string deviceInfo(const Device& device);
    // "getDeviceTokenDone" {"DeviceToken"}.
    static std::string deviceToken(const std::string& token);
    // `requestName` + "Done" {"nameImage"}: the picture's file name without ".png".
    static std::string photo(const std::string& requestName, const std::string& nameImage);
    // "LoginFacebookDone" {"token"}.
    static std::string facebookLogin(const std::string& token);
    // "SendRequestInviteFacebookDone" {"listId"}.
    static std::string facebookInvite(const std::string& listId);
    // "LoadProductInfoDone" {"0": {...}, "1": {...}, ...} with "localizedTitle",
    // "localizedDescription", "price", "productIdentifier".
    static std::string products(const std::vector<Product>& products);
    // "BuyProductDone" {"transactionReceipt", "signature"}.
    static std::string purchase(const std::string& receipt, const std::string& signature);

    // Responders for HostPeer::on.
    static HostPeer::Responder always(const std::string& text);
    // Writes a small valid PNG as `folder`/`nameImage`.png, then answers the
    // photo request with `nameImage`; when the file cannot be written, the
    // answer names nothing, as when the user took no picture.
    static HostPeer::Responder photoSaved(const std::string& folder, const std::string& nameImage);
};

}  // namespace android
