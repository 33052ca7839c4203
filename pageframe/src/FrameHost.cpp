/*
 * Gives a host program its way into the framework: settings for controls, a check of a page's
 * files, the back buffer, drawing, input and a full reset. Touch, key and drawing calls are handed
 * on to the control code, with the back buffer wrapped in a view for drawing. OpenSkinManager
 * serves both the file check and the back buffer, and both go on without a manager when none can
 * be created. The hue is kept here as a plain value that CreateCtrl reads as it makes each
 * control.
 */
#include "KVTFrameHost.h"

#include <algorithm>

#include "KVTHelpers.h"

#include "Controls.h"
#include "CtrlLibraries.h"
#include "EventDelivery.h"
#include "KeyTable.h"
#include "LanguageFile.h"
#include "LayoutFile.h"
#include "PageSettings.h"
#include "KVTComObject.h"

namespace kvtframe {

namespace {
int g_hue = 0;
}

int ControlHue() { return g_hue; }
void SetControlHueValue(int hue) { g_hue = hue; }

void SetControlLibraries(const std::vector<std::u16string>& names) {
    // The controls go first, so that none made under the old names is left when the list changes.
    DeleteAllCtrls();
    SetCtrlLibraryNames(names);
}

void SetControlHue(int hue) { SetControlHueValue(hue); }

bool IsLivePage(const CKVTPage* page) { return IsPageAlive(page); }

namespace {

// A file's host path for messages, or its name when it has none.
std::string Named(const WCHAR* name) {
    std::u16string path = ProgramFilePath(name);
    std::string host = path.empty() ? std::string() : PlatHostPath(path.c_str());
    return host.empty() ? PlatToUtf8(name) : host;
}

}  // namespace

std::vector<std::string> PageFileProblems(const CKVTPage* page) {
    std::vector<std::string> problems;
    // A page that is gone gives an empty list, the same answer as a page without problems.
    if (!IsLivePage(page)) return problems;
    std::vector<std::u16string> skins;
    if (page->m_szSkinPath[0]) skins.push_back(page->m_szSkinPath);
    if (page->m_szXMLPath[0]) {
        std::string problem = LayoutProblem(page->m_szXMLPath);
        // No layout file is no fault for a page that made its controls in
        // code instead (its CreateCtrls, or its own InitPage).
        std::u16string layoutPath = ProgramFilePath(page->m_szXMLPath);
        // Absent means that the name leads to no path or that nothing is found there; only then
        // may controls made in code stand in for the layout. A layout that is there but faulty is
        // reported whether or not the page has controls.
        bool layoutAbsent = layoutPath.empty() || GetFileAttributesW(layoutPath.c_str()) == INVALID_FILE_ATTRIBUTES;
        if (layoutAbsent) {
            if (PageCtrls(page, [](const CtrlEntry&) { return true; }).empty())
                problems.push_back("it has no controls: it made none in code, and its layout " +
                                   Named(page->m_szXMLPath) + " is missing");
        } else if (!problem.empty()) {
            problems.push_back("the layout " + Named(page->m_szXMLPath) + " is " + problem);
        }
        if (auto layout = problem.empty() ? LoadLayout(page->m_szXMLPath) : nullptr)
            for (const stCtrlData& ctrl : *layout)
                if (ctrl.szSkinFile) skins.push_back(ctrl.szSkinFile);
    }
    // Each skin is asked about once: names B, A, B sort to A, B, B and leave A, B. Names that
    // differ only in case count as two.
    std::sort(skins.begin(), skins.end());
    skins.erase(std::unique(skins.begin(), skins.end()), skins.end());
    plat::ComPtr<IKSkinMager> manager = skins.empty() ? nullptr : OpenSkinManager();
    for (const std::u16string& skin : skins) {
        int count = 0;
        // Without a manager no skin can be judged, so none is reported.
        if (!manager || manager->GetImageCount(skin.c_str(), &count) == S_OK) continue;
        std::u16string path = ProgramFilePath(skin.c_str());
        bool exists = !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        problems.push_back("the skin package " + Named(skin.c_str()) + (exists ? " is damaged" : " is missing"));
    }
    return problems;
}

plat::ComPtr<IKSkinMager> OpenSkinManager() {
    plat::ComPtr<IKSkinMager> manager;
    if (!CreateComObject(manager.PutVoid(), KSKINMANGER_DLL, KSKINMANGER_PROGID, nullptr, &IID_IKSkinMager))
        NKDbgPrintfW(u"KVTPageFrame: the skin manager cannot be created\r\n");
    return manager;
}

CKVTBackBuffer::CKVTBackBuffer() {
    plat::ComPtr<IKSkinMager> manager = OpenSkinManager();
    HBITMAP bitmap = nullptr;
    // The first choice is an image from the skin manager, which gives a drawing target besides the
    // bits.
    if (manager && manager->CreateDIBImage(KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT, &bitmap, m_target.Put(), &m_bits) == 0 &&
        m_target) {
        m_target->GetBits(&m_bits, m_description);
        m_surface.emplace(bitmap);  // the image owns its bitmap
        return;
    }
    // Drops whatever a failed attempt left, so the plain 16-bit bitmap goes without a target. If
    // that cannot be made either, m_surface stays empty.
    m_target.Reset();
    bitmap = PlatCreateDib16(KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT, &m_bits);
    if (!bitmap) {
        NKDbgPrintfW(u"KVTPageFrame: no back buffer could be made\r\n");
        return;
    }
    // No image owns this bitmap, unlike the one above, so the memory DC takes it over.
    m_surface.emplace(bitmap, plat::MemoryDc::kTakeBitmap);
}

namespace {

void Draw(const std::vector<UINT>& pageIds, CKVTBackBuffer& buffer, const RECT& region,
          const std::function<void(const std::vector<RECT>&)>& clear) {
    if (!buffer.IsValid()) return;
    plat::FileCheckScope files;  // the skins controls load as they draw looked at once
    const BackBufferView view{buffer.Bitmap(), buffer.Dc(), buffer.Target(), buffer.Bits(), buffer.Description()};
    DrawCtrls(pageIds, view, region, clear);
}

}  // namespace

// Black goes only where no control paints opaquely.
void DrawPages(const std::vector<UINT>& pageIds, CKVTBackBuffer& buffer, const RECT& region) {
    Draw(pageIds, buffer, region, [&](const std::vector<RECT>& parts) {
        const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        for (const RECT& part : parts) FillRect(buffer.Dc(), &part, black);
    });
}

// A background of the caller's may draw anywhere in the region: it paints all of it.
void DrawPages(const std::vector<UINT>& pageIds, CKVTBackBuffer& buffer, const RECT& region,
               const std::function<void(HDC, const RECT&)>& background) {
    Draw(pageIds, buffer, region, [&](const std::vector<RECT>&) { background(buffer.Dc(), region); });
}

CKVTPage* TouchDown(const std::vector<CKVTPage*>& layers, UINT flags, POINT pt) {
    return RouteTouchDown(layers, flags, pt);
}
void TouchMove(UINT flags, POINT pt) { RouteTouchMove(flags, pt); }
void TouchUp(UINT flags, POINT pt) { RouteTouchUp(flags, pt); }
int KeyInput(UINT key, UINT data) { return RouteKey(key, data); }

// pageId may be null when only the answer is wanted; it is left as it was when no owner is found.
bool FindNotificationPageId(UINT ctrlId, UINT* pageId) {
    UINT id = 0;
    if (!FindCtrlOwnerPageId(ctrlId, id)) return false;
    if (pageId) *pageId = id;
    return true;
}

bool SetCtrlOnDrawingList(IKVTCtrlBase* ctrl, bool listed) { return SetCtrlListed(ctrl, listed); }

void ResetFramework() {
    // Controls are deleted while the libraries are still loaded, since releasing one later could
    // run code that is gone from memory.
    DeleteAllCtrls();
    UnloadCtrlLibraries();
    ClearCtrlKeys();
    ClearLanguageCache();
    ClearLayoutCache();
    SetControlHueValue(0);
}

}  // namespace kvtframe
