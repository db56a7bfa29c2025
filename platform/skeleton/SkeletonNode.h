// A skeleton in the scene graph: owns one skeleton instance and its animation state over shared
// data, advances them each frame through the scheduler and draws the region attachments as
// textured quads (slot colours times the node's colour and opacity; a negative x scale mirrors).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace skeleton {

class SkeletonNode : public engine::Node {
public:
    // A node over `data`, which it does not own and which must outlive it; null for null data.
    // Autoreleased. Posed at setup, with its update scheduled.
    static SkeletonNode* create(const SkeletonData* data);
    SkeletonNode() = default;
    ~SkeletonNode() override;
    bool initWithData(const SkeletonData* data);

    const SkeletonData* getSkeletonData() const { return _data; }
    Skeleton& getSkeleton() { return *_skeleton; }
    AnimationState& getState() { return *_state; }

    // --- Animation -------------------------------------------------------------------------
    // See AnimationState; null for an animation the skeleton lacks.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* getCurrent(int track) const { return _state->getCurrent(track); }
    void clearTrack(int track) { _state->clearTrack(track); }
    void clearTracks() { _state->clearTracks(); }
    // Speed of all of this node's tracks.
    void setTimeScale(float timeScale) { _state->setTimeScale(timeScale); }
    float getTimeScale() const { return _state->getTimeScale(); }
    const Animation* findAnimation(const std::string& name) const { return _data->findAnimation(name); }

    // --- Parts -----------------------------------------------------------------------------
    Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }
    // False (nothing changes) for an unknown slot or attachment; an empty name empties the slot.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // False (nothing changes) for a skin the skeleton lacks; empty selects the default skin only.
    bool setSkin(const std::string& skinName);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // The vertices of the slot's bounding-box attachment in skeleton space (the node's own space,
    // points) as the last update posed it; empty when the slot shows no bounding box. The result
    // lives in the slot's buffer until its next use.
    const std::vector<engine::Vec2>& getBoundingBoxVertices(Slot& slot);

    // --- Frame -----------------------------------------------------------------------------
    // Advances the tracks by `dt` seconds (events and completions fire here), then poses the
    // skeleton: bones start from the setup pose, the tracks are applied lowest first, and the
    // bone transforms are rebuilt. update(0) poses without moving time.
    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

private:
    void flush(engine::Renderer& renderer, const engine::Texture2D* texture, engine::BlendMode blend);

    const SkeletonData* _data = nullptr;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    // Kept between frames so drawing allocates nothing once warm.
    std::vector<engine::Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace skeleton
