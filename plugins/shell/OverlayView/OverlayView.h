// The overlay page (page id 255): a transparent layer the host keeps above
// every other page. It shows up to three pop-up overlays ("tips") at once, one
// per tip slot, as the host asks with WM_KVTTIPINFO, and a row of status icons
// at the top right that the host switches on and off.
//
// The plug-in keeps no page object of its own: every CreatePage with an empty
// out pointer makes a new one. ClosePage is the framework's: the object is
// kept.
//
// The class is kept in seven files: the page object, its parsers, message
// router, keys and touches (OverlayView.cpp), the tip slots and their
// dispatch (OverlayTips.cpp), the status icon row (OverlayIcons.cpp), the
// volume and audio-setting bars (OverlayBars.cpp), the media line
// (OverlayMedia.cpp), the call panel and keypad (OverlayCall.cpp) and the
// prompts, voice panel and device identity (OverlayPrompts.cpp).
#pragma once

#include <string>
#include <vector>

#include "KVTBluetoothParser.h"
#include "KVTCdcParser.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTDvdNewParser.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRadioParser.h"
#include "KVTSatRadioParser.h"
#include "KVTSetAudioParser.h"
#include "KVTString.h"

#define PAGEID_OVERLAY 255

// The status icon row.
#define IDC_OVERLAY_ICONROW 4900
#define IDC_OVERLAY_ICON0 4901   // icons of status record bytes 0-6: 4901, 4902 (a key), 4903 ... 4907
#define IDC_OVERLAY_ICONKEY 4902
// The bar family.
#define IDC_OVERLAY_BARBG 4887
#define IDC_OVERLAY_BARSLIDER 4888
#define IDC_OVERLAY_BARCHECK 4889
#define IDC_OVERLAY_BARICON 4890
#define IDC_OVERLAY_BARTEXT 4891
#define IDC_OVERLAY_BARVOLUME 4880
// The call panel: its background, the call party and the call time; its
// ground over the page.
#define IDC_OVERLAY_CALLBG 4892
#define IDC_OVERLAY_CALLGROUND 4897
#define IDC_OVERLAY_CALLPARTY 4896
#define IDC_OVERLAY_CALLTIME 4898
// The keypad's text field.
#define IDC_OVERLAY_KEYPADTEXT 4867
// The media overlay: its background, the source name and the media text.
#define IDC_OVERLAY_MEDIABG 4908
#define IDC_OVERLAY_MEDIANAME 4909
#define IDC_OVERLAY_MEDIATEXT 4910
// The service notice, the voice assistant's state and the identity lines.
#define IDC_OVERLAY_NOTICE 5017
#define IDC_OVERLAY_VOICESTATE 5020
#define IDC_OVERLAY_UUIDLINE1 5029
#define IDC_OVERLAY_UUIDLINE2 5030
// The device-identity prompt's buttons (WM_COMMAND).
#define IDC_OVERLAY_UUIDOK 5032
#define IDC_OVERLAY_UUIDCANCEL 5033

#define OVERLAY_SKIN u"OverlayView.KSkin"
#define OVERLAY_AUDIO_LANGUAGE u"Audio.lng"
// Skins of the panels, in the host program's folder.
#define OVERLAY_PROMPT_SKIN u"TelsoOverlayView.KSkin"
#define OVERLAY_VOICE_SKIN u"VOICE.KSkin"
#define OVERLAY_UUID_SKIN u"UUIDTip.KSkin"

// The overlay types the host asks a slot for (TIPSHOWINFO); the others build
// nothing.
enum OverlayType {
    OVERLAY_NONE = 0,             // the slot emptied, and the request ends there
    OVERLAY_VOLUME = 1,           // the volume bar
    OVERLAY_CALL = 2,             // the call panel
    OVERLAY_LEVEL0 = 4,           // the level bars of audio items 0-3
    OVERLAY_LEVEL1 = 5,
    OVERLAY_LEVEL2 = 6,
    OVERLAY_LEVEL3 = 7,
    OVERLAY_BALANCE = 8,          // text bars: balance, fader
    OVERLAY_FADER = 9,
    OVERLAY_CLIMATE = 11,         // nothing visible
    OVERLAY_KEYPAD = 12,          // the keypad with its text field
    OVERLAY_EQPRESET = 14,        // text bar: the sound effect preset
    OVERLAY_VOLUME2 = 15,         // the volume bar of audio item 16
    OVERLAY_VOLUME1 = 16,         // the volume bar of audio item 15
    OVERLAY_DIALPAD = 19,         // the keypad without its text field
    OVERLAY_BARPLACE = 23,        // the bar's rectangle, nothing built
    OVERLAY_MEDIA = 24,           // the media overlay
    OVERLAY_OIL = 25,             // nothing visible
    OVERLAY_WARNING = 26,         // nothing visible
    OVERLAY_CONNECTBT = 30,       // the prompts: Bluetooth connection, start navigation, service notice
    OVERLAY_STARTNAVI = 31,
    OVERLAY_SERVICE = 32,
    OVERLAY_SOURCELABEL = 33,     // text bars: the source label, the media line
    OVERLAY_MEDIALINE = 34,
    OVERLAY_VOICE = 35,           // the voice assistant
    OVERLAY_IDENTITY = 36,        // the device identity: two lines and two answers
    OVERLAY_IDENTITYNOTICE = 37,  // the device identity: one line, a notice and one answer
    OVERLAY_NONAVI = 38,          // the prompt of no navigation
};

