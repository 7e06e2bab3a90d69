#pragma once

#include <memory>

// Ties service callbacks to the life of the object that holds the guard. A screen keeps one as
// a member and passes its callbacks as ServiceCallback(guard, fn); when the screen is destroyed
// the guard goes with it, and a reply that arrives later finds it expired and calls nothing.
// Main thread only.
class ReplyGuard {
public:
    ReplyGuard() : token_(std::make_shared<char>(0)) {}
    // A copy guards the life of its own holder, never that of the original.
    ReplyGuard(const ReplyGuard&) : ReplyGuard() {}
    ReplyGuard& operator=(const ReplyGuard&) { return *this; }

    std::weak_ptr<const void> token() const { return token_; }

private:
    std::shared_ptr<char> token_;
};
