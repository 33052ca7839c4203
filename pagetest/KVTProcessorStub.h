// System services that know nothing: every operation a page may call on the
// host's IProcessor answered neutrally (no program run, no path, no lists,
// the GPS port free, no time zones, a zone change not done). Tests derive
// from it for the few answers or the reference counting they look at.
#pragma once

#include "KVTHostInterfaces.h"

class CKVTProcessorStub : public IProcessor {
public:
    int RunNaviSoft() override { return 0; }
    HRESULT StartProgram(LPCWSTR) override { return S_OK; }
    HRESULT GetNaviPath(int*, LPWSTR, LPWSTR) override { return E_FAIL; }
    HRESULT SetNaviPath(int, LPWSTR) override { return S_OK; }
    HRESULT GetLanguage(KVTTextList*, LPWSTR) override { return S_OK; }
    HRESULT SetLanguage(LPCWSTR) override { return S_OK; }
    int GetGpsPortState(int) override { return 0; }
    HRESULT ResetGpsMonitor() override { return S_OK; }
    HRESULT StartGpsBaudScan(HWND, COLORREF, COLORREF, COLORREF, COLORREF, COLORREF, RECT) override { return S_OK; }
    HRESULT GpsDisplayUpdated() override { return S_OK; }
    BOOL RetrieveTimeDateOptionParam(KVTTextList*, std::u16string*) override { return FALSE; }
    HRESULT GetTimeZoneTime(SYSTEMTIME*, int) override { return S_OK; }
    int ChangeTimeZone(SYSTEMTIME*, int, SYSTEMTIME) override { return 1; }
    HRESULT GetSystemInfo(KVTTextList*) override { return S_OK; }
};
