/*
 * Wires up the table's top bar and fills its chat strip. init binds the buttons, takes over the
 * ticker list kept by TableScene and asks for a fresh one. Taps on the two menu buttons share
 * openDrawer, which picks the drawer class and module id by the table's mode, while the chat strip
 * opens the same chat layer in both modes. UpdateChatMess lays out a line from left to right, each
 * part placed by the measured width of the name.
 */
#include "table/widgets/InGameMenuLayer.h"

#include "engine/base/Color3B.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "table/TableScene.h"
#include "table/popups/ChatMessage.h"
#include "table/widgets/IngameLeftMenuLayer.h"
#include "table/widgets/IngameRightMenuLayer.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

bool InGameMenuLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    addToDestroyList = true;
    auto widget = [this](const char* name) { return childAs<engine::ui::Widget>(root, name); };
    leftMenuButton = widget("LeftMenuButton");
    Tap::onTap(leftMenuButton, this, &InGameMenuLayer::onTapButtonLeftMenuHandle);
    rightMenuButton = widget("RightMenuButton");
    Tap::onTap(rightMenuButton, this, &InGameMenuLayer::onTapButtonRightMenuHandle);
    if (engine::ui::Widget* chat = widget("ChatPanel")) {
        chat->setTouchEnabled(true);
        Tap::onTap(chat, this, &InGameMenuLayer::onTapButtonChatMenuHandle);
        // The inner button gets the same handler as the panel around it, so a tap on either opens
        // the chat.
        Tap::onTap(childAs<engine::ui::Widget>(chat, "ButtonChat"), this,
                   &InGameMenuLayer::onTapButtonChatMenuHandle);
    }
    announPanel = widget("AnnounPanel");
    announText = childAs<engine::ui::Text>(announPanel, "Text");
    // Stays hidden until RunSlideShow has a message to show.
    if (announText) announText->setVisible(false);

    const engine::RefVector<SlideTextData>& cached = TableScene::tickerTexts(mode());
    // Taken over before the request below, so that a reply with the same ids goes on with these
    // messages and their counts instead of starting anew.
    if (!cached.empty()) tickerList = cached;
    passPause = kPassPause;
    messagePause = kMessagePause;
    speed = kSpeed;
    LoadListAnnounMess();
    return true;
}

// Both drawer types come back as SideMenuDrawer, so the code after the lookup is the same for
// either mode.
template <class ThreeDice, class OneDie>
void InGameMenuLayer::openDrawer(GModuleID* threeDiceId, GModuleID* oneDieId) {
    const bool oneDie = mode().oneDie;
    auto current = [oneDie]() -> SideMenuDrawer* {
        if (oneDie) return OneDie::existingInstance();
        return ThreeDice::existingInstance();
    };
    // Built on the first tap, kept until the table's modules go.
    SideMenuDrawer* drawer = current();
    if (!drawer || !drawer->getIsInit()) GModuleManager::showModuleID(root, oneDie ? oneDieId : threeDiceId, false);
    // Looked up again because showModuleID may just have built the drawer; if there is still none,
    // the tap does nothing.
    if ((drawer = current())) drawer->MoveInAction();
}

void InGameMenuLayer::onTapButtonLeftMenuHandle(engine::Ref*) {
    openDrawer<IngameLeftMenuLayer, IngameLeftMenu_1_XiNgau_Layer>(ModuleIdDefine::INGAME_LEFT_MENU_LAYER,
                                                                   ModuleIdDefine::INGAME_LEFT_MENU_1_XINGAU_LAYER);
}

void InGameMenuLayer::onTapButtonRightMenuHandle(engine::Ref*) {
    openDrawer<IngameRightMenuLayer, IngameRightMenu_1_XiNgau_Layer>(ModuleIdDefine::INGAME_RIGHT_MENU_LAYER,
                                                                     ModuleIdDefine::INGAME_RIGHT_MENU_1_XINGAU_LAYER);
}

void InGameMenuLayer::onTapButtonChatMenuHandle(engine::Ref*) {
    GModuleManager::showModuleID(root, ModuleIdDefine::INGAME_CHAT_LAYER, false);
}

void InGameMenuLayer::UpdateChatMess(ChatMessage* message) {
    if (!message) return;
    engine::Node* chat = childAs(root, "ChatPanel");
    engine::Node* border = childAs(chat, "TextBorder");
    auto* name = childAs<engine::ui::Text>(border, "TextName");
    auto* separator = childAs<engine::ui::Text>(name, "Text1");
    auto* text = childAs<engine::ui::Text>(border, "Text");
    // The name is set first, as the separator and the text are placed by its new width.
    if (name) {
        name->setString(message->sender);
        name->setVisible(true);
        name->setTextColor(engine::Color4B(message->isMe ? engine::Color3B::YELLOW : engine::Color3B::BLUE));
    }
    if (separator && name) {
        separator->setVisible(true);
        // The separator is a child of the name, so this position is in the name's own space: just
        // past its right end, at half its height.
        separator->setPosition(engine::Vec2(name->getContentSize().width * 1.05f, name->getContentSize().height * 0.5f));
    }
    if (text) {
        text->setString(message->text);
        // With the name at x 10 and 60 wide, the text starts at 85; in a border 400 wide it gets
        // 400 - 85 - 5 = 310. Without a name the text keeps its place.
        const float x = name ? name->getPositionX() + name->getContentSize().width + 15 : text->getPositionX();
        text->setPositionX(x);
        const float width = border ? border->getContentSize().width - x - 5 : text->getContentSize().width;
        text->setTextAreaSize(engine::Size(width, text->getContentSize().height));
        text->setVisible(true);
    }
}
