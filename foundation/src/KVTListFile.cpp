#include "KVTListFile.h"

#include <algorithm>
#include <string>

#include "UnitFile.h"
#include "plat/Debug.h"
#include "plat/File.h"

namespace {

constexpr size_t kMaxEntries = 1000;
constexpr ULONGLONG kMinFreeBytes = 500000;
// Room an entry needs per character beyond the space already used.
constexpr ULONGLONG kRoomPerChar = 200;

// The volume holding path: the path up to the first backslash after its first
// character ("\KVTFlash" for "\KVTFlash\$KVT$\Logo.cfg"), else the root.
CKVTString VolumeOf(const CKVTString& path) {
    int cut = path.Find(u'\\', 1);
    return cut > 0 ? path.Left(cut) : CKVTString(u"\\");
}

ULONGLONG FreeBytes(const CKVTString& volume) {
    ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
    if (!GetDiskFreeSpaceExW(volume, &freeToCaller, &total, &totalFree)) return 0;
    return freeToCaller.QuadPart;
}

}  // namespace

CKVTListFile::CKVTListFile(const CKVTString& path) : m_strPath(path), m_strDelimiter(u"$|$") {}

CKVTListFile::~CKVTListFile() = default;

int CKVTListFile::Save(std::vector<CKVTString> items) {
    if (m_strPath.IsEmpty()) return 0;
    for (const CKVTString& item : items)
        if (item.Find(m_strDelimiter) >= 0) return 0;
    if (items.empty()) {
        ReplaceUtf16File(m_strPath, std::u16string());
        return 0;
    }
    ULONGLONG freeBytes = FreeBytes(VolumeOf(m_strPath));
    if (freeBytes <= kMinFreeBytes) return 0;

    std::u16string out;
    ULONGLONG used = 0;
    size_t count = std::min(items.size(), kMaxEntries);
    for (size_t i = 0; i < count; ++i) {
        const CKVTString& item = items[i];
        out += Wrap(item).GetBuffer();
        out += u"\r\n";
        ULONGLONG length = static_cast<ULONGLONG>(item.GetLength());
        // An entry that leaves too little room is the last one the space
        // allows; with entries after it nothing is written.
        if (freeBytes - std::min(used, freeBytes) <= kRoomPerChar * length) {
            if (i + 1 < count) return 0;
            break;
        }
        used += 2 * length;
    }
    return ReplaceUtf16File(m_strPath, out) ? 1 : 0;
}

int CKVTListFile::Load(std::vector<CKVTString>& out, size_t maxBytes) {
    Utf16File file;
    if (m_strPath.IsEmpty()) return 0;
    const FileRead read = ReadUtf16File(m_strPath, false, file, maxBytes);
    if (read == FileRead::TooLarge)
        NKDbgPrintfW(u"%s holds more than the %u bytes of its list: not read\r\n", static_cast<const WCHAR*>(m_strPath),
                     static_cast<unsigned>(maxBytes));
    if (read != FileRead::Ok) return 0;
    // The file is read into a zero-filled buffer, so a last odd byte counts as
    // one more character.
    if (!file.tail.empty()) file.text += static_cast<WCHAR>(static_cast<BYTE>(file.tail[0]));
    // The text ends at its first zero character.
    CKVTString whole(file.text.c_str());
    if (whole.IsEmpty()) return 0;
    return Parse(whole, out);
}

CKVTString CKVTListFile::Wrap(const CKVTString& text) const {
    CKVTString wrapped(m_strDelimiter);
    wrapped += text;
    wrapped += m_strDelimiter;
    return wrapped;
}

int CKVTListFile::Parse(const CKVTString& text, std::vector<CKVTString>& out) const {
    if (text.IsEmpty()) return 0;
    int width = m_strDelimiter.GetLength();
    for (int pos = 0;;) {
        int open = text.Find(m_strDelimiter, pos);
        if (open < 0) break;
        int start = open + width;
        int close = text.Find(m_strDelimiter, start);
        if (close < 0) break;
        out.push_back(text.Mid(start, close - start));
        pos = close + width;
    }
    return static_cast<int>(out.size());
}
