/*
 * Turns a parsed JSON document into a node tree in two passes. check() walks the whole document
 * against the key and type tables below and fills one Entry per node, noting where each key
 * stands; build() then walks the entries and creates the nodes. Shapes are settled in the first
 * pass, so the second reads values without testing them again. Entries point into the document,
 * which must stay alive and unchanged until build() returns. A new key needs its row in the table
 * and its line in buildNode().
 */
#include "engine/ui/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace ui {
namespace {

using rapidjson::Value;
using Key = LayoutReader::Key;
using Type = LayoutReader::Type;

// Groups of keys; a key applies to a type when their groups meet.
enum Group : uint32_t {
    G_NODE = 1u << 0,        // every node
    G_SIZED = 1u << 1,       // every node but sprites and labels
    G_WIDGET = 1u << 2,      // widgets
    G_TEXT_STYLE = 1u << 3,  // texts, labels, text fields
    G_TEXT = 1u << 4,        // texts and labels
    G_FIELD = 1u << 5,       // text fields
    G_BUTTON = 1u << 6,
    G_IMAGE = 1u << 7,  // image views and sprites
    G_SPRITE = 1u << 8,
    // Types with this group are cast to Layout in buildNode(), so they must derive from it.
    G_PANEL = 1u << 9,  // layouts and the scroll views
    G_CHECK = 1u << 10,
    // Page views are left out, so "direction", "bounce" and "scrollBar" are refused on a PageView.
    G_SCROLL = 1u << 11,  // scroll and list views
    G_INNER = 1u << 12,   // scroll views
    G_LIST = 1u << 13,
    G_PAGE = 1u << 14,
};

// The shape a value must have.
enum class Kind {
    STRING,
    INT,
    NUMBER,
    NON_NEGATIVE_NUMBER,
    NON_NEGATIVE_INT,
    BOOL,
    PAIR,
    SCALE,
    BYTE,
    // Exactly three values. COLOR4 also takes three, and its alpha is then 255.
    COLOR3,
    COLOR4,
    PICTURE,
    OUTLINE,
    H_ALIGN,
    V_ALIGN,
    DIRECTION,
    // Covers just the array itself; its elements are checked by checkNode(), one call each.
    CHILDREN,
};

// One row of the key table. `groups` may hold several bits, and one bit shared with the node's
// type is enough: "text" has G_TEXT | G_FIELD, so Text and Label take it through the first and
// TextField through the second.
struct KeyInfo {
    const char* name;
    Key key;
    uint32_t groups;
    Kind kind;
};

// In the order of LayoutReader::Key.
const KeyInfo kKeys[] = {
    {"type", Key::TYPE, G_NODE, Kind::STRING},
    {"name", Key::NAME, G_NODE, Kind::STRING},
    {"tag", Key::TAG, G_NODE, Kind::INT},
    {"zOrder", Key::Z_ORDER, G_NODE, Kind::INT},
    {"position", Key::POSITION, G_NODE, Kind::PAIR},
    {"positionPercent", Key::POSITION_PERCENT, G_NODE, Kind::PAIR},
    {"size", Key::SIZE, G_SIZED, Kind::PAIR},
    {"sizePercent", Key::SIZE_PERCENT, G_SIZED, Kind::PAIR},
    {"anchor", Key::ANCHOR, G_NODE, Kind::PAIR},
    {"scale", Key::SCALE, G_NODE, Kind::SCALE},
    {"rotation", Key::ROTATION, G_NODE, Kind::NUMBER},
    {"visible", Key::VISIBLE, G_NODE, Kind::BOOL},
    {"opacity", Key::OPACITY, G_NODE, Kind::BYTE},
    {"color", Key::COLOR, G_NODE, Kind::COLOR3},
    {"children", Key::CHILDREN, G_NODE, Kind::CHILDREN},
    {"touchEnabled", Key::TOUCH_ENABLED, G_WIDGET, Kind::BOOL},
    {"swallowTouches", Key::SWALLOW_TOUCHES, G_WIDGET, Kind::BOOL},
    {"enabled", Key::ENABLED, G_WIDGET, Kind::BOOL},
    {"bright", Key::BRIGHT, G_WIDGET, Kind::BOOL},
    {"text", Key::TEXT, G_TEXT | G_FIELD, Kind::STRING},
    {"font", Key::FONT, G_TEXT_STYLE, Kind::STRING},
    {"fontSize", Key::FONT_SIZE, G_TEXT_STYLE, Kind::NON_NEGATIVE_NUMBER},
    {"textColor", Key::TEXT_COLOR, G_TEXT_STYLE, Kind::COLOR4},
    {"outline", Key::OUTLINE, G_TEXT, Kind::OUTLINE},
    {"areaSize", Key::AREA_SIZE, G_TEXT, Kind::PAIR},
    {"hAlign", Key::H_ALIGN, G_TEXT_STYLE, Kind::H_ALIGN},
    {"vAlign", Key::V_ALIGN, G_TEXT_STYLE, Kind::V_ALIGN},
    {"placeholder", Key::PLACEHOLDER, G_FIELD, Kind::STRING},
    {"placeholderColor", Key::PLACEHOLDER_COLOR, G_FIELD, Kind::COLOR4},
    {"maxLength", Key::MAX_LENGTH, G_FIELD, Kind::NON_NEGATIVE_INT},
    {"password", Key::PASSWORD, G_FIELD, Kind::BOOL},
    {"passwordChar", Key::PASSWORD_CHAR, G_FIELD, Kind::STRING},
    {"title", Key::TITLE, G_BUTTON, Kind::STRING},
    {"titleFont", Key::TITLE_FONT, G_BUTTON, Kind::STRING},
    {"titleFontSize", Key::TITLE_FONT_SIZE, G_BUTTON, Kind::NON_NEGATIVE_NUMBER},
    {"titleColor", Key::TITLE_COLOR, G_BUTTON, Kind::COLOR3},
    {"normal", Key::NORMAL, G_BUTTON, Kind::PICTURE},
    {"pressed", Key::PRESSED, G_BUTTON, Kind::PICTURE},
    {"disabled", Key::DISABLED, G_BUTTON, Kind::PICTURE},
    {"image", Key::IMAGE, G_IMAGE, Kind::PICTURE},
    {"flipX", Key::FLIP_X, G_SPRITE, Kind::BOOL},
    {"flipY", Key::FLIP_Y, G_SPRITE, Kind::BOOL},
    {"backgroundImage", Key::BACKGROUND_IMAGE, G_PANEL, Kind::PICTURE},
    {"backgroundColor", Key::BACKGROUND_COLOR, G_PANEL, Kind::COLOR3},
    {"backgroundOpacity", Key::BACKGROUND_OPACITY, G_PANEL, Kind::BYTE},
    {"clipping", Key::CLIPPING, G_PANEL, Kind::BOOL},
    {"background", Key::BACKGROUND, G_CHECK, Kind::PICTURE},
    {"cross", Key::CROSS, G_CHECK, Kind::PICTURE},
    {"selected", Key::SELECTED, G_CHECK, Kind::BOOL},
    {"direction", Key::DIRECTION, G_SCROLL, Kind::DIRECTION},
    {"innerSize", Key::INNER_SIZE, G_INNER, Kind::PAIR},
    {"bounce", Key::BOUNCE, G_SCROLL, Kind::BOOL},
    {"scrollBar", Key::SCROLL_BAR, G_SCROLL, Kind::BOOL},
    {"itemsMargin", Key::ITEMS_MARGIN, G_LIST, Kind::NON_NEGATIVE_NUMBER},
    {"turnThreshold", Key::TURN_THRESHOLD, G_PAGE, Kind::NON_NEGATIVE_NUMBER},
};
// The array takes its length from its rows, so a Key added without a row stops the build. The
// count is all that is compared; each row's `key` has to be right by itself.
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == static_cast<size_t>(Key::COUNT),
              "every key has its entry");

