/*
 * Turns the XML text of a layout file into an array of control records and keeps the parsed result
 * for later asks. Expat calls back for each element; values are appended to the layout's blocks as
 * they are read, with positions kept as offsets, and one last pass turns the offsets into
 * pointers. Loading goes first to the finds of the thread's scope, then to the process-wide file
 * cache, which parses through the same function that callers can use directly. Records handed out
 * borrow from their layout, while the copy function gives the target memory of its own.
 */
#include "LayoutFile.h"

#include <expat.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string_view>

#include "CtrlRecords.h"
#include "KVTCtrlExInterface.h"
#include "UnitFiles.h"

namespace kvtframe {

namespace {

// The result comes from new[] and belongs to the caller. The byte count relies on WCHAR being as
// wide as a unit of u16string.
WCHAR* NewText(const std::u16string& text) {
    WCHAR* p = new WCHAR[text.size() + 1];
    std::memcpy(p, text.data(), text.size() * sizeof(WCHAR));
    p[text.size()] = 0;
    return p;
}

// Sets a record's owned array and its count to a copy of count values
// (nothing for none).
template <class T, class From>
void SetArray(T*& array, BYTE& number, const From* from, size_t count) {
    // Leaves both outputs untouched, so the caller must have them at null and 0 already, as
    // CopyCtrlData does by constructing the target afresh.
    if (!from || count == 0) return;
    array = new T[count];
    for (size_t i = 0; i < count; ++i) array[i] = static_cast<T>(from[i]);
    // Fits because the callers pass counts that are BYTEs themselves.
    number = static_cast<BYTE>(count);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a number from p on: blanks, an optional sign, decimal digits or
// 0x-prefixed hexadecimal ones (at most 0xFFFFFFFF), blanks. Returns where it
// stopped, or null when there is no number there.
const char* ScanNumber(const char* p, const char* end, long long& value) {
    while (p != end && IsBlank(*p)) ++p;
    // The sign is read before the 0x prefix, so "-0x10" gives -16.
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    unsigned base = 10;
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    const char* first = p;
    unsigned long long v = 0;
    for (; p != end; ++p) {
        const unsigned c = static_cast<unsigned char>(*p);
        // Unsigned on purpose: a character below '0' wraps to a huge value, so the one test d > 9
        // catches both sides. The letter test below works the same way.
        unsigned d = c - '0';
        if (d > 9) {
            const unsigned letter = (c | 0x20) - 'a';  // a-f either case
            if (base != 16 || letter > 5) break;
            d = letter + 10;
        }
        v = v * base + d;
        // Checked after each digit, so v is at most 0xFFFFFFFF before the next step and v * base +
        // d cannot overflow 64 bits, however long the text is.
        if (v > 0xFFFFFFFFull) return nullptr;
    }
    // No digit was read: an empty text, a lone sign or a bare "0x" is no number.
    if (p == first) return nullptr;
    while (p != end && IsBlank(*p)) ++p;
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return p;
}

// Decimal or 0x-prefixed hexadecimal, with an optional sign.
bool ParseNumber(std::string_view text, long long& value) {
    const char* end = text.data() + text.size();
    // The scan must reach the end: "12 " passes, while "12a" stops at the 'a' and fails.
    return ScanNumber(text.data(), end, value) == end;
}

// Calls take(value) for each number of a comma-separated list (a blank text
// lists none); false when an item is not a number.
template <class Take>
bool ForEachNumber(std::string_view text, Take take) {
    // Values are handed to take as they are read, so when a later item turns out bad the earlier
    // ones have been taken already; a caller that stores them must be able to undo that.
    const char* p = text.data();
    const char* end = p + text.size();
    if (std::all_of(p, end, IsBlank)) return true;
    for (;;) {
        long long v = 0;
        // Runs again after each comma, so "1,,2" and "1,2," fail: an item has to follow every
        // comma.
        p = ScanNumber(p, end, v);
        if (!p) return false;
        take(v);
        if (p == end) return true;
        if (*p++ != ',') return false;
    }
}

// x, y, width, height into a RECT.
bool ParseRect(std::string_view text, RECT& rc) {
    long long v[4] = {};
    size_t count = 0;
    // Numbers past the fourth are counted but not stored, so a list that is too long fails the
    // count test without writing beyond v.
    auto take = [&](long long n) {
        if (count < 4) v[count] = n;
        ++count;
    };
    if (!ForEachNumber(text, take) || count != 4) return false;
    // The file gives a size, the RECT wants edges: "10,20,100,30" becomes left 10, top 20, right
    // 110, bottom 50. On failure rc keeps its old value.
    rc = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
              static_cast<LONG>(v[1] + v[3])};
    return true;
}

// The salt of every parser's hash tables (which keeps a file from choosing
// names that collide): drawn once for the process, not from the system at
// each parser's start.
unsigned long HashSalt() {
    // A function-local static, so parsers starting on several threads at once still share one
    // draw.
    static const unsigned long salt = std::random_device{}();
    return salt;
}

// Appends a UTF-8 text as UTF-16 (plain ASCII without a conversion of its own).
void AppendUtf16(std::u16string& to, std::string_view utf8) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Widens each byte to one UTF-16 unit, which is right only because bytes below 0x80 have
        // the same value in both encodings.
        to.append(utf8.begin(), utf8.end());
        return;
    }
    to += PlatFromUtf8(std::string(utf8));
}

}  // namespace

