// What the fuzz targets share: a quiet game log and a scratch folder that lives for one run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"

namespace fuzzsupport {

// Content errors are expected on nearly every input; only errors reach standard error.
inline void quietLog() {
    engine::log::setMinLevel(engine::log::Level::Error);
}

// A fresh folder under $TMPDIR (or /tmp), ending with '/', removed when the run exits normally.
// A crashing run leaves it behind on purpose: it holds the file that broke the loader.
inline const std::string& scratchFolder() {
    // Never destroyed: the exit handler below still needs the name after static strings are gone.
    static const std::string* const folder = [] {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "quiverline-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        auto* name = new std::string(pattern + "/");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return name;
    }();
    return *folder;
}

// Plain write, no sync: the fuzzer rewrites the same file for every input.
inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// The game's own assets folder (the source tree's), for targets that need real files beside the
// fuzzed one.
inline std::string assetsFolder() {
    return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/";
}

// Copies a file of the assets into the scratch folder under `name`.
inline void copyAsset(const std::string& asset, const std::string& name) {
    std::error_code error;
    std::filesystem::copy_file(assetsFolder() + asset, scratchFolder() + name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "cannot copy %s: %s\n", asset.c_str(), error.message().c_str());
        std::abort();
    }
}

// A renderer that draws nothing and aborts on what no reader may let through: an index past the
// vertices it came with, a position that is not a number, texture coordinates off the texture.
class CheckingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Size&) override {}
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode) override {
        for (size_t i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) std::abort();
        }
        for (size_t i = 0; i < vertexCount; ++i) {
            const engine::Vertex& v = vertices[i];
            if (v.position.x != v.position.x || v.position.y != v.position.y) std::abort();
            if (texture != nullptr && (!(v.texCoord.x >= -1e-4f && v.texCoord.x <= 1.0001f) ||
                                       !(v.texCoord.y >= -1e-4f && v.texCoord.y <= 1.0001f)))
                std::abort();
        }
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
};

}  // namespace fuzzsupport
