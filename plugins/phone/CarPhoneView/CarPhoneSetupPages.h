// The car phone's pairing, settings and volume sub pages, each a
// CKVTCarBtBase with its own layout and skin (CarPhoneView.h). PINs,
// confirmation codes and the PIN typed are shown on the pages only: nothing
// here writes them to the debug output.
#pragma once

#include <string>

#include "CarPhoneView.h"
#include "KVTCommRecords.h"
#include "KVTKeyboard.h"
#include "KVTSubPage.h"

// Sub page 7: the paired devices, which one is connected for calls (HFP)
// and which for music (A2DP), and a dialog per device that connects the
// chosen profiles or deletes the pairing.
class CPairPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    CPairPage();
    BOOL InitLanguage() override;
    // Hiding closes the dialog; neither the title nor a request.
    BOOL ShowPage(BOOL bShow) override;
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;

protected:
    void OnCommand(WPARAM wParam) override;
    // Opens the dialog for the selected device in its connect or delete
    // view, or closes it.
    void ShowTipDialog(BOOL bShow, BOOL bDeleteMode);
    // The A2DP box shown (while the dialog is open) or not; the HFP box at
    // its layout place, or 120 pixels to the right of it without A2DP.
    void ShowA2DP(BOOL bShow);

private:
    void Connect();

    CARBTDEVICEINFO m_devices = {};
    int m_nSelected = -1;     // 1-7, or -1
    int m_nHFPDevice = -1;    // 1-8, or -1
    int m_nA2DPDevice = -1;   // 1-8, or -1
    int m_bA2DPOffered = 1;
    int m_bDialogOpen = 0;
};

// Sub page 9: a pairing in progress: the car's name, its PIN, the state and,
// for secure simple pairing, the digits the phone must show too.
class CPairingPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    CPairingPage();
    // Both lines composed again from the texts kept.
    BOOL InitLanguage() override;
    // Reports go to OnBluetoothInfo; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue);

protected:
    // The confirmation's yes and no close it.
    void OnCommand(WPARAM wParam) override;
    // The base's key routing on this page.
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override {
        return CKVTCarBtBase::DefWindowProcW(WM_BTNSTATE, wParam, lParam);
    }
    void ShowTipDialog(BOOL bShow);

private:
    void ShowNameLine();
    void ShowPinLine();

    std::u16string m_strCarName;
    std::u16string m_strPin;
    std::u16string m_strConfirm;
};

// Sub page 8: the car's name and PIN, the PIN keyboard and four settings
// buttons, two of which ask before their key goes to the parser.
class CSettingPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    CSettingPage();
    // The layout's controls, then the keyboard's keys.
    BOOL CreateXMLCtrls() override;
    // The keys labelled, the keyboard hidden; TRUE.
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;

protected:
    void OnCommand(WPARAM wParam) override;
    // The keys' captions: digits and capital letters.
    void SwitchBigCase();
    // The confirmation pop-up: 0 hidden, 1 or 2 shown with its text and the
    // confirm button's key.
    void ShowTipWindow(int nKind);
    // Hiding empties the entry and gives the name and PIN their look back.
    void ShowKeyBD(BOOL bShow);

private:
    void OnSettings(const CARBTSETTINGS& settings);
    void SetEntry(std::u16string entry);
    // The keys that would change nothing disabled (greyed), the others
    // enabled.
    void EnableKeys();
    void AcceptPin();

    std::u16string m_strEntry;  // at most four digits
    kvtpage::CKeyboard m_keyboard;
};

// Sub page 10: twelve volume lines of the car phone; their buttons' keys
// (from the layout) reach the parser through the root.
class CVolContorlPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    CVolContorlPage();
    // Reports go to OnBluetoothInfo; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue);

protected:
    // The base's key routing on this page.
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override {
        return CKVTCarBtBase::DefWindowProcW(WM_BTNSTATE, wParam, lParam);
    }
};
