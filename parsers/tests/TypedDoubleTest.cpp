// The typed doubles of the parser interfaces: each is created the COM way by
// its parser's class id, answers its interface, and records each operation
// reached through the slot the unit's parser has it in.
#include <gtest/gtest.h>

#include <functional>

#include "KVTArmPlayDouble.h"
#include "KVTAuxDouble.h"
#include "KVTBluetoothDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCdcDouble.h"
#include "KVTComObject.h"
#include "KVTDvdNewDouble.h"
#include "KVTDvdVirtDouble.h"
#include "KVTFSettingDouble.h"
#include "KVTIpodDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTRadioDouble.h"
#include "KVTSatRadioDouble.h"
#include "KVTSetAudioDouble.h"
#include "KVTTVDouble.h"
#include "KVTWifiDouble.h"
#include "plat/Testing.h"

namespace {

// Calls operation `slot` (QueryInterface = 0) of an interface through its
// table, as a caller built against the unit's declaration would.
template <class... Args>
HRESULT CallSlot(void* pInterface, int slot, Args... args) {
    using Operation = HRESULT (*)(void*, Args...);
    // An interface pointer addresses the object's table pointer, so one dereference gives the
    // table and the index picks the entry. The object goes along as the hidden first argument. Own
    // operations start at slot 3, after QueryInterface, AddRef and Release. No compiler check ties
    // Args to the real signature, so the types at the call must match it: 7u passes an unsigned
    // value, LPARAM(0) a pointer-sized one.
    return (*reinterpret_cast<Operation**>(pInterface))[slot](pInterface, args...);
}

// One row of the table, filled by position, so the order of the fields matters. clsid and iid are
// references and must name constants that outlive the row. The entries of recorded stand in the
// order in which call makes its calls.
struct DoubleCase {
    const char* name;
    std::function<bool()> add;
    const CLSID& clsid;
    const IID& iid;
    std::function<void(void*)> call;  // calls through slots
    std::vector<ParserCall> recorded;
};

// The parameter is an index into Cases(), not the row itself, so a test's name carries only a
// number and the row's name has to come from the trace.
class TypedDoubleTest : public ::testing::TestWithParam<int> {
protected:
    // gtest runs this even when an ASSERT ended the body early, and after the body's locals are
    // gone, so the ComPtrs have released their objects before the registrations are dropped.
    void TearDown() override { kvtparsers::UnregisterParserDoubles(); }
};

// Gives a function that registers T when it is called, not when the row is built. Building the
// whole table therefore registers nothing, and a test registers only its own double.
template <class T>
std::function<bool()> Adder() {
    return [] {
        // The cast names the path to IUnknown: a double that implements more than one interface
        // contains more than one IUnknown base, and a direct conversion would be ambiguous.
        return kvtparsers::RegisterParserDouble(T::kClassId,
                                                []() -> IUnknown* { return static_cast<IKVTEventSource*>(new T()); });
    };
}

// Three 16-bit units with the terminator, which the bluetooth row expects as the six bytes '1', 0,
// '2', 0, 0, 0, low byte first.
const WCHAR kNumber[] = u"12";

// Builds a fresh table on each call: once for the size when the suite is instantiated, and once in
// each parameterized test.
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
             // Static, so the address stays valid after the lambda returns.
             static const BYTE record[3] = {1, 2, 3};
             CallSlot(p, 5, 8u);
             // With a length of 0 the LPARAM is a plain number and is expected as it is, 2.
             CallSlot(p, 6, 4u, LPARAM(2), 0u);
             // With a length of 3 the LPARAM is an address. Addresses vary between runs, so the
             // expected call has 0 in its place and the three bytes pointed to in a separate list.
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
             // Code 1 passes text by address, so the expected call shows 0 for the WPARAM and the
             // text's bytes beside it. Code 0xA906 below passes a plain number, expected unchanged
             // as 38.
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
             // Expected as twelve bytes, three 32-bit fields with the low byte first: 1, 0, 0, 0,
             // then 2, 0, 0, 0, then 3, 0, 0, 0.
             static const DVDTIME at = {1, 2, 3};
             CallSlot(p, 4, 3u);
             CallSlot(p, 7, 2u, 0u);
             CallSlot(p, 8, 13u, reinterpret_cast<WPARAM>(&at), LPARAM(0));
             // The same slot as the call above, but code 17 carries a number in the WPARAM, so 4
             // is expected and no bytes.
             CallSlot(p, 8, 17u, WPARAM(4), LPARAM(0));
             CallSlot(p, 9, 2u);
             CallSlot(p, 10, 1u);
         },
         {{"OnKeyHold", {3}},
          {"RequestInfo", {2, 0}},
          {"SendData", {13, 0, 0}, {{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}},
          {"SendData", {17, 4, 0}},
          {"RequestListPage", {2}},
          {"SetTabPage", {1}}}},
        {"media player", Adder<CKVTArmPlayDouble>(), CLSID_KVTArmPlay, IID_IKVTArmPlay,
         [](void* p) {
             static const ARMTIME at = {0, 1, 2};
             // Values above 255 show the byte order in the expected list: 483 is 0x1E3, giving
             // 0xE3, 1; 788 is 0x314, giving 0x14, 3; 341 is 0x155, giving 0x55, 1. 158 fits in
             // one byte.
             static const RECT video = {483, 158, 788, 341};
             CallSlot(p, 3, 5u);
             CallSlot(p, 7, 255u, 0u);
             CallSlot(p, 8, 26u, reinterpret_cast<WPARAM>(&at), LPARAM(0));
             CallSlot(p, 8, 52u, reinterpret_cast<WPARAM>(&video), LPARAM(0));
             CallSlot(p, 8, 18u, WPARAM(3), LPARAM(0));
             CallSlot(p, 9, 4u);
         },
         {{"OnKeyDown", {5}},
          {"RequestInfo", {255, 0}},
          {"SendData", {26, 0, 0}, {{0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}}},
          {"SendData", {52, 0, 0}, {{0xE3, 1, 0, 0, 158, 0, 0, 0, 0x14, 3, 0, 0, 0x55, 1, 0, 0}}},
          {"SendData", {18, 3, 0}},
          {"RequestListPage", {4}}}},
        {"virtual disc", Adder<CKVTDvdVirtDouble>(), CLSID_KVTDvdVirt, IID_IKVTDvdVirt,
         [](void* p) {
             CallSlot(p, 7, 1u, 2, 9);
             CallSlot(p, 8, 3u);
         },
         {{"SendCmd", {1, 2, 9}}, {"RequestInfo", {3}}}},
        {"radio", Adder<CKVTRadioDouble>(), CLSID_KVTRadio, IID_IKVTRadio,
         [](void* p) {
             CallSlot(p, 3, 9u);
             CallSlot(p, 6, 98100u);
             CallSlot(p, 7, 4u, 544u);
             CallSlot(p, 8, 3u);
         },
         {{"OnKeyDown", {9}}, {"SetFrequency", {98100}}, {"SendCmd", {4, 544}}, {"RequestInfo", {3}}}},
        {"satellite radio", Adder<CKVTSatRadioDouble>(), CLSID_KVTSatRadio, IID_IKVTSatRadio,
         [](void* p) {
             // An operation without arguments: the expected entry is the name alone.
             CallSlot(p, 6);
             CallSlot(p, 7, 255u);
         },
         {{"Detach"}, {"RequestInfo", {255}}}},
        {"ipod", Adder<CKVTIPodNewDouble>(), CLSID_KVTIPodNew, IID_IKVTIPodNew,
         [](void* p) {
             CallSlot(p, 5, 4u);
             CallSlot(p, 6, 3u);
             CallSlot(p, 7, 264u, 90, 90);
             CallSlot(p, 8, 6);
             CallSlot(p, 9, 2);
             CallSlot(p, 11, 12);
         },
         {{"OnKeyUp", {4}},
          {"RequestInfo", {3}},
          {"SendCmd", {264, 90, 90}},
          {"SetListRows", {6}},
          {"PlayListItem", {2}},
          {"SetListTop", {12}}}},
        {"changer", Adder<CKVTCdcDouble>(), CLSID_KVTCdc, IID_IKVTCdc,
         [](void* p) { CallSlot(p, 6, 0xB4BEu, 1u, 0u); },
         {{"RequestInfo", {0xB4BE, 1, 0}}}},
        {"tv", Adder<CKVTTVDouble>(), CLSID_KVTTV, IID_IKVTTV,
         [](void* p) {
             CallSlot(p, 3, 68u);
             CallSlot(p, 7, 1u, 0u);
             CallSlot(p, 8, 2u);
         },
         {{"OnKeyDown", {68}}, {"RequestInfo", {1, 0}}, {"SetTabPage", {2}}}},
        {"aux", Adder<CKVTAuxDouble>(), CLSID_KVTAux, IID_IKVTAux,
         [](void* p) { CallSlot(p, 6, 0xB4C2u, 3u, 0u); },
         {{"RequestInfo", {0xB4C2, 3, 0}}}},
        {"factory settings", Adder<CKVTFSettingDouble>(), CLSID_KVTFSetting, IID_IKVTFSetting,
         [](void* p) {
             // One key code goes through three neighbouring slots, so only the recorded names tell
             // them apart; two swapped entries in the table would fail the comparison.
             CallSlot(p, 3, 40u);
             CallSlot(p, 4, 40u);
             CallSlot(p, 5, 40u);
         },
         {{"OnKeyDown", {40}}, {"OnKeyHold", {40}}, {"OnKeyUp", {40}}}},
    };
}

