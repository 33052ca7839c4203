// What the simulated devices' parser objects share: a typed double that
// records every call and reaches its device while the device lives.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "ParserDevices.h"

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
        std::string why;
        std::shared_ptr<CParserDevice> device = m_device.lock();
        if (device && !device->SetField(field, value, why))
            NKDbgPrintfW(u"KVTHost: device %S: %S\r\n", device->Name().c_str(), why.c_str());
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

template <class Parser>
inline IUnknown* NewParserOf(CParserDevice& device) {
    return static_cast<IKVTEventSource*>(new Parser(device.weak_from_this()));
}

inline BYTE Byte(long long value) { return static_cast<BYTE>(value); }


// A text into a record's array: at most N - 1 characters and a NUL.
template <size_t N>
void CopyText(WCHAR (&to)[N], const std::u16string& text) {
    size_t length = std::min(text.size(), N - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), to);
    to[length] = 0;
}
