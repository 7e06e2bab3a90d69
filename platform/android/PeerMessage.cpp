/*
 * Reads a message text into a PeerMessage and later picks single parameters out of it. parse()
 * classifies the text and stores the parameters as re-serialised JSON rather than as a live tree,
 * so a PeerMessage can be copied freely and owns no jansson references. Each parameter lookup
 * parses that string again and releases its own tree.
 */
#include "android/PeerMessage.h"

#include <jansson.h>

#include <cstdlib>

namespace android {
namespace {

std::string dump(const json_t* value) {
    // JSON_ENCODE_ANY is needed because the parameters may be a bare value such as 5 or null,
    // which json_dumps otherwise refuses.
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    if (text == nullptr) return std::string();
    std::string out(text);
    std::free(text);
    return out;
}

// The parsed parameters, or null; the caller releases the result.
json_t* loadParams(const std::string& params) {
    if (params.empty()) return nullptr;
    return json_loads(params.c_str(), JSON_DECODE_ANY, nullptr);
}

}  // namespace

PeerMessage PeerMessage::parse(const std::string& text) {
    PeerMessage message;
    message.text = text;
    json_error_t error;
    // With no flags jansson accepts only an array or object at the top, so "[1]" becomes NotObject
    // but a bare "5" becomes NotJson.
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    if (root == nullptr) {
        message.form = Form::NotJson;
        message.error = error.text;
        return message;
    }
    if (!json_is_object(root)) {
        message.form = Form::NotObject;
    } else {
        const json_t* name = json_object_get(root, "calling_method_name");
        message.form = json_is_string(name) ? Form::Message : Form::NoName;
        if (json_is_string(name))
            message.name.assign(json_string_value(name), json_string_length(name));
        const json_t* params = json_object_get(root, "calling_method_params");
        // A JSON null is still a value here: it sets hasParams and gives the text "null".
        if (params != nullptr) {
            message.hasParams = true;
            message.params = dump(params);
        }
    }
    json_decref(root);
    return message;
}

std::optional<std::string> PeerMessage::textParam(const std::string& key) const {
    json_t* root = loadParams(params);
    std::optional<std::string> out;
    // Absent parameters need no check of their own: json_object_get gives null for a null or
    // non-object root, the type test then fails, and json_decref accepts null.
    const json_t* value = json_object_get(root, key.c_str());
    if (json_is_string(value)) out.emplace(json_string_value(value), json_string_length(value));
    json_decref(root);
    return out;
}

std::optional<long long> PeerMessage::integerParam(const std::string& key) const {
    json_t* root = loadParams(params);
    std::optional<long long> out;
    const json_t* value = json_object_get(root, key.c_str());
    // There is no conversion: 500 is returned, while "500" and 500.0 give std::nullopt.
    if (json_is_integer(value)) out = json_integer_value(value);
    json_decref(root);
    return out;
}

}  // namespace android
