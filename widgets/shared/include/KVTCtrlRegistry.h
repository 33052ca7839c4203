// Per-class list of live controls, through which timer callbacks (which carry
// only a timer id) find their control.
//
// The list is guarded by its own lock: multimedia-timer callbacks walk it on
// the timer thread while the user-interface thread constructs and destroys
// controls. The lock is recursive so that work done for a found control may
// construct or destroy controls of the same class on the same thread.
//
// A class whose multimedia-timer callback acts on the control it finds stops
// those timers in its destructor before it leaves the registry, and without
// holding the control's own lock: timeKillEvent waits for a running callback,
// which may itself be waiting for that lock.
#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

template <class T>
class CKVTCtrlRegistry {
public:
    void Add(T* p) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_items.push_back(p);
    }

    // Removes the first entry equal to p.
    void Remove(T* p) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        auto it = std::find(m_items.begin(), m_items.end(), p);
        if (it != m_items.end()) m_items.erase(it);
    }

    // Calls fn(entry) for the first entry, from the front, for which
    // match(entry) holds, with the list locked; returns whether one was found.
    template <class Match, class Fn>
    bool ForFirst(Match match, Fn fn) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (T* p : m_items) {
            if (match(p)) {
                fn(p);
                return true;
            }
        }
        return false;
    }

    // Calls fn(entry) for every entry, with the list locked.
    template <class Fn>
    void ForEach(Fn fn) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (T* p : m_items) fn(p);
    }

    bool Contains(const T* p) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return std::find(m_items.begin(), m_items.end(), p) != m_items.end();
    }

private:
    std::recursive_mutex m_lock;
    std::vector<T*> m_items;
};