TEST_P(TypedDoubleTest, IsCreatedByItsClassAndRecordsEachSlotsOperation) {
    DoubleCase c = Cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    // Must come before the creation below, which finds the double by its class id.
    ASSERT_TRUE(c.add());
    plat::ComPtr<IUnknown> parser;
    // Nonzero means success here, unlike an HRESULT. The pointer stored is the one for c.iid,
    // although the variable is typed IUnknown; the slot numbers used later count in that
    // interface's table.
    ASSERT_NE(CreateComObject(parser.PutVoid(), nullptr, nullptr, &c.clsid, &c.iid), 0);
    plat::ComPtr<IKVTEventSource> events;
    EXPECT_EQ(parser->QueryInterface(IID_IKVTEventSource, events.PutVoid()), S_OK);
    // A plain pointer that holds no reference; parser keeps the object alive while it is used.
    CKVTRecordingParser* recording = kvtparsers::FindParsers(c.clsid).front();
    // Drops whatever was recorded up to here, so that the comparison covers only the calls made
    // through slots.
    recording->ClearCalls();

    c.call(parser.Get());
    // Compares whole lists, so a missing, extra or reordered call fails as well as a wrong
    // argument.
    EXPECT_EQ(recording->Calls(), c.recorded);
}

// The end of Range is exclusive, so the indexes run from 0 to size - 1 and a new row in Cases()
// gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryParser, TypedDoubleTest, ::testing::Range(0, static_cast<int>(Cases().size())));

