// A fading ribbon behind a moving node (an arrow's trail): each frame the streak's position is
// recorded, points older than the fade time drop off, and the ribbon through the points is drawn
// textured, its tail transparent. Points are kept in the parent's space, so the streak trails
// while the node moves.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
public:
    // `fadeSeconds`: how long a point stays; `minSegment`: points of travel before a new point is
    // kept; `strokeWidth`: points across; `texture` or an image file (null / empty: plain colour).
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& imageFile);
    ~MotionStreak() override;

    // Forgets every point (after a jump, so no ribbon is drawn across it).
    void reset();
    void setBlendMode(BlendMode mode) { _blend = mode; }
    size_t getPointCount() const { return _points.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    MotionStreak() = default;
    // Settings and room for the points; false never (kept for create()'s pattern).
    bool initStreak(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                    Texture2D* texture);

private:
    struct Point {
        Vec2 position;  // parent's space
        float age;
    };

    float _fade = 0.5f;
    float _minSegment = 4.0f;
    float _stroke = 8.0f;
    Texture2D* _texture = nullptr;  // retained
    BlendMode _blend = BlendMode::ALPHA;
    size_t _capacity = 0;
    std::vector<Point> _points;  // oldest first; never grows past _capacity
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
