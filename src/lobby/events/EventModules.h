#pragma once

// The modules of the five lobby events: VIP code chat, daily lucky, Super Sunday, refund,
// feed crab: each a hub and its tabs.
#include "lobby/events/DailyRewardEvent.h"
#include "lobby/events/LobbyVipCodeChatHistoryLayer.h"
#include "lobby/events/NuoiCuaEvent.h"
#include "lobby/events/RefundEvent.h"
#include "lobby/events/SuperSundayEvent.h"
#include "lobby/events/VipCodeChatEvent.h"
