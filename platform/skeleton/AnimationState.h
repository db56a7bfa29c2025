// Plays animations on numbered tracks over one skeleton: advances each track's play head, tells
// the listeners about events, completions and ends, and poses the skeleton. Higher tracks are
// applied later, so they win over lower ones on what they both key (track 1's bow pose over the
// body's idle on track 0).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace skeleton {

class Skeleton;

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    // More loops than this in one frame (a stalled game catching up, a tiny looping animation)
    // fire only the latest ones' events and completions.
    static constexpr int kMaxLoopsPerFrame = 64;

    // Entries kept for reuse by every animation state of the process (main thread) at most.
    static constexpr size_t kMaxSpareEntries = 256;

    explicit AnimationState(const SkeletonData& data);
    // Ends no entry and calls no listener: the owner is going away. Its entries are kept for reuse.
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Starts the animation from its beginning on the track, ending what played there. Null (one
    // log line) for an animation the data lacks; the track then keeps what it had.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
    // The entry playing on the track, or null.
    TrackEntry* getCurrent(int track) const;
    // Ends the track's entry (its end listener runs); the pose it left stays until changed.
    void clearTrack(int track);
    void clearTracks();

    // Speed of every track, multiplied with each entry's own. Not negative.
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale);

    // Entries done with wait in one list for the next plays of any skeleton, so a skeleton made
    // in a later wave starts its animations without allocating. How many wait; freeing them.
    static size_t getSpareEntryCount();
    static void purgeSpareEntries();

    // Advances every play head by `dt` seconds (times the speeds), firing, in time order per track,
    // each event key passed and each completion reached, however long the frame. Entries that
    // ended in the previous update are freed first.
    void update(float dt);
    // Writes the tracks' poses over the skeleton, lowest track first.
    void apply(Skeleton& skeleton) const;

private:
    void advance(TrackEntry& entry, float from, float to);
    // True when the listener left the entry playing at the same play head (nothing to stop for).
    bool fireEvent(TrackEntry& entry, const Event& event, float playHead);
    bool fireComplete(TrackEntry& entry, float playHead);
    void end(std::unique_ptr<TrackEntry> entry);
    // A fresh entry for the animation: a spare one when there is one.
    static std::unique_ptr<TrackEntry> makeEntry(const Animation& animation, int track, bool loop);
    // Keeps an entry done with for a later play (its listeners, and what they hold, go now).
    static void keepSpare(std::unique_ptr<TrackEntry> entry);

    const SkeletonData* _data;
    float _timeScale = 1.0f;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;
    // Ended entries wait here until the next update, so listeners and callers can still use them.
    std::vector<std::unique_ptr<TrackEntry>> _ended;
};

}  // namespace skeleton
