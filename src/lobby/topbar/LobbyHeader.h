#pragma once

namespace engine {
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

class LobbyTopControlLayer;

// The user header of the lobby's top bar: avatar, display name, level, coins, VIP marks, the
// pending-reward badge, and the buttons that open the profile, the coin shop and the pending
// rewards or ask the exit question. Part of the bar, living as long as it. Main thread only.
class LobbyHeader {
public:
    explicit LobbyHeader(LobbyTopControlLayer& bar) : bar_(bar) {}

    // Finds the header's widgets in the bar's layout, takes their taps and observes the user's
    // figures: a change of the coins or the account redraws the header, a change of the pending
    // rewards the badge.
    void setUp();
    // Redraws the header from the logged-in user and downloads the avatar anew.
    void updateUserInfo();
    // Shown when n > 0, with n uncapped.
    void updateCofferRewardNumber(int n);

    void openProfile();
    void openCoinShop();
    void openRewards();
    void askQuit();
    void quit();
    void stay();

    engine::ui::ImageView* avatarImage = nullptr;
    engine::ui::ImageView* rewardBadge = nullptr;

private:
    void downloadOwnAvatar();

    LobbyTopControlLayer& bar_;
};
