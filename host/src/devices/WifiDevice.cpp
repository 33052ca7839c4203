// The Wi-Fi parser's simulated device (WM_KVTWIFIINFO, "wifi"): card (item 1)
// and connected (2); asked, the row of the network joined (item 5: its place
// in the list, -1 while none is joined).
//
// The settings' Wi-Fi page: five networks of mixed privacy and signal, "Home"
// saved among them, listed while the card is present (code 16, asked or when
// the card comes back) unless the bit of their number (0-4) is set in
// `removed` (code 17 when it is set). Each network's record stays at one
// address, which the page keeps and hands back: codes 16 and 17 carry that
// address, sent by a task posted to the user-interface thread. The device
// keeps its networks in the order the page shows them, as a real module
// does with the rows it was given: a network listed anew goes to the end, one
// that goes closes its row up; a network's row (its nIndex, item 5) is its
// place in that order. Each secured network has its key, the digits of its
// field key0-key4. Commands:
// 1 connects a listed network (6 with 2, then 6 with 1 and 5 with its row;
// a secured network neither saved nor given its key fails, 6 with 0, and so
// does one given another key: a network joined before is left, `connected`
// 0; one given its key is saved from then on), 2 scans again (while any
// network is listed: the signals measured anew, `scan` steps, and every
// network listed reported with its signal), 5
// forgets a saved network (its mark goes; the network joined is left: 7 with
// 2, 7 with 1, `connected` 0), 6 is noted in `shown`. The saved networks are
// the field `saved` (bit n for network n, Home's at first), which a
// connection given its key and a network forgotten set, and which the
// device keeps across a restart; set, the networks' marks follow it. A record the device did
// not list is ignored. Commands are logged by code and address, never by the
// record's bytes: the key a page writes reaches no log, nor does a key field.
// A scan's signals: at scan s of the cycle of scans (`scan`, 0-3; 0 as the
// device starts, each network at its own signal) network n's own moved by
// kSignalDrift[s * (n + 1) mod 4], so the networks' signal bars rise and
// fall from scan to scan as real ones do.
#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTWifiDouble.h"

namespace {

struct NetworkRow {
    const char16_t* name;
    int nEncryption, nAuthMode, nSignal, bSaved;
    long long key;  // its digits are the key of a secured network
};
const NetworkRow kNetworks[] = {
    {u"Home", 4, 7, -55, 1, 31415926},   {u"Cafe", 1, 0, -70, 0, 0},  {u"Office", 4, 6, -80, 0, 84260917},
    {u"Garage", 0, 1, -88, 0, 24680}, {u"Street", 1, 0, -92, 0, 0},
};
constexpr size_t kNetworkCount = std::size(kNetworks);
const long long kKeyMax = 999999999999999999;  // eighteen digits
// The signals' drift in dB at each place of the cycle of scans.
const int kSignalDrift[] = {0, -7, 4, -3};
constexpr long long kScanLast = std::size(kSignalDrift) - 1;
// Network n's signal at scan s of the cycle.
int32_t SignalAt(size_t n, long long s) {
    return kNetworks[n].nSignal + kSignalDrift[static_cast<size_t>(s) * (n + 1) % std::size(kSignalDrift)];
}

std::string KeyField(size_t n) { return "key" + std::to_string(n); }

class CWifiDevice final : public CParserDevice {
public:
    CWifiDevice();
    IUnknown* NewParser() override;
    // A parser object was asked for an item: the networks for code 16.
    void Ask(UINT code);
    // A command of a page (IKVTWifiInfo::SendCmd).
    void Command(UINT code, LPARAM data);

protected:
    bool Answer(UINT code, KVTItem& item) override;
    // `saved` set (by a script, or as the device starts with what it kept):
    // the networks' marks follow it.
    void FieldSet(const std::string& field, long long value) override;

private:
    // Lists the networks that should be and reports those that go, after the
    // card or `removed` changed.
    void Sync();
    // Sends code 16 or 17 with network n's record at the next pump.
    void Post(UINT code, size_t n);
    void PostValue(UINT code, LPARAM value);
    // The listed network whose record this is; kNetworkCount for none.
    size_t Find(LPARAM data) const;
    // The row a listed network has in the page's list.
    LPARAM RowOf(size_t n) const;
    // Each listed network's nIndex set to its row.
    void NumberRows();
    // Connects network n, whose key is `key`; whether it is connected.
    bool Connect(size_t n, const std::string& key);
    // The saved networks' bits, as the records hold them (m_lock held).
    long long SavedBits() const;

