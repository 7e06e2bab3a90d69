#pragma once

#include <ostream>
#include <string>

#include "PlayOptions.h"

// One session of tolvane-play: sets up the desktop device (writable folder, assets, key storage,
// the Android side's answers), starts the local servers, boots the library as the device does
// (the app-init entry, then the application's launch on a view of a phone's size), and runs the
// frame loop with the session script, printing what the screen shows as it changes.
class PlayRunner {
public:
    // Exit codes.
    static constexpr int kDone = 0;
    static constexpr int kStepFailed = 1;
    static constexpr int kCannotStart = 3;

    PlayRunner(const PlayOptions& options, std::ostream& out);

    int run();

    // The folder of the app's assets: "assets" beside the program when it is there, else the
    // repository's.
    static std::string assetsFolder();

private:
    PlayOptions options_;
    std::ostream& out_;
};
