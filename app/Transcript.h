#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// What the runner prints: one line per event, stamped with the session's clock and a kind
// ("scene", "module", "box", "text", "step", ...), so a run reads as a log of what a person saw
// and did. Texts are quoted with their line breaks written as \n, so every event stays one line.
// Lines may come from any thread (the engine's log writes from its workers); each is whole.
class Transcript {
public:
    explicit Transcript(std::ostream& out);

    // The session's time in seconds for the stamps that follow; the runner sets it every frame.
    void setTime(double seconds);
    void line(const std::string& kind, const std::string& text);
    // From now on every line prints `secret` (a card's code or serial the run types in or a
    // screen shows) as stars of its length.
    void hide(const std::string& secret);

    // "text" in double quotes, with \n, \t, \" and \\ escaped.
    static std::string quote(const std::string& text);

private:
    std::mutex mutex_;
    std::ostream& out_;
    double time_ = 0.0;
    std::vector<std::string> secrets_;
};
