// The in-process server of every parser double: the class ids that the kit
// registered are made by the kit's factories.
#include <atomic>

#include "KVTRecordingParser.h"

namespace {

class CDoubleFactory final : public IClassFactory {
public:
    explicit CDoubleFactory(REFCLSID clsid) : m_clsid(clsid) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_ref; }
    ULONG Release() override {
        ULONG left = --m_ref;
        if (left == 0) delete this;
        return left;
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        return kvtparsers::CreateParserDouble(m_clsid, riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    CLSID m_clsid;
    std::atomic<ULONG> m_ref{1};
};

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    CDoubleFactory* factory = new CDoubleFactory(clsid);
    HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

// Registration is per class (RegisterParserDouble); nothing to do here.
KVT_EXPORT HRESULT DllRegisterServer() { return S_OK; }
