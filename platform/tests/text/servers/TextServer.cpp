// A small in-process COM server: one class, ITextCounter, registered by its
// DllRegisterServer under the program id "KvtText.Counter".
#include "TextServer.h"

#include <atomic>

namespace {

std::atomic<int> g_live{0};

// Counts itself among the server's live objects while it exists.
struct LiveObject {
    LiveObject() { ++g_live; }
    ~LiveObject() { --g_live; }
};

class Counter : public plat::RefCounted<ITextCounter> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv, {{IID_ITextCounter, static_cast<ITextCounter*>(this)}});
    }
    int Next() override { return ++m_value; }

private:
    LiveObject m_live;
    int m_value = 0;
};

class Factory : public plat::ClassFactoryOf<Counter> {
    LiveObject m_live;
};

const int kAnchor = 0;

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return plat::ServeClassObject<Factory>(CLSID_TextCounter, clsid, riid, ppv);
}

KVT_EXPORT HRESULT DllRegisterServer() {
    return PlatRegisterInprocServer(CLSID_TextCounter, TEXT_COUNTER_PROGID, &kAnchor);
}

KVT_EXPORT int TextLiveObjects() { return g_live; }
