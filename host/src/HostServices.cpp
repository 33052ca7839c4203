#include "HostServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <stdexcept>

#include "DeviceMemory.h"
#include "GpsSky.h"
#include "KVTBoundedText.h"
#include "KVTFrameHost.h"
#include "KVTSimDevice.h"
#include "plat/Testing.h"

namespace {

// The status icons the unit starts with: the second icon (a phone linked)
// and the outside temperature shown; the sound is not muted (byte 0 clear).
STATUSICONINFO StartingIcons() {
    STATUSICONINFO icons = {};
    icons.byIcons[1] = 1;
    icons.byIcons[7] = 1;
    return icons;
}

// After a reset the receiver has no satellites for so long.
const DWORD kGpsReacquireMs = 3000;
// The sky plot: the horizon's gap to the rectangle's edge (for "N"), a
// satellite's dot and the font of "N" and the numbers.
const int kSkyMargin = 16, kSkyDot = 8, kSkyFontHeight = 16;
const double kPi = 3.14159265358979323846;

// A circle of radius r about (x, y), as a polyline.
void DrawCircle(HDC hdc, int x, int y, int r) {
    const int kSteps = 72;
    MoveToEx(hdc, x + r, y, nullptr);
    for (int i = 1; i <= kSteps; ++i) {
        const double a = 2 * kPi * i / kSteps;
        LineTo(hdc, x + static_cast<int>(std::lround(r * std::cos(a))), y + static_cast<int>(std::lround(r * std::sin(a))));
    }
}

void DrawSkyText(HDC hdc, const std::u16string& text, int x, int y, COLORREF colour) {
    SetTextColor(hdc, colour);
    ExtTextOutW(hdc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

// The GPS monitor's satellite view drawn over the window's rectangle: the
// page's ground drawn anew first (a satellite gone leaves no dot), then the
// sky plot's lines and dots, drawn on a ground of the key colour and laid
// over it without that colour, and its texts, straight on the ground (their
// smoothed edges blend with it).
void DrawGpsSky(HWND hWnd, const RECT& rc, COLORREF crKey, const COLORREF (&crView)[4],
                const std::vector<GpsSatellite>& sky) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int nRadius = std::min(w, h) / 2 - kSkyMargin;
    if (nRadius <= 0) return;
    InvalidateRect(hWnd, &rc, FALSE);
    UpdateWindow(hWnd);
    const int cx = w / 2, cy = h / 2;
    std::vector<POINT> dots;
    for (const GpsSatellite& sat : sky) {
        const double r = nRadius * (90 - std::clamp(sat.nElevation, 0, 90)) / 90.0, a = sat.nAzimuth * kPi / 180;
        dots.push_back({cx + static_cast<int>(std::lround(r * std::sin(a))),
                        cy - static_cast<int>(std::lround(r * std::cos(a)))});
    }
    plat::MemoryDc plot(PlatCreateDib16(w, h, nullptr), plat::MemoryDc::kTakeBitmap);
    HDC hdc = plot.Get();
    plat::FillSolid(hdc, RECT{0, 0, w, h}, crKey);
    HPEN pen = CreatePen(PS_SOLID, 1, crView[0]);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    DrawCircle(hdc, cx, cy, nRadius);
    DrawCircle(hdc, cx, cy, nRadius / 2);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    for (const POINT& dot : dots)
        plat::FillSolid(hdc, RECT{dot.x - kSkyDot / 2, dot.y - kSkyDot / 2, dot.x + kSkyDot / 2, dot.y + kSkyDot / 2},
                        crView[2]);

    HDC screen = GetDC(hWnd);
    if (!screen) return;
    TransparentBlt(screen, rc.left, rc.top, w, h, hdc, 0, 0, w, h, crKey);
    LOGFONTW font{};
    font.lfHeight = kSkyFontHeight;
    font.lfWeight = 400;
    std::char_traits<char16_t>::copy(font.lfFaceName, u"Tahoma", 7);
    HFONT hFont = CreateFontIndirectW(&font);
    HGDIOBJ oldFont = SelectObject(screen, hFont);
    SetBkMode(screen, TRANSPARENT);
    DrawSkyText(screen, u"N", rc.left + cx + 4, rc.top + cy - nRadius - kSkyFontHeight, crView[1]);
    for (size_t i = 0; i < sky.size(); ++i)
        DrawSkyText(screen, PlatFormat(u"%02d", sky[i].nPrn), rc.left + dots[i].x + kSkyDot / 2 + 2,
                    rc.top + dots[i].y - kSkyFontHeight / 2, crView[3]);
    SelectObject(screen, oldFont);
    DeleteObject(hFont);
    ReleaseDC(hWnd, screen);
}

// The audio state the unit starts with: a volume range of 0-40.
AUDIOSTATEINFO StartingAudioState() {
    AUDIOSTATEINFO state = {};
    state.byVolumeMax = 40;
    return state;
}

// The unit confirms a car logo saved on its page: the settings parser's
// notice ("Car logo saved"), each time one is saved.
void ConfirmLogoSaved() {
    std::string why;
    const std::shared_ptr<CKVTSimDevice> settings = kvtparsers::FindSimDevice("settings");
    if (settings && !settings->SetField("logonotice", 1, why))
        NKDbgPrintfW(u"KVTHost: the car logo's notice: %S\r\n", why.c_str());
}

}  // namespace

// The system state the host starts with: language and current source both 0,
// a few status icons, the audio state, 3G not connected, the skins' own hue, the
// version texts of the microcontroller, display controller and media, the
// serial number and the unit's identity. Scripts and tests set further items; the communication
// device answers the ones it simulates. A chosen logo (confirmed on its page) and a skin hue set are announced; a
// proposed shortcut row is kept as it came and announced; a request command
// is answered like a request.
CHostComm::CHostComm()
    : CKVTRecordingParser(CLSID_KVTCommParser), m_items(kCommItems.count) {
    static_assert(std::size(kCommItemDecls) < 0xFF, "a slot and 1 fit a byte");
    for (size_t slot = 0; slot < kCommItems.count; ++slot) {
        const UINT code = kCommItems.items[slot].code;
        if (code >= m_slots.size()) m_slots.resize(code + 1);
        m_slots[code] = static_cast<BYTE>(slot + 1);
    }
    StoreItem(WPARAM_COMM_LANGUAGE, KVTItem::Value(0));
    StoreItem(WPARAM_COMM_CURSOURCE, KVTItem::Value(0));
    StoreItem(WPARAM_COMM_STATUSICONS, KVTItem::Record(StartingIcons()));
    StoreItem(WPARAM_COMM_AUDIOSTATE, KVTItem::Record(StartingAudioState()));
    StoreItem(WPARAM_COMM_3GCONNCECT, KVTItem::Value(0));
    StoreItem(WPARAM_COMM_SKINHUE, KVTItem::Value(kSkinOwnHue));
    // The versions and serial number the information page shows.
    StoreItem(WPARAM_COMM_MCUVERSION, KVTItem::Text(u"MCU 3.12.4"));
    StoreItem(WPARAM_COMM_TCONVERSION, KVTItem::Text(u"TCON 1.08"));
    StoreItem(WPARAM_COMM_MEDIAVERSION, KVTItem::Text(u"MEDIA 2.40.1"));
    StoreItem(WPARAM_COMM_SERIALNUMBER, KVTItem::Text(u"KVT0042-7781-0316"));
    // The unit's identity the identity prompt shows.
    StoreItem(WPARAM_COMM_UUID, KVTItem::Text(u"7781-0316-0042"));
    SetCommandReply(COMMCMD_SHOTCUPSTATE, [](CHostComm& comm, WPARAM state, LPARAM) {
        if (!state) return;
        if (comm.StoreItem(WPARAM_COMM_SHOTCUPSTATE, KVTItem::Bytes(reinterpret_cast<const void*>(state),
                                                                    sizeof(SHOTCUPSTATE))))
            comm.Answer(WPARAM_COMM_SHOTCUPSTATE);
    });
    SetCommandReply(COMMCMD_LOGOCHOSEN, [](CHostComm& comm, WPARAM index, LPARAM) {
        if (comm.StoreItem(WPARAM_COMM_LOGOCHANGED, KVTItem::Value(static_cast<LPARAM>(index))))
            comm.Answer(WPARAM_COMM_LOGOCHANGED);
        ConfirmLogoSaved();
    });
    SetCommandReply(COMMCMD_SKINHUE, [](CHostComm& comm, WPARAM hue, LPARAM) { comm.TakeHue(hue); });
    SetCommandReply(COMMCMD_REQUESTINFO,
                    [](CHostComm& comm, WPARAM code, LPARAM) { comm.Answer(static_cast<UINT>(code)); });
}

namespace {

const char kSkin[] = "skin";
// The hues the unit's colours take, in degrees (the presets' and the slider's).
const WPARAM kMostHue = 360;
// The hue of the skins' navy ground (2A3F5F).
const int kGroundHue = 215;

}  // namespace

int CHostComm::ControlHueOf(int nHue) {
    // A skin hue and the hue the ground then takes: "Red", "Cyan", the
    // skins' own ("Blue"), red again a whole turn on.
    struct Mark {
        int hue, ground;
    };
    static constexpr Mark kMarks[] = {{0, 0}, {185, 185}, {kSkinOwnHue, kGroundHue}, {360, 360}};
    nHue = std::clamp(nHue, 0, 360);
    size_t i = 1;
    while (kMarks[i].hue < nHue) ++i;
    const Mark& a = kMarks[i - 1];
    const Mark& b = kMarks[i];
    const int ground = a.ground + ((nHue - a.hue) * (b.ground - a.ground) + (b.hue - a.hue) / 2) / (b.hue - a.hue);
    return ((ground - kGroundHue) % 360 + 360) % 360;
}

void CHostComm::TakeHue(WPARAM hue) {
    if (hue > kMostHue) {
        NKDbgPrintfW(u"KVTHost: skin hue %u refused: the unit's hues are 0 to 360\r\n", static_cast<UINT>(hue));
        return;
    }
    if (!StoreItem(WPARAM_COMM_SKINHUE, KVTItem::Value(static_cast<LPARAM>(hue)))) return;
    WriteKeptTexts(kSkin, {{"hue", std::to_string(hue)}});
    Answer(WPARAM_COMM_SKINHUE);
    if (m_hueListener) m_hueListener(static_cast<int>(hue));
}

int CHostComm::RestoreKeptHue() {
    const std::optional<KeptTexts> kept = ReadKeptTexts(kSkin);
    if (!kept) return kSkinOwnHue;
    int hue = kSkinOwnHue;
    std::string why;
    for (const auto& [field, text] : *kept) {
        if (field != "hue") {
            why = "the skin keeps no field " + field;
        } else if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos ||
                   std::stoul(text) > kMostHue) {
            why = "hue takes 0 to " + std::to_string(kMostHue);
        } else {
            hue = std::stoi(text);
        }
    }
    if (!why.empty()) {
        RefuseKept(kSkin, why);
        return kSkinOwnHue;
    }
    StoreItem(WPARAM_COMM_SKINHUE, KVTItem::Value(hue));
    return hue;
}

