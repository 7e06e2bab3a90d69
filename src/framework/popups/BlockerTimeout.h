#pragma once

#include <functional>
#include <string>

// Waits under the loading blocker for something that may never come: a notification that a
// screen has opened, a game-server reply. Each started wait owns one show of the blocker; when
// it runs out on the engine clock, that show is taken down, the message box says the server did
// not answer, and the caller's follow-up runs, so the player is never left behind a blocker.
// A wait's timer runs on the blocker itself and ends with it. Main thread only.
class BlockerTimeout {
public:
    BlockerTimeout() = delete;

    static constexpr float kSeconds = 15.f;
    static constexpr const char* kMessage = "Máy chủ không phản hồi, vui lòng thử lại sau.";

    // Starts the wait `name` for the show of the blocker that the caller has just made. Nothing
    // when no blocker is up. A second start of a running wait owns one more show and restarts
    // its timer. `onExpired` runs after the blocker and the box have had their turn; it should
    // hold the screen it calls into weakly (engine::whileAlive).
    static void start(const std::string& name, std::function<void()> onExpired = nullptr,
                      float seconds = kSeconds);
    // The awaited thing came for one show of the wait. True when the caller still has to take
    // that show down; false when the time-out already did, so a late answer does not close a
    // blocker that someone else has put up since.
    static bool finish(const std::string& name);
    // Whether the wait is running on the blocker that is up.
    static bool running(const std::string& name);
};
