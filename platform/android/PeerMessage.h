#pragma once

#include <optional>
#include <string>

namespace android {

// One message the system sent to the Android side, as the peer read it.
struct PeerMessage {
    enum class Form {
        Message,    // an object with a string "calling_method_name"
        NotJson,    // the text did not parse; `error` holds the parser's message
        NotObject,  // valid JSON, but not an object
        NoName,     // an object without a string "calling_method_name"
    };

    std::string text;  // exactly as sent
    Form form = Form::NotJson;
    std::string error;
    std::string name;
    bool hasParams = false;
    // "calling_method_params" as compact JSON with sorted keys, UTF-8 kept
    // as is (so `{"DoVibrateAction":500}` tells an integer from a string);
    // "" when absent.
    std::string params;

    static PeerMessage parse(const std::string& text);

    bool wellFormed() const { return form == Form::Message; }
    // A member of the parameters when it is a JSON string / integer.
    std::optional<std::string> textParam(const std::string& key) const;
    std::optional<long long> integerParam(const std::string& key) const;
};

}  // namespace android
