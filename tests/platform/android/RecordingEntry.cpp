/*
 * Appends each native call to one process-wide list under a mutex, so calls may arrive on one
 * thread while a test reads a copy of the list on another.
 */
#include "RecordingEntry.h"

#include <mutex>

#include "android/JniHelper.h"

namespace {

std::mutex mutex;
std::vector<RecordingEntry::Call> recorded;

}  // namespace

void RecordingEntry::entry(android::JniEnv* env, android::JObject caller,
                           android::JString message) {
    std::lock_guard<std::mutex> lock(mutex);
    recorded.push_back(Call{android::JniHelper::stringFromJava(env, message),
                            std::this_thread::get_id(), env,
                            caller != nullptr ? caller->className : ""});
}

std::vector<RecordingEntry::Call> RecordingEntry::calls() {
    std::lock_guard<std::mutex> lock(mutex);
    return recorded;
}

std::vector<std::string> RecordingEntry::texts() {
    std::vector<std::string> out;
    // calls() locks and hands back a copy, so this loop runs unlocked; taking the non-recursive
    // mutex here too would deadlock.
    for (const auto& call : calls()) out.push_back(call.text);
    return out;
}

void RecordingEntry::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    recorded.clear();
}
