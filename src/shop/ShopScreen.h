#pragma once

#include <vector>

#include "engine/base/WeakRef.h"
#include "shells/FeatureScreen.h"

// A screen of the coin shop: opened from the lobby, the profile or a table, it is told which
// after its show and lays itself out for it (at a table its background fills the screen).
class ShopScreen : public FeatureScreen {
public:
    // Called once after each show.
    void SetIsIngameScene(bool ingame);
    bool GetIsIngameScene() const { return ingame_; }
    // What the opener hid to open this screen (null: nothing of its own); told before
    // SetIsIngameScene, and shown again when the shop closes.
    void setHiddenOpener(engine::Node* hidden) { hiddenOpener_ = hidden; }
    engine::Node* hiddenOpener() const { return hiddenOpener_.get(); }

protected:
    virtual void initInfoLayout() {}
    // The shop and the profile, which hide themselves while a shop screen is over them.
    std::vector<engine::Node*> openers() const override;

private:
    bool ingame_ = false;
    engine::WeakRef<engine::Node> hiddenOpener_;
};
