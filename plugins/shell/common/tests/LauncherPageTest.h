// What the launcher pages' tests share: a head page that records the titles
// and head modes a page hands the status bar, unit files, and the host's
// screen read back by pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTHeadRecorder.h"
#include "KVTPageKit.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

inline RECT RectOf(IKVTCtrlBase* ctrl) {
    RECT rc = {};
    if (ctrl) ctrl->GetWindowRect(&rc);
    return rc;
}
// x, y, width, height.
inline std::vector<LONG> XYWH(const RECT& rc) { return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}; }

// The paths the page asked the host's IProcessor to start, oldest first.
inline std::vector<std::u16string> ProgramStarts(CKVTPageKit& kit) {
    std::vector<std::u16string> starts;
    for (const std::u16string& r : kit.Host().Processor().Requests())
        if (r.rfind(u"StartProgram ", 0) == 0) starts.push_back(r.substr(13));
    return starts;
}

// Makes the folders of a unit path and writes the file there.
inline void WriteUnitFile(const std::u16string& unitPath, const std::string& bytes) {
    for (size_t at = unitPath.find(u'\\', 1); at != std::u16string::npos; at = unitPath.find(u'\\', at + 1))
        CreateDirectoryW(unitPath.substr(0, at).c_str(), nullptr);
    std::ofstream(PlatHostPath(unitPath.c_str()), std::ios::binary | std::ios::trunc) << bytes;
}

// UTF-16LE bytes of a text.
inline std::string Utf16Bytes(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The host's screen as a screenshot read back once.
class CShot {
public:
    explicit CShot(CKVTHost& host) {
        std::string png = PlatGetRoot() + "/shot.png";
        if (!host.Screenshot(png)) return;
        std::ifstream in(png, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (HBITMAP bitmap = PlatDecodePicture(bytes.data(), bytes.size(), nullptr))
            m_dc = std::make_unique<plat::MemoryDc>(bitmap, plat::MemoryDc::kTakeBitmap);
    }
    bool Read() const { return m_dc != nullptr; }
    // Whether the pixel is within 8 of the colour in each channel.
    bool Near(int x, int y, COLORREF c) const {
        if (!m_dc) return false;
        COLORREF got = GetPixel(m_dc->Get(), x, y);
        auto close = [](int p, int q) { return std::abs(p - q) <= 8; };
        return close(GetRValue(got), GetRValue(c)) && close(GetGValue(got), GetGValue(c)) &&
               close(GetBValue(got), GetBValue(c));
    }
    // Whether the rectangle (x, y, width, height) holds a pixel near the
    // colour: text or a picture drawn there.
    bool InkIn(int x, int y, int w, int h, COLORREF c) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (Near(i, j, c)) return true;
        return false;
    }

    // Whether the rectangle holds a pixel of another colour than c.
    bool OtherThan(int x, int y, int w, int h, COLORREF c) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (m_dc && !Near(i, j, c)) return true;
        return false;
    }
    COLORREF At(int x, int y) const { return m_dc ? GetPixel(m_dc->Get(), x, y) : CLR_INVALID; }

private:
    std::unique_ptr<plat::MemoryDc> m_dc;
};
