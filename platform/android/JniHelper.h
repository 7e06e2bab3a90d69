#pragma once

#include <string>

#include "android/JniTypes.h"

namespace android {

// What a successful static-method lookup found: the calling thread's
// environment and the method it names.
struct JniMethodInfo {
    JniEnv* env = nullptr;
    std::string className;
    std::string methodName;
    std::string signature;
};

// The engine's JNI helper. The only Java method that exists on this side is
// the bridge's "ReceiveCppMessage" "(Ljava/lang/String;)V" of
// "com/velstra/tolvane/easyndk/AndroidNDKHelper"; calling it hands the text
// to the HostPeer, synchronously, on the calling thread.
class JniHelper {
public:
    static constexpr const char* kBridgeClass = "com/velstra/tolvane/easyndk/AndroidNDKHelper";
    static constexpr const char* kReceiveMethod = "ReceiveCppMessage";
    static constexpr const char* kReceiveSignature = "(Ljava/lang/String;)V";

    // The calling thread's environment (one per thread, never null).
    static JniEnv* getEnv();

    // Finds a static method by class, name and signature. An unknown one (or
    // a null argument) returns false, leaves `info` empty and is reported
    // once through the engine's log.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Calls the static void method found by getStaticMethodInfo with one
    // string argument. The string's reference is released before returning.
    // An `info` that no lookup filled is reported and dropped.
    static void callStaticVoidMethod(const JniMethodInfo& info, const std::string& text);

    // Copies a Java string's UTF-8 text and releases its characters; a null
    // environment or string gives "".
    static std::string stringFromJava(JniEnv* env, JString text);
};

}  // namespace android
