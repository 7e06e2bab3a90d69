/*
 * Answers static-method lookups by comparing the requested names with the bridge's constants, and
 * turns a call into a direct hand-over of the text to HostPeer. A caller first fills a
 * JniMethodInfo through getStaticMethodInfo, then passes it to callStaticVoidMethod, which checks
 * it again. A failure in either step is logged and the peer receives nothing.
 */
#include "android/JniHelper.h"

#include <cstring>

#include "android/HostPeer.h"
#include "engine/base/Log.h"

namespace android {
namespace {

bool isBridgeMethod(const char* className, const char* methodName, const char* signature) {
    return std::strcmp(className, JniHelper::kBridgeClass) == 0 &&
           std::strcmp(methodName, JniHelper::kReceiveMethod) == 0 &&
           std::strcmp(signature, JniHelper::kReceiveSignature) == 0;
}

const char* orNull(const char* text) {
    return text != nullptr ? text : "(null)";
}

}  // namespace

JniEnv* JniHelper::getEnv() {
    // Each thread has its own object, destroyed when the thread ends, so the env pointer in a
    // JniMethodInfo must not outlive the thread that looked it up.
    thread_local JniEnv env;
    return &env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    // Cleared first, so that a reused info cannot keep an earlier lookup's result when this one
    // fails.
    info = JniMethodInfo();
    if (className == nullptr || methodName == nullptr || signature == nullptr ||
        !isBridgeMethod(className, methodName, signature)) {
        const std::string what =
            std::string(orNull(className)) + "." + orNull(methodName) + " " + orNull(signature);
        // The key includes the requested names, so two different wrong signatures are each
        // reported.
        engine::Log::once("android.jni.lookup:" + what,
                          "JniHelper: no static method " + what + "; lookup failed");
        return false;
    }
    info.env = getEnv();
    info.className = className;
    info.methodName = methodName;
    info.signature = signature;
    return true;
}

void JniHelper::callStaticVoidMethod(const JniMethodInfo& info, const std::string& text) {
    if (info.env == nullptr ||
        !isBridgeMethod(info.className.c_str(), info.methodName.c_str(), info.signature.c_str())) {
        engine::Log::once("android.jni.call",
                          "JniHelper: call through a method that was not looked up; dropped");
        return;
    }
    HostPeer::instance().receive(text);
}

std::string JniHelper::stringFromJava(JniEnv* env, JString text) {
    if (env == nullptr || text == nullptr) return std::string();
    return text->utf8;
}

}  // namespace android
