/*
 * Finds the 800 by 480 pictures under a folder and makes small copies of them for display.
 * CKVTPictureSearch runs a work function on its own thread, and that function gets a
 * CKVTPictureList to fill while other threads read it by index. The list's lock covers each access
 * to the paths and thumbnails but not the slow file and image work. Thread and search each hold a
 * share of the list, so a search that outlasts Stop's wait still has valid data. CKVTThumbnails is
 * a separate cache that takes no lock.
 */
#include "PictureSearch.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "KVTPathKeeper.h"

namespace {

// Handles closed when they go out of scope.
struct FileCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using FileHandle = std::unique_ptr<void, FileCloser>;
struct FindCloser {
    void operator()(HANDLE h) const { FindClose(h); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;
struct ModuleFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModuleHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

// A picture file opened for reading, when it holds no more than a
// screen-sized picture does; null otherwise.
FileHandle OpenScreenPicture(const std::u16string& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        // CreateFileW fails with INVALID_HANDLE_VALUE, not null, so the pointer must let go of it
        // or its deleter would close a handle that was never opened.
        file.release();
        return nullptr;
    }
    DWORD high = 0;
    const DWORD low = GetFileSize(file.get(), &high);
    if (low == INVALID_FILE_SIZE) return nullptr;
    // Both halves count: a file of 4 GB and 10 bytes has high 1 and low 10, and would pass as 10
    // bytes by its low half alone.
    if ((uint64_t{high} << 32 | low) > kMostScreenPictureBytes) {
        NKDbgPrintfW(u"SystemSetupView: %s holds more than the %u bytes of a screen picture: left out\r\n",
                     path.c_str(), static_cast<unsigned>(kMostScreenPictureBytes));
        return nullptr;
    }
    return file;
}

// The first bytes of a picture file; false when it does not open, is
// shorter, or holds more than a screen-sized picture does.
bool ReadHead(const std::u16string& path, BYTE* head, DWORD size) {
    FileHandle file = OpenScreenPicture(path);
    DWORD read = 0;
    // ReadFile also succeeds at the end of a file with fewer bytes, so only the count tells a
    // short file.
    return file && ReadFile(file.get(), head, size, &read, nullptr) && read == size;
}

// Starts at the last byte, the highest one: 20 03 (hex) gives 0x03, then 0x0320, which is 800. At
// most 4 bytes fit the result.
uint32_t Little(const BYTE* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
uint32_t Big32(const BYTE* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

const int kScreenWidth = 800, kScreenHeight = 480;

bool IsScreenBmp(const std::u16string& path) {
    // The 14-byte file header and the 40-byte information header after it.
    BYTE head[54];
    if (!ReadHead(path, head, sizeof head) || Little(head, 2) != 0x4D42) return false;
    const BYTE* info = head + 14;
    const uint32_t bits = Little(info + 14, 2);
    // The height is read as signed, so a bitmap stored top-down, with -480, does not match.
    return (bits == 24 || bits == 16) && static_cast<int32_t>(Little(info + 4, 4)) == kScreenWidth &&
           static_cast<int32_t>(Little(info + 8, 4)) == kScreenHeight;
}

bool IsScreenPng(const std::u16string& path) {
    static const BYTE kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    BYTE head[24];
    // After the signature come the first chunk's length and type, 4 bytes each, so the width
    // stands at 16 and the height at 20, high byte first.
    return ReadHead(path, head, sizeof head) && std::memcmp(head, kSignature, sizeof kSignature) == 0 &&
           Big32(head + 16) == kScreenWidth && Big32(head + 20) == kScreenHeight;
}

// Attributes of a folder the walk does not enter.
const DWORD kSystemFolder = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

}  // namespace

// The letter case is kept, and the comparisons with the result are exact.
std::u16string GetFileExt(const std::u16string& path) {
    const size_t dot = path.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : path.substr(dot + 1);
}

int IsScreenSizePicture(const std::u16string& path) {
    const std::u16string ext = GetFileExt(path);
    if (ext == u"bmp") return IsScreenBmp(path);
    if (ext == u"png") return IsScreenPng(path);
    return 0;
}

// The root comes without a closing backslash, which Walk needs on the folder it is given.
std::u16string OwnPictureRoot() { return PathExists(u"\\NANDFlash") ? u"\\NANDFlash" : u"\\KVTFlash"; }

std::u16string GetKeeperPath(LPCWSTR lpszDefault, int nMode) {
    std::u16string path;
    AskKeeperPath(lpszDefault, nMode, path);
    return path;
}

bool AskKeeperPath(LPCWSTR lpszDefault, int nMode, std::u16string& path) {
    WCHAR buffer[MAX_PATH] = {};
    // copy writes no terminator; the zeroed buffer supplies it.
    std::u16string(lpszDefault).copy(buffer, kMaxPicturePath);
    ModuleHandle keeper(LoadLibraryW(KVT_PATHKEEPER_DLL));
    auto getPath = keeper ? reinterpret_cast<PFN_GetPath>(GetProcAddress(keeper.get(), "GetPath")) : nullptr;
    if (getPath) getPath(buffer, nMode);
    // Cuts whatever the library wrote to the longest path the list takes.
    buffer[kMaxPicturePath] = 0;
    path = buffer;
    // On false, path holds the default, cut to the same length.
    return getPath != nullptr;
}

bool PictureDecodes(ICtrlManger& manager, const std::u16string& path) {
    plat::ComPtr<IKVTImage> picture;
    return manager.LoadKSkinImage(path.c_str(), 0, picture.Put()) == S_OK && picture;
}

plat::ComPtr<IKVTImage> MakeThumbnail(ICtrlManger& manager, IKVTImage& picture, int w, int h) {
    plat::ComPtr<IKVTImage> thumbnail;
    RECT size{};
    if (manager.CreateImage(thumbnail.Put(), w, h, 16, 0, RGB(255, 0, 255), 0, 32, 0) != S_OK || !thumbnail ||
        picture.GetImageSize(&size) != S_OK)
        return nullptr;
    const DWORD kCopy = 0xCC0020;
    // The whole source is stretched to w by h, so its proportions are not kept.
    picture.StretchToImage(0, 0, w, h, thumbnail.Get(), 0, 0, size.right - size.left, size.bottom - size.top,
                           static_cast<int>(kCopy), 0, kCopy);
    return thumbnail;
}

// m_kept runs from the longest unused to the latest used. With room for three and A, B, C kept,
// asking for A makes it B, C, A, and a new D then drops B. A picture that fails to load is not
// kept, so the next call tries it again.
plat::ComPtr<IKVTImage> CKVTThumbnails::Get(ICtrlManger& manager, const std::u16string& file, int nImage) {
    auto it = std::find_if(m_kept.begin(), m_kept.end(),
                           [&](const Kept& k) { return k.nImage == nImage && k.file == file; });
    if (it != m_kept.end()) {
        std::rotate(it, it + 1, m_kept.end());
        return m_kept.back().thumbnail;
    }
    plat::ComPtr<IKVTImage> picture;
    manager.LoadKSkinImage(file.c_str(), nImage, picture.Put());
    if (!picture) return nullptr;
    plat::ComPtr<IKVTImage> thumbnail = MakeThumbnail(manager, *picture.Get(), m_nWidth, m_nHeight);
    // With nothing to keep, the size test below would be 0 == 0 and erase from an empty vector.
    if (!thumbnail || m_nKeep == 0) return thumbnail;
    if (m_kept.size() == m_nKeep) m_kept.erase(m_kept.begin());
    m_kept.push_back({file, nImage, thumbnail});
    return thumbnail;
}

namespace {

// A search thread's own: its share of the list and its work.
struct SearchJob {
    std::shared_ptr<CKVTPictureList> list;
    CKVTPictureSearch::Work work;
};

DWORD RunSearchJob(LPVOID pJob) {
    // Takes the job over, so the thread's share of the list is freed when the work ends, even if
    // the search object is gone by then.
    const std::unique_ptr<SearchJob> job(static_cast<SearchJob*>(pJob));
    job->work(*job->list);
    return 0;
}

}  // namespace

bool CKVTPictureSearch::Start(Work work) {
    // The handle stays set after the work has ended; only Stop clears it, so a new start needs
    // Stop first.
    if (m_hThread) return false;
    auto job = std::make_unique<SearchJob>(SearchJob{m_list, std::move(work)});
    m_hThread = CreateThread(nullptr, 0, &RunSearchJob, job.get(), 0, nullptr);
    if (!m_hThread) return false;
    // The thread may already have deleted the job here; release only drops the pointer without
    // touching it. When CreateThread fails, the job is still owned and freed above.
    job.release();  // the thread's now
    return true;
}

void CKVTPictureSearch::Stop() {
    if (!m_hThread) return;
    m_list->SetStop();
    if (WaitForSingleObject(m_hThread, kSearchStopWaitMs) == WAIT_TIMEOUT)
        NKDbgPrintfW(u"SystemSetupView: the picture search goes on after its page; it ends on its own\r\n");
    // Closing the handle does not end a thread that is still running.
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}

// Goes through the folders level by level, with the vector as a queue that grows during the loop.
// The root must end in a backslash, as "*.*" and the names are put straight after it.
void CKVTPictureList::Walk(const std::u16string& root, std::initializer_list<const char16_t*> exts) {
    std::vector<std::u16string> folders{root};
    for (size_t next = 0; !Stopping() && next < folders.size(); ++next) {
        // A copy, since push_back below may move the vector's strings.
        const std::u16string folder = folders[next];
        WIN32_FIND_DATAW entry;
        FindHandle find(FindFirstFileW((folder + u"*.*").c_str(), &entry));
        if (find.get() == INVALID_HANDLE_VALUE) {
            find.release();
            continue;
        }
        do {
            const std::u16string name = entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                const std::u16string path = folder + name + u"\\";
                // Following "." or ".." would walk the same folders again. The attributes must
                // equal the mask exactly to be skipped: a folder that is merely hidden is entered.
                if (name != u"." && name != u".." && entry.dwFileAttributes != kSystemFolder &&
                    path.size() <= kMaxPicturePath)
                    folders.push_back(path);
                continue;
            }
            const std::u16string ext = GetFileExt(name);
            const std::u16string path = folder + name;
            // The cheap tests come first, since IsScreenSizePicture opens the file. It knows only
            // bmp and png, so other extensions add nothing.
            if (std::any_of(exts.begin(), exts.end(), [&ext](const char16_t* e) { return ext == e; }) &&
                path.size() <= kMaxPicturePath && IsScreenSizePicture(path))
                Append(path);
        } while (!Stopping() && FindNextFileW(find.get(), &entry));
    }
}

void CKVTPictureList::ListShowCopy(std::initializer_list<const char16_t*> saved) {
    for (const char16_t* name : saved) {
        const std::u16string path = name;
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        // The first name that exists decides: if it is too large or does not open, later names are
        // not tried. The handle closes at once, before the copy.
        if (!OpenScreenPicture(path)) return;
        const size_t dot = path.rfind(u'.');
        // "Logo.bmp" becomes "LogoShow.bmp". Each name needs a dot, as substr throws without one.
        const std::u16string show = path.substr(0, dot) + u"Show" + path.substr(dot);
        // Removed first, so that a failed copy does not leave an older picture under this name.
        DeleteFileW(show.c_str());
        if (CopyFileW(path.c_str(), show.c_str(), FALSE)) Append(show);
        return;
    }
}

void CKVTPictureList::Append(const std::u16string& path) {
    CKVTAutoLock lock(&m_guard);
    m_list.push_back(path);
}

void CKVTPictureList::MakeThumbnailsAhead(ICtrlManger& manager, int w, int h, size_t nAhead) {
    std::u16string path;
    for (size_t i = 0; i < nAhead && !Stopping() && At(i, path); ++i) {
        plat::ComPtr<IKVTImage> picture, thumbnail;
        if (manager.LoadKSkinImage(path.c_str(), 0, picture.Put()) == S_OK && picture)
            thumbnail = MakeThumbnail(manager, *picture.Get(), w, h);
        CKVTAutoLock lock(&m_guard);
        // A failed picture adds a null entry, which keeps index i here the same picture as index i
        // in m_list. That holds only if this runs once per list, since each run starts at 0 and
        // appends.
        m_ahead.push_back(thumbnail);
    }
}

// False means not tried yet; true with a null thumbnail means that making it failed.
bool CKVTPictureList::ThumbnailAhead(size_t i, plat::ComPtr<IKVTImage>& thumbnail) const {
    CKVTAutoLock lock(&m_guard);
    if (i >= m_ahead.size()) return false;
    thumbnail = m_ahead[i];
    return true;
}

// RunSearchJob does not call this, so the list does not count as done just because the thread has
// ended.
void CKVTPictureList::MarkDone() {
    CKVTAutoLock lock(&m_guard);
    m_bDone = true;
}

bool CKVTPictureList::Done() const {
    CKVTAutoLock lock(&m_guard);
    return m_bDone;
}

size_t CKVTPictureList::Count() const {
    CKVTAutoLock lock(&m_guard);
    return m_list.size();
}

// Hands out a copy made under the lock, since an Append on the search thread may move the strings.
// On false, path is left as it was.
bool CKVTPictureList::At(size_t i, std::u16string& path) const {
    CKVTAutoLock lock(&m_guard);
    if (i >= m_list.size()) return false;
    path = m_list[i];
    return true;
}
