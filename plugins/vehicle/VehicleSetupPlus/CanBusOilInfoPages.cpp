// The fuel and trip page (sub page 19) and the oil check page (13): numbers
// the car reports, with "--" for a missing value (each field honours its own
// marks), units, tab check boxes and a progress bar. Their support bits only
// show and hide groups of controls; neither page keeps a record.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"
#include "KVTTripInfo.h"

namespace {

constexpr LPCWSTR kMissing = u"--";

// Support bit n: bit n of byte 0.
bool SupportBit(const BYTE* pFuns, int n) { return pFuns[0] >> n & 1; }

// The base of the two oil pages: their files, menu button and the codes
// asked for, each record of which goes to OnRecord.
class CKVTCanBusOilBase : public CKVTCanBusBassPage {
protected:
    // The codes are taken by value and moved into the member, so the page owns the list a derived
    // constructor passes in braces. Only paths are set here; controls are left to InitPage.
    CKVTCanBusOilBase(LPCWSTR lpszSkin, LPCWSTR lpszLayout, UINT uMenuBtn, std::vector<UINT> codes)
        : m_uMenuBtn(uMenuBtn), m_codes(std::move(codes)) {
        SetSkinPath(lpszSkin);
        SetXMLPath(lpszLayout);
    }

public:
    // The base's set-up runs first and the requests last, so that whatever OnInit prepares is in
    // place before a reply can reach OnRecord.
    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(m_uMenuBtn);
        OnInit();
        QueryCommInfo();
        return TRUE;
    }
    BOOL InitLanguage() override { return CKVTPage::InitLanguage(); }
    void QueryCommInfo() override {
        // Without the car interface nothing is asked for, and the page stays as its layout and
        // OnInit left it.
        if (!m_pIKVTCanBusSet) return;
        for (UINT uCode : m_codes) m_pIKVTCanBusSet->RequestInfo(uCode, 0);
    }
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        // wParam carries the record's code and lParam its address. A null address is dropped here,
        // so OnRecord can read pRecord without a test of its own. The message goes on to the base
        // in either case.
        if (uMsg == WM_KVTCANBUSSETINFO && lParam) OnRecord(static_cast<UINT>(wParam), reinterpret_cast<const BYTE*>(lParam));
        return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
    }

protected:
    // Between the menu button and the requests.
    virtual void OnInit() {}
    // Called for every code that arrives, not only for those in m_codes, so an override has to
    // pass over codes it does not know.
    virtual void OnRecord(UINT uCode, const BYTE* pRecord) = 0;

    void ShowCtrls(std::initializer_list<UINT> ctrls, bool bShow) {
        for (UINT uCtrl : ctrls) ShowCtrlById(uCtrl, bShow);
    }
    // A record of a code, copied.
    template <class Record>
    static Record Copy(const BYTE* pRecord) {
        // Copying the bytes avoids the alignment and aliasing trouble of reading through a cast
        // pointer. Record must be trivially copyable, and the block behind pRecord at least
        // sizeof(Record) long, since no length comes with it.
        Record record;
        std::memcpy(&record, pRecord, sizeof(record));
        return record;
    }

private:
    UINT m_uMenuBtn;
    std::vector<UINT> m_codes;
};

// An integer field: "--" for -1, and for 65535 where the field says so.
enum class Marks : BYTE { MinusOne, MinusOneOr65535 };
constexpr int kMissing16 = 65535;

}  // namespace

class CKVTCanBusOilInfoPage : public CKVTCanBusOilBase {
public:
    CKVTCanBusOilInfoPage()
        : CKVTCanBusOilBase(u"CanBusOilInfo.KSkin", u"OilInfoPage.Xml", 0xC103,
                             {WPARAM_CANBUS_OILFUNS, WPARAM_CANBUS_OILINFO, WPARAM_CANBUS_OILSHOW,
                              WPARAM_CANBUS_OILTIME}) {}

