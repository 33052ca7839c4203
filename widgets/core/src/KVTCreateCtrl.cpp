// The library's one export: creates a control by class id.
#include <new>

#include "KVTButton.h"

namespace {

typedef CKVTCtrl* (*CtrlMaker)();

template <class T>
CKVTCtrl* Make() {
    return new T;
}

// Every class id of the library, in the order they are compared. A class
// without a maker is not built yet and is refused like an unknown id.
struct CtrlClass {
    const GUID* pClsid;
    CtrlMaker pfnMake;
};
const CtrlClass kCtrlClasses[] = {
    {&CLSID_KVTListCtrl, nullptr},    {&CLSID_KVTSlider, nullptr},      {&CLSID_KVTButton, Make<CKVTButton>},
    {&CLSID_KVTLable, nullptr},       {&CLSID_KVTCheckBox, nullptr},    {&CLSID_KVTLcdLable, nullptr},
    {&CLSID_KVTListOne, nullptr},     {&CLSID_KVTFileList, nullptr},    {&CLSID_KVTCalendar, nullptr},
    {&CLSID_KVTClock, nullptr},       {&CLSID_KVTScrollLable, nullptr}, {&CLSID_KVTArea, nullptr},
    {&CLSID_KVTHistogram, nullptr},   {&CLSID_KVTButtonEx, nullptr},    {&CLSID_KVTScrollList, nullptr},
    {&CLSID_KVTImageLable, nullptr},  {&CLSID_KVTRadioSlider, nullptr}, {&CLSID_KVTHandWrite, nullptr},
    {&CLSID_KVTItemBar, nullptr},
};

}  // namespace

KVT_EXPORT HRESULT KVTCreateCtrlEx(REFCLSID rclsid, void** ppv) {
    if (!ppv) return 1;
    for (const CtrlClass& cls : kCtrlClasses) {
        if (*cls.pClsid != rclsid) continue;
        if (!cls.pfnMake) return 1;
        CKVTCtrl* pCtrl = nullptr;
        try {
            pCtrl = cls.pfnMake();
        } catch (const std::bad_alloc&) {
            return 1;
        }
        void* pOut = nullptr;
        HRESULT hr = pCtrl->QueryInterface(IID_IKVTCtrlBase, &pOut);
        if (FAILED(hr)) {
            delete pCtrl;
            return hr;
        }
        *ppv = pOut;
        return hr;
    }
    return 1;
}