// One row of the type table. `groups` joins the groups of keys the type takes, and two names may
// lead to one Type, as "Layout" and "Panel" do.
struct TypeInfo {
    const char* name;
    Type type;
    uint32_t groups;
};

// The groups common to the widget types. Rows built on it must agree with isWidgetType(), because
// buildNode() applies the G_WIDGET keys just where that function says yes.
constexpr uint32_t kWidget = G_NODE | G_SIZED | G_WIDGET;

// What a row leaves out is refused: Sprite and Label lack G_SIZED and so take neither "size" nor
// "sizePercent", and ListView lacks G_INNER and so takes no "innerSize".
const TypeInfo kTypes[] = {
    {"Node", Type::NODE, G_NODE | G_SIZED},
    {"Layer", Type::LAYER, G_NODE | G_SIZED},
    {"Widget", Type::WIDGET, kWidget},
    {"Layout", Type::LAYOUT, kWidget | G_PANEL},
    {"Panel", Type::LAYOUT, kWidget | G_PANEL},
    {"Button", Type::BUTTON, kWidget | G_BUTTON},
    {"Text", Type::TEXT, kWidget | G_TEXT_STYLE | G_TEXT},
    {"TextField", Type::TEXT_FIELD, kWidget | G_TEXT_STYLE | G_FIELD},
    {"ImageView", Type::IMAGE_VIEW, kWidget | G_IMAGE},
    {"CheckBox", Type::CHECK_BOX, kWidget | G_CHECK},
    {"ScrollView", Type::SCROLL_VIEW, kWidget | G_PANEL | G_SCROLL | G_INNER},
    {"ListView", Type::LIST_VIEW, kWidget | G_PANEL | G_SCROLL | G_LIST},
    {"PageView", Type::PAGE_VIEW, kWidget | G_PANEL | G_PAGE},
    {"Sprite", Type::SPRITE, G_NODE | G_IMAGE | G_SPRITE},
    {"Label", Type::LABEL, G_NODE | G_TEXT_STYLE | G_TEXT},
};

