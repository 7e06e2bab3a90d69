/*
 * Says one chat line as four script steps, each waiting for its condition before it acts. The
 * first step marks the newest line already in the room's list, the second types the text, the
 * third prints on every poll what has arrived after the mark, and the last waits for the chat
 * screen to be gone. The mark, lastPrinted_, carries the position from step to step, so the order
 * of the steps matters.
 */
#include "TableChat.h"

#include "PlayScript.h"
#include "RunningScreen.h"
#include "SessionScript.h"
#include "Transcript.h"
#include "framework/ModuleIdDefine.h"
#include "table/TableScene.h"
#include "table/popups/ChatLayer.h"
#include "table/popups/ChatMessage.h"
#include "util/GUtils.h"

namespace {

using Poll = PlayScript::Poll;

constexpr double kLocal = 5.0;
constexpr double kServer = 30.0;

// A layer that is closing already counts as closed, so the last step need not wait for the
// instance itself to go away.
bool chatOpen() {
    ChatLayer* chat = ChatLayer::existingInstance();
    return chat && chat->getIsInit() && !chat->isClosing();
}

}  // namespace

TableChat::TableChat(SessionScript& session, Transcript& transcript, std::string text)
    : session_(session), transcript_(transcript), text_(std::move(text)) {}

void TableChat::addTo(PlayScript& script) {
    script.add({"the table's menu bar shows its chat strip", SessionScript::frames(kLocal),
                [] { return Poll::readyIf(SessionScript::runningTable() && SessionScript::idle()); },
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    const auto& lines = TableScene::chatLines(table->mode());
                    // Marked before the chat opens, so the lines already in the room are not
                    // printed. With an empty list the mark is null and every later line is new.
                    lastPrinted_ = lines.empty() ? nullptr : lines.back().get();
                    return session_.tap(table->mode().oneDie ? ModuleIdDefine::INGAME_MENU_1_XINGAU_LAYER
                                                             : ModuleIdDefine::INGAME_MENU_LAYER,
                                        "ChatPanel/ButtonChat");
                },
                nullptr});
    script.add({"the chat screen shows the room's lines", SessionScript::frames(kLocal),
                [] {
                    engine::Node* history = RunningScreen::nodeIn(ModuleIdDefine::INGAME_CHAT_LAYER,
                                                                  "BackGround/PanelHistory");
                    return Poll::readyIf(chatOpen() && history && history->isVisible());
                },
                [this] {
                    return session_.type(ModuleIdDefine::INGAME_CHAT_LAYER,
                                         "BackGround/PanelHistory/Panel/ChatBorder/TextField", text_, text_);
                },
                nullptr});
    script.add({"the player's line comes back from the game server", SessionScript::frames(kServer),
                [this] {
                    // printNewLines also returns false without a table, so without this check the
                    // step would go on waiting for a line that cannot come.
                    if (!SessionScript::runningTable()) return Poll::fail("the table scene is gone");
                    return Poll::readyIf(printNewLines());
                },
                [this] {
                    ChatLayer* chat = ChatLayer::existingInstance();
                    if (chat) chat->onHide();
                    return std::string();
                },
                [] { return std::string("the game server did not send the line back"); }});
    script.add({"the chat screen closes", SessionScript::frames(kLocal), [] { return Poll::readyIf(!chatOpen()); },
                nullptr, nullptr});
}

bool TableChat::printNewLines() {
    TableScene* table = SessionScript::runningTable();
    if (!table) return false;
    const auto& lines = TableScene::chatLines(table->mode());
    // The list keeps the newest lines only, so the place to go on from is found by the line
    // printed last; when that one was dropped, every line kept is new.
    std::size_t next = 0;
    // Searches from the newest line back. With five lines and the mark at index 2, the match comes
    // at i = 3 and indexes 3 and 4 are printed. A null mark skips the search and starts at 0.
    for (std::size_t i = lines.size(); lastPrinted_ && i > 0; --i) {
        if (lines[i - 1].get() == lastPrinted_) {
            next = i;
            break;
        }
    }
    bool mine = false;
    for (; next < lines.size(); ++next) {
        const ChatMessage* line = lines[next].get();
        lastPrinted_ = line;
        transcript_.line("chat", line->sender + (line->isMe ? " (me)" : "") + ": " + Transcript::quote(line->text));
        // A text over the byte limit is compared in its cut form. The loop does not stop at a
        // match, so lines behind the player's own are printed in the same poll.
        const bool sameText = line->text == GUtils::CutToBytes(text_, ChatLayer::kMaxMessageBytes);
        mine = mine || (line->isMe && sameText);
    }
    return mine;
}
