#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Node;

namespace ui {

// Reads one parsed layout document in two steps: check() walks the whole
// tree, validates every key and value and notes where each node's values
// are; build() then makes the nodes. A document that fails the check builds
// nothing and causes no side effect (no picture is looked up).
class LayoutReader {
public:
    // The node kinds a layout can hold.
    enum class Type : uint8_t {
        NODE,
        LAYER,
        WIDGET,
        LAYOUT,
        BUTTON,
        TEXT,
        TEXT_FIELD,
        IMAGE_VIEW,
        CHECK_BOX,
        SCROLL_VIEW,
        LIST_VIEW,
        PAGE_VIEW,
        SPRITE,
        LABEL,
    };

    // Every key of the format.
    enum class Key : uint8_t {
        TYPE,
        NAME,
        TAG,
        Z_ORDER,
        POSITION,
        POSITION_PERCENT,
        SIZE,
        SIZE_PERCENT,
        ANCHOR,
        SCALE,
        ROTATION,
        VISIBLE,
        OPACITY,
        COLOR,
        CHILDREN,
        TOUCH_ENABLED,
        SWALLOW_TOUCHES,
        ENABLED,
        BRIGHT,
        TEXT,
        FONT,
        FONT_SIZE,
        TEXT_COLOR,
        OUTLINE,
        AREA_SIZE,
        H_ALIGN,
        V_ALIGN,
        PLACEHOLDER,
        PLACEHOLDER_COLOR,
        MAX_LENGTH,
        PASSWORD,
        PASSWORD_CHAR,
        TITLE,
        TITLE_FONT,
        TITLE_FONT_SIZE,
        TITLE_COLOR,
        NORMAL,
        PRESSED,
        DISABLED,
        IMAGE,
        FLIP_X,
        FLIP_Y,
        BACKGROUND_IMAGE,
        BACKGROUND_COLOR,
        BACKGROUND_OPACITY,
        CLIPPING,
        BACKGROUND,
        CROSS,
        SELECTED,
        DIRECTION,
        INNER_SIZE,
        BOUNCE,
        SCROLL_BAR,
        ITEMS_MARGIN,
        TURN_THRESHOLD,
        COUNT
    };

    // The deepest nesting of nodes a layout may have (the root is level 1).
    static constexpr size_t kMaxDepth = 64;

    // False with a description of the first fault (where and what).
    bool check(const rapidjson::Value& root, std::string& problem);
    // The root, autoreleased. Only after a successful check, and only while
    // the checked document lives.
    Node* build() const;

private:
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::COUNT);

    // A checked object holds each key at most once and nothing else, so a member's index fits
    // in a byte.
    static_assert(kKeyCount < 255, "member indices are kept in bytes");

    struct Entry {
        Type type = Type::NODE;
        const rapidjson::Value* object = nullptr;
        // Per key, one more than the index of its member in the object; 0 when it is absent.
        std::array<uint8_t, kKeyCount> slots{};
        std::vector<Entry> children;

        const rapidjson::Value* get(Key key) const {
            const uint8_t slot = slots[static_cast<size_t>(key)];
            return slot ? &(object->MemberBegin() + (slot - 1))->value : nullptr;
        }
    };

    bool checkNode(const rapidjson::Value& value, Entry& entry, std::string& problem);
    std::string where() const;
    Node* buildNode(const Entry& entry, Node* parent, Type parentType) const;

    Entry root_;
    bool checked_ = false;
    // The path to the node being checked: its index among its siblings and
    // its object (read for names only when a fault is reported).
    std::vector<std::pair<int, const rapidjson::Value*>> path_;
};

}  // namespace ui
}  // namespace engine