// Names to their entries: a small open-addressed table, filled once. Every member of every
// node is looked up here.
template <class Info>
class NameTable {
public:
    // Keeps pointers to the rows and views of their names, so the array passed in must outlive the
    // table. Names must differ: a second row of the same name would land in a later slot, where
    // find() does not reach it.
    template <size_t N>
    explicit NameTable(const Info (&infos)[N]) {
        // find() stops at a match or at an empty slot, so a full table would loop forever on an
        // unknown name. With 128 slots, up to 64 rows fit.
        static_assert(2 * N <= kSlots, "the table stays at most half full");
        for (const Info& info : infos) {
            const std::string_view name(info.name);
            // The mask acts as a remainder because kSlots is a power of two: a hash of 300 gives
            // slot 300 - 256 = 44. A taken slot sends the row to the next one, and slot 127 is
            // followed by slot 0.
            size_t at = hash(name) & (kSlots - 1);
            while (slots_[at].info) at = (at + 1) & (kSlots - 1);
            slots_[at] = Slot{&info, name};
        }
    }

    // Starts at the slot of the name's hash and steps forward as the constructor did. Rows are not
    // removed, so the first empty slot proves that the name is absent.
    const Info* find(std::string_view name) const {
        for (size_t at = hash(name) & (kSlots - 1);; at = (at + 1) & (kSlots - 1)) {
            const Slot& slot = slots_[at];
            // One return serves both ends: an empty slot holds a null `info`, which is also the
            // answer for an unknown name.
            if (!slot.info || name == slot.name) return slot.info;
        }
    }

private:
    // Must stay a power of two for the masks above to reach the whole table.
    static constexpr size_t kSlots = 128;

    // The 32-bit FNV-1a hash, with the multiplication wrapping as unsigned arithmetic does. The
    // cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed.
    static uint32_t hash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return h;
    }

    // A slot whose `info` is null is empty; that is how the probing loops know where to stop.
    struct Slot {
        const Info* info = nullptr;
        std::string_view name;
    };
    Slot slots_[kSlots];
};

const KeyInfo* findKey(std::string_view name) {
    // Built on the first call and just read afterwards; initialisation of a local static is
    // thread-safe in C++.
    static const NameTable<KeyInfo> table(kKeys);
    return table.find(name);
}

const TypeInfo* findType(std::string_view name) {
    static const NameTable<TypeInfo> table(kTypes);
    return table.find(name);
}

// Names the exceptions, so a new type counts as a widget unless it is added here. buildNode()
// relies on the answer for a static_cast to Widget, and a wrong one would be undefined behaviour.
bool isWidgetType(Type type) {
    return type != Type::NODE && type != Type::LAYER && type != Type::SPRITE && type != Type::LABEL;
}

// buildNode() casts these types to both Layout and ScrollView without a runtime check.
bool isScrollType(Type type) {
    return type == Type::SCROLL_VIEW || type == Type::LIST_VIEW || type == Type::PAGE_VIEW;
}

// Borrows the document's characters and must not outlive it. The length is passed along so that an
// escaped zero character does not cut the string short.
std::string_view view(const Value& value) {
    return std::string_view(value.GetString(), value.GetStringLength());
}

// An owned copy, for setters and messages that take a std::string.
std::string str(const Value& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// IsInt() goes by how the number was written: 255 passes, while 255.0 is a double and fails.
bool isByte(const Value& value) {
    return value.IsInt() && value.GetInt() >= 0 && value.GetInt() <= 255;
}

// The count must match exactly; whole and fractional numbers may be mixed.
bool isNumbers(const Value& value, rapidjson::SizeType count) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (const Value& item : value.GetArray()) {
        if (!item.IsNumber()) return false;
    }
    return true;
}

// `alpha` permits a fourth value without requiring it: [255, 0, 0] passes either way, [255, 0, 0,
// 128] only when it is true.
bool isColor(const Value& value, bool alpha) {
    if (!value.IsArray() || (value.Size() != 3 && !(alpha && value.Size() == 4))) return false;
    for (const Value& item : value.GetArray()) {
        if (!isByte(item)) return false;
    }
    return true;
}

// A string is a file name, and an object is a sprite frame with "frame" as its single member.
// picture() tells the two apart by the same string test.
bool isPicture(const Value& value) {
    if (value.IsString()) return true;
    if (!value.IsObject() || value.MemberCount() != 1) return false;
    auto frame = value.FindMember("frame");
    return frame != value.MemberEnd() && frame->value.IsString();
}

