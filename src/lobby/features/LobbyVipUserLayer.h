#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "lobby/features/Accordion.h"
#include "net/records/VipUserInfo.h"
#include "net/records/VipUserStatusInfo.h"
#include "shells/FeatureScreen.h"

// The VIP user information (ModuleIdDefine::LOBBY_VIP_USER_LAYER): sections under title bars,
// each a text or a table of dates, VIP points and results, of which one at a time stands open at
// the height of what it holds.
class LobbyVipUserLayer : public GModuleSingleton<LobbyVipUserLayer, FeatureScreen> {
public:
    static constexpr float kBodyPadding = 100.f;
    static constexpr uint8_t kTintOpacity = 70;

    LobbyVipUserLayer();

    void GetInfoCallback(const engine::RefVector<VipUserInfo>& sections, bool ok,
                         const std::string& message);
    void ExpandItemListAt(int index) { accordion_.expand(index); }
    void CollapseItemListAt(int index) { accordion_.collapse(index); }

    const engine::RefVector<VipUserInfo>& sections() const { return sections_; }

protected:
    Options options() const override;
    void build() override;
    void load() override;
    std::vector<engine::Node*> openers() const override;

private:
    engine::ui::Widget* textSection(VipUserInfo* section);
    engine::ui::Widget* tableSection(VipUserInfo* section);
    // The open height of a section: what its body holds plus the padding.
    float openHeight(engine::ui::Widget* row) const;

    engine::RefVector<VipUserInfo> sections_;
    engine::RefPtr<engine::ui::Widget> textTemplate_;
    engine::RefPtr<engine::ui::Widget> tableTemplate_;
    engine::RefPtr<engine::ui::Widget> lineTemplate_;
    Accordion accordion_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
