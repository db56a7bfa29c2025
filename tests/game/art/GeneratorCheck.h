// Runs one of the art generators in its check mode from the repository root: the test fails when
// the committed output is not what the sources give, and is skipped when a tool it needs is absent.
// Also checks that a packed skeleton (.skel) still carries the text of the .json it was packed from.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace GeneratorCheck {

inline bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// `command` is relative to the repository root; its output is shown only when it fails.
inline void run(const std::string& command, std::initializer_list<const char*> tools) {
    for (const char* tool : tools) {
        if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string log = ::testing::TempDir() + "ql-generator-check.log";
    const std::string line =
        "cd '" + std::string(QUIVERLINE_SOURCE_DIR) + "' && " + command + " >'" + log + "' 2>&1";
    if (std::system(line.c_str()) != 0) {
        const std::string shown = "cat '" + log + "' >&2";
        (void)std::system(shown.c_str());
        ADD_FAILURE() << command << " reports the committed output out of date";
    }
    std::remove(log.c_str());
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The skeleton cache reads <name>.skel before <name>.json, so the packed file under `anims` (a
// folder path ending in '/') must unpack to the same text: "QSKL", four bytes, the text's length
// (four bytes, little end first), then the zlib-compressed text. `rebuild` says how to rebuild it.
// Callers looping over skeletons wrap this in ASSERT_NO_FATAL_FAILURE to stop at the first bad file.
inline void expectPackedMatchesJson(const std::string& anims, const std::string& name,
                                    const std::string& rebuild) {
    const std::string json = readBytes(anims + name + ".json");
    const std::string packed = readBytes(anims + name + ".skel");
    ASSERT_GT(packed.size(), 12u) << name;
    ASSERT_EQ(packed.substr(0, 4), "QSKL") << name;
    uLongf length = static_cast<uint8_t>(packed[8]) | static_cast<uint8_t>(packed[9]) << 8 |
                    static_cast<uint8_t>(packed[10]) << 16 |
                    static_cast<uLongf>(static_cast<uint8_t>(packed[11])) << 24;
    std::string text(length, '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                         reinterpret_cast<const Bytef*>(packed.data() + 12), packed.size() - 12),
              Z_OK)
        << name;
    text.resize(length);
    EXPECT_TRUE(text == json) << "assets/anims/" << name << ".skel is stale: rebuild with " << rebuild;
}

}  // namespace GeneratorCheck
