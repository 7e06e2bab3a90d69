// One frame with many running actions. The cost of a frame must grow
// linearly with the number of running actions: the 10,000-node figure should
// stay within 1.3 times ten times the 1,000-node figure.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void BM_FrameWithRunningSequences(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::create("bench"));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), ScaleTo::create(0.25f, 1.5f),
                             DelayTime::create(0.25f), MoveBy::create(0.5f, Vec2(-10.f, 0.f)),
                             ScaleTo::create(0.25f, 1.f), nullptr)));
    }
    director->step(1.f / 60.f);  // the scene enters; the pool lets go of the set-up

    for (auto _ : state) {
        director->step(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->reset();
    AutoreleasePool::getInstance()->drainAll();
}

BENCHMARK(BM_FrameWithRunningSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