bool CHostComm::QueryOwnInterface(REFIID riid, void** ppv) {
    if (riid != IID_IKVTCommNew) return false;
    *ppv = static_cast<IKVTCommNew*>(this);
    return true;
}

HRESULT CHostComm::SetPageState(UINT uPageID, int nState) {
    Record("SetPageState", {uPageID, nState});
    NKDbgPrintfW(u"KVTHost: page %u state %d\r\n", uPageID, nState);
    return S_OK;
}

HRESULT CHostComm::OnKeyDown(UINT uKeyID) {
    RecordKey("OnKeyDown", uKeyID, u"pressed");
    if (m_keyListener) m_keyListener(uKeyID);
    return S_OK;
}
HRESULT CHostComm::OnKeyHold(UINT uKeyID) { return RecordKey("OnKeyHold", uKeyID, u"held"); }
HRESULT CHostComm::OnKeyUp(UINT uKeyID) { return RecordKey("OnKeyUp", uKeyID, u"released"); }

HRESULT CHostComm::RecordKey(const char* call, UINT key, const WCHAR* what) {
    Record(call, {key});
    NKDbgPrintfW(u"KVTHost: key %u %s\r\n", key, what);
    return S_OK;
}

HRESULT CHostComm::RequestCommInfo(UINT uCode) {
    Record("RequestCommInfo", {uCode});
    if (Answer(uCode)) return S_OK;
    NKDbgPrintfW(u"KVTHost: no answer for item %u\r\n", uCode);
    return S_FALSE;
}

