#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"
#include "table/TableMode.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// The table's chat popup, for both room modes: the room's lines with a text input, the user's
// quick phrases kept on the device, and the emoticons. What it sends shows only when the game
// server's public message comes back to the table scene.
class ChatLayer : public GModuleSingleton<ChatLayer, FeatureScreen> {
public:
    static constexpr std::size_t kMaxMessageBytes = 75;
    static constexpr std::size_t kMaxQuickChats = 11;
    static constexpr const char* kQuickChatKey = "KEY_USER_DEFAULE_SAVE_CHAT";
    static constexpr const char* kEmoticonFolder = "res/InGameScene/Chat/Emo/";
    static constexpr int kEmoticonsPerRow = 7;
    enum Tab { TAB_HISTORY = 0, TAB_QUICK_CHAT = 1, TAB_EMOTICON = 2 };

    void onHide() override;
    void ButtonCloseHandle(engine::Ref* sender);

    // A public message of the last joined room: the first 75 bytes, never half a character.
    void Send(const std::string& text);
    // The room's lines of the joined room's mode.
    void UpdateChatMessage();
    void UpdateTimeSendMess(float dt);

    std::vector<std::string> LoadSavedChat() const;
    void AddNewQuickChat(const std::string& text);
    void UpdateQuickChatView();
    void UpdateEmoticonPanel();

    void ButtonTabChangeAction(int tab);
    void ShowContentByTab(int tab);
    // The selected tab's look (false): dim, untappable, a yellow label.
    static void setButtonState(engine::ui::Widget* button, bool enabled);

    void ButtonTabChangeHandle(engine::Ref* sender);
    void ButtonHistorySendHandle(engine::Ref* sender);
    void ButtonQuickChatSendHandle(engine::Ref* sender);
    void QuickChatSelected(engine::Ref* sender);
    void ButtonEmoticonSendHandle(engine::Ref* sender);
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);

    // The mode of the joined room: its "roomMode" not 0 is the one-die table.
    static const TableMode& roomMode();

    engine::RefVector<engine::ui::Widget> tabButtons;
    engine::RefPtr<engine::ui::Widget> historyRow;
    engine::RefPtr<engine::ui::Widget> quickChatRow;
    engine::RefPtr<engine::ui::Widget> emoticonRow;
    engine::ui::TextField* historyField = nullptr;
    engine::ui::TextField* quickChatField = nullptr;
    float secondsSinceSubmit = 0;
    float panelY = 0;
    bool canSend = true;

protected:
    Options options() const override;
    void build() override;

private:
    engine::Node* panel(const char* name) const;
    engine::ui::ListView* listOf(const char* panelName) const;
    void submitHistory();
    void submitQuickChat();
    void showKeyboardShade(engine::ui::TextField* field, bool up);
};
