/*
 * Loads a plug-in module and looks up its two entry points; a missing module or export leaves a
 * null pointer, which PageId and CreatePage turn into -1.
 */
#include "KVTPagePlugin.h"

CKVTPagePlugin::CKVTPagePlugin(LPCWSTR plugin) : m_module(LoadLibraryW(plugin)) {
    if (!m_module) return;
    m_queryPageId = reinterpret_cast<PFN_QueryPageId>(GetProcAddress(m_module, "QueryPageId"));
    m_createPage = reinterpret_cast<PFN_CreatePage>(GetProcAddress(m_module, "CreatePage"));
}

CKVTPagePlugin::~CKVTPagePlugin() {
    if (m_module) FreeLibrary(m_module);
}

int CKVTPagePlugin::PageId() const {
    int id = -1;
    if (!m_queryPageId || m_queryPageId(&id) != 0) return -1;
    return id;
}

int CKVTPagePlugin::CreatePage(CKVTPage** ppPage, UINT uSubPageID) const {
    return m_createPage ? m_createPage(ppPage, uSubPageID) : -1;
}