HRESULT CHostComm::SendCommCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    Record("SendCommCmd", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    NKDbgPrintfW(u"KVTHost: command %u (%u, %d)\r\n", uCmd, static_cast<UINT>(wParam), static_cast<int>(lParam));
    auto reply = m_replies.find(uCmd);
    if (reply != m_replies.end()) reply->second(*this, wParam, lParam);
    return S_OK;
}

void CHostComm::SetCommandReply(UINT cmd, CommandReply reply) {
    if (reply) m_replies[cmd] = std::move(reply);
    else m_replies.erase(cmd);
}

std::optional<KVTItem>* CHostComm::AdmitOtherwise(UINT code, const KVTItem& item, std::string* why) {
    const KVTItemDecl* decl = Declaration(code);
    std::string reason;
    if (item.Fits(decl, code, reason)) return &m_items[decl - kCommItems.items];
    NKDbgPrintfW(u"KVTHost: %S; refused\r\n", reason.c_str());
    if (why) *why = reason;
    return nullptr;
}

bool CHostComm::StoreItem(UINT code, const KVTItem& item, std::string* why) {
    std::optional<KVTItem>* slot = Admit(code, item, why);
    if (!slot) return false;
    std::lock_guard<std::mutex> lock(m_itemsMutex);
    *slot = item;
    return true;
}

bool CHostComm::Report(UINT code, const KVTItem& item, std::string* why) {
    std::optional<KVTItem>* slot = Admit(code, item, why);
    if (!slot) return false;
    std::lock_guard<std::mutex> lock(m_itemsMutex);
    *slot = item;
    return m_answers.Post(WM_KVTCOMMINFO, code, item);
}

