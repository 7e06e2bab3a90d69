#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

// Where the game server is and which server switches are on, as the game-server query
// answered. Only the node's reference counting is used; it is never placed in a scene.
class GameInfo : public engine::Node {
public:
    GameInfo() = default;
    ENGINE_CREATE_FUNC(GameInfo)

    // ResetGameInfo; always true.
    bool init() override;
    // onlyTopup 0, texts empty, port 0, active1hot -1.
    void ResetGameInfo();

    int32_t onlyTopup = 0;     // non-zero: the lobby hides the exchange and other entries
    std::string uploadServer;  // the avatar upload goes to this address + "/upload"
    std::string appVersion;    // sent as "version" by the game-server query
    std::string host;
    int32_t port = 0;
    int32_t active1hot = -1;  // the room mode of created rooms; -1 until a reply fills it
};
