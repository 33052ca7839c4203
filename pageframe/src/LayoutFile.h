// Layout files (.Xml): the controls of a page, read with expat into
// control-description records (format in docs/formats.md).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CtrlData.h"
#include "Platform.h"

namespace kvtframe {

// The control records of a layout, in file order. The records own nothing:
// their names, image texts and arrays are kept by the layout, in a few blocks
// shared by all its records, so a record is valid while the layout lives and
// is handed out read-only or copied.
class Layout {
public:
    Layout() = default;
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const stCtrlData* begin() const { return m_records.get(); }
    const stCtrlData* end() const { return m_records.get() + m_count; }
    size_t size() const { return m_count; }
    // Whether the framework makes the control of a record of this layout for a
    // page of the id: a control naming a page (`page` attribute) only for
    // that page, one without for every page that loads the file.
    bool IsForPage(const stCtrlData& record, UINT uPageID) const;

private:
    friend class LayoutParser;
    static constexpr UINT kEveryPage = UINT32_MAX;  // a control without a page attribute
    std::u16string m_texts;  // names and image ids, each ended by a 0
    std::vector<COLORREF> m_colors;
    std::vector<int> m_textIndexes;
    std::vector<stCtrlMsg> m_msgs;
    std::vector<UINT> m_pages;  // per record: the page it is for, or kEveryPage
    std::unique_ptr<stCtrlData[]> m_records;
    size_t m_count = 0;
};

// Parses a layout. A damaged file gives null; a control with a bad entry
// (unknown class, malformed number) is left out. Both are said in the debug
// output with the file name and line.
std::shared_ptr<const Layout> ParseLayout(const std::u16string& name, const std::string& bytes);

// The layout of a file (bare name: program folder), cached; null when missing
// or damaged (said in the debug output). In a file check scope a thread looks
// a name up once.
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
