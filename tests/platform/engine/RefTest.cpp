/*
 * Pins down when reference-counted objects die: when the pool drains, on the last release, or at
 * once if init fails. Each object adds one to the test's own counter as it is destroyed, so the
 * counter must outlive every object that points to it. The tests share one global pool and drain
 * it themselves, which the checks for a size of 0 rely on.
 */
#include "platform/engine/Ref.h"

#include <gtest/gtest.h>

namespace {

class Counted : public engine::Ref {
public:
    explicit Counted(int* destroyed, bool initSucceeds = true)
        : _destroyed(destroyed), _initSucceeds(initSucceeds) {}
    ~Counted() override { ++*_destroyed; }
    bool init() { return _initSucceeds; }

private:
    int* _destroyed;
    bool _initSucceeds;
};

}  // namespace

TEST(Ref, CreatedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    int destroyed = 0;
    Counted* kept = engine::createInitialised(new Counted(&destroyed));
    Counted* dropped = engine::createInitialised(new Counted(&destroyed));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // The drain gives up one reference per object, so this second one leaves kept at 1.
    kept->retain();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, AFailedInitGivesNullAndFreesTheObject) {
    int destroyed = 0;
    EXPECT_EQ(engine::createInitialised(new Counted(&destroyed, false)), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

TEST(Ref, ObjectsPooledWhileThePoolDrainsAreReleasedByTheSameDrain) {
    int destroyed = 0;
    struct Chain : Counted {
        using Counted::Counted;
        ~Chain() override {
            if (next) next->autorelease();
        }
        Counted* next = nullptr;
    };
    auto* first = new Chain(&destroyed);
    // Not pooled yet: ~Chain hands it over while clear() is already running.
    first->next = new Counted(&destroyed);
    first->autorelease();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}