// The fault of a value of the given kind, or nullptr when it is well formed.
const char* kindProblem(Kind kind, const Value& value) {
    switch (kind) {
        case Kind::STRING:
            return value.IsString() ? nullptr : "must be a string";
        case Kind::INT:
            return value.IsInt() ? nullptr : "must be a whole number";
        case Kind::NUMBER:
            return value.IsNumber() ? nullptr : "must be a number";
        case Kind::NON_NEGATIVE_NUMBER:
            // The type is tested first because GetDouble() may not be called on a value that is
            // not a number.
            return value.IsNumber() && value.GetDouble() >= 0.0 ? nullptr
                                                                : "must be a number of 0 or more";
        case Kind::NON_NEGATIVE_INT:
            return value.IsInt() && value.GetInt() >= 0 ? nullptr
                                                        : "must be a whole number of 0 or more";
        case Kind::BOOL:
            return value.IsBool() ? nullptr : "must be true or false";
        case Kind::PAIR:
            return isNumbers(value, 2) ? nullptr : "must be [number, number]";
        case Kind::SCALE:
            return value.IsNumber() || isNumbers(value, 2) ? nullptr : "must be a number or [x, y]";
        case Kind::BYTE:
            return isByte(value) ? nullptr : "must be a whole number from 0 to 255";
        case Kind::COLOR3:
            return isColor(value, false) ? nullptr : "must be [r, g, b] of 0 to 255";
        case Kind::COLOR4:
            return isColor(value, true) ? nullptr : "must be [r, g, b] or [r, g, b, a] of 0 to 255";
        case Kind::PICTURE:
            return isPicture(value) ? nullptr : "must be a file name or {\"frame\": name}";
        case Kind::OUTLINE: {
            if (!value.IsObject()) return "must be {\"color\": [r, g, b, a], \"size\": n}";
            // Goes through all members instead of looking up the two known ones, so a misspelt
            // name is reported rather than ignored.
            for (auto m = value.MemberBegin(); m != value.MemberEnd(); ++m) {
                std::string_view key = view(m->name);
                if (key == "color") {
                    if (!isColor(m->value, true)) return "color must be [r, g, b] or [r, g, b, a]";
                } else if (key == "size") {
                    if (!m->value.IsInt() || m->value.GetInt() < 1) {
                        return "size must be a whole number of 1 or more";
                    }
                } else {
                    return "takes only \"color\" and \"size\"";
                }
            }
            return value.HasMember("color") ? nullptr : "needs a \"color\"";
        }
        case Kind::H_ALIGN: {
            if (!value.IsString()) return "must be \"left\", \"center\" or \"right\"";
            std::string_view s = view(value);
            return s == "left" || s == "center" || s == "right"
                       ? nullptr
                       : "must be \"left\", \"center\" or \"right\"";
        }
        case Kind::V_ALIGN: {
            if (!value.IsString()) return "must be \"top\", \"center\" or \"bottom\"";
            std::string_view s = view(value);
            return s == "top" || s == "center" || s == "bottom"
                       ? nullptr
                       : "must be \"top\", \"center\" or \"bottom\"";
        }
        case Kind::DIRECTION: {
            const char* expected = "must be \"none\", \"vertical\", \"horizontal\" or \"both\"";
            if (!value.IsString()) return expected;
            std::string_view s = view(value);
            return s == "none" || s == "vertical" || s == "horizontal" || s == "both" ? nullptr
                                                                                      : expected;
        }
        case Kind::CHILDREN:
            return value.IsArray() ? nullptr : "must be an array of nodes";
    }
    // Reached only by a Kind with no case above, whose values are thus refused instead of passing
    // unchecked.
    return "is not understood";
}

// ---- reading checked values ----

float num(const Value& value) {
    // GetFloat() converts whole numbers too, so 3 reads as 3.0. Like the readers that follow, it
    // relies on check() having settled the value's type and length.
    return value.GetFloat();
}

Vec2 pair(const Value& value) {
    return Vec2(value[0].GetFloat(), value[1].GetFloat());
}

Size sizeOf(const Value& value) {
    return Size(value[0].GetFloat(), value[1].GetFloat());
}

uint8_t byteOf(const Value& value) {
    return static_cast<uint8_t>(value.GetInt());
}

Color3B color3(const Value& value) {
    return Color3B(byteOf(value[0]), byteOf(value[1]), byteOf(value[2]));
}

Color4B color4(const Value& value) {
    // [10, 20, 30] reads as alpha 255, fully opaque.
    uint8_t alpha = value.Size() == 4 ? byteOf(value[3]) : 255;
    return Color4B(byteOf(value[0]), byteOf(value[1]), byteOf(value[2]), alpha);
}

Widget::ResourceData picture(const Value& value) {
    // "a.png" becomes a LOCAL file, {"frame": "a.png"} a PLIST frame; the loaders take the pair of
    // name and type from here.
    if (value.IsString()) return Widget::ResourceData{str(value), Widget::TextureResType::LOCAL};
    return Widget::ResourceData{str(value["frame"]), Widget::TextureResType::PLIST};
}

TextHAlignment hAlign(const Value& value) {
    std::string_view s = view(value);
    // The last branch stands for "left", the one word that check() leaves over.
    return s == "center" ? TextHAlignment::CENTER
                         : (s == "right" ? TextHAlignment::RIGHT : TextHAlignment::LEFT);
}

TextVAlignment vAlign(const Value& value) {
    std::string_view s = view(value);
    // As with hAlign(), the word not tested for, "top", takes the last branch.
    return s == "center" ? TextVAlignment::CENTER
                         : (s == "bottom" ? TextVAlignment::BOTTOM : TextVAlignment::TOP);
}

