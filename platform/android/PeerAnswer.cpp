/*
 * Builds the JSON answers of the Android side and the responders that deliver them. The
 * fixed-shape answers go through message(), which collects text parameters into an object, while
 * products() builds its nested object itself; both end in messageText(), which adds the envelope
 * and serialises it. The responders wrap these texts in functions that HostPeer can call later
 * with the request.
 */
#include "android/PeerAnswer.h"

#include <jansson.h>

#include <cstdlib>

#include "android/PlaceholderPng.h"
#include "engine/base/Log.h"

namespace android {
namespace {

// Takes over the caller's reference to `params`, which must not be used afterwards. A null
// `params` leaves the member out, while an empty object is still written as {}.
std::string messageText(const std::string& name, json_t* params) {
    json_t* root = json_object();
    json_object_set_new(root, "calling_method_name", json_stringn(name.data(), name.size()));
    if (params != nullptr) json_object_set_new(root, "calling_method_params", params);
    char* text = json_dumps(root, JSON_COMPACT);
    // The setters above gave their references to root, so this one release frees the whole tree;
    // the dumped text is a separate allocation, released with free().
    json_decref(root);
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

void setText(json_t* object, const char* key, const std::string& value) {
    json_object_set_new(object, key, json_stringn(value.data(), value.size()));
}

std::string joinPath(const std::string& folder, const std::string& file) {
    // An empty folder must not gain a slash, which would turn a relative name into a path at the
    // root: "" and "a.png" give "a.png", "pics" and "a.png" give "pics/a.png".
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

}  // namespace

std::string PeerAnswer::message(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& params) {
    json_t* object = nullptr;
    if (!params.empty()) {
        object = json_object();
        for (const auto& [key, value] : params) setText(object, key.c_str(), value);
    }
    return messageText(name, object);
}

std::string PeerAnswer::deviceInfo(const Device& device) {
    return message("GetDeviceInfoDone", {{"DeviceID", device.deviceId},
                                         {"SSID", device.ssid},
                                         {"SerialNumber", device.serialNumber},
                                         {"DeviceModel", device.deviceModel},
                                         {"DeviceOsVersion", device.osVersion},
                                         {"AppVersion", device.appVersion}});
}

std::string PeerAnswer::deviceToken(const std::string& token) {
    return message("getDeviceTokenDone", {{"DeviceToken", token}});
}

std::string PeerAnswer::photo(const std::string& requestName, const std::string& nameImage) {
    return message(requestName + "Done", {{"nameImage", nameImage}});
}

std::string PeerAnswer::facebookLogin(const std::string& token) {
    return message("LoginFacebookDone", {{"token", token}});
}

std::string PeerAnswer::facebookInvite(const std::string& listId) {
    return message("SendRequestInviteFacebookDone", {{"listId", listId}});
}

// The list is sent as an object keyed by position, so two products appear under "0" and "1".
// Unlike message(), an empty list still sends its parameters, as {}.
std::string PeerAnswer::products(const std::vector<Product>& products) {
    json_t* params = json_object();
    for (size_t i = 0; i < products.size(); ++i) {
        json_t* product = json_object();
        setText(product, "localizedTitle", products[i].title);
        setText(product, "localizedDescription", products[i].description);
        setText(product, "price", products[i].price);
        setText(product, "productIdentifier", products[i].identifier);
        json_object_set_new(params, std::to_string(i).c_str(), product);
    }
    return messageText("LoadProductInfoDone", params);
}

std::string PeerAnswer::purchase(const std::string& receipt, const std::string& signature) {
    return message("BuyProductDone", {{"transactionReceipt", receipt}, {"signature", signature}});
}

HostPeer::Responder PeerAnswer::always(const std::string& text) {
    return [text](const PeerMessage&) { return std::vector<std::string>{text}; };
}

HostPeer::Responder PeerAnswer::photoSaved(const std::string& folder,
                                           const std::string& nameImage) {
    // The strings are captured by value because the responder runs after this function has
    // returned. The answer's name comes from the request, so one responder can serve differently
    // named photo requests: "X" is answered by "XDone".
    return [folder, nameImage](const PeerMessage& request) {
        const std::string path = joinPath(folder, nameImage + ".png");
        if (!PlaceholderPng::write(path)) {
            engine::Log::write("HostPeer: cannot write the picture " + path);
            return std::vector<std::string>{photo(request.name, "")};
        }
        return std::vector<std::string>{photo(request.name, nameImage)};
    };
}

}  // namespace android
