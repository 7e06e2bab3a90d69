/*
 * Runs the chat popup's three tabs: the room's lines, the stored quick phrases and the emoticons.
 * build keeps a row template for each list, binds the buttons and text fields and schedules the
 * first tab; from then on ShowContentByTab shows one panel and rebuilds its list from current
 * data. Typed chat, a tapped phrase and a tapped emoticon all leave through Send, while text typed
 * in the quick phrase field is only stored. Closing the keyboard counts as submitting the field,
 * just like its button.
 */
#include "table/popups/ChatLayer.h"

#include <boost/make_shared.hpp>
#include <cstdio>

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "framework/GlobalSetting.h"
#include "model/GameplayConfig.h"
#include "sfs/PublicMessageRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "shells/RowList.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/popups/ChatMessage.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/Tap.h"
#include "util/base64.h"

namespace {

// The order must match the Tab enum, since ShowContentByTab compares the array index with the tab
// number: 0 history, 1 quick phrases, 2 emoticons.
const char* const kPanels[] = {"PanelHistory", "PanelQuickChat", "PanelEmotion"};
constexpr float kShowTabDelay = 0.5f;
constexpr const char* kShowTabKey = "chat.showFirstTab";
constexpr const char* kWaitClockKey = "chat.waitClock";

}  // namespace

FeatureScreen::Options ChatLayer::options() const {
    // Closed by its own onHide, which runs the scale-out; nothing of the lobby is touched.
    return Options{Show::POPUP, Load::NONE, Close::RETURN, {}};
}

const TableMode& ChatLayer::roomMode() {
    auto room = TableVariables::joinedRoom();
    // Without a joined room the mode falls back to three dice, as it does for a room mode of 0.
    const bool oneDie = room && TableVariables::roomInt(*room, TableProtocol::RoomVar::ROOM_MODE.name) != 0;
    return oneDie ? TableMode::OneDie() : TableMode::ThreeDice();
}

engine::Node* ChatLayer::panel(const char* name) const {
    return childAs(childAs(root, "BackGround"), name);
}

engine::ui::ListView* ChatLayer::listOf(const char* panelName) const {
    return childAs<engine::ui::ListView>(panel(panelName), "ListView");
}

void ChatLayer::build() {
    // Only the back key lists it; the table's own modules drop it with the menu bar.
    addToDestroyList = false;
    bindTap("BackGround/ButtonClose", &ChatLayer::ButtonCloseHandle);
    for (const char* name : {"ButtonHistory", "ButtonEmoticon", "ButtonFastChat"}) {
        auto* button = childAs<engine::ui::Widget>(childAs(root, "BackGround"), name);
        if (!button) continue;
        tabButtons.pushBack(button);
        Tap::onTap(button, this, &ChatLayer::ButtonTabChangeHandle);
        // The button's tag is its tab number. It is not set here, so it must already hold a Tab
        // value. The history button starts in the selected look because that tab is the first to
        // be shown.
        setButtonState(button, button->getTag() != TAB_HISTORY);
    }
    // All panels stay hidden until the scheduled call at the end of build shows the history tab
    // half a second later.
    for (const char* name : kPanels) {
        if (engine::Node* node = panel(name)) node->setVisible(false);
    }
    historyRow = RowList::takeTemplate(listOf("PanelHistory"), "ItemHistory");
    quickChatRow = RowList::takeTemplate(listOf("PanelQuickChat"), "ItemText");
    emoticonRow = RowList::takeTemplate(listOf("PanelEmotion"), "Item");

    // Both fields report to the same textFieldEvent, which tells them apart by comparing pointers
    // with historyField and quickChatField. A field that is not stored in one of those two members
    // would have its events ignored.
    auto fieldOf = [this](const char* panelName) {
        engine::Node* inputs = childAs<engine::Node>(panel(panelName), "Panel");
        auto* field = childAs<engine::ui::TextField>(childAs<engine::Node>(inputs, "ChatBorder"), "TextField");
        if (field) {
            field->setPlaceHolderColor(engine::Color4B(255, 255, 255, 100));
            field->addEventListener([this](engine::Ref* sender, engine::ui::TextField::EventType type) {
                textFieldEvent(sender, type);
            });
        }
        return field;
    };
    historyField = fieldOf("PanelHistory");
    quickChatField = fieldOf("PanelQuickChat");
    // The resting height is read from the quick phrase input alone, yet showKeyboardShade moves
    // either input back to it, so the two inputs must rest at the same height. It has to be read
    // before a keyboard moves the input.
    if (engine::Node* inputs = childAs<engine::Node>(panel("PanelQuickChat"), "Panel")) panelY = inputs->getPositionY();
    Tap::onTap(childAs<engine::ui::Widget>(childAs<engine::Node>(panel("PanelHistory"), "Panel"), "Button"), this,
               &ChatLayer::ButtonHistorySendHandle);
    Tap::onTap(childAs<engine::ui::Widget>(childAs<engine::Node>(panel("PanelQuickChat"), "Panel"), "Button"), this,
               &ChatLayer::ButtonQuickChatSendHandle);

    secondsSinceSubmit = 0;
    canSend = true;
    schedule([this](float dt) { UpdateTimeSendMess(dt); }, kWaitClockKey);
    scheduleOnce([this](float) { ShowContentByTab(TAB_HISTORY); }, kShowTabDelay, kShowTabKey);
}

