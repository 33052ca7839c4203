// Tells whether a file, or any folder on its way down from a root, may have
// changed: written, its times or mode set, moved, removed, or an entry created,
// moved or removed in one of the folders under a name that, ignoring case,
// is the next one on the way (which may change what the name looked up
// ignoring case stands for); other entries of the folders coming and going
// change nothing. The kernel queues what a process does to them before its
// call returns, so a check made after a change always sees it. Where nothing
// can be watched every check says "changed".
#pragma once

#include <map>
#include <set>
#include <string>

struct inotify_event;

namespace kskin {

class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches `root`, each folder below it on the way to `file` and the file;
    // false when one of them cannot be watched (or `file` is not below root).
    bool Watch(const std::string& root, const std::string& file);
    // True when something watched may have changed since the last call.
    bool Changed();

private:
    // Whether an event may change a watched file or its way.
    bool Matters(const inotify_event& event) const;

    int m_fd;
    std::map<int, std::set<std::string>> m_ways;  // a folder's watch -> the names on a way through it, folded
};

}  // namespace kskin
