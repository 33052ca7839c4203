// The demo session played headless over the build's modules and unit root,
// every screenshot checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "HostDevices.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

struct Probe {
    int x, y;
    COLORREF colour;
};

// What each screenshot of the demo shows, at a few points.
const std::map<std::string, std::vector<Probe>> kScreenshots = {
    // The night sky over the whole screen: its top band, a star and the
    // horizon line; the sky where the status bar's strip would be, the
    // ground where its shortcut row would be.
    {"demo-240-1.png",
     {{20, 100, RGB(0x08, 0x10, 0x20)}, {521, 91, RGB(0xFF, 0xFF, 0xFF)}, {20, 398, RGB(0x3C, 0x5A, 0x82)},
      {160, 58, RGB(0x08, 0x10, 0x20)}, {160, 20, RGB(0x08, 0x10, 0x20)}, {20, 470, RGB(0x1C, 0x1C, 0x24)}}},
    // The darkened screen: the star and the horizon are gone, the strip and
    // the row too.
    {"demo-240-2.png",
     {{521, 91, RGB(0, 0, 0)}, {20, 398, RGB(0, 0, 0)}, {160, 20, RGB(0, 0, 0)}, {20, 470, RGB(0, 0, 0)}}},
    // The launcher: grid places 0 and 2 (the status bar's strip over the
    // top of place 0), the stroke of the clock's "1", the phone key's
    // handset icon (the key was a plain plate before).
    {"demo-1-1.png", {{70, 70, RGB(0x1C, 0x3A, 0x5E)}, {0, 53, RGB(0x14, 0x1C, 0x28)}, {10, 170, RGB(0x1C, 0x3A, 0x5E)},
                      {333, 160, RGB(0xD8, 0xE8, 0xF0)}, {333, 402, RGB(0xE8, 0xF0, 0xF8)}}},
    // The grid's next page: places 0 and 2 beside the clock panel.
    {"demo-1-next.png", {{70, 120, RGB(0x1C, 0x3A, 0x5E)}, {10, 170, RGB(0x1C, 0x3A, 0x5E)}}},
    // Only the disc and the DVD are offered: place 2 is empty.
    {"demo-1-2.png", {{70, 70, RGB(0x1C, 0x3A, 0x5E)}, {10, 170, RGB(0, 0, 0)}, {333, 160, RGB(0xD8, 0xE8, 0xF0)}}},
    // The status bar over the disc player: the first status icon at the
    // right edge (the Bluetooth icon's stroke; a square before), the volume
    // slider filled to 30 of 40 and empty beyond, the shortcut row's first
    // button and the row's background between buttons.
    {"demo-0-1.png",
     {{770, 20, RGB(0x40, 0xB0, 0xE0)}, {400, 52, RGB(0x4A, 0x9A, 0xE0)}, {530, 52, RGB(0x40, 0x48, 0x50)},
      {10, 472, RGB(0x2A, 0x3C, 0x54)}, {113, 440, RGB(0x10, 0x16, 0x1E)}}},
    // The overlay page's volume bar (its background, the slider's filled and
    // empty track) and, its icon row giving way to the status bar, the
    // status bar's own Bluetooth icon at the top right.
    {"demo-255-1.png", {{178, 345, RGB(0x20, 0x28, 0x30)}, {318, 373, RGB(0x2E, 0x8B, 0xFF)},
                        {580, 373, RGB(0x46, 0x56, 0x6A)}, {770, 20, RGB(0x40, 0xB0, 0xE0)}}},
    // A call: the call panel's background and its answer key, the keypad's
    // background and its 1 key (beside the panel), the end key whole.
    {"demo-255-2.png", {{770, 200, RGB(0xD8, 0xDE, 0xE6)}, {580, 190, RGB(0x2F, 0xA8, 0x4F)},
                        {5, 300, RGB(0x24, 0x30, 0x3C)}, {20, 160, RGB(0xD0, 0xD8, 0xE0)},
                        {420, 260, RGB(0xD0, 0x3A, 0x3A)}}},
    // The rear-seat list: a source button, the selected radio's, the panel
    // behind the tabs.
    {"demo-14-1.png", {{400, 80, RGB(0x1A, 0x2A, 0x3C)}, {400, 190, RGB(0x24, 0x40, 0x6A)}, {160, 300, RGB(0x16, 0x20, 0x2C)}}},
    // Its second screen: one button, the list panel below it.
    {"demo-14-2.png", {{400, 80, RGB(0x1A, 0x2A, 0x3C)}, {400, 190, RGB(0x10, 0x16, 0x1E)}}},
    // The update targets in one row (the first and second buttons), nothing
    // below them.
    {"demo-246-1.png", {{12, 262, RGB(0x1C, 0x3A, 0x5E)}, {240, 262, RGB(0x1C, 0x3A, 0x5E)}, {400, 360, RGB(0, 0, 0)}}},
    // The first target chosen: start and back instead of the targets.
    {"demo-246-2.png", {{240, 262, RGB(0x1E, 0x5A, 0x2E)}, {450, 262, RGB(0x3A, 0x2A, 0x2A)}, {12, 262, RGB(0, 0, 0)}}},
    // The update page before its card check: no progress bar, no update or
    // cancel button, only the status line.
    {"demo-249.png", {{400, 279, RGB(0, 0, 0)}, {280, 362, RGB(0, 0, 0)}, {520, 362, RGB(0, 0, 0)}}},
    // The recorder's button: its plate and lens.
    {"demo-25.png", {{330, 198, RGB(0x16, 0x30, 0x4E)}, {400, 203, RGB(0x4A, 0x90, 0xD0)}}},
    // The navigation button: its plate and the pin on its map.
    {"demo-12.png", {{330, 258, RGB(0x18, 0x40, 0x2C)}, {425, 194, RGB(0xD0, 0x40, 0x30)}}},
    // The three program buttons where the enable record puts them.
    {"demo-127.png", {{114, 193, RGB(0x4F, 0x7F, 0xBF)}, {343, 193, RGB(0x4F, 0x7F, 0xBF)},
                      {572, 193, RGB(0x4F, 0x7F, 0xBF)}, {109, 193, RGB(0, 0, 0)}}},
    // The offline picture: its plate and the struck-through globe.
    {"demo-24.png", {{330, 218, RGB(0x2C, 0x30, 0x36)}, {385, 218, RGB(0xC0, 0x40, 0x40)}}},
    // The disc player: the DVD page's information panel with the times on
    // it; the MP3 page's list of the disc's files, a folder's icon first.
    {"demo-3-1.png", {{340, 300, RGB(0x14, 0x1C, 0x28)}}},
    {"demo-3-4.png", {{190, 146, RGB(0x80, 0xB0, 0xFF)}}},
    // The CD changer: a left column key, the greyed PAD key, the page's
    // background where the pad would open.
    {"demo-10.png", {{30, 80, RGB(0x1C, 0x2C, 0x3E)}, {165, 130, RGB(0x16, 0x1E, 0x28)}, {700, 300, RGB(0x0C, 0x12, 0x1A)}}},
    // The AUX input: the active first input (moved to the top), the second
    // input's button and mark, the video area.
    {"demo-8.png", {{60, 100, RGB(0x2E, 0x6E, 0xA8)}, {60, 300, RGB(0x1C, 0x2C, 0x3E)}, {60, 373, RGB(0xFF, 0x80, 0x00)},
                    {320, 100, RGB(0x05, 0x08, 0x0C)}}},
    // The satellite radio: the station area, the first preset.
    {"demo-11.png", {{10, 80, RGB(0x0C, 0x18, 0x30)}, {100, 272, RGB(0x1C, 0x2C, 0x3E)}}},
    // The radio: the FM1 plate, the first preset and the current fourth one,
    // local reception off.
    {"demo-2.png", {{95, 70, RGB(0x1E, 0x4A, 0x7A)}, {12, 328, RGB(0x1C, 0x2C, 0x3E)}, {408, 328, RGB(0x2E, 0x6E, 0xA8)},
                    {665, 75, RGB(0x2A, 0x30, 0x38)}}},
    // The virtual disc's play page: a track row of the list and the panel
    // under the state; its record page while recording: the inner panel and
    // the recording key.
    {"demo-4-1.png", {{600, 240, RGB(0x1A, 0x24, 0x32)}, {200, 300, RGB(0x10, 0x16, 0x1E)}}},
    {"demo-4-2.png", {{300, 200, RGB(0x14, 0x1C, 0x28)}, {430, 330, RGB(0x3A, 0x2A, 0x2A)}}},
    // The sound settings: a level column's filled part below its empty one,
    // this page's menu row marked; then the grid tab: the tab switch on, the
    // grid's background, the page's ground where the level area stood (its
    // frame goes with its columns).
    {"demo-18-1.png", {{251, 230, RGB(0x19, 0x7C, 0xC6)}, {251, 140, RGB(0x2A, 0x3A, 0x4C)}, {2, 140, RGB(0x30, 0xC0, 0xFF)}}},
    {"demo-18-2.png", {{720, 100, RGB(0x2E, 0x6E, 0xA8)}, {270, 150, RGB(0x0C, 0x18, 0x30)}, {230, 180, RGB(0x12, 0x1A, 0x24)},
                       {2, 140, RGB(0x0E, 0x14, 0x1C)}}},
    // The TV: the column's second page, its first button, the empty places
    // below, the previous-page key; the video area.
    {"demo-5.png", {{8, 72, RGB(0x1C, 0x2C, 0x3E)}, {60, 260, RGB(0x12, 0x1A, 0x24)}, {10, 400, RGB(0x1C, 0x2C, 0x3E)},
                    {500, 250, RGB(0x05, 0x08, 0x0C)}}},
    // The media player: the frame of the strip's second button, the first
    // row marked as the one playing, the video area's page ground.
    {"demo-128.png", {{259, 80, RGB(0x3A, 0x5A, 0x7C)}, {430, 160, RGB(0x2E, 0x5E, 0x98)}, {700, 240, RGB(0x0A, 0x10, 0x18)}}},
    // The car's USB player: the frames of the first key and of the
    // next-page button, the panel between the lines.
    {"demo-82.png", {{260, 100, RGB(0x3A, 0x5A, 0x7C)}, {616, 100, RGB(0x3A, 0x5A, 0x7C)},
                     {560, 294, RGB(0x14, 0x1C, 0x28)}}},
    // The iPod page: the first track's artwork in its box (the sleeve's
    // ground, the record's rim and its label),
    // the keypad button of the top row and the left panel.
    {"demo-7.png", {{686, 124, RGB(0x27, 0x75, 0xDB)}, {693, 171, RGB(0x10, 0x10, 0x14)}, {742, 171, RGB(0x28, 0x78, 0xE0)},
                    {270, 105, RGB(0x1C, 0x2C, 0x3E)}, {160, 200, RGB(0x14, 0x1C, 0x28)}}},
    // The spectrum (the status bar's shortcut row over its foot): the middle
    // band's bar up to 30 of 50 and the panel above it, the second band's
    // short bar, the gap beside it.
    {"demo-241.png", {{396, 300, RGB(0x40, 0xC0, 0x60)}, {396, 250, RGB(0x0C, 0x12, 0x18)},
                      {166, 405, RGB(0x40, 0xC0, 0x60)}, {166, 370, RGB(0x0C, 0x12, 0x18)},
                      {189, 405, RGB(0x0C, 0x12, 0x18)}}},
    // The vehicle function menu with eight functions: the mark of the third
    // button on its arc, the fourth button's face, the down button in the
    // sixth place, nothing right of the arc (sub page 2 not built).
    {"demo-94.png", {{52, 209, RGB(0x4A, 0x7A, 0xB8)}, {40, 287, RGB(0x1C, 0x2C, 0x3E)},
                     {12, 401, RGB(0x1C, 0x2C, 0x3E)}, {200, 200, RGB(0, 0, 0)}}},
    // The parking radar's layout 1: rear B and C lit at steps 3 and 4, the
    // gauge's step-3 bar shown and its step-4 bar hidden, the car moved
    // towards the wall (v = 3), the ground at the foot where no shortcut
    // row covers it. The side car is drawn with round wheels: its body is
    // probed between them (the front wheel now lies at 600, 400).
    {"demo-15-1.png", {{114, 420, RGB(0xF0, 0x8C, 0x20)}, {180, 420, RGB(0xF0, 0xC0, 0x20)},
                       {710, 429, RGB(0xF0, 0x8C, 0x20)}, {680, 429, RGB(0x0E, 0x14, 0x1C)},
                       {540, 390, RGB(0xC8, 0xCC, 0xD4)}, {600, 400, RGB(0x10, 0x16, 0x1C)},
                       {400, 470, RGB(0x3A, 0x3A, 0x3A)}}},
    // Layout 2: rear B at its nearest step, rear C above its three steps,
    // the warning car; every bar hidden, the car at the wall (its body
    // between the round wheels).
    {"demo-15-2.png", {{116, 380, RGB(0xE0, 0x20, 0x20)}, {169, 380, RGB(0x40, 0xC0, 0x60)},
                       {129, 260, RGB(0xE0, 0x60, 0x50)}, {740, 429, RGB(0x0E, 0x14, 0x1C)},
                       {640, 390, RGB(0xC8, 0xCC, 0xD4)}}},
    // The settings: the menu column's background beside the arrow, the top
    // button below its caption and its icon (the gear's top tooth; the gear
    // replaced a lettered square, whose corner was probed at 13, 70), the
    // arrow's icon; then that button pressed: the host answers its key with
    // the system page, which highlights it.
    {"demo-17-1.png", {{150, 380, RGB(0x14, 0x1C, 0x26)}, {120, 100, RGB(0x14, 0x1C, 0x26)}, {23, 84, RGB(0x4A, 0x90, 0xD9)},
                       {24, 95, RGB(0x14, 0x1C, 0x26)}}},
    {"demo-17-2.png", {{150, 380, RGB(0x14, 0x1C, 0x26)}, {120, 100, RGB(0x1E, 0x4E, 0x8C)}, {23, 84, RGB(0x4A, 0x90, 0xD9)}}},
    // The settings' sub pages, each beside its highlighted menu button. The
    // system page: the clock switch on, the next one off, the first colour
    // preset.
    {"demo-17-sys.png", {{351, 90, RGB(0x2E, 0x7D, 0x32)}, {637, 90, RGB(0x4A, 0x4A, 0x4A)},
                         {230, 390, RGB(0xC8, 0xC8, 0xC8)}, {120, 95, RGB(0x1E, 0x4E, 0x8C)}}},
    // The touch panel: the illustration, a corner target, the OK button.
    {"demo-17-tp.png", {{300, 300, RGB(0x1A, 0x22, 0x33)}, {230, 82, RGB(0xFF, 0x80, 0x00)},
                        {440, 280, RGB(0xD9, 0xD9, 0xD9)}}},
    // The video page: the first slider filled from its foot, empty at its
    // top; the current mode's mark under it, the next mode plain.
    {"demo-17-video.png", {{275, 295, RGB(0xFF, 0x80, 0x00)}, {275, 160, RGB(0x50, 0x50, 0x50)},
                           {390, 405, RGB(0xFF, 0x80, 0x00)}, {570, 370, RGB(0x2A, 0x3F, 0x5F)}}},
    // The tri-colour light: the marker's frame around the picked cell (3, 2),
    // the palette's first cell, the first row's value filled to half.
    {"demo-17-light.png", {{599, 210, RGB(0xFF, 0xFF, 0xFF)}, {510, 140, RGB(0x7F, 0x00, 0x00)},
                           {300, 160, RGB(0x1E, 0x4E, 0x8C)}}},
    // The shortcut-key page: the grid's ground, the first icon, the radio's
    // drag image (its pressed icon) over the status bar's strip, the
    // parking function's own icon (the stem of its P; it had no image
    // before).
    {"demo-17-shotcup.png", {{600, 300, RGB(0x14, 0x1C, 0x2A)}, {210, 74, RGB(0x2A, 0x3F, 0x5F)},
                             {580, 420, RGB(0x1E, 0x4E, 0x8C)}, {736, 164, RGB(0xE5, 0xE5, 0xE5)}}},
    // The date and time page: the date lists' ground between year and month,
    // a switch off, an arrow, the zone label's ground.
    {"demo-17-time.png", {{300, 300, RGB(0x1A, 0x22, 0x33)}, {220, 150, RGB(0x2A, 0x3F, 0x5F)},
                          {220, 230, RGB(0x2A, 0x3F, 0x5F)}, {345, 105, RGB(0x1A, 0x22, 0x33)}}},
    // The hands-free page: the tab bar's ground, the level icon's lit and
    // unlit bars (level 3 of 5).
    {"demo-13.png", {{175, 300, RGB(0x14, 0x1C, 0x28)}, {704, 97, RGB(0xFF, 0xFF, 0xFF)},
                     {736, 85, RGB(0x3A, 0x4A, 0x5C)}}},
    // The voice link's menu: its first key and the panel beside the keys.
    {"demo-27-5.png", {{110, 160, RGB(0x2E, 0x6E, 0xA8)}, {50, 200, RGB(0x14, 0x22, 0x30)}}},
    // Its USB screen: the USB picture, the first key drawn active and the
    // second inactive.
    {"demo-27-1.png", {{50, 90, RGB(0x1A, 0x3A, 0x5A)}, {20, 350, RGB(0x2E, 0x6E, 0xA8)},
                       {220, 350, RGB(0x26, 0x32, 0x3E)}}},
    // The voice screen: the speaking picture, the first command's row
    // selected.
    {"demo-27-3.png", {{40, 90, RGB(0x1A, 0x5A, 0x3A)}, {270, 70, RGB(0x1E, 0x5A, 0x9A)}}},
    // The call screen: the active call's picture, the mute button enabled.
    {"demo-27-4.png", {{50, 90, RGB(0x1A, 0x5A, 0x3A)}, {280, 220, RGB(0x2E, 0x6E, 0xA8)}}},
    // The call history: the second row selected, the first row's first icon.
    {"demo-27-2.png", {{100, 124, RGB(0x1E, 0x5A, 0x9A)}, {100, 76, RGB(0x14, 0x22, 0x30)},
                       {48, 76, RGB(0x2E, 0x8A, 0x4E)}}},
    // The voice assistant listening: the state picture's lit ring and
    // microphone, the talk key.
    {"demo-29.png", {{330, 170, RGB(0x1E, 0x5F, 0xB0)}, {400, 170, RGB(0xFF, 0xFF, 0xFF)},
                     {290, 300, RGB(0x2E, 0x8B, 0xFF)}}},
    // The telematics service calling: the start panel, the wide key.
    {"demo-26-1.png", {{190, 100, RGB(0x14, 0x22, 0x30)}, {200, 270, RGB(0xA8, 0x3A, 0x2E)}}},
    // Its call screen: the call picture and the Back key.
    {"demo-26-2.png", {{285, 80, RGB(0x1A, 0x3A, 0x2A)}, {340, 340, RGB(0x2E, 0x6E, 0xA8)}}},
    // The dial page with two calls: the current call's slot in place of the
    // tab bar, the panel below the slots, the call key greyed (the slots
    // swap the calls).
    {"demo-13-2.png", {{100, 100, RGB(0x2E, 0x6E, 0xA8)}, {100, 305, RGB(0x14, 0x1C, 0x28)},
                       {285, 250, RGB(0x0E, 0x3A, 0x1A)}}},
    // The paired devices: the first row selected, the connect key.
    {"demo-13-4.png", {{300, 120, RGB(0x2E, 0x6E, 0xA8)}, {320, 400, RGB(0x1C, 0x2C, 0x3E)}}},
    // A vehicle alert over the home page: the message tip's title strip, its
    // sign (the service message's engine picture), its OK key, and its body
    // over the launcher's grid.
    {"demo-253-1.png", {{585, 198, RGB(0x2A, 0x3E, 0x5C)}, {180, 272, RGB(0xE8, 0x4F, 0x4F)},
                        {325, 330, RGB(0x2F, 0x5F, 0x8F)}, {150, 250, RGB(0x1C, 0x26, 0x36)}}},
    // The alert taken away: the grid's empty place (only the disc and the
    // DVD offered) and the clock panel again.
    {"demo-253-2.png", {{150, 250, RGB(0, 0, 0)}, {325, 330, RGB(0x12, 0x1A, 0x2C)}}},
    // The car phone's dial page with two calls: the dial tab current, the
    // first call's mark, the call area's ground, the dial pad's "1".
    {"demo-89-1.png", {{6, 100, RGB(0x0E, 0x16, 0x20)}, {205, 70, RGB(0x2E, 0x6E, 0xA8)},
                       {195, 140, RGB(0x14, 0x28, 0x3C)}, {205, 212, RGB(0x1C, 0x2C, 0x3E)}}},
    // The speed dial page on its second tab: the speed dial tab current,
    // entry 9 used, entry 10's empty mark.
    {"demo-89-2.png", {{28, 118, RGB(0x0E, 0x16, 0x20)}, {193, 108, RGB(0x1C, 0x2C, 0x3E)},
                       {193, 146, RGB(0x12, 0x1A, 0x24)}}},
    // The car phone's music page: the music tab current (right of its
    // caption; its icon lies where 20, 95 was probed), the texts' divider,
    // the first transport key and the key page's forward button.
    {"demo-89-3.png", {{120, 100, RGB(0x0E, 0x16, 0x20)}, {400, 186, RGB(0x3A, 0x5A, 0x7C)},
                       {236, 350, RGB(0x1C, 0x2C, 0x3E)}, {740, 350, RGB(0x1C, 0x2C, 0x3E)}}},
    // The phonebook: its tab current (right of its icon and caption; the tab
    // shows its contacts icon where 50, 260 was probed), the contact pop-up,
    // the "#" letter group without contacts.
    {"demo-89-4.png", {{155, 250, RGB(0x0E, 0x16, 0x20)}, {450, 300, RGB(0x1A, 0x28, 0x38)},
                       {690, 370, RGB(0x12, 0x1A, 0x24)}}},
    // The call log: its tab current (right of its caption; its icon lies
    // where 50, 200 was probed), the first list's selector in the look of
    // the list shown, a row.
    {"demo-89-5.png", {{150, 180, RGB(0x0E, 0x16, 0x20)}, {200, 70, RGB(0x09, 0x11, 0x19)},
                       {600, 140, RGB(0x10, 0x18, 0x20)}}},
    // The vehicle door-lock settings on their second tab: a value box, a
    // minus button, the next button and the indicator's bar, the menu's
    // door-lock button highlighted.
    {"demo-94-3.png", {{495, 95, RGB(0x10, 0x18, 0x1F)}, {410, 95, RGB(0x1C, 0x2C, 0x3E)},
                       {735, 320, RGB(0x1C, 0x2C, 0x3E)}, {759, 246, RGB(0x3A, 0x5A, 0x7C)},
                       {30, 132, RGB(0xC8, 0x78, 0x14)}}},
    // The more-function page asking before a restore: the question's
    // panel, its Yes button, the restore button below it.
    {"demo-94-32.png", {{250, 150, RGB(0x20, 0x2A, 0x36)}, {280, 260, RGB(0x6A, 0x3A, 0x14)},
                        {500, 345, RGB(0x6A, 0x3A, 0x14)}}},
    // The comfort page's tip over its rows, the first row's value box and
    // plus button above it; the reset question's panel and Yes button, the
    // first row's button above it; the unit page's value box, plus and next
    // buttons.
    {"demo-94-7.png", {{300, 300, RGB(0x20, 0x2A, 0x36)}, {495, 95, RGB(0x10, 0x18, 0x1F)},
                       {700, 95, RGB(0x1C, 0x2C, 0x3E)}}},
    {"demo-94-8.png", {{250, 150, RGB(0x20, 0x2A, 0x36)}, {280, 260, RGB(0x6A, 0x3A, 0x14)},
                       {500, 95, RGB(0x6A, 0x3A, 0x14)}}},
    {"demo-94-12.png", {{495, 95, RGB(0x10, 0x18, 0x1F)}, {700, 95, RGB(0x1C, 0x2C, 0x3E)},
                        {735, 320, RGB(0x1C, 0x2C, 0x3E)}}},
    // The tyre overview: the menu's first button highlighted, the next at
    // rest, a tyre of the car's figure, the content panel below the tyres.
    {"demo-16-1.png", {{100, 75, RGB(0xC8, 0x78, 0x14)}, {100, 133, RGB(0x1C, 0x2C, 0x3E)},
                       {410, 140, RGB(0xC0, 0xC0, 0xC0)}, {300, 390, RGB(0x10, 0x18, 0x20)}}},
    // The pairing page: tyre 4, whose id the digits show, marked; tyres 1
    // and 2 at rest, the Learn key.
    {"demo-16-4.png", {{562, 84, RGB(0xC8, 0x78, 0x14)}, {178, 84, RGB(0x1C, 0x2C, 0x3E)},
                       {306, 84, RGB(0x1C, 0x2C, 0x3E)}, {680, 275, RGB(0x1C, 0x2C, 0x3E)}}},
    // The speed dial page: the heading, the first row's name button and
    // edit button, a row's ground, the page-down button.
    {"demo-13-10.png", {{250, 70, RGB(0x14, 0x1C, 0x28)}, {205, 145, RGB(0x1C, 0x2C, 0x3E)},
                        {700, 145, RGB(0x1C, 0x2C, 0x3E)}, {688, 140, RGB(0x10, 0x18, 0x20)},
                        {755, 400, RGB(0x1C, 0x2C, 0x3E)}}},
    // The phonebook with its keyboard, above the shortcut row: the
    // keyboard's top edge over the tab bar, its ground and a key.
    {"demo-13-5.png", {{36, 176, RGB(0x09, 0x09, 0x11)}, {8, 300, RGB(0x0A, 0x10, 0x18)},
                       {25, 243, RGB(0xD9, 0xDD, 0xE2)}}},
    // The vehicle record and information pages: the warning list's first row
    // and its scroll bar's thumb at the top; the car state overview's panel
    // and its two list buttons; list 1 opened, its first row and the back
    // button; the tyre view's car and a tyre, the details button.
    {"demo-94-21.png", {{690, 120, RGB(0x10, 0x18, 0x1F)}, {750, 140, RGB(0x3A, 0x6A, 0xA8)},
                        {750, 300, RGB(0x10, 0x16, 0x1E)}}},
    {"demo-94-36.png", {{200, 220, RGB(0x10, 0x18, 0x1F)}, {215, 275, RGB(0x1C, 0x2C, 0x3E)},
                        {505, 275, RGB(0x1C, 0x2C, 0x3E)}}},
    {"demo-94-36-1.png", {{690, 100, RGB(0x10, 0x18, 0x1F)}, {730, 400, RGB(0x1C, 0x2C, 0x3E)}}},
    {"demo-94-37.png", {{470, 220, RGB(0x3A, 0x4A, 0x5C)}, {410, 150, RGB(0x60, 0x68, 0x70)},
                        {620, 400, RGB(0x1C, 0x2C, 0x3E)}}},
    // The vehicle's climate information: level bar 1 filled to 3 of 7 and
    // empty beyond, the mode icon's ground, the menu's climate button
    // highlighted, an indicator shown.
    {"demo-94-25.png", {{190, 292, RGB(0x2E, 0x6E, 0xA8)}, {440, 292, RGB(0x10, 0x18, 0x1F)},
                        {700, 200, RGB(0x1C, 0x2C, 0x3E)}, {120, 100, RGB(0xC8, 0x78, 0x14)},
                        {200, 370, RGB(0x1C, 0x2C, 0x3E)}}},
    // Climate control's seat panel: its ground, the first image on, the
    // second off, its close button.
    {"demo-94-6.png", {{240, 320, RGB(0x20, 0x2A, 0x36)}, {290, 270, RGB(0xC8, 0x78, 0x14)},
                       {420, 270, RGB(0x1C, 0x2C, 0x3E)}, {530, 160, RGB(0x6A, 0x3A, 0x14)}}},
    // Engine pre-heating's timer panel: its ground, its close button, a minus.
    {"demo-94-18.png", {{200, 370, RGB(0x20, 0x2A, 0x36)}, {615, 100, RGB(0x6A, 0x3A, 0x14)},
                        {225, 185, RGB(0x1C, 0x2C, 0x3E)}}},
    // Driving data on its second tab: that tab's button current, the
    // others at rest.
    {"demo-94-33.png", {{400, 80, RGB(0xC8, 0x78, 0x14)}, {200, 80, RGB(0x1C, 0x2C, 0x3E)},
                        {600, 80, RGB(0x1C, 0x2C, 0x3E)}}},
    // The call log: the dial button, a row's ground, the scroll-up button.
    {"demo-13-6.png", {{254, 95, RGB(0x1C, 0x2C, 0x3E)}, {600, 165, RGB(0x10, 0x18, 0x20)},
                       {750, 160, RGB(0x1C, 0x2C, 0x3E)}}},
    // The music page: the first control key, the music panel's ground.
    {"demo-13-8.png", {{270, 100, RGB(0x1C, 0x2C, 0x3E)}, {300, 200, RGB(0x10, 0x18, 0x20)}}},
    // The settings page editing the name: the name field's edit frame, the
    // keyboard's ground and a key.
    {"demo-13-7.png", {{347, 160, RGB(0xFF, 0x95, 0x00)}, {8, 300, RGB(0x0A, 0x10, 0x18)},
                       {25, 243, RGB(0xD9, 0xDD, 0xE2)}}},
    // The car phone's pair page with device 1's dialog: the dialog's ground,
    // its connect key; beside it the page's ground where device 2's free mark
    // and device 1's call mark lie, hidden with the rows the dialog meets.
    {"demo-89-7.png", {{700, 140, RGB(0x1A, 0x28, 0x38)}, {420, 305, RGB(0x2E, 0x6E, 0xA8)},
                       {200, 120, RGB(0x10, 0x18, 0x20)}, {540, 66, RGB(0x10, 0x18, 0x20)}}},
    // The pairing page asking for confirmation: the dialog's ground, its yes
    // and no keys, the pairing tab current.
    {"demo-89-9.png", {{210, 100, RGB(0x1A, 0x28, 0x38)}, {265, 305, RGB(0x1E, 0x6E, 0x3A)},
                       {515, 305, RGB(0x8E, 0x2E, 0x2E)}, {30, 300, RGB(0x0E, 0x16, 0x20)}}},
    // The settings page with the PIN keyboard: its ground, the key "1", the
    // entry's plate, the PIN box in its selected look.
    {"demo-89-8.png", {{183, 183, RGB(0x0E, 0x16, 0x20)}, {190, 188, RGB(0xD0, 0xD8, 0xE0)},
                       {495, 130, RGB(0x0A, 0x0F, 0x14)}, {360, 150, RGB(0xFF, 0x80, 0x00)}}},
    // The volume page: the first line's quieter key, the last line's louder
    // key, the first line's plate.
    {"demo-89-10.png", {{370, 66, RGB(0x2E, 0x6E, 0xA8)}, {736, 358, RGB(0x2E, 0x6E, 0xA8)},
                        {188, 108, RGB(0x16, 0x20, 0x2C)}}},
    // The climate tip and the wide climate bar from the simulated car: the
    // tip's title strip, its fan at level 3 (three bars lit), its power box
    // checked; the bar's ground over the shortcut row and its fan (the air
    // icon's long stroke; a plus sign before, probed at 440, 434).
    {"demo-253-3.png", {{655, 200, RGB(0x2A, 0x3E, 0x5C)}, {160, 329, RGB(0xE8, 0xB8, 0x30)},
                        {156, 345, RGB(0x2F, 0x5F, 0x8F)}, {796, 430, RGB(0x1C, 0x26, 0x36)},
                        {440, 438, RGB(0xF0, 0xE8, 0xD8)}}},
    // The warning tip alone: its title strip, the car's picture of table 1
    // (the tyre pressure: a tyre and its gauge) and the ground beside it.
    {"demo-253-4.png", {{655, 200, RGB(0x2A, 0x3E, 0x5C)}, {177, 287, RGB(0xE8, 0xB8, 0x30)},
                        {195, 290, RGB(0x1C, 0x26, 0x36)}}},
    // The older vehicle pages: the menu column with the page's own button
    // highlighted and the next one at rest; the climate page's fan bar filled
    // to its level, the fuel page's first tab checked, the control system's
    // tape indicator a fifth along, the key picture, the record lists' scroll
    // bar thumb.
    {"demo-87-1.png", {{70, 112, RGB(0xC8, 0x78, 0x14)}, {70, 162, RGB(0x1C, 0x2C, 0x3E)},
                       {190, 292, RGB(0x2E, 0x6E, 0xA8)}}},
    {"demo-87-3.png", {{70, 162, RGB(0xC8, 0x78, 0x14)}, {70, 112, RGB(0x1C, 0x2C, 0x3E)},
                       {200, 75, RGB(0x2E, 0x6E, 0xA8)}}},
    {"demo-87-4.png", {{70, 212, RGB(0xC8, 0x78, 0x14)}, {380, 91, RGB(0xC8, 0x78, 0x14)},
                       {300, 91, RGB(0x10, 0x18, 0x1F)}, {600, 91, RGB(0x10, 0x18, 0x1F)}}},
    {"demo-87-5.png", {{70, 272, RGB(0xC8, 0x78, 0x14)}, {270, 190, RGB(0x3A, 0x6A, 0xA8)}}},
    {"demo-87-6.png", {{70, 332, RGB(0xC8, 0x78, 0x14)}, {750, 150, RGB(0x3A, 0x6A, 0xA8)}}},
    {"demo-87-7.png", {{70, 382, RGB(0xC8, 0x78, 0x14)}, {70, 332, RGB(0x1C, 0x2C, 0x3E)}}},
    // The language page on its first page of rows: the previous page button
    // disabled (nothing lies that way), the next one, the marked row's mark
    // (English), the next row's plain ground.
    {"demo-17-lang.png", {{250, 75, RGB(0x1A, 0x22, 0x33)}, {250, 385, RGB(0x22, 0x32, 0x4A)},
                          {220, 152, RGB(0xFF, 0x80, 0x00)}, {300, 190, RGB(0x1A, 0x22, 0x33)}}},
    // The steering-wheel key page: the state line's frame and ground, a
    // learned key's marked ground (VOL-), the mode button's ground.
    {"demo-17-fxp.png", {{206, 66, RGB(0xFF, 0x80, 0x00)}, {215, 75, RGB(0x2A, 0x3F, 0x5F)},
                         {345, 160, RGB(0xFF, 0xB0, 0x60)}, {625, 160, RGB(0xD9, 0xD9, 0xD9)}}},
    // The sound settings page's levels beside the menu (bars from y 152 to
    // 252): the first bar (12 of 14) filled at 230, empty at 158; the fourth
    // (3) filled only low; the menu's sound button highlighted.
    {"demo-17-sound.png", {{250, 230, RGB(0x19, 0x7C, 0xC6)}, {250, 158, RGB(0x2A, 0x3A, 0x4B)},
                           {470, 245, RGB(0x19, 0x7C, 0xC6)}, {470, 200, RGB(0x2A, 0x3A, 0x4B)},
                           {100, 140, RGB(0x19, 0x4B, 0x8C)}}},
    // Its sound field: the marker's cross at column 11, row 5 ((459, 212)),
    // the pad's ground off it, the extra switch on.
    {"demo-17-sound-field.png", {{459, 300, RGB(0x00, 0x7C, 0xFF)}, {350, 212, RGB(0x00, 0x7C, 0xFF)},
                                 {350, 300, RGB(0x09, 0x11, 0x2A)}, {640, 327, RGB(0x3A, 0xFF, 0x7C)}}},
    // The navigation and system information page: the path's frame, the
    // browse button; then browse mode: the line above the list, the first
    // row's separator, the leave button below the list.
    {"demo-17-navi.png", {{219, 170, RGB(0x3A, 0x4A, 0x66)}, {650, 140, RGB(0x2A, 0x3F, 0x5F)}}},
    {"demo-17-navi-browse.png", {{300, 80, RGB(0x3A, 0x4A, 0x66)}, {300, 126, RGB(0x3A, 0x4A, 0x66)},
                                 {460, 400, RGB(0x2A, 0x3F, 0x5F)}}},
    // The GPS monitor: the monitor area's ground, the reset button, its menu
    // button highlighted; during the reset the progress filled to its first
    // step over the overlay, the rest of its track.
    {"demo-17-gps.png", {{600, 100, RGB(0x14, 0x1A, 0x26)}, {700, 404, RGB(0x2A, 0x3F, 0x5F)},
                         {120, 320, RGB(0x1E, 0x4E, 0x8C)}}},
    {"demo-17-gpsreset.png", {{310, 272, RGB(0xFF, 0x80, 0x00)}, {650, 272, RGB(0x50, 0x50, 0x50)},
                              {250, 100, RGB(0x0A, 0x0E, 0x16)}}},
    // The factory settings unlocked: the first toggle on (its box below the
    // check mark), the second off, page 0's button current, page 1's ready,
    // the menu button highlighted.
    {"demo-17-factory.png", {{222, 92, RGB(0xFF, 0x80, 0x00)}, {437, 85, RGB(0x14, 0x1A, 0x26)},
                             {751, 150, RGB(0x3A, 0x2A, 0x10)}, {740, 250, RGB(0x2A, 0x3F, 0x5F)},
                             {100, 200, RGB(0x1E, 0x4E, 0x8C)}}},
    // The settings' Wi-Fi page: the first network's icon (secured: the lock,
    // the Wi-Fi fan lit whole), the last one's (open, only the fan's point
    // lit: its upper part dark), the list's panel; then the keyboard over
    // it: its panel, a key, the key field's ground.
    {"demo-17-wifi.png", {{222, 86, RGB(0xFF, 0x80, 0x00)}, {236, 95, RGB(0xFF, 0xFF, 0xFF)},
                          {222, 282, RGB(0x1A, 0x23, 0x30)}, {236, 286, RGB(0x1A, 0x23, 0x30)},
                          {236, 296, RGB(0xFF, 0xFF, 0xFF)},
                          {400, 300, RGB(0x1A, 0x23, 0x30)}}},
    {"demo-17-wifikb.png", {{212, 380, RGB(0x1A, 0x23, 0x30)}, {230, 132, RGB(0x2A, 0x3F, 0x5F)},
                            {232, 78, RGB(0xE5, 0xE5, 0xE5)}}},
    // The wallpaper page's second grid page: the skin's seventh wallpaper,
    // the card's car logo, dunes and sea (the frame around it), an empty
    // cell, the save button's sign above the shortcut row.
    {"demo-17-wallpaper.png", {{260, 94, RGB(0x6A, 0x4A, 0x9A)}, {620, 84, RGB(0x5A, 0x0A, 0x14)},
                               {260, 217, RGB(0xD8, 0x70, 0x4A)}, {440, 217, RGB(0x7E, 0xC8, 0xF0)},
                               {418, 257, RGB(0xFF, 0x80, 0x00)}, {680, 259, RGB(0, 0, 0)},
                               {485, 352, RGB(0xD9, 0xD9, 0xD9)}}},
    // The 3G network page: Germany's row and its second operator chosen
    // (their selected ground), the first country's plain row, OK's ground;
    // after OK the same rows.
    {"demo-17-3g.png", {{300, 190, RGB(0x1E, 0x4E, 0x8C)}, {560, 190, RGB(0x1E, 0x4E, 0x8C)},
                        {300, 145, RGB(0x1A, 0x23, 0x30)}, {640, 390, RGB(0x2A, 0x3F, 0x5F)}}},
    {"demo-17-3g-ok.png", {{300, 190, RGB(0x1E, 0x4E, 0x8C)}, {560, 190, RGB(0x1E, 0x4E, 0x8C)}}},
    // The car-logo page: the frame's top edge over the fourth cell, the second
    // emblem's green, the card's car logo in the eleventh cell and the empty
    // twelfth, the OK button, the slider's thumb at the top; then the
    // notice's edge, sign (the warning icon's triangle; a lettered square
    // before, probed at 290, 170) and ground over the grid; the home launcher's panel
    // with the saved fifth emblem (purple around white).
    {"demo-17-logo.png", {{560, 73, RGB(0xFF, 0x80, 0x00)}, {330, 105, RGB(0x30, 0xB0, 0x50)},
                          {200, 270, RGB(0x5A, 0x0A, 0x14)}, {357, 295, RGB(0x14, 0x1A, 0x26)},
                          {405, 355, RGB(0x2A, 0x3F, 0x5F)}, {751, 140, RGB(0xFF, 0x80, 0x00)}}},
    {"demo-17-lognotice.png", {{237, 150, RGB(0xFF, 0x80, 0x00)}, {296, 200, RGB(0xFF, 0x80, 0x00)},
                               {600, 250, RGB(0x0A, 0x0E, 0x16)}}},
    {"demo-1-logo.png", {{300, 150, RGB(0x80, 0x40, 0xB0)}, {350, 190, RGB(0xFF, 0xFF, 0xFF)}}},
};