void ChatLayer::onHide() {
    // A second call during the closing motion, or one before the screen is initialised, does
    // nothing.
    if (isClosing() || !getIsInit()) return;
    for (const char* name : kPanels) {
        if (engine::Node* node = panel(name)) node->setVisible(false);
    }
    closeWith(Motion::SCALE_OUT);
}

void ChatLayer::ButtonCloseHandle(engine::Ref*) { onHide(); }

// ---- Tabs ----------------------------------------------------------------------------------

void ChatLayer::setButtonState(engine::ui::Widget* button, bool enabled) {
    if (!button) return;
    button->setBright(enabled);
    button->setEnabled(enabled);
    if (auto* label = childAs<engine::ui::Text>(button, "Label")) {
        label->setTextColor(enabled ? engine::Color4B::WHITE : engine::Color4B::YELLOW);
    }
}

void ChatLayer::ButtonTabChangeHandle(engine::Ref* sender) {
    if (auto* button = dynamic_cast<engine::ui::Widget*>(sender)) ButtonTabChangeAction(button->getTag());
}

void ChatLayer::ButtonTabChangeAction(int tab) {
    // The button of the chosen tab is disabled and the others are enabled. A number that belongs
    // to no tab, such as 5, would enable all the buttons and leave the panels as they are, because
    // ShowContentByTab returns early.
    for (engine::ui::Widget* button : tabButtons) setButtonState(button, button->getTag() != tab);
    ShowContentByTab(tab);
}

void ChatLayer::ShowContentByTab(int tab) {
    if (tab < TAB_HISTORY || tab > TAB_EMOTICON) return;
    for (int i = 0; i < 3; ++i) {
        if (engine::Node* node = panel(kPanels[i])) node->setVisible(i == tab);
    }
    // The list is filled again each time its tab is shown, so lines or phrases added while another
    // tab was open appear now.
    if (tab == TAB_HISTORY) UpdateChatMessage();
    if (tab == TAB_QUICK_CHAT) UpdateQuickChatView();
    if (tab == TAB_EMOTICON) UpdateEmoticonPanel();
}

// ---- Sending -------------------------------------------------------------------------------

void ChatLayer::Send(const std::string& text) {
    auto client = TableVariables::client();
    if (!client) return;
    // The limit counts bytes, not letters: a Vietnamese letter such as "ạ" takes three bytes in
    // UTF-8, so 25 of them already fill the 75.
    client->Send(boost::make_shared<sfs::PublicMessageRequest>(GUtils::CutToBytes(text, kMaxMessageBytes),
                                                               sfs::SFSObject::NewInstance(),
                                                               client->LastJoinedRoom()));
}

void ChatLayer::UpdateTimeSendMess(float dt) {
    if (canSend) return;
    secondsSinceSubmit += dt;
    if (secondsSinceSubmit >= static_cast<float>(GameplayConfig::CHAT_MESSAGE_TIME)) canSend = true;
}

