// The tip kinds' handlers of the parser reports the dispatcher routes
// (VehicleAlertView.cpp: which report, when, and when it is redrawn): doors,
// tyres and the volume style, the warnings, questions and messages whose texts
// and pictures the car names, the gas-station buttons, the car phone's
// volume lines and the voice link's tip. The climate tips are in
// AlertClimate.cpp, the fuel tips in AlertFuel.cpp.
#include <string>

#include "CtrlData.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "VehicleAlertView.h"

namespace {

// Doors: the frame, its picture and the warning text, then a pair of
// pictures per door.
constexpr UINT kDoorFrame[] = {0xC056, 0xC063, IDC_CANBUSTIP_WARNTEXT};
constexpr UINT kFirstDoor = 0xC057;
// Tyres: the frame, the warning text and the car, then a pair per tyre whose
// second takes its picture from the entry of the first tyre's.
constexpr UINT kTyreFrame[] = {0xC09F, IDC_CANBUSTIP_WARNTEXT, 0xC0A0};
constexpr UINT kFirstTyre = 0xC0A1, kTyrePicture = 0xC0A2;
constexpr LPCWSTR kTyreLayout = u"CarTireOverlayView.xml";

// The controls the warning record sets, per tip kind.
constexpr UINT kWarnImage = 0xC021;
constexpr UINT kParkImage = 0xC029, kParkImage2 = 0xC02A, kParkText = 0xC02B, kParkText2 = 0xC02C;
constexpr UINT kQuestion = 0xC0D3, kMessage = 0xC0D5, kMessageImage = 0xC0D6;
constexpr UINT kWarnTextFormat = 5;  // centred

// The gas-station tip: the list button, OK, and the frame; places on the
// screen, not in the tip, within its panel (x 135-664, y 188-390).
constexpr UINT kGasList = 0xC021, kGasOk = 0xC023, kGasFrame = 0xC020;
constexpr RECT kGasListPlace{412, 306, 412 + 232, 306 + 58};
constexpr RECT kGasOkBeside{155, 306, 155 + 232, 306 + 58};
constexpr RECT kGasOkAlone{273, 306, 273 + 232, 306 + 58};

constexpr UINT kFirstVolumeLine = 0xC0B2;
constexpr UINT kFirstSyncText = 0xC0C7;

void Place(CKVTPage& page, UINT uCtrl, const RECT& rc) {
    kvtpage::WithCtrl(page, uCtrl, [&](IKVTCtrlBase& c) {
        c.MoveWindow(&rc);
        c.SetTextRect(&rc);
    });
}

}  // namespace

bool CKVTVehicleAlertView::TipEntryImages(LPCWSTR lpszLayout, UINT uCtrlID, std::vector<int>& vtIds) {
    vtIds.clear();
    stCtrlData entry;
    if (!GetCtrlXmlData(lpszLayout, uCtrlID, entry)) return false;
    const int nImages = std::min<int>(entry.byImageNum, KVT_CTRL_IMAGE_MAX);
    for (int i = 0; i < nImages; ++i)
        vtIds.push_back(entry.szImageID[i] ? static_cast<int>(wcstol(entry.szImageID[i], nullptr, 10)) : 0);
    return true;
}

std::u16string CKVTVehicleAlertView::TipSkin(LPCWSTR lpszLayout) {
    // The first entries of a tip layout carry id 0 (the tip's rectangles).
    stCtrlData entry;
    WCHAR szPath[MAX_PATH];
    if (!GetCtrlXmlData(lpszLayout, 0, entry) || !entry.szSkinFile || !GetAppPath(szPath, MAX_PATH, entry.szSkinFile))
        return std::u16string();
    return szPath;
}

// ---- Doors, tyres, volume style

