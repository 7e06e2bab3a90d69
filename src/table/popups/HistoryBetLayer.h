#pragma once

#include <boost/shared_ptr.hpp>
#include <functional>

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "sfs/DelegateOneArgument.h"
#include "table/popups/TablePopup.h"

namespace sfs {
class BaseEvent;
class SFSArray;
}  // namespace sfs
namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// The play history: the user's past rounds as the game server keeps them, asked for once per
// opening. Opened at the table and from the lobby's profile; whoever owns the game-server
// listeners passes the reply on through OnExtensionResponse.
//
// The wait lasts kWaitSeconds from the opening. Its loading blocker is this screen's own show:
// taken down once, by the reply or by the time-out, never a second time, so a blocker that
// another screen put up since stays up.
class HistoryBetLayer : public GModuleSingleton<HistoryBetLayer, TablePopup> {
public:
    static constexpr float kRequestDelay = 0.5f;
    static constexpr float kWaitSeconds = 10.f;
    static constexpr float kRowStep = 50.f;
    static constexpr int kIconsPerRow = 3;
    static constexpr std::uint8_t kOddRowOpacity = 89;
    // The pictures of doors 1 to 8.
    static const char* const _nameSpriteDice[8];
    static constexpr const char* kDoorSheet = "res/Global/HistoryDoors.plist";

    bool init(GModuleID* id) override;
    void onHide() override;
    void onExit() override;
    void ButtonCloseHandle(engine::Ref* sender);

    // The reply, from whichever handler owns the listeners: taken only while the history
    // waits; a reply for a closed or timed-out history does nothing.
    static void OnExtensionResponse(const sfs::BaseEvent& event);
    static void SetListOfUserPlayHistory(const boost::shared_ptr<sfs::SFSArray>& histories);

    // Runs when the screen has closed (the opener showing itself again); set after the show.
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    bool waiting() const { return isReciveData; }
    bool blockerShown() const { return blockerShown_; }

    // True while a reply is taken: from the opening to the end of the wait.
    bool isReciveData = false;

private:
    friend class GModuleSingleton<HistoryBetLayer, TablePopup>;
    HistoryBetLayer() = default;

    void sendRequest();
    void timeOut();
    // Takes down this screen's show of the loading blocker, once.
    void takeDownBlocker();
    void fill(const boost::shared_ptr<sfs::SFSArray>& histories);

    engine::RefPtr<engine::ui::Widget> mItemBorder;
    bool blockerShown_ = false;
    std::function<void()> onClosed_;
};
