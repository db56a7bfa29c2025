// The program's own global operator new and delete: plain malloc and free, counting on the thread
// that holds an AllocationCounter. Replacing them is allowed to any program; the sanitizers see the
// malloc and free underneath. Call stacks are taken with the C library's backtrace and named by
// addr2line after counting, so a failing check reads as source lines.
#include "tests/game/battle/support/AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>

namespace {

// The operator new forms below report each request to noteAllocation, which does nothing unless
// this thread's pointer names a counter. The constructor sets the pointer last and the destructor
// clears it, so requests from other threads never reach the counter. Kept stacks are stored as raw
// return addresses. describeStacks later has nameFrames turn them into text, drops the frames that
// say little and groups equal stacks, with this pointer cleared because that work allocates too.
thread_local AllocationCounter* tCounter = nullptr;

// The request is noted before malloc runs, so one that fails is counted as well. malloc(0) may
// return null, which would pass for exhausted memory here, so a size of 0 asks for one byte.
void* allocate(std::size_t size) {
    AllocationCounter::noteAllocation(size);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    AllocationCounter::noteAllocation(size);
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    // posix_memalign rejects alignments below the size of a pointer: on a 64-bit build a request
    // for 4 is raised to 8. It reports failure through its return value.
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return p;
}

// Counting stops while the counter looks at itself.
class Paused {
public:
    // Without this, the strings and maps built by describeStacks would raise the count and could
    // be added to _stacks while it is being walked. The destructor restores the pointer on every
    // way out, exceptions included.
    Paused() : _held(tCounter) { tCounter = nullptr; }
    ~Paused() { tCounter = _held; }
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

private:
    AllocationCounter* _held;
};

// A null name means that no symbol was found. Names that are not mangled, such as main, fail to
// demangle and are returned unchanged. The demangler's buffer comes from malloc, so it is released
// with free, which accepts null.
std::string demangled(const char* name) {
    if (name == nullptr) return "??";
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && plain != nullptr ? plain : name;
    std::free(plain);
    return result;
}

// "function (file:line)" of every return address, one addr2line run per program or library.
std::map<void*, std::string> nameFrames(const std::vector<void*>& addresses) {
    std::map<void*, std::string> names;
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byModule;
    for (void* address : addresses) {
        if (names.count(address) != 0) continue;
        Dl_info info{};
        // A return address: the call is the byte before it.
        void* call = static_cast<char*>(address) - 1;
        if (dladdr(call, &info) == 0 || info.dli_fname == nullptr) {
            names[address] = "??";
            continue;
        }
        // Stored first as a fallback: it stays if the temporary file, the pipe or addr2line gives
        // nothing better.
        names[address] = demangled(info.dli_sname);
        // addr2line needs the place within the module, not in memory: a call at 0x7f0000001234 in
        // a module loaded at 0x7f0000000000 becomes 0x1234.
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(call) - reinterpret_cast<uintptr_t>(info.dli_fbase);
        byModule[info.dli_fname].push_back({address, offset});
    }
    // readlink writes no terminator, so the buffer starts zeroed and its last byte is held back.
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    for (auto& [module, frames] : byModule) {
        std::string path = module;
        if (length > 0 && (path.empty() || path[0] != '/')) path = self;  // the program itself
        // The addresses go in through a file: a command line holds only so many.
        char list[] = "/tmp/ql-allocation-frames-XXXXXX";
        const int fd = mkstemp(list);
        if (fd < 0) continue;
        FILE* out = fdopen(fd, "w");
        for (const auto& frame : frames) std::fprintf(out, "0x%zx\n", static_cast<size_t>(frame.second));
        // Closing flushes the buffered addresses, which must be in the file before addr2line reads
        // it.
        std::fclose(out);
        const std::string command = "addr2line -C -f -p -e '" + path + "' < " + list + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) continue;
        char line[4096];
        // addr2line answers with one line per address in input order, so answers are matched to
        // frames by position alone.
        for (const auto& frame : frames) {
            if (std::fgets(line, sizeof(line), pipe) == nullptr) break;
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            const size_t at = text.rfind(" at ");
            std::string function = at != std::string::npos ? text.substr(0, at) : text;
            std::string place = at != std::string::npos ? text.substr(at + 4) : std::string();
            if (function == "??") function = names[frame.first];
            const size_t source = place.find("/tests/");
            const size_t game = place.find("/game/");
            const size_t platform = place.find("/platform/");
            // The order matters: "/src/tests/game/A.cpp:9" contains both "/tests/" and "/game/",
            // and trying tests first keeps "tests/game/A.cpp:9" rather than "game/A.cpp:9".
            for (size_t cut : {source, game, platform}) {
                if (cut != std::string::npos) {
                    place = place.substr(cut + 1);
                    break;
                }
            }
            names[frame.first] =
                place.empty() || place.rfind("??", 0) == 0 ? function : function + " (" + place + ")";
        }
        pclose(pipe);
        unlink(list);
    }
    return names;
}

