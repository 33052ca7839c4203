// The module folder the host runs over (build*/modules) holds the unit's
// deliverables and the components they load, and nothing only tests use.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "KVTPageKit.h"

namespace {

const int kNoPage = -1;

// The unit's deliverables with their page ids, and the components they load
// (the page framework, the skin manager, the simulated parsers, the version
// probe's and the path keeper's stand-ins and the libraries those link).
const std::map<std::string, int> kShipped = {
    {"HandsFreeView", 13},       {"SystemSetupView", 17},     {"CoreWidgets", kNoPage},
    {"VehicleSetupPlus", 94},    {"OnlineStartView", 24},     {"BtModuleUpdater", 249},
    {"OverlayView", 255},        {"CarPhoneView", 89},        {"DiscView", 3},
    {"ParkSensorView", 15},      {"VoiceLinkView", 27},       {"ExtraWidgets", kNoPage},
    {"VehicleAlertView", 253},   {"MenuView", 1},             {"VehicleSetup", 87},
    {"StatusBarView", 0},        {"SoundView", 18},           {"DockView", 7},
    {"LocalMediaView", 128},     {"TyreMonitorView", 16},     {"ChangerView", 10},
    {"DiscVaultView", 4},        {"SpectrumView", 241},       {"ControllerUpdateView", 246},
    {"RearSeatView", 14},        {"CarMediaView", 82},        {"TelevisionView", 5},
    {"ExternalProgramView", 127}, {"TunerView", 2},           {"VoiceAssistView", 29},
    {"OrbitTunerView", 11},      {"TeleService", 26},         {"RouteGuideView", 12},
    {"LineInView", 8},           {"ScreenSaverView", 240},    {"DashRecorderView", 25},
    {"KVTPageFrame", kNoPage},   {"KVTSkinManger", kNoPage},  {"KVTParserDouble", kNoPage},
    {"libkvtplatform", kNoPage}, {"libkvtparsers", kNoPage},
    // The stand-ins the settings pages load: the version probe (the navigation
    // page) and the path keeper (the wallpaper page).
    {"VersionProbe", kNoPage},   {"PathKeeper", kNoPage},
    // The car-logo page's boot-logo loader.
    {"BootLogoLoader", kNoPage},
};

TEST(ModuleFolder, HoldsOnlyDeliverablesAndTheComponentsTheyLoad) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::is_directory(KVT_DELIVERABLE_DIR));
    int modules = 0;
    for (const auto& entry : fs::recursive_directory_iterator(KVT_DELIVERABLE_DIR)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        EXPECT_EQ(path.parent_path(), fs::path(KVT_DELIVERABLE_DIR)) << path << " lies in a folder of its own";
        EXPECT_EQ(path.extension(), ".so") << path;
        EXPECT_EQ(kShipped.count(path.stem().string()), 1u) << path << " is neither a deliverable nor a component";
        ++modules;
    }
    EXPECT_GE(modules, 1);
}

TEST(ModuleFolder, AHostRunOverItFindsOnlyTheUnitsPages) {
    CKVTPageKit kit;
    ASSERT_GE(kit.Host().LoadPlugins(KVT_DELIVERABLE_DIR), 1);
    for (UINT id : kit.Host().PageIds()) {
        bool known = false;
        for (const auto& shipped : kShipped) known = known || shipped.second == static_cast<int>(id);
        EXPECT_TRUE(known) << "page " << id;
    }
}

}  // namespace
