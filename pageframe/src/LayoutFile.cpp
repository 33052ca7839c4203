#include "LayoutFile.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <random>
#include <string_view>

#include "KVTCtrlExInterface.h"
#include "UnitFiles.h"

namespace kvtframe {

namespace {

WCHAR* NewText(const std::u16string& text) {
    WCHAR* p = new WCHAR[text.size() + 1];
    std::memcpy(p, text.data(), text.size() * sizeof(WCHAR));
    p[text.size()] = 0;
    return p;
}

// A number as a decimal text of its own.
WCHAR* NewNumberText(long long value) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    WCHAR* p = new WCHAR[end - digits + 1];
    *std::copy(digits, end, p) = 0;
    return p;
}

// Sets a record's owned array and its count to a copy of count values
// (nothing for none).
template <class T, class From>
void SetArray(T*& array, BYTE& number, const From* from, size_t count) {
    if (!from || count == 0) return;
    array = new T[count];
    for (size_t i = 0; i < count; ++i) array[i] = static_cast<T>(from[i]);
    number = static_cast<BYTE>(count);
}

// Decimal or 0x-prefixed hexadecimal, with an optional sign.
bool ParseNumber(std::string_view text, long long& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    size_t first = i;
    unsigned long long v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                : -1;
        if (d < 0) break;
        v = v * base + d;
        if (v > 0xFFFFFFFFull) return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == first || i != text.size()) return false;
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

// Calls take(value) for each number of a comma-separated list (a blank text
// lists none); false when an item is not a number.
template <class Take>
bool ForEachNumber(std::string_view text, Take take) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
    for (;;) {
        const size_t comma = text.find(',');
        long long v = 0;
        if (!ParseNumber(text.substr(0, comma), v)) return false;
        take(v);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool ParseNumberList(std::string_view text, std::vector<long long>& values) {
    values.clear();
    return ForEachNumber(text, [&](long long v) { values.push_back(v); });
}

// x, y, width, height into a RECT.
bool ParseRect(std::string_view text, RECT& rc) {
    long long v[4] = {};
    size_t count = 0;
    auto take = [&](long long n) {
        if (count < 4) v[count] = n;
        ++count;
    };
    if (!ForEachNumber(text, take) || count != 4) return false;
    rc = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
              static_cast<LONG>(v[1] + v[3])};
    return true;
}

// The salt of every parser's hash tables (which keeps a file from choosing
// names that collide): drawn once for the process, not from the system at
// each parser's start.
unsigned long HashSalt() {
    static const unsigned long salt = std::random_device{}();
    return salt;
}

// What the parser collects for one control before it becomes a record; one
// serves every control of a file in turn, keeping what its lists hold room for.
struct PendingCtrl {
    bool ok = true;
    UINT id = 0;
    GUID clsid = GUID_NULL;
    std::u16string language, skin;
    std::vector<long long> images, colors, texts;
    RECT rcCtrl{}, rcText{};
    LOGFONTW font{};
    UINT format = 0;
    std::vector<stCtrlMsg> msgs;

    // Empty again, with the layout's skin and language.
    void Start(const std::u16string& layoutSkin, const std::u16string& layoutLanguage) {
        ok = true;
        id = 0;
        clsid = GUID_NULL;
        skin = layoutSkin;
        language = layoutLanguage;
        images.clear();
        colors.clear();
        texts.clear();
        rcCtrl = rcText = RECT{};
        font = LOGFONTW{};
        format = 0;
        msgs.clear();
    }
};

class LayoutParser {
public:
    LayoutParser(const std::u16string& name) : m_name(name), m_layout(std::make_shared<Layout>()) {
        m_parser = XML_ParserCreate("UTF-8");
        XML_SetHashSalt(m_parser, HashSalt());
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &LayoutParser::Start, &LayoutParser::End);
    }
    ~LayoutParser() { XML_ParserFree(m_parser); }
    LayoutParser(const LayoutParser&) = delete;
    LayoutParser& operator=(const LayoutParser&) = delete;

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
        return m_layout;
    }
    // What makes the file unusable ("damaged at line 3: ..."), after Parse.
    const std::string& Damage() const { return m_damage; }

