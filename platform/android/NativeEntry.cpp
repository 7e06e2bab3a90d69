#include "android/NativeEntry.h"

#include <atomic>

namespace android {
namespace {

// Constant-initialised, so registration works before main().
std::atomic<NativeEntry::Function> registered{nullptr};

}  // namespace

void NativeEntry::set(Function function) {
    registered.store(function);
}

NativeEntry::Function NativeEntry::get() {
    return registered.load();
}

}  // namespace android
