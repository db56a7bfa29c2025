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

}  // namespace fuzzsupport
