/*
 * Turns a sub-page id into its menu button or into a new page object. The fixed table decides
 * which ids exist, and every other function here asks FindSubPage before it goes on. Makers are
 * filled in by the pages' files during static initialization, so a page can be made only once its
 * file has registered.
 */
#include "KVTCanBusSubPages.h"

#include <array>

namespace canbus {
namespace {

// An id also serves as an index into the makers' array, so a row above kLastSubPage requires
// raising that constant too.
const SubPageRow kSubPages[] = {
    {2, "CKVTAirCtrlSetPage", 0xC10B},
    {3, "CKVTDoorLockSetPage", 0xC10C},
    {4, "CKVTRemoteSetPage", 0xC10D},
    {5, "CKVTCarLightSetPage", 0xC10E},
    {6, "CKVTCarAirConditonPage", 0xC113},
    {7, "CKVTCarComfortSetPage", 0xC10F},
    {8, "CKVTCarFactoryPage", 0xC111},
    {9, "CKVTCarAssistSysPage", 0xC112},
    {10, "CKVTCarParkAlarmPage", 0xC114},
    {11, "CKVTCanBusTimeSetPage", 0xC108},
    {12, "CKVTCanBusUintSetPage", 0xC115},
    {13, "CKVTCarCheckOilPage", 0xC116},
    {14, "CKVTCarZuheyibiaoPage", 0xC119},
    {15, "CKVTCarKeySet1Page", 0xC11A},
    {16, "CKVTCarKeySet2Page", 0xC11B},
    {17, "CKVTCarSettingPage", 0xC11C},
    {18, "CKVTCarEngerHeatingPage", 0xC11D},
    {19, "CKVTCanBusOilInfoPage", 0xC103},
    {20, "CKVTCarSpeedDriverPage", 0xC109},
    {21, "CKVTCanBusWarnRecPage", 0xC106},
    {22, "CKVTCanBusStateInfoPage", 0xC107},
    {23, "CKVTDriverSelfSetPage", 0xC11E},
    {25, "CKVTCanBusAirInfoPage", 0xC102},
    {26, "CKVTCanBusEscPage", 0xC128},
    {27, "CKVTCanBusTirePage", 0xC129},
    {28, "CKVTCanBusDriverPage", 0xC12A},
    {29, "CKVTCanBusCarLightPage", 0xC12B},
    {30, "CKVTCarRearSeeAndYushuaPage", 0xC12C},
    {31, "CKVTCarWinAndDoorPage", 0xC12D},
    {32, "CKVTCanBusMoreFuncPage", 0xC12E},
    {33, "CKVTDriverDataPage", 0xC12F},
    {34, "CKVTCarMainTainPage", 0xC130},
    {35, "CarComfortElectPage", 0xC131},
    {36, "CKVTCanBusCarStatePage", 0xC132},
    {37, "CKVTCanBusLuntaiViewPage", 0xC133},
    {38, "CKVTCanBusWipersPage", 0xC134},
    {39, "CKVTCanBusSoundView", 0xC135},
    {40, "CKVTCanBusCarSetPage", 0xC136},
};

// The registered makers by id; a function's static, so that pages' files
// may register while the plug-in's statics are made, in any order.
std::array<SubPageMaker, kLastSubPage + 1>& Makers() {
    // The empty braces set every slot to null, which MakeSubPage reads as not registered.
    static std::array<SubPageMaker, kLastSubPage + 1> makers{};
    return makers;
}

}  // namespace

const SubPageRow* FindSubPage(UINT uSubPageID) {
    for (const SubPageRow& row : kSubPages)
        if (row.uSubPageID == uSubPageID) return &row;
    return nullptr;
}

UINT MenuButtonOf(UINT uSubPageID) {
    const SubPageRow* pRow = FindSubPage(uSubPageID);
    return pRow ? pRow->uMenuBtn : 0;
}

bool RegisterSubPage(UINT uSubPageID, SubPageMaker make) {
    // This check also guards the index below: id 41 would write past the last slot, 40.
    if (!FindSubPage(uSubPageID)) return false;
    Makers()[uSubPageID] = make;
    return true;
}

CKVTCanBusBassPage* MakeSubPage(UINT uSubPageID) {
    // The table is asked first, so that the array is never indexed with an id out of range.
    if (!FindSubPage(uSubPageID) || !Makers()[uSubPageID]) return nullptr;
    CKVTCanBusBassPage* pPage = Makers()[uSubPageID]();
    // The id is set after construction, so a page's constructor can't use it. The maker's nothrow
    // new may return null, hence the test.
    if (pPage) pPage->m_uSubPageID = uSubPageID;
    return pPage;
}

}  // namespace canbus