// What the builder of a family (bar, call panel, media overlay) does with
// the family's controls: makes them, when the family's first control is
// missing, or moves the ones there are.
enum OverlayCreate { OVERLAY_REUSE = 0, OVERLAY_CREATE = 1 };

// The bar's kinds: the volumes of types 1, 16 and 15 (an image on the
// bar's button), then the levels of types 4-7 (a caption on it).
enum BarKind { BAR_VOLUME, BAR_VOLUME1, BAR_VOLUME2, BAR_LEVEL0, BAR_LEVEL1, BAR_LEVEL2, BAR_LEVEL3 };

enum KeypadMode { KEYPAD_WITH_FIELD, KEYPAD_WITHOUT_FIELD };
enum IdentityMode { IDENTITY_TWO_LINES, IDENTITY_ONE_LINE };

// Groups of preset overlay rectangles: one rectangle per tip slot each.
enum OverlayGroup {
    OVERLAY_GROUP_KEYPAD,
    OVERLAY_GROUP_CALL,
    OVERLAY_GROUP_BAR,
    OVERLAY_GROUP_WARNING,
    OVERLAY_GROUP_CLIMATE,
    OVERLAY_GROUP_OIL,
    OVERLAY_GROUP_PROMPT,
    OVERLAY_GROUP_VOICE,
    OVERLAY_GROUP_IDENTITY,
    OVERLAY_GROUP_NONAVI,
    OVERLAY_GROUPS,
    OVERLAY_GROUP_NONE = -1,
};

class CKVTOverlayView : public CKVTPage {
public:
    CKVTOverlayView();
    ~CKVTOverlayView() override;

    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;
    BOOL CreateCtrls() override;
    // The Bluetooth parser's reports (WM_KVTBLUETOOTHINFO); 0.
    virtual LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue);

    // The origin of the overlay built next and the slot it is built in.
    void SetLeftTopPoint(POINT pt, int nSlot);