// Where a screenshot shows a text (x, y, width, height): a pixel there
// differs from the rectangle's top-left one.
const std::map<std::string, RECT> kTexts = {
    // The drag image's caption; the zone's name and the 12-hour hour.
    {"demo-17-shotcup.png", {570, 450, 60, 20}},
    {"demo-17-time.png", {390, 70, 180, 25}},
    // The GPS monitor's text; the factory toggles' captions.
    {"demo-17-gps.png", {230, 75, 200, 60}},
    {"demo-17-factory.png", {240, 75, 100, 20}},
    // The Wi-Fi page's saved mark; the dots of the key typed.
    {"demo-17-wifi.png", {512, 72, 80, 45}},
    {"demo-17-wifikb.png", {233, 70, 412, 36}},
    // The car-logo page's notice.
    {"demo-17-lognotice.png", {380, 160, 260, 60}},
    // The caller's name on the call panel's top band.
    {"demo-255-2.png", {440, 75, 260, 40}},
    {"demo-249.png", {40, 120, 720, 110}},
    {"demo-25.png", {0, 285, 800, 60}},
    {"demo-12.png", {0, 345, 800, 60}},
    {"demo-127.png", {105, 280, 590, 100}},
    {"demo-24.png", {200, 308, 400, 80}},
    {"demo-3-1.png", {200, 306, 120, 40}},
    {"demo-3-4.png", {215, 125, 300, 30}},
    // The files as rows.
    {"demo-128.png", {215, 126, 200, 30}},
    {"demo-8.png", {320, 200, 440, 100}},
    {"demo-11.png", {100, 100, 600, 90}},
    {"demo-2.png", {310, 60, 200, 50}},
    // The preset's name on its display.
    {"demo-18-1.png", {300, 365, 140, 30}},
    {"demo-5.png", {550, 70, 240, 30}},
    {"demo-82.png", {262, 176, 300, 36}},
    {"demo-241.png", {90, 95, 400, 50}},
    // The down button's caption.
    {"demo-94.png", {20, 365, 100, 35}},
    // The rear distance.
    {"demo-15-1.png", {300, 175, 450, 70}},
    // The top menu button's caption.
    {"demo-17-1.png", {42, 62, 100, 38}},
    // The dial tab's caption.
    {"demo-13.png", {77, 118, 100, 50}},
    {"demo-27-1.png", {270, 76, 300, 50}},
    {"demo-27-3.png", {270, 120, 300, 40}},
    {"demo-26-1.png", {200, 190, 400, 50}},
    // The current call's party; "CONNECTING" in the first row.
    {"demo-13-2.png", {20, 75, 160, 30}},
    {"demo-13-4.png", {440, 118, 200, 36}},
    // The second call's name and number; entry 9's name.
    {"demo-89-1.png", {284, 99, 280, 40}},
    {"demo-89-2.png", {195, 104, 240, 36}},
    // The music's title, the contact's name, the first call's date.
    {"demo-89-3.png", {190, 146, 590, 38}},
    {"demo-89-4.png", {220, 100, 420, 44}},
    {"demo-89-5.png", {470, 118, 230, 30}},
    // The first row's label, the restore question.
    {"demo-94-3.png", {179, 95, 200, 35}},
    {"demo-94-32.png", {300, 170, 280, 40}},
    // The warning list's first row, the car state list's, the tyre values.
    {"demo-94-21.png", {199, 108, 200, 22}},
    {"demo-94-36-1.png", {204, 100, 200, 22}},
    {"demo-94-37.png", {214, 140, 80, 30}},
    // Temperature 2's "LOW"; the second tab's first item.
    {"demo-94-25.png", {180, 205, 140, 50}},
    {"demo-94-33.png", {226, 162, 167, 31}},
    // A caller's name; the play key's caption; the edited name.
    {"demo-13-6.png", {230, 170, 200, 36}},
    {"demo-13-8.png", {390, 70, 60, 25}},
    {"demo-13-7.png", {480, 188, 125, 40}},
    // Device 1's name in its dialog, the confirmation code, the PIN typed,
    // the first volume line.
    {"demo-89-7.png", {250, 95, 480, 44}},
    {"demo-89-9.png", {220, 110, 530, 140}},
    {"demo-89-8.png", {502, 126, 188, 48}},
    {"demo-89-10.png", {193, 60, 170, 52}},
    // The tip's text, the reset question, the first unit's label.
    {"demo-94-7.png", {300, 215, 300, 30}},
    {"demo-94-8.png", {300, 175, 280, 30}},
    {"demo-94-12.png", {179, 95, 200, 35}},
    // The climate tip's temperature, the warning's text.
    {"demo-253-3.png", {385, 232, 110, 48}},
    {"demo-253-4.png", {239, 224, 401, 150}},
    // The marked language's name; the learning state.
    {"demo-17-lang.png", {400, 130, 200, 35}},
    {"demo-17-fxp.png", {380, 80, 200, 40}},
    // The navigation page's id line; the card's first folder.
    {"demo-17-navi.png", {219, 210, 300, 28}},
    {"demo-17-navi-browse.png", {257, 88, 200, 30}},
};