// Reads a layout into its records with expat. While the file is read, a
// control's names and arrays go into the layout's blocks and the control
// keeps where they start; the records are made, pointing into the blocks,
// once the blocks are complete. A control left out takes its part back.
class LayoutParser {
public:
    // One parser object serves one Parse call. The encoding named here takes precedence over one
    // declared in the file. The salt has to be set before parsing starts, and the user data is
    // what Start and End get back as `self`.
    LayoutParser(const std::u16string& name) : m_name(name), m_layout(std::make_shared<Layout>()) {
        m_parser = XML_ParserCreate("UTF-8");
        XML_SetHashSalt(m_parser, HashSalt());
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &LayoutParser::Start, &LayoutParser::End);
    }
    ~LayoutParser() { XML_ParserFree(m_parser); }
    // Expat holds the address of this object and m_ctrl points at its own m_pending, so a copy
    // would work on the wrong parser.
    LayoutParser(const LayoutParser&) = delete;
    LayoutParser& operator=(const LayoutParser&) = delete;

    // The whole file goes in as one final piece, so an element left open at the end counts as
    // damage. Damage anywhere gives up the entire layout, including controls already read without
    // trouble.
    std::shared_ptr<const Layout> Parse(const std::string& bytes) {
        if (XML_Parse(m_parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK) {
            m_damage = "damaged at line " + std::to_string(XML_GetCurrentLineNumber(m_parser)) + ": " +
                       XML_ErrorString(XML_GetErrorCode(m_parser));
            NKDbgPrintfW(u"KVTPageFrame: layout %s is %S; no control is taken from it\r\n", m_name.c_str(),
                         m_damage.c_str());
            return nullptr;
        }
        if (!m_sawRoot) {
            m_damage = "damaged: it has no <Layout> element";
            NKDbgPrintfW(u"KVTPageFrame: layout %s has no <Layout> element\r\n", m_name.c_str());
            return nullptr;
        }
        // Not before this point: the blocks may move in memory each time they grow, which would
        // leave earlier pointers dangling.
        MakeRecords();
        return m_layout;
    }
    // What makes the file unusable ("damaged at line 3: ..."), after Parse.
    const std::string& Damage() const { return m_damage; }

private:
    // Offset 0 is a real place, that of the block's first text, so "no text" needs a value of its
    // own.
    static constexpr uint32_t kNone = UINT32_MAX;  // no text

    // A control as read so far: its fields, and where its parts start in the
    // layout's blocks.
    struct Pending {
        // Cleared by Reject. Reading carries on afterwards, and OnEnd decides by this flag whether
        // the control is kept.
        bool ok = true;
        UINT id = 0;
        GUID clsid = GUID_NULL;
        uint32_t language = kNone, skin = kNone;
        // Only the first imageCount entries mean anything; the zeros behind them are not "no text"
        // but unused.
        uint32_t images[KVT_CTRL_IMAGE_MAX] = {};
        size_t imageCount = 0;
        RECT rcCtrl{}, rcText{};
        LOGFONTW font{};
        UINT format = 0;
        UINT page = Layout::kEveryPage;
        // The blocks' sizes when the control began, and its arrays' places.
        size_t textsAt = 0, colorsAt = 0, indexesAt = 0, msgsAt = 0;
        // Starting places within the blocks, to be used only when the matching count below is not
        // 0.
        size_t colors = 0, indexes = 0, msgs = 0;
        size_t colorCount = 0, indexCount = 0, msgCount = 0;
    };

    // An element's attributes as expat hands them: name, value, ..., null.
    class Attributes {
    public:
        explicit Attributes(const XML_Char** list) : m_list(list) {}
        struct Iterator {
            const XML_Char** at;
            // The views point into expat's memory, which lasts only for the callback, so whatever
            // is kept must be copied, as AddText and m_classes do.
            std::pair<std::string_view, std::string_view> operator*() const { return {at[0], at[1]}; }
            Iterator& operator++() {
                at += 2;
                return *this;
            }
            // The list ends with a null name, so the end of the loop is a test on the current
            // entry and not a position to compare with.
            bool operator!=(std::nullptr_t) const { return *at != nullptr; }
        };
        Iterator begin() const { return {m_list}; }
        std::nullptr_t end() const { return nullptr; }

    private:
        const XML_Char** m_list;
    };

    // Expat takes plain function pointers, so these static functions recover the object and pass
    // the call on.
    static void XMLCALL Start(void* self, const XML_Char* name, const XML_Char** attrs) {
        static_cast<LayoutParser*>(self)->OnStart(name, Attributes(attrs));
    }
    static void XMLCALL End(void* self, const XML_Char* name) { static_cast<LayoutParser*>(self)->OnEnd(name); }

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

    void Warn(const std::string& what) {
        NKDbgPrintfW(u"KVTPageFrame: layout %s line %d: %S\r\n", m_name.c_str(), Line(), what.c_str());
    }
    // Only the first problem of a control is reported, since ok is false from then on. What the
    // control has added to the blocks stays there until OnEnd removes it.
    void Reject(const std::string& what) {
        if (m_ctrl && m_ctrl->ok) {
            Warn(what + "; control left out");
            m_ctrl->ok = false;
        }
    }

    // Depth counts ignored elements too, paired with the decrement in OnEnd. A <Font> inside an
    // unknown element also sits at depth 3, which is why the m_ctrl tests are needed besides the
    // depth.
    void OnStart(std::string_view element, const Attributes& attrs) {
        ++m_depth;
        if (m_depth == 1) {
            if (element != "Layout") {
                Warn("the root element is <" + std::string(element) + ">, not <Layout>");
                // Makes XML_Parse return an error, so Parse takes its damage path and gives no
                // layout.
                XML_StopParser(m_parser, XML_FALSE);
                return;
            }
            m_sawRoot = true;
            // These texts enter the block before any control begins, so taking back a rejected
            // control never cuts them off.
            for (const auto [key, text] : attrs) {
                if (key == "skin") m_skin = AddText(text);
                else if (key == "language") m_language = AddText(text);
                else Warn("unknown attribute " + std::string(key) + " of <Layout> ignored");
            }
        } else if (m_depth == 2 && element == "Ctrl") {
            // Must come before ReadCtrl: it notes the block sizes before the control adds
            // anything, and sets m_ctrl, which the readers use.
            StartCtrl();
            ReadCtrl(attrs);
        } else if (m_depth == 3 && m_ctrl && element == "Font") {
            ReadFont(attrs);
        } else if (m_depth == 3 && m_ctrl && element == "Msg") {
            ReadMsg(attrs);
        } else if (m_depth == 3 && m_ctrl && element == "Key") {
            ReadKey(attrs);
        } else {
            Warn("element <" + std::string(element) + "> ignored");
        }
    }

    void OnEnd(std::string_view element) {
        if (m_depth == 2 && element == "Ctrl" && m_ctrl) {
            if (m_ctrl->ok) {
                m_ctrls.push_back(*m_ctrl);
            } else {
                // Controls do not nest, so everything beyond the noted sizes belongs to this one.
                // If the text block held 40 units at its start and 58 now, it goes back to 40, and
                // the next control begins there.
                Layout& l = *m_layout;
                l.m_texts.resize(m_ctrl->textsAt);
                l.m_colors.resize(m_ctrl->colorsAt);
                l.m_textIndexes.resize(m_ctrl->indexesAt);
                l.m_msgs.resize(m_ctrl->msgsAt);
            }
            // From here until the next <Ctrl>, child elements have no control to go to and Reject
            // does nothing.
            m_ctrl = nullptr;
        }
        --m_depth;
    }

    // A control begins, with the layout's skin and language.
    void StartCtrl() {
        const Layout& l = *m_layout;
        // The one Pending is reused for each control, so it is reset first; otherwise counts and
        // fonts would carry over from the control before.
        m_pending = Pending{};
        // Defaults only: the control's own attributes replace them, and an empty one such as
        // skin="" sets kNone, so the control then has no skin file despite the layout's.
        m_pending.skin = m_skin;
        m_pending.language = m_language;
        m_pending.textsAt = l.m_texts.size();
        m_pending.colorsAt = l.m_colors.size();
        m_pending.indexesAt = l.m_textIndexes.size();
        m_pending.msgsAt = l.m_msgs.size();
        m_ctrl = &m_pending;
    }

    // A text of the layout's block, or none for an empty one.
    uint32_t AddText(std::string_view utf8) {
        if (utf8.empty()) return kNone;
        std::u16string& texts = m_layout->m_texts;
        // Taken before appending, as it is where the text will start. In an empty block "ab" goes
        // to 0 and takes 3 units with its terminator, so the next text starts at 3.
        const auto at = static_cast<uint32_t>(texts.size());
        AppendUtf16(texts, utf8);
        if (texts.size() == at) return kNone;
        // Records get bare pointers into the block, so each text needs its own terminator to be
        // separate from its neighbour.
        texts += u'\0';
        return at;
    }

    bool Number(std::string_view attr, std::string_view text, long long& v) {
        if (ParseNumber(text, v)) return true;
        Reject("attribute " + std::string(attr) + "=\"" + std::string(text) + "\" is not a number");
        return false;
    }

    // Takes each number of a list into the control by add(value), at most
    // `max`; a list with an item that is not a number leaves the control out.
    template <class Add>
    bool List(std::string_view attr, std::string_view text, size_t max, Add add) {
        // Counts every item, also those beyond `max` that add never sees, so the surplus can be
        // reported. A surplus costs only the extra values, but a malformed item anywhere, even
        // past `max`, rejects the control.
        size_t count = 0;
        if (!ForEachNumber(text, [&](long long v) {
                if (count++ < max) add(v);
            })) {
            Reject("attribute " + std::string(attr) + "=\"" + std::string(text) + "\" is not a list of numbers");
            return false;
        }
        if (count > max)
            Warn("attribute " + std::string(attr) + " lists more than " + std::to_string(max) +
                 " values; the rest ignored");
        return true;
    }

    // Attributes may come in any order, so the required ones are only noted in flags and checked
    // after the loop. Numbers are cast to the field's type, so a negative one wraps.
    void ReadCtrl(const Attributes& attrs) {
        Pending& c = *m_ctrl;
        Layout& l = *m_layout;
        bool haveId = false, haveClass = false, haveRect = false;
        long long v = 0;
        for (const auto [key, text] : attrs) {
            if (key == "id") {
                haveId = Number(key, text, v);
                c.id = static_cast<UINT>(v);
            } else if (key == "class") {
                haveClass = ClassId(text, c.clsid);
                if (!haveClass) Reject("unknown control class \"" + std::string(text) + "\"");
            } else if (key == "rect") {
                haveRect = ParseRect(text, c.rcCtrl);
                if (!haveRect) Reject("rect=\"" + std::string(text) + "\" is not x,y,width,height");
            } else if (key == "textrect") {
                if (!ParseRect(text, c.rcText)) Reject("textrect=\"" + std::string(text) + "\" is not x,y,width,height");
            } else if (key == "skin") {
                c.skin = AddText(text);
            } else if (key == "language") {
                c.language = AddText(text);
            } else if (key == "images") {
                c.imageCount = 0;
                List(key, text, KVT_CTRL_IMAGE_MAX, [&](long long n) {
                    // The image number is stored as decimal text whatever its form in the file:
                    // 0x10 becomes "16". The values ScanNumber lets through need at most 11
                    // characters.
                    char digits[24];
                    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
                    c.images[c.imageCount++] = AddText(std::string_view(digits, end - digits));
                });
            } else if (key == "colors") {
                c.colors = l.m_colors.size();
                // The record keeps this count in a BYTE, hence the limit of 255, which holds for
                // texts and commands as well.
                List(key, text, 255, [&](long long n) { l.m_colors.push_back(static_cast<COLORREF>(n)); });
                c.colorCount = l.m_colors.size() - c.colors;
            } else if (key == "texts") {
                c.indexes = l.m_textIndexes.size();
                List(key, text, 255, [&](long long n) { l.m_textIndexes.push_back(static_cast<int>(n)); });
                c.indexCount = l.m_textIndexes.size() - c.indexes;
            } else if (key == "format") {
                if (Number(key, text, v)) c.format = static_cast<UINT>(v);
            } else if (key == "page") {
                // Either -1 or 0xFFFFFFFF equals kEveryPage after the cast, so it means the same
                // as leaving the attribute out.
                if (Number(key, text, v)) c.page = static_cast<UINT>(v);
            } else if (key == "visible") {
                // Hiding is stored as a command. Being added while the attributes are read, it
                // comes before the commands of the child elements and uses one of the 255 places.
                if (Number(key, text, v) && v == 0) AddMsg({KVT_CTRLMSG_HIDDEN, 0, 0});
            } else {
                Warn("unknown attribute " + std::string(key) + " of <Ctrl> ignored");
            }
        }
        if (c.ok && (!haveId || !haveClass || !haveRect)) Reject("a control needs id, class and rect");
    }

    // A class name's id, looked up once per file.
    bool ClassId(std::string_view name, GUID& clsid) {
        // The map's transparent comparison lets it be searched with the view directly, without
        // building a string.
        auto known = m_classes.find(name);
        if (known != m_classes.end()) {
            clsid = known->second;
            return true;
        }
        if (!ClassIdFromName(PlatFromUtf8(std::string(name)), clsid)) return false;
        // Only names that resolve are remembered; an unknown one is looked up again the next time
        // it occurs.
        m_classes.emplace(name, clsid);
        return true;
    }

    // Writes into the control's one font, so a second <Font> changes just the attributes it names
    // and leaves the others as they were.
    void ReadFont(const Attributes& attrs) {
        LOGFONTW& f = m_ctrl->font;
        long long v = 0;
        for (const auto [key, text] : attrs) {
            if (key == "face") {
                std::u16string face;
                AppendUtf16(face, text);
                if (face.size() >= LF_FACESIZE) {
                    Warn("font face longer than 31 characters is cut");
                    // LF_FACESIZE includes the terminator, so 31 units is the most that fits;
                    // clearing the whole field first guarantees a 0 after the copied face.
                    face.resize(LF_FACESIZE - 1);
                }
                std::memset(f.lfFaceName, 0, sizeof(f.lfFaceName));
                std::memcpy(f.lfFaceName, face.data(), face.size() * sizeof(WCHAR));
                continue;
            }
            // Done before the name is looked at, so an unknown attribute is ignored only when its
            // value is a number; otherwise the control is left out. <Msg> and <Key> behave alike.
            if (!Number(key, text, v)) return;
            if (key == "height") f.lfHeight = static_cast<LONG>(v);
            else if (key == "width") f.lfWidth = static_cast<LONG>(v);
            else if (key == "weight") f.lfWeight = static_cast<LONG>(v);
            else if (key == "italic") f.lfItalic = static_cast<BYTE>(v);
            else if (key == "underline") f.lfUnderline = static_cast<BYTE>(v);
            else if (key == "charset") f.lfCharSet = static_cast<BYTE>(v);
            else if (key == "quality") f.lfQuality = static_cast<BYTE>(v);
            else Warn("unknown attribute " + std::string(key) + " of <Font> ignored");
        }
    }

    // Attributes left out keep the starting values, and the command is added even if none is
    // given. A malformed value returns early, without adding it.
    void ReadMsg(const Attributes& attrs) {
        stCtrlMsg msg{KVT_CTRLMSG_NONE, 0, 0};
        long long v = 0;
        for (const auto [key, text] : attrs) {
            if (!Number(key, text, v)) return;
            if (key == "cmd") msg.uMsg = static_cast<UINT>(v);
            else if (key == "wparam") msg.wParam = static_cast<WPARAM>(v);
            else if (key == "lparam") msg.lParam = static_cast<LPARAM>(v);
            else Warn("unknown attribute " + std::string(key) + " of <Msg> ignored");
        }
        AddMsg(msg);
    }

    void ReadKey(const Attributes& attrs) {
        stCtrlMsg msg{KVT_CTRLMSG_KEY, 0, 0};
        long long v = 0;
        bool haveKey = false;
        for (const auto [key, text] : attrs) {
            if (!Number(key, text, v)) return;
            if (key == "id") {
                msg.wParam = static_cast<WPARAM>(v);
                haveKey = true;
            } else if (key == "comm") {
                // Reduced to a flag: comm="5" is stored as 1.
                msg.lParam = v != 0 ? 1 : 0;
            } else {
                Warn("unknown attribute " + std::string(key) + " of <Key> ignored");
            }
        }
        if (!haveKey) return Reject("<Key> needs id");
        AddMsg(msg);
    }

    // A control's commands are its elements in order, so they lie together
    // at the end of the block.
    void AddMsg(const stCtrlMsg& msg) {
        Pending& c = *m_ctrl;
        if (c.msgCount >= 255) return Warn("more than 255 commands; the rest ignored");
        std::vector<stCtrlMsg>& msgs = m_layout->m_msgs;
        // The start is noted at the first command. As only one control is read at a time, the
        // later ones follow it directly, so start and count describe them all.
        if (c.msgCount == 0) c.msgs = msgs.size();
        msgs.push_back(msg);
        ++c.msgCount;
    }

    // The records of the controls taken, pointing into the finished blocks.
    void MakeRecords() {
        // Runs once, after the last change to the blocks. Growing one of them later would leave
        // the records pointing at freed memory.
        Layout& l = *m_layout;
        l.m_records.reset(new stCtrlData[m_ctrls.size()]);
        l.m_count = m_ctrls.size();
        l.m_pages.resize(m_ctrls.size());
        WCHAR* texts = l.m_texts.data();
        // Turns an offset into a pointer, with null standing for "no text".
        auto text = [texts](uint32_t at) { return at == kNone ? nullptr : texts + at; };
        for (size_t i = 0; i < m_ctrls.size(); ++i) {
            const Pending& c = m_ctrls[i];
            stCtrlData& d = l.m_records[i];
            d.uCtrlID = c.id;
            d.clsidCtrl = c.clsid;
            d.szLngFile = text(c.language);
            d.szSkinFile = text(c.skin);
            for (size_t k = 0; k < c.imageCount; ++k) d.szImageID[k] = text(c.images[k]);
            d.byImageNum = static_cast<BYTE>(c.imageCount);
            d.rcCtrl = c.rcCtrl;
            d.rcText = c.rcText;
            // With a count of 0 the pointer stays as the record's constructor left it; the same
            // goes for the text indexes and commands below.
            if (c.colorCount) d.pTextColor = l.m_colors.data() + c.colors;
            d.byColorNum = static_cast<BYTE>(c.colorCount);
            d.lfFont = c.font;
            d.uTextFormat = c.format;
            if (c.indexCount) d.pTextIndex = l.m_textIndexes.data() + c.indexes;
            d.byTextNum = static_cast<BYTE>(c.indexCount);
            if (c.msgCount) d.pCtrlMsg = l.m_msgs.data() + c.msgs;
            d.byMsgNum = static_cast<BYTE>(c.msgCount);
            // The page is kept beside the record at the same index, which is how IsForPage finds
            // it.
            l.m_pages[i] = c.page;
        }
    }

    std::u16string m_name;
    std::string m_damage;
    std::shared_ptr<Layout> m_layout;
    XML_Parser m_parser;
    int m_depth = 0;
    bool m_sawRoot = false;
    uint32_t m_skin = kNone, m_language = kNone;  // the layout's
    Pending m_pending;
    // Either null or the address of m_pending.
    Pending* m_ctrl = nullptr;  // the control being read, if any
    std::vector<Pending> m_ctrls;  // the controls taken
    std::map<std::string, GUID, std::less<>> m_classes;
};

