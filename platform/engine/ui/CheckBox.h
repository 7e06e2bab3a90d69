#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A box with a check mark. A tap (a touch ending inside) flips the selection
// after the touch callback has run, then reports SELECTED or UNSELECTED.
// setSelected reports nothing. Touch enabled from the start; by default it
// takes the size of its background picture.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(CheckBox)
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);

    bool init() override;
    bool init(const std::string& background, const std::string& cross, TextureResType type);

    // An empty name leaves the picture; a missing one keeps the current
    // picture (reported once by the caches).
    void loadTextures(const std::string& background, const std::string& cross,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file,
                               TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file,
                               TextureResType type = TextureResType::LOCAL);
    const ResourceData& getBackGroundFile() const { return background_; }
    const ResourceData& getFrontCrossFile() const { return cross_; }

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // Replaces the selection callback.
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

protected:
    CheckBox() = default;

    Size getNaturalSize() const override { return backgroundSize_; }
    void onReleasedInside() override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    ResourceData background_;
    ResourceData cross_;
    Size backgroundSize_;
    bool selected_ = false;
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
