#pragma once

#include "framework/GModuleSingleton.h"
#include "net/records/AnnounmentNofiticationInfo.h"
#include "shells/FeatureScreen.h"

// One announcement in full (ModuleIdDefine::LOBBY_ANNOUNMENT_DETAIL_LAYER), over the list it
// came from: title, date, the text and, for the promotion kinds, a picture button to the
// promotion's own screen, which shows this screen again when it closes.
class LobbyAnnounmentDetailLayer
    : public GModuleSingleton<LobbyAnnounmentDetailLayer, FeatureScreen> {
public:
    void InitWithAnnounInfo(AnnounmentNofiticationInfo* info);
    void onTapButtonPromotionHandle(engine::Ref* sender);
    void ButtonBackHandle(engine::Ref* sender);

protected:
    Options options() const override;
    void build() override;
    std::vector<engine::Node*> openers() const override;
};
