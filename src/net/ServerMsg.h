#pragma once

#include <string>

#include "engine/scene/Node.h"

// The generic result of the version check and of the game-server query. Only the node's
// reference counting is used; it is never placed in a scene.
class ServerMsg : public engine::Node {
public:
    ServerMsg() = default;
    ENGINE_CREATE_FUNC(ServerMsg)

    // ResetServerMsg; always true.
    bool init() override;
    // success false, every text empty.
    void ResetServerMsg();

    bool success = false;
    std::string code;
    std::string message;
    std::string url;   // the store link of a forced update
    std::string url2;  // a new base address of the service; set only when it may be used
};
