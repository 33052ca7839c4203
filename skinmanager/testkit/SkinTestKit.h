// Test support for everything that draws through the skin manager: the
// manager bound the way the control libraries bind it (module loaded and
// registered, object created by program id), and the RGB555 values that
// 16-bit images and back buffers hold.
#pragma once

#include <gtest/gtest.h>

#include "KVTSkinManager.h"
#include "Platform.h"

// Loads the skin manager's module into *module, registers its server and
// creates a manager into *manager; a step that fails fails the calling test.
// The caller releases the manager before it frees the module.
inline void LoadSkinManager(HMODULE* module, plat::ComPtr<IKSkinMager>* manager) {
    *module = LoadLibraryW(KSKINMANGER_DLL);
    ASSERT_NE(*module, nullptr);
    auto reg = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddress(*module, "DllRegisterServer"));
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(reg(), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(KSKINMANGER_PROGID, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, manager->PutVoid()), S_OK);
}

// RGB555 pixel values.
constexpr WORD kKey = 0x7C1F;  // the key colour 0xFF00FF
constexpr WORD kRed = 0x7C00;
constexpr WORD kGreen = 0x03E0;
constexpr WORD kBlue = 0x001F;
constexpr WORD kWhite = 0x7FFF;
constexpr WORD kYellow = 0x7FE0;
constexpr WORD kCyan = 0x03FF;
