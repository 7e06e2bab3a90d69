#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace engine_core_test {
namespace {

using engine::AutoreleasePool;
using engine::Ref;
using engine::RefVector;

class Tracked : public Ref {
public:
    explicit Tracked(int* liveCount = nullptr) : liveCount_(liveCount) {
        if (liveCount_) ++*liveCount_;
    }
    ~Tracked() override {
        if (liveCount_) --*liveCount_;
    }
    bool init(bool succeed) { return succeed; }

private:
    int* liveCount_;
};

class Counted : public Tracked {
public:
    Counted() : Tracked(&live) {}
    static int live;
};
int Counted::live = 0;

class RefTest : public ::testing::Test {
protected:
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

TEST_F(RefTest, ThePoolReleasesOncePerAutoreleaseWhenCleared) {
    int live = 0;
    auto* object = new Tracked(&live);
    object->retain();
    object->autorelease();
    object->autorelease();
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(object));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(live, 0);
}

TEST_F(RefTest, CreateAutoreleasesOnSuccessAndDeletesOnAFailedInit) {
    Counted::live = 0;
    Counted* made = engine::createRef<Counted>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(made));
    EXPECT_EQ(engine::createRef<Counted>(false), nullptr);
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
        a->release();
        b->release();
        EXPECT_EQ(items.size(), 3u);
        EXPECT_EQ(items.at(0), b);
        EXPECT_EQ(items.at(9), nullptr);
        EXPECT_TRUE(items.contains(a));

        RefVector<Tracked> copy(items);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        copy.clear();

        items.eraseObject(b);  // the first b only
        EXPECT_EQ(items.size(), 2u);
        EXPECT_EQ(items.at(0), a);
        items.erase(0);
        EXPECT_EQ(live, 1);
        EXPECT_FALSE(items.empty());
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine_core_test