private:
    // An element's attributes as expat hands them: name, value, ..., null.
    class Attributes {
    public:
        explicit Attributes(const XML_Char** list) : m_list(list) {}
        struct Iterator {
            const XML_Char** at;
            std::pair<std::string_view, std::string_view> operator*() const { return {at[0], at[1]}; }
            Iterator& operator++() {
                at += 2;
                return *this;
            }
            bool operator!=(std::nullptr_t) const { return *at != nullptr; }
        };
        Iterator begin() const { return {m_list}; }
        std::nullptr_t end() const { return nullptr; }

    private:
        const XML_Char** m_list;
    };

    static void XMLCALL Start(void* self, const XML_Char* name, const XML_Char** attrs) {
        static_cast<LayoutParser*>(self)->OnStart(name, Attributes(attrs));
    }
    static void XMLCALL End(void* self, const XML_Char* name) { static_cast<LayoutParser*>(self)->OnEnd(name); }

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

    void Warn(const std::string& what) {
        NKDbgPrintfW(u"KVTPageFrame: layout %s line %d: %S\r\n", m_name.c_str(), Line(), what.c_str());
    }
    void Reject(const std::string& what) {
        if (m_ctrl && m_ctrl->ok) {
            Warn(what + "; control left out");
            m_ctrl->ok = false;
        }
    }

    void OnStart(std::string_view element, const Attributes& attrs) {
        ++m_depth;
        if (m_depth == 1) {
            if (element != "Layout") {
                Warn("the root element is <" + std::string(element) + ">, not <Layout>");
                XML_StopParser(m_parser, XML_FALSE);
                return;
            }
            m_sawRoot = true;
            for (const auto [key, text] : attrs) {
                if (key == "skin") m_skin = FromUtf8(text);
                else if (key == "language") m_language = FromUtf8(text);
                else Warn("unknown attribute " + std::string(key) + " of <Layout> ignored");
            }
        } else if (m_depth == 2 && element == "Ctrl") {
            m_pending.Start(m_skin, m_language);
            m_ctrl = &m_pending;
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
            if (m_ctrl->ok) m_layout->ctrls.push_back(ToRecord(*m_ctrl));
            m_ctrl = nullptr;
        }
        --m_depth;
    }

    static std::u16string FromUtf8(std::string_view text) { return PlatFromUtf8(std::string(text)); }

    bool Number(std::string_view attr, std::string_view text, long long& v) {
        if (ParseNumber(text, v)) return true;
        Reject("attribute " + std::string(attr) + "=\"" + std::string(text) + "\" is not a number");
        return false;
    }

    bool List(std::string_view attr, std::string_view text, std::vector<long long>& v, size_t max) {
        if (!ParseNumberList(text, v)) {
            Reject("attribute " + std::string(attr) + "=\"" + std::string(text) + "\" is not a list of numbers");
            return false;
        }
        if (v.size() > max) {
            Warn("attribute " + std::string(attr) + " lists more than " + std::to_string(max) +
                 " values; the rest ignored");
            v.resize(max);
        }
        return true;
    }

    void ReadCtrl(const Attributes& attrs) {
        bool haveId = false, haveClass = false, haveRect = false;
        long long v = 0;
        for (const auto [key, text] : attrs) {
            if (key == "id") {
                haveId = Number(key, text, v);
                m_ctrl->id = static_cast<UINT>(v);
            } else if (key == "class") {
                haveClass = ClassId(text, m_ctrl->clsid);
                if (!haveClass) Reject("unknown control class \"" + std::string(text) + "\"");
            } else if (key == "rect") {
                haveRect = ParseRect(text, m_ctrl->rcCtrl);
                if (!haveRect) Reject("rect=\"" + std::string(text) + "\" is not x,y,width,height");
            } else if (key == "textrect") {
                if (!ParseRect(text, m_ctrl->rcText))
                    Reject("textrect=\"" + std::string(text) + "\" is not x,y,width,height");
            } else if (key == "skin") {
                m_ctrl->skin = FromUtf8(text);
            } else if (key == "language") {
                m_ctrl->language = FromUtf8(text);
            } else if (key == "images") {
                List(key, text, m_ctrl->images, KVT_CTRL_IMAGE_MAX);
            } else if (key == "colors") {
                List(key, text, m_ctrl->colors, 255);
            } else if (key == "texts") {
                List(key, text, m_ctrl->texts, 255);
            } else if (key == "format") {
                if (Number(key, text, v)) m_ctrl->format = static_cast<UINT>(v);
            } else {
                Warn("unknown attribute " + std::string(key) + " of <Ctrl> ignored");
            }
        }
        if (m_ctrl->ok && (!haveId || !haveClass || !haveRect))
            Reject("a control needs id, class and rect");
    }

    // A class name's id, looked up once per file.
    bool ClassId(std::string_view name, GUID& clsid) {
        auto known = m_classes.find(name);
        if (known != m_classes.end()) {
            clsid = known->second;
            return true;
        }
        if (!ClassIdFromName(FromUtf8(name), clsid)) return false;
        m_classes.emplace(name, clsid);
        return true;
    }

    void ReadFont(const Attributes& attrs) {
        LOGFONTW& f = m_ctrl->font;
        long long v = 0;
        for (const auto [key, text] : attrs) {
            if (key == "face") {
                std::u16string face = FromUtf8(text);
                if (face.size() >= LF_FACESIZE) {
                    Warn("font face longer than 31 characters is cut");
                    face.resize(LF_FACESIZE - 1);
                }
                std::memset(f.lfFaceName, 0, sizeof(f.lfFaceName));
                std::memcpy(f.lfFaceName, face.data(), face.size() * sizeof(WCHAR));
                continue;
            }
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
                msg.lParam = v != 0 ? 1 : 0;
            } else {
                Warn("unknown attribute " + std::string(key) + " of <Key> ignored");
            }
        }
        if (!haveKey) return Reject("<Key> needs id");
        AddMsg(msg);
    }

    void AddMsg(const stCtrlMsg& msg) {
        if (m_ctrl->msgs.size() >= 255) return Warn("more than 255 commands; the rest ignored");
        m_ctrl->msgs.push_back(msg);
    }

    std::unique_ptr<stCtrlData> ToRecord(const PendingCtrl& c) {
        auto d = std::make_unique<stCtrlData>();
        d->uCtrlID = c.id;
        d->clsidCtrl = c.clsid;
        if (!c.language.empty()) d->szLngFile = NewText(c.language);
        if (!c.skin.empty()) d->szSkinFile = NewText(c.skin);
        for (size_t i = 0; i < c.images.size(); ++i) d->szImageID[i] = NewNumberText(c.images[i]);
        d->byImageNum = static_cast<BYTE>(c.images.size());
        d->rcCtrl = c.rcCtrl;
        d->rcText = c.rcText;
        SetArray(d->pTextColor, d->byColorNum, c.colors.data(), c.colors.size());
        d->lfFont = c.font;
        d->uTextFormat = c.format;
        SetArray(d->pTextIndex, d->byTextNum, c.texts.data(), c.texts.size());
        SetArray(d->pCtrlMsg, d->byMsgNum, c.msgs.data(), c.msgs.size());
        return d;
    }

    std::u16string m_name;
    std::string m_damage;
    std::shared_ptr<Layout> m_layout;
    XML_Parser m_parser;
    int m_depth = 0;
    bool m_sawRoot = false;
    std::u16string m_skin, m_language;
    PendingCtrl m_pending;
    PendingCtrl* m_ctrl = nullptr;  // the control being read, if any
    std::map<std::string, GUID, std::less<>> m_classes;
};

