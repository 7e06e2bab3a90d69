#pragma once

#include <string>

namespace android {

// Stand-ins for the handles that cross the Java boundary. They are opaque to
// the system: it only passes them on to JniHelper and compares them to null.

// The JNI environment of one thread. JniHelper::getEnv() gives the calling
// thread's own; the peer calls the native entry with the delivering thread's.
class JniEnv {};

// A Java object reference; for the static native method it is the class.
struct JavaObject {
    std::string className;
};

// A Java string reference holding the text as UTF-8.
struct JavaString {
    std::string utf8;
};

using JObject = const JavaObject*;
using JString = const JavaString*;

}  // namespace android
