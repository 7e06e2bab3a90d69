/*
 * Pins down how the module manager shows, counts, lists, moves and ends modules. Probe<N> is a
 * module whose static counters outlive the instance, so a test can still read them after the
 * module is destroyed. The tests show ids in a fresh scene, hide them or end the scene, and
 * compare the counters with the id's showCounter, the scene's children and the manager's destroy
 * and back-key lists. The lists and the probe statics outlive a single test, so SetUp resets the
 * probes and TearDown clears both probe ids from the lists before checking that no instance is
 * left.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameworkTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/WidgetHelpers.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "framework/GModuleSingleton.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "util/ChildAs.h"

namespace {

const char* const kProbeLayout = "resStudio/scene/Test/Probe.csb";

// A module that counts what the manager does to it and asks for the lists a test sets.
template <int N>
class Probe : public GModuleSingleton<Probe<N>> {
public:
    // Left out of reset(): zeroing it while an instance lived would take it to -1 at destruction
    // and hide a leak.
    static inline int alive = 0;
    static inline int inits = 0;
    static inline int shows = 0;
    static inline int hides = 0;
    // Both flags are read in init(), so a test must set them before the show that builds the
    // module.
    static inline bool wantsDestroyList = false;
    static inline bool wantsBackKeyList = false;

    static void reset() {
        inits = shows = hides = 0;
        wantsDestroyList = wantsBackKeyList = false;
    }

    Probe() { ++alive; }
    ~Probe() override { --alive; }

    bool init(GModuleID* id) override {
        // The base refuses a second init of a built module, so inits counts builds and not calls.
        if (!GModuleLayer::init(id)) return false;
        ++inits;
        // The base class depends on N, so its members are found only through this->.
        this->addToDestroyList = wantsDestroyList;
        this->addToBackKeyList = wantsBackKeyList;
        return true;
    }
    void onShow() override { ++shows; }
    // Its own close: no animation, straight to the end of one.
    void onHide() override {
        // Counts closes asked of the module itself; a direct hideModuleID() does not pass through
        // here.
        ++hides;
        GModuleManager::hideModuleID(this->moduleId);
    }
};

using A = Probe<0>;
using B = Probe<1>;

template <class T>
void* probeFactory() {
    return static_cast<GModuleLayer*>(T::Instance());
}

size_t countOf(const engine::RefVector<GModuleID>& list, const GModuleID* id) {
    // Counts matches by pointer, because contains() cannot tell one entry from two: an id listed
    // twice gives 2.
    size_t count = 0;
    for (const GModuleID* listed : list) count += listed == id;
    return count;
}

const engine::RefVector<GModuleID>& destroyList() {
    return GModuleManager::Instance()->getDestroyList();
}

const engine::RefVector<GModuleID>& backKeyList() {
    return GModuleManager::Instance()->getBackKeyList();
}

class ModuleFrameworkTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        writeLayout(kProbeLayout, R"({
            "type": "Panel", "name": "ProbeRoot",
            "children": [
                {"type": "Text", "name": "Title", "text": "Probe", "position": [320, 900]},
                {"type": "Button", "name": "btnClose", "size": [80, 80], "position": [600, 1100],
                 "touchEnabled": true}
            ]})");
        A::reset();
        B::reset();
        // A stands at z-order 2 and B at 5. The fixture owns both ids and releases them at the end
        // of TearDown.
        idA = new GModuleID(0, &probeFactory<A>, kProbeLayout, 2, 0);
        idB = new GModuleID(0, &probeFactory<B>, "", 5, 0);
    }

    void TearDown() override {
        for (GModuleID* id : {idA, idB}) {
            // With the counter at 0 a single hide ends the module instead of lowering the count.
            // The loop also has to clear an id that a test listed without building its module, as
            // the back-key test does.
            id->showCounter = 0;
            while (destroyList().contains(id) || backKeyList().contains(id)) {
                GModuleManager::hideModuleID(id);
            }
        }
        FrameworkTest::TearDown();
        // Checked only after the base teardown, because some tests leave a module standing in
        // their scene.
        EXPECT_EQ(0, A::alive);
        EXPECT_EQ(0, B::alive);
        idA->release();
        idB->release();
    }

    static engine::Scene* runNewScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::runFrames(1);
        return scene;
    }

    GModuleID* idA = nullptr;
    GModuleID* idB = nullptr;
};

TEST_F(ModuleFrameworkTest, ShowCounterAbsorbsRepeatedShowsUntilEachIsHidden) {
    engine::Scene* scene = runNewScene();
    GModuleManager::showModuleID(scene, idA, false);
    GModuleManager::showModuleID(scene, idA, false);
    engine::testing::runFrames(1);
    EXPECT_EQ(1, A::inits);
    EXPECT_EQ(2, A::shows);
    // The counter holds the repeats, not the shows: the first show leaves it at 0 and the second
    // makes it 1.
    EXPECT_EQ(1, idA->showCounter);
    EXPECT_EQ(1u, scene->getChildrenCount());

    // Takes the counter from 1 to 0 and leaves the module standing; the next hide finds 0 and ends
    // it.
    GModuleManager::hideModuleID(idA);
    EXPECT_EQ(0, idA->showCounter);
    ASSERT_NE(nullptr, A::existingInstance());
    EXPECT_EQ(scene, A::existingInstance()->getParent());

    GModuleManager::hideModuleID(idA);
    EXPECT_EQ(nullptr, A::existingInstance());
    EXPECT_EQ(0u, scene->getChildrenCount());

    // Nothing of the closed module survives: a new one loads its layout again.
    GModuleManager::showModuleID(scene, idA, false);
    EXPECT_EQ(2, A::inits);
    EXPECT_NE(nullptr, A::existingInstance()->root);
    EXPECT_EQ(0, idA->showCounter);
}

TEST_F(ModuleFrameworkTest, LayoutIsLoadedOncePerBuildAndDroppedByRemoveInit) {
    engine::Scene* scene = runNewScene();
    GModuleManager::showModuleID(scene, idA, false);
    A* layer = A::existingInstance();
    ASSERT_NE(nullptr, layer->root);
    EXPECT_EQ("ProbeRoot", layer->root->getName());
    EXPECT_EQ(1, layer->root->getLocalZOrder());
    // The layout gives the root no size of its own; it takes the visible size.
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), layer->root->getContentSize());
    EXPECT_NE(nullptr, childAs(layer->root, "Title"));
    // The lookup goes by node name, and Probe is only the text of Title.
    EXPECT_EQ(nullptr, childAs(layer->root, "Probe"));
    // A refused init must not load a second root, hence the single child below.
    EXPECT_FALSE(layer->init(idA)) << "initialised once per build";
    EXPECT_EQ(1u, layer->getChildrenCount());

    // The layout's "btnClose" is wired to close(), which does nothing.
    engine::testing::runFrames(1);
    EXPECT_TRUE(engine::testing::tapWidget(childAs(layer->root, "btnClose")));
    EXPECT_EQ(scene, layer->getParent());
    EXPECT_TRUE(layer->getIsInit());

    layer->removeInit();
    EXPECT_EQ(nullptr, layer->root);
    EXPECT_EQ(0u, layer->getChildrenCount());
    EXPECT_FALSE(layer->getIsInit());
    // root is null by now, so this also checks that childAs() accepts a null parent.
    EXPECT_EQ(nullptr, childAs(layer->root, "Title"));
}

TEST_F(ModuleFrameworkTest, ModulesStandAtTheirZOrder) {
    engine::Scene* scene = runNewScene();
    // Shown from the highest z-order down (6, 5, 2), so children kept in call order would fail the
    // checks below.
    GModuleManager::showModuleID(scene, ModuleIdDefine::LOADING_LAYER, false);
    GModuleManager::showModuleID(scene, ModuleIdDefine::CONFIRM_POPUP, false);
    GModuleManager::showModuleID(scene, idA, false);

    const engine::RefVector<engine::Node>& children = scene->getChildren();
    ASSERT_EQ(3u, children.size());
    EXPECT_EQ(A::existingInstance(), children.at(0));
    EXPECT_EQ(ConfirmPopup::existingInstance(), children.at(1));
    EXPECT_EQ(LoadingLayer::existingInstance(), children.at(2)) << "the blocker covers the dialog";
    EXPECT_EQ(2, A::existingInstance()->getLocalZOrder());

    // These two ids are shared by the whole program and unknown to TearDown, so the test hides
    // them itself.
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
}

TEST_F(ModuleFrameworkTest, ShowUnderAnotherParentMovesTheModule) {
    A::wantsDestroyList = A::wantsBackKeyList = true;
    engine::Scene* oldScene = runNewScene();
    GModuleManager::showModuleID(oldScene, idA, false);
    GModuleManager::showModuleID(oldScene, idA, false);
    engine::testing::runFrames(1);

    // The new scene shows its modules while the old one still stands.
    engine::Scene* newScene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(newScene);
    GModuleManager::showModuleID(newScene, idA, false);

    EXPECT_EQ(0u, oldScene->getChildrenCount());
    ASSERT_NE(nullptr, A::existingInstance());
    EXPECT_EQ(newScene, A::existingInstance()->getParent());
    EXPECT_EQ(2, A::existingInstance()->getLocalZOrder());
    EXPECT_EQ(2, A::inits) << "rebuilt: the old scene held the only reference";
    // The counter was 1 before the move and is 1 after it: a show under a new parent is not
    // counted as a repeat.
    EXPECT_EQ(1, idA->showCounter);
    // The earlier shows had already listed the id; the move must not leave a second entry.
    EXPECT_EQ(1u, countOf(destroyList(), idA));
    EXPECT_EQ(1u, countOf(backKeyList(), idA));

    engine::testing::runFrames(1);
    // The frame has let the first instance go, so only the rebuilt one is counted.
    EXPECT_EQ(1, A::alive);
    EXPECT_EQ(1, idA->showCounter) << "the old scene's end takes nothing from the moved module";
}

TEST_F(ModuleFrameworkTest, HideDestroyListHidesOnceAndEmptiesTheList) {
    A::wantsDestroyList = true;
    B::wantsDestroyList = true;
    engine::Scene* scene = runNewScene();
    GModuleManager::showModuleID(scene, idA, false);
    GModuleManager::showModuleID(scene, idB, false);
    GModuleManager::showModuleID(scene, idB, false);
    engine::testing::runFrames(1);

    // Each listed id gets one hide. A has counter 0 and ends; B was shown twice, so its counter
    // drops from 1 to 0 and it stays, yet it leaves the list as well.
    GModuleManager::hideDestroyListModule();
    EXPECT_EQ(nullptr, A::existingInstance());
    ASSERT_NE(nullptr, B::existingInstance());
    EXPECT_EQ(scene, B::existingInstance()->getParent());
    EXPECT_EQ(0, idB->showCounter);
    EXPECT_TRUE(destroyList().empty());
    EXPECT_EQ(0, A::hides) << "the manager ends modules without asking them to close";

    // B is now in neither list, so the loop in TearDown would pass it by.
    GModuleManager::hideModuleID(idB);
}

TEST_F(ModuleFrameworkTest, BackKeyClosesTheNewestListedModuleFirst) {
    // With nothing listed the key reports that it closed nothing.
    EXPECT_FALSE(GModuleManager::hideBackKeyDestroyListModule());

    A::wantsDestroyList = A::wantsBackKeyList = true;  // a lobby screen
    B::wantsBackKeyList = true;                        // a dialog over it
    engine::Scene* scene = runNewScene();
    GModuleManager::showModuleID(scene, idA, false);
    GModuleManager::showModuleID(scene, idB, false);
    engine::testing::runFrames(1);

    // What one key press returns, and the running totals of closes after it.
    struct Step {
        bool closes;
        int aHides;
        int bHides;
    };
    // The first press closes B, listed last, giving 0 and 1. The second closes A, giving 1 and 1.
    // The third finds nothing and leaves the totals alone.
    const Step steps[] = {{true, 0, 1}, {true, 1, 1}, {false, 1, 1}};
    for (const Step& step : steps) {
        EXPECT_EQ(step.closes, GModuleManager::hideBackKeyDestroyListModule());
        EXPECT_EQ(step.aHides, A::hides);
        EXPECT_EQ(step.bHides, B::hides);
    }
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_TRUE(backKeyList().empty());
    // A was in both lists; closing it by the back key must clear its destroy entry too.
    EXPECT_TRUE(destroyList().empty());

    // A side menu lists itself once opened; while it is not built the key does nothing.
    GModuleManager::addBackKeyDestroyListModuleID(idA);
    EXPECT_FALSE(GModuleManager::hideBackKeyDestroyListModule());
    // The entry of a module that is not built is skipped, not dropped.
    EXPECT_EQ(1u, countOf(backKeyList(), idA));
}

TEST_F(ModuleFrameworkTest, HidingAModuleNotShownChangesNothing) {
    B::wantsBackKeyList = true;
    engine::Scene* scene = runNewScene();
    GModuleManager::showModuleID(scene, idB, false);

    // The factory would build A merely to hide it, so alive and inits at 0 show it was not called.
    // B is there to prove that a stray hide leaves other modules alone.
    GModuleManager::hideModuleID(idA);
    engine::testing::runFrames(1);
    EXPECT_EQ(nullptr, A::existingInstance());
    EXPECT_EQ(0, A::alive);
    EXPECT_EQ(0, A::inits);
    EXPECT_EQ(1u, scene->getChildrenCount());
    EXPECT_EQ(1u, countOf(backKeyList(), idB));
    EXPECT_EQ(0, idA->showCounter);

    GModuleManager::hideModuleID(idB);
}

TEST_F(ModuleFrameworkTest, SuppressedOrParentlessShowBuildsNothing) {
    engine::Scene* scene = runNewScene();
    // The third argument set to true suppresses the show; the next call has no parent to add to.
    GModuleManager::showModuleID(scene, idA, true);
    GModuleManager::showModuleID(nullptr, idA, false);
    EXPECT_EQ(nullptr, A::existingInstance());
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_EQ(0, A::shows);
}

TEST_F(ModuleFrameworkTest, MiniLoadingHidesTheBlockerAndSkipsCounterAndLists) {
    A::wantsDestroyList = A::wantsBackKeyList = true;
    engine::Scene* scene = runNewScene();
    GModuleManager::showModuleID(scene, ModuleIdDefine::LOADING_LAYER, false);
    engine::testing::runFrames(1);

    // Both list flags are set on A, so its absence from the lists below comes from this way of
    // showing and not from the module.
    GModuleManager::loadModuleWithMiniLoading(scene, idA);
    EXPECT_EQ(nullptr, LoadingLayer::existingInstance());
    ASSERT_NE(nullptr, A::existingInstance());
    EXPECT_EQ(scene, A::existingInstance()->getParent());
    EXPECT_EQ(2, A::existingInstance()->getLocalZOrder());
    EXPECT_EQ(1, A::shows);
    EXPECT_EQ(0, idA->showCounter);
    EXPECT_FALSE(destroyList().contains(idA));
    EXPECT_FALSE(backKeyList().contains(idA));

    // In neither list, so it has to be hidden here rather than by TearDown.
    GModuleManager::hideModuleID(idA);
}

// A module destroyed with its scene, never hidden through the manager, leaves no state behind.
TEST_F(ModuleFrameworkTest, ModuleGoneWithItsSceneLeavesNoStaleCounterOrEntries) {
    B::wantsBackKeyList = true;
    engine::Node* keeper = engine::Node::create();
    // The keeper has no parent, so this reference is what carries it, and B under it, through the
    // frames and the scene change.
    keeper->retain();
    GModuleManager::showModuleID(keeper, idB, false);

    A::wantsDestroyList = A::wantsBackKeyList = true;
    engine::Scene* oldScene = runNewScene();
    GModuleManager::showModuleID(oldScene, idA, false);
    // Shown twice so that the counter stands at 1 and a leftover value would be noticed.
    GModuleManager::showModuleID(oldScene, idA, false);
    engine::testing::runFrames(1);
    ASSERT_EQ(1, idA->showCounter);

    engine::Scene* newScene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(newScene);
    engine::testing::runFrames(1);
    ASSERT_EQ(0, A::alive);
    EXPECT_EQ(0, idA->showCounter);
    EXPECT_FALSE(destroyList().contains(idA));
    EXPECT_FALSE(backKeyList().contains(idA));

    // The back key reaches the live module beneath instead of stopping at the dead entry.
    EXPECT_TRUE(GModuleManager::hideBackKeyDestroyListModule());
    // A was listed after B, so a stale entry for A would be tried first and B would not have been
    // closed.
    EXPECT_EQ(1, B::hides);

    // One show, one hide.
    GModuleManager::showModuleID(newScene, idA, false);
    engine::testing::runFrames(1);
    // Had the old counter of 1 survived, this hide would only lower it and A would stay alive.
    GModuleManager::hideModuleID(idA);
    EXPECT_EQ(0, A::alive);
    EXPECT_EQ(0u, newScene->getChildrenCount());

    keeper->release();
}

}  // namespace
