#include "PageFuzz.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

#include "FuzzWorld.h"
#include "KVTItemTables.h"
#include "plat/Module.h"
#include "plat/Testing.h"

namespace {

constexpr int kMaxSteps = 64;
// The sub pages the page shows (kvt_page_fuzz's SUBPAGES).
constexpr UINT kSubPages[] = {KVT_FUZZ_PAGE_SUBPAGES};
constexpr bool kSwitches = std::size(kSubPages) > 1;
// With several sub pages, a step whose first byte is at least this switches.
constexpr uint8_t kSwitchStep = 0xF0;

// A counted record's count: up to the rows of a few screens past a long list.
constexpr uint32_t kMostCounted = 300;

// The lParam of one step and the memory it points to.
struct Param {
    LPARAM value = 0;
    std::unique_ptr<BYTE[]> memory;
};

Param MakeParam(FuzzInput& in, const FuzzCode& c) {
    Param p;
    if (c.kind == FuzzCode::Value) {
        p.value = static_cast<LPARAM>(static_cast<int32_t>(in.Number()));
        return p;
    }
    size_t size = c.size, room = c.size;
    uint32_t count = 0;
    if (c.kind == FuzzCode::Text) {
        size = 2 * static_cast<size_t>(in.Byte());  // its units
        room = size + 2;                             // and the terminator
    } else if (c.kind == FuzzCode::Counted) {
        count = in.Number() % (kMostCounted + 1);
        size = room = c.size + count * c.entry;
    }
    p.memory.reset(new BYTE[room ? room : 1]);
    const std::string bytes = in.Bytes(size);
    std::fill(std::copy(bytes.begin(), bytes.end(), p.memory.get()), p.memory.get() + room, BYTE(0));
    if (c.kind == FuzzCode::Counted) std::memcpy(p.memory.get(), &count, sizeof(count));
    p.value = reinterpret_cast<LPARAM>(p.memory.get());
    return p;
}

// The code of a step and its kind, as the host sends them: one of the page's
// list, or any code. A message that declares its items (KVTItemsOf) gets
// only its declared codes, each with what its declaration allows; false for
// one the host refuses (undeclared, or a record holding pointers, which only
// a device makes).
bool PickCode(const FuzzMessage& m, FuzzInput& in, FuzzCode& c) {
    const uint8_t pick = in.Byte();
    const KVTItemTable* items = KVTItemsOf(m.msg);
    c = FuzzCode{0, FuzzCode::Value, 0};
    if (pick < 0xF0 && !m.codes.empty()) {
        c = m.codes[pick % m.codes.size()];
    } else {
        c.code = items ? items->items[in.Number() % items->count].code : in.Number();
        for (const FuzzCode& listed : m.codes) c.kept = c.kept || (listed.code == c.code && listed.kept);
    }
    if (!items) return true;
    const KVTItemDecl* decl = items->Find(static_cast<UINT>(c.code));
    if (!decl || decl->kind == KVTItemKind::Pointers) return false;
    c.kept = c.kept || decl->kind == KVTItemKind::Kept;
    c.kind = decl->kind == KVTItemKind::Counted ? FuzzCode::Counted
             : IsRecordKind(decl->kind)         ? FuzzCode::Record
             : decl->kind == KVTItemKind::Text  ? FuzzCode::Text
                                                : FuzzCode::Value;
    c.size = decl->size;
    c.entry = decl->entry;
    return true;
}

// One message of the page's list: a parser's goes out from every live double
// of its class, the host's straight to the page, a control's notification
// through the host window. A record the page may keep
// joins `kept`; any other is freed after the step.
void SendStep(CKVTPageKit& kit, FuzzInput& in, const FuzzMessage& m, std::vector<Param>& kept) {
    FuzzCode c;
    if (!PickCode(m, in, c)) return;
    Param p = MakeParam(in, c);
    if (m.notification)
        kit.Send(m.msg, c.code, p.value);
    else if (m.parser)
        kvtparsers::SendClassEvent(*m.parser, m.msg, static_cast<UINT>(c.code), p.value);
    else
        CKVTPage::OnMcuEventCallBack(m.msg, static_cast<UINT>(c.code), p.value, kit.Page());
    if (c.kept && p.memory) kept.push_back(std::move(p));
}

UINT PickSubPage(FuzzInput& in) { return kSubPages[in.Byte() % std::size(kSubPages)]; }

// What the whole run shares. The fuzzer keeps the coverage counters of every
// module it has seen, so every module a page may load stays loaded for the
// run: each of the module folder (the plug-in, the control libraries, the COM
// servers the host releases when it ends, the libraries a page loads and
// frees itself, such as the settings' path keeper and version probe), loaded
// once here and never freed. The unit's program folder gets every file the
// build made for the plug-ins (layouts, language files, skins), so the page
// is built as shipped.
void PrepareRun() {
    static const bool installed = [] {
        for (const auto& entry : std::filesystem::directory_iterator(PlatGetModuleDir())) {
            const std::filesystem::path& file = entry.path();
            if (file.extension() == ".so" && file.stem().string().rfind("lib", 0) != 0)
                LoadLibraryW(PlatFromUtf8(file.stem().string() + ".dll").c_str());
        }
        std::vector<std::u16string> names;
        for (const auto& entry : std::filesystem::directory_iterator(KVT_FUZZ_PROGRAM_DIR))
            names.push_back(PlatFromUtf8(entry.path().filename().string()));
        return CKVTPageKit::InstallBuiltFiles(names);
    }();
    FuzzCheck(installed, "the plug-ins' files are in the program folder");
}

}  // namespace

std::vector<FuzzCode> FuzzCodes(const KVTItemTable& items) {
    std::vector<FuzzCode> codes;
    for (size_t i = 0; i < items.count; ++i) {
        const KVTItemDecl& item = items.items[i];
        switch (item.kind) {
        case KVTItemKind::Value: codes.push_back({item.code, FuzzCode::Value, 0}); break;
        case KVTItemKind::Record: codes.push_back({item.code, FuzzCode::Record, item.size}); break;
        case KVTItemKind::Kept: codes.push_back({item.code, FuzzCode::Record, item.size, true}); break;
        case KVTItemKind::Text: codes.push_back({item.code, FuzzCode::Text, 0}); break;
        case KVTItemKind::Counted: codes.push_back({item.code, FuzzCode::Counted, item.size, false, item.entry}); break;
        case KVTItemKind::Pointers: break;
        }
    }
    return codes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    PrepareRun();
    const std::vector<FuzzMessage>& messages = FuzzPageMessages();
    std::vector<Param> kept;  // records the page may keep: freed after it, when the input ends
    CKVTPageKit kit;
    for (const FuzzMessage& m : messages) {
        if (m.addDouble)
            m.addDouble(kit);
        else if (m.parser)
            kit.AddParser(*m.parser);
    }
    FuzzInput in(data, size);
    CKVTPage* page = kit.Load(KVT_FUZZ_PAGE_PLUGIN, kSwitches ? PickSubPage(in) : kSubPages[0]);
    FuzzCheck(page != nullptr, "the page is shown");
    if (messages.empty() && !kSwitches) return 0;

    for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const uint8_t pick = in.Byte();
        if (kSwitches && (pick >= kSwitchStep || messages.empty()))
            kit.Host().SwitchSubPage(PickSubPage(in));
        else
            SendStep(kit, in, messages[pick % messages.size()], kept);
        kit.Advance(in.Byte() * 10);
        if (!kit.Page()) break;
    }
    return 0;
}
