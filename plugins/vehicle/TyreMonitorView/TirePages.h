// The tyre monitor's sub pages, each a CKVTTireBassPage with its own layout,
// requests and tip: the overview (sub pages 1 and 7), the pressure and
// temperature limits (2, 3), the sensor pairing (4), the exchange of tyre
// positions (5) and the assist function (6).
#pragma once

#include "TyreMonitorView.h"

namespace tire {
// A new sub page of the id, or null (another id, or no memory).
CKVTTireBassPage* MakeSubPage(UINT uSubPageID);
}  // namespace tire

class CKVTTireViewPage final : public CKVTTireBassPage {
public:
    CKVTTireViewPage();
    BOOL InitPage() override;
    // The menu texts, then the status bar's own title text 5.
    BOOL InitLanguage() override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void QueryCommInfo() override;
    // Each tyre's values and units ("***" for a tyre at 0.0 and 0), those
    // outside the limits in red (and red while the page lives); the warning.
    virtual void UpdateCurTireInfo(const CURALLTIREINFO& info);
    // The warning line's text of the kind; empty for a kind without one.
    virtual void UpdateCurWarning(long lKind);
};

// The pressure limits (sub page 2) and the temperature limit (3): one
// pattern, each value from the parser's record.
class CKVTTirePresSetPage final : public CKVTTireBassPage {
public:
    CKVTTirePresSetPage();
    BOOL InitPage() override;
    // The captions; a shown tip hidden and its timer stopped.
    BOOL InitLanguage() override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void QueryCommInfo() override;
};

class CKVTTireTempSetPage final : public CKVTTireBassPage {
public:
    CKVTTireTempSetPage();
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void QueryCommInfo() override;
};

class CKVTTirePairIDPage final : public CKVTTireBassPage {
public:
    CKVTTirePairIDPage();
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    // A released tyre button hides the tip; a released digit button is marked.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void QueryCommInfo() override;
    // Tyre n (1-5) marked, the others enabled; another n marks none.
    virtual void SetCurTireLighting(int nTire);
    // The digit button of the id marked, the others enabled.
    virtual void SetCurSelNumLighting(UINT uCtrlID);

private:
    void ShowSensorId(int nTire, LPARAM lId);
};

class CKVTTireChangePage final : public CKVTTireBassPage {
public:
    CKVTTireChangePage();
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The position labels; nothing is asked of the parser.
    void QueryCommInfo() override;
    void InitChangeLab();
};

class CKVTTireAssistPage final : public CKVTTireBassPage {
public:
    CKVTTireAssistPage();
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void QueryCommInfo() override;
};