namespace {

// Made at first use and shared by all threads; ParseLayout is what it calls to turn a file's bytes
// into a layout.
FileCache<Layout>& Cache() {
    static FileCache<Layout> cache(ParseLayout);
    return cache;
}

// The layouts found on this thread in its file check scope, by the name
// asked (a page asking GetCtrlXmlData for one control after another).
thread_local ScopeFinds<std::pair<std::u16string, std::shared_ptr<const Layout>>> t_scopeLayouts;
// Passed to t_scopeLayouts by LoadLayout, because a clear on one thread cannot reach the finds
// that other threads hold.
std::atomic<uint64_t> g_clears{0};  // ClearLayoutCache calls so far

}  // namespace

// This body runs before the members are destroyed, so the records have been through Disown when
// the array goes, and the blocks they point into go after it.
Layout::~Layout() {
    for (size_t i = 0; i < m_count; ++i) Disown(m_records[i]);
}

bool Layout::IsForPage(const stCtrlData& record, UINT uPageID) const {
    // The index comes from the record's address, so the record must be one of this layout's own,
    // not a copy: the third record gives 2 and so m_pages[2].
    const UINT uFor = m_pages[static_cast<size_t>(&record - begin())];
    return uFor == kEveryPage || uFor == uPageID;
}

std::shared_ptr<const Layout> ParseLayout(const std::u16string& name, const std::string& bytes) {
    LayoutParser parser(name);
    return parser.Parse(bytes);
}