    // Bits 2, 3 and 7 of the first byte each switch a group of their own. 0xC171 is common to
    // groups 2 and 3 and stays while either is on: 0x04 shows group 2 and 0xC171, and hides group
    // 3 and the three controls of bit 7.
    void InitSubPageFuns(CARSETSUBPAGEFUNS funs) {
        const bool bGroup2 = SupportBit(funs.byFuns, 2), bGroup3 = SupportBit(funs.byFuns, 3);
        ShowCtrls({0xC18F, 0xC190, 0xC191}, SupportBit(funs.byFuns, 7));
        ShowCtrls({0xC173, 0xC179, 0xC17A, 0xC17B, 0xC17C, 0xC17D, 0xC17E, 0xC187, 0xC188, 0xC189, 0xC18D}, bGroup2);
        ShowCtrls({0xC174, 0xC17F, 0xC180, 0xC181, 0xC182, 0xC183, 0xC184, 0xC18A, 0xC18B, 0xC18C, 0xC18E}, bGroup3);
        ShowCtrlById(0xC171, bGroup2 || bGroup3);
    }

    // Writes all the fields whatever the support bits said, so a group that is shown later already
    // has its texts.
    void OnCarOilInfo(const CAROILROADLICHENGINFOEX& info) {
        kvtvehicle::CheckTripTab(*this, info.byTab);
        ShowFloat(0xC178, info.fValue8);
        // These two fields also take 65535 as missing. The four whole numbers further down take
        // only -1, so 65535 would be printed there as a number.
        ShowInt(0xC177, info.nValue0, Marks::MinusOneOr65535);
        ShowInt(0xC190, info.nValue4, Marks::MinusOneOr65535);
        ShowFloat(0xC17D, info.fValue16);
        ShowFloat(0xC183, info.fValue32);
        ShowInt(0xC17C, info.nValue20, Marks::MinusOne);
        ShowInt(0xC182, info.nValue36, Marks::MinusOne);
        ShowInt(0xC17E, info.nValue12, Marks::MinusOne);
        ShowInt(0xC184, info.nValue28, Marks::MinusOne);
        // One unit code sets three controls. For consumption and distance they are one outside the
        // support groups, one of group 2 and one of group 3; for speed the odd one belongs to bit
        // 7.
        kvtvehicle::ShowTripUnit(*this, {0xC186, 0xC188, 0xC18B}, kvtvehicle::TripUnit::Consumption, info.nFuelUnit);
        kvtvehicle::ShowTripUnit(*this, {0xC185, 0xC189, 0xC18C}, kvtvehicle::TripUnit::Distance, info.nDistUnit);
        kvtvehicle::ShowTripUnit(*this, {0xC187, 0xC18A, 0xC191}, kvtvehicle::TripUnit::Speed, info.nSpeedUnit);
    }

protected:
    void OnRecord(UINT uCode, const BYTE* pRecord) override {
        switch (uCode) {
        case WPARAM_CANBUS_OILFUNS: InitSubPageFuns(Copy<CARSETSUBPAGEFUNS>(pRecord)); break;
        case WPARAM_CANBUS_OILINFO: OnCarOilInfo(Copy<CAROILROADLICHENGINFOEX>(pRecord)); break;
        case WPARAM_CANBUS_OILSHOW:
            // The record's first byte is handed on as the show flag of the three time controls.
            // The next case writes 0xC193 and 0xC194 whether they are shown or not.
            for (UINT uCtrl : {0xC192u, 0xC193u, 0xC194u})
                kvtpage::WithCtrl(*this, uCtrl, [&](IKVTCtrlBase& c) { c.ShowWindow(pRecord[0]); });
            break;
        case WPARAM_CANBUS_OILTIME: {
            const CAROILTIMEINFO time = Copy<CAROILTIMEINFO>(pRecord);
            CKVTString text;
            // Only two zero parts count as missing: 0 and 30 give "00:30", 5 and 7 give "05:07", 0
            // and 0 give "--".
            if (time.byPart1 || time.byPart2)
                text.Format(u"%02d:%02d", time.byPart1, time.byPart2);
            else
                text.Format(u"%s", kMissing);
            kvtpage::SetCtrlWindowText(*this, 0xC193, text.GetBuffer());
            kvtpage::SetCtrlWindowText(*this, 0xC194, u"mn:s");
            break;
        }
        default: break;
        }
    }

private:
    void ShowInt(UINT uCtrl, int nValue, Marks marks) {
        CKVTString text;
        if (nValue == -1 || (marks == Marks::MinusOneOr65535 && nValue == kMissing16))
            text.Format(u"%s", kMissing);
        else
            text.Format(u"%d", nValue);
        kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
    }
    void ShowFloat(UINT uCtrl, float fValue) {
        CKVTString text;
        // The exact comparison works because -1 has an exact float value; a value merely close to
        // it is formatted as a number.
        if (fValue == -1.0f)
            text.Format(u"%s", kMissing);
        else
            text.Format(u"%0.1f", static_cast<double>(fValue));
        kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
    }
};
KVT_CANBUS_SUBPAGE(19, CKVTCanBusOilInfoPage)

