// What the wallpaper and car-logo pages share to offer pictures of the
// user's own besides their skin packages (the card's folder is
// StorageCardFolder, KVTStorage.h): the picture check, the walk a search thread makes over the card and the list of what it
// found, the cells' thumbnails and the paths "PathKeeper.dll" gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "KVTCritSec.h"
#include "KVTHostInterfaces.h"
#include "KVTSkinManager.h"
#include "KVTStorage.h"

// The unit's path buffers hold MAX_PATH characters: longer paths are passed over.
constexpr size_t kMaxPicturePath = MAX_PATH - 1;

// The text after the last "." of the path; empty when it has none.
std::u16string GetFileExt(const std::u16string& path);

// The most bytes a screen-sized picture file holds: 800 x 480 pixels of 64
// bits (a PNG of 16-bit channels with alpha, stored) and room for its headers
// and chunks. A larger file is no picture the screen can use (nor one the
// unit loads whole in a moment): it is neither listed nor copied.
constexpr uint64_t kMostScreenPictureBytes = uint64_t{800} * 480 * 8 + 65536;

// 1 when the file is a picture of exactly 800 x 480 pixels of a kind its
// extension names (compared exactly): "bmp" of 16 or 24 bits stored bottom-up,
// or "png", of at most kMostScreenPictureBytes; else 0 (also a file too short
// for its headers).
int IsScreenSizePicture(const std::u16string& path);

// The flash folder the user's own wallpaper and logo files lie in:
// "\NANDFlash" when it exists, else "\KVTFlash".
std::u16string OwnPictureRoot();

// The path "PathKeeper.dll" gives for the kind (PATHKEEPER_*) over a buffer
// holding lpszDefault, at most kMaxPicturePath characters; the default
// without the library or its entry point.
std::u16string GetKeeperPath(LPCWSTR lpszDefault, int nMode);
// The same, and whether the library's entry point gave it.
bool AskKeeperPath(LPCWSTR lpszDefault, int nMode, std::u16string& path);

// Whether the picture file decodes (a header that looks right is not enough).
bool PictureDecodes(ICtrlManger& manager, const std::u16string& path);

// A new image of w x h holding the whole picture stretched (the aspect ratio
// not kept); null when it cannot be made.
plat::ComPtr<IKVTImage> MakeThumbnail(ICtrlManger& manager, IKVTImage& picture, int w, int h);

// The thumbnails a page made for its cells, kept while the page lives so that
// a grid page shown again is not read from its files again: at most nKeep of
// them, the one used longest ago going first.
class CKVTThumbnails {
public:
    CKVTThumbnails(int w, int h, size_t nKeep) : m_nWidth(w), m_nHeight(h), m_nKeep(nKeep) {}

    // The thumbnail of image nImage of file (a skin package, or a picture
    // file with 0): the one kept, else the image loaded and stretched; null
    // (nothing kept) when it does not load or no thumbnail can be made.
    plat::ComPtr<IKVTImage> Get(ICtrlManger& manager, const std::u16string& file, int nImage);

private:
    struct Kept {
        std::u16string file;
        int nImage;
        plat::ComPtr<IKVTImage> thumbnail;
    };
    const int m_nWidth, m_nHeight;
    const size_t m_nKeep;
    std::vector<Kept> m_kept;  // the one used last at the end
};

// What a picture search finds, shared by its thread and its page: each holds
// a share (std::shared_ptr), so the thread never reaches into its page and
// works on after the page went, and the last of them frees it. The thread
// appends under its guard; the page reads it on the user-interface thread
// and sets the stop flag, which the thread reads between reads.
class CKVTPictureList {
public:
    // On the search thread: the folders from root (ending with "\"), breadth
    // first in the order the file system lists them, until the walk ends or
    // the stop flag is set. Listed: files whose extension is one of exts and
    // that are screen-sized pictures. Not entered: folders whose attributes
    // are exactly directory, hidden and system; links (listed as files).
    void Walk(const std::u16string& root, std::initializer_list<const char16_t*> exts);
    // On the search thread, first: the first of the saved pictures that
    // exists is copied beside it as "<name>Show.<ext>" (one there before is
    // deleted first) and the copy listed when the copy succeeds; one larger
    // than kMostScreenPictureBytes is not copied.
    void ListShowCopy(std::initializer_list<const char16_t*> saved);
    // Appends a path to the list.
    void Append(const std::u16string& path);
    // On the search thread, after the walk: the thumbnails (w x h) of the
    // first nAhead pictures listed made ahead, so that showing them only
    // sets images; until the stop flag is set.
    void MakeThumbnailsAhead(ICtrlManger& manager, int w, int h, size_t nAhead);
    // On the search thread, last: the walk is over.
    void MarkDone();

    void SetStop() { m_nStop.store(1); }
    bool Stopping() const { return m_nStop.load() != 0; }
    bool Done() const;
    size_t Count() const;
    // Entry i into path; false (path untouched) beyond the list.
    bool At(size_t i, std::u16string& path) const;
    // Whether entry i's thumbnail was made ahead; then thumbnail holds it
    // (null: the picture does not decode).
    bool ThumbnailAhead(size_t i, plat::ComPtr<IKVTImage>& thumbnail) const;

private:
    mutable CKVTCritSec m_guard;
    std::vector<std::u16string> m_list;  // guarded
    // Thumbnails made ahead, by entry: the first m_nAhead entries.
    std::vector<plat::ComPtr<IKVTImage>> m_ahead;  // guarded
    bool m_bDone = false;                          // guarded
    std::atomic<int> m_nStop{0};
};

// A page's picture search: the thread the page starts, working on its own
// share of the list the page reads. Stopping waits for the thread at most
// kSearchStopWaitMs; a thread that has not ended by then (a card that
// answers slowly) is left to end on its own, touching nothing but its share.
constexpr DWORD kSearchStopWaitMs = 2000;

class CKVTPictureSearch {
public:
    // What the thread runs: given the list, and only what the work captured
    // by value (never the page).
    using Work = std::function<void(CKVTPictureList&)>;

    CKVTPictureSearch() : m_list(std::make_shared<CKVTPictureList>()) {}
    ~CKVTPictureSearch() { Stop(); }
    CKVTPictureSearch(const CKVTPictureSearch&) = delete;
    CKVTPictureSearch& operator=(const CKVTPictureSearch&) = delete;

    // Starts the work on a new thread of normal priority; false when no
    // thread starts or one was started before.
    bool Start(Work work);
    // Sets the stop flag and waits for the thread's end, at most
    // kSearchStopWaitMs.
    void Stop();

    const CKVTPictureList& List() const { return *m_list; }

private:
    std::shared_ptr<CKVTPictureList> m_list;
    HANDLE m_hThread = nullptr;  // the page's: started and closed on its thread
};
