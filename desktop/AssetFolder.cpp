/*
 * Looks for the asset folder in a fixed order of places and reads the program's own path from
 * Linux's /proc, reporting failure as an empty string instead of throwing.
 */
#include "desktop/AssetFolder.h"

#include <filesystem>

namespace {

bool isFolder(const std::filesystem::path& path) {
    // With an error code passed, a missing or unreadable path counts as no folder and raises no
    // exception.
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::string findAssetsFolder(const char* environment, const std::string& workingFolder,
                             const std::string& executablePath) {
    if (environment != nullptr && *environment != '\0') return environment;
    const std::filesystem::path checkout = std::filesystem::path(workingFolder) / "assets";
    // An empty working folder would leave the relative path "assets", hence the check.
    if (!workingFolder.empty() && isFolder(checkout)) return checkout.string();
    if (executablePath.empty()) return {};
    // <prefix>/games/quiverline (a Debian package) or <prefix>/bin/quiverline (cmake --install).
    const std::filesystem::path prefix = std::filesystem::path(executablePath).parent_path().parent_path();
    // For /usr/games/quiverline the prefix is /usr, giving /usr/share/quiverline.
    const std::filesystem::path installed = prefix / "share" / "quiverline";
    if (isFolder(installed)) return installed.string();
    return {};
}

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
