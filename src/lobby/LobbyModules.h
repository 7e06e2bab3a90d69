#pragma once

#include "framework/GModuleStub.h"

// The modules of the lobby's top and bottom bars and its game-server handler. Each loads
// its layout and joins the lists of its registry entry; its content is built with its own screen.

class LobbyTopControlLayer : public GModuleStub<LobbyTopControlLayer> {};

class LobbyBottomControlLayer : public GModuleStub<LobbyBottomControlLayer> {};

class LobbySFSLayer : public GModuleStub<LobbySFSLayer> {};
