#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace skeleton {

namespace {

// Tracks and ended entries a skeleton has room for from the start (a body, a bow pose, an effect).
constexpr size_t kTracksReserved = 4;
// Entries made at once when none is spare.
constexpr size_t kEntryBatch = 32;

std::vector<std::unique_ptr<TrackEntry>>& spareEntries() {
    static std::vector<std::unique_ptr<TrackEntry>> spare;
    return spare;
}

}  // namespace

AnimationState::AnimationState(const SkeletonData& data) : _data(&data) {
    _tracks.reserve(kTracksReserved);
    _ended.reserve(kTracksReserved);
}

AnimationState::~AnimationState() {
    for (std::unique_ptr<TrackEntry>& entry : _tracks) {
        if (entry) keepSpare(std::move(entry));
    }
    for (std::unique_ptr<TrackEntry>& entry : _ended) keepSpare(std::move(entry));
}

size_t AnimationState::getSpareEntryCount() {
    return spareEntries().size();
}

void AnimationState::purgeSpareEntries() {
    std::vector<std::unique_ptr<TrackEntry>>().swap(spareEntries());
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(const Animation& animation, int track, bool loop) {
    std::vector<std::unique_ptr<TrackEntry>>& spare = spareEntries();
    if (spare.empty()) {
        // Made a batch at a time: the first skeletons (at load) make room for the battle's peaks.
        spare.reserve(kMaxSpareEntries);
        for (size_t i = 0; i + 1 < kEntryBatch; ++i)
            spare.push_back(std::make_unique<TrackEntry>(animation, track, loop));
        return std::make_unique<TrackEntry>(animation, track, loop);
    }
    std::unique_ptr<TrackEntry> entry = std::move(spare.back());
    spare.pop_back();
    entry->restart(animation, track, loop);
    return entry;
}

void AnimationState::keepSpare(std::unique_ptr<TrackEntry> entry) {
    std::vector<std::unique_ptr<TrackEntry>>& spare = spareEntries();
    if (spare.size() >= kMaxSpareEntries) return;
    // The listeners leave the entry first and go last, once it waits clean in the list: what they
    // hold may start other plays as it goes, and those may take this very entry.
    TrackEntry::EventListener onEvent = std::move(entry->_onEvent);
    TrackEntry::EntryListener onComplete = std::move(entry->_onComplete);
    TrackEntry::EntryListener onEnd = std::move(entry->_onEnd);
    entry->_onEvent = nullptr;
    entry->_onComplete = nullptr;
    entry->_onEnd = nullptr;
    if (spare.capacity() == spare.size()) spare.reserve(kMaxSpareEntries);
    spare.push_back(std::move(entry));
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = _data->findAnimation(name);
    if (!animation) {
        LOG_WARN("SKELETON", "%s: no animation \"%s\"", _data->name.c_str(), name.c_str());
        return nullptr;
    }
    return setAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    assert(track >= 0 && track < kMaxTracks && "track index out of range");
    if (_tracks.size() <= static_cast<size_t>(track)) _tracks.resize(static_cast<size_t>(track) + 1);
    std::unique_ptr<TrackEntry> entry = makeEntry(animation, track, loop);
    TrackEntry* started = entry.get();
    // The new entry is in place before the old one's end listener runs, so that listener sees the
    // track as it now is (and may even replace the new entry).
    std::unique_ptr<TrackEntry> previous = std::move(_tracks[static_cast<size_t>(track)]);
    _tracks[static_cast<size_t>(track)] = std::move(entry);
    if (previous) end(std::move(previous));
    return started;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)].get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    std::unique_ptr<TrackEntry> entry = std::move(_tracks[static_cast<size_t>(track)]);
    if (entry) end(std::move(entry));
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < _tracks.size(); ++i) clearTrack(static_cast<int>(i));
}

void AnimationState::setTimeScale(float timeScale) {
    assert(timeScale >= 0.0f && "a play head does not run backwards");
    _timeScale = timeScale;
}

void AnimationState::end(std::unique_ptr<TrackEntry> entry) {
    entry->_ended = true;
    TrackEntry& ended = *entry;
    _ended.push_back(std::move(entry));
    if (ended._onEnd) ended._onEnd(ended);
}

void AnimationState::update(float dt) {
    // The entries ended before this update are done with: their listeners (and what those hold)
    // go now, the entries wait for the next plays.
    for (size_t i = 0; i < _ended.size(); ++i) keepSpare(std::move(_ended[i]));
    _ended.clear();
    // By index: a listener may start or clear tracks (the vector may grow) while this runs.
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* entry = _tracks[i].get();
        if (!entry) continue;
        const float from = entry->_trackTime;
        const float to = from + dt * _timeScale * entry->_timeScale;
        entry->_trackTime = to;
        advance(*entry, from, to);
    }
}

bool AnimationState::fireEvent(TrackEntry& entry, const Event& event, float playHead) {
    if (entry._onEvent) entry._onEvent(entry, event);
    return !entry._ended && entry._trackTime == playHead;
}

bool AnimationState::fireComplete(TrackEntry& entry, float playHead) {
    if (entry._onComplete) entry._onComplete(entry);
    return !entry._ended && entry._trackTime == playHead;
}

// Event keys fire when the play head moves over them: from <= key < to, with a key on the end of
// the animation counted as passed when the head gets there. Loops are walked one by one,
// so a long frame fires every pass in order. A listener that ends the entry or moves its play head
// stops the walk: what follows belongs to a play the listener cancelled.
void AnimationState::advance(TrackEntry& entry, float from, float to) {
    if (to <= from) return;
    const Animation& animation = *entry._animation;
    const std::vector<Event>& events = animation.getEvents();
    const float duration = animation.getDuration();
    if (duration <= 0.0f) {
        // Nothing to walk: an empty animation is complete at its first step and never again.
        if (entry._completedOnce) return;
        entry._completedOnce = true;
        for (const Event& event : events) {
            if (!fireEvent(entry, event, to)) return;
        }
        fireComplete(entry, to);
        return;
    }
    if (!entry._loop) {
        if (from >= duration) return;
        for (const Event& event : events) {
            if (event.time < from) continue;
            if (event.time >= to && to < duration) break;
            if (!fireEvent(entry, event, to)) return;
        }
        if (to >= duration) fireComplete(entry, to);
        return;
    }
    // Loops are counted, not summed, so that a tiny duration far into a long play cannot stall the
    // walk; a frame spanning more loops than kMaxLoopsPerFrame passes only the latest ones.
    const double firstLoop = std::floor(static_cast<double>(from) / duration);
    const double lastLoop = std::floor(static_cast<double>(to) / duration);
    const double skipped = std::max(0.0, lastLoop - firstLoop - kMaxLoopsPerFrame);
    const int loops = static_cast<int>(lastLoop - firstLoop - skipped);
    for (int i = 0; i <= loops; ++i) {
        const double loopStart = (firstLoop + skipped + i) * duration;
        for (const Event& event : events) {
            const double at = loopStart + event.time;
            if (at < from) continue;
            // A key on the very end belongs to this loop even when the frame stops right there.
            if (at > to || (at == to && event.time < duration)) break;
            if (!fireEvent(entry, event, to)) return;
        }
        const double loopEnd = loopStart + duration;
        if (loopEnd > from && loopEnd <= to && !fireComplete(entry, to)) return;
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const auto& entry : _tracks) {
        if (entry) entry->_animation->apply(skeleton, entry->getAnimationTime());
    }
}

}  // namespace skeleton