FileCache<Layout>& Cache() {
    static FileCache<Layout> cache(ParseLayout);
    return cache;
}

}  // namespace

std::shared_ptr<const Layout> ParseLayout(const std::u16string& name, const std::string& bytes) {
    LayoutParser parser(name);
    return parser.Parse(bytes);
}

std::string LayoutProblem(LPCWSTR file) {
    std::u16string path = ProgramFilePath(file);
    std::string bytes;
    if (path.empty() || !ReadUnitFile(path, bytes)) return "missing or cannot be read";
    LayoutParser parser(path);
    return parser.Parse(bytes) ? std::string() : parser.Damage();
}

std::shared_ptr<const Layout> LoadLayout(LPCWSTR file) {
    std::u16string path = ProgramFilePath(file);
    if (path.empty()) {
        NKDbgPrintfW(u"KVTPageFrame: no layout file named\r\n");
        return nullptr;
    }
    auto layout = Cache().Get(path);
    std::string bytes;
    if (!layout && !ReadUnitFile(path, bytes))
        NKDbgPrintfW(u"KVTPageFrame: layout %s is missing or cannot be read\r\n", path.c_str());
    return layout;
}

void CopyCtrlData(const stCtrlData& from, stCtrlData& to) {
    to.~stCtrlData();
    new (&to) stCtrlData();
    to.uCtrlID = from.uCtrlID;
    to.clsidCtrl = from.clsidCtrl;
    if (from.szLngFile) to.szLngFile = NewText(from.szLngFile);
    if (from.szSkinFile) to.szSkinFile = NewText(from.szSkinFile);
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
    return find(kCoreCtrlClasses) || find(kImageCtrlClasses);
}

void ClearLayoutCache() { Cache().Clear(); }

}  // namespace kvtframe
