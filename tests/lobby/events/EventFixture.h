#pragma once

#include <string>
#include <vector>

#include "FeatureFixture.h"

class GModuleID;
class GModuleLayer;

namespace lobby_test {

// One event: its hub and, by hub button, the tab it opens.
struct EventFamily {
    const char* name;
    GModuleID** hub;
    std::vector<std::pair<const char*, GModuleID**>> tabs;
};

const std::vector<EventFamily>& eventFamilies();

// The lobby with an event opened as the top bar opens it.
class EventTest : public FeatureTest {
protected:
    static GModuleLayer* layerOf(GModuleID* id);
    // The top bar hides itself, then shows the hub.
    void openHub(GModuleID* hub);
    // Taps a hub button and lets the tab come in and its load be answered.
    void openTab(GModuleID* hub, const char* button);
    // Taps a path in a screen and lets its animations finish.
    void tapAndSettle(GModuleLayer* screen, const char* path);
    void backKeyAndSettle();
    // No event screen is left.
    static bool noEventScreen();
    static bool topBarShown();
};

}  // namespace lobby_test
