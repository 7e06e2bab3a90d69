/*
 * Writes stamped lines to a stream, with known secrets starred out. One mutex guards the time, the
 * secrets and the stream, so a line from another thread cannot mix into one being written.
 */
#include "Transcript.h"

#include <cstdio>

Transcript::Transcript(std::ostream& out) : out_(out) {}

void Transcript::setTime(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    time_ = seconds;
}

void Transcript::line(const std::string& kind, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    char stamp[32];
    // A time of 12.5 is padded to "[  12.500s]". An overlong kind is cut to fit the buffer.
    std::snprintf(stamp, sizeof stamp, "[%8.3fs] %-7s ", time_, kind.c_str());
    std::string shown = text;
    for (const std::string& secret : secrets_) {
        // The stars keep the length, so the search can go on right behind them.
        for (size_t at = shown.find(secret); at != std::string::npos;
             at = shown.find(secret, at + secret.size())) {
            shown.replace(at, secret.size(), std::string(secret.size(), '*'));
        }
    }
    // Flushed at once: a run that stops half-way still shows everything up to that point.
    out_ << stamp << shown << std::endl;
}

void Transcript::hide(const std::string& secret) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty secret would match everywhere without moving the search on, and line would never
    // finish.
    if (!secret.empty()) secrets_.push_back(secret);
}

std::string Transcript::quote(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}