std::string LayoutProblem(LPCWSTR file) {
    std::u16string path = ProgramFilePath(file);
    bool read = false;
    if (!path.empty() && Cache().Get(path, &read)) return {};  // parsed once while unchanged
    // The cache tells only that there is no layout, not why, so a file that could be read is read
    // and parsed again for the reason. If it has become usable meanwhile, the answer is "".
    std::string bytes;
    if (!read || !ReadUnitFile(path, bytes)) return "missing or cannot be read";
    LayoutParser parser(path);
    return parser.Parse(bytes) ? std::string() : parser.Damage();
}

std::shared_ptr<const Layout> LoadLayout(LPCWSTR file) {
    // Null for a null name; the lookup then skips the scope and nothing is remembered in it.
    auto* scoped = file ? t_scopeLayouts.Now(g_clears.load(std::memory_order_relaxed)) : nullptr;
    if (scoped)
        for (const auto& [name, layout] : *scoped)
            if (IsName(name, file)) return layout;
    std::u16string path = ProgramFilePath(file);
    if (path.empty()) {
        NKDbgPrintfW(u"KVTPageFrame: no layout file named\r\n");
        return nullptr;
    }
    bool read = false;
    auto layout = Cache().Get(path, &read);
    if (!read)
        NKDbgPrintfW(u"KVTPageFrame: layout %s is missing or cannot be read\r\n", path.c_str());
    // Kept under the name as asked, so a repeat skips working out the path too. Failures are not
    // kept: a missing or damaged file goes through the cache again each time.
    if (layout && scoped) scoped->emplace_back(file, layout);
    return layout;
}

