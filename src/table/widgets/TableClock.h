#pragma once

#include <functional>
#include <optional>
#include <utility>

// The table scene's clock in seconds, read by a widget's animation. It reads nothing before a
// scene gave it a source and once that scene is gone; the widget then skips the step.
class TableClock {
public:
    TableClock() = default;
    explicit TableClock(std::function<std::optional<float>()> read) : read_(std::move(read)) {}

    std::optional<float> now() const { return read_ ? read_() : std::nullopt; }

private:
    std::function<std::optional<float>()> read_;
};
