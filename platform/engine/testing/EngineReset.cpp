#include "engine/testing/EngineReset.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/TextureCache.h"

namespace engine {
namespace testing {

void shutDownEngine() {
    clearTouches();
    // Queued work may hold the last references to objects that still reach
    // the director when they go, so it goes first.
    MainThreadQueue::instance().clear();
    NotificationCenter::getInstance()->reset();
    Director::getInstance()->reset();
    // Frames and textures loaded by one test must not satisfy the next one's lookups.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::getInstance()->drainAll();
    Log::setSink(nullptr);
}

void resetEngine(const Size& frameSize) {
    shutDownEngine();
    GLView* view = GLView::create("tolvane", frameSize);
    view->setDesignResolutionSize(640.f, 1136.f, ResolutionPolicy::FIXED_HEIGHT);
    Director::getInstance()->setOpenGLView(view);
    AutoreleasePool::getInstance()->drainAll();
}

}  // namespace testing
}  // namespace engine
