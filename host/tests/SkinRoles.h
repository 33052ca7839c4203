// The roles an image's name gives it (docs/formats.md, "Roles"): the words of
// the name, split at '-' and '_' with trailing digits left off, that say the
// image is a ground, a box by design, rather than a picture.
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace skinroles {

// Every ground's role: such an image need not be a picture.
inline const std::set<std::string> kGround = {"background", "wallpaper", "panel", "bar",  "row",   "rule",  "separator",
                                              "track",      "filled",    "thumb", "step", "plate", "frame"};

// The grounds a text may lie on: a page's or an area's ground, a panel, a
// bar, a list row, a plate, a frame (not a line, a track or a gauge's step).
inline const std::set<std::string> kTextGround = {"background", "wallpaper", "panel", "bar", "row", "plate", "frame"};

// True when one of the name's words is one of the roles.
inline bool HasRole(const std::string& name, const std::set<std::string>& roles) {
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("-_", start), name.size());
        std::string word = name.substr(start, end - start);
        while (!word.empty() && std::isdigit(static_cast<unsigned char>(word.back()))) word.pop_back();
        if (roles.count(word)) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace skinroles