namespace {

enum : UINT { kProgress = 0xC598, kStateImage = 0xC59E };
constexpr int kDaysText = 21;  // of "Unit.lng"

// The controls each clear support bit hides, by bit.
const std::vector<UINT> kCheckOilBits[] = {
    {0xC593}, {0xC594}, {0xC596}, {0xC597}, {kProgress, 0xC599, 0xC59A, 0xC59B}, {0xC59D, kStateImage}, {0xC59C},
};

}  // namespace

class CKVTCarCheckOilPage : public CKVTCanBusOilBase {
public:
    CKVTCarCheckOilPage()
        : CKVTCanBusOilBase(u"CarCheckOilPage.KSkin", u"CheckOilPage.Xml", 0xC116,
                             {WPARAM_CANBUS_CHECKOILFUNS, WPARAM_CANBUS_CHECKOILINFO}) {}

    // A clear bit hides its controls; a set bit shows nothing again.
    void InitSubPageFuns(CARSETSUBPAGEFUNS funs) {
        // Entry n of the table goes with bit n: 0x6F, with bit 4 clear, hides the progress bar and
        // the three controls listed with it. Bit 7 has no entry and is not looked at.
        for (size_t n = 0; n < std::size(kCheckOilBits); ++n)
            if (!SupportBit(funs.byFuns, static_cast<int>(n)))
                for (UINT uCtrl : kCheckOilBits[n]) ShowCtrlById(uCtrl, FALSE);
    }

protected:
    // The bar only displays a value, so it is disabled before the first record can arrive.
    void OnInit() override { kvtpage::EnableCtrl(*this, kProgress, FALSE); }

    void OnRecord(UINT uCode, const BYTE* pRecord) override {
        if (uCode == WPARAM_CANBUS_CHECKOILFUNS) InitSubPageFuns(Copy<CARSETSUBPAGEFUNS>(pRecord));
        // A support record ends here too, once it has been applied above; only an info record goes
        // on.
        if (uCode != WPARAM_CANBUS_CHECKOILINFO) return;
        const CARCHECKOILINFO info = Copy<CARCHECKOILINFO>(pRecord);
        ShowDistance(0xC593, info.nDistance0);
        ShowCount(0xC594, info.nCount4);
        ShowDistance(0xC596, info.nDistance8);
        ShowCount(0xC597, info.nCount12);
        kvtpage::WithCtrl(*this, kProgress, [&](IKVTCtrlBase& bar) {
            // The range goes before the position, so that the position is set on this record's
            // scale and not on the previous one's.
            bar.BaseMsgEx(SLDCMD_SETRANGE, 0, info.nProgressMax);
            bar.BaseMsgEx(SLDCMD_SETPOSNOW, static_cast<WPARAM>(info.nProgress), 0);
            bar.EnableWindow(FALSE);
        });
        // A nonzero state picks image 0, zero picks image 1.
        kvtpage::SetCtrlImages(*this, kStateImage, {info.byState ? 0 : 1});
    }

private:
    void ShowDistance(UINT uCtrl, int nValue) {
        CKVTString text;
        // 65535 is the only missing mark on this page, here and in ShowCount; 1200 gives "1200
        // km/".
        if (nValue == kMissing16)
            text.Format(u"-- km/");
        else
            text.Format(u"%d km/", nValue);
        kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
    }
    // The count with its unit, the days left, text 21 of "Unit.lng".
    void ShowCount(UINT uCtrl, int nValue) {
        CKVTString text;
        // Held in a local so that the pointer from c_str() stays valid while Format reads it.
        const std::u16string unit = GetLanguageFileText(u"Unit.lng", kDaysText);
        if (nValue == kMissing16)
            text.Format(u"-- %s", unit.c_str());
        else
            text.Format(u"%d %s", nValue, unit.c_str());
        kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
    }
};
KVT_CANBUS_SUBPAGE(13, CKVTCarCheckOilPage)
