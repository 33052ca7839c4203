// The host's own interfaces handed to every page: the communication object
// (IKVTCommNew, also the communication parser "KVTCommParser.dll"), the control
// manager and the system services. Each records what pages ask of it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "KVTPage.h"
#include "KVTRecordingParser.h"
#include "KVTSkinManager.h"

// Keys, requests and commands are recorded and logged; a request is answered
// at once with WM_KVTCOMMINFO from the host's system state when it holds the
// item. Items go to every page registered with it and to every page of the
// host (each once).
class CHostComm final : public CKVTRecordingParser, public IKVTCommNew {
public:
    CHostComm();

    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }

    HRESULT SetPageState(UINT uPageID, int nState) override;
    HRESULT OnKeyDown(UINT uKeyID) override;
    HRESULT OnKeyHold(UINT uKeyID) override;
    HRESULT OnKeyUp(UINT uKeyID) override;
    HRESULT RequestCommInfo(UINT uCode) override;
    HRESULT SendCommCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    // The pages of the host, asked at every broadcast.
    void SetPageSource(std::function<std::vector<CKVTPage*>()> pages) { m_pages = std::move(pages); }
    // Sets an item of the system state and tells every page.
    void SetItem(UINT code, LPARAM value);
    bool GetItem(UINT code, LPARAM& value) const;
    // Hands WM_KVTCOMMINFO (code, value) to the registered pages and the host's.
    void Broadcast(UINT code, LPARAM value);

protected:
    bool QueryOwnInterface(REFIID riid, void** ppv) override;

private:
    // Records and logs a key call; what: "pressed", "held" or "released".
    HRESULT RecordKey(const char* call, UINT key, const WCHAR* what);

    std::function<std::vector<CKVTPage*>()> m_pages;
    std::map<UINT, LPARAM> m_items;
};

// Add and remove go to the framework's drawing list. Image services are
// answered by the skin manager (1 and null results without one).
class CHostCtrlManager final : public plat::Uncounted<ICtrlManger> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT AddCtrl(IKVTCtrlBase* pCtrl) override;
    HRESULT RemoveCtrl(IKVTCtrlBase* pCtrl) override;
    HRESULT LoadKSkinImage(LPCWSTR lpszSkin, int nIndex, IKVTImage** ppImage) override;
    HRESULT CreateImage(IKVTImage** ppImage, int nWidth, int nHeight, int nBitsPerPixel, int nFlag1,
                        COLORREF crKey, int nFlag2, int nSurfaceBits, int nFlag3) override;
    HRESULT CreateDIBImage(int nWidth, int nHeight, HBITMAP* phBitmap, IKVTImage** ppImage, void** ppBits) override;
    HRESULT GetKSkinImageCount(LPCWSTR lpszSkin, int* pnCount) override;

private:
    IKSkinMager* SkinManager();
    plat::ComPtr<IKSkinMager> m_skinManager;
};

// Program starts and page notices are logged and recorded; nothing is ever run
// from a path that a page hands over.
class CHostProcessor final : public plat::Uncounted<IProcessor, IKVTRunState, IKVTPageNotify> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    int RunNaviSoft() override;
    HRESULT StartProgram(LPCWSTR lpszPath) override;
    HRESULT GetNaviPath(int* pnType, LPWSTR lpszPath, LPWSTR lpszText) override;
    int GetRunState() override { return 0; }
    HRESULT NotifyPageEvent(UINT uCode, WPARAM wParam, LPARAM lParam) override;

    // "StartProgram <path>", "RunNaviSoft", "NotifyPageEvent <code>".
    const std::vector<std::u16string>& Requests() const { return m_requests; }

private:
    std::vector<std::u16string> m_requests;
};
