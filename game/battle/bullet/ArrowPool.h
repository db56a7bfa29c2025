// The arrows of one battle world kept for reuse: a flying arrow's node with its picture and its
// arrow component, the trail it drags, and the arrow shown stuck in an actor. Each piece goes back
// to the pool at the moment it would have been deleted (its last release), so the battle plays
// exactly as with new pieces, and a battle's shots, hits and removals allocate nothing once its
// first arrows have flown. Pieces in use when the pool goes are simply deleted later.
#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class ArrowPool;
class PlayerBulletPhysics;

// The node of a flying arrow: its picture as a child sprite, its arrow component.
class PooledArrow : public engine::Node {
public:
    // The component it flies with, or null before it has one.
    PlayerBulletPhysics* getBullet() const;

private:
    friend class ArrowPool;
    explicit PooledArrow(ArrowPool* pool) : _pool(pool) {}
    void onLastRelease() override;

    ArrowPool* _pool;  // null once the pool has gone
    const std::type_info* _bulletType = nullptr;
};

// The trail behind an arrow.
class ArrowTrail : public engine::MotionStreak {
private:
    friend class ArrowPool;
    explicit ArrowTrail(ArrowPool* pool) : _pool(pool) {}
    void onLastRelease() override;

    ArrowPool* _pool;
    std::string _image;  // the trail's image name, without ".png"
};

// An arrow shown stuck in the actor it struck.
class StuckArrow : public engine::Sprite {
private:
    friend class ArrowPool;
    explicit StuckArrow(ArrowPool* pool) : _pool(pool) {}
    void onLastRelease() override;

    ArrowPool* _pool;
    std::string _frame;  // the sprite frame shown
};

class ArrowPool {
public:
    // Pieces of each kind kept at most; past that, the one that has waited longest is deleted.
    static constexpr std::size_t kMaxSpare = 96;

    ArrowPool();
    // Deletes the spare pieces; pieces in use forget the pool and are deleted when they go.
    ~ArrowPool();
    ArrowPool(const ArrowPool&) = delete;
    ArrowPool& operator=(const ArrowPool&) = delete;

    // A spare arrow node whose component is a `bulletType` and whose picture is the sprite frame
    // `image`, at rest (no rotation, scale 1), its component ready to fly again; null when none
    // waits. Autoreleased, as a new node is.
    PooledArrow* takeArrow(const std::type_info& bulletType, const std::string& image);
    // A new empty arrow node that comes back to this pool when it goes. Autoreleased.
    PooledArrow* makeArrow();
    // A trail of `image` + ".png" with the arrow's fade, segment and stroke (a spare one emptied
    // of its points when there is one); a plain ribbon when the image does not load. Autoreleased.
    engine::MotionStreak* takeTrail(const std::string& image, float fadeSeconds, float minSegment,
                                    float strokeWidth, const engine::Color3B& color);
    // A sprite of the frame `frame` for an arrow stuck in an actor (a spare one when there is one).
    // Autoreleased.
    engine::Sprite* takeStuckArrow(const std::string& frame);
    // Adds `count` spare trails of `image` / stuck arrows of `frame` (as far as there is room), so
    // the shots of an actor made now find them when it shoots.
    void prepareTrails(const std::string& image, size_t count, float fadeSeconds, float minSegment,
                       float strokeWidth, const engine::Color3B& color);
    void prepareStuckArrows(const std::string& frame, size_t count);

    size_t getSpareArrowCount() const { return _arrows.size(); }
    size_t getSpareTrailCount() const { return _trails.size(); }
    size_t getSpareStuckArrowCount() const { return _stuck.size(); }

private:
    friend class PooledArrow;
    friend class ArrowTrail;
    friend class StuckArrow;
    // Whether a piece at its last release is taken back (nothing holds it).
    bool hasRoomFor(const PooledArrow& arrow) const;
    bool hasRoomFor(const ArrowTrail& trail) const;
    bool hasRoomFor(const StuckArrow& stuck) const;
    // Takes a piece back at its last release (its reference restored for the pool).
    void keep(PooledArrow* arrow);
    void keep(ArrowTrail* trail);
    void keep(StuckArrow* stuck);
    // What a node's destructor would have let go of, short of its children and components.
    static void forgetSchedulesAndListeners(engine::Node* node);
    // Deletes the spare piece that has waited longest when the list is full.
    template <class Piece>
    void makeRoom(std::vector<Piece*>& spare, std::vector<Piece*>& made);
    // New pieces, autoreleased.
    ArrowTrail* makeTrail(const std::string& image, float fadeSeconds, float minSegment, float strokeWidth,
                          const engine::Color3B& color);
    StuckArrow* makeStuckArrow(const std::string& frame);

    std::vector<PooledArrow*> _arrows;  // spare, one reference each
    std::vector<ArrowTrail*> _trails;
    std::vector<StuckArrow*> _stuck;
    // Every piece made here and not yet deleted, told when the pool goes.
    std::vector<PooledArrow*> _madeArrows;
    std::vector<ArrowTrail*> _madeTrails;
    std::vector<StuckArrow*> _madeStuck;
};
