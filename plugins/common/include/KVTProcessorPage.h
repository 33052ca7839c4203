// A page that asks the host's system services (IProcessor, interface id
// 255) of programs, paths or run states: it keeps the IProcessor the host
// hands it with a reference of its own (a former one is released; a null
// one changes nothing) until the page goes, then hands every interface on
// to the framework.
//
//   class CMyPage : public CKVTProcessorPage { ... if (m_pProcessor) m_pProcessor->StartProgram(path); ... };
#pragma once

#include "KVTHostInterfaces.h"
#include "KVTPage.h"
#include "plat/Com.h"

class CKVTProcessorPage : public CKVTPage {
public:
    BOOL AddInterfacePointer(void* pInterface, int nID) override;

protected:
    plat::ComPtr<IProcessor> m_pProcessor;  // null until the host hands it
};
