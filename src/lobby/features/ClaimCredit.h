#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}  // namespace engine

// What every claim of coins does (pending rewards, the bonus screens): the reward goes on the
// user's balance at once, the lobby header shows it, the bottom bar is told the reward counters
// changed, and coins fly from the claim button to the balance line of the screen.
namespace ClaimCredit {

// Adds `value` to the user's coins by the one credit rule (UserInfo::credit); the header is
// redrawn when `refreshHeader`.
void credit(int64_t value, bool refreshHeader = true);
// "UpdateMailUnread": the bottom bar asks for its counters again.
void postCountersChanged();
// Coins fly on `screen` (z-order 99) from `from` to the right half of `balance`; `landed` runs
// once the last coin arrives, and never when the screen goes first.
void flyCoins(engine::Node* screen, engine::Node* from, engine::Node* balance,
              std::function<void()> landed);

}  // namespace ClaimCredit
