#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
namespace ui {
class ListView;
}  // namespace ui
}  // namespace engine

class GModuleID;

// What the tour reads off a lobby screen as a player sees it: lists and their rows, tabs, the
// balance the header shows.
namespace TourView {

// The node and all its parents are shown.
bool visible(engine::Node* node);
engine::ui::ListView* listIn(GModuleID* screen, const std::string& path);
size_t rowCount(GModuleID* screen, const std::string& path);
// The node at `path` inside row `row` of the list at `list`; the row itself for an empty path.
engine::Node* inRow(GModuleID* screen, const std::string& list, int row, const std::string& path);
// A tab button shows as selected by being dim and untappable.
bool tabSelected(engine::Node* node);
// The logged-in user's coins as the user record holds them.
int64_t coins();
// The balance as the lobby header shows it.
std::string headerBalance();
std::string describeRows(size_t rows);

}  // namespace TourView
