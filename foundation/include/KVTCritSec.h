// CKVTCritSec: the one lock type of the plug-ins and control libraries, a
// recursive platform critical section. CKVTAutoLock holds one for a scope.
#pragma once

#include "plat/Sync.h"

class CKVTCritSec {
public:
    CKVTCritSec() { InitializeCriticalSection(&m_cs); }
    ~CKVTCritSec() { DeleteCriticalSection(&m_cs); }
    CKVTCritSec(const CKVTCritSec&) = delete;
    CKVTCritSec& operator=(const CKVTCritSec&) = delete;

    // Neither can fail: both always return TRUE.
    BOOL Lock() {
        EnterCriticalSection(&m_cs);
        return TRUE;
    }
    BOOL Unlock() {
        LeaveCriticalSection(&m_cs);
        return TRUE;
    }

private:
    CRITICAL_SECTION m_cs;
};

// Locks the given lock (never null) until the end of the scope.
class CKVTAutoLock {
public:
    explicit CKVTAutoLock(CKVTCritSec* lock) : m_pLock(lock) { m_pLock->Lock(); }
    ~CKVTAutoLock() { m_pLock->Unlock(); }
    CKVTAutoLock(const CKVTAutoLock&) = delete;
    CKVTAutoLock& operator=(const CKVTAutoLock&) = delete;

private:
    CKVTCritSec* m_pLock;
};
