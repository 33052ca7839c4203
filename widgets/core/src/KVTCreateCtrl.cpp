// The library's one export: creates a control by class id.
#include "KVTArea.h"
#include "KVTButton.h"
#include "KVTCalendar.h"
#include "KVTClock.h"
#include "KVTCtrlCommon.h"
#include "KVTHandWrite.h"
#include "KVTHistogram.h"
#include "KVTItemBar.h"
#include "KVTListCtrl.h"
#include "KVTRadioSlider.h"
#include "KVTSlider.h"
#include "KVTButtonEx.h"
#include "KVTCheckBox.h"
#include "KVTLable.h"
#include "KVTLcdLable.h"
#include "KVTScrollLable.h"
#include "KVTImageLable.h"
#include "KVTListOne.h"
#include "KVTFileList.h"
#include "KVTScrollList.h"

namespace {

template <class T>
CKVTCtrl* Make() {
    return new T;
}

// The maker of each class built so far. A class of the library's table
// without one is refused like an unknown id.
const CtrlMakerRow<CKVTCtrl> kCtrlMakers[] = {
    {&CLSID_KVTButton, Make<CKVTButton>},
    {&CLSID_KVTListCtrl, Make<CKVTListCtrl>},
    {&CLSID_KVTSlider, Make<CKVTSlider>},
    {&CLSID_KVTCalendar, Make<CKVTCalendar>},
    {&CLSID_KVTClock, Make<CKVTClock>},
    {&CLSID_KVTArea, Make<CKVTArea>},
    {&CLSID_KVTHistogram, Make<CKVTHistogram>},
    {&CLSID_KVTRadioSlider, Make<CKVTRadioSlider>},
    {&CLSID_KVTLable, Make<CKVTLable>},
    {&CLSID_KVTLcdLable, Make<CKVTLcdLable>},
    {&CLSID_KVTScrollLable, Make<CKVTScrollLable>},
    {&CLSID_KVTImageLable, Make<CKVTImageLable>},
    {&CLSID_KVTListOne, Make<CKVTListOne>},
    {&CLSID_KVTCheckBox, Make<CKVTCheckBox>},
    {&CLSID_KVTButtonEx, Make<CKVTButtonEx>},
    {&CLSID_KVTFileList, Make<CKVTFileList>},
    {&CLSID_KVTScrollList, Make<CKVTScrollList>},
    {&CLSID_KVTHandWrite, Make<CKVTHandWrite>},
    {&CLSID_KVTItemBar, Make<CKVTItemBar>},
};

}  // namespace

KVT_EXPORT HRESULT KVTCreateCtrlEx(REFCLSID rclsid, void** ppv) {
    if (!ppv) return 1;
    return CreateCtrlFromTable(kCoreCtrlClasses, kCtrlMakers, rclsid, ppv);
}
