#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}  // namespace engine

// Small widget steps the parts of the lobby's top bar share. Every one accepts a missing
// widget and then does nothing, so a layout without a piece never fails the bar.
namespace TopBarWidgets {

using PictureType = engine::ui::Widget::TextureResType;

// The text of a text widget.
void setText(engine::Node* node, const std::string& text);
void showNode(engine::Node* node, bool visible);
// Bright and enabled, or dimmed and disabled.
void setActive(engine::ui::Widget* widget, bool active);
// A copy of the design-time page or item "Item" of a page view or list view, kept; the
// original is taken out of the list.
engine::RefPtr<engine::ui::Widget> takeTemplate(engine::ui::Widget* list);
// "1.234.567 Xu" and its short form.
std::string coins(long amount);
std::string shortCoins(long amount);

}  // namespace TopBarWidgets
