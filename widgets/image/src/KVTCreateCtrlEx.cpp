// The library's one export: creates a control by class id.
#include "KVTAnimation.h"
#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"
#include "KVTFreqValue.h"
#include "KVTGridPad.h"
#include "KVTImageList.h"
#include "KVTImageSlider.h"
#include "KVTPicture.h"
#include "KVTStretchImage.h"
#include "KVTTextCtrl.h"

namespace {

template <class T>
CKVTBaseCtrl* Make() {
    return new T;
}

// The maker of each class built so far. A class of the library's table
// without one is refused like an unknown id.
const CtrlMakerRow<CKVTBaseCtrl> kCtrlMakers[] = {
    {&CLSID_KVTTextCtrl, Make<CKVTTextCtrl>},
    {&CLSID_KVTPicture, Make<CKVTPicture>},
    {&CLSID_KVTStretchImage, Make<CKVTStretchImage>},
    {&CLSID_KVTAnimation, Make<CKVTAnimation>},
    {&CLSID_KVTFreqValue, Make<CKVTFreqValue>},
    {&CLSID_KVTGridPad, Make<CKVTGridPad>},
    {&CLSID_KVTImageSlider, Make<CKVTImageSlider>},
    {&CLSID_KVTImageList, Make<CKVTImageList>},
    {&CLSID_KVTImageListEx, Make<CKVTImageListEx>},
};

}  // namespace

KVT_EXPORT HRESULT KVTCreateCtrlEx(REFCLSID rclsid, void** ppv) {
    return CreateCtrlFromTable(kImageCtrlClasses, kCtrlMakers, rclsid, ppv);
}
