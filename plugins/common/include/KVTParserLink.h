// A device parser bound to a page, owned: Bind creates the parser by class id
// with CreateComObject (registering its DLL and trying once more when that
// fails) and registers CKVTPage::OnMcuEventCallBack with the parser's
// IKVTEventSource, the page as context; Unbind, or the destructor,
// unregisters it there, releases the parser and forgets it.
//
//   CKVTParserLink<IKVTAux> m_aux;  // declared after what its handlers use
//   m_aux.Bind(this, u"KVTAuxParser.dll", CLSID_KVTAuxParser, IID_IKVTAux);
//   if (m_aux) m_aux->RequestInfo(WM_KVTAUXINFO, 2);
//
// Members go in reverse order of declaration: declare a link after the
// members its page's handlers use, so that it is unregistered first.
#pragma once

#include "KVTComObject.h"
#include "KVTPage.h"

namespace kvtpage {

// Registers the page's OnMcuEventCallBack with the object's IKVTEventSource
// (asked for and released again); false when it has none.
bool RegisterEvents(IUnknown* pSource, CKVTPage* pPage);
// Unregisters it the same way.
void UnregisterEvents(IUnknown* pSource, CKVTPage* pPage);

}  // namespace kvtpage

template <class Interface>
class CKVTParserLink {
public:
    CKVTParserLink() = default;
    ~CKVTParserLink() { Unbind(); }
    CKVTParserLink(const CKVTParserLink&) = delete;
    CKVTParserLink& operator=(const CKVTParserLink&) = delete;

    // Creates the parser (interface iid) when none is bound and, with
    // bEvents, registers the page for its events; whether a parser is bound.
    bool Bind(CKVTPage* pPage, LPCWSTR lpszDll, REFCLSID clsid, REFIID iid, bool bEvents = true) {
        if (m_p) return true;
        if (!CreateComObject(m_p.PutVoid(), lpszDll, nullptr, &clsid, &iid)) return false;
        if (bEvents && kvtpage::RegisterEvents(m_p.Get(), pPage)) m_pRegistered = pPage;
        return true;
    }

    // Registers the page for the events of the parser bound without them
    // (a page that binds its parsers first and registers later); whether the
    // page is registered.
    bool Register(CKVTPage* pPage) {
        if (m_p && !m_pRegistered && kvtpage::RegisterEvents(m_p.Get(), pPage)) m_pRegistered = pPage;
        return m_pRegistered != nullptr;
    }

    // Unregisters the page (when registered), then releases the parser.
    void Unbind() {
        if (m_pRegistered) kvtpage::UnregisterEvents(m_p.Get(), m_pRegistered);
        m_pRegistered = nullptr;
        m_p.Reset();
    }

    Interface* Get() const { return m_p.Get(); }
    Interface* operator->() const { return m_p.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_p); }

private:
    plat::ComPtr<Interface> m_p;
    CKVTPage* m_pRegistered = nullptr;  // the page registered for the parser's events
};
