#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/records/NewGameInfo.h"
#include "shells/FeatureScreen.h"

// The maker's other games (ModuleIdDefine::LOBBY_NEW_GAME_LAYER), opened from the bottom bar:
// three to a row, each icon cached on the device; a tap opens the game's store page.
class LobbyNewGameLayer : public GModuleSingleton<LobbyNewGameLayer, FeatureScreen> {
public:
    static constexpr int kSlotsPerRow = 3;

    void GetNewGameInfoCallback(const engine::RefVector<NewGameInfo>& games);
    void onTouchOnGameHandle(engine::Ref* sender);

    // Where the icon of `url` is cached.
    static std::string iconPath(const std::string& url);

protected:
    Options options() const override;
    void build() override;
    void load() override;

private:
    // Fills `image` from the cache, else downloads the icon; a download that ends after the
    // image is gone (its row rebuilt, its screen closed) still fills the cache, nothing else.
    void showIcon(engine::ui::ImageView* image, const std::string& url);

    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<NewGameInfo> games_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
