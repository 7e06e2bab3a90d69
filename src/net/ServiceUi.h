#pragma once

#include <string>

// What the service and the user model show on screen: the loading blocker, the error box and
// the login screen. The screens live above this area, so the framework implements these and
// installs them at start; until then every operation does nothing. Main thread only.
class ServiceUi {
public:
    virtual ~ServiceUi() = default;

    // The loading blocker under the running scene; false when there is no scene to show it on
    // (and so no hide is owed).
    virtual bool showBlocker() = 0;
    // Takes one show of the blocker back.
    virtual void hideBlocker() = 0;
    // The message box with its notice title, the message and one close button.
    virtual void showNotice(const std::string& message) = 0;
    // Back to the login screen.
    virtual void showLoginScreen() = 0;

    // The installed one, or one that shows nothing. Never null.
    static ServiceUi& current();
    // `ui` must outlive its installation; null goes back to showing nothing.
    static void install(ServiceUi* ui);
};
