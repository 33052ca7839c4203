// The icons a skin description draws by name: the glyphs of the Material
// Design icon font, found by the names its package lists with their code
// points (docs/formats.md, "The kskin tool").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kskin {

// An icon's coverage in its square, 0 (none) to 255 (full), rows top-down.
struct IconMask {
    int size = 0;
    std::vector<uint8_t> coverage;
};

class IconFont {
public:
    // The font file and the list of names ("name": code point lines), both
    // read on the first icon asked for.
    IconFont(std::string fontFile, std::string namesFile);
    ~IconFont();
    IconFont(const IconFont&) = delete;
    IconFont& operator=(const IconFont&) = delete;

    // The icon of that name drawn in a square of size pixels. False with a
    // message naming the icon for a name the font does not have, or naming
    // the file that cannot be read.
    bool Draw(const std::string& name, int size, IconMask& mask, std::string& error);

private:
    struct Font;
    bool Open(std::string& error);

    std::string m_fontFile;
    std::string m_namesFile;
    std::unique_ptr<Font> m_font;
};

}  // namespace kskin
