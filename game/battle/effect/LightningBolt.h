// The chain-lightning bolt between two points: a jagged line of "lightingSeg.png" quads drawn
// additively, re-jagged a few times while it flashes once, then it removes itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {
class Texture2D;
}
class LightningBolts;

class LightningBolt : public engine::Node {
public:
    static constexpr const char* kSegmentFrame = "lightingSeg.png";
    static constexpr float kLifeSeconds = 0.5f;     // the one flash
    static constexpr float kRejagInterval = 0.1f;   // seconds between new shapes
    static constexpr float kThickness = 44.0f;      // points across the glow of a segment
    static constexpr float kSegmentLength = 30.0f;  // points, about, between two corners
    static constexpr float kJagFraction = 0.2f;     // largest first sideways step, of the length
    static constexpr int kMaxForks = 2;

    // A bolt from `from` to `to` (points, in the space of the node it is added to). Autoreleased;
    // a missing segment frame logs one line and draws the bolt in plain colour.
    static LightningBolt* create(const engine::Vec2& from, const engine::Vec2& to);
    ~LightningBolt() override;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

    // The corner points of the current jagged line, `from` first and `to` last.
    const std::vector<engine::Vec2>& getPoints() const { return _points; }
    // Short forks leaving the bolt (0 to kMaxForks), each from one of its corners.
    int getForkCount() const { return _forkCount; }
    const std::vector<engine::Vec2>& getFork(int index) const { return _forks[index]; }
    // A new random shape between the same two ends (draws from the game's seeded Random).
    void rejag();

private:
    friend class LightningBolts;
    LightningBolt() = default;
    bool initWithPoints(const engine::Vec2& from, const engine::Vec2& to);
    // One flash from `from` to `to`: a new shape, the fade in and out, the re-jags, the removal.
    void flash(const engine::Vec2& from, const engine::Vec2& to);
    // Back to the field's bolts when it goes, if it came from them.
    void onLastRelease() override;

    LightningBolts* _pool = nullptr;  // not owned; null once the field's bolts have gone
    // Rebuilds the quads (local space) of the glow and the core from the points and forks.
    void buildQuads();
    // Adds the quads of one line; `brightness` 0..1 scales its colour.
    void addLineQuads(const std::vector<engine::Vec2>& line, float brightness);

    engine::Vec2 _from;
    engine::Vec2 _to;
    // Every buffer below keeps its capacity from one shape to the next: a re-jag allocates nothing.
    std::vector<engine::Vec2> _points;
    std::vector<engine::Vec2> _forks[kMaxForks];
    int _forkCount = 0;
    std::vector<engine::Vec2> _scratch;     // the line being halved
    engine::Texture2D* _texture = nullptr;  // retained; null draws plain colour
    engine::Vec2 _texCoord[4];              // bottom left, bottom right, top left, top right
    std::vector<engine::Vertex> _local;     // per segment: 4 glow corners, then 4 core corners
    std::vector<float> _brightness;         // per vertex, 0..1
    std::vector<engine::Vertex> _world;     // reused every frame
    std::vector<uint16_t> _indices;
};
