/*
 * Loads particle settings from an XML file and runs a node that emits, moves and draws the
 * particles. Settings pass through a strict reader into a config, and configure() turns that into
 * fixed buffers for particles, vertices and indices. resetSystem() must come after configure(),
 * since it emits the burst into those buffers. Each update() then emits, ages and moves particles,
 * and draw() rebuilds the vertices of the living ones. Living particles occupy the first _count
 * slots of the pool, which emission, removal and drawing all rely on.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SAXParser.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxParticles = 16384;   // 16-bit indices
constexpr float kMaxSetting = 1.0e6f;  // largest size of any number setting (points, seconds, degrees)

// Reads the one <particles> element of a file.
class ConfigReader : public SAXDelegator {
public:
    explicit ConfigReader(ParticleConfig& config) : _config(config) {}
    void startElement(std::string_view name, const SAXAttributes& attributes) override {
        if (name != "particles") return;
        found = true;
        for (const auto& [key, value] : attributes) read(std::string(key), std::string(value));
    }
    void endElement(std::string_view) override {}
    void textHandler(const char*, int) override {}

    bool found = false;
    std::string badAttribute;

private:
    static bool number(const std::string& text, float& out) {
        char* end = nullptr;
        // An empty text would leave `end` on the terminator and read as 0, so it is refused
        // separately below. On failure `out` keeps its old value.
        float value = std::strtof(text.c_str(), &end);
        // No setting is meant to be larger: beyond it the particles fly off to no place at all.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > kMaxSetting)
            return false;
        out = value;
        return true;
    }
    // "#RRGGBB" or "#RRGGBBAA".
    static bool colour(const std::string& text, Color4B& out) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        char* end = nullptr;
        unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
        if (*end != '\0') return false;
        // Six digits get a full alpha byte appended, so both forms unpack alike: "#FF8000" becomes
        // 0xFF8000FF, which is red 255, green 128, blue 0, alpha 255.
        if (text.size() == 7) v = (v << 8) | 0xFF;
        out = Color4B(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                      static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
        return true;
    }
    void read(const std::string& key, const std::string& value) {
        float f = 0;
        bool ok = true;
        auto num = [&](float& slot) {
            ok = number(value, f);
            if (ok) slot = f;
        };
        if (key == "texture") {
            _config.texture = value;
        } else if (key == "duration") {
            num(_config.duration);
        } else if (key == "rate") {
            num(_config.rate);
        } else if (key == "burst" || key == "maxParticles") {
            // The range is checked on the float before the cast, so the int always fits. A
            // fraction is cut off: "12.7" gives 12.
            ok = number(value, f) && f >= 0 && f <= kMaxParticles;
            if (ok) (key == "burst" ? _config.burst : _config.maxParticles) = static_cast<int>(f);
        } else if (key == "life") {
            num(_config.life);
        } else if (key == "lifeVar") {
            num(_config.lifeVar);
        } else if (key == "speed") {
            num(_config.speed);
        } else if (key == "speedVar") {
            num(_config.speedVar);
        } else if (key == "angle") {
            num(_config.angle);
        } else if (key == "angleVar") {
            num(_config.angleVar);
        } else if (key == "gravityX") {
            num(_config.gravity.x);
        } else if (key == "gravityY") {
            num(_config.gravity.y);
        } else if (key == "positionVarX") {
            num(_config.positionVar.x);
        } else if (key == "positionVarY") {
            num(_config.positionVar.y);
        } else if (key == "startSize") {
            num(_config.startSize);
        } else if (key == "startSizeVar") {
            num(_config.startSizeVar);
        } else if (key == "endSize") {
            num(_config.endSize);
        } else if (key == "startColor") {
            ok = colour(value, _config.startColor);
        } else if (key == "endColor") {
            ok = colour(value, _config.endColor);
        } else if (key == "blend") {
            ok = value == "alpha" || value == "additive";
            if (ok) _config.blend = value == "additive" ? BlendMode::ADDITIVE : BlendMode::ALPHA;
        } else {
            ok = false;
        }
        // The first bad setting is kept for the log; later ones do not replace it. Reading goes
        // on, but loadConfig refuses the whole file.
        if (!ok && badAttribute.empty()) badAttribute = key + "=\"" + value + "\"";
    }
    ParticleConfig& _config;
};

uint8_t lerp(uint8_t a, uint8_t b, float t) {
    // The bytes are promoted to int before subtracting, so a falling channel works: 200 to 100 at
    // t = 0.5 gives 150. With t between 0 and 1 the result stays within a byte.
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

bool ParticleSystem::loadConfig(const std::string& plistFile, ParticleConfig& config) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        LOG_WARN("PARTICLE", "no particle file '%s'", plistFile.c_str());
        return false;
    }
    // Settings go into a local copy first, so the caller's config is untouched on every failing
    // path.
    ParticleConfig read;
    ConfigReader reader(read);
    SAXParser parser;
    parser.setDelegator(&reader);
    if (!parser.parse(files->getStringFromFile(fullPath), fullPath.c_str())) return false;
    if (!reader.found) {
        LOG_WARN("PARTICLE", "%s has no <particles> element", fullPath.c_str());
        return false;
    }
    if (!reader.badAttribute.empty()) {
        LOG_WARN("PARTICLE", "%s: bad or unknown setting %s", fullPath.c_str(), reader.badAttribute.c_str());
        return false;
    }
    // A texture is named relative to the particle file's folder when it is found there.
    if (!read.texture.empty()) {
        // Keeps the trailing slash: "fx/fire.plist" gives "fx/". Without a slash, npos + 1 wraps
        // to 0 and the folder is empty.
        const std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
        if (!files->isInsideContent(read.texture, folder)) {
            LOG_WARN("PARTICLE", "%s: texture '%s' lies outside the assets folder; refused", fullPath.c_str(),
                     read.texture.c_str());
            return false;
        }
        // A name that climbs is only ever looked up beside the file, where it stays in the assets.
        std::string beside = folder + read.texture;
        if (files->isFileExist(beside) || !files->isInsideContent(read.texture)) read.texture = beside;
    }
    config = read;
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleConfig config;
    if (!loadConfig(plistFile, config)) {
        // A file that fails to load still yields a node, so callers need no null check for it. It
        // emits nothing, and its first update ends emission because the duration is 0.
        config.rate = 0;
        config.burst = 0;
        config.duration = 0;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = createInitialised(new ParticleSystem());
    system->configure(config);
    system->resetSystem();
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

void ParticleSystem::configure(const ParticleConfig& config) {
    _config = config;
    // A config built in code has not been through the reader's range check. At 16384 particles the
    // four corners each take indices 0 to 65535, exactly what uint16_t holds.
    _config.maxParticles = std::clamp(_config.maxParticles, 0, kMaxParticles);
    // A negative end size means "same as the start", taken from the base size without its
    // variance: with startSize 20, a particle born at 25 still ends at 20.
    if (_config.endSize < 0) _config.endSize = _config.startSize;
    assignRetained(
        _texture, _config.texture.empty() ? nullptr : TextureCache::getInstance()->addImage(_config.texture));
    auto max = static_cast<size_t>(_config.maxParticles);
    _particles.assign(max, Particle{});
    _vertices.assign(max * 4, Vertex{});
    _indices.resize(max * 6);
    // Particle q always uses vertices 4q to 4q + 3, so the indices are written once here and never
    // in draw(). For q = 1 they are 4, 5, 6 and 6, 5, 7: two triangles sharing an edge.
    for (size_t q = 0; q < max; ++q) {
        auto base = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {base,
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 3)};
        std::copy(quad, quad + 6, &_indices[q * 6]);
    }
    _count = 0;
}

void ParticleSystem::resetSystem() {
    _count = 0;
    _elapsed = 0;
    _toEmit = 0;
    _emitting = true;
    // emit() ignores calls once the pool is full, so a burst above maxParticles is cut to it.
    for (int i = 0; i < _config.burst; ++i) emit();
}

void ParticleSystem::stopSystem() {
    // Particles already alive keep moving in update() until their life runs out.
    _emitting = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::spread(float base, float variance) {
    // No random number is drawn for a zero variance, so switching a variance to or from zero
    // shifts every later draw of the sequence.
    if (variance == 0.0f) return base;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return base + variance * unit(_random);
}

void ParticleSystem::emit() {
    if (_count >= _particles.size()) return;
    Particle& p = _particles[_count++];
    // One draw per statement: the order of a call's arguments is the compiler's choice (x86-64 and
    // arm64 builds differ), and a replay must draw in the same order everywhere.
    const float offsetX = spread(0, _config.positionVar.x);
    const float offsetY = spread(0, _config.positionVar.y);
    p.position = Vec2(offsetX, offsetY);
    // Degrees run counter-clockwise from the right, so 90 points up; this is the opposite turn to
    // the node's own rotation.
    float radians = spread(_config.angle, _config.angleVar) * kPi / 180.0f;
    p.velocity = Vec2(std::cos(radians), std::sin(radians)) * spread(_config.speed, _config.speedVar);
    p.age = 0;
    // The floor of one millisecond keeps the division by life in draw() valid even when the
    // variance exceeds the base life.
    p.life = std::max(spread(_config.life, _config.lifeVar), 0.001f);
    p.startSize = std::max(spread(_config.startSize, _config.startSizeVar), 0.0f);
    p.endSize = _config.endSize;
}

void ParticleSystem::update(float dt) {
    Node::update(dt);
    if (_emitting) {
        _elapsed += dt;
        // The fraction carries over between frames: a rate of 50 with dt 0.03 gives 1.5, so one is
        // born and 0.5 stays; the next frame reaches 2.0 and two are born.
        _toEmit += _config.rate * dt;
        // The particles due, but no more than there is room for: counting a long frame of a fast
        // emitter down one by one would never end (a float that large no longer changes by one).
        const float due = std::isfinite(_toEmit) ? std::floor(_toEmit) : 0.0f;
        const float room = static_cast<float>(_particles.size() - _count);
        for (int born = static_cast<int>(std::min(due, room)); born > 0; --born) emit();
        _toEmit = std::isfinite(_toEmit) ? _toEmit - due : 0.0f;  // those with no room are dropped
        // Tested after emitting, so a zero duration still gets one frame of emission. A negative
        // duration runs until stopSystem().
        if (_config.duration >= 0 && _elapsed >= _config.duration) _emitting = false;
    }
    // Particles born above are stepped by the full dt in this same frame.
    for (size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last living particle fills the gap, and `i` stays put because the one moved in
            // has not been stepped yet.
            p = _particles[--_count];  // order among particles does not matter
            continue;
        }
        // Velocity changes first and the new value moves the particle: from rest, gravity -100
        // with dt 0.1 gives velocity -10 and a move of -1.
        p.velocity += _config.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Must stay the last statement: removal may drop the last reference to this node, and no
    // member may be touched after that.
    if (_autoRemove && !isActive() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_count == 0) return;
    const Color3B& node = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    for (size_t i = 0; i < _count; ++i) {
        const Particle& p = _particles[i];
        // update() removes a particle once its age reaches its life, so t stays below 1 here.
        float t = p.age / p.life;
        float half = (p.startSize + (p.endSize - p.startSize) * t) * 0.5f;
        Color4B c(lerp(_config.startColor.r, _config.endColor.r, t),
                  lerp(_config.startColor.g, _config.endColor.g, t),
                  lerp(_config.startColor.b, _config.endColor.b, t),
                  lerp(_config.startColor.a, _config.endColor.a, t));
        // The node's displayed colour tints each channel: 200 under a node value of 128 gives 200
        // * 128 / 255 = 100. Opacity scales only alpha.
        c = Color4B(static_cast<uint8_t>(c.r * node.r / 255), static_cast<uint8_t>(c.g * node.g / 255),
                    static_cast<uint8_t>(c.b * node.b / 255), static_cast<uint8_t>(c.a * opacity));
        Vertex* v = &_vertices[i * 4];
        // Corners go bottom left, bottom right, top left, top right, the order the index list
        // expects. Texture v is 1 at the bottom, so the image stands upright. Positions are in
        // node space, so living particles follow the node when it moves.
        v[0] = {nodeToWorld.apply(p.position + Vec2(-half, -half)), c, Vec2(0, 1)};
        v[1] = {nodeToWorld.apply(p.position + Vec2(half, -half)), c, Vec2(1, 1)};
        v[2] = {nodeToWorld.apply(p.position + Vec2(-half, half)), c, Vec2(0, 0)};
        v[3] = {nodeToWorld.apply(p.position + Vec2(half, half)), c, Vec2(1, 0)};
    }
    // One call draws the whole system. The counts come from _count, as vertices past it are left
    // over from earlier frames.
    renderer.drawTriangles(_texture, _vertices.data(), _count * 4, _indices.data(), _count * 6,
                           _config.blend);
}

}  // namespace engine
