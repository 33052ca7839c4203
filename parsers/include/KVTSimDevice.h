// Simulated devices: the host's stand-ins for the unit's devices, each with
// state that scripts read and set by field name.
//
// A device serves one parser class: pages bind it with CreateComObject as
// they would the unit's parser, and each binding gets a parser object of its
// own (NewParser; a CKVTRecordingParser that also implements the parser's
// interface and forwards requests and keys to the device). The device answers
// with its message and the records its items declare, to every parser object
// of its class, posted to the user-interface thread and delivered at its next
// pump: never inside the page's own call. Devices are registered by class id
// (RegisterSimDevice, the host's main); page tests use doubles instead.
//
//   class CTunerDevice : public CKVTSimDevice {
//   public:
//       CTunerDevice() : CKVTSimDevice("tuner", CLSID_Radio, WM_KVTRADIOINFO, kRadioItems) {
//           AddField("frequency", 8750, 8750, 10800, {WPARAM_RADIO_FREQ});
//       }
//       IUnknown* NewParser() override { return new CTunerParser(*this); }
//   protected:
//       bool Answer(UINT code, KVTItem& item) override { ... }
//   };
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KVTItem.h"
#include "KVTRecordingParser.h"

class PLAT_API CKVTSimDevice {
public:
    CKVTSimDevice(std::string name, REFCLSID clsid, UINT message, KVTItemTable items);
    virtual ~CKVTSimDevice();
    CKVTSimDevice(const CKVTSimDevice&) = delete;
    CKVTSimDevice& operator=(const CKVTSimDevice&) = delete;

    const std::string& Name() const { return m_name; }
    const CLSID& ClassId() const { return m_clsid; }
    UINT Message() const { return m_message; }

    // Whether the device makes the parser objects of its class; a device
    // whose class another object serves (the host's communication object)
    // makes none.
    virtual bool MakesParsers() const { return true; }
    // A parser object for one binding, with one reference.
    virtual IUnknown* NewParser() { return nullptr; }

    // Answers item `code` at the next pump to every parser object of the
    // class; false (said in the debug output) when the device has no such
    // item or its answer does not fit the item's declaration.
    bool Request(UINT code);

    // Script-visible state: integer fields. Setting one re-announces the
    // items that show it. false and why for an unknown field or a value out
    // of its range.
    bool SetField(const std::string& field, long long value, std::string& why);
    bool GetField(const std::string& field, long long& value) const;
    // Whether SetField would take the value; why not.
    bool TakesField(const std::string& field, long long value, std::string& why) const;
    // The names of its fields, in order.
    std::vector<std::string> FieldNames() const;
    // How often the device has changed a field or sent an item so far: a
    // key that leaves it as it was went unanswered.
    unsigned long long Answers() const { return m_answers; }

protected:
    // Called after a field was set (by a script or by the device itself),
    // outside the device's lock; the host hears a device's reports here.
    virtual void FieldSet(const std::string& /*field*/, long long /*value*/) {}
    // A field with its first value, its range and the items that show it.
    void AddField(const std::string& field, long long initial, long long min, long long max,
                  std::vector<UINT> items = {});
    // A field's value (0 for an unknown one).
    long long Field(const std::string& field) const;
    // The item's current value or record; false for an item the device has not.
    virtual bool Answer(UINT code, KVTItem& item) = 0;
    // Sends an item the device made itself (one of several of a code, such as
    // a list row) as Request sends an answer: checked against its
    // declaration, at the next pump.
    bool Announce(UINT code, const KVTItem& item);

private:
    // TakesField with the lock held.
    bool Takes(const std::string& field, long long value, std::string& why) const;
    struct FieldState {
        long long value, min, max;
        std::vector<UINT> items;
    };
    std::string m_name;
    CLSID m_clsid;
    UINT m_message;
    KVTItemTable m_items;
    mutable std::mutex m_mutex;
    std::map<std::string, FieldState> m_fields;
    std::atomic<unsigned long long> m_answers{0};
};

namespace kvtparsers {

// Registers the device by its class id (its parser objects become creatable
// unless another object serves the class) and by its name for scripts;
// replaces an earlier device of that class. Call on the user-interface thread.
PLAT_API bool RegisterSimDevice(std::shared_ptr<CKVTSimDevice> device);
// The registered device of that name or class, or null.
PLAT_API std::shared_ptr<CKVTSimDevice> FindSimDevice(const std::string& name);
PLAT_API std::shared_ptr<CKVTSimDevice> FindSimDevice(REFCLSID clsid);
// Every registered device.
PLAT_API std::vector<std::shared_ptr<CKVTSimDevice>> SimDevices();

}  // namespace kvtparsers
