#include "FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace kskin {

namespace {

constexpr uint32_t kEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                             IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderWatch::FolderWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
    if (m_fd >= 0) close(m_fd);
}

bool FolderWatch::Watch(const std::string& root, const std::string& file) {
    if (m_fd < 0 || root.empty() || file.size() <= root.size() || file.compare(0, root.size(), root) != 0 ||
        file[root.size()] != '/')
        return false;
    for (size_t end = root.size(); end != std::string::npos; end = file.find('/', end + 1))
        if (inotify_add_watch(m_fd, file.substr(0, end).c_str(), kEvents) < 0) return false;
    return inotify_add_watch(m_fd, file.c_str(), kEvents) >= 0;
}

bool FolderWatch::Changed() {
    if (m_fd < 0) return true;
    alignas(inotify_event) char events[4096];
    bool changed = false;
    while (read(m_fd, events, sizeof events) > 0) changed = true;
    return changed;
}

}  // namespace kskin
