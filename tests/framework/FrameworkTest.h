#pragma once

#include <string>

#include "engine/testing/EngineTest.h"

// A fresh engine per test, with the writable folder and a folder of test layouts in a
// temporary directory of the process (found before the app's assets), and the settings store,
// the sound switches and the audio engine as on a fresh start.
class FrameworkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a layout file under the test layouts folder at `path` ("resStudio/...").
    static void writeLayout(const std::string& path, const std::string& json);
};
