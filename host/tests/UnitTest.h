// The build's unit root, copied into the test's own, with the host over every
// plug-in of the build, its simulated devices, the status bar and the overlay
// page: the unit as a person meets it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostDevices.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

class UnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = PlatGetRoot();
        std::filesystem::copy(KVT_UNIT_DIR, m_root,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void Start(CKVTPageKit& kit) {
        ASSERT_GE(kit.Host().LoadPlugins(KVT_DELIVERABLE_DIR), 1);
        RegisterHostDevices();
        kit.Host().ShowLayer(KVT_STATUSBAR_PAGE);
        kit.Host().ShowLayer(KVT_VEHICLEALERT_PAGE);
        kit.Host().ShowLayer(KVT_OVERLAY_PAGE);
    }
    std::string m_root;
};
