// The settings store's file as found at start: any text reads as a store or as nothing, and a
// store read back from what was written is the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/device/SettingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SettingsText::Values values;
    if (!engine::SettingsText::read(reinterpret_cast<const char*>(data), size, values)) return 0;
    const std::string written = engine::SettingsText::write(values);
    engine::SettingsText::Values again;
    if (!engine::SettingsText::read(written.data(), written.size(), again) || again != values) {
        std::abort();
    }
    return 0;
}
