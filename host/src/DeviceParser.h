// What the parsers' simulated devices (devices/, one file each) share: the
// device whose parser objects reach it while it lives, and those objects, a
// typed double each that records every call.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "HostDevices.h"
#include "KVTSimDevice.h"
#include "KVTStorage.h"

// A device whose parser objects reach it while it lives; the host hears
// every field it sets (TellDeviceReport).
class CParserDevice : public CKVTSimDevice, public std::enable_shared_from_this<CParserDevice> {
public:
    using CKVTSimDevice::CKVTSimDevice;

    // The storage card was taken out or put back: a device that reads it
    // reports what it now finds.
    virtual void CardMoved() {}

protected:
    void FieldSet(const std::string& field, long long value) override {
        TellDeviceReport(Name().c_str(), field.c_str(), value);
    }
};

// Sets a field a device changes itself; a value out of its range is said in
// the debug output.
inline void SetOrSay(CKVTSimDevice& device, const char* field, long long value) {
    std::string why;
    if (!device.SetField(field, value, why)) NKDbgPrintfW(u"KVTHost: device %S: %S\r\n", device.Name().c_str(), why.c_str());
}

// Sets the field of another device (by name) when it holds another value:
// two devices that show one state of the unit keep it alike.
inline void KeepAlike(const char* device, const char* field, long long value) {
    std::shared_ptr<CKVTSimDevice> other = kvtparsers::FindSimDevice(device);
    long long now = 0;
    if (other && other->GetField(field, now) && now != value) SetOrSay(*other, field, value);
}

// The car's microcontroller takes down the tip on top of those showing the
// kind, as the car does when the tip's own system answers it (the voice
// link its tip); false when none shows it.
bool TakeCarTipDown(int nKind);

// A parser object of a device: the typed double records every call; Ask
// has the device answer an item, With runs an action on the device (of its
// concrete class), while the device lives.
template <class Double, class Device = CParserDevice>
class CDeviceParser : public Double {
public:
    explicit CDeviceParser(std::weak_ptr<CParserDevice> device) : m_device(std::move(device)) {}

protected:
    void Ask(UINT code) {
        if (std::shared_ptr<CParserDevice> device = m_device.lock()) device->Request(code);
    }
    void Set(const char* field, long long value) {
        if (std::shared_ptr<CParserDevice> device = m_device.lock()) SetOrSay(*device, field, value);
    }
    template <class Action>
    void With(Action action) {
        if (std::shared_ptr<CParserDevice> device = m_device.lock()) action(static_cast<Device&>(*device));
    }

private:
    std::weak_ptr<CParserDevice> m_device;
};

// Parsers that ask their device for every code requested of them, with or
// without a parameter.
template <class Double>
class CAskingParser final : public CDeviceParser<Double> {
public:
    using CDeviceParser<Double>::CDeviceParser;
    HRESULT RequestInfo(UINT uCode) override {
        Double::RequestInfo(uCode);
        this->Ask(uCode);
        return S_OK;
    }
};

template <class Double>
class CAskingParamParser final : public CDeviceParser<Double> {
public:
    using CDeviceParser<Double>::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        Double::RequestInfo(uCode, uParam);
        this->Ask(uCode);
        return S_OK;
    }
};

// Runs a key on the device (press) and tells the host, by the device's name,
// whether the device answered it: set a field or sent an item.
template <class Device, class Press>
void PressDeviceKey(Device& device, UINT uKey, Press press) {
    const unsigned long long before = device.Answers();
    press();
    TellDeviceKey(device.Name().c_str(), uKey, device.Answers() != before);
}

// A parser whose keys go to its device (pressed), besides being recorded,
// and are told to the host (TellDeviceKey) by the device's name.
template <class Double, class Device>
class CKeyParser : public CDeviceParser<Double, Device> {
public:
    using CDeviceParser<Double, Device>::CDeviceParser;
    HRESULT OnKeyDown(UINT uKeyID) override {
        Double::OnKeyDown(uKeyID);
        this->With([&](Device& device) { PressDeviceKey(device, uKeyID, [&] { device.Key(uKeyID); }); });
        return S_OK;
    }
};

// A key parser whose every code requested the device answers.
template <class Double, class Device>
class CAskingKeyParser final : public CKeyParser<Double, Device> {
public:
    using CKeyParser<Double, Device>::CKeyParser;
    HRESULT RequestInfo(UINT uCode) override {
        Double::RequestInfo(uCode);
        this->Ask(uCode);
        return S_OK;
    }
};

template <class Parser>
inline IUnknown* NewParserOf(CParserDevice& device) {
    return static_cast<IKVTEventSource*>(new Parser(device.weak_from_this()));
}

inline BYTE Byte(long long value) { return static_cast<BYTE>(value); }

// The category keys of the disc's file page and the media player's page
// (folders, music, video, pictures) and the category each chooses (0 music,
// 1 video, 2 pictures, 3 folders); false for another key.
constexpr int kCategoryMusic = 0, kCategoryVideo = 1, kCategoryPictures = 2, kCategoryFolders = 3;
inline bool CategoryOfKey(UINT uKey, int& category) {
    const struct {
        UINT uKey;
        int category;
    } keys[] = {{19, kCategoryFolders}, {20, kCategoryMusic}, {21, kCategoryVideo}, {22, kCategoryPictures}};
    for (const auto& key : keys)
        if (key.uKey == uKey) {
            category = key.category;
            return true;
        }
    return false;
}

// Asks the device for each code.
template <class Device>
void AskAll(Device& device, std::initializer_list<UINT> codes) {
    for (UINT code : codes) device.Request(code);
}

// A text into a record's array: at most N - 1 characters and a NUL.
template <size_t N>
void CopyText(WCHAR (&to)[N], const std::u16string& text) {
    size_t length = std::min(text.size(), N - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), to);
    to[length] = 0;
}

// The unit's card folder of media files, which the media player plays and the
// disc player's card source lists.
inline constexpr WCHAR kCardMediaFolder[] = u"\\StorageCard\\Media";

// The length in seconds of a music file of the card or a stick, by its name:
// each file its own, 2.5 to 5.5 minutes, the same to every player of it.
inline int MediaFileSeconds(const std::u16string& name) {
    unsigned sum = 0;
    for (char16_t c : name) sum = sum * 31 + c;
    return 150 + static_cast<int>(sum % 181);
}
inline constexpr int kLongestMediaFile = 330;

// Whether the storage card is in its slot (its folder there).
inline bool CardIn() {
    const std::u16string card = StorageCardFolder();
    return !card.empty() && GetFileAttributesW(card.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names of the files (not folders) of a folder in name order; none
// without the folder.
inline std::vector<std::u16string> FileNamesOf(const std::u16string& folder) {
    std::vector<std::u16string> files;
    WIN32_FIND_DATAW found = {};
    HANDLE find = FindFirstFileW((folder + u"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    std::sort(files.begin(), files.end(),
              [](const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
    return files;
}