void ChatLayer::submitHistory() {
    if (!historyField) return;
    const std::string text = historyField->getString();
    // An empty field is no submission: it neither restarts the wait nor earns a refusal (the
    // keyboard closing and the send button both submit the same typing).
    if (text.empty()) return;
    if (canSend) {
        secondsSinceSubmit = 0;
        Send(text);
        // Clearing the field keeps one typing from going out twice: when the button and the
        // closing keyboard both submit, the second call finds an empty text and returns.
        historyField->setString("");
        return;
    }
    ChatMessage* line = ChatMessage::create();
    if (!line) return;
    char refusal[96];
    std::snprintf(refusal, sizeof refusal, "Bạn chỉ có thể gửi tin sau %d giây.",
                  GameplayConfig::CHAT_MESSAGE_TIME - static_cast<int>(secondsSinceSubmit));
    line->sender = "Kivra";
    line->text = refusal;
    line->isMe = false;
    TableScene::AddChatMessage(roomMode(), line);
    UpdateChatMessage();
}

void ChatLayer::ButtonHistorySendHandle(engine::Ref*) { submitHistory(); }

void ChatLayer::ButtonEmoticonSendHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    // The map leads from code to index, so finding the code for a button means scanning for its
    // tag. If several codes share an index, the first in the map's order is sent. The code travels
    // as ordinary chat text, and UpdateChatMessage turns it back into a picture.
    for (const auto& entry : GlobalSetting::getInstance()->emoticonIndexByCode) {
        if (entry.second != button->getTag()) continue;
        Send(entry.first);
        ButtonTabChangeAction(TAB_HISTORY);
        return;
    }
}

// ---- History -------------------------------------------------------------------------------

void ChatLayer::UpdateChatMessage() {
    engine::ui::ListView* list = listOf("PanelHistory");
    if (!list) return;
    // The list is emptied and rebuilt from the lines the table scene keeps for this room mode, so
    // calling this repeatedly does not duplicate rows.
    list->removeAllItems();
    if (!historyRow) return;
    const auto& codes = GlobalSetting::getInstance()->emoticonIndexByCode;
    const auto& pictures = GlobalSetting::getInstance()->emoticonImageByIndex;
    for (const auto& line : TableScene::chatLines(roomMode())) {
        engine::ui::Widget* row = historyRow->clone();
        if (!row) continue;
        list->pushBackCustomItem(row);
        auto* name = childAs<engine::ui::Text>(row, "TextName");
        if (!name) continue;
        auto* separator = childAs<engine::ui::Text>(name, "Text1");
        auto* message = childAs<engine::ui::Text>(name, "Text");
        auto* picture = childAs<engine::ui::ImageView>(name, "Image");
        name->setString(line->sender);
        name->setTextColor(engine::Color4B(line->isMe ? engine::Color3B::YELLOW : engine::Color3B::BLUE));
        auto code = codes.find(line->text);
        // Two lookups, text to index and index to file, and both must succeed for a picture. The
        // whole line has to equal the code: a code inside a longer sentence is shown as plain
        // text, and so is a code whose index has no picture.
        auto file = code == codes.end() ? pictures.end() : pictures.find(code->second);
        if (file != pictures.end()) {
            if (message) message->setVisible(false);
            if (picture) {
                picture->setVisible(true);
                picture->loadTexture(std::string(kEmoticonFolder) + file->second);
            }
        } else if (message) {
            if (picture) picture->setVisible(false);
            message->setVisible(true);
            message->setString(line->text);
            const float rowWidth = row->getContentSize().width;
            const float separatorWidth = separator ? separator->getContentSize().width : 0;
            const engine::Size plain = engine::TextMetrics::measure(line->text, message->getFontSize());
            // The line wraps when name, text and separator together pass nine tenths of the row.
            // For a row of 400 the limit is 360: a name of 80, a separator of 10 and a text of 290
            // make 380 and wrap, while a text of 200 makes 290 and stays on one line.
            if (name->getContentSize().width + plain.width + separatorWidth > 0.9f * rowWidth) {
                const engine::Size wrapped = engine::TextMetrics::measure(line->text, message->getFontSize(), 0.9f * rowWidth);
                message->setTextAreaSize(wrapped);
                // The row grows to hold the wrapped text below the name: a text 60 high and a name
                // 24 high give 94, and the name then sits at 89, 5 below the top edge.
                const float height = wrapped.height + name->getContentSize().height + 10;
                row->setContentSize(engine::Size(rowWidth, height));
                name->setPosition(engine::Vec2(20, height - 5));
            } else {
                message->setTextAreaSize(engine::Size(plain.width, 0));
            }
        }
        // Separator, text and picture are children of the name label, so their positions are
        // relative to it and scale with the sender's name. A name 100 wide puts them at 105, 115
        // and 135. The size must be read after setString, or it would belong to the template's
        // text.
        const engine::Size nameSize = name->getContentSize();
        if (separator) separator->setPosition(engine::Vec2(nameSize.width * 1.05f, nameSize.height * 0.5f));
        if (message) message->setPosition(engine::Vec2(nameSize.width * 1.15f, nameSize.height * 0.5f));
        if (picture) picture->setPosition(engine::Vec2(nameSize.width * 1.35f, nameSize.height * 0.5f));
    }
    list->refreshView();
    list->jumpToBottom();
}