// The parsers with a second interface answer it from the same object; the
// virtual disc's ReadData gives what a test set and leaves the buffer else.
class SecondInterfaceTest : public ::testing::Test {
protected:
    void TearDown() override { kvtparsers::UnregisterParserDoubles(); }
};

TEST_F(SecondInterfaceTest, TheChangersInfoInterfaceIsTheSameObject) {
    // The first pair of parentheses makes the registering function, the second runs it.
    ASSERT_TRUE(Adder<CKVTCdcDouble>()());
    plat::ComPtr<IKVTCdc> changer;
    ASSERT_NE(CreateComObject(changer.PutVoid(), nullptr, nullptr, &CLSID_KVTCdc, &IID_IKVTCdc), 0);
    plat::ComPtr<IKVTCdcInfo> info;
    ASSERT_EQ(changer->QueryInterface(IID_IKVTCdcInfo, info.PutVoid()), S_OK);
    plat::ComPtr<IKVTCdc> again;
    ASSERT_EQ(info->QueryInterface(IID_IKVTCdc, again.PutVoid()), S_OK);
    // Identity is checked on the same interface after a round trip. The addresses of info and
    // changer may differ even within one object, since they can be different bases of it.
    EXPECT_EQ(again.Get(), changer.Get());
}

TEST_F(SecondInterfaceTest, ReadDataFillsTheItemsSetAndLeavesTheBufferOtherwise) {
    ASSERT_TRUE(Adder<CKVTDvdVirtDouble>()());
    plat::ComPtr<IKVTDvdVirt> parser;
    ASSERT_NE(CreateComObject(parser.PutVoid(), nullptr, nullptr, &CLSID_KVTDvdVirt, &IID_IKVTDvdVirt), 0);
    plat::ComPtr<IKVTDvdVirtEx> data;
    ASSERT_EQ(parser->QueryInterface(IID_IKVTDvdVirtEx, data.PutVoid()), S_OK);
    auto* recording = kvtparsers::FindParsers(CLSID_KVTDvdVirt).front();
    // The downcast holds because this class id was registered just above with this very type.
    static_cast<CKVTDvdVirtDouble*>(recording)->SetData(DVDVIRTDATA_DISC, 4);
    static_cast<CKVTDvdVirtDouble*>(recording)->SetData(DVDVIRTDATA_WORKSTATUS, DVDVIRTWORKSTATUS{7, {0, 0}, 2});

    int32_t disc = -1;
    EXPECT_TRUE(data->ReadData(DVDVIRTDATA_DISC, &disc, sizeof(disc)));
    EXPECT_EQ(disc, 4);
    // Filled with values other than those set, so a field the read did not write would show.
    DVDVIRTWORKSTATUS status = {255, {255, 255}, -1};
    EXPECT_TRUE(data->ReadData(DVDVIRTDATA_WORKSTATUS, &status, sizeof(status)));
    EXPECT_EQ(status.nStatus, 7);
    EXPECT_EQ(status.nSpeed, 2);
    // A shorter buffer gets only its length; a missing item leaves it.
    int16_t half = -1;
    // Two bytes are asked for: the first is the status 7 and the next is 0, which reads as 7 with
    // the low byte first.
    EXPECT_TRUE(data->ReadData(DVDVIRTDATA_WORKSTATUS, &half, sizeof(half)));
    EXPECT_EQ(half, 7);
    int32_t item0 = -5;
    EXPECT_FALSE(data->ReadData(DVDVIRTDATA_ITEM0, &item0, sizeof(item0)));
    EXPECT_EQ(item0, -5);
    // The failed read is recorded too, with the item and the buffer size, 4 for an int32_t.
    EXPECT_EQ(recording->Calls().back(), ParserCall("ReadData", {DVDVIRTDATA_ITEM0, 4}));
}

