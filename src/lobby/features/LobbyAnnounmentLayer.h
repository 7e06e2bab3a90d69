#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/records/AnnounmentInfo.h"
#include "shells/FeatureScreen.h"

// The announcement list (ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER), opened from the top bar's
// notices. A tap on a row marks it read and opens its detail on top; the list hides itself
// meanwhile and the detail shows it again when it closes.
class LobbyAnnounmentLayer : public GModuleSingleton<LobbyAnnounmentLayer, FeatureScreen> {
public:
    void GetAnnounmentInfoCallback(AnnounmentInfo* info);
    void ButtonItemHandle(engine::Ref* sender);
    void MarkMailAsReadCallback(int row, bool ok);

    int selectedRow() const { return selectedRow_; }

protected:
    Options options() const override;
    void build() override;
    void load() override;

private:
    void fillRow(engine::ui::Widget* row, AnnounmentNofiticationInfo* notice, int index);

    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefPtr<AnnounmentInfo> info_;
    // The record's notifications, in rows.
    engine::RefVector<AnnounmentNofiticationInfo> notices_;
    int selectedRow_ = 0;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
