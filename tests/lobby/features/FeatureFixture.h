#pragma once

#include <string>

#include "LobbyFixture.h"

class GModuleLayer;

namespace lobby_test {

// The lobby with a feature screen on it: widgets are found from the screen's own layout root
// (several screens share names such as "TitleBorder"), and taps land where a person's would,
// on whatever lies on top.
class FeatureTest : public LobbyTest {
protected:
    void SetUp() override;

    // Taps the bottom-bar button, lets the screen come in and its load (if any) be answered.
    void openFromBottomBar(const char* button);
    // Every call sent so far is answered, those without the blocker too: the service answers in
    // order, so a call of its own made now comes back last.
    void flushService();
    // The next reply to `call` waits until released.
    void holdNext(const std::string& call, const std::string& body);

public:
    static engine::Node* in(GModuleLayer* screen, const std::string& path);
    static bool tapIn(GModuleLayer* screen, const std::string& path);
    static bool typeIn(GModuleLayer* screen, const std::string& path, const std::string& text);
    static std::string textIn(GModuleLayer* screen, const std::string& path);
    // The screen stands initialised in the lobby.
    static bool isOpen(GModuleLayer* screen);

protected:
    // Long enough for any opening or closing animation and the delayed load to run.
    static void letAnimationsRun() { stepSeconds(0.6); }
};

}  // namespace lobby_test
