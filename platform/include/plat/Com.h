// The COM run-time of the unit: GUIDs, IUnknown, class factories and in-process
// servers registered in the registry the COM way.
//
// A server's DllRegisterServer calls PlatRegisterInprocServer, which writes
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 = module and, for a program id,
// HKEY_CLASSES_ROOT\<progid>\CLSID = {clsid}. CoCreateInstance loads the
// registered module and asks its DllGetClassObject; an unregistered class fails
// with REGDB_E_CLASSNOTREG, a registered module that cannot be loaded with
// CO_E_DLLNOTFOUND, one without DllGetClassObject with CO_E_ERRORINDLL.
// CLSIDFromProgID fails with CO_E_CLASSSTRING for an unknown program id.
#pragma once

#include <atomic>
#include <initializer_list>
#include <utility>

#include "plat/Error.h"
#include "plat/Types.h"

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001u)
#define E_NOINTERFACE ((HRESULT)0x80004002u)
#define E_POINTER ((HRESULT)0x80004003u)
#define E_FAIL ((HRESULT)0x80004005u)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFu)
#define E_OUTOFMEMORY ((HRESULT)0x8007000Eu)
#define E_INVALIDARG ((HRESULT)0x80070057u)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110u)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111u)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154u)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3u)
#define CO_E_DLLNOTFOUND ((HRESULT)0x800401F8u)
#define CO_E_ERRORINDLL ((HRESULT)0x800401F9u)
#define SELFREG_E_CLASS ((HRESULT)0x80040201u)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define CLSCTX_INPROC_SERVER 0x1u
#define COINIT_MULTITHREADED 0x0u
#define COINIT_APARTMENTTHREADED 0x2u

// A GUID constant: PLAT_GUID(IID_X, 0x5D4971A3, 0x0102, 0x4A77, 0x86, 0xEB, ...).
#define PLAT_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

PLAT_GUID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
PLAT_GUID(IID_IClassFactory, 0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

// Exports of an in-process server module.
typedef HRESULT (*PFN_DllGetClassObject)(REFCLSID clsid, REFIID riid, void** ppv);
typedef HRESULT (*PFN_DllRegisterServer)();

PLAT_API HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
PLAT_API void CoUninitialize();
PLAT_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);
PLAT_API HRESULT CLSIDFromProgID(LPCWSTR progId, CLSID* clsid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hex digits in either case.
PLAT_API HRESULT CLSIDFromString(LPCWSTR text, CLSID* clsid);
#define IIDFromString CLSIDFromString
// Writes the 38-character upper-case form and its terminator; returns 39, or 0
// when size is too small.
PLAT_API int StringFromGUID2(REFGUID guid, LPWSTR buf, int size);

// Registration helpers for servers. module: any address inside the server.
PLAT_API HRESULT PlatRegisterInprocServer(REFCLSID clsid, LPCWSTR progId, const void* addressInModule);
PLAT_API HRESULT PlatUnregisterInprocServer(REFCLSID clsid, LPCWSTR progId);

namespace plat {

// Owning interface pointer: releases what it holds.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already owns.
    static ComPtr Adopt(T* p) {
        ComPtr r;
        r.m_p = p;
        return r;
    }
    ComPtr(const ComPtr& o) : m_p(o.m_p) {
        if (m_p) m_p->AddRef();
    }
    ComPtr(ComPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out parameters: releases what is held and returns the slot.
    T** Put() {
        Reset();
        return &m_p;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    T* Detach() {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }

private:
    T* m_p = nullptr;
};

// ---------------------------------------------------------------------------
// Building blocks for our own COM objects.

// One interface an object answers: its id and the object seen as it.
struct ComInterface {
    template <class I>
    ComInterface(REFIID id, I* object) : iid(id), pointer(object), unknown(object) {}
    const IID& iid;
    void* pointer;
    IUnknown* unknown;
};

// QueryInterface over the interfaces an object answers: IID_IUnknown gives the
// first of them. What is handed out carries a new reference; for any other id
// *ppv is cleared and the result is E_NOINTERFACE.
inline HRESULT AnswerInterface(REFIID riid, void** ppv, std::initializer_list<ComInterface> answers) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (const ComInterface& answer : answers) {
        if (riid == answer.iid || (riid == IID_IUnknown && &answer == answers.begin())) {
            answer.unknown->AddRef();
            *ppv = answer.pointer;
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

// Counting for objects on the heap: the creator holds the first reference,
// any thread may add or release one, and the last Release deletes the object.
template <class... Interfaces>
class RefCounted : public Interfaces... {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    std::atomic<ULONG> m_refs{1};
};

// Objects that outlive all their users (parts of the host program): nothing
// is counted and Release never deletes.
template <class... Interfaces>
class Uncounted : public Interfaces... {
public:
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};

// Makes a new T (which starts with one reference) and hands out its interface
// riid; a T that does not answer riid is deleted at once.
template <class T, class... Args>
HRESULT NewComObject(REFIID riid, void** ppv, Args&&... args) {
    if (!ppv) return E_POINTER;
    return ComPtr<T>::Adopt(new T(std::forward<Args>(args)...))->QueryInterface(riid, ppv);
}

// A class object: refuses aggregation and leaves the making to CreateObject.
class ClassFactory : public RefCounted<IClassFactory> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return AnswerInterface(riid, ppv, {{IID_IClassFactory, static_cast<IClassFactory*>(this)}});
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return CreateObject(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

protected:
    // Makes one object and hands out its interface riid (ppv is not null).
    virtual HRESULT CreateObject(REFIID riid, void** ppv) = 0;
};

// The class object of a class T made by its default constructor.
template <class T>
class ClassFactoryOf : public ClassFactory {
protected:
    HRESULT CreateObject(REFIID riid, void** ppv) override { return NewComObject<T>(riid, ppv); }
};

// DllGetClassObject of a server with one class, served: a new Factory (a
// class object type) for that class id, CLASS_E_CLASSNOTAVAILABLE for others.
template <class Factory>
HRESULT ServeClassObject(REFCLSID served, REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (clsid != served) return CLASS_E_CLASSNOTAVAILABLE;
    return NewComObject<Factory>(riid, ppv);
}

}  // namespace plat