ScrollView::Direction direction(const Value& value) {
    std::string_view s = view(value);
    if (s == "none") return ScrollView::Direction::NONE;
    if (s == "horizontal") return ScrollView::Direction::HORIZONTAL;
    if (s == "both") return ScrollView::Direction::BOTH;
    // Just "vertical" is left here once check() has passed the value.
    return ScrollView::Direction::VERTICAL;
}

// Each type must give an object of the class that buildNode() casts to for it, since those casts
// are static. A Type without a case gives nullptr, which buildNode() hands back.
Node* createNode(Type type) {
    switch (type) {
        case Type::NODE:
            return Node::create();
        case Type::LAYER:
            return Layer::create();
        case Type::WIDGET:
            return Widget::create();
        case Type::LAYOUT:
            return Layout::create();
        case Type::BUTTON:
            return Button::create();
        case Type::TEXT:
            return Text::create();
        case Type::TEXT_FIELD:
            return TextField::create();
        case Type::IMAGE_VIEW:
            return ImageView::create();
        case Type::CHECK_BOX:
            return CheckBox::create();
        case Type::SCROLL_VIEW:
            return ScrollView::create();
        case Type::LIST_VIEW:
            return ListView::create();
        case Type::PAGE_VIEW:
            return PageView::create();
        case Type::SPRITE:
            return Sprite::create();
        case Type::LABEL:
            return Label::create();
    }
    return nullptr;
}

}  // namespace

// ---- check ----

bool LayoutReader::check(const Value& root, std::string& problem) {
    // Cleared before anything else, so a failed check makes build() return nullptr even when an
    // earlier document had passed.
    checked_ = false;
    root_ = Entry();
    path_.clear();
    // The path starts at the root, and its index of -1 is not printed by where().
    path_.emplace_back(-1, &root);
    if (!checkNode(root, root_, problem)) return false;
    checked_ = true;
    return true;
}

// Spells out the path to the node being checked, with names where they exist. For the third child,
// named "ok", of a root named "popup" it gives: root "popup" > children[2] "ok".
std::string LayoutReader::where() const {
    std::string out = "root";
    for (size_t i = 0; i < path_.size(); ++i) {
        if (i > 0) out += " > children[" + std::to_string(path_[i].first) + "]";
        const Value& node = *path_[i].second;
        // The node at fault may not be an object at all, and FindMember() may be called on objects
        // only. Its index is already in the text by then.
        if (!node.IsObject()) continue;
        auto name = node.FindMember("name");
        if (name != node.MemberEnd() && name->value.IsString()) {
            out += " \"" + str(name->value) + "\"";
        }
    }
    return out;
}

// Checks one node and, through recursion, those below it, stopping at the first fault with its
// place and cause in `problem`. The caller has already put the node on path_, so the root counts
// as level 1 and a node at level kMaxDepth still passes. After a failure the entries may be half
// filled, which does no harm because checked_ stays false.
bool LayoutReader::checkNode(const Value& value, Entry& entry, std::string& problem) {
    // The check, the build and the node tree all go down the levels one call each.
    if (path_.size() > kMaxDepth) {
        problem = where() + ": nodes nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    if (!value.IsObject()) {
        problem = where() + ": a node must be an object";
        return false;
    }
    // Looked up before the loop because the type decides which other keys apply, and "type" may
    // stand anywhere in the object.
    auto type = value.FindMember("type");
    if (type == value.MemberEnd() || !type->value.IsString()) {
        problem = where() + ": needs a \"type\"";
        return false;
    }
    const TypeInfo* typeInfo = findType(view(type->value));
    if (!typeInfo) {
        problem = where() + ": unknown type \"" + str(type->value) + "\"";
        return false;
    }
    entry.type = typeInfo->type;
    entry.object = &value;
    // A byte is enough: each member accepted must be a known key not seen before, so an object
    // fails before it can hold more members than there are keys.
    uint8_t index = 0;
    for (auto m = value.MemberBegin(); m != value.MemberEnd(); ++m, ++index) {
        const KeyInfo* key = findKey(view(m->name));
        if (!key) {
            problem = where() + ": unknown key \"" + str(m->name) + "\"";
            return false;
        }
        // "flipX" on a Button fails here: G_SPRITE shares no bit with the Button's groups, so the
        // result is 0.
        if ((key->groups & typeInfo->groups) == 0) {
            problem = where() + ": \"" + key->name + "\" does not apply to a " + typeInfo->name;
            return false;
        }
        if (const char* fault = kindProblem(key->kind, m->value)) {
            problem = where() + ": \"" + key->name + "\" " + fault;
            return false;
        }
        // A slot holds the member's index plus one, leaving 0 for an absent key. In {"type":
        // "Node", "tag": 5} the tag is member 1 and its slot holds 2. A slot already filled means
        // the key was repeated.
        auto& slot = entry.slots[static_cast<size_t>(key->key)];
        if (slot) {
            problem = where() + ": \"" + key->name + "\" is given twice";
            return false;
        }
        slot = static_cast<uint8_t>(index + 1);
    }
    // Both keys set the same property, so giving the two is an error rather than a question of
    // which one wins. The sizes below follow the same rule.
    if (entry.get(Key::POSITION) && entry.get(Key::POSITION_PERCENT)) {
        problem = where() + ": give \"position\" or \"positionPercent\", not both";
        return false;
    }
    if (entry.get(Key::SIZE) && entry.get(Key::SIZE_PERCENT)) {
        problem = where() + ": give \"size\" or \"sizePercent\", not both";
        return false;
    }
    // The shared DIRECTION kind also lets "none" and "both" through, which a list does not take.
    if (entry.type == Type::LIST_VIEW && entry.get(Key::DIRECTION)) {
        std::string_view d = view(*entry.get(Key::DIRECTION));
        if (d != "vertical" && d != "horizontal") {
            problem = where() + ": a ListView's \"direction\" is \"vertical\" or \"horizontal\"";
            return false;
        }
    }
    if (const Value* children = entry.get(Key::CHILDREN)) {
        // Sized once before the loop, so the reference to children[i] handed down stays valid
        // during the recursion.
        entry.children.resize(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            path_.emplace_back(static_cast<int>(i), &(*children)[i]);
            bool ok = checkNode((*children)[i], entry.children[i], problem);
            // Popped on failure as well; where() has already put the full path into `problem` by
            // then.
            path_.pop_back();
            if (!ok) return false;
        }
    }
    return true;
}

