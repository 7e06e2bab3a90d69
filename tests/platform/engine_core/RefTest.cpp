/*
 * Pins down the ownership rules of reference-counted objects and of the types built on them: the
 * autorelease pool, the strong pointer, the vector and the weak reference. A new object starts
 * with one reference that belongs to its creator, and each test follows where that reference goes.
 * Small Ref subclasses report their construction and destruction through counters, so deletion can
 * be observed without touching freed memory. The pool is shared by the tests, so the fixture
 * drains it after each one.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/WeakRef.h"

namespace engine_core_test {
namespace {

using engine::AutoreleasePool;
using engine::Ref;
using engine::RefVector;

// Raises the counter it is given on construction and lowers it on destruction. The counter is a
// raw pointer, so it must outlive the object; with null, nothing is counted.
class Tracked : public Ref {
public:
    explicit Tracked(int* liveCount = nullptr) : liveCount_(liveCount) {
        if (liveCount_) ++*liveCount_;
    }
    ~Tracked() override {
        if (liveCount_) --*liveCount_;
    }
    // The caller picks the result, which lets a test make creation fail on demand.
    bool init(bool succeed) { return succeed; }

private:
    int* liveCount_;
};

// Can be built without arguments and still be counted, for creation code that passes its arguments
// to init. The static count is shared between tests, so a test that checks its absolute value sets
// it to zero first.
class Counted : public Tracked {
public:
    Counted() : Tracked(&live) {}
    static int live;
};
int Counted::live = 0;

class RefTest : public ::testing::Test {
protected:
    // Objects still waiting in the pool would otherwise be released in the middle of a later test.
    void TearDown() override { AutoreleasePool::getInstance()->drainAll(); }
};

TEST_F(RefTest, AnObjectIsDeletedWhenItsLastReferenceGoes) {
    int live = 0;
    auto* object = new Tracked(&live);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(live, 1);
    object->release();
    EXPECT_EQ(live, 0);
}

TEST_F(RefTest, TheLiveCountFollowsEveryEngineObjectFromCreationToDeletion) {
    const long before = Ref::liveCount();
    auto* first = new Tracked;
    {
        engine::RefPtr<Counted> second = engine::RefPtr<Counted>::adopt(new Counted);
        EXPECT_EQ(Ref::liveCount(), before + 2);
    }
    EXPECT_EQ(Ref::liveCount(), before + 1);
    // Hands the creator's reference to the pool. The object stays counted until the pool is
    // cleared.
    first->autorelease();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(RefTest, ThePoolReleasesOncePerAutoreleaseWhenCleared) {
    int live = 0;
    auto* object = new Tracked(&live);
    object->retain();
    object->autorelease();
    // The object has two references and is put into the pool twice. Clearing has to release it
    // twice; a pool that listed it once would leave it alive.
    object->autorelease();
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(object));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(live, 0);
}

// An object whose last release autoreleases another, as a node freed at the end of a frame may.
class Handing : public Ref {
public:
    explicit Handing(Ref* next) : next_(next) {}
    // Passes the reference it was given on to the pool while the pool is still being cleared.
    ~Handing() override { next_->autorelease(); }

private:
    Ref* next_;
};

TEST_F(RefTest, AnObjectAutoreleasedDuringAClearWaitsForTheNextOne) {
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    pool->drainAll();
    for (int frame = 0; frame < 3; ++frame) {  // the pool reuses its buffers from frame to frame
        int live = 0;
        auto* later = new Tracked(&live);
        (new Handing(later))->autorelease();
        // Deletes the Handing object, whose destructor puts the later one into the pool. That one
        // must survive this clear and go with the next, as the counts of 1 and then 0 show.
        pool->clear();
        EXPECT_EQ(live, 1) << frame;
        EXPECT_TRUE(pool->contains(later)) << frame;
        EXPECT_EQ(pool->size(), 1u) << frame;
        pool->clear();
        EXPECT_EQ(live, 0) << frame;
        EXPECT_EQ(pool->size(), 0u) << frame;
    }
}

TEST_F(RefTest, CreateAutoreleasesOnSuccessAndDeletesOnAFailedInit) {
    Counted::live = 0;
    Counted* made = engine::createRef<Counted>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(made));
    EXPECT_EQ(engine::createRef<Counted>(false), nullptr);
    // The object whose init failed is deleted at once and does not wait in the pool, so just the
    // successful one is left.
    EXPECT_EQ(Counted::live, 1);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(RefTest, ARefVectorHoldsOneReferencePerElement) {
    int live = 0;
    auto* a = new Tracked(&live);
    auto* b = new Tracked(&live);
    {
        RefVector<Tracked> items;
        items.pushBack(a);
        items.pushBack(b);
        items.insert(0, b);
        items.pushBack(nullptr);
        // With the creators' references gone, the vector is the sole owner: one reference for a
        // and two for b. The null was not stored, so the order is b, a, b.
        a->release();
        b->release();
        EXPECT_EQ(items.size(), 3u);
        EXPECT_EQ(items.at(0), b);
        EXPECT_EQ(items.at(9), nullptr);
        EXPECT_TRUE(items.contains(a));

        RefVector<Tracked> copy(items);
        // The copy takes references of its own, one more for a, and gives them back when it is
        // cleared.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        copy.clear();

        items.eraseObject(b);  // the first b only
        EXPECT_EQ(items.size(), 2u);
        EXPECT_EQ(items.at(0), a);
        // Removes the last reference to a. The remaining entry keeps b alive until the vector goes
        // out of scope.
        items.erase(0);
        EXPECT_EQ(live, 1);
        EXPECT_FALSE(items.empty());
    }
    EXPECT_EQ(live, 0);
}


TEST_F(RefTest, RefPtrHoldsOneReferenceAndMovesWithoutTouchingIt) {
    int live = 0;
    auto* object = new Tracked(&live);
    {
        engine::RefPtr<Tracked> held(object);
        object->release();  // the creator's reference
        EXPECT_EQ(object->getReferenceCount(), 1u);
        engine::RefPtr<Tracked> copy = held;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        engine::RefPtr<Tracked> moved = std::move(copy);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        EXPECT_EQ(copy.get(), nullptr);
        moved = moved;  // self-assignment keeps the object
        // Resetting to the pointer already held must not drop the object or add a reference, so
        // the count stays at 2, one for each holder.
        moved.reset(moved.get());
        EXPECT_EQ(object->getReferenceCount(), 2u);
        moved = nullptr;
        // The first holder still owns the object, so it lives until the end of the block.
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST_F(RefTest, AdoptTakesOverTheCreatorsReference) {
    int live = 0;
    {
        auto held = engine::RefPtr<Tracked>::adopt(new Tracked(&live));
        // Adopting adds no reference. Building the pointer from a raw object retains it instead,
        // which is why the test above releases the creator's reference by hand.
        EXPECT_EQ(held->getReferenceCount(), 1u);
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST_F(RefTest, WeakRefReadsNullOnceTheObjectIsGoneAndOutlivesIt) {
    int live = 0;
    auto* object = new Tracked(&live);
    engine::WeakRef<Tracked> weak(object);
    engine::WeakRef<Tracked> copy = weak;
    EXPECT_EQ(weak.get(), object);
    // The weak references did not count, so this is the last reference. Both of them then read
    // null, the copy as well as the one it was made from.
    object->release();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(copy);
}

// A screen closed and built again is a new object: a reference to the old one stays null even
// when the new one lands at the same address.
TEST_F(RefTest, WeakRefToARebuiltObjectStaysNull) {
    auto* first = new Tracked();
    engine::WeakRef<Tracked> weak(first);
    first->release();
    auto* second = new Tracked();
    EXPECT_EQ(weak.get(), nullptr);
    engine::WeakRef<Tracked> fresh(second);
    EXPECT_EQ(fresh.get(), second);
    second->release();
}

// A destructor that reaches back through a weak reference sees its object gone already.
struct SelfProbe : Ref {
    engine::WeakRef<SelfProbe>* self = nullptr;
    bool* sawItself = nullptr;
    ~SelfProbe() override { *sawItself = self->get() != nullptr; }
};

TEST_F(RefTest, WeakRefIsNullWhileTheDestructorRuns) {
    // Starts as true, so finding false afterwards also proves that the destructor ran and wrote
    // its answer.
    bool sawItself = true;
    auto* probe = new SelfProbe();
    engine::WeakRef<SelfProbe> weak(probe);
    probe->self = &weak;
    probe->sawItself = &sawItself;
    probe->release();
    EXPECT_FALSE(sawItself);
}

TEST_F(RefTest, WhileAliveRunsOnlyWhileItsObjectLives) {
    auto* object = new Tracked();
    int calls = 0;
    // The callable gets the live object first and then the arguments of the call.
    auto callback = engine::whileAlive(object, [&calls](Tracked*, int amount) { calls += amount; });
    callback(2);
    EXPECT_EQ(object->getReferenceCount(), 1u);  // the callback does not keep it alive
    object->release();
    // The object is gone, so the call does nothing and the total stays at 2 instead of reaching 7.
    callback(5);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine_core_test