// A few hundred reports a take of the lock: another thread waits for no more
// than those. Within a take only the last item of each code is kept, as
// nobody can see the ones before it.
size_t CHostComm::Report(const ItemReport* reports, size_t count) {
    const size_t kPerLock = 256;
    std::array<const KVTItem*, std::size(kCommItemDecls)> last{};
    std::array<size_t, std::size(kCommItemDecls)> kept{};  // the slots given an item in this take
    size_t taken = 0;
    for (size_t done = 0; done < count;) {
        const size_t end = std::min(count, done + kPerLock);
        size_t keeping = 0;
        std::lock_guard<std::mutex> lock(m_itemsMutex);
        for (; done < end; ++done) {
            const ItemReport& report = reports[done];
            std::optional<KVTItem>* slot = Admit(report.code, report.item, nullptr);
            if (!slot) continue;
            const size_t index = m_slots[report.code] - 1u;  // admitted: declared
            if (!last[index]) kept[keeping++] = index;
            last[index] = &report.item;
            taken += m_answers.Post(WM_KVTCOMMINFO, report.code, report.item);
        }
        for (size_t i = 0; i < keeping; ++i) {
            m_items[kept[i]] = *last[kept[i]];
            last[kept[i]] = nullptr;
        }
    }
    return taken;
}

// The pages get the bytes of the host's copy: they stay valid after the
// broadcast for as long as the host holds the item.
bool CHostComm::SetItem(UINT code, const KVTItem& item, std::string* why) {
    const KVTItem held = item.Shared();
    if (!StoreItem(code, held, why)) return false;
    Broadcast(code, held.Param());
    return true;
}

const KVTItem* CHostComm::Held(UINT code) const {
    const KVTItemDecl* decl = Declaration(code);
    const std::optional<KVTItem>* held = decl ? &m_items[decl - kCommItems.items] : nullptr;
    return held && *held ? &**held : nullptr;
}

bool CHostComm::GetItem(UINT code, KVTItem& item) const {
    std::lock_guard<std::mutex> lock(m_itemsMutex);
    const KVTItem* held = Held(code);
    if (held) item = *held;
    return held;
}

// The item is taken when the request comes (the posted event copies it) and
// sent at the next pump; the copy keeps a record alive through the delivery.
bool CHostComm::Answer(UINT code) {
    {
        std::lock_guard<std::mutex> lock(m_itemsMutex);
        if (const KVTItem* held = Held(code)) return m_answers.Post(WM_KVTCOMMINFO, code, *held);
    }
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(ClassId());
    return device && device->Request(code);
}

// Each page once: the registered ones as registered when the event comes,
// then the host's others.
kvtframe::CKVTEventTargets CHostComm::Targets() const {
    kvtframe::CKVTEventTargets targets;
    const std::vector<Registration> registered = Registrations();
    for (const Registration& r : registered) targets.Add(r.callback, r.context);
    if (!m_pages) return targets;
    auto add = [&](CKVTPage* page) {
        bool listed = std::any_of(registered.begin(), registered.end(),
                                  [page](const Registration& r) { return r.context == page; });
        if (!listed) targets.Add(&CKVTPage::OnMcuEventCallBack, page);
    };
    m_pages(std::ref(add));  // a reference: nothing allocated per page
    return targets;
}

int CHostComm::SendEvent(UINT msg, UINT wParam, LPARAM lParam) {
    const kvtframe::CKVTEventTargets targets = Targets();
    targets.Send(msg, wParam, lParam);
    return static_cast<int>(targets.Count());
}

void CHostComm::SendEvents(const ParserEvent* events, size_t count) {
    kvtframe::CKVTEventTargets targets;
    unsigned registrations = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i == 0 || registrations != RegistrationChanges() || targets.PagesChanged()) {
            registrations = RegistrationChanges();
            targets = Targets();
        }
        targets.Send(events[i].msg, events[i].wParam, events[i].lParam);
    }
}

HRESULT CHostCtrlManager::QueryInterface(REFIID riid, void** ppv) {
    return plat::AnswerInterface(riid, ppv, {{IID_ICtrlManger, static_cast<ICtrlManger*>(this)},
                                             {IID_IKVTSkinIndex, static_cast<IKVTSkinIndex*>(this)}});
}

HRESULT CHostCtrlManager::AddCtrl(IKVTCtrlBase* pCtrl) {
    return kvtframe::SetCtrlOnDrawingList(pCtrl, true) ? S_OK : E_INVALIDARG;
}

HRESULT CHostCtrlManager::RemoveCtrl(IKVTCtrlBase* pCtrl) {
    return kvtframe::SetCtrlOnDrawingList(pCtrl, false) ? S_OK : E_INVALIDARG;
}

IKSkinMager* CHostCtrlManager::SkinManager() {
    if (!m_skinManager) m_skinManager = kvtframe::OpenSkinManager();
    return m_skinManager.Get();
}

// Pages count a package's images and walk them by position (0 to count - 1),
// and load a loose picture file with index 0.
HRESULT CHostCtrlManager::LoadKSkinImage(LPCWSTR lpszSkin, int nIndex, IKVTImage** ppImage) {
    if (!ppImage) return 1;
    *ppImage = nullptr;
    return SkinManager() ? SkinManager()->LoadImageAt(lpszSkin, nIndex, ppImage) : 1;
}