// Part of a text in a screenshot: whether the rectangle (x, y, width,
// height) holds ink of the text's colour.
struct Ink {
    int x, y, w, h;
    COLORREF colour;
    bool present;
};

std::vector<Ink> operator+(std::vector<Ink> a, const std::vector<Ink>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The status bar's first shortcut, "Navi", on one line in the middle of its
// button (0-114 x 414-480), halfway down: its first and last letters, clear
// of the button's sides, nothing along its top edge, where a caption too
// wide for one line is cut.
const COLORREF kShortcutCaption = RGB(0xB5, 0xB5, 0xB5);
const std::vector<Ink> kShortcutWhole = {
    {30, 440, 14, 14, kShortcutCaption, true},
    {68, 440, 14, 14, kShortcutCaption, true},
    {0, 414, 12, 66, kShortcutCaption, false},
    {102, 414, 12, 66, kShortcutCaption, false},
    {0, 414, 114, 18, kShortcutCaption, false},
};

// Texts shown whole where a face wider than the unit's, or a layout that
// lays them over other controls, would cut or cover them.
const COLORREF kLabel = RGB(0xE5, 0xE5, 0xE5), kPreset = RGB(0xF0, 0xF0, 0xF0), kWhite = RGB(0xFF, 0xFF, 0xFF);
const std::map<std::string, std::vector<Ink>> kWholeTexts = {
    // The launcher's first place, below the status bar's strip: "Virtual
    // Disc" on one line halfway down, not wrapped from its top, clear of its
    // plate's left edge.
    {"demo-1-next.png",
     {{16, 98, 12, 14, RGB(0xBD, 0xBD, 0xBD), true},
      {100, 98, 22, 14, RGB(0xBD, 0xBD, 0xBD), true},
      {0, 65, 141, 24, RGB(0xBD, 0xBD, 0xBD), false},
      {0, 65, 8, 81, RGB(0xBD, 0xBD, 0xBD), false}}},
    {"demo-2.png", kShortcutWhole},
    // The CD layout: the track and the play state on the information panel
    // right of the column of buttons, no rule through the track.
    {"demo-3-1.png", kShortcutWhole + std::vector<Ink>{{100, 186, 69, 104, kLabel, false},
                                                       {175, 196, 15, 14, kLabel, true},
                                                       {172, 190, 108, 30, RGB(0x2A, 0x3A, 0x4C), false}}},
    {"demo-4-1.png", kShortcutWhole},
    // "AUX 1" on its box (the active input's colour around it).
    {"demo-8.png", kShortcutWhole + std::vector<Ink>{{30, 175, 10, 10, RGB(0x2E, 0x6E, 0xA8), true},
                                                     {57, 170, 55, 16, kPreset, true}}},
    // The changer's status line along the top of its right side, its mode
    // line below it; nothing below y 414.
    {"demo-10.png", {{300, 124, 180, 44, kWhite, true}, {300, 414, 500, 66, kWhite, false},
                     {300, 168, 480, 24, kWhite, true}}},
    // Preset names on one line: "Country Roads" and "Road Trip FM" end to
    // end, nothing wrapped from the buttons' tops.
    // The shortcut row gives way to the keys along the bottom.
    {"demo-11.png", std::vector<Ink>{{300, 290, 15, 15, kPreset, true},
                                                      {480, 290, 20, 15, kPreset, true},
                                                      {517, 350, 12, 12, kPreset, true},
                                                      {680, 350, 12, 12, kPreset, true},
                                                      {93, 268, 615, 14, kPreset, false},
                                                      {93, 328, 615, 14, kPreset, false}}},
    {"demo-82.png", kShortcutWhole},
    {"demo-128.png", kShortcutWhole},
    {"demo-241.png", kShortcutWhole},
    // "McuUpdateA" whole in the first target's button, halfway down.
    {"demo-246-1.png", kShortcutWhole + std::vector<Ink>{{16, 283, 15, 14, kWhite, true},
                                                         {110, 283, 20, 14, kWhite, true},
                                                         {8, 258, 124, 20, kWhite, false}}},
    // The volume's two digits in the number's box (30 pixels), not "...":
    // ink in the digits' upper half.
    {"demo-255-1.png", {{590, 362, 30, 12, kWhite, true}}},
    // The vehicle setting rows clear of the shortcut row; "Key-less entry"
    // on one line in its label slot, its last letters short of the minus
    // button.
    {"demo-94-3.png", kShortcutWhole + std::vector<Ink>{{180, 350, 12, 20, RGB(0xF0, 0xF0, 0xF0), true},
                                                        {380, 340, 18, 40, RGB(0xF0, 0xF0, 0xF0), false}}},
    {"demo-94-32.png", kShortcutWhole},
    // The record and information pages clear of the shortcut row.
    {"demo-94-21.png", kShortcutWhole},
    {"demo-94-37.png", kShortcutWhole},
    // The tyre overview: the front-right pressure over its limit in red,
    // the front-left one in white; the pairing page's tip.
    {"demo-16-1.png", {{645, 90, 45, 30, RGB(0xFF, 0x00, 0x00), true}, {645, 90, 45, 30, kWhite, false},
                       {230, 90, 45, 30, kWhite, true}, {230, 90, 45, 30, RGB(0xFF, 0x00, 0x00), false}}},
    {"demo-16-4.png", {{360, 345, 130, 30, kWhite, true}}},
    // The vehicle's own pages clear of the shortcut row; temperature 1's
    // caption and number whole on their line.
    {"demo-94-25.png", kShortcutWhole + std::vector<Ink>{{180, 140, 260, 30, RGB(0xF0, 0xF0, 0xF0), true}}},
    {"demo-94-6.png", kShortcutWhole},
    {"demo-94-18.png", kShortcutWhole},
    {"demo-94-33.png", kShortcutWhole},
    // The navigation page's lines clear of the shortcut row, the media
    // version's line whole above it.
    {"demo-17-navi.png", kShortcutWhole + std::vector<Ink>{{219, 380, 150, 24, kLabel, true},
                                                           {219, 406, 300, 8, kLabel, false}}},
    {"demo-17-navi-browse.png", kShortcutWhole},
    // The 3G page's state line, and after OK its choice line whole up to the
    // operator's name ("Current: Germany  Alpen Funk").
    {"demo-17-3g.png", kShortcutWhole + std::vector<Ink>{{215, 66, 100, 22, RGB(0xFF, 0xC0, 0x00), true}}},
    {"demo-17-3g-ok.png", kShortcutWhole + std::vector<Ink>{{215, 100, 60, 22, kLabel, true},
                                                            {385, 100, 55, 22, kLabel, true}}},
};

bool HasText(const std::string& png, const RECT& r) {
    CKVTScreen shot(png);
    const COLORREF background = shot.At(r.left, r.top);
    for (int y = r.top; shot.Read() && y < r.top + r.bottom; ++y)
        for (int x = r.left; x < r.left + r.right; ++x)
            if (shot.At(x, y) != background) return true;
    return false;
}

std::vector<std::string> ScreenshotsOf(const std::string& scriptPath) {
    std::ifstream in(scriptPath);
    std::vector<std::string> names;
    std::regex shot(R"(^\s*screenshot\s+(\S+))");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, shot)) names.push_back(m[1]);
    return names;
}

