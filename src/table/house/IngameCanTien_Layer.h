#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// The door totals panel: for each door, the coins that stand on it for the house and for the
// door's buyer, as the game server reports them. Modal: it takes every touch.
class IngameCanTien_Layer : public GModuleSingleton<IngameCanTien_Layer> {
public:
    bool init(GModuleID* id) override;
    void onHide() override;
    void onExit() override;

    // One entry per door after an entry 0 that is not shown.
    void updateDisplayed(const std::vector<std::int32_t>& dealer, const std::vector<std::int32_t>& banker);
    void onCloseButtonHandle(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch*, engine::Event*) {}

    // By door number, entry 0 empty.
    std::vector<std::string> doorPictures;
    engine::RefPtr<engine::ui::Widget> rowTemplate;
    engine::ui::ListView* listView = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

protected:
    IngameCanTien_Layer() = default;
    friend class GModuleSingleton<IngameCanTien_Layer>;
};
