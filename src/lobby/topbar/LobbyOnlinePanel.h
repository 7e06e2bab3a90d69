#pragma once

#include <string>
#include <vector>

class LobbyTopControlLayer;

// The online panel of the lobby's top bar: how many users are online and the avatars of five
// of them. Part of the bar, living as long as it; replies are tied to the bar, so those that come
// after it are dropped. Main thread only.
class LobbyOnlinePanel {
public:
    explicit LobbyOnlinePanel(LobbyTopControlLayer& bar) : bar_(bar) {}

    void requestOnlineCount();
    void requestAvatars();
    void showOnlineCount(int count);
    // One address for each "AvatarPlayer%d" in turn; addresses beyond the panel's places are
    // not fetched.
    void showAvatars(const std::vector<std::string>& urls);

private:
    LobbyTopControlLayer& bar_;
};