TEST(DemoSession, PlaysHeadlessAndEveryScreenshotShowsItsPage) {
    std::string root = PlatGetRoot();
    fs::copy(KVT_UNIT_DIR, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::path before = fs::current_path();
    fs::current_path(root);

    CKVTPageKit kit;
    ASSERT_GE(kit.Host().LoadPlugins(KVT_DELIVERABLE_DIR), 1);
    RegisterHostDevices();
    kit.Host().ShowLayer(KVT_STATUSBAR_PAGE);
    kit.Host().ShowLayer(KVT_VEHICLEALERT_PAGE);
    kit.Host().ShowLayer(KVT_OVERLAY_PAGE);
    CHostScript script(kit.Host());
    EXPECT_EQ(script.RunFile(KVT_DEMO_SCRIPT), 0);

    std::vector<std::string> shots = ScreenshotsOf(KVT_DEMO_SCRIPT);
    EXPECT_FALSE(shots.empty());
    for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        auto probes = kScreenshots.find(name);
        ASSERT_NE(probes, kScreenshots.end()) << "the test does not know what it shows";
        for (const Probe& p : probes->second) {
            COLORREF got = CKVTPageKit::PixelOfPng(root + "/" + name, p.x, p.y);
            EXPECT_TRUE(NearColour(got, p.colour)) << "(" << p.x << ", " << p.y << ") is " << std::hex << got;
        }
        auto text = kTexts.find(name);
        if (text != kTexts.end()) {
            EXPECT_TRUE(HasText(root + "/" + name, text->second)) << "its text";
        }
        auto whole = kWholeTexts.find(name);
        if (whole != kWholeTexts.end()) {
            CKVTScreen shot(root + "/" + name);
            for (const Ink& ink : whole->second)
                EXPECT_EQ(shot.InkIn(ink.x, ink.y, ink.w, ink.h, ink.colour), ink.present)
                    << "ink at (" << ink.x << ", " << ink.y << ", " << ink.w << " x " << ink.h << ")";
        }
    }
    fs::current_path(before);
}

}  // namespace
