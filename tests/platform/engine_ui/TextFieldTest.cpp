/*
 * Drives a text field on a running scene and checks what it stores, what it displays and which
 * events it reports. Length limits are checked in characters, so multi-byte letters must survive a
 * cut whole. Password mode may change the display but not the stored string. The last test follows
 * the keyboard from one field to another, because edits count just while a field is attached.
 * Fields made by the fixture push into one shared event list, which the tests clear or compare
 * after their own steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/TextField.h"

namespace engine_ui_test {
namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::TextField;
using Event = engine::ui::TextField::EventType;

class TextFieldTest : public UiTest {
protected:
    // Adaptation is switched off first so that the 300 x 40 box holds whatever the text is. The
    // listener captures the fixture, and nothing in `events` tells which field an entry came from.
    TextField* makeField(const std::string& placeholder = "Tên đăng nhập") {
        TextField* field = TextField::create(placeholder, "fonts/Roboto_Regular.ttf", 20);
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(Size(300, 40));
        field->setPosition(Vec2(320, 500));
        scene->addChild(field);
        field->addEventListener([this](engine::Ref*, Event type) { events.push_back(type); });
        return field;
    }

    std::vector<Event> events;
};

TEST_F(TextFieldTest, MaxLengthCountsCharacters) {
    struct Case {
        const char* name;
        int maxLength;  // -1: off
        std::vector<std::string> typed;
        std::string expected;
        size_t characters;
        // Expected INSERT_TEXT events: one for each typed string of which at least one character
        // fits. With a limit of 5, "abc" then "defg" gives 2; with 3, "d" and "e" after "abc" add
        // none.
        size_t inserts;
    };
    const std::vector<Case> cases = {
        {"ascii in two goes", 5, {"abc", "defg"}, "abcde", 5, 2},
        {"Vietnamese letters are one character each", 4, {"Thông báo"}, "Thôn", 4, 1},
        {"four-byte characters", 2, {"😀😀😀"}, "😀😀", 2, 1},
        {"nothing fits once full", 3, {"abc", "d", "e"}, "abc", 3, 1},
        {"zero allows nothing", 0, {"a"}, "", 0, 0},
        {"off", -1, {"mật khẩu dài hơn"}, "mật khẩu dài hơn", 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextField* field = makeField();
        // Zero is a real limit and must pass through here; a negative value leaves the field with
        // its default, which has to be unlimited.
        if (c.maxLength >= 0) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(c.maxLength);
        }
        // The list is shared by the fields of all cases, so earlier entries must go before
        // counting.
        events.clear();
        for (const std::string& text : c.typed) engine::testing::typeText(field, text);
        EXPECT_EQ(field->getString(), c.expected);
        EXPECT_EQ(field->getStringLength(), c.characters);
        size_t inserts = 0;
        for (Event e : events) inserts += e == Event::INSERT_TEXT;
        EXPECT_EQ(inserts, c.inserts);
        // Gives the keyboard up before the field goes, so that the next case starts with none
        // attached.
        field->detachWithIME();
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, SetStringIsCutToo) {
    TextField* field = makeField();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    // The first three letters take 2 + 2 + 1 bytes, so a limit of 3 bytes would have cut "ă" in
    // half. Setting text from code also raises no event.
    field->setString("Đăng ký");
    EXPECT_EQ(field->getString(), "Đăn");
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldTest, PasswordModeMasksWhatIsShown) {
    TextField* field = makeField("Mật khẩu");
    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getDisplayedText(), "Mật khẩu");  // the placeholder while empty
    EXPECT_TRUE(field->isShowingPlaceHolder());

    engine::testing::typeText(field, "bí mật");
    EXPECT_EQ(field->getString(), "bí mật");
    EXPECT_EQ(field->getDisplayedText(), "******");
    EXPECT_EQ(engine::testing::visibleTexts(field), std::vector<std::string>{"******"});
    // Just the first character of the style text is used, once per stored character, the space
    // included.
    field->setPasswordStyleText("•x");
    EXPECT_EQ(field->getDisplayedText(), "••••••");
    field->setPasswordEnabled(false);
    EXPECT_EQ(field->getDisplayedText(), "bí mật");
}

TEST_F(TextFieldTest, KeyboardEventsAndOneFieldAtATime) {
    TextField* first = makeField();
    TextField* second = makeField();
    // Moved away from the first field, which would otherwise lie under it and miss the tap.
    second->setPosition(Vec2(320, 800));
    std::vector<Event> secondEvents;
    // Takes the place of the listener set by makeField: none of this field's events turn up in
    // `events` at the end.
    second->addEventListener([&](engine::Ref*, Event type) { secondEvents.push_back(type); });

    first->insertText("ignored");  // no keyboard yet
    first->deleteBackward();
    EXPECT_EQ(first->getString(), "");
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(engine::testing::tapWidget(first));  // a tap brings the keyboard
    EXPECT_TRUE(first->getAttachWithIME());
    first->insertText("cá");
    first->deleteBackward();  // the whole "á"
    EXPECT_EQ(first->getString(), "c");

    // Attaching one field detaches the other without a call on it, and its later insertText is
    // dropped.
    second->attachWithIME();
    EXPECT_FALSE(first->getAttachWithIME());
    first->insertText("x");
    EXPECT_EQ(first->getString(), "c");
    second->didNotSelectSelf();

    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::INSERT_TEXT,
                                          Event::DELETE_BACKWARD, Event::DETACH_WITH_IME}));
    EXPECT_EQ(secondEvents, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::DETACH_WITH_IME}));
}

}  // namespace
}  // namespace engine_ui_test