bool CKVTVehicleAlertView::OnCarDoorInfo(LPARAM lParam) {
    const CARALLDOORINFO& doors = *reinterpret_cast<const CARALLDOORINFO*>(lParam);
    for (UINT uCtrl : kDoorFrame) kvtpage::ShowCtrl(*this, uCtrl, true);
    for (int i = 0; i < CARDOOR_PAIRS; ++i) {
        const CARDOORPAIR& pair = doors.pairs[i];
        kvtpage::ShowCtrl(*this, kFirstDoor + 2 * i, pair.nFirst && pair.nSecond);
        kvtpage::ShowCtrl(*this, kFirstDoor + 2 * i + 1, !pair.nFirst);
    }
    return true;
}

bool CKVTVehicleAlertView::OnCarTireInfo(LPARAM lParam) {
    const CARTIRETIPINFO& tyres = *reinterpret_cast<const CARTIRETIPINFO*>(lParam);
    for (UINT uCtrl : kTyreFrame) kvtpage::ShowCtrl(*this, uCtrl, true);
    const std::u16string skin = TipSkin(kTyreLayout);
    std::vector<int> ids;
    const bool bPictures = TipEntryImages(kTyreLayout, kTyrePicture, ids) && ids.size() >= 2;
    for (int t = 0; t < CARTIRE_TYRES; ++t) {
        const BYTE a = tyres.byTyre[t][0], b = tyres.byTyre[t][1];
        const bool bShown = !(a && b);
        kvtpage::ShowCtrl(*this, kFirstTyre + 2 * t, bShown);
        kvtpage::ShowCtrl(*this, kFirstTyre + 2 * t + 1, bShown);
        if (bPictures && bShown) kvtpage::SetCtrlImages(*this, kTyrePicture + 2 * t, {a ? ids[1] : ids[0]}, skin.c_str());
    }
    return true;
}

bool CKVTVehicleAlertView::OnCarVolStyle(LPARAM lParam) {
    m_stVolStyle = *reinterpret_cast<const CARVOLSTYLE*>(lParam);
    for (int k = 0; k < CARVOLSTYLE_OPTIONS; ++k)
        kvtpage::SendCtrlCmd(*this, IDC_CANBUSTIP_VOLSTYLE_FIRST + k, CHKCMD_SETCHECK, m_stVolStyle.byOption[k]);
    return true;
}

void CKVTVehicleAlertView::OnVolStyleOption(UINT uCtrlID) {
    IKVTCtrlBase* pBox = GetCtrl(uCtrlID);
    if (!pBox) return;
    // The state the box holds as the press ends; the option becomes its opposite.
    int nState = 0;
    pBox->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nState), 0);
    m_stVolStyle.byOption[uCtrlID - IDC_CANBUSTIP_VOLSTYLE_FIRST] = nState == 0 ? 1 : 0;
    if (m_pIKVTMcuComm)
        m_pIKVTMcuComm->SendData(WPARAM_MCUCOMM_VOLSTYLE, reinterpret_cast<WPARAM>(&m_stVolStyle), sizeof(m_stVolStyle));
}

// ---- Warnings, questions, messages

bool CKVTVehicleAlertView::OnWarningTipInfo(LPARAM lParam) {
    const CARWARNINGTIPINFO& warning = *reinterpret_cast<const CARWARNINGTIPINFO*>(lParam);
    CKVTString language, skinName;
    language.Format(u"TipWarning%d.lng", warning.nLanguageFile);
    skinName.Format(u"TipWarning%d.KSkin", warning.nSkinFile);
    WCHAR szSkin[MAX_PATH];
    const bool bSkin = GetAppPath(szSkin, MAX_PATH, skinName) != 0;
    // A text of the language file: plain, centred; an image of the skin.
    auto text = [&](UINT uCtrl, int nIndex) {
        kvtpage::WithCtrl(*this, uCtrl, [&](IKVTCtrlBase& c) {
            c.SetWindowText(GetLanguageFileText(language, nIndex).c_str());
            c.BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
            c.SetTextFormat(kWarnTextFormat);
        });
    };
    auto image = [&](UINT uCtrl, int nImage) {
        if (bSkin) kvtpage::SetCtrlImages(*this, uCtrl, {nImage}, szSkin);
    };
    switch (warning.byKind) {
    case 6:
    case 7:
    case 20:
        text(IDC_CANBUSTIP_WARNTEXT, warning.nText);
        return true;
    case 13:
    case 14:
    case 15:
        image(kWarnImage, warning.nImage);
        text(IDC_CANBUSTIP_WARNTEXT, warning.nText);
        return true;
    case 16:
    case 19:
        image(kParkImage, warning.nImage);
        image(kParkImage2, warning.byImage2);
        text(kParkText, warning.nText);
        text(kParkText2, warning.byText2);
        return true;
    case 21:
        // The question's text alone: its label keeps its own mode and format.
        kvtpage::SetCtrlWindowText(*this, kQuestion, GetLanguageFileText(language, warning.nText).c_str());
        return true;
    case 22:
        image(kMessageImage, warning.nImage);
        text(kMessage, warning.nText);
        return true;
    case 24:
    case 25:
        text(kQuestion, warning.nText);
        return true;
    default:
        return false;
    }
}

