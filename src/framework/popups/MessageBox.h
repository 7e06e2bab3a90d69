#pragma once

#include <functional>
#include <string>

#include "framework/popups/ConfirmPopup.h"

namespace engine {
class Node;
}  // namespace engine

// Every message box the game puts up, in the shared box (ModuleIdDefine::CONFIRM_POPUP), with the
// titles written here once. Each shape shows the box under `parent` (the running scene unless
// the caller names its own) and answers the box set up, or nullptr when nothing could be shown
// (no parent). A null title keeps the title the box has. A box already up is reused: the new
// texts and buttons replace the old ones.
namespace MessageBox {

using Callback = ConfirmPopup::Callback;

constexpr const char* kTitleNotice = "Thông báo";
constexpr const char* kTitleError = "Lỗi";
// The failure title of the lucky draws' own loads.
constexpr const char* kTitleEventNotice = "Thông Báo";

engine::Node* runningScene();

// One close button ("Đóng") whose tap runs `followUp` (see POPUP_API_TYPE), then closes the box.
ConfirmPopup* notice(const char* title, const std::string& text,
                     engine::Node* parent = runningScene(),
                     POPUP_API_TYPE followUp = POPUP_API_NONE);
// The same button running `ok` instead; `ok` closes the box itself.
ConfirmPopup* notice(const char* title, const std::string& text, const Callback& ok,
                     engine::Node* parent = runningScene());
// The yes and no buttons with their handlers, which close the box themselves; without a `no`,
// no only closes it.
ConfirmPopup* question(const char* title, const std::string& text, const Callback& yes,
                       const Callback& no = nullptr, engine::Node* parent = runningScene());

// A button handler that closes the box, then runs `then` (if any). The button runs a copy of
// it, so the close freeing the box's own does no harm; `then` should hold the screen it calls
// into weakly.
Callback closing(std::function<void()> then = nullptr);
// Takes one show of the box back.
void close();

}  // namespace MessageBox
