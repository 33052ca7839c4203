// A stand-in in-process COM server for the foundation's tests, built three
// ways: with FOUND_SERVER_REGISTERS its DllRegisterServer registers the test
// class; with FOUND_SERVER_REGISTERS_NOTHING it has a DllRegisterServer that
// registers nothing; with neither it has no DllRegisterServer at all.
#include "Platform.h"
#include "TestServerIds.h"

namespace {

class Thing : public IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown) return E_NOINTERFACE;
        AddRef();
        *ppv = this;
        return S_OK;
    }
    ULONG AddRef() override { return InterlockedIncrement(&m_ref); }
    ULONG Release() override {
        LONG left = InterlockedDecrement(&m_ref);
        if (left == 0) delete this;
        return left;
    }

private:
    virtual ~Thing() = default;
    LONG m_ref = 1;
};

// Lives as long as the module; its count is not kept.
class Factory : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = riid == IID_IUnknown || riid == IID_IClassFactory ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        Thing* thing = new Thing;
        HRESULT hr = thing->QueryInterface(riid, ppv);
        thing->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (clsid != CLSID_FoundThing) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, ppv);
}

#if defined(FOUND_SERVER_REGISTERS)
KVT_EXPORT HRESULT DllRegisterServer() {
    return PlatRegisterInprocServer(CLSID_FoundThing, FOUND_THING_PROGID, reinterpret_cast<const void*>(&g_factory));
}
#elif defined(FOUND_SERVER_REGISTERS_NOTHING)
KVT_EXPORT HRESULT DllRegisterServer() { return S_OK; }
#endif