// ---- build ----

Node* LayoutReader::build() const {
    // The root has no parent. NODE stands in for the parent's type, which is compared just with
    // LIST_VIEW.
    return checked_ ? buildNode(root_, nullptr, Type::NODE) : nullptr;
}

// Creates the node, applies its keys in a fixed order, attaches it to the parent and then builds
// its children. The children come last because their percentages are taken from this node's size,
// which must be final by then. An absent key gives a null `v`, and the node keeps its default.
Node* LayoutReader::buildNode(const Entry& entry, Node* parent, Type parentType) const {
    Node* node = createNode(entry.type);
    if (!node) return nullptr;
    // Null for plain nodes, so the tests of `widget` below also choose between the two ways of
    // handling percentages.
    Widget* widget = isWidgetType(entry.type) ? static_cast<Widget*>(node) : nullptr;
    const Value* v = nullptr;

    // Content first: it may set the node's natural size.
    switch (entry.type) {
        case Type::TEXT: {
            auto* text = static_cast<Text*>(node);
            if ((v = entry.get(Key::FONT))) text->setFontName(str(*v));
            if ((v = entry.get(Key::FONT_SIZE))) text->setFontSize(num(*v));
            if ((v = entry.get(Key::AREA_SIZE))) text->setTextAreaSize(sizeOf(*v));
            if ((v = entry.get(Key::TEXT))) text->setString(str(*v));
            if ((v = entry.get(Key::TEXT_COLOR))) text->setTextColor(color4(*v));
            if ((v = entry.get(Key::OUTLINE))) {
                auto size = v->FindMember("size");
                // Without a "size" the outline is 1 thick; "color" can be indexed directly because
                // check() requires it.
                text->enableOutline(color4((*v)["color"]),
                                    size != v->MemberEnd() ? size->value.GetInt() : 1);
            }
            if ((v = entry.get(Key::H_ALIGN))) text->setTextHorizontalAlignment(hAlign(*v));
            if ((v = entry.get(Key::V_ALIGN))) text->setTextVerticalAlignment(vAlign(*v));
            break;
        }
        case Type::LABEL: {
            auto* label = static_cast<Label*>(node);
            if ((v = entry.get(Key::FONT))) label->setFontName(str(*v));
            if ((v = entry.get(Key::FONT_SIZE))) label->setFontSize(num(*v));
            if ((v = entry.get(Key::AREA_SIZE))) {
                Size area = sizeOf(*v);
                // A 0 here leaves that side to follow the text, so [200, 0] wraps at 200 and grows
                // in height.
                label->setDimensions(area.width, area.height);
            }
            if ((v = entry.get(Key::TEXT))) label->setString(str(*v));
            if ((v = entry.get(Key::TEXT_COLOR))) label->setTextColor(color4(*v));
            if ((v = entry.get(Key::OUTLINE))) {
                auto size = v->FindMember("size");
                label->enableOutline(color4((*v)["color"]),
                                     size != v->MemberEnd() ? size->value.GetInt() : 1);
            }
            if ((v = entry.get(Key::H_ALIGN))) label->setHorizontalAlignment(hAlign(*v));
            if ((v = entry.get(Key::V_ALIGN))) label->setVerticalAlignment(vAlign(*v));
            break;
        }
        case Type::TEXT_FIELD: {
            auto* field = static_cast<TextField*>(node);
            if ((v = entry.get(Key::FONT))) field->setFontName(str(*v));
            if ((v = entry.get(Key::FONT_SIZE))) field->setFontSize(num(*v));
            if ((v = entry.get(Key::PLACEHOLDER))) field->setPlaceHolder(str(*v));
            if ((v = entry.get(Key::PLACEHOLDER_COLOR))) field->setPlaceHolderColor(color4(*v));
            if ((v = entry.get(Key::TEXT_COLOR))) field->setTextColor(color4(*v));
            // The limit and the password settings go in before "text", so setString() runs with
            // them already in place.
            if ((v = entry.get(Key::MAX_LENGTH))) {
                field->setMaxLengthEnabled(true);
                field->setMaxLength(v->GetInt());
            }
            if ((v = entry.get(Key::PASSWORD))) field->setPasswordEnabled(v->GetBool());
            if ((v = entry.get(Key::PASSWORD_CHAR))) field->setPasswordStyleText(str(*v));
            if ((v = entry.get(Key::TEXT))) field->setString(str(*v));
            if ((v = entry.get(Key::H_ALIGN))) field->setTextHorizontalAlignment(hAlign(*v));
            if ((v = entry.get(Key::V_ALIGN))) field->setTextVerticalAlignment(vAlign(*v));
            break;
        }
        case Type::BUTTON: {
            auto* button = static_cast<Button*>(node);
            Widget::ResourceData p;
            if ((v = entry.get(Key::NORMAL))) {
                p = picture(*v);
                button->loadTextureNormal(p.file, p.type);
            }
            if ((v = entry.get(Key::PRESSED))) {
                p = picture(*v);
                button->loadTexturePressed(p.file, p.type);
            }
            if ((v = entry.get(Key::DISABLED))) {
                p = picture(*v);
                button->loadTextureDisabled(p.file, p.type);
            }
            if ((v = entry.get(Key::TITLE))) button->setTitleText(str(*v));
            if ((v = entry.get(Key::TITLE_FONT))) button->setTitleFontName(str(*v));
            if ((v = entry.get(Key::TITLE_FONT_SIZE))) button->setTitleFontSize(num(*v));
            if ((v = entry.get(Key::TITLE_COLOR))) button->setTitleColor(color3(*v));
            break;
        }
        case Type::IMAGE_VIEW:
            if ((v = entry.get(Key::IMAGE))) {
                Widget::ResourceData p = picture(*v);
                static_cast<ImageView*>(node)->loadTexture(p.file, p.type);
            }
            break;
        case Type::SPRITE: {
            auto* sprite = static_cast<Sprite*>(node);
            if ((v = entry.get(Key::IMAGE))) {
                Widget::ResourceData p = picture(*v);
                // A sprite has separate calls for frames and files, where the widgets take the
                // type as an argument.
                if (p.type == Widget::TextureResType::PLIST) {
                    sprite->setSpriteFrame(p.file);
                } else {
                    sprite->setTexture(p.file);
                }
            }
            if ((v = entry.get(Key::FLIP_X))) sprite->setFlippedX(v->GetBool());
            if ((v = entry.get(Key::FLIP_Y))) sprite->setFlippedY(v->GetBool());
            break;
        }
        case Type::CHECK_BOX: {
            auto* box = static_cast<CheckBox*>(node);
            Widget::ResourceData p;
            if ((v = entry.get(Key::BACKGROUND))) {
                p = picture(*v);
                box->loadTextureBackGround(p.file, p.type);
            }
            if ((v = entry.get(Key::CROSS))) {
                p = picture(*v);
                box->loadTextureFrontCross(p.file, p.type);
            }
            if ((v = entry.get(Key::SELECTED))) box->setSelected(v->GetBool());
            break;
        }
        // Node, Layer and Widget have no content keys; layouts and the scroll views are handled
        // together just below.
        default:
            break;
    }
    if (entry.type == Type::LAYOUT || isScrollType(entry.type)) {
        auto* layout = static_cast<Layout*>(node);
        // Setting a colour also turns a background type of NONE into SOLID. "backgroundOpacity"
        // alone does not, so it shows no colour by itself.
        if ((v = entry.get(Key::BACKGROUND_COLOR))) layout->setBackGroundColor(color3(*v));
        if ((v = entry.get(Key::BACKGROUND_OPACITY))) layout->setBackGroundColorOpacity(byteOf(*v));
        if ((v = entry.get(Key::BACKGROUND_IMAGE))) {
            Widget::ResourceData p = picture(*v);
            layout->setBackGroundImage(p.file, p.type);
        }
        if ((v = entry.get(Key::CLIPPING))) layout->setClippingEnabled(v->GetBool());
    }

    // Identity and geometry.
    if ((v = entry.get(Key::NAME))) node->setName(str(*v));
    if ((v = entry.get(Key::TAG))) node->setTag(v->GetInt());
    if ((v = entry.get(Key::ANCHOR))) node->setAnchorPoint(pair(*v));
    if ((v = entry.get(Key::SIZE))) {
        // A widget that follows its natural size must stop doing so before it takes a fixed one:
        // an image view with "size" [200, 100] is to be 200 x 100 whatever its picture measures.
        if (widget && widget->isIgnoreContentAdaptWithSize()) {
            widget->ignoreContentAdaptWithSize(false);
        }
        node->setContentSize(sizeOf(*v));
    }
    if ((v = entry.get(Key::SCALE))) {
        // A single 0.5 goes to the one-value setScale(); [0.5, 2] sets x and y apart.
        if (v->IsNumber()) {
            node->setScale(num(*v));
        } else {
            node->setScale(num((*v)[0]), num((*v)[1]));
        }
    }
    if ((v = entry.get(Key::ROTATION))) node->setRotation(num(*v));
    if ((v = entry.get(Key::POSITION))) node->setPosition(pair(*v));
    if ((v = entry.get(Key::VISIBLE))) node->setVisible(v->GetBool());
    if ((v = entry.get(Key::OPACITY))) node->setOpacity(byteOf(*v));
    if ((v = entry.get(Key::COLOR))) node->setColor(color3(*v));

    if (widget) {
        if ((v = entry.get(Key::TOUCH_ENABLED))) widget->setTouchEnabled(v->GetBool());
        if ((v = entry.get(Key::SWALLOW_TOUCHES))) widget->setSwallowTouches(v->GetBool());
        if ((v = entry.get(Key::ENABLED))) widget->setEnabled(v->GetBool());
        if ((v = entry.get(Key::BRIGHT))) widget->setBright(v->GetBool());
    }
    if (isScrollType(entry.type)) {
        // Keys that a type does not take were refused by check(), so their entries are null here:
        // a PageView passes this block without touching a setter.
        auto* scroll = static_cast<ScrollView*>(node);
        if ((v = entry.get(Key::DIRECTION))) scroll->setDirection(direction(*v));
        if ((v = entry.get(Key::INNER_SIZE))) scroll->setInnerContainerSize(sizeOf(*v));
        if ((v = entry.get(Key::BOUNCE))) scroll->setBounceEnabled(v->GetBool());
        if ((v = entry.get(Key::SCROLL_BAR))) scroll->setScrollBarEnabled(v->GetBool());
    }
    // No type test is needed before the cast, since check() lets "itemsMargin" through on a
    // ListView alone. The same holds for "turnThreshold" and PageView.
    if ((v = entry.get(Key::ITEMS_MARGIN))) static_cast<ListView*>(node)->setItemsMargin(num(*v));
    if ((v = entry.get(Key::TURN_THRESHOLD))) {
        static_cast<PageView*>(node)->setCustomScrollThreshold(num(*v));
    }

    // Into the parent, then the percentages, which need the parent's size.
    int zOrder = (v = entry.get(Key::Z_ORDER)) ? v->GetInt() : 0;
    // The root has no addChild() call to carry its order, so the order is set on the node itself.
    if (parent) {
        parent->addChild(node, zOrder);
    } else {
        node->setLocalZOrder(zOrder);
    }
    const Value* sizePercent = entry.get(Key::SIZE_PERCENT);
    const Value* positionPercent = entry.get(Key::POSITION_PERCENT);
    // Widgets hand their percentages to the widget's own setters, except for the size of a list
    // item. Plain nodes get theirs multiplied out below, and a plain root, having no parent to
    // measure against, skips them.
    if (widget) {
        if (sizePercent) {
            // As with "size", the natural size must be given up first.
            if (widget->isIgnoreContentAdaptWithSize()) widget->ignoreContentAdaptWithSize(false);
            if (parentType == Type::LIST_VIEW) {
                // The parent is not null here: the root, which alone has none, is built with NODE
                // as its parent's type.
                auto* list = static_cast<ListView*>(parent);
                // A list's container is as long as its items: an item's
                // percentage counts against the list view instead.
                const Size& of = list->getContentSize();
                // In a list of 400 x 300, an item with [1, 0.25] becomes 400 x 75. The size is
                // worked out here and the type is marked PERCENT afterwards.
                const Vec2 p = pair(*sizePercent);
                widget->setContentSize(Size(of.width * p.x, of.height * p.y));
                widget->setSizeType(Widget::SizeType::PERCENT);
            } else {
                widget->setSizePercent(pair(*sizePercent));
            }
        }
        // Applied after the size, so the widget already has its final size when its position is
        // worked out.
        if (positionPercent) widget->setPositionPercent(pair(*positionPercent));
    } else if (parent) {
        // Plain nodes take their percentages once, against the parent as loaded.
        const Size& of = node->getParent() ? node->getParent()->getContentSize() : Size::ZERO;
        // `of` is read through getParent() and not from `parent`, as addChild() may pass the node
        // on to an inner container. In a 200 x 100 parent, [0.5, 0.5] gives 100 x 50 as a size or
        // the point (100, 50) as a position.
        if (sizePercent) {
            Vec2 p = pair(*sizePercent);
            node->setContentSize(Size(of.width * p.x, of.height * p.y));
        }
        if (positionPercent) {
            Vec2 p = pair(*positionPercent);
            node->setPosition(Vec2(of.width * p.x, of.height * p.y));
        }
    }

    {
        // A list's items are laid out once, after the last of them is built.
        ListView::LayoutHold hold(entry.type == Type::LIST_VIEW ? static_cast<ListView*>(node)
                                                                : nullptr);
        // Built in the order of the file, with this node's type passed on so that list items get
        // the list rule for percentages. The braces end the hold before the node is returned; for
        // other types it is given null.
        for (const Entry& child : entry.children) buildNode(child, node, entry.type);
    }
    return node;
}

}  // namespace ui
}  // namespace engine