// Callback that appends the message and its wParam to the vector passed as context; pContext must
// point to exactly that vector type.
LRESULT Collect(UINT uMsg, UINT wParam, LPARAM, void* pContext) {
    static_cast<std::vector<std::pair<UINT, UINT>>*>(pContext)->emplace_back(uMsg, wParam);
    return 0;
}

// Told to, the Bluetooth double answers the request to give up the module's
// port with code 242, at the next pump and not inside the call; else not.
TEST(BluetoothDouble, AnswersThePortReleaseOnlyWhenTold) {
    auto bt = plat::ComPtr<CKVTBluetoothDouble>::Adopt(new CKVTBluetoothDouble());
    std::vector<std::pair<UINT, UINT>> seen;
    bt->RegisterCallBack(0, Collect, &seen);
    // The refusing round comes first and both share one vector. The empty check in the second
    // round thus also proves that the first round's pump delivered nothing.
    for (bool answer : {false, true}) {
        bt->AnswerPortRelease(answer);
        bt->SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCLOSE, 0);
        // A different command, sent in both rounds, which must add no answer of its own.
        bt->SendCmdEx(3, 1, 0);
        EXPECT_TRUE(seen.empty());
        PlatPumpMessages();
    }
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, UINT>>{{WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCCLOSE}}));
    // Locals are destroyed in reverse order, so seen goes before bt; the callback is removed while
    // its context still exists.
    bt->UnregisterCallBack(0, Collect, &seen);
}

