#pragma once

#include <functional>

namespace engine {
class Node;
}  // namespace engine

// What every claim of coins does besides crediting them (UserFigures::credit, which the lobby
// header observes): the bottom bar is told the reward counters changed, and coins fly from the
// claim button to the balance line of the screen.
namespace ClaimCredit {

// "UpdateMailUnread": the bottom bar asks for its counters again.
void postCountersChanged();
// Coins fly on `screen` (z-order 99) from `from` to the right half of `balance`; `landed` runs
// once the last coin arrives, and never when the screen goes first.
void flyCoins(engine::Node* screen, engine::Node* from, engine::Node* balance,
              std::function<void()> landed);

}  // namespace ClaimCredit