// ---- Quick phrases -------------------------------------------------------------------------

std::vector<std::string> ChatLayer::LoadSavedChat() const {
    std::vector<std::string> phrases;
    // Phrases are stored as base64 joined with commas. Base64 does not use the comma, so a phrase
    // that contains one still comes back whole.
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kQuickChatKey, "");
    for (const std::string& encoded : GUtils::SplitString(stored, ",")) phrases.push_back(base64_decode(encoded));
    return phrases;
}

void ChatLayer::AddNewQuickChat(const std::string& text) {
    if (text.empty()) return;
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kQuickChatKey, "");
    std::vector<std::string> stored64 = GUtils::SplitString(stored, ",");
    // At the limit of 11 the front entry, the oldest, makes room for the new one at the end. Equal
    // phrases are not merged, so the same text entered twice takes two places.
    if (stored64.size() >= kMaxQuickChats) stored64.erase(stored64.begin());
    stored64.push_back(base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<unsigned>(text.size())));
    std::string joined;
    for (const std::string& encoded : stored64) {
        if (!joined.empty()) joined += ",";
        joined += encoded;
    }
    engine::UserDefault::getInstance()->setStringForKey(kQuickChatKey, joined);
}

void ChatLayer::UpdateQuickChatView() {
    engine::ui::ListView* list = listOf("PanelQuickChat");
    if (!list) return;
    list->removeAllItems();
    if (!quickChatRow) return;
    int index = 0;
    for (const std::string& phrase : LoadSavedChat()) {
        engine::ui::Widget* row = quickChatRow->clone();
        if (!row) continue;
        // The tag is the phrase's position in the stored list. QuickChatSelected loads the list
        // again and uses the tag as index, so rows must be tagged in the order of LoadSavedChat.
        row->setTag(index++);
        list->pushBackCustomItem(row);
        RowList::setText(childAs(row, "Icon"), "TextName", phrase);
        row->setTouchEnabled(true);
        Tap::onTap(row, this, &ChatLayer::QuickChatSelected);
    }
    list->refreshView();
    list->jumpToBottom();
}

// Stores the typed text as a phrase and sends nothing; a phrase goes to the room when its row is
// tapped. An empty text is not stored, though the list is still rebuilt.
void ChatLayer::submitQuickChat() {
    if (!quickChatField) return;
    AddNewQuickChat(quickChatField->getString());
    UpdateQuickChatView();
    quickChatField->setString("");
}

void ChatLayer::ButtonQuickChatSendHandle(engine::Ref*) { submitQuickChat(); }

