// Layout files (.Xml): the controls of a page, read with expat into
// control-description records (format in docs/formats.md).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CtrlData.h"
#include "Platform.h"

namespace kvtframe {

struct Layout {
    std::vector<std::unique_ptr<stCtrlData>> ctrls;  // in file order
};

// Parses a layout. A damaged file gives null; a control with a bad entry
// (unknown class, malformed number) is left out. Both are said in the debug
// output with the file name and line.
std::shared_ptr<const Layout> ParseLayout(const std::u16string& name, const std::string& bytes);

// The layout of a file (bare name: program folder), cached; null when missing
// or damaged (said in the debug output).
std::shared_ptr<const Layout> LoadLayout(LPCWSTR file);

// What keeps a layout file from giving controls ("missing or cannot be
// read", "damaged at line 3: mismatched tag"), or "" when it is usable.
std::string LayoutProblem(LPCWSTR file);

// Replaces what `to` holds by a deep copy of `from`.
void CopyCtrlData(const stCtrlData& from, stCtrlData& to);

// The class id of a control class name ("KVTButton", "CKVTButton") or of a
// "{...}" text; false when unknown.
bool ClassIdFromName(const std::u16string& name, GUID& clsid);

void ClearLayoutCache();

}  // namespace kvtframe
