#pragma once

#include <functional>

// The device's calendar time as the table reads it: whole seconds since 1970, as milliseconds.
// Tests put a virtual clock in its place, so the round's server clock and the engine's frames
// follow one time.
namespace ClientClock {

double nowMs();
// An empty source brings the device clock back.
void setSource(std::function<double()> source);

}  // namespace ClientClock