bool isAllocatorFrame(const std::string& name) {
    return name.find("AllocationCounter::") != std::string::npos || name.rfind("operator new", 0) == 0 ||
           name.find("(anonymous namespace)::allocate") != std::string::npos;
}

// Only the start of the name is tested, so a project function taking a std:: argument does not
// match. Demangled template functions begin with their return type, hence the "void std::" case.
bool isLibraryFrame(const std::string& name) {
    return name.rfind("std::", 0) == 0 || name.rfind("__gnu_cxx::", 0) == 0 ||
           name.rfind("void std::", 0) == 0;
}

constexpr size_t kLineLength = 200;

}  // namespace

// The reserve comes before tCounter is set, so the counter's own memory is not counted.
AllocationCounter::AllocationCounter(std::size_t stacksToKeep) : _stacksToKeep(stacksToKeep) {
    _stacks.reserve(stacksToKeep);
    if (stacksToKeep > 0) {
        // The first backtrace loads the unwinder: done now, not inside a counted allocation.
        void* frames[2];
        backtrace(frames, 2);
    }
    tCounter = this;
}

AllocationCounter::~AllocationCounter() {
    tCounter = nullptr;
}

void AllocationCounter::noteAllocation(std::size_t bytes) {
    AllocationCounter* counter = tCounter;
    if (counter == nullptr) return;
    ++counter->_count;
    // The count goes on after the stacks are full. The limit also keeps push_back within the
    // reserved capacity; growing the vector would call operator new and re-enter this function.
    if (counter->_stacks.size() < counter->_stacksToKeep) counter->keepStack(bytes);
}

void AllocationCounter::keepStack(std::size_t bytes) {
    Stack stack;
    // Stacks deeper than kStackDepth lose their outermost callers.
    stack.depth = backtrace(stack.frames.data(), kStackDepth);
    stack.bytes = bytes;
    _stacks.push_back(stack);
}

std::string AllocationCounter::describeStacks(int frames) const {
    Paused paused;
    if (_stacks.empty()) return std::string();
    std::vector<void*> addresses;
    for (const Stack& stack : _stacks)
        addresses.insert(addresses.end(), stack.frames.begin(), stack.frames.begin() + stack.depth);
    const std::map<void*, std::string> names = nameFrames(addresses);

    // The same call stacks together, in the order first seen.
    std::vector<std::pair<std::vector<std::string>, std::pair<int, std::size_t>>> groups;
    // Stacks are compared by the lines shown, so two that differ only beyond `frames` lines share
    // a group, which reports the byte size of its first member.
    for (const Stack& stack : _stacks) {
        std::vector<std::string> lines;
        bool inAllocator = true;
        bool inLibrary = false;
        for (int i = 0; i < stack.depth && static_cast<int>(lines.size()) < frames; ++i) {
            std::string name = names.at(stack.frames[static_cast<size_t>(i)]);
            // Only the leading run of allocator frames is skipped; once another frame is seen,
            // later matches stay.
            if (inAllocator && isAllocatorFrame(name)) continue;
            inAllocator = false;
            // Of the standard library's frames only the innermost says something (what grew).
            const bool library = isLibraryFrame(name);
            // Frames run from innermost outwards, so a project frame between two library runs lets
            // the second run show its own first frame.
            if (library && inLibrary) continue;
            inLibrary = library;
            if (name.size() > kLineLength) name = name.substr(0, kLineLength) + "...";
            lines.push_back(name);
        }
        bool found = false;
        for (auto& group : groups) {
            if (group.first == lines) {
                ++group.second.first;
                found = true;
                break;
            }
        }
        if (!found) groups.push_back({lines, {1, stack.bytes}});
    }
    // A stable sort keeps groups of equal count in the order first seen.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    std::string text;
    for (const auto& group : groups) {
        text +=
            std::to_string(group.second.first) + " x " + std::to_string(group.second.second) + " bytes:\n";
        for (const std::string& line : group.first) text += "    " + line + "\n";
    }
    return text;
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// A failed request returns null here instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    AllocationCounter::noteAllocation(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    AllocationCounter::noteAllocation(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
// Memory from malloc and from posix_memalign is both released by free, so all the delete forms are
// alike. None of them lowers the count, which is of requests made, not of blocks still held.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
