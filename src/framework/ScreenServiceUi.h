#pragma once

#include "net/ServiceUi.h"

// The service's blocker, error box and login screen on the framework's modules and scenes:
// the loading layer, the confirmation box and the menu scene.
class ScreenServiceUi final : public ServiceUi {
public:
    // Makes the one instance the service's; again is harmless.
    static void install();

    bool showBlocker() override;
    void hideBlocker() override;
    void showNotice(const std::string& message) override;
    void showLoginScreen() override;
};
