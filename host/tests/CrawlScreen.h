// What the crawl of the whole unit sees on a screen as a person's eye does:
// a control's picture or a text's glyph missing (a blank or a box where it
// belongs), a list short of the count its page shows, a text whose ink does
// not stand out from the pixels around it, two texts drawn over each other.
// And which control is a text's ground: one whose picture's name gives it a
// ground's role (docs/formats.md, "Roles"), not merely a larger one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KVTPageChecks.h"
#include "plat/Testing.h"

namespace kskin {
class SkinPackage;
}

namespace crawlscreen {

// What a look at the screen finds wrong with a control.
enum class Look { MissingPicture, ShortList, Unreadable, Overlap };

struct Finding {
    UINT layer, ctrl;
    Look look;
    std::string what;
    UINT with = 0;  // texts over each other: the control whose text lies under
};

// A control shown on the screen, in drawing order (the page's first, then
// the layers over it), with the texts it draws when drawn alone.
struct Shown {
    UINT layer;
    IKVTCtrlBase* ctrl;
    std::vector<PlatTextRecord> texts;
};

// The pictures of the controls the framework made, by the names their skin
// packages (in the program folder) give them.
class Pictures {
public:
    // The program folder's packages; the list of the descriptions the build
    // drew them from ("<package path>\t<description path>" a line).
    Pictures(const std::string& programFolder, const std::string& sources);
    ~Pictures();

    // Whether the control is a text's ground: it takes no touches and the
    // first image it was made with has a ground's role (a panel, a plate, a
    // frame, a background, a bar, a list row).
    bool IsTextGround(IKVTCtrlBase* ctrl) const;

    // The images it was made with that its skin package lacks (or the
    // package itself), said in words; empty when none is missing.
    std::string Missing(IKVTCtrlBase* ctrl) const;

    // The text the first image the control was made with draws (its
    // description's `text` lines): a key whose caption is its picture's;
    // empty for none.
    std::string DrawnCaption(IKVTCtrlBase* ctrl) const;

private:
    const kskin::SkinPackage* Package(const std::u16string& skin) const;

    std::map<std::string, std::string> m_paths;  // the skin packages by name, lower case
    mutable std::map<std::string, std::shared_ptr<const kskin::SkinPackage>> m_packages;  // read as first asked for
    std::map<std::string, std::string> m_descriptions;  // the description of each package by name, lower case
    mutable std::map<std::string, std::map<int, std::string>> m_drawn;  // each package's images' texts, read as first asked for
};

// The screen's controls looked at: their pictures and glyphs, their texts
// against the screen's pixels (rows bottom-up, RGB555) and against each other.
std::vector<Finding> LookAt(const std::vector<Shown>& shown, const WORD* screen, const Pictures& pictures);

// A list drawn alone with these texts, short of the count its page shows:
// fewer rows with a text than a full page or the rest of the count on the
// last page; what it shows, said in words, else empty.
std::string ShortOfCount(const Box& list, const std::vector<PlatTextRecord>& texts, long count);

}  // namespace crawlscreen
