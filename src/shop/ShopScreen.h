#pragma once

#include <vector>

#include "shells/FeatureScreen.h"

// A screen of the coin shop: opened from the lobby, the profile or a table, it is told which
// after its show and lays itself out for it (at a table its background fills the screen).
class ShopScreen : public FeatureScreen {
public:
    // Called once after each show.
    void SetIsIngameScene(bool ingame);
    bool GetIsIngameScene() const { return ingame_; }

protected:
    virtual void initInfoLayout() {}
    // The shop and the profile, which hide themselves while a shop screen is over them.
    std::vector<engine::Node*> openers() const override;

private:
    bool ingame_ = false;
};
