// The typed doubles of the parser interfaces: each is created the COM way by
// its parser's class id, answers its interface, and records each operation
// reached through the slot the unit's parser has it in.
#include <gtest/gtest.h>

#include <functional>

#include "KVTBluetoothDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCdcDouble.h"
#include "KVTComObject.h"
#include "KVTDvdNewDouble.h"
#include "KVTDvdVirtDouble.h"
#include "KVTIpodDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTRadioDouble.h"
#include "KVTSatRadioDouble.h"
#include "KVTSetAudioDouble.h"
#include "KVTWifiDouble.h"

namespace {

// Calls operation `slot` (QueryInterface = 0) of an interface through its
// table, as a caller built against the unit's declaration would.
template <class... Args>
HRESULT CallSlot(void* pInterface, int slot, Args... args) {
    using Operation = HRESULT (*)(void*, Args...);
    return (*reinterpret_cast<Operation**>(pInterface))[slot](pInterface, args...);
}

struct DoubleCase {
    const char* name;
    std::function<bool()> add;
    const CLSID& clsid;
    const IID& iid;
    std::function<void(void*)> call;  // calls through slots
    std::vector<ParserCall> recorded;
};

class TypedDoubleTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { kvtparsers::UnregisterParserDoubles(); }
};

template <class T>
std::function<bool()> Adder() {
    return [] {
        return kvtparsers::RegisterParserDouble(T::kClassId,
                                                []() -> IUnknown* { return static_cast<IKVTEventSource*>(new T()); });
    };
}

const WCHAR kNumber[] = u"12";

std::vector<DoubleCase> Cases() {
    return {
        {"audio", Adder<CKVTSetAudioDouble>(), CLSID_KVTSetAudio, IID_IKVTSetAudio,
         [](void* p) {
             CallSlot(p, 3, 7u);
             CallSlot(p, 5, 7u);
             CallSlot(p, 7, 224u, 0u);
             CallSlot(p, 8, 14u, 21);
         },
         {{"OnKeyDown", {7}}, {"OnKeyUp", {7}}, {"RequestInfo", {224, 0}}, {"SetValue", {14, 21}}}},
        {"mcu", Adder<CKVTMcuCommDouble>(), CLSID_KVTMcuComm, IID_IKVTMcuComm,
         [](void* p) {
             CallSlot(p, 4, 9u);
             CallSlot(p, 6, 26u, WPARAM(9), LPARAM(1));
             CallSlot(p, 7, 546u);
         },
         {{"OnKeyHold", {9}}, {"SendData", {26, 9, 1}}, {"RequestInfo", {546}}}},
        {"carphone", Adder<CKVTCarBtDouble>(), CLSID_KVTCarBt, IID_IKVTCarBt,
         [](void* p) {
             static const BYTE record[3] = {1, 2, 3};
             CallSlot(p, 5, 8u);
             CallSlot(p, 6, 4u, LPARAM(2), 0u);
             CallSlot(p, 6, 3u, reinterpret_cast<LPARAM>(record), 3u);
             CallSlot(p, 7, 1280u, 0u);
             CallSlot(p, 8, 1u, 6u);
             CallSlot(p, 9, 0u, 2u);
         },
         {{"OnKeyUp", {8}},
          {"SendData", {4, 2, 0}},
          {"SendData", {3, 0, 3}, {{1, 2, 3}}},
          {"RequestInfo", {1280, 0}},
          {"SetListPos", {1, 6}},
          {"SelectListItem", {0, 2}}}},
        {"bluetooth", Adder<CKVTBluetoothDouble>(), CLSID_KVTBluetooth, IID_IBluetooth,
         [](void* p) {
             CallSlot(p, 4, 41u);
             CallSlot(p, 6, 41u);
             CallSlot(p, 7, 176u);
             CallSlot(p, 8, 2u);
             CallSlot(p, 9, 3u, 5u);
             CallSlot(p, 12, 48u);
             CallSlot(p, 14, 1u, reinterpret_cast<WPARAM>(kNumber), LPARAM(5));
             CallSlot(p, 14, 0xA906u, WPARAM(38), LPARAM(2));
         },
         {{"OnKeyDown", {41}},
          {"OnKeyUp", {41}},
          {"SendCmd", {176}},
          {"SetCurSubPage", {2}},
          {"SelectListItem", {3, 5}},
          {"RequestInfo", {48}},
          {"SendCmdEx", {1, 0, 5}, {{'1', 0, '2', 0, 0, 0}}},
          {"SendCmdEx", {0xA906, 38, 2}}}},
        {"wifi", Adder<CKVTWifiDouble>(), CLSID_KVTWifiInfo, IID_IKVTWifiInfo,
         [](void* p) {
             CallSlot(p, 3, 0xAB03u, 2u, LPARAM(0));
             CallSlot(p, 4, 2u, 0u);
         },
         {{"SendCmd", {0xAB03, 2, 0}}, {"RequestInfo", {2, 0}}}},
        {"disc", Adder<CKVTDvdNewDouble>(), CLSID_KVTDvdNew, IID_IKVTDvdNew,
         [](void* p) {
             CallSlot(p, 4, 3u);
             CallSlot(p, 7, 2u, 0u);
         },
         {{"OnKeyHold", {3}}, {"RequestInfo", {2, 0}}}},
        {"virtual disc", Adder<CKVTDvdVirtDouble>(), CLSID_KVTDvdVirt, IID_IKVTDvdVirt,
         [](void* p) { CallSlot(p, 8, 3u); },
         {{"RequestInfo", {3}}}},
        {"radio", Adder<CKVTRadioDouble>(), CLSID_KVTRadio, IID_IKVTRadio,
         [](void* p) {
             CallSlot(p, 3, 9u);
             CallSlot(p, 8, 3u);
         },
         {{"OnKeyDown", {9}}, {"RequestInfo", {3}}}},
        {"satellite radio", Adder<CKVTSatRadioDouble>(), CLSID_KVTSatRadio, IID_IKVTSatRadio,
         [](void* p) { CallSlot(p, 7, 255u); },
         {{"RequestInfo", {255}}}},
        {"ipod", Adder<CKVTIPodNewDouble>(), CLSID_KVTIPodNew, IID_IKVTIPodNew,
         [](void* p) {
             CallSlot(p, 5, 4u);
             CallSlot(p, 6, 3u);
         },
         {{"OnKeyUp", {4}}, {"RequestInfo", {3}}}},
        {"changer", Adder<CKVTCdcDouble>(), CLSID_KVTCdc, IID_IKVTCdc,
         [](void* p) { CallSlot(p, 6, 0xB4BEu, 1u, 0u); },
         {{"RequestInfo", {0xB4BE, 1, 0}}}},
    };
}

TEST_P(TypedDoubleTest, IsCreatedByItsClassAndRecordsEachSlotsOperation) {
    DoubleCase c = Cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.add());
    plat::ComPtr<IUnknown> parser;
    ASSERT_NE(CreateComObject(parser.PutVoid(), nullptr, nullptr, &c.clsid, &c.iid), 0);
    plat::ComPtr<IKVTEventSource> events;
    EXPECT_EQ(parser->QueryInterface(IID_IKVTEventSource, events.PutVoid()), S_OK);
    CKVTRecordingParser* recording = kvtparsers::FindParsers(c.clsid).front();
    recording->ClearCalls();

    c.call(parser.Get());
    EXPECT_EQ(recording->Calls(), c.recorded);
}

INSTANTIATE_TEST_SUITE_P(EveryParser, TypedDoubleTest, ::testing::Range(0, static_cast<int>(Cases().size())));

}  // namespace
