#pragma once

#include "engine/base/RefVector.h"
#include "framework/GModuleSingleton.h"
#include "net/records/SlideTextData.h"
#include "table/TableMode.h"

namespace engine {
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class ChatMessage;

// The table's top bar: the buttons of the two side menus, the strip with the room's last chat
// line that opens the chat screen, and the ticker of the service's running messages.
class InGameMenuLayer : public GModuleSingleton<InGameMenuLayer> {
public:
    static constexpr float kPassPause = 4.f;
    static constexpr float kMessagePause = 0.f;
    static constexpr float kSpeed = 100.f;

    bool init(GModuleID* id) override;

    void onTapButtonLeftMenuHandle(engine::Ref* sender);
    void onTapButtonRightMenuHandle(engine::Ref* sender);
    void onTapButtonChatMenuHandle(engine::Ref* sender);
    // The chat strip shows the line; nothing for null.
    void UpdateChatMess(ChatMessage* message);

    // The ticker (InGameMenuTicker.cpp).
    void LoadListAnnounMess();
    void GetListAnnounMessCallBack(const engine::RefVector<SlideTextData>& list);
    void StartSlideShow();
    void RunSlideShow();
    // The first message from the ticker index on that is not finished (the index moves to it),
    // or null when all are.
    SlideTextData* GetCurrentSlide();
    void FinishCurrentSlide();

    engine::ui::Widget* leftMenuButton = nullptr;
    engine::ui::Widget* rightMenuButton = nullptr;
    engine::ui::Widget* announPanel = nullptr;
    engine::ui::Text* announText = nullptr;
    engine::RefVector<SlideTextData> tickerList;
    int tickerIndex = 0;
    float passPause = kPassPause;
    float messagePause = kMessagePause;
    float speed = kSpeed;

protected:
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }

private:
    // Shows the mode's drawer when it is not built yet, then slides it in.
    template <class ThreeDice, class OneDie>
    void openDrawer(GModuleID* threeDiceId, GModuleID* oneDieId);
};

class InGameMenu_1_XiNgau_Layer : public GModuleSingleton<InGameMenu_1_XiNgau_Layer, InGameMenuLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