    mutable std::mutex m_lock;  // guards the records and the listed flags
    std::array<LISTWIFIITEMINFO, kNetworkCount> m_records{};
    std::array<bool, kNetworkCount> m_listed{};
    std::vector<size_t> m_rows;  // the listed networks in the page's row order
    size_t m_joined = kNetworkCount;  // the network connected last; kNetworkCount for none
};

class CWifiParser final : public CDeviceParser<CKVTWifiDouble, CWifiDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTWifiDouble::RequestInfo(uCode, uParam);
        With([&](CWifiDevice& device) { device.Ask(uCode); });
        return S_OK;
    }
    HRESULT SendCmd(UINT uMsg, UINT uCode, LPARAM lData) override {
        CKVTWifiDouble::SendCmd(uMsg, uCode, lData);
        if (uMsg == WM_KVTWIFIINFO) With([&](CWifiDevice& device) { device.Command(uCode, lData); });
        return S_OK;
    }
};

CWifiDevice::CWifiDevice() : CParserDevice("wifi", CLSID_KVTWifiInfo, WM_KVTWIFIINFO, kWifiItems) {
    AddField("card", 1, 0, 1, {WPARAM_WIFI_CARDSTATE});
    AddField("connected", 0, 0, 1, {WPARAM_WIFI_CONNECTSTATE});
    // The networks gone from the list: bit n for network n.
    AddField("removed", 0, 0, (1 << kNetworkCount) - 1, {WPARAM_WIFI_CARDSTATE});
    AddField("shown", 0, 0, 1);
    AddField("scan", 0, 0, kScanLast);
    for (size_t n = 0; n < kNetworkCount; ++n) AddField(KeyField(n), kNetworks[n].key, 0, kKeyMax);
    // The saved networks: bit n for network n.
    long long saved = 0;
    for (size_t n = 0; n < kNetworkCount; ++n) saved |= static_cast<long long>(kNetworks[n].bSaved) << n;
    AddField("saved", saved, 0, (1 << kNetworkCount) - 1);
    for (size_t n = 0; n < kNetworkCount; ++n) {
        LISTWIFIITEMINFO& record = m_records[n];
        CopyText(record.tchName, kNetworks[n].name);
        record.nEncryption = kNetworks[n].nEncryption;
        record.nAuthMode = kNetworks[n].nAuthMode;
        record.nSignal = SignalAt(n, 0);
        record.bSaved = kNetworks[n].bSaved;
    }
}

IUnknown* CWifiDevice::NewParser() { return NewParserOf<CWifiParser>(*this); }