bool CKVTVehicleAlertView::OnGasStationInfo(LPARAM lParam) {
    const CARGASSTATIONINFO& gas = *reinterpret_cast<const CARGASSTATIONINFO*>(lParam);
    kvtpage::ShowCtrl(*this, kGasList, gas.bListOffered != 0);
    kvtpage::EnableCtrl(*this, kGasList, gas.bListEnabled != 0);
    if (gas.bListOffered) {
        Place(*this, kGasList, kGasListPlace);
        Place(*this, kGasOk, kGasOkBeside);
    } else {
        Place(*this, kGasList, RECT{});
        Place(*this, kGasOk, kGasOkAlone);
    }
    kvtpage::SetCtrlWindowText(*this, kGasList, u"Gas Station List");
    kvtpage::SetCtrlWindowText(*this, kGasOk, u"OK");
    kvtpage::EnableCtrl(*this, kGasFrame, false);
    return true;
}

bool CKVTVehicleAlertView::OnMcuCtrolText(LPARAM lParam) {
    const std::u16string text = ReadBoundedText(reinterpret_cast<const WCHAR*>(lParam));
    kvtpage::SetCtrlWindowText(*this, IDC_CANBUSTIP_WARNTEXT, text.c_str());
    kvtpage::ShowCtrl(*this, IDC_CANBUSTIP_WARNTEXT, true);
    return true;
}

// ---- The car phone and the voice link

bool CKVTVehicleAlertView::OnCarBtVolume(LPARAM lParam) {
    const CARBTVOLUMEINFO& volume = *reinterpret_cast<const CARBTVOLUMEINFO*>(lParam);
    bool bFilled = false;
    for (int pos = 0; pos < TIP_SLOTS; ++pos) {
        if (!m_iTipShow[pos] || m_byTipType[pos] != 18) continue;
        bFilled = true;
        // Each line's text within its entry, a terminator or not.
        for (int i = 0; i < CARBT_VOLUME_LINES; ++i)
            kvtpage::SetCtrlWindowText(*this, kFirstVolumeLine + i, ReadBoundedField(volume.entries[i].szText).c_str());
    }
    return bFilled;
}

bool CKVTVehicleAlertView::OnSyncTipInfo(LPARAM lParam) {
    const SYNCTIPWINDOWINFO& tip = *reinterpret_cast<const SYNCTIPWINDOWINFO*>(lParam);
    for (int i = 0; i < SYNC_TIP_TEXTS; ++i) {
        const std::u16string text = ReadBoundedField(tip.szText[i]);
        kvtpage::SetCtrlWindowText(*this, kFirstSyncText + i, text.empty() ? u"-" : text.c_str());
    }
    for (int j = 0; j < SYNC_TIP_KEYS; ++j)
        kvtpage::ShowCtrl(*this, IDC_CANBUSTIP_SYNCKEY_FIRST + j, tip.bShowKey[j] != 0);
    return true;
}
