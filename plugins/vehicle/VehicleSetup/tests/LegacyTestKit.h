// What the older vehicle pages' tests share: the sub-page fixture
// (KVTSubPageTest.h) on the plug-in's built files and the microcontroller
// parser's doubles (one per page object), and the function flags.
#pragma once

#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTMcuCommDouble.h"
#include "KVTSubPageTest.h"

namespace legacytest {

constexpr UINT kPageId = 87;
// The menu's buttons (sub pages 2-7) and paging buttons.
constexpr UINT kAirBtn = 0xC102, kOilBtn = 0xC103, kConSysBtn = 0xC104, kKeyBtn = 0xC105, kWarnBtn = 0xC106,
               kStateBtn = 0xC107;
constexpr UINT kUp = 0xC117, kDown = 0xC118;

inline const std::vector<std::u16string> kFiles = {
    u"CanBusPageBass.Xml", u"CanBusPage.KSkin",   u"CanBusBase.lng",   u"AirInfoPage.xml", u"CanBusAirInfo.KSkin",
    u"AirSet.lng",         u"OilInfoPage.Xml",    u"CanBusOilInfo.KSkin", u"CarWarnRec.xml", u"CarStateInfo.xml",
    u"CanBusRecPage.KSkin", u"WarningRec.lng",    u"StateRec.lng",     u"CarKeyPage.Xml",  u"CanBusKey.KSkin",
    u"CarConSys.xml",      u"CanBusConSys.KSkin", u"CarConSys.lng",
};

// The function flags of byte 0.
inline std::vector<BYTE> Flags(BYTE byFlags) {
    std::vector<BYTE> flags(MCUCOMM_FUNCFLAGS_SIZE, 0);
    flags[0] = byFlags;
    return flags;
}

class LegacyTest : public CKVTSubPageTest<CKVTMcuCommDouble, WM_KVTMCUCOMMINFO> {
protected:
    LegacyTest() : CKVTSubPageTest(u"VehicleSetup.dll", kPageId, kFiles) {}

    // The function flags to the sub page.
    void SendFlags(BYTE byFlags) {
        const std::vector<BYTE> flags = Flags(byFlags);
        Info(WPARAM_MCUCOMM_FUNCFLAGS, reinterpret_cast<LPARAM>(flags.data()));
    }
};

}  // namespace legacytest