protected:
    // A control of an overlay in a slot: its id beside the pointer, so that
    // a control the framework deleted meanwhile is never called.
    struct SlotCtrl {
        UINT uID;
        IKVTCtrlBase* pCtrl;
    };

    // Tip slots and dispatch (OverlayTips.cpp).
    LRESULT OnTipMessage(WPARAM wParam, const TIPSHOWINFO* pTip);
    void OnTipInfo(const TIPSHOWINFO* pTip);
    void SetTipRect();
    // Takes the slot's controls off the drawing list (activity off) and
    // empties its list; with bDelete also deletes them from the page, and
    // every other slot forgets them.
    void ClearSlotCtrls(int nSlot, bool bDelete);
    void BuildTip(int nType);
    // OVERLAY_CREATE when the family's first control is missing.
    OverlayCreate CreateFlag(UINT uFirstCtrl);
    void OnSkinColor();
    // Hands the control to the control manager and lists it in the current
    // slot; null is skipped.
    void AddToSlot(IKVTCtrlBase* pCtrl);
    // The control when it is still the page's control of that id, else null.
    IKVTCtrlBase* LiveCtrl(const SlotCtrl& entry);
    // Whether a slot now shows that overlay type.
    bool SlotShows(OverlayType type) const;
    // WM_KVTTIPREDRAW to the host window, sent (bPost: posted).
    void RequestRedraw(bool bPost = false);

    // Status icon row (OverlayIcons.cpp): laid out only while the status bar
    // (the head page) does not show, as its own icons stand there.
    void AddIncoCtrls();
    void HideIconRow();
    LRESULT OnStatusIcons(const STATUSICONINFO* pIcons);
    LRESULT OnStatusIconHide(LPARAM lHide);

    // Volume and audio-setting bars (OverlayBars.cpp).
    void AddVolCtrls(OverlayCreate create, BarKind kind);
    void AddPACtrls();
    // The text bar's text; its plate is shown only under a text (no empty
    // plate over the page while nothing is reported).
    void ShowBarText(const std::u16string& text);
    LRESULT OnAudioInfo(UINT uCode, LPARAM lValue);
    void OnAudioState(const AUDIOSTATEINFO* pState);
    // A control of the bar family made with its settings (it replaces one of
    // the same id), or null.
    IKVTCtrlBase* MakeBarCtrl(UINT uCtrlID);
    // Text n of the audio language file.
    std::u16string AudioText(int nIndex);

    // Media line (OverlayMedia.cpp).
    void AddMediaInfoCtrls(OverlayCreate create);
    void OnCurSource(int nSource);
    // The media overlay's bar shown while there is a source to name.
    void ShowMediaBar();
    void GetMediaInfoOfSource(int nSource);
    void UpdataShowInfo();
    void GetLableInfo(int nSource);
    void OnRadioInfo(UINT uCode, LPARAM lParam);
    void OnSatRadioInfo(UINT uCode, LPARAM lParam);
    void OnDVDInfo(UINT uCode, LPARAM lParam);
    void OnCDCInfo(UINT uCode, LPARAM lParam);
    void OnDVDVirtInfo(UINT uCode, LPARAM lParam);
    void OnIpodInfo(UINT uCode, LPARAM lParam);
    void OnTVInfo(UINT uCode, LPARAM lParam);
    // The media messages, each only while its parser is the current source.
    void OnMediaMessage(UINT uMsg, UINT uCode, LPARAM lParam);

    // Call panel and keypad (OverlayCall.cpp).
    void AddBluetoothCtrls(OverlayCreate create);
    void AddKeyBDCtrls(KeypadMode mode);
    void OnKeypadText(LPCWSTR lpszText);
    void EnableTypedKeys(bool bTyped);

    // Prompts, voice panel, device identity, reserved overlays
    // (OverlayPrompts.cpp).
    void AddConnectBt();
    void AddStartNavi();
    void AddTelsoTipInfo();
    void AddNoNavi();
    void AddSiriInfo();
    void AddUUIDInfo(IdentityMode mode);
    void AddOilHostCtrls();
    void AddWarningCtrls();
    void AddAirSysCtrls();
    void OnUUIDInfo(UINT uCode, LPCWSTR lpszText);
    // The wrapped message of a panel's label, centred in the row's place.
    void CentreMessage(const kvtpage::CtrlRow& row);
    void OnServiceNotice(int nText);

    // What an overlay's control that is there already gets again besides its
    // place: nothing, the row's images, or its text rectangle and text.
    enum class Reuse { Place, Images, Texts };
    // The overlay's control of the row, placed from the overlay's origin: a
    // control that is there is moved and gets what reuse says; a missing one
    // is made as the row says (not with OVERLAY_REUSE). Null when neither.
    IKVTCtrlBase* PlaceCtrl(const kvtpage::CtrlRow& row, OverlayCreate create = OVERLAY_CREATE,
                            Reuse reuse = Reuse::Place);
    // PlaceCtrl for each row, with the images of a skin (null: the page's),
    // each control listed in the current slot.
    void PlaceInSlot(const std::vector<kvtpage::CtrlRow>& rows, LPCWSTR lpszSkin = nullptr, Reuse reuse = Reuse::Place);
    // The full path of a skin in the host program's folder.
    static std::u16string AppSkin(LPCWSTR lpszName);

    RECT m_rcTip[TIP_SLOTS] = {};
    POINT m_ptTipOrigin = {};
    int m_nCurSlot = 0;
    std::vector<SlotCtrl> m_vecSlotCtrls[TIP_SLOTS];
    std::vector<int> m_vecIconIds;
    RECT m_rcPreset[OVERLAY_GROUPS][TIP_SLOTS] = {};
    int m_nSlotType[TIP_SLOTS] = {};
    int m_nVolumeMax = 0;
    int m_nLevelMax = 0;
    int m_nLevel3Max = 0;
    int m_bTouchInTip = 0;
    int m_bIconsShown = 0;
    int m_nLastType[TIP_SLOTS] = {};
    int m_bLastShow[TIP_SLOTS] = {};
    STATUSICONINFO m_StatusIcons = {};
    int m_bBusy = 1;
    int m_bForceTip = 0;
    ICtrlManger* m_pCtrlManager = nullptr;
    int m_nCurSource = -1;
    CKVTString m_strMedia1;      // state, band or status
    CKVTString m_strMedia2;      // track, frequency or channel
    CKVTString m_strMedia3;      // unit, station or channel name
    CKVTString m_strSourceName;

    // The page's own objects, bound by InitPage in this order; each is
    // unregistered and released when the page goes (declared last, so first).
    CKVTParserLink<IKVTCommNew> m_commNew;
    CKVTParserLink<IKVTSetAudio> m_setAudio;
    CKVTParserLink<IBluetooth> m_bluetooth;
    CKVTParserLink<IKVTDvdNew> m_dvdNew;
    CKVTParserLink<IKVTDvdVirt> m_dvdVirt;
    CKVTParserLink<IKVTRadio> m_radio;
    CKVTParserLink<IKVTSatRadio> m_satRadio;
    CKVTParserLink<IKVTIPodNew> m_iPodNew;
    CKVTParserLink<IKVTCdc> m_cdc;
};
