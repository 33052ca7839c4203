// Unit paths onto the host: "\KVTFlash\$KVT$\Logo.cfg" (or with forward
// slashes, or relative, which counts from the root) becomes a host file name
// under PlatGetRoot(). Each component is looked up ignoring case against what
// exists: an entry spelt exactly as asked wins; otherwise the first entry in
// byte order of the host names that matches ignoring case. A component that
// does not exist keeps the spelling given, so that files can be created.
// The entries of the folders looked into are kept (FolderListings) until an
// entry of the folder comes, goes or is renamed, or the folder itself goes
// (and the existing paths resolved through them until anything changes);
// so is the status of a regular file asked for, until the file is written,
// its times or mode set, or it or a folder on its way changes; a path whose
// first missing component is missing from a kept listing does not exist,
// without asking the host again. Inside a file check scope (plat/File.h) the
// kernel's news of such changes are read at the scope's first look-up and
// after each change made through this platform; outside one, at every
// look-up.
//
// Also here: the program's own unit file name (GetModuleFileNameW).
#include "Paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "plat/File.h"
#include "plat/FolderStamp.h"
#include "plat/Module.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace platint {

std::u16string FoldName(const std::u16string& name) {
    std::u16string folded(name);
    for (WCHAR& c : folded) c = towlower(c);
    return folded;
}

namespace {

// The entries of host folders by their folded names, kept while nothing in
// the folder changes: an inotify watch on each folder kept, which the kernel
// fills before the changing call returns and which is read at every look-up,
// tells which to read again (an entry created, removed or moved, the folder
// removed or moved, which also drops the folders below it). A folder that
// cannot be watched is read at every look-up. The status of a regular file
// (not a link) found through kept listings is kept as well, with a watch on
// the file itself; a name missing from a kept listing is missing on disk
// (a path through a folder not kept is stated, as it may exist there).
std::atomic<uint64_t> g_ownChanges{0};  // files and folders changed through the platform

class FolderListings {
public:
    ~FolderListings() { Clear(); }

    // Each component's entry, from `dir` down, as the file header says: the
    // host name of the path. With `status`, its status as stat(2) gives it,
    // and `found` whether there was one: a path whose first missing component
    // is missing from a kept listing (all the folders above it kept too) does
    // not exist, which needs no stat.
    std::string Walk(std::string dir, const std::vector<std::u16string>& parts, struct stat* status = nullptr,
                     bool* found = nullptr) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReadChangesWhenDue();
        auto resolved = m_resolved.find(std::tie(dir, parts));
        if (resolved != m_resolved.end()) {
            if (status) *found = Status(resolved->second, true, *status);
            return resolved->second;
        }
        bool existing = true, kept = true;  // kept: every folder looked into
        std::string host = dir;
        for (const std::u16string& part : parts) {
            std::string entry;
            if (existing) {
                entry = Find(host, part);
                kept = kept && m_folders.count(host) != 0;
                existing = !entry.empty();
            }
            host += "/" + (existing ? entry : PlatToUtf8(part));
        }
        if (kept && existing) m_resolved.emplace(std::make_pair(std::move(dir), parts), host);
        if (status) *found = (existing || !kept) && Status(host, kept && existing, *status);
        return host;
    }

    // The stamp of the folder's kept listing, from `dir` down (0: not kept).
    uint64_t FolderStamp(std::string dir, const std::vector<std::u16string>& parts) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReadChangesWhenDue();
        for (const std::u16string& part : parts) {
            const std::string entry = Find(dir, part);
            if (entry.empty()) return 0;
            dir += "/" + entry;
        }
        Find(dir, u"");  // keeps the folder's own listing
        auto stamp = m_stamps.find(dir);
        return m_folders.count(dir) != 0 && stamp != m_stamps.end() ? stamp->second : 0;
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
        m_folders.clear();
        m_resolved.clear();
        m_stamps.clear();
        m_watched.clear();
        m_stats.clear();
        m_statWatches.clear();
    }

