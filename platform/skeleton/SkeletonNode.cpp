/*
 * Runs one animated skeleton as a scene node and turns its visible region attachments into batched
 * triangles. Initialisation builds the skeleton and its animation state over the same shared data
 * and must succeed before other calls, since most of them use those two objects unchecked. Each
 * update moves the tracks, poses the bones and rebuilds their world transforms; drawing then reads
 * that pose without advancing it. Quads gather in two member buffers, which are handed to the
 * renderer whenever the texture or blend changes or the batch is full.
 */
#include "platform/skeleton/SkeletonNode.h"

#include "platform/skeleton/RegionAttachment.h"

namespace skeleton {

namespace {

// Multiplies two channels as fractions of 255, rounding to nearest: 255 leaves the other value
// unchanged, and 128 times 128 gives (16384 + 127) / 255 = 64.
uint8_t times(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// Indices are 16-bit, so a batch holds at most this many quads.
constexpr size_t kMaxQuadsPerBatch = 65536 / 4;

}  // namespace

SkeletonNode* SkeletonNode::create(const SkeletonData* data) {
    if (!data) return nullptr;
    return engine::createInitialised(new SkeletonNode(),
                                     [data](SkeletonNode& node) { return node.initWithData(data); });
}

SkeletonNode::~SkeletonNode() {
    // The pointer stays null until initialisation passes its checks, so a node that failed there
    // has no user count to give back.
    if (_data) _data->removeUser();
}

bool SkeletonNode::initWithData(const SkeletonData* data) {
    if (!data || !Node::init()) return false;
    if (_data) _data->removeUser();
    _data = data;
    _data->addUser();
    _skeleton = std::make_unique<Skeleton>(*data);
    _state = std::make_unique<AnimationState>(*data);
    // A slot shows at most one region, hence one quad: four vertices and six indices.
    _vertices.reserve(data->slots.size() * 4);
    _indices.reserve(data->slots.size() * 6);
    scheduleUpdate();
    return true;
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return _state->setAnimation(track, name, loop);
}

bool SkeletonNode::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return _skeleton->setAttachment(slotName, attachmentName);
}

bool SkeletonNode::setSkin(const std::string& skinName) {
    return _skeleton->setSkin(skinName);
}

void SkeletonNode::setToSetupPose() {
    _skeleton->setToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonNode::setBonesToSetupPose() {
    _skeleton->setBonesToSetupPose();
    _skeleton->updateWorldTransform();
}

// Slots carry colour and attachment but no transform of their own, so no world transforms are
// rebuilt here.
void SkeletonNode::setSlotsToSetupPose() {
    _skeleton->setSlotsToSetupPose();
}

const std::vector<engine::Vec2>& SkeletonNode::getBoundingBoxVertices(Slot& slot) {
    static const std::vector<engine::Vec2> kNone;
    const Attachment* attachment = slot.getAttachment();
    if (!attachment || attachment->getKind() != Attachment::Kind::BOUNDING_BOX) return kNone;
    // This refills the same slot buffer that drawing uses.
    return slot.computeWorldVertices(*attachment);
}

void SkeletonNode::update(float dt) {
    Node::update(dt);
    _state->update(dt);
    // Bones are rebuilt from the setup pose every frame, so a bone the current animations do not
    // key rests at setup instead of keeping whatever an earlier animation left.
    _skeleton->setBonesToSetupPose();
    _state->apply(*_skeleton);
    _skeleton->updateWorldTransform();
}

void SkeletonNode::flush(engine::Renderer& renderer, const engine::Texture2D* texture,
                         engine::BlendMode blend) {
    if (_indices.empty()) return;
    renderer.drawTriangles(texture, _vertices.data(), _vertices.size(), _indices.data(), _indices.size(),
                           blend);
    _vertices.clear();
    _indices.clear();
}

void SkeletonNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    const engine::Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    const engine::Texture2D* batchTexture = nullptr;
    engine::BlendMode batchBlend = engine::BlendMode::ALPHA;
    _vertices.clear();
    _indices.clear();
    // Consecutive slots with the same texture and blend go out as one call, in draw order.
    for (Slot& slot : _skeleton->getSlots()) {
        const Attachment* attachment = slot.getAttachment();
        if (!attachment || attachment->getKind() != Attachment::Kind::REGION) continue;
        const auto& region = static_cast<const RegionAttachment&>(*attachment);
        const engine::Color4B own = region.getColor();
        const engine::Color4B color(
            times(times(slot.color.r, own.r), tint.r), times(times(slot.color.g, own.g), tint.g),
            times(times(slot.color.b, own.b), tint.b), times(times(slot.color.a, own.a), opacity));
        // Skipped before the batch test, so an invisible slot does not split a batch.
        if (color.a == 0) continue;
        const engine::Texture2D* texture = region.getTexture();
        const engine::BlendMode blend = slot.getData().blend;
        // The empty check keeps the first quad from being compared with the placeholder texture
        // and blend.
        if (!_indices.empty() &&
            (texture != batchTexture || blend != batchBlend || _vertices.size() / 4 >= kMaxQuadsPerBatch)) {
            flush(renderer, batchTexture, batchBlend);
        }
        batchTexture = texture;
        batchBlend = blend;
        const std::vector<engine::Vec2>& corners = slot.computeWorldVertices(region);
        const engine::Vec2* uv = region.getTexCoords();
        // A full batch's last quad starts at 16383 * 4 = 65532, so its last corner is 65535, the
        // 16-bit limit.
        const auto first = static_cast<uint16_t>(_vertices.size());
        for (int i = 0; i < 4; ++i) {
            _vertices.push_back({nodeToWorld.apply(corners[static_cast<size_t>(i)]), color, uv[i]});
        }
        // Two triangles share the 0-2 diagonal; the second quad of a batch gets 4, 5, 6, 4, 6, 7.
        for (uint16_t corner : {0, 1, 2, 0, 2, 3}) _indices.push_back(static_cast<uint16_t>(first + corner));
    }
    // Sends the last batch, which no later slot would push out.
    flush(renderer, batchTexture, batchBlend);
}

}  // namespace skeleton
