#pragma once

// The modules of the lobby scene: its top and bottom bars and its game-server handler.
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/LobbySFSLayer.h"
#include "lobby/LobbyTopControlLayer.h"