private:
    // Host names that fold alike, in byte order.
    using Listing = std::map<std::u16string, std::vector<std::string>>;
    // Resolved paths by the folder they start from and their components,
    // looked up without copying them.
    struct ByStartAndParts {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        }
    };
    static constexpr uint32_t kEvents =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    static constexpr uint32_t kFileEvents =
        IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;

    // The status of a file: kept, or taken (and kept when `keep`, the folders
    // on its way being kept, and the file a regular one that can be watched).
    bool Status(const std::string& file, bool keep, struct stat& status) {
        auto kept = m_stats.find(file);
        if (kept != m_stats.end()) {
            status = kept->second;
            return true;
        }
        if (lstat(file.c_str(), &status) != 0) return false;
        if (S_ISLNK(status.st_mode)) return stat(file.c_str(), &status) == 0;
        if (!keep || !S_ISREG(status.st_mode) || m_fd < 0) return true;
        // Watched, then looked at again: no change after the status kept is
        // missed. (Added to what a watch of the same entry listens for.)
        const int watch = inotify_add_watch(m_fd, file.c_str(), kFileEvents | IN_MASK_ADD);
        if (watch < 0) return true;
        if (lstat(file.c_str(), &status) != 0) return false;
        if (S_ISLNK(status.st_mode)) return stat(file.c_str(), &status) == 0;
        if (S_ISREG(status.st_mode)) {
            m_statWatches[watch].insert(file);
            m_stats[file] = status;
        }
        return true;
    }

    static bool Read(const std::string& dir, Listing& listing) {
        DIR* d = opendir(dir.c_str());
        if (!d) return false;
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") listing[FoldName(PlatFromUtf8(name))].push_back(name);
        }
        closedir(d);
        for (auto& entry : listing) std::sort(entry.second.begin(), entry.second.end());
        return true;
    }

    std::string Find(const std::string& dir, const std::u16string& component) {
        auto kept = m_folders.find(dir);
        Listing read;
        const Listing* listing = kept != m_folders.end() ? &kept->second : nullptr;
        if (!listing) {
            // Watched before it is read, so no change after the read is missed.
            if (m_fd < 0) m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            const int watch = m_fd >= 0 ? inotify_add_watch(m_fd, dir.c_str(), kEvents) : -1;
            if (!Read(dir, read)) return {};
            listing = &read;
            if (watch >= 0) {
                m_watched[watch].insert(dir);
                listing = &(m_folders[dir] = std::move(read));
                m_stamps[dir] = ++m_lastStamp;
            }
        }
        auto names = listing->find(FoldName(component));
        if (names == listing->end()) return {};
        const std::string exact = PlatToUtf8(component);
        for (const std::string& name : names->second)
            if (name == exact) return exact;
        return names->second.front();
    }

    // Outside a file check scope at every look-up; inside one at its first
    // and after each change made through the platform.
    void ReadChangesWhenDue() {
        const uint64_t scope = PlatFileCheckScope();
        const uint64_t changes = g_ownChanges.load();
        if (scope != 0 && scope == m_readScope && changes == m_readChanges) return;
        ReadChanges();
        m_readScope = scope;
        m_readChanges = changes;
    }

    void ReadChanges() {
        if (m_fd < 0) return;
        alignas(inotify_event) char events[4096];
        ssize_t size;
        while ((size = read(m_fd, events, sizeof events)) > 0) {
            m_resolved.clear();
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                Forget(event->wd, (event->mask & IN_IGNORED) != 0);
                ForgetStatus(event->wd, (event->mask & IN_IGNORED) != 0);
                if (event->mask & IN_Q_OVERFLOW) {
                    m_folders.clear();
                    m_stats.clear();
                }
            }
            // A read hands over every queued event that fits: room left for
            // the largest one means none was left.
            if (sizeof events - static_cast<size_t>(size) >= sizeof(inotify_event) + NAME_MAX + 1) break;
        }
    }

    // Drops the listings of the watch's folders and of every folder below them.
    void Forget(int watch, bool watchGone) {
        auto watched = m_watched.find(watch);
        if (watched == m_watched.end()) return;
        for (const std::string& dir : watched->second) {
            m_folders.erase(dir);
            const std::string below = dir + "/";
            for (auto it = m_folders.lower_bound(below); it != m_folders.end() && it->first.compare(0, below.size(), below) == 0;)
                it = m_folders.erase(it);
            for (auto it = m_stats.lower_bound(below); it != m_stats.end() && it->first.compare(0, below.size(), below) == 0;)
                it = m_stats.erase(it);
        }
        if (watchGone) m_watched.erase(watched);
    }

    // Drops the kept status of the watch's files.
    void ForgetStatus(int watch, bool watchGone) {
        auto watched = m_statWatches.find(watch);
        if (watched == m_statWatches.end()) return;
        for (const std::string& file : watched->second) m_stats.erase(file);
        if (watchGone)
            m_statWatches.erase(watched);
        else
            watched->second.clear();
    }

    std::mutex m_mutex;
    int m_fd = -1;
    uint64_t m_readScope = 0;    // the file check scope of the last read of the changes
    uint64_t m_readChanges = 0;  // g_ownChanges at that read
    std::map<std::string, Listing> m_folders;
    // Existing paths resolved through kept listings alone, by the folder they
    // start from and their components: dropped at any change read.
    std::map<std::pair<std::string, std::vector<std::u16string>>, std::string, ByStartAndParts> m_resolved;
    std::map<std::string, uint64_t> m_stamps;  // a kept listing's stamp, new at each read
    uint64_t m_lastStamp = 0;
    std::map<int, std::set<std::string>> m_watched;  // a watch -> the folders it stands for
    std::map<std::string, struct stat> m_stats;      // kept status by host file name
    std::map<int, std::set<std::string>> m_statWatches;  // a file's watch -> the names it was kept under
};

FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

std::string RootFolder() {
    std::string root = PlatGetRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root.empty() ? std::string(".") : root;
}

std::string VolumeKey(const std::vector<std::u16string>& parts, size_t count) {
    return count == 0 ? std::string() : PlatToUtf8(FoldName(parts[0]));
}

}  // namespace

void ForgetFolderListings() { Listings().Clear(); }

void FilesChanged() { ++g_ownChanges; }

bool IsRegistryFile(const std::u16string& rootEntry) {
    static const std::u16string prefix = PlatFromUtf8(kRegistryFileName);
    return rootEntry.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), rootEntry.begin(),
                                                          [](WCHAR p, WCHAR c) { return towlower(c) == p; });
}

namespace {

// The components of a unit path, "." and ".." taken away, or the error that
// refuses it (ResolveUnitPath's).
DWORD UnitParts(LPCWSTR unitPath, std::vector<std::u16string>& parts) {
    if (!unitPath) return ERROR_INVALID_PARAMETER;
    const size_t length = wcslen(unitPath);
    if (length >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
    size_t start = 0;  // of the component being read
    for (size_t i = 0; i <= length; ++i) {
        const WCHAR c = unitPath[i];
        if (c != u'\\' && c != u'/' && c != 0) {
            if (c < 0x20) return ERROR_INVALID_NAME;
            continue;
        }
        const std::u16string_view component(unitPath + start, i - start);
        start = i + 1;
        if (component == u"..") {
            if (parts.empty()) return ERROR_ACCESS_DENIED;
            parts.pop_back();
        } else if (!component.empty() && component != u".") {
            parts.emplace_back(component);
        }
    }
    if (!parts.empty() && IsRegistryFile(parts[0])) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ResolveUnitPath(LPCWSTR unitPath, HostPath& out) {
    std::vector<std::u16string> parts;
    if (DWORD error = UnitParts(unitPath, parts)) return error;
    out.host = Listings().Walk(RootFolder(), parts);
    out.volume = VolumeKey(parts, parts.size());
    out.fileVolume = VolumeKey(parts, parts.size() > 1 ? parts.size() - 1 : 0);
    out.leaf = parts.empty() ? std::string() : PlatToUtf8(parts.back());
    out.isRoot = parts.empty();
    return ERROR_SUCCESS;
}

}  // namespace platint

PLAT_API std::string PlatHostPath(LPCWSTR unitPath) {
    platint::HostPath path;
    return platint::ResolveUnitPath(unitPath, path) == ERROR_SUCCESS ? path.host : std::string();
}

PLAT_API uint64_t PlatFolderStamp(LPCWSTR unitFolder) {
    std::vector<std::u16string> parts;
    if (platint::UnitParts(unitFolder, parts) != ERROR_SUCCESS) return 0;
    return platint::Listings().FolderStamp(platint::RootFolder(), parts);
}

PLAT_API bool PlatHostFileStatus(LPCWSTR unitPath, std::string& host, struct stat& status) {
    std::vector<std::u16string> parts;
    if (platint::UnitParts(unitPath, parts) != ERROR_SUCCESS) {
        host.clear();
        return false;
    }
    bool found = false;
    host = platint::Listings().Walk(platint::RootFolder(), parts, &status, &found);
    return found;
}

namespace {

const char16_t kDefaultModuleFileName[] = u"\\Windows\\KVTHost.exe";

std::mutex g_moduleMutex;
std::u16string g_moduleFileName = kDefaultModuleFileName;
// Counts the changes of the name, so that each thread keeps its copy of it
// until the next one (the name is asked for far more often than it is set).
std::atomic<uint64_t> g_moduleFileNameChanges{0};

const std::u16string& ProgramFileName() {
    thread_local uint64_t changes = UINT64_MAX;
    thread_local std::u16string name;
    const uint64_t now = g_moduleFileNameChanges.load(std::memory_order_acquire);
    if (changes != now) {
        std::lock_guard<std::mutex> lock(g_moduleMutex);
        name = g_moduleFileName;
        changes = g_moduleFileNameChanges.load(std::memory_order_relaxed);
    }
    return name;
}

// A loaded module's unit name: the program's folder and the module's base name
// with ".dll", since every module is found through the module folders by its
// base name alone ("\Windows\KVTSkinManger.dll" for KVTSkinManger.so).
std::u16string ModuleUnitName(HMODULE module) {
    const std::string host = PlatModuleHostPath(module);
    if (host.empty()) return {};
    std::string base = host.substr(host.find_last_of('/') + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    std::u16string name = ProgramFileName();
    name.resize(name.find_last_of(u'\\') + 1);  // npos + 1 == 0: no folder
    return name + PlatFromUtf8(base) + u".dll";
}

}  // namespace

PLAT_API void PlatSetModuleFileName(LPCWSTR unitPath) {
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    g_moduleFileName = unitPath && *unitPath ? unitPath : kDefaultModuleFileName;
    g_moduleFileNameChanges.fetch_add(1, std::memory_order_release);
}

namespace platint {
void ResetModuleFileName() { PlatSetModuleFileName(nullptr); }
}  // namespace platint

DWORD platint::CopyFileName(const std::u16string& name, LPWSTR buf, DWORD size) {
    if (!buf || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (name.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (name.size() >= size) {
        name.copy(buf, size - 1);
        buf[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    name.copy(buf, name.size());
    buf[name.size()] = 0;
    return static_cast<DWORD>(name.size());
}

PLAT_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buf, DWORD size) {
    if (module) return platint::CopyFileName(ModuleUnitName(module), buf, size);
    return platint::CopyFileName(ProgramFileName(), buf, size);
}
