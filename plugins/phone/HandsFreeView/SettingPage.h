// The Bluetooth settings page (sub page 7): the unit's device name and PIN
// code, edited on an on-screen keyboard whose text the parser keeps, three
// on/off settings, and the microphone gain where the layout provides it.
// Every change is a parser key or command; the page stores no setting.
#pragma once

#include <string>

#include "HandsFreeView.h"
#include "KVTCoveredButtons.h"
#include "KVTKeyboard.h"
#include "KVTSubPage.h"

class CSettingPage : public CKVTSubPage<CBluetoothPage> {
public:
    CSettingPage();

    BOOL InitPage() override;
    BOOL InitLanguage() override;
    // The tab bar, then the settings and the keyboard (when the layout made
    // none).
    BOOL CreateCtrls() override;

    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

protected:
    // The keys that edit, the gain group's toggle and the fields to edit.
    void OnCommand(WPARAM wParam) override;
    // Letter captions in upper (bUpper) or lower case, digit captions.
    void SwitchBigCase(BOOL bUpper);
    // The keyboard shown or hidden (given back enabled with both fields),
    // only while this page is the current sub page; while it is open, the
    // tabs (the container's too) and settings beneath it are hidden.
    void ShowKeyBD(BOOL bShow);
    // The microphone gain group shown or hidden; shown, the settings beneath
    // it are hidden.
    void ShowMicCtrl(BOOL bShow);
    // The gain check box of nLevel (0-2) checked, the others not.
    void SetMicCtrlState(int nLevel);

private:
    // The delete key's long hold (1200 ms) sends its own command.
    void ArmDeleteHold();
    // Starts editing a field: the keyboard's keys enabled, of them the
    // letters only for the name.
    void EditField(bool bName);
    // The keys enabled for the field edited; while the name typed fills its
    // line, the keys that type are disabled (delete and done stay).
    void EnableKeys();

    int m_bShowMic = 0;
    bool m_bEditingName = true;  // the name edited, else the PIN code
    std::u16string m_strTyped;   // the text the parser reports typed
    kvtpage::CKeyboard m_keyboard;
    kvtpage::CoveredButtons m_micCovered;  // the settings beneath the gain group
};
