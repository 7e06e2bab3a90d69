/*
 * Builds a layer whose fill is kept entirely in the node's own colour and opacity. The create and
 * init overloads lead to the sized initWithColor(), which runs the base init before applying
 * colour, alpha and size.
 */
#include "engine/scene/LayerColor.h"

#include <new>

#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Has to follow Layer::init(), which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getColor4B() const {
    // Reads the layer's own values, not the displayed ones, so a cascading parent does not alter
    // the answer.
    return Color4B(realColor_.r, realColor_.g, realColor_.b, realOpacity_);
}

}  // namespace engine
