#include "shells/LobbyBars.h"

namespace {

// Without a lobby there are no bars to bring back.
class NoLobbyBars final : public LobbyBars {
public:
    bool showTopBar() override { return false; }
    void reloadPromotionPages() override {}
    void enableBottomBar() override {}
};

NoLobbyBars& none() {
    static NoLobbyBars bars;
    return bars;
}

// Constant-initialised, so an install from another file's load-time initialiser always holds.
LobbyBars* installed = nullptr;

}  // namespace

LobbyBars& LobbyBars::current() {
    return installed ? *installed : none();
}

void LobbyBars::install(LobbyBars* bars) {
    installed = bars;
}