HRESULT CHostCtrlManager::CreateImage(IKVTImage** ppImage, int nWidth, int nHeight, int nBitsPerPixel, int nFlag1,
                                      COLORREF crKey, int nFlag2, int nSurfaceBits, int nFlag3) {
    if (!ppImage) return 1;
    *ppImage = nullptr;
    if (!SkinManager()) return 1;
    return SkinManager()->CreateImage(ppImage, nWidth, nHeight, static_cast<WORD>(nBitsPerPixel), nFlag1, crKey,
                                      nFlag2, static_cast<WORD>(nSurfaceBits), nFlag3);
}

HRESULT CHostCtrlManager::CreateDIBImage(int nWidth, int nHeight, HBITMAP* phBitmap, IKVTImage** ppImage,
                                         void** ppBits) {
    if (phBitmap) *phBitmap = nullptr;
    if (ppImage) *ppImage = nullptr;
    if (ppBits) *ppBits = nullptr;
    if (!phBitmap || !ppImage || !ppBits || !SkinManager()) return 1;
    return SkinManager()->CreateDIBImage(nWidth, nHeight, phBitmap, ppImage, ppBits);
}

HRESULT CHostCtrlManager::GetKSkinImageCount(LPCWSTR lpszSkin, int* pnCount) {
    if (!pnCount) return 1;
    *pnCount = 0;
    return SkinManager() ? SkinManager()->GetImageCount(lpszSkin, pnCount) : 1;
}

int CHostCtrlManager::GetImageIndex(LPCWSTR lpszSkin, LPCWSTR lpszName, int) {
    int nId = -1;
    if (!lpszSkin || !lpszName || !SkinManager() || SkinManager()->FindImage(lpszSkin, lpszName, &nId) != S_OK) return -1;
    return nId;
}

HRESULT CHostProcessor::QueryInterface(REFIID riid, void** ppv) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::find(m_withheld.begin(), m_withheld.end(), riid) != m_withheld.end()) {
            if (ppv) *ppv = nullptr;
            return E_NOINTERFACE;
        }
    }
    return plat::AnswerInterface(riid, ppv,
                                 {{IID_IProcessor, static_cast<IProcessor*>(this)},
                                  {IID_IKVTRunState, static_cast<IKVTRunState*>(this)},
                                  {IID_IKVTPageNotify, static_cast<IKVTPageNotify*>(this)},
                                  {IID_IKVTLangInfo, static_cast<IKVTLangInfo*>(this)}});
}

void CHostProcessor::Request(std::u16string request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(std::move(request));
}

std::vector<std::u16string> CHostProcessor::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int CHostProcessor::RunNaviSoft() {
    NKDbgPrintfW(u"KVTHost: the navigation program is not run here\r\n");
    std::unique_lock<std::mutex> lock(m_mutex);
    m_requests.push_back(u"RunNaviSoft");
    ++m_naviBlocked;
    m_naviReleased.wait(lock, [this] { return !m_naviHeld; });
    --m_naviBlocked;
    return m_naviResult;
}

void CHostProcessor::HoldNaviSoft() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_naviHeld = true;
}

void CHostProcessor::ReleaseNaviSoft(int result) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_naviHeld = false;
        m_naviResult = result;
    }
    m_naviReleased.notify_all();
}

int CHostProcessor::BlockedNaviSoftCalls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_naviBlocked;
}

int CHostProcessor::GetRunState() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_runState;
}

void CHostProcessor::Withhold(REFIID riid, bool bWithhold) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_withheld.erase(std::remove(m_withheld.begin(), m_withheld.end(), riid), m_withheld.end());
    if (bWithhold) m_withheld.push_back(riid);
}

namespace {

std::u16string Folded(std::u16string text) {
    for (char16_t& c : text) c = static_cast<char16_t>(towlower(c));
    return text;
}

}  // namespace

void CHostProcessor::SetProgramWindow(const std::u16string& path, const std::u16string& window) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_programWindows[Folded(path)] = window;
}

HRESULT CHostProcessor::StartProgram(LPCWSTR lpszPath) {
    std::u16string path = lpszPath ? lpszPath : u"";
    std::u16string window;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(u"StartProgram " + path);
        auto it = m_programWindows.find(Folded(path));
        if (it != m_programWindows.end()) window = it->second;
    }
    NKDbgPrintfW(u"KVTHost: start of program %s asked; nothing is run\r\n", path.c_str());
    if (window.empty()) return S_OK;
    if (HWND open = FindWindowW(nullptr, window.c_str())) SetForegroundWindow(open);
    else PlatOpenProgramWindow(window.c_str(), nullptr, path.c_str());
    return S_OK;
}

