// Files the framework reads: layout and language files, named by a bare name
// (taken from the program folder, ProgramFilePath) or by a full unit path.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KVTHelpers.h"
#include "Platform.h"

namespace kvtframe {

// The content of a unit file, or of the host file it stands for; false when
// it cannot be read. A host file read knowing its size (not 0; from a stat
// just taken) asks for one byte more, and a read that comes back short at
// that size ends it without asking again.
bool ReadUnitFile(const std::u16string& unitPath, std::string& bytes);
bool ReadHostFile(const std::string& hostPath, std::string& bytes, size_t size = 0);

// Parsed files, kept while the file on disk keeps its size and time. A file
// that cannot be read or parsed gives null (and is asked again next time);
// `read`, when asked for, tells the two apart: whether the file was there and
// read. In a file check scope (plat/File.h) a name is looked at once: asked
// again there, it gives what it gave.
template <class T>
class FileCache {
public:
    using Parser = std::function<std::shared_ptr<const T>(const std::u16string& unitPath, const std::string& bytes)>;
    explicit FileCache(Parser parser) : m_parser(std::move(parser)) {}

    std::shared_ptr<const T> Get(const std::u16string& unitPath, bool* read = nullptr) {
        const uint64_t scope = PlatFileCheckScope();
        if (scope != 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto seen = m_seen.find(unitPath);
            if (seen != m_seen.end() && seen->second.scope == scope) {
                if (read) *read = seen->second.read;
                return seen->second.value;
            }
        }
        bool wasRead = false;
        std::shared_ptr<const T> value = Look(unitPath, wasRead);
        if (scope != 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen[unitPath] = Seen{scope, value, wasRead};
        }
        if (read) *read = wasRead;
        return value;
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
        m_seen.clear();
    }

private:
    // The file as it is on disk now: kept, or read and parsed (`read` whether
    // it was there and read).
    std::shared_ptr<const T> Look(const std::u16string& unitPath, bool& read) {
        std::string host;
        struct stat st {};
        const bool found = PlatHostFileStatus(unitPath.c_str(), host, st) && S_ISREG(st.st_mode);
        const Stamp stamp{st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        std::lock_guard<std::mutex> lock(m_mutex);
        if (found) {
            auto it = m_entries.find(host);
            read = it != m_entries.end() && it->second.stamp == stamp;
            if (read) return it->second.value;
        }
        std::string bytes;
        std::shared_ptr<const T> value;
        read = found && ReadHostFile(host, bytes, static_cast<size_t>(st.st_size));
        if (read) value = m_parser(unitPath, bytes);
        if (value)
            m_entries[host] = Entry{stamp, value};
        else
            m_entries.erase(host);
        return value;
    }

    // A file's size and modification time.
    struct Stamp {
        off_t size;
        time_t seconds;
        long nanoseconds;
        bool operator==(const Stamp& o) const {
            return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds;
        }
    };
    struct Entry {
        Stamp stamp;
        std::shared_ptr<const T> value;
    };
    // What a unit path gave in the file check scope it was last asked in.
    struct Seen {
        uint64_t scope;
        std::shared_ptr<const T> value;
        bool read;
    };
    Parser m_parser;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::map<std::u16string, Seen> m_seen;
};

// Whether a file name kept is the one asked (compared as they go, without
// measuring the one asked first).
inline bool IsName(const std::u16string& kept, LPCWSTR asked) {
    size_t i = 0;
    for (; i < kept.size(); ++i)
        if (kept[i] != asked[i]) return false;
    return asked[i] == 0;
}

// What a thread found in its file check scope, by the name asked: there a
// name is looked up once. Kept until the thread's next scope, or until the
// count of its cache's clears changes.
template <class Found>
class ScopeFinds {
public:
    // This thread's finds in its scope (null outside one), given the count
    // of clears so far.
    std::vector<Found>* Now(uint64_t clears) {
        const uint64_t scope = PlatFileCheckScope();
        if (scope == 0) return nullptr;
        if (m_scope != scope || m_clears != clears) {
            m_found.clear();
            m_scope = scope;
            m_clears = clears;
        }
        return &m_found;
    }

private:
    uint64_t m_scope = 0;
    uint64_t m_clears = 0;
    std::vector<Found> m_found;
};

}  // namespace kvtframe
