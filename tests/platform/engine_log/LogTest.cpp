/*
 * Checks that Log::once hands a line to the sink only the first time its key appears, while
 * Log::write takes no key.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, OnceReportsAKeyOnlyOnce) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& l) { lines.push_back(l); });
    engine::Log::once("file:a", "a is broken");
    engine::Log::once("file:a", "a is broken");
    engine::Log::once("file:b", "b is broken");
    engine::Log::write("plain");
    // The sink refers to the local vector, so it is removed first.
    engine::Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"a is broken", "b is broken", "plain"}));
}
