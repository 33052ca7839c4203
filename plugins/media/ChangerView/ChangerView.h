// The CD changer page (page id 10): the changer's play state, disc, track and
// times in a status line, a column of six keys, a second column of keys in
// two pages and a five-key direction pad. Keys go to the changer's parser or
// to the host; the controls are made in code (no layout file).
#pragma once

#include "KVTCdcParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"

#define PAGEID_CHANGER 10
#define CHANGER_SKIN u"CDC.KSkin"
#define CHANGER_LANGUAGE u"DVD.lng"

// The page's base: the changer parser bound and its keys pumped.
class CKVTCdcBase : public CKVTPage {
public:
    CKVTCdcBase();
    ~CKVTCdcBase() override;

    // Binds a new parser (an old one unregistered and released first):
    // FALSE without one, and then no control; else the controls, the
    // changer's and the host's start requests, TRUE.
    BOOL InitPage() override;
    // The framework's ClosePage, then the page object goes.
    BOOL ClosePage() override;
    // A button state as a key to the parser or the host: 0 after a key, 1 else.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A changer report (WM_KVTCHANGERINFO): 0.
    virtual long OnCDCInfo(UINT uCode, LPARAM lValue);

protected:
    void UnbindParsers();

    plat::ComPtr<IKVTCdcInfo> m_cdcInfo;  // held, never called
    CKVTParserLink<IKVTCdc> m_cdc;
};

class CKVTChangerView : public CKVTCdcBase {
public:
    CKVTChangerView();
    ~CKVTChangerView() override;

    BOOL CreateCtrls() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A touch outside the pad and outside its button closes the pad.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    long OnCDCInfo(UINT uCode, LPARAM lValue) override;

    // The direction pad and its background shown or hidden.
    void ShowFiveBtns(int nShow);
    // Page 1 or 2 of the right column; another value does nothing.
    void ShowOnePage(int nPage);

private:
    void ShowPlayState(const CHANGERPLAYSTATE& state);
    // The mode line: the disc's kind ("CD"), then the play modes on
    // (repeat, random, intro).
    void ShowModes(const CHANGERPLAYSTATE& state);
    // Disc label and times of codes 3 and 13, in one form.
    void ShowDiscAndTimes(const CHANGERPLAYINFO& info);

    int m_bFiveBtnsShown = 0;
    int m_nShownDisc = -1;
};