// The factory settings double: what a test set in its table is read, a
// toggle's key release flips its state before it returns, and a table set
// without the second interface makes doubles that refuse it.
TEST_F(SecondInterfaceTest, TheFactoryDoubleReadsItsTableAndFlipsAToggleOnItsKeysRelease) {
    auto table = CKVTFSettingDouble::Register();
    table->count = 20;
    // The first argument is the index of the button's state and the second its key, as the checks
    // below show: key 9 flips states[4].
    table->buttons = {table->Button(0, 7, 1, 2, 3, u"Mute"), table->Button(4, 9, 0, 0, 0, u"Loudness")};
    plat::ComPtr<IKVTFSetting> factory;
    ASSERT_NE(CreateComObject(factory.PutVoid(), nullptr, nullptr, &CLSID_KVTFSetting, &IID_IKVTFSetting), 0);
    plat::ComPtr<IKVTFSettingEx> data;
    ASSERT_EQ(factory->QueryInterface(IID_IKVTFSettingEx, data.PutVoid()), S_OK);

    int32_t nCount = 0;
    EXPECT_TRUE(data->ReadData(FSETTINGDATA_COUNT, &nCount, sizeof nCount));
    EXPECT_EQ(nCount, 20);
    const FSETTINGBUTTONTABLE* pTable = nullptr;
    EXPECT_TRUE(data->ReadData(FSETTINGDATA_BUTTONS, &pTable, sizeof pTable));
    // The read yields the address of the registered table's own list, not a copy, so the pointer
    // is good only while table lives.
    ASSERT_EQ(pTable, &table->buttons);
    EXPECT_EQ(std::u16string((*pTable)[0].szCaption), u"Mute");
    EXPECT_EQ((*pTable)[1].nCaptionCapacity, 15);
    EXPECT_EQ(std::u16string((*pTable)[1].pszCaption), u"Loudness");

    factory->OnKeyDown(9);
    EXPECT_EQ(table->states[4], 0) << "a press changes nothing";
    // The release flips the state from 0 to 1, which the read below sees at once, with no message
    // pump between.
    factory->OnKeyUp(9);
    int32_t states[FSETTING_TOGGLES] = {};
    EXPECT_TRUE(data->ReadData(FSETTINGDATA_TOGGLES, states, sizeof states));
    EXPECT_EQ(states[4], 1);
    EXPECT_FALSE(data->ReadData(3, states, sizeof states));

    // Set after the first double was made; the object created next is the one expected to refuse
    // the interface.
    table->bWithoutEx = true;
    plat::ComPtr<IKVTFSetting> second;
    ASSERT_NE(CreateComObject(second.PutVoid(), nullptr, nullptr, &CLSID_KVTFSetting, &IID_IKVTFSetting), 0);
    plat::ComPtr<IKVTFSettingEx> none;
    EXPECT_NE(second->QueryInterface(IID_IKVTFSettingEx, none.PutVoid()), S_OK);
}

}  // namespace
