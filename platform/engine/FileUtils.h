// File access of the engine: the resource root and search paths, the writable path, existence,
// full paths and whole-file reads and writes. Resolved paths are cached, so asking twice costs no I/O.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder every relative search path is under (the game's assets/ folder); ends with '/'.
    // Default: $QUIVERLINE_ASSETS when set, else "assets/" under the working folder.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const;

    // Search paths, tried in order; relative ones are under the resource root. The resource root
    // itself is always the last resort. Changing them forgets the cached lookups.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // Where the save database and the settings file live; ends with '/', absolute (a relative one is
    // taken against the working folder of the moment). Created when set (the
    // default, $XDG_DATA_HOME/quiverline/ or ~/.local/share/quiverline/, on first ask).
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const;

    // The full path of a file: an absolute path as it is when the file exists, otherwise the first
    // search path that holds it. Empty when no file is found. Relative lookups (found or not) are
    // cached until purgeCachedEntries(); absolute ones always ask the disk.
    std::string fullPathForFilename(const std::string& filename) const;
    // The same into `fullPath`, whose memory is reused: a caller asking every frame keeps one
    // string and allocates nothing once it has seen its paths.
    void fullPathForFilename(const std::string& filename, std::string& fullPath) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const;

    // Whether a file that a content file names (a map's tileset, an atlas page, a package's image,
    // a preload entry) may be read: a relative name that does not climb ("../") out of the folder
    // it is looked up in, or an absolute path inside the resource root or an absolute search path.
    // Decided from the text alone: nothing is asked of the disk. Loaders refuse other references
    // with one log line naming the file that holds them.
    bool isInsideContent(const std::string& path) const;
    // The same for a name looked up beside the file naming it, in `folder` (ending with '/'): also
    // true when the name climbs but `folder` + name still lies inside the content.
    bool isInsideContent(const std::string& path, const std::string& folder) const;

    // Whole-file reads of a file found as above; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Writes the bytes to a temporary file beside `fullPath`, syncs it and renames it over the
    // target, so a crash mid-write leaves either the old or the new content. False on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    bool createDirectory(const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& from, const std::string& to) const;

    // Forgets the cached lookups (after files were added or removed behind the cache's back).
    void purgeCachedEntries();

    // Back to the state of the start of the run (tests): the default root and writable path, no
    // search paths, nothing cached.
    void resetForTesting();

private:
    FileUtils();  // defaults from the environment; see getInstance()
    void forgetCachedLookups() const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable bool _writablePathCreated = false;  // the default folder is made on first ask, not at start
    mutable std::mutex _cacheMutex;             // lookups come from the loader threads too
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
