// frame_trace: runs the `quiverline` command's options (an autoplay, a headless run) and writes one
// line per frame with digests of the physics world and of everything drawn, so two builds (x86-64
// and arm64) can be compared frame by frame and the first frame where they part found.
//   frame_trace --trace FILE [--bodies] [--draws] [quiverline options...]
// Each line: `frame N bodies B physics H triangles T draw H` (H: 64-bit FNV-1a of the exact bits).
// --bodies adds each body's type, position, angle and velocities (exact hexadecimal floats), and
// --draws each draw call's texture size, corner count, first corner and digest, one line each after
// the frame's line, to tell which body or which drawing parted first.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "desktop/CommandLine.h"
#include "desktop/GameRun.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture2D.h"

namespace {

class Digest {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 1099511628211ull;
    }
    void add(float value) { add(&value, sizeof value); }
    void add(int value) { add(&value, sizeof value); }
    uint64_t value() const { return _hash; }

private:
    uint64_t _hash = 14695981039346656037ull;
};

struct TraceOptions {
    bool bodies = false;
    bool draws = false;
};

// Draws nothing: it digests each frame's triangles, then the physics world, and writes the lines.
class TraceRenderer : public engine::Renderer {
public:
    TraceRenderer(FILE* out, TraceOptions options) : _out(out), _options(options) {}

    void beginFrame(const engine::Size& visibleSize) override {
        _draw = Digest();
        _triangles = 0;
        _details.clear();
        _draw.add(visibleSize.width);
        _draw.add(visibleSize.height);
    }
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode blend) override {
        Digest call;
        call.add(texture ? texture->getPixelsWide() : 0);
        call.add(texture ? texture->getPixelsHigh() : 0);
        call.add(static_cast<int>(blend));
        for (size_t i = 0; i < vertexCount; ++i) {
            call.add(vertices[i].position.x);
            call.add(vertices[i].position.y);
            call.add(&vertices[i].color, sizeof vertices[i].color);
            call.add(vertices[i].texCoord.x);
            call.add(vertices[i].texCoord.y);
        }
        call.add(indices, indexCount * sizeof *indices);
        const uint64_t value = call.value();
        _draw.add(&value, sizeof value);
        _triangles += indexCount / 3;
        if (_options.draws) {
            char text[256];
            std::snprintf(text, sizeof text, "  draw %dx%d corners %zu first %a %a digest %016" PRIx64 "\n",
                          texture ? texture->getPixelsWide() : 0, texture ? texture->getPixelsHigh() : 0,
                          vertexCount, vertexCount ? vertices[0].position.x : 0.0f,
                          vertexCount ? vertices[0].position.y : 0.0f, value);
            _details += text;
        }
    }
    void pushClip(const engine::Rect& worldRect) override {
        _draw.add(worldRect.origin.x);
        _draw.add(worldRect.origin.y);
        _draw.add(worldRect.size.width);
        _draw.add(worldRect.size.height);
    }
    void popClip() override { _draw.add(-1); }
    void endFrame() override {
        Digest physics;
        int bodies = 0;
        if (GamePhysicsWorld* world = GamePhysicsWorld::getPhysicsWorldDefault()) {
            for (const b2Body* body = world->getB2World()->GetBodyList(); body; body = body->GetNext()) {
                ++bodies;
                physics.add(body->GetPosition().x);
                physics.add(body->GetPosition().y);
                physics.add(body->GetAngle());
                physics.add(body->GetLinearVelocity().x);
                physics.add(body->GetLinearVelocity().y);
                physics.add(body->GetAngularVelocity());
                physics.add(body->IsAwake() ? 1 : 0);
                if (_options.bodies) describe(*body);
            }
        }
        std::fprintf(_out, "frame %llu bodies %d physics %016" PRIx64 " triangles %zu draw %016" PRIx64 "\n",
                     static_cast<unsigned long long>(engine::Director::getInstance()->getTotalFrames()),
                     bodies, physics.value(), _triangles, _draw.value());
        std::fputs(_details.c_str(), _out);
    }

private:
    void describe(const b2Body& body) {
        char text[256];
        std::snprintf(text, sizeof text, "  body type %d at %a %a angle %a velocity %a %a spin %a\n",
                      static_cast<int>(body.GetType()), body.GetPosition().x, body.GetPosition().y,
                      body.GetAngle(), body.GetLinearVelocity().x, body.GetLinearVelocity().y,
                      body.GetAngularVelocity());
        _details += text;
    }

    FILE* _out;
    TraceOptions _options;
    Digest _draw;
    size_t _triangles = 0;
    std::string _details;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2 || args[0] != "--trace") {
        std::fprintf(stderr,
                     "usage: frame_trace --trace FILE [--bodies] [--draws] [quiverline options...]\n");
        return 2;
    }
    FILE* out = std::fopen(args[1].c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "frame_trace: cannot write %s: %s\n", args[1].c_str(), std::strerror(errno));
        return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
    TraceOptions options;
    while (!args.empty() && (args[0] == "--bodies" || args[0] == "--draws")) {
        (args[0] == "--bodies" ? options.bodies : options.draws) = true;
        args.erase(args.begin());
    }
    std::string error;
    auto line = CommandLine::parse(args, error);
    if (!line) {
        std::fprintf(stderr, "frame_trace: %s\n", error.c_str());
        std::fclose(out);
        return 2;
    }
    TraceRenderer renderer(out, options);
    engine::Director::getInstance()->setRenderer(&renderer);
    const int code = runGame(*line);
    std::fclose(out);
    return code;
}