void ChatLayer::QuickChatSelected(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::ui::Widget*>(sender);
    if (!row) return;
    // The phrase first: closing the keyboard stores the typed text, which may drop the oldest
    // phrase and shift the rest under the tapped row.
    const std::vector<std::string> phrases = LoadSavedChat();
    const int index = row->getTag();
    const bool listed = index >= 0 && index < static_cast<int>(phrases.size());
    const std::string phrase = listed ? phrases[static_cast<std::size_t>(index)] : std::string();
    // Closing the keyboard can run textFieldEvent, then submitQuickChat, which empties and
    // rebuilds the list. The tapped row may be gone after this line, so its tag is read above and
    // the row is not used below.
    if (quickChatField) quickChatField->detachWithIME();
    if (!listed) return;
    Send(phrase);
    // Going to the history tab also leaves the phrase list and draws the room's lines anew.
    ButtonTabChangeAction(TAB_HISTORY);
}

// ---- Emoticons -----------------------------------------------------------------------------

void ChatLayer::UpdateEmoticonPanel() {
    engine::ui::ListView* list = listOf("PanelEmotion");
    if (!list) return;
    list->removeAllItems();
    if (!emoticonRow) return;
    const auto& pictures = GlobalSetting::getInstance()->emoticonImageByIndex;
    const int count = static_cast<int>(pictures.size());
    engine::ui::Widget* row = nullptr;
    float height = 0;
    for (int i = 0; i < count; ++i) {
        // Every seventh picture opens a new row, so 17 pictures take three rows: 0 to 6, 7 to 13
        // and 14 to 16. Within a row the buttons are found by name, "Button0" to "Button6".
        if (i % kEmoticonsPerRow == 0) {
            row = emoticonRow->clone();
            if (!row) return;
            list->pushBackCustomItem(row);
            height += row->getContentSize().height;
        }
        auto* button = childAs<engine::ui::Button>(row, ("Button" + std::to_string(i % kEmoticonsPerRow)).c_str());
        if (!button) continue;
        // The indexes must run from 0 to count - 1 without a gap, because at() throws for a
        // missing one.
        const std::string picture = std::string(kEmoticonFolder) + pictures.at(i);
        button->loadTextures(picture, picture, picture);
        // The tag carries the emoticon's index, which ButtonEmoticonSendHandle translates back
        // into a code.
        button->setTag(i);
        Tap::onTap(button, this, &ChatLayer::ButtonEmoticonSendHandle);
    }
    // The last row keeps only the buttons it fills.
    for (int slot = count % kEmoticonsPerRow; row && slot > 0 && slot < kEmoticonsPerRow; ++slot) {
        if (engine::Node* spare = childAs(row, "Button" + std::to_string(slot)))
            spare->removeFromParent();
    }
    // The list becomes as tall as all its rows together and the panel takes the same size, so the
    // panel's height follows the number of pictures.
    list->setContentSize(engine::Size(list->getContentSize().width, height));
    list->refreshView();
    if (engine::Node* emotion = panel("PanelEmotion")) emotion->setContentSize(list->getContentSize());
}

// ---- Keyboard ------------------------------------------------------------------------------

void ChatLayer::showKeyboardShade(engine::ui::TextField* field, bool up) {
    engine::Node* owner = field == historyField ? panel("PanelHistory") : panel("PanelQuickChat");
    engine::Node* inputs = childAs<engine::Node>(owner, "Panel");
    if (inputs) {
        // While the keyboard is up the input moves to two thirds of the visible height, 480 on a
        // screen 720 high; afterwards it returns to the height build recorded.
        const float y = up ? engine::Director::getInstance()->getVisibleSize().height * 2.f / 3.f : panelY;
        inputs->setPositionY(y);
    }
    if (engine::Node* shade = childAs<engine::Node>(owner, "PanelBlack")) shade->setVisible(up);
}

void ChatLayer::textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type) {
    auto* field = dynamic_cast<engine::ui::TextField*>(sender);
    // Anything but the two known fields is ignored, because the code below treats every field that
    // is not historyField as the quick phrase field.
    if (!field || (field != historyField && field != quickChatField)) return;
    if (type == engine::ui::TextField::EventType::ATTACH_WITH_IME) {
        showKeyboardShade(field, true);
    } else if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) {
        // The input is moved back before the text is submitted. Closing the keyboard submits in
        // either tab: the history field sends its text and the quick phrase field stores it.
        showKeyboardShade(field, false);
        if (field == historyField) {
            submitHistory();
        } else {
            submitQuickChat();
        }
    }
}
