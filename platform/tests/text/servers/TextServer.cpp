// A small in-process COM server: one class, ITextCounter, registered by its
// DllRegisterServer under the program id "KvtText.Counter".
#include "TextServer.h"

#include <atomic>

namespace {

std::atomic<int> g_live{0};

// Reference counting and QueryInterface for an object with one interface I.
template <class I>
class Object : public I {
public:
    Object(REFIID iid) : m_iid(iid) { ++g_live; }
    virtual ~Object() { --g_live; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid != IID_IUnknown && riid != m_iid) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *ppv = static_cast<I*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

private:
    IID m_iid;
    std::atomic<ULONG> m_refs{1};
};

class Counter : public Object<ITextCounter> {
public:
    Counter() : Object(IID_ITextCounter) {}
    int Next() override { return ++m_value; }

private:
    int m_value = 0;
};

class Factory : public Object<IClassFactory> {
public:
    Factory() : Object(IID_IClassFactory) {}
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto counter = plat::ComPtr<ITextCounter>::Adopt(new Counter);
        return counter->QueryInterface(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

const int kAnchor = 0;

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (clsid != CLSID_TextCounter) return CLASS_E_CLASSNOTAVAILABLE;
    auto factory = plat::ComPtr<IClassFactory>::Adopt(new Factory);
    return factory->QueryInterface(riid, ppv);
}

KVT_EXPORT HRESULT DllRegisterServer() {
    return PlatRegisterInprocServer(CLSID_TextCounter, TEXT_COUNTER_PROGID, &kAnchor);
}

KVT_EXPORT int TextLiveObjects() { return g_live; }
