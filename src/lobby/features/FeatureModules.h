#pragma once

#include "framework/GModuleStub.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "lobby/features/LobbyAnnounmentLayer.h"
#include "lobby/features/LobbyChangeInfoLayer.h"
#include "lobby/features/LobbyChangeRewardLayer.h"
#include "lobby/features/LobbyDepositCardLayer.h"
#include "lobby/features/LobbyChangePassLayer.h"
#include "lobby/features/LobbyHelpLayer.h"
#include "lobby/features/LobbyInviteFBLayer.h"
#include "lobby/features/LobbyLeaderBoardLayer.h"
#include "lobby/features/LobbyLevelRewardLayer.h"
#include "lobby/features/LobbyMailLayer.h"
#include "lobby/features/LobbyNewGameLayer.h"
#include "lobby/features/LobbyProfileAvatarChangeChoseLayer.h"
#include "lobby/features/LobbyGoldHourLayer.h"
#include "lobby/features/LobbyProfileLayer.h"
#include "lobby/features/LobbyReceiveGoldLayer.h"
#include "lobby/features/LobbyRewardLayer.h"
#include "lobby/features/LobbySettingLayer.h"
#include "lobby/features/LobbyVipUserLayer.h"

// The modules of the lobby feature screens: account, profile, settings, leaderboard, other
// games, help, invite, mail, announcements, exchange and bonuses. Each loads its layout and joins
// the lists of its registry entry; its content is built with its own screen.




