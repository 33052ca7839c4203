// A stand-in in-process COM server for the foundation's tests, built three
// ways: with FOUND_SERVER_REGISTERS its DllRegisterServer registers the test
// class; with FOUND_SERVER_REGISTERS_NOTHING it has a DllRegisterServer that
// registers nothing; with neither it has no DllRegisterServer at all.
#include "Platform.h"
#include "TestServerIds.h"

namespace {

class Thing : public plat::RefCounted<IUnknown> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv, {{IID_IUnknown, static_cast<IUnknown*>(this)}});
    }
};

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return plat::ServeClassObject<plat::ClassFactoryOf<Thing>>(CLSID_FoundThing, clsid, riid, ppv);
}

#if defined(FOUND_SERVER_REGISTERS)
KVT_EXPORT HRESULT DllRegisterServer() {
    return PlatRegisterInprocServer(CLSID_FoundThing, FOUND_THING_PROGID,
                                    reinterpret_cast<const void*>(&DllGetClassObject));
}
#elif defined(FOUND_SERVER_REGISTERS_NOTHING)
KVT_EXPORT HRESULT DllRegisterServer() { return S_OK; }
#endif
