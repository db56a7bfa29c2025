// A small particle emitter: particles born at a rate (and in an opening burst) live, move under
// gravity, and change size and colour over their life; drawn as one batch of textured quads. Its
// settings come from a ".plist" file of our own (PARTICLES.md) or from code. Particles live in the
// emitter's own space; a seeded random source keeps runs repeatable.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {

class Texture2D;

// Seconds, points, points per second, degrees counter-clockwise from +x (90 is up); *Var values
// spread each particle's value evenly by plus or minus that much.
struct ParticleConfig {
    std::string texture;     // image file; empty: plain square particles
    float duration = -1.0f;  // seconds of emission; -1: endless
    float rate = 10.0f;      // particles born per second
    int burst = 0;           // particles born at once when the system starts
    int maxParticles = 100;
    float life = 1.0f, lifeVar = 0.0f;
    float speed = 100.0f, speedVar = 0.0f;
    float angle = 90.0f, angleVar = 0.0f;
    Vec2 gravity;  // points per second squared
    Vec2 positionVar;
    float startSize = 16.0f, startSizeVar = 0.0f;
    float endSize = 16.0f;  // negative: same as the start size
    Color4B startColor = Color4B::WHITE;
    Color4B endColor = Color4B(255, 255, 255, 0);
    BlendMode blend = BlendMode::ALPHA;
};

class ParticleSystem : public Node {
public:
    // Reads the file (search paths apply). A missing or bad file logs one line and gives a
    // system that never emits (never null).
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // Parses the file format; false (one log line) when it is missing or bad.
    static bool loadConfig(const std::string& plistFile, ParticleConfig& config);
    ~ParticleSystem() override;

    // Starts emitting from the beginning (also done on creation).
    void resetSystem();
    // Stops emitting; living particles run out.
    void stopSystem();
    // Emitting, or particles still alive.
    bool isActive() const { return _emitting || _count > 0; }
    size_t getParticleCount() const { return _count; }
    // Removes the system from its parent once it has finished.
    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
    void setDuration(float seconds) { _config.duration = seconds; }
    void setEmissionRate(float perSecond) { _config.rate = perSecond; }
    void setSeed(uint32_t seed) { _random.seed(seed); }
    const ParticleConfig& getConfig() const { return _config; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life;
        float startSize, endSize;
    };
    void configure(const ParticleConfig& config);
    void emit();
    float spread(float base, float variance);

    ParticleConfig _config;
    Texture2D* _texture = nullptr;     // retained
    std::vector<Particle> _particles;  // the first _count are alive
    size_t _count = 0;
    bool _emitting = false;
    float _elapsed = 0.0f;
    float _toEmit = 0.0f;
    bool _autoRemove = false;
    std::minstd_rand _random{1};
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
