/*
 * Carries messages between the game and the Android side as JSON text, converting between engine
 * values and jansson trees. Outgoing messages are wrapped in an object with a name and optional
 * parameters, dumped to text and passed to a static Java method. Incoming text arrives through the
 * exported native function, is checked against size limits, parsed, and converted on the calling
 * thread; the finished name and value are then posted to the main thread, where NativeHelper
 * handles them. The JSON tree therefore never leaves the thread that parsed it. Both conversions
 * recurse through nested containers, but the incoming one stops at a fixed depth.
 */
#include "bridge/NDKHelper.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "android/JniHelper.h"
#include "android/NativeEntry.h"
#include "bridge/NativeHelper.h"
#include "engine/base/MainThreadQueue.h"
#include "util/JsonReader.h"

namespace {

// Member names of the message object, shared by both directions: sendMessageWithParams writes them
// and the native entry looks them up.
const char* const kNameKey = "calling_method_name";
const char* const kParamsKey = "calling_method_params";
const char* const kJavaClass = "com/velstra/tolvane/easyndk/AndroidNDKHelper";
const char* const kJavaMethod = "ReceiveCppMessage";
const char* const kJavaSignature = "(Ljava/lang/String;)V";

// On the device the Android side finds the entry by its exported name; here the library
// registers it when it is loaded.
struct EntryRegistration {
    EntryRegistration() {
        android::NativeEntry::set(
            &Java_com_velstra_tolvane_easyndk_AndroidNDKHelper_CPPNativeCallHandler);
    }
} const entryRegistration;

// Returns a new reference that the caller owns. The sorting works on pointers into `map`, so no
// member value is copied for it.
json_t* objectFromMap(const engine::ValueMap& map) {
    // Sorted, so a message always reads the same.
    std::vector<const engine::ValueMap::value_type*> members;
    members.reserve(map.size());
    for (const auto& member : map) members.push_back(&member);
    std::sort(members.begin(), members.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });

    json_t* object = json_object();
    for (const auto* member : members) {
        json_t* json = NDKHelper::getJsonFromValue(member->second);
        // A key that is not UTF-8 is refused, and the member with it.
        if (json != nullptr) {
            // The "new" setter takes over the reference to `json` even when it refuses the key, so
            // nothing is released here.
            json_object_setn_new(object, member->first.data(), member->first.size(), json);
        }
    }
    return object;
}

json_t* arrayFromVector(const engine::ValueVector& vector) {
    json_t* array = json_array();
    for (const auto& element : vector) {
        json_t* json = NDKHelper::getJsonFromValue(element);
        // Skipping an element moves the later ones forward: a list of 1, an empty value and 3 is
        // sent as [1,3], so positions are not kept.
        if (json != nullptr) json_array_append_new(array, json);
    }
    return array;
}

// Levels of objects and arrays a message's parameters may have. The Android side sends two at
// most; the conversion, and every copy and release of the value, go down one call per level.
constexpr int kMaxDepth = 32;

engine::Value convert(const json_t* json, int depth, bool& tooDeep);

// `depth` is already that of the members. Once `tooDeep` is set the loop ends, and the half-filled
// map travels up to the outermost caller, which throws it away.
engine::Value mapFromObject(json_t* object, int depth, bool& tooDeep) {
    engine::ValueMap map;
    for (void* it = json_object_iter(object); it != nullptr && !tooDeep;
         it = json_object_iter_next(object, it)) {
        map.emplace(std::string(json_object_iter_key(it), json_object_iter_key_len(it)),
                    convert(json_object_iter_value(it), depth, tooDeep));
    }
    return engine::Value(std::move(map));
}

engine::Value vectorFromArray(json_t* array, int depth, bool& tooDeep) {
    engine::ValueVector vector;
    vector.reserve(json_array_size(array));
    for (size_t i = 0; i < json_array_size(array) && !tooDeep; ++i) {
        vector.push_back(convert(json_array_get(array, i), depth, tooDeep));
    }
    return engine::Value(std::move(vector));
}

// Converts one JSON node, calling itself through the two container functions. `tooDeep` is only
// ever set, never cleared, so one flag shared by the whole walk reports a nesting that is too deep
// anywhere in it.
engine::Value convert(const json_t* json, int depth, bool& tooDeep) {
    if (json == nullptr) return engine::Value();
    // jansson's readers take non-const handles but do not change the value.
    json_t* node = const_cast<json_t*>(json);
    switch (json_typeof(node)) {
        case JSON_OBJECT:
        case JSON_ARRAY:
            // The root is at depth 0, so containers at depths 0 to 31 pass, which makes 32 nested
            // levels; a 33rd has depth 32 and is refused. Plain values inside the deepest allowed
            // container are still converted.
            if (depth >= kMaxDepth) {
                tooDeep = true;
                return engine::Value();
            }
            return json_is_object(node) ? mapFromObject(node, depth + 1, tooDeep)
                                        : vectorFromArray(node, depth + 1, tooDeep);
        case JSON_STRING:
            return engine::Value(std::string(json_string_value(node), json_string_length(node)));
        case JSON_INTEGER:
            // Going through uint32_t keeps the low 32 bits: 4294967295 becomes -1 and 4294967296
            // becomes 0.
            return engine::Value(static_cast<int>(static_cast<uint32_t>(json_integer_value(node))));
        case JSON_REAL:
            return engine::Value(json_real_value(node));
        case JSON_TRUE:
            return engine::Value(true);
        case JSON_FALSE:
            return engine::Value(false);
        case JSON_NULL:
            break;
    }
    return engine::Value();
}

}  // namespace