bool CWifiDevice::Answer(UINT code, KVTItem& item) {
    if (code == WPARAM_WIFI_CURCONNECTINDEX) {
        const bool bConnected = Field("connected") != 0;  // read before the networks' lock
        std::lock_guard<std::mutex> lock(m_lock);
        const bool bJoined = bConnected && m_joined < kNetworkCount && m_listed[m_joined];
        item = KVTItem::Value(bJoined ? RowOf(m_joined) : -1);
        return true;
    }
    const char* field = code == WPARAM_WIFI_CARDSTATE ? "card" : code == WPARAM_WIFI_CONNECTSTATE ? "connected" : nullptr;
    if (!field) return false;
    if (code == WPARAM_WIFI_CARDSTATE) Sync();
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

void CWifiDevice::Ask(UINT code) {
    if (code != WPARAM_WIFI_LISTITEM) {
        Request(code);
        return;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    for (size_t n : m_rows) Post(WPARAM_WIFI_LISTITEM, n);
}

void CWifiDevice::Sync() {
    const bool card = Field("card") != 0;
    const long long removed = Field("removed");
    std::lock_guard<std::mutex> lock(m_lock);
    for (size_t n = 0; n < kNetworkCount; ++n) {
        const bool listed = card && !(removed & (1LL << n));
        if (listed == m_listed[n]) continue;
        // A card taken out ends every network with it (the page drops them).
        if (listed || card) Post(listed ? WPARAM_WIFI_LISTITEM : WPARAM_WIFI_DELLIST, n);
        m_listed[n] = listed;
        if (listed) m_rows.push_back(n);
        else m_rows.erase(std::find(m_rows.begin(), m_rows.end(), n));
    }
    NumberRows();
}

void CWifiDevice::Post(UINT code, size_t n) {
    auto self = shared_from_this();
    const LPARAM address = reinterpret_cast<LPARAM>(&m_records[n]);
    kvtparsers::PostToUiThread([self, code, address] {
        kvtparsers::SendClassEvent(CLSID_KVTWifiInfo, WM_KVTWIFIINFO, code, address);
    });
}

void CWifiDevice::PostValue(UINT code, LPARAM value) {
    kvtparsers::PostClassEvent(CLSID_KVTWifiInfo, WM_KVTWIFIINFO, code, KVTItem::Value(value));
}

size_t CWifiDevice::Find(LPARAM data) const {
    for (size_t n = 0; n < kNetworkCount; ++n)
        if (m_listed[n] && data == reinterpret_cast<LPARAM>(&m_records[n])) return n;
    return kNetworkCount;
}

LPARAM CWifiDevice::RowOf(size_t n) const { return std::find(m_rows.begin(), m_rows.end(), n) - m_rows.begin(); }

void CWifiDevice::NumberRows() {
    for (size_t row = 0; row < m_rows.size(); ++row) m_records[m_rows[row]].nIndex = static_cast<int32_t>(row);
}

void CWifiDevice::Command(UINT code, LPARAM data) {
    NKDbgPrintfW(u"KVTHost: wifi command %u with 0x%llX\r\n", code, static_cast<unsigned long long>(data));
    if (code == WIFICMD_PAGESHOWN) {
        SetOrSay(*this, "shown", data != 0);
        return;
    }
    // The fields are read before the networks' lock is taken (a field set
    // takes the lock after the fields').
    const bool bConnected = Field("connected") != 0;
    std::array<std::string, kNetworkCount> keys;
    for (size_t n = 0; n < kNetworkCount; ++n) keys[n] = std::to_string(Field(KeyField(n)));
    const long long nextScan = Field("scan") == kScanLast ? 0 : Field("scan") + 1;
    std::unique_lock<std::mutex> lock(m_lock);
    if (code == WIFICMD_COMMAND2) {
        const bool bListed = !m_rows.empty();
        lock.unlock();
        if (bListed) SetOrSay(*this, "scan", nextScan);
        return;
    }
    const size_t n = Find(data);
    if (n == kNetworkCount) {
        if (code == WIFICMD_CONNECT || code == WIFICMD_COMMAND5)
            NKDbgPrintfW(u"KVTHost: wifi command %u names no network listed\r\n", code);
        return;
    }
    if (code == WIFICMD_COMMAND5) {
        m_records[n].bSaved = 0;
        Post(WPARAM_WIFI_LISTITEM, n);
        const long long saved = SavedBits();
        // Forgetting the network joined leaves it.
        const bool bLeaves = n == m_joined && bConnected;
        if (bLeaves) {
            m_joined = kNetworkCount;
            PostValue(WPARAM_WIFI_DISCONNECTING, 2);
            PostValue(WPARAM_WIFI_DISCONNECTING, 1);
        }
        lock.unlock();
        SetOrSay(*this, "saved", saved);
        if (bLeaves) SetOrSay(*this, "connected", 0);
    } else if (code == WIFICMD_CONNECT) {
        const bool bJoined = Connect(n, keys[n]);
        const long long saved = SavedBits();
        lock.unlock();
        SetOrSay(*this, "saved", saved);
        // A network joined before is left, whether this one was joined or not.
        if (bJoined || bConnected) SetOrSay(*this, "connected", bJoined ? 1 : 0);
    }
}

long long CWifiDevice::SavedBits() const {
    long long saved = 0;
    for (size_t n = 0; n < kNetworkCount; ++n) saved |= static_cast<long long>(m_records[n].bSaved != 0) << n;
    return saved;
}

void CWifiDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "scan") {
        std::lock_guard<std::mutex> lock(m_lock);
        for (size_t n = 0; n < kNetworkCount; ++n)
            m_records[n].nSignal = SignalAt(n, value);
        for (size_t n : m_rows) Post(WPARAM_WIFI_LISTITEM, n);
        return;
    }
    if (field != "saved") return;
    std::lock_guard<std::mutex> lock(m_lock);
    for (size_t n = 0; n < kNetworkCount; ++n) {
        const int32_t bSaved = (value >> n) & 1;
        if (m_records[n].bSaved == bSaved) continue;
        m_records[n].bSaved = bSaved;
        if (m_listed[n]) Post(WPARAM_WIFI_LISTITEM, n);
    }
}

bool CWifiDevice::Connect(size_t n, const std::string& key) {
    LISTWIFIITEMINFO& record = m_records[n];
    const bool secured = record.nEncryption != 1 && record.nAuthMode != 0;
    PostValue(WPARAM_WIFI_CONNECTING, 2);
    // The network's own key given is taken and kept by the device, as saved;
    // the record keeps none of what was typed.
    const WCHAR* typed = record.tchKey;
    const WCHAR* typedEnd = std::find(std::begin(record.tchKey), std::end(record.tchKey), WCHAR(0));
    if (secured && !record.bSaved && typed != typedEnd && std::equal(typed, typedEnd, key.begin(), key.end()))
        record.bSaved = 1;
    std::fill(std::begin(record.tchKey), std::end(record.tchKey), WCHAR(0));
    if (secured && !record.bSaved) {
        m_joined = kNetworkCount;
        PostValue(WPARAM_WIFI_CONNECTING, 0);
        return false;
    }
    m_joined = n;
    PostValue(WPARAM_WIFI_CONNECTING, 1);
    PostValue(WPARAM_WIFI_CURCONNECTINDEX, RowOf(n));
    Post(WPARAM_WIFI_LISTITEM, n);
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeWifiDevice() { return std::make_shared<CWifiDevice>(); }
