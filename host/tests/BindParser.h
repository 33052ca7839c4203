// A parser bound by class id as a page binds it, its events registered
// with the callback: a test's view of a simulated device.
#pragma once

#include "KVTComObject.h"
#include "KVTEventSource.h"
#include "plat/Com.h"

template <class Interface>
plat::ComPtr<Interface> BindParser(REFCLSID clsid, REFIID iid, PFN_KVTEVENTCALLBACK callback, void* context) {
    plat::ComPtr<Interface> parser;
    if (!CreateComObject(parser.PutVoid(), nullptr, nullptr, &clsid, &iid)) return parser;
    plat::ComPtr<IKVTEventSource> events;
    parser->QueryInterface(IID_IKVTEventSource, events.PutVoid());
    if (events) events->RegisterCallBack(0, callback, context);
    return parser;
}