// Builds containers through objectFromMap and arrayFromVector, which call back here for their
// members. The result is a new reference, to be released or handed to one of jansson's "new"
// setters.
json_t* NDKHelper::getJsonFromValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::MAP:
            return objectFromMap(value.asValueMap());
        case Type::VECTOR:
            return arrayFromVector(value.asValueVector());
        case Type::BOOLEAN:
            return json_boolean(value.asBool());
        case Type::INTEGER:
            return json_integer(value.asInt());
        case Type::UNSIGNED:
            // Widened to jansson's integer type, so 4294967295 is sent as a positive number,
            // though getValueFromJson would read the same text back as -1.
            return json_integer(value.asUnsignedInt());
        case Type::DOUBLE:
            return json_real(value.asDouble());
        case Type::STRING: {
            const std::string text = value.asString();
            // json_stringn checks the UTF-8 and gives nullptr for a bad text, which makes the
            // callers leave the member out.
            return json_stringn(text.data(), text.size());
        }
        case Type::NONE:
        case Type::BYTE:
        case Type::FLOAT:
        case Type::INT_KEY_MAP:
            break;
    }
    return nullptr;
}

engine::Value NDKHelper::getValueFromJson(const json_t* json) {
    bool tooDeep = false;
    engine::Value value = convert(json, 0, tooDeep);
    // A value cut off at the depth limit is dropped whole, since a partial one could not be told
    // from a complete one.
    return tooDeep ? engine::Value() : value;
}

// Both handles are borrowed from the caller's tree and are not released here. Everything needed is
// copied out before returning, so the caller may free the tree at once.
void NDKHelper::handleMessage(const json_t* name, const json_t* params) {
    if (name == nullptr || !json_is_string(name)) return;
    std::string text(json_string_value(name), json_string_length(name));
    bool tooDeep = false;
    engine::Value value = convert(params, 0, tooDeep);
    if (tooDeep) {
        std::fprintf(stderr, "error: message parameters nested deeper than %d levels\n",
                     kMaxDepth);
        return;
    }
    // The closure owns the moved text and value, so the main thread shares no data with the
    // calling thread.
    engine::MainThreadQueue::instance().post([text = std::move(text), value = std::move(value)] {
        NativeHelper::getInstance()->handlerMessage(text, value);
    });
}

void sendMessageWithParams(const std::string& name, const engine::Value& params) {
    if (name.empty()) return;
    json_t* nameJson = json_stringn(name.data(), name.size());
    // A name that is not UTF-8 gives no JSON string, and the message is then not sent.
    if (nameJson == nullptr) return;
    json_t* message = json_object();
    json_object_set_new(message, kNameKey, nameJson);
    if (!params.isNull()) {
        json_t* paramsJson = NDKHelper::getJsonFromValue(params);
        if (paramsJson != nullptr) json_object_set_new(message, kParamsKey, paramsJson);
    }

    android::JniMethodInfo method;
    if (android::JniHelper::getStaticMethodInfo(method, kJavaClass, kJavaMethod, kJavaSignature)) {
        // Pure ASCII reads the same in UTF-8 and in the modified UTF-8 that JNI uses, so
        // characters beyond the basic plane need no special handling.
        char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
        if (text != nullptr) {
            android::JniHelper::callStaticVoidMethod(method, text);
            // json_dumps allocates the text with malloc by default, and its caller must free it.
            std::free(text);
        }
    }
    // Releases the name and the parameters too, whose references the message took over.
    json_decref(message);
}

extern "C" void Java_com_velstra_tolvane_easyndk_AndroidNDKHelper_CPPNativeCallHandler(
    android::JniEnv* env, android::JObject /*caller*/, android::JString message) {
    if (env == nullptr || message == nullptr) return;
    // Nothing may unwind into the Java side; only running out of memory can throw here.
    try {
        const std::string text = android::JniHelper::stringFromJava(env, message);
        // Checked before parsing, so an oversized text never reaches jansson.
        if (!JsonReader::withinLimits(text)) {
            std::fprintf(stderr, "error: a message of %zu bytes over the reader's limits\n",
                         text.size());
            return;
        }
        json_error_t error;
        json_t* root = json_loadb(text.data(), text.size(), 0, &error);
        if (root == nullptr) {
            std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
            return;
        }
        // json_object_get gives nullptr for an absent key and also when the root is an array;
        // handleMessage then drops a message without a name. The references belong to `root`, so
        // it must be released after this call and not before.
        NDKHelper::handleMessage(json_object_get(root, kNameKey),
                                 json_object_get(root, kParamsKey));
        json_decref(root);
    } catch (...) {
    }
}
