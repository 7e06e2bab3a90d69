#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/widgets/RoomAnnoun.h"

// The layer of the room, round and low-signal banners; the same at both tables.
class InGameRoomAnnounLayer : public GModuleSingleton<InGameRoomAnnounLayer> {
public:
    bool init(GModuleID* id) override;
    void initDataStudio();

    engine::RefPtr<RoomAnnoun> roomAnnoun;
    engine::RefPtr<MatchAnnoun> matchAnnoun;
    engine::RefPtr<LowPingAnnoun> lowPingAnnoun;
};