namespace {

// The texts between '|' (none for an empty value).
KVTTextList SplitAtBars(const std::u16string& value) {
    KVTTextList texts;
    for (size_t start = 0; !value.empty() && start <= value.size();) {
        const size_t bar = std::min(value.find(u'|', start), value.size());
        texts.push_back(value.substr(start, bar - start));
        start = bar + 1;
    }
    return texts;
}

// The place of a name in the list, compared without case as the unit picks
// a language by its name; -1 when it is none of the list's.
int PlaceOf(const KVTTextList& names, const std::u16string& name) {
    const auto at = std::find_if(names.begin(), names.end(), [&](const std::u16string& offered) {
        return _wcsicmp(offered.c_str(), name.c_str()) == 0;
    });
    return at != names.end() ? static_cast<int>(at - names.begin()) : -1;
}
bool Offered(const KVTTextList& names, const std::u16string& name) { return PlaceOf(names, name) >= 0; }

// Copies text into a buffer of `room` characters, cut to fit.
void CopyCut(const std::u16string& text, LPWSTR out, size_t room) {
    if (!out) return;
    size_t n = std::min(text.size(), room - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
    out[n] = 0;
}

}  // namespace

HRESULT CHostProcessor::GetNaviPath(int* pnType, LPWSTR lpszPath, LPWSTR lpszText) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pnType) *pnType = m_naviType;
    CopyCut(m_naviPath, lpszPath, MAX_PATH);
    CopyCut(m_naviText, lpszText, 256);
    return S_OK;
}

bool CHostProcessor::Set(const std::string& field, const std::u16string& value, std::string& why) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (field == "navipath" || field == "navitext") {
        (field == "navipath" ? m_naviPath : m_naviText) = value;
        return true;
    }
    if (field == "zones" || field == "languages" || field == "countries") {
        (field == "zones" ? m_zones : field == "languages" ? m_languages : m_countries) = SplitAtBars(value);
        return true;
    }
    if (field == "zone" || field == "language") {
        (field == "zone" ? m_zone : m_language) = value;
        KeepChoices();
        return true;
    }
    if (field == "sysinfo") {
        m_sysInfo = SplitAtBars(value);
        return true;
    }
    if (field == "zonefails") {
        m_zoneFails = value == u"1";
        if (m_zoneFails || value == u"0") return true;
        why = "processor field zonefails takes 0 or 1";
        return false;
    }
    int* pNumber = nullptr;
    if (field == "runstate") pNumber = &m_runState;
    if (field == "navitype") pNumber = &m_naviType;
    if (field == "gpsport") pNumber = &m_gpsPortState;
    if (!pNumber) {
        why = "the processor has no field " + field +
              " (runstate, navitype, navipath, navitext, zones, zone, zonefails, languages, countries, language, "
              "sysinfo, gpsport)";
        return false;
    }
    std::string digits = PlatToUtf8(value);
    try {
        size_t used = 0;
        long number = std::stol(digits, &used, 0);
        if (used != digits.size() || number < INT32_MIN || number > INT32_MAX) throw std::out_of_range(digits);
        *pNumber = static_cast<int>(number);
        return true;
    } catch (const std::exception&) {
        why = "processor field " + field + " takes a number, not '" + digits + "'";
        return false;
    }
}

HRESULT CHostProcessor::NotifyPageEvent(UINT uCode, WPARAM, LPARAM) {
    Request(PlatFormat(u"NotifyPageEvent %u", uCode));
    NKDbgPrintfW(u"KVTHost: page event %u\r\n", uCode);
    return S_OK;
}

HRESULT CHostProcessor::SetNaviPath(int nKind, LPWSTR lpszPath) {
    const std::u16string path = ReadBoundedText(lpszPath, MAX_PATH - 1);
    Request(PlatFormat(u"SetNaviPath %d ", nKind) + path);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_naviPath = path;
    KeepChoices();
    return S_OK;
}

HRESULT CHostProcessor::GetLanguage(KVTTextList* pNames, LPWSTR lpszCurrent) {
    Request(u"GetLanguage");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pNames) pNames->insert(pNames->end(), m_languages.begin(), m_languages.end());
    CopyCut(m_language, lpszCurrent, KVT_LANGUAGE_NAME_SIZE);
    return S_OK;
}

HRESULT CHostProcessor::GetLanguageList(KVTTextList* pNames, LPWSTR lpszCurrent, KVTTextList* pCountries) {
    Request(u"GetLanguageList");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pNames) pNames->insert(pNames->end(), m_languages.begin(), m_languages.end());
    if (pCountries) pCountries->insert(pCountries->end(), m_countries.begin(), m_countries.end());
    CopyCut(m_language, lpszCurrent, MAX_PATH);
    return S_OK;
}

HRESULT CHostProcessor::SetLanguage(LPCWSTR lpszName) {
    const std::u16string name = lpszName ? lpszName : u"";
    Request(u"SetLanguage " + name);
    int nLanguage = -1;
    std::u16string current;
    std::function<void(int)> listener;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        nLanguage = PlaceOf(m_languages, name);
        if (nLanguage < 0) return E_INVALIDARG;
        current = m_language = m_languages[nLanguage];
        KeepChoices();
        listener = m_languageListener;
    }
    NKDbgPrintfW(u"KVTHost: the unit's language is %s now\r\n", current.c_str());
    if (listener) listener(nLanguage);
    return S_OK;
}

