#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace engine {

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// A folder against the working directory of the moment, so the full paths handed out stay valid
// as inputs to every other call (a relative root would otherwise be prefixed twice).
std::string absoluteFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') return withSlash(path);
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) return withSlash(path);
    std::string absolute = withSlash(cwd) + path;
    std::free(cwd);
    return withSlash(absolute);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return withSlash(xdg) + "quiverline/";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return withSlash(home) + ".local/share/quiverline/";
    // No home at all (a bare container): keep the data beside the game rather than nowhere.
    return "quiverline-data/";
}

// Reads a whole file through a descriptor; false when it cannot be opened or read.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    char chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    resetForTesting();
}

void FileUtils::resetForTesting() {
    const char* assets = std::getenv("QUIVERLINE_ASSETS");
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _resourceRoot = absoluteFolder((assets != nullptr && *assets != '\0') ? assets : "assets");
    _searchPaths.clear();
    _writablePath = defaultWritablePath();
    _writablePathCreated = false;
    _fullPathCache.clear();
}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _resourceRoot = absoluteFolder(root);
    _fullPathCache.clear();
}

const std::string& FileUtils::getResourceRoot() const {
    return _resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _searchPaths.clear();
    for (const std::string& path : paths) _searchPaths.push_back(withSlash(path));
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    std::string entry = withSlash(path);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), entry);
    } else {
        _searchPaths.push_back(entry);
    }
    _fullPathCache.clear();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    return _searchPaths;
}

void FileUtils::setWritablePath(const std::string& path) {
    assert(!path.empty());
    std::lock_guard<std::mutex> lock(_cacheMutex);
    // Against the working folder, as a player typing a folder means: a relative name would
    // otherwise be looked up among the assets and the stored settings never found again.
    _writablePath = absoluteFolder(path);
    _writablePathCreated = createDirectory(_writablePath);
    if (!_writablePathCreated) LOG_WARN("FILE", "cannot create writable folder %s", _writablePath.c_str());
}

const std::string& FileUtils::getWritablePath() const {
    // Made on first ask so that merely starting (or a test) never litters the home folder.
    std::lock_guard<std::mutex> lock(_cacheMutex);
    if (!_writablePathCreated) _writablePathCreated = createDirectory(_writablePath);
    return _writablePath;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string fullPath;
    fullPathForFilename(filename, fullPath);
    return fullPath;
}

void FileUtils::fullPathForFilename(const std::string& filename, std::string& fullPath) const {
    fullPath.clear();
    if (filename.empty()) return;
    // An absolute path costs one stat either way; not caching it keeps files in the writable
    // folder (written by other processes, tests, the save store) always seen as they are.
    if (isAbsolutePath(filename)) {
        if (isRegularFile(filename)) fullPath = filename;
        return;
    }
    std::string root;
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto hit = _fullPathCache.find(filename);
        if (hit != _fullPathCache.end()) {
            fullPath = hit->second;
            return;
        }
        root = _resourceRoot;
        paths = _searchPaths;
    }
    // The file system is asked outside the lock so loader threads do not queue behind a slow disk.
    std::string found;
    for (std::string& dir : paths) {
        if (!isAbsolutePath(dir)) dir = root + dir;
    }
    paths.push_back(root);  // the resource root itself is the last resort
    for (const std::string& dir : paths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) {
            found = std::move(candidate);
            break;
        }
    }
    fullPath = found;
    // Misses are cached too: asking for an optional file every frame must not cost a stat each time.
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.emplace(filename, std::move(found));
}

namespace {

// Whether `path` (absolute, normalised) lies inside `folder` (absolute, normalised), or is it.
bool isUnder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing slash of a folder
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

bool FileUtils::isInsideContent(const std::string& path) const {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (!isAbsolutePath(path)) {
        // "a/../../b" climbs out of whatever folder it is looked up in.
        return normal.empty() || *normal.begin() != "..";
    }
    std::vector<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        folders.push_back(_resourceRoot);
        for (const std::string& dir : _searchPaths) {
            if (isAbsolutePath(dir)) folders.push_back(dir);
        }
    }
    for (const std::string& folder : folders) {
        if (isUnder(normal, std::filesystem::path(folder).lexically_normal())) return true;
    }
    return false;
}

bool FileUtils::isInsideContent(const std::string& path, const std::string& folder) const {
    if (isInsideContent(path)) return true;
    return !folder.empty() && !path.empty() && !isAbsolutePath(path) && isInsideContent(folder + path);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::string text;
    if (path.empty() || !readWhole(path, text)) {
        LOG_WARN("FILE", "cannot read %s", filename.c_str());
        return {};
    }
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::vector<uint8_t> data;
    if (path.empty() || !readWhole(path, data)) {
        LOG_WARN("FILE", "cannot read %s", filename.c_str());
        return {};
    }
    return data;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    assert(!fullPath.empty());
    // A name of our own per write, so two threads writing the same file never share a temp file, and
    // a temp file left by a crash is never mistaken for the target.
    static std::atomic<unsigned> counter{0};
    std::string temp = fullPath + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LOG_WARN("FILE", "cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LOG_WARN("FILE", "cannot write %s: %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    forgetCachedLookups();

    // The rename itself is only durable once the folder's entry is on disk.
    std::string::size_type slash = fullPath.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : fullPath.substr(0, slash));
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    // mkdir -p: each level in turn, an existing folder is fine.
    std::string::size_type pos = 0;
    while (pos != std::string::npos) {
        pos = fullPath.find('/', pos + 1);
        std::string part = fullPath.substr(0, pos);
        if (part.empty()) continue;
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(fullPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    bool ok = ::unlink(fullPath.c_str()) == 0;
    forgetCachedLookups();
    return ok;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    bool ok = ::rename(from.c_str(), to.c_str()) == 0;
    forgetCachedLookups();
    return ok;
}

void FileUtils::purgeCachedEntries() {
    forgetCachedLookups();
}

void FileUtils::forgetCachedLookups() const {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.clear();
}

}  // namespace engine
