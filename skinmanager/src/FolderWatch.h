// Tells whether a file, or any folder on its way down from a root, may have
// changed: written, its times or mode set, moved, removed, or an entry created,
// moved or removed in one of the folders (which may change what a name
// looked up ignoring case stands for). The kernel queues what a process does
// to them before its call returns, so a check made after a change always sees
// it. Where nothing can be watched every check says "changed".
#pragma once

#include <string>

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
    int m_fd;
};

}  // namespace kskin
