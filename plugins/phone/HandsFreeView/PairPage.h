// The pairing page (sub page 3): the unit's Bluetooth name and PIN code a
// phone needs to pair, a pairing picture that turns into an animation with
// a progress number while the module pairs, and a mark when pairing ends or
// a phone is connected. The page sends nothing of its own.
#pragma once

#include <string>

#include "HandsFreeView.h"
#include "KVTSubPage.h"

class CPairPage : public CKVTSubPage<CBluetoothPage> {
public:
    CPairPage();

    BOOL InitPage() override;
    BOOL CreateCtrls() override;
    // The name and PIN lines composed anew from the last values reported.
    BOOL InitLanguage() override;
    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

private:
    void ShowLine(UINT uLineID, int nCaption, const std::u16string& value);
    // The still picture with a mark (or none), no number, no animation.
    void ShowStill(int nMark);

    std::u16string m_strDeviceName;
    std::u16string m_strPinCode;
};
