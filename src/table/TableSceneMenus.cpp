// What the table scene keeps and forwards for its menus: the ticker's messages, the left
// menu's stand-up button and the public messages that reach the chat strip and the chat screen.
#include "net/records/SlideTextData.h"
#include "table/TableScene.h"
#include "table/popups/ChatLayer.h"
#include "table/popups/ChatMessage.h"
#include "table/widgets/InGameMenuLayer.h"
#include "table/widgets/IngameLeftMenuLayer.h"

namespace {

// Null unless this mode's menu already exists and reports itself initialised, so callers must test
// the result; asking never builds a menu.
IngameLeftMenuLayer* leftMenuOf(const TableMode& mode) {
    IngameLeftMenuLayer* menu = mode.oneDie ? IngameLeftMenu_1_XiNgau_Layer::existingInstance()
                                            : IngameLeftMenuLayer::existingInstance();
    return menu && menu->getIsInit() ? menu : nullptr;
}

InGameMenuLayer* menuBarOf(const TableMode& mode) {
    InGameMenuLayer* bar = mode.oneDie ? InGameMenu_1_XiNgau_Layer::existingInstance()
                                       : InGameMenuLayer::existingInstance();
    return bar && bar->getIsInit() ? bar : nullptr;
}

}  // namespace

// Each mode's list is built on the first call and lives until the program ends, so the returned
// reference outlasts any scene, and changes made through it are seen by the next table of that
// mode.
engine::RefVector<SlideTextData>& TableScene::tickerTexts(const TableMode& mode) {
    static engine::RefVector<SlideTextData> threeDice;
    static engine::RefVector<SlideTextData> oneDie;
    return mode.oneDie ? oneDie : threeDice;
}

void TableScene::ChangeTextButtonStandUp(int wanted) {
    // Stored before the menu is told, so a menu that reads standUpButtonMode() during the call
    // already gets the new value.
    standUpMode_ = wanted;
    if (IngameLeftMenuLayer* menu = leftMenuOf(mode_)) menu->ChangeTextButtonStandUp(wanted);
}

void TableScene::SetStandupButtonEnabled(bool enabled) {
    standUpEnabled_ = enabled;
    if (IngameLeftMenuLayer* menu = leftMenuOf(mode_)) menu->SetStandupButtonEnabled(enabled);
}

void TableScene::showChatLine(ChatMessage* line) {
    if (!line) return;
    if (InGameMenuLayer* bar = menuBarOf(mode_)) bar->UpdateChatMess(line);
    // One chat screen serves both modes, unlike the menu bar. It isn't handed the line, only told
    // to update, and either target may be absent without stopping the other.
    ChatLayer* chat = ChatLayer::existingInstance();
    if (chat && chat->getIsInit()) {
        chat->canSend = false;
        chat->UpdateChatMessage();
    }
}
