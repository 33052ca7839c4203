/*
 * Watches a file and its parent folders through one non-blocking inotify descriptor. Watch
 * records, for each folder's watch, the folded names that lead on towards a file, and Changed
 * drains the queue and lets Matters weigh the events against those names.
 */
#include "FolderWatch.h"

#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

namespace kskin {

namespace {

constexpr uint32_t kEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                             IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// Entry names as the unit compares them: ignoring the case of ASCII letters.
std::string Folded(const char* name, size_t size) {
    std::string folded(name, size);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

FolderWatch::FolderWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
    if (m_fd >= 0) close(m_fd);
}

bool FolderWatch::Watch(const std::string& root, const std::string& file) {
    if (m_fd < 0 || root.empty() || file.size() <= root.size() || file.compare(0, root.size(), root) != 0 ||
        file[root.size()] != '/')
        return false;
    // With root "/r" and file "/r/A/b.png", the first pass watches "/r" for the name "a" and the
    // second "/r/A" for "b.png". Adding a folder again yields the same watch number, so names from
    // several calls gather in one set.
    for (size_t end = root.size(); end != std::string::npos;) {
        const size_t next = file.find('/', end + 1);
        const int folder = inotify_add_watch(m_fd, file.substr(0, end).c_str(), kEvents);
        if (folder < 0) return false;
        const size_t nameEnd = next == std::string::npos ? file.size() : next;
        m_ways[folder].insert(Folded(file.data() + end + 1, nameEnd - end - 1));
        end = next;
    }
    return inotify_add_watch(m_fd, file.c_str(), kEvents) >= 0;
}

bool FolderWatch::Changed() {
    if (m_fd < 0) return true;
    alignas(inotify_event) char events[4096];
    bool changed = false;
    ssize_t size;
    // Reading goes on after a change is found, so that old events do not answer the next call; an
    // empty queue makes read fail and ends the loop.
    while ((size = read(m_fd, events, sizeof events)) > 0) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            changed = changed || Matters(*event);
        }
        // A read hands over every queued event that fits: room left for the
        // largest one means none was left.
        if (sizeof events - static_cast<size_t>(size) >= sizeof(inotify_event) + NAME_MAX + 1) break;
    }
    return changed;
}

bool FolderWatch::Matters(const inotify_event& event) const {
    if (event.len == 0) return true;  // the file itself, a folder itself, or a lost queue
    auto way = m_ways.find(event.wd);
    // The kernel pads names with null bytes, which strnlen cuts off. A watch without recorded
    // names counts as a change.
    return way == m_ways.end() || way->second.count(Folded(event.name, strnlen(event.name, event.len))) != 0;
}

}  // namespace kskin
