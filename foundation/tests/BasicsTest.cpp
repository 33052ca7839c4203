/*
 * Tests the lock and its scope guard, rectangle setup and memory layout, and the paths built from
 * the running program's file name. Each path test first sets that name through
 * PlatSetModuleFileName, and its expected strings and lengths follow from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "KVTCritSec.h"
#include "KVTHelpers.h"
#include "KVTRect.h"
#include "plat/File.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

TEST(FoundLock, LockAndUnlockReportSuccessAndNest) {
    CKVTCritSec lock;
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_TRUE(lock.Unlock());
    {
        CKVTAutoLock outer(&lock);
        // The second guard on the same thread would block here if the lock did not nest.
        CKVTAutoLock inner(&lock);
    }
}

TEST(FoundLock, AutoLockExcludesOtherThreads) {
    CKVTCritSec lock;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 5000; ++i) {
            CKVTAutoLock guard(&lock);
            // Read, yield and write are kept apart to invite the other thread in between. Without
            // exclusion some increments would be lost, and the two runs of 5000 would not add up
            // to 10000.
            long seen = counter;
            std::this_thread::yield();
            counter = seen + 1;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(counter, 10000);
}

TEST(FoundRect, SetRectXYWHAndRectLayout) {
    CKVTRect rc;
    // The four sides combined are zero only if each of them is zero.
    EXPECT_EQ(rc.left | rc.top | rc.right | rc.bottom, 0);
    SetRectXYWH(&rc, 10, 20, 30, 40);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 40);
    EXPECT_EQ(rc.bottom, 60);
    CKVTRect rects[2] = {CKVTRect(1, 2, 3, 4), CKVTRect(RECT{5, 6, 7, 8})};
    const RECT* asRect = rects;
    EXPECT_EQ(asRect[1].left, 5);
    // An array of CKVTRect must be readable as plain LONGs, four to a rectangle: index 7 is 4 + 3,
    // the second one's bottom.
    EXPECT_EQ(reinterpret_cast<const LONG*>(rects)[7], 8);
    // Nothing to compare: a null rectangle just has to be survived.
    SetRectXYWH(nullptr, 1, 2, 3, 4);
}

TEST(FoundAppPath, FolderOfTheRunningProgram) {
    PlatSetModuleFileName(u"\\Windows\\host.exe");
    struct Case {
        int len;
        const WCHAR* name;
        int result;
        const char16_t* out;  // null: left unchanged
    } cases[] = {
        {260, u"Logo.cfg", 17, u"\\Windows\\Logo.cfg"},
        {260, nullptr, 9, u"\\Windows\\"},
        {10, nullptr, 9, u"\\Windows\\"},
        {9, nullptr, 0, nullptr},
        {18, u"Logo.cfg", 17, u"\\Windows\\Logo.cfg"},
        {17, u"Logo.cfg", 0, nullptr},  // the name and terminator must fit too
        {12, u"Logo.cfg", 0, nullptr},
        {0, nullptr, 0, nullptr},
        {-1, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        WCHAR out[300];
        // 299 marks and the terminator fill the 300 characters of out, so a call that must leave
        // it unchanged is caught if it writes.
        std::u16string marker(299, u'#');
        std::char_traits<WCHAR>::copy(out, marker.c_str(), 300);
        // The folder takes 9 characters, so 10 is the smallest length that holds it with its
        // terminator; "Logo.cfg" adds 8, giving 17 and a smallest length of 18.
        EXPECT_EQ(GetAppPath(out, c.len, c.name), c.result) << c.len;
        EXPECT_EQ(std::u16string(out), c.out ? c.out : marker) << c.len;
    }
    EXPECT_EQ(GetAppPath(nullptr, 260, u"x"), 0);
}

TEST(FoundAppPath, ProgramNameWithoutFolderKeepsItsFirstCharacter) {
    PlatSetModuleFileName(u"host.exe");
    WCHAR out[MAX_PATH];
    // One character kept from the program name and five from "a.ini" make 6.
    EXPECT_EQ(GetAppPath(out, MAX_PATH, u"a.ini"), 6);
    EXPECT_EQ(std::u16string(out), u"ha.ini");
}

TEST(FoundAppPath, ProgramFilePathPutsOnlyBareNamesIntoTheProgramFolder) {
    PlatSetModuleFileName(u"\\Windows\\host.exe");
    const std::u16string longest(MAX_PATH - 10, u'n');  // "\Windows\" and the terminator fill the rest
    const std::u16string tooLong = longest + u"n";
    struct Case {
        const WCHAR* name;
        std::u16string path;
    } cases[] = {
        {u"Page.KSkin", u"\\Windows\\Page.KSkin"},
        {u"\\StorageCard\\Page.KSkin", u"\\StorageCard\\Page.KSkin"},
        {u"Skins/Page.KSkin", u"Skins/Page.KSkin"},
        {longest.c_str(), u"\\Windows\\" + longest},
        {tooLong.c_str(), u""},
        {u"", u""},
        {nullptr, u""},
    };
    // Outside a file check scope and within one (where the folder, looked
    // at once, is kept).
    for (bool scoped : {false, true}) {
        // Destroyed at the end of each pass, so the scope opened after the loop is a new one and
        // not nested in this.
        std::optional<plat::FileCheckScope> scope;
        if (scoped) scope.emplace();
        for (const Case& c : cases)
            EXPECT_EQ(ProgramFilePath(c.name), c.path)
                << (c.name ? PlatToUtf8(c.name) : std::string("null")) << (scoped ? " in a scope" : "");
    }
    // A program moved is seen in the next scope.
    PlatSetModuleFileName(u"\\Program\\host.exe");
    plat::FileCheckScope next;
    EXPECT_EQ(ProgramFilePath(u"Page.KSkin"), u"\\Program\\Page.KSkin");
}