int CHostProcessor::GetGpsPortState(int nPort) {
    Request(PlatFormat(u"GetGpsPortState %d", nPort));
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gpsPortState;
}

HRESULT CHostProcessor::ResetGpsMonitor() {
    Request(u"ResetGpsMonitor");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gpsResetAt = GetTickCount();
    m_gpsReset = true;
    return S_OK;
}

HRESULT CHostProcessor::StartGpsBaudScan(HWND hWnd, COLORREF crKey, COLORREF cr1, COLORREF cr2, COLORREF cr3,
                                         COLORREF cr4, RECT rcMonitor) {
    Request(u"StartGpsBaudScan");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gpsView = GpsView{hWnd, crKey, {cr1, cr2, cr3, cr4}, rcMonitor};
    return S_OK;
}

HRESULT CHostProcessor::GpsDisplayUpdated() {
    Request(u"GpsDisplayUpdated");
    GpsView view;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_gpsReset && GetTickCount() - m_gpsResetAt < kGpsReacquireMs) return S_OK;
        m_gpsReset = false;
        view = m_gpsView;
    }
    if (view.hWnd && IsWindow(view.hWnd))
        DrawGpsSky(view.hWnd, view.rc, view.crKey, view.crView, GpsSatellitesInView());
    return S_OK;
}

BOOL CHostProcessor::RetrieveTimeDateOptionParam(KVTTextList* pZones, std::u16string* pCurrent) {
    Request(u"RetrieveTimeDateOptionParam");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!pZones || !pCurrent || m_zones.empty()) return FALSE;
    pZones->insert(pZones->end(), m_zones.begin(), m_zones.end());
    *pCurrent = m_zone;
    return TRUE;
}

namespace {

// The UTC offset in minutes a zone's name starts with: "(GMT)", "(GMT+08:00)",
// "(GMT-4:30)"; 0 for a name without one.
int ZoneOffsetMinutes(const std::u16string& name) {
    const std::u16string prefix = u"(GMT";
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() <= prefix.size()) return 0;
    const char16_t sign = name[prefix.size()];
    if (sign != u'+' && sign != u'-') return 0;
    int hours = 0, minutes = 0;
    size_t i = prefix.size() + 1;
    for (; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i) hours = hours * 10 + (name[i] - u'0');
    if (i < name.size() && name[i] == u':')
        for (++i; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i) minutes = minutes * 10 + (name[i] - u'0');
    if (hours > 14 || minutes > 59) return 0;
    return (sign == u'-' ? -1 : 1) * (hours * 60 + minutes);
}

// The time moved by a number of minutes.
SYSTEMTIME ShiftedTime(const SYSTEMTIME& st, int minutes) {
    struct tm fields {};
    fields.tm_year = st.wYear - 1900;
    fields.tm_mon = st.wMonth - 1;
    fields.tm_mday = st.wDay;
    fields.tm_hour = st.wHour;
    fields.tm_min = st.wMinute + minutes;
    fields.tm_sec = st.wSecond;
    time_t seconds = timegm(&fields);
    gmtime_r(&seconds, &fields);
    SYSTEMTIME shifted = st;
    shifted.wYear = static_cast<WORD>(fields.tm_year + 1900);
    shifted.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    shifted.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    shifted.wDay = static_cast<WORD>(fields.tm_mday);
    shifted.wHour = static_cast<WORD>(fields.tm_hour);
    shifted.wMinute = static_cast<WORD>(fields.tm_min);
    return shifted;
}

// The zone whose time the platform's clock shows. The platform keeps its
// clock for the process: a host started again in it (a restart on the same
// root) finds the clock where the last one left it, the zone's time in it;
// a new process, or a test's clock started again (its tick back at the
// start), shows the first zone's. Known with the tick it was last seen at.
struct ClockZone {
    std::mutex lock;
    bool known = false;
    std::u16string zone;
    DWORD tick = 0;
};

ClockZone& TheClockZone() {
    static ClockZone clock;
    return clock;
}

// The zone the platform's clock shows now, `first` when it was started
// anew since the zone was last set.
std::u16string ClockZoneNow(const std::u16string& first) {
    ClockZone& clock = TheClockZone();
    std::lock_guard<std::mutex> lock(clock.lock);
    return clock.known && GetTickCount() >= clock.tick ? clock.zone : first;
}

void SetClockZone(const std::u16string& zone) {
    ClockZone& clock = TheClockZone();
    std::lock_guard<std::mutex> lock(clock.lock);
    clock.known = true;
    clock.zone = zone;
    clock.tick = GetTickCount();
}

}  // namespace

bool CHostProcessor::ZoneTime(int nZone, SYSTEMTIME& st) const {
    if (nZone < 0 || static_cast<size_t>(nZone) >= m_zones.size()) return false;
    GetLocalTime(&st);
    st = ShiftedTime(st, ZoneOffsetMinutes(m_zones[nZone]) - ZoneOffsetMinutes(m_zone));
    return true;
}

