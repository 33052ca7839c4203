#include "KVTFrameHost.h"

#include "Controls.h"
#include "CtrlLibraries.h"
#include "EventDelivery.h"
#include "KeyTable.h"
#include "LanguageFile.h"
#include "LayoutFile.h"
#include "PageSettings.h"
#include "TargetImage.h"

namespace kvtframe {

namespace {
int g_hue = 0;
}

int ControlHue() { return g_hue; }
void SetControlHueValue(int hue) { g_hue = hue; }

void SetControlLibraries(const std::vector<std::u16string>& names) {
    DeleteAllCtrls();
    SetCtrlLibraryNames(names);
}

void SetControlHue(int hue) { SetControlHueValue(hue); }

bool IsLivePage(const CKVTPage* page) { return IsPageAlive(page); }

CKVTBackBuffer::CKVTBackBuffer() {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = KVT_PAGE_WIDTH;
    info.bmiHeader.biHeight = KVT_PAGE_HEIGHT;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_RGB;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_dc = CreateCompatibleDC(nullptr);
    if (!m_bitmap || !m_dc) {
        NKDbgPrintfW(u"KVTPageFrame: no back buffer could be made\r\n");
        return;
    }
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    m_target = NewTargetImage(m_bitmap, m_bits, m_description);
}

CKVTBackBuffer::~CKVTBackBuffer() {
    ReleaseTargetImage(m_target);
    if (m_dc) {
        if (m_oldBitmap) SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
}

void DrawPages(const std::vector<UINT>& pageIds, CKVTBackBuffer& buffer, const RECT& rc) {
    if (!buffer.IsValid()) return;
    RECT area{0, 0, rc.right - rc.left, rc.bottom - rc.top};
    FillRect(buffer.Dc(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawCtrls(pageIds, BackBufferView{buffer.Dc(), buffer.Target(), buffer.Bits(), buffer.Description()}, rc);
}

CKVTPage* TouchDown(const std::vector<CKVTPage*>& layers, UINT flags, POINT pt) {
    return RouteTouchDown(layers, flags, pt);
}
void TouchMove(UINT flags, POINT pt) { RouteTouchMove(flags, pt); }
void TouchUp(UINT flags, POINT pt) { RouteTouchUp(flags, pt); }
int KeyInput(UINT key, UINT data) { return RouteKey(key, data); }

bool FindNotificationPageId(UINT ctrlId, UINT* pageId) {
    UINT id = 0;
    if (!FindCtrlOwnerPageId(ctrlId, id)) return false;
    if (pageId) *pageId = id;
    return true;
}

bool SetCtrlOnDrawingList(IKVTCtrlBase* ctrl, bool listed) { return SetCtrlListed(ctrl, listed); }

void ResetFramework() {
    DeleteAllCtrls();
    UnloadCtrlLibraries();
    ClearCtrlKeys();
    ClearLanguageCache();
    ClearLayoutCache();
    SetControlHueValue(0);
}

}  // namespace kvtframe
