#include "PageFuzz.h"

#include <memory>

#include "FuzzWorld.h"
#include "KVTItemTables.h"
#include "KVTPageKit.h"
#include "plat/Module.h"

namespace {

constexpr int kMaxSteps = 64;

// The lParam of one step and the memory it points to.
struct Param {
    LPARAM value = 0;
    std::unique_ptr<BYTE[]> memory;
};

Param MakeParam(FuzzInput& in, FuzzCode::Kind kind, size_t size) {
    Param p;
    if (kind == FuzzCode::Value) {
        p.value = static_cast<LPARAM>(static_cast<int32_t>(in.Number()));
        return p;
    }
    if (kind == FuzzCode::Text) size = 2 * static_cast<size_t>(in.Byte());
    p.memory.reset(new BYTE[size ? size : 1]);
    const std::string bytes = in.Bytes(size);
    std::fill(std::copy(bytes.begin(), bytes.end(), p.memory.get()), p.memory.get() + size, BYTE(0));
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
    if (pick < 0xF0 && !m.codes.empty())
        c = m.codes[pick % m.codes.size()];
    else
        c.code = items ? items->items[in.Number() % items->count].code : in.Number();
    if (!items) return true;
    const KVTItemDecl* decl = items->Find(static_cast<UINT>(c.code));
    if (!decl || decl->kind == KVTItemKind::Pointers) return false;
    c.kind = decl->kind == KVTItemKind::Record ? FuzzCode::Record
             : decl->kind == KVTItemKind::Text ? FuzzCode::Text
                                               : FuzzCode::Value;
    c.size = decl->size;
    return true;
}

// The fuzzer keeps the coverage counters of every module it has seen, so the
// modules a page loads stay loaded for the whole run: the plug-in, the control
// libraries, and the COM servers the host releases when it ends (the skin
// manager, the parser doubles).
void KeepPageModules() {
    static const bool kept = [] {
        for (LPCWSTR name : {KVT_FUZZ_PAGE_PLUGIN, u"CoreWidgets.dll", u"ExtraWidgets.dll", u"KVTSkinManger.dll",
                             u"KVTParserDouble.dll"})
            LoadLibraryW(name);
        return true;
    }();
    (void)kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    KeepPageModules();
    const std::vector<FuzzMessage>& messages = FuzzPageMessages();
    CKVTPageKit kit;
    for (const FuzzMessage& m : messages)
        if (m.parser) kit.AddParser(*m.parser);
    CKVTPage* page = kit.Load(KVT_FUZZ_PAGE_PLUGIN);
    FuzzCheck(page != nullptr, "the page is shown");
    if (messages.empty()) return 0;

    FuzzInput in(data, size);
    for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const FuzzMessage& m = messages[in.Byte() % messages.size()];
        FuzzCode c;
        if (!PickCode(m, in, c)) continue;
        Param p = MakeParam(in, c.kind, c.size);
        CKVTRecordingParser* parser = m.parser ? kit.Parser(*m.parser) : nullptr;
        if (parser)
            parser->SendEvent(m.msg, static_cast<UINT>(c.code), p.value);
        else
            CKVTPage::OnMcuEventCallBack(m.msg, static_cast<UINT>(c.code), p.value, page);
        kit.Advance(in.Byte() * 10);
        if (!kit.Page()) break;
    }
    return 0;
}