HRESULT CHostProcessor::GetTimeZoneTime(SYSTEMTIME* pResult, int nZone) {
    Request(PlatFormat(u"GetTimeZoneTime %d", nZone));
    std::lock_guard<std::mutex> lock(m_mutex);
    SYSTEMTIME st = {};
    if (!pResult || !ZoneTime(nZone, st)) return E_INVALIDARG;
    *pResult = st;
    return S_OK;
}

int CHostProcessor::ChangeTimeZone(SYSTEMTIME* pResult, int nZone, SYSTEMTIME) {
    Request(PlatFormat(u"ChangeTimeZone %d", nZone));
    std::lock_guard<std::mutex> lock(m_mutex);
    SYSTEMTIME st = {};
    if (m_zoneFails || !pResult || !ZoneTime(nZone, st)) return 1;
    // The unit's clock shows the new zone's time from now on.
    m_zone = m_zones[nZone];
    KeepChoices();
    SetLocalTime(&st);
    SetClockZone(m_zone);
    *pResult = st;
    return 0;
}

const char kProcessor[] = "processor";

namespace {

// A path is kept on one line of the file, within the unit's path limit: one
// that holds a line break or is longer would make the next start refuse the
// whole file, so it is not kept, and that is said.
bool Keepable(const std::u16string& path) {
    return path.size() < MAX_PATH && path.find_first_of(u"\r\n") == std::u16string::npos;
}

}  // namespace

std::string CHostProcessor::UnkeptWhy(const std::string& field, const std::u16string& zone,
                                      const std::u16string& language) const {
    const auto shown = [](const std::u16string& name) {
        return "'" + PlatToUtf8(name.substr(0, 64)) + (name.size() > 64 ? "...'" : "'");
    };
    if (!Offered(m_zones, zone))
        return "processor field zone takes one of the unit's zones (processor zones), not " + shown(zone);
    if (!Offered(m_languages, language))
        return "processor field language takes one of the unit's languages (processor languages), not " +
               shown(language);
    if (!FitsKeptFile({{"zone", PlatToUtf8(zone)}, {"language", PlatToUtf8(language)}}))
        return "processor field " + field + " takes a name the unit keeps (a line, with the other, of at most " +
               std::to_string(kMostKeptBytes) + " bytes), not " + shown(field == "zone" ? zone : language);
    return "";
}

bool CHostProcessor::Keeps(const std::string& field, const std::u16string& value, std::string& why) {
    if (field != "zone" && field != "language") return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    why = UnkeptWhy(field, field == "zone" ? value : m_zone, field == "language" ? value : m_language);
    return why.empty();
}

void CHostProcessor::KeepChoices() const {
    // What the next start would refuse is not kept: the file keeps the last
    // zone and language it takes.
    if (!UnkeptWhy("zone", m_zone, m_language).empty()) return;
    KeptTexts texts = {{"zone", PlatToUtf8(m_zone)}, {"language", PlatToUtf8(m_language)}};
    if (Keepable(m_naviPath))
        texts["navipath"] = PlatToUtf8(m_naviPath);
    else
        std::fprintf(stderr, "kvthost: the navigation program's path is longer than the unit's paths or holds a "
                             "line break; it is not kept\n");
    WriteKeptTexts(kProcessor, texts);
}

int CHostProcessor::RestoreKept() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const std::optional<KeptTexts> kept = ReadKeptTexts(kProcessor); kept && !kept->empty()) {
        std::u16string zone = m_zone, language = m_language, naviPath = m_naviPath;
        std::string why;
        for (const auto& [field, text] : *kept) {
            if (field == "zone") zone = PlatFromUtf8(text);
            else if (field == "language") language = PlatFromUtf8(text);
            else if (field == "navipath") naviPath = PlatFromUtf8(text);
            else why = "the processor keeps no field " + field;
        }
        if (why.empty() && (!Offered(m_zones, zone) || !Offered(m_languages, language)))
            why = "a zone or language the unit does not offer";
        if (why.empty() && naviPath.size() >= MAX_PATH)
            why = "a navigation path longer than " + std::to_string(MAX_PATH - 1) + " characters";
        if (!why.empty()) {
            RefuseKept(kProcessor, why);
        } else {
            // The unit's own clock went on in the kept zone: the platform's
            // clock is moved to it, unless it shows it still.
            SYSTEMTIME st = {};
            GetLocalTime(&st);
            st = ShiftedTime(st, ZoneOffsetMinutes(zone) - ZoneOffsetMinutes(ClockZoneNow(m_zone)));
            SetLocalTime(&st);
            SetClockZone(zone);
            m_zone = zone;
            m_language = language;
            m_naviPath = naviPath;
        }
    }
    return std::max(PlaceOf(m_languages, m_language), 0);
}

HRESULT CHostProcessor::GetSystemInfo(KVTTextList* pInfo) {
    Request(u"GetSystemInfo");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pInfo) pInfo->insert(pInfo->end(), m_sysInfo.begin(), m_sysInfo.end());
    return S_OK;
}
