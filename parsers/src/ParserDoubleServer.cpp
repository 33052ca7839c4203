// The in-process server of every parser double: the class ids that the kit
// registered are made by the kit's factories.
#include "KVTRecordingParser.h"

namespace {

class CDoubleFactory final : public plat::ClassFactory {
public:
    explicit CDoubleFactory(REFCLSID clsid) : m_clsid(clsid) {}

protected:
    HRESULT CreateObject(REFIID riid, void** ppv) override {
        return kvtparsers::CreateParserDouble(m_clsid, riid, ppv);
    }

private:
    CLSID m_clsid;
};

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return plat::NewComObject<CDoubleFactory>(riid, ppv, clsid);
}

// Registration is per class (RegisterParserDouble); nothing to do here.
KVT_EXPORT HRESULT DllRegisterServer() { return S_OK; }