void CopyCtrlData(const stCtrlData& from, stCtrlData& to) {
    // Destroying and constructing in place drops the old contents and resets every field to its
    // default, which the conditional copies below rely on. `from` must be a different record,
    // since its contents would be gone by the time they are read, and `to` must own what it holds,
    // which a layout's record does not.
    to.~stCtrlData();
    new (&to) stCtrlData();
    to.uCtrlID = from.uCtrlID;
    to.clsidCtrl = from.clsidCtrl;
    if (from.szLngFile) to.szLngFile = NewText(from.szLngFile);
    if (from.szSkinFile) to.szSkinFile = NewText(from.szSkinFile);
    // Limits the count to the size of szImageID, so a record claiming more images is not read past
    // its array.
    int images = from.byImageNum < KVT_CTRL_IMAGE_MAX ? from.byImageNum : KVT_CTRL_IMAGE_MAX;
    for (int i = 0; i < images; ++i)
        if (from.szImageID[i]) to.szImageID[i] = NewText(from.szImageID[i]);
    to.byImageNum = static_cast<BYTE>(images);
    to.rcCtrl = from.rcCtrl;
    to.rcText = from.rcText;
    SetArray(to.pTextColor, to.byColorNum, from.pTextColor, from.byColorNum);
    to.lfFont = from.lfFont;
    to.uTextFormat = from.uTextFormat;
    SetArray(to.pTextIndex, to.byTextNum, from.pTextIndex, from.byTextNum);
    SetArray(to.pCtrlMsg, to.byMsgNum, from.pCtrlMsg, from.byMsgNum);
}

bool ClassIdFromName(const std::u16string& name, GUID& clsid) {
    if (!name.empty() && name[0] == u'{') return SUCCEEDED(CLSIDFromString(name.c_str(), &clsid));
    // Drops a leading C only when a K follows, so "CKVTButton" is looked up as "KVTButton" while
    // "Clock" stays whole. Case does not matter here or in the comparison below.
    std::u16string bare = name.size() > 1 && (name[0] == u'C' || name[0] == u'c') && (name[1] == u'K' || name[1] == u'k')
                              ? name.substr(1)
                              : name;
    // A layout may name a class of either control library.
    auto find = [&](const auto& classes) {
        for (const KVTCtrlClass& c : classes)
            if (_wcsicmp(c.pszName, bare.c_str()) == 0) {
                clsid = *c.pClsid;
                return true;
            }
        return false;
    };
    // The core classes are searched first, so they win if a name is in both lists. An unknown name
    // leaves clsid unchanged.
    return find(kCoreCtrlClasses) || find(kImageCtrlClasses);
}

// Layouts already handed out stay valid, as their holders share ownership of them.
void ClearLayoutCache() {
    Cache().Clear();
    g_clears.fetch_add(1);
}

}  // namespace kvtframe
