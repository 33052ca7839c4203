// The in-process server's entry points: the class object of the skin manager
// and its registration.
#include "SkinManager.h"

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return plat::ServeClassObject<plat::ClassFactoryOf<kskin::CKSkinManager>>(CLSID_KSkinManger, clsid, riid, ppv);
}

KVT_EXPORT HRESULT DllRegisterServer() {
    return PlatRegisterInprocServer(CLSID_KSkinManger, KSKINMANGER_PROGID,
                                    reinterpret_cast<const void*>(&DllRegisterServer));
}
