// The build's unit root, copied into the test's own, with the host over every
// plug-in of the build, its simulated devices, the status bar and the overlay
// page: the unit as a person meets it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostDevices.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

// The share of the screen's pixels (one in sixteen looked at) that differ
// between two screens.
inline double Changed(const CKVTScreen& a, const CKVTScreen& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < KVT_PAGE_HEIGHT; y += 4)
        for (int x = 0; x < KVT_PAGE_WIDTH; x += 4, ++all)
            if (a.At(x, y) != b.At(x, y)) ++changed;
    return static_cast<double>(changed) / all;
}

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
