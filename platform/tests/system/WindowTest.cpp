// Windows and messages: creation and destruction, window data, sent and
// posted messages across threads, message loops and the message log.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ThreadKit.h"
#include "WindowKit.h"
#include "plat/Error.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

// These tests drive the platform's window and message calls through a WindowKit, whose window
// procedure records each message before the test's handler answers it. A test usually creates
// windows, clears the record, makes a call and compares what arrived, so creation messages do not
// get into the result. Posted messages wait until the owning thread takes them from its queue.
// Messages sent from a worker run on the user-interface thread once it pumps, waits or peeks. This
// helper reduces a record to the message numbers of one window, in arrival order.
std::vector<UINT> MessagesOf(const std::vector<ReceivedMessage>& all, HWND hwnd) {
    std::vector<UINT> result;
    for (const auto& m : all)
        if (m.hwnd == hwnd) result.push_back(m.msg);
    return result;
}

TEST(SysWindow, CreateSendsWmCreateWithItsParametersAndDestroyTearsDownChildren) {
    WindowKit kit;
    int marker = 0;
    // The handler copies the structure because the one behind lParam is only good during
    // WM_CREATE, while the checks run after creation has returned.
    CREATESTRUCTW seen{};
    kit.handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
        if (msg == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCTW*>(lParam);
        return 0;
    };
    // The class was registered as "KitWindow", so this spelling works only because class names are
    // matched without regard to case.
    HWND parent = CreateWindowExW(0, u"kitwindow", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, nullptr,
                                  nullptr, nullptr, &marker);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(seen.lpCreateParams, &marker);
    EXPECT_EQ(seen.cx, 800);
    EXPECT_EQ(seen.cy, 480);
    HWND child = kit.Create(parent, {10, 20, 110, 70});
    ASSERT_NE(child, nullptr);
    // Creating the child ran the handler again and overwrote the copy, so it now describes the
    // child.
    EXPECT_EQ(seen.hwndParent, parent);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(FindWindowW(u"KITWINDOW", u"Main"), parent);
    EXPECT_EQ(FindWindowW(nullptr, u"kit"), nullptr) << "children are not found";

    kit.Clear();
    EXPECT_TRUE(DestroyWindow(parent));
    const std::vector<ReceivedMessage> all = kit.All();
    // One WM_DESTROY for each window and nothing else: the parent hears it first, then its child.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].hwnd, parent);
    EXPECT_EQ(all[1].hwnd, child);
    EXPECT_EQ(all[1].msg, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(parent));
    // A null title matches any title, so this finds a window of the class if even one survived.
    EXPECT_EQ(FindWindowW(u"KitWindow", nullptr), nullptr);
}

TEST(SysWindow, CreationFailsCleanly) {
    WindowKit kit;
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_EQ(kit.Create(reinterpret_cast<HWND>(0x4242)), nullptr) << "bad parent";
    // Returning -1 from WM_CREATE refuses the window. It still gets one WM_DESTROY, so a procedure
    // can release there what it set up before refusing.
    kit.handler = [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_CREATE ? -1 : 0; };
    EXPECT_EQ(kit.Create(), nullptr) << "WM_CREATE refused";
    EXPECT_EQ(kit.Received(WM_DESTROY).size(), 1u);
    WNDCLASSW again{};
    again.lpfnWndProc = DefWindowProcW;
    again.lpszClassName = u"KITWINDOW";
    // A name that differs only in case counts as the same class, so the second registration is a
    // duplicate and returns zero.
    EXPECT_EQ(RegisterClassW(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST(SysWindow, GeometryTextAndWindowData) {
    WindowKit kit;
    HWND parent = kit.Create(nullptr, {100, 50, 900, 530}, u"Parent title");
    HWND child = kit.Create(parent, {10, 20, 110, 70});
    RECT rc;
    ASSERT_TRUE(GetWindowRect(child, &rc));
    // The child was placed relative to its parent, but this rectangle is in screen coordinates:
    // left is 100 + 10, top is 50 + 20, right is 100 + 110 and bottom is 50 + 70.
    EXPECT_EQ(rc.left, 110);
    EXPECT_EQ(rc.top, 70);
    EXPECT_EQ(rc.right, 210);
    EXPECT_EQ(rc.bottom, 120);
    ASSERT_TRUE(GetClientRect(child, &rc));
    // A client rectangle starts at 0,0, so right and bottom are the size: 110 - 10 = 100 and 70 -
    // 20 = 50. The window has no border to subtract.
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 50);

    kit.Clear();
    MoveWindow(child, 0, 0, 40, 30, FALSE);
    // Both messages arrive inside the MoveWindow call, without a pump, and the move comes before
    // the size.
    EXPECT_EQ(MessagesOf(kit.All(), child), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // The width is in the low word and the height in the high word: 30 * 65536 + 40 = 1966120.
    EXPECT_EQ(kit.Received(WM_SIZE)[0].lParam, MAKELONG(40, 30));

    WCHAR buf[8];
    // Eight units hold seven characters and the terminator, so "Parent title" is cut after the
    // space. The result does not count the terminator.
    EXPECT_EQ(GetWindowTextW(parent, buf, 8), 7);
    EXPECT_EQ(std::u16string(buf), u"Parent ");
    SetWindowTextW(parent, u"New");
    EXPECT_EQ(GetWindowTextW(parent, buf, 8), 3);
    EXPECT_EQ(std::u16string(buf), u"New");
    EXPECT_EQ(GetWindowTextW(parent, buf, 0), 0);

    // The setter returns the previous value, which is zero for a slot nobody has written.
    EXPECT_EQ(SetWindowLongPtrW(child, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), 1234);
    // Indexes from zero up are byte offsets into the extra bytes. The class reserves two LONG_PTR
    // values, so this offset is the second value and twice as much is already out of range.
    EXPECT_EQ(SetWindowLongPtrW(child, sizeof(LONG_PTR), -7), 0);
    EXPECT_EQ(GetWindowLongPtrW(child, sizeof(LONG_PTR)), -7);
    // Zero is also a valid stored value, so only the last error tells a failure from a slot
    // holding zero. It is cleared first to keep an older error from passing the check.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(child, 2 * sizeof(LONG_PTR)), 0) << "beyond the extra bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(parent, SW_SHOW);
    // ShowWindow returns whether the window was visible before, not whether the call worked.
    EXPECT_FALSE(ShowWindow(child, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    ShowWindow(parent, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child)) << "a hidden parent hides its children";

    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

TEST(SysWindow, SubclassingThroughTheWindowProcedureSlot) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    // These are static because only a lambda without captures converts to a WNDPROC, and such a
    // lambda cannot reach ordinary locals. The counter is reset below since statics keep their
    // value if the test is repeated in one process.
    static WNDPROC s_original;
    static int s_seen;
    s_seen = 0;
    // The unary plus turns the lambda into a plain function pointer, which the cast needs. The old
    // procedure is known only when this call returns, so no message may reach the window before
    // that.
    s_original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            ++s_seen;
            return CallWindowProcW(s_original, h, m, w, l);
        })));
    ASSERT_NE(s_original, nullptr);
    SendMessageW(hwnd, WM_USER, 0, 0);
    // One count here and one record in the kit mean the message passed through the new procedure
    // and on to the old one, once each.
    EXPECT_EQ(s_seen, 1);
    EXPECT_EQ(kit.Received(WM_USER).size(), 1u);
}

TEST(SysWindow, DoubleClickTimeIsSetForOneTest) {
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    PlatSetDoubleClickTime(250);
    EXPECT_EQ(GetDoubleClickTime(), 250u);
    // Beginning a test restores the default of 500 milliseconds, so a value set by one test does
    // not carry over into the next.
    PlatBeginTest();
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST(SysWindow, FocusMovesWithKillAndSetFocusMessages) {
    WindowKit kit;
    HWND a = kit.Create();
    HWND b = kit.Create();
    // SetFocus returns the window that had the focus before, and at this point there was none.
    EXPECT_EQ(SetFocus(a), nullptr);
    kit.Clear();
    EXPECT_EQ(SetFocus(b), a);
    const auto all = kit.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(all[0].hwnd, a);
    EXPECT_EQ(all[1].msg, static_cast<UINT>(WM_SETFOCUS));
    // The window gaining the focus is told in wParam which one lost it.
    EXPECT_EQ(all[1].wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    // Destroying the focused window leaves no focus at all; it does not go back to the window that
    // had it earlier.
    EXPECT_EQ(GetFocus(), nullptr);
}

// A thread that took over as the user-interface thread and ended leaves
// none: threads made after it (which may reuse its thread's memory) are not
// taken for it.
TEST(SysMessage, OnlyTheUserInterfaceThreadIsTakenForIt) {
    WindowKit kit;
    PlatSetUiThread();
    EXPECT_TRUE(PlatIsUiThread());
    std::thread([] {
        PlatSetUiThread();
        EXPECT_TRUE(PlatIsUiThread());
    }).join();
    // The worker took the role away from this thread, and its end did not give it back.
    EXPECT_FALSE(PlatIsUiThread());
    // Each thread is joined before the next starts, which makes it likely that a later one gets
    // the memory of an ended one.
    for (int i = 0; i < 4; ++i) std::thread([] { EXPECT_FALSE(PlatIsUiThread()); }).join();
    // This thread has to claim the role again itself.
    PlatSetUiThread();
    EXPECT_TRUE(PlatIsUiThread());
    std::thread([] { EXPECT_FALSE(PlatIsUiThread()); }).join();
}

TEST(SysMessage, SendFromAWorkerRunsOnTheUiThreadWhileItPumps) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    kit.handler = [](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return msg == WM_USER ? static_cast<LRESULT>(wParam + lParam) : 0;
    };
    // The worker writes these while this thread reads them, so both are atomic.
    std::atomic<LRESULT> result{0};
    std::atomic<bool> done{false};
    HANDLE worker = StartThread([&] {
        result = SendMessageW(hwnd, WM_USER, 40, 2);
        done = true;
        return 0u;
    });
    // The pause gives the worker time to get into SendMessageW. This thread does not pump
    // meanwhile, so the send must still be waiting for its answer.
    BriefRealPause();
    EXPECT_FALSE(done) << "handled only when the user-interface thread pumps";
    // The send can finish only if this thread serves it, so Eventually has to pump while it polls.
    // The handler then adds 40 and 2.
    EXPECT_TRUE(Eventually([&] { return done.load(); }));
    EXPECT_EQ(result, 42);
    const auto got = kit.Received(WM_USER);
    ASSERT_EQ(got.size(), 1u);
    // The procedure ran on the thread that created the window, not on the one that sent the
    // message.
    EXPECT_EQ(got[0].threadId, GetCurrentThreadId());
    Join(worker);
}

TEST(SysMessage, UiThreadBlockedInAWaitStillAnswersSentMessages) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    kit.handler = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 9; };
    std::atomic<LRESULT> result{0};
    HANDLE worker = StartThread([&] {
        result = SendMessageW(hwnd, WM_USER, 0, 0);
        return 0u;
    });
    // Each thread waits for the other here: the worker for its answer, this one for the worker's
    // end. An endless wait that did not serve sent messages would deadlock.
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(result, 9);
    EXPECT_EQ(kit.Received(WM_USER)[0].threadId, GetCurrentThreadId());
    CloseHandle(worker);
}

TEST(SysMessage, PeekingOnTheUiThreadAnswersSentMessages) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    kit.handler = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 7; };
    std::atomic<LRESULT> result{0};
    std::atomic<bool> done{false};
    HANDLE worker = StartThread([&] {
        result = SendMessageW(hwnd, WM_USER, 0, 0);
        done = true;
        return 0u;
    });
    // A page that only peeks while it works must not leave the worker hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    // The time limit turns a send that is never answered into a failed expectation instead of a
    // test that hangs.
    while (!done && std::chrono::steady_clock::now() < end) {
        // Nothing was posted, so the peek has no message to report; its use is that sent messages
        // are answered during the call.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(result, 7);
    Eventually([&] { return done.load(); });  // releases the worker should peeking not have
    Join(worker);
}

TEST(SysMessage, SentRunsAtOncePostedWaitsForThePumpAndTheLogKeepsCallOrder) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    // The checks below index the log from zero, so it must hold this test's calls only.
    PlatClearMessageLog();
    EXPECT_TRUE(PostMessageW(hwnd, WM_USER + 1, 1, 0));
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 2, 2, 0), 0);
    EXPECT_TRUE(PostMessageW(hwnd, WM_USER + 3, 3, 0));
    // The sent message has already been handled, while the one posted before it is still in the
    // queue.
    EXPECT_EQ(MessagesOf(kit.All(), hwnd).back(), static_cast<UINT>(WM_USER + 2));
    kit.Clear();
    // The result counts the posted messages handled; the sent one is not among them.
    EXPECT_EQ(PlatPumpMessages(), 2);
    EXPECT_EQ(MessagesOf(kit.All(), hwnd), (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));

    const auto log = PlatMessageLog();
    ASSERT_EQ(log.size(), 3u);
    const bool posted[] = {true, false, true};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].hwnd, hwnd);
        // The log follows the calls, 1, 2, 3, although the procedure saw them as 2, 1, 3.
        EXPECT_EQ(log[i].msg, WM_USER + 1 + i);
        EXPECT_EQ(log[i].wParam, i + 1);
        EXPECT_EQ(log[i].posted, posted[i]);
    }
    PlatClearMessageLog();
    EXPECT_TRUE(PlatMessageLog().empty());
}

TEST(SysMessage, MessagesForADeadWindowAreRefusedOrDropped) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    PostMessageW(hwnd, WM_USER, 0, 0);
    DestroyWindow(hwnd);
    kit.Clear();
    // Destroying the window also discarded the message still queued for it, so the pump finds
    // nothing to count.
    EXPECT_EQ(PlatPumpMessages(), 0);
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 0);
    EXPECT_TRUE(kit.All().empty());
    // The three are the post made while the window lived, the refused post and the refused send.
    EXPECT_EQ(PlatMessageLog().size(), 3u) << "failed calls are logged too";
}

TEST(SysMessage, BroadcastReachesTopLevelWindowsOnly) {
    WindowKit kit;
    HWND a = kit.Create();
    HWND b = kit.Create();
    HWND child = kit.Create(a, {0, 0, 10, 10});
    PostMessageW(HWND_BROADCAST, WM_USER, 0, 0);
    PlatPumpMessages();
    SendMessageW(HWND_BROADCAST, WM_USER + 1, 0, 0);
    for (UINT msg : {WM_USER, WM_USER + 1}) {
        const auto got = kit.Received(msg);
        // Posted or sent, a broadcast gives each top-level window one copy, in creation order, and
        // the child gets none.
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].hwnd, a);
        EXPECT_EQ(got[1].hwnd, b);
    }
    EXPECT_TRUE(MessagesOf(kit.Received(WM_USER), child).empty());
}

TEST(SysMessage, MessageLoopEndsWithWmQuitAfterQueuedMessages) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    PostMessageW(hwnd, WM_USER, 0, 0);
    PostQuitMessage(3);
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    // The message posted after PostQuitMessage is handled too: the quit request does not block the
    // queue, and the pump neither takes nor counts it.
    EXPECT_EQ(PlatPumpMessages(), 2) << "the pump leaves WM_QUIT";
    PostMessageW(hwnd, WM_USER + 2, 0, 0);
    MSG msg;
    std::vector<UINT> got;
    // GetMessageW hands out WM_QUIT only when no posted message is left, so the one posted last
    // still comes first. It returns zero for WM_QUIT, which ends the loop with the exit code 3 in
    // wParam.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        got.push_back(msg.message);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 2}));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT is taken once";
}

TEST(SysMessage, PeekHonoursFiltersAndNoRemove) {
    WindowKit kit;
    HWND a = kit.Create();
    HWND b = kit.Create();
    PostMessageW(a, WM_USER, 0, 0);
    PostMessageW(b, WM_USER + 5, 0, 0);
    MSG msg;
    // The window filter skips the older message for the other window. PM_NOREMOVE leaves the match
    // queued, so the next peek can find it again.
    ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    // The number range leaves out WM_USER and includes WM_USER + 5, so the newer message is taken
    // ahead of the older one.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessageW(&msg, b, 0, 0, PM_REMOVE));
    // Passing over a message does not drop it: the first one posted is still there.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(SysMessage, ThreadMessagesReachAWorkersOwnLoop) {
    std::atomic<DWORD> workerId{0};
    // Only the worker writes this, and it is read after the join, so it needs no lock.
    std::vector<std::pair<UINT, WPARAM>> got;
    HANDLE worker = StartThread([&] {
        workerId = GetCurrentThreadId();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            EXPECT_EQ(msg.hwnd, nullptr);
            got.push_back({msg.message, msg.wParam});
            // PostQuitMessage acts on the calling thread's queue, so this ends the worker's loop
            // and leaves the test's thread alone.
            if (msg.message == WM_APP + 1) PostQuitMessage(0);
        }
        return 0u;
    });
    // A nonzero id means the worker has started, though perhaps not reached GetMessageW yet.
    // Messages posted in that gap must be kept for it.
    ASSERT_TRUE(Eventually([&] { return workerId != 0; }));
    EXPECT_TRUE(PostThreadMessageW(workerId, WM_APP, 7, 0));
    EXPECT_TRUE(PostThreadMessageW(workerId, WM_APP + 1, 8, 0));
    Join(worker);
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_APP, 7}, {WM_APP + 1, 8}}));
    EXPECT_FALSE(PostThreadMessageW(0, WM_APP, 0, 0));
}

}  // namespace

// Relations and programs of top-level windows: the z-order with the newest or
// foreground window first, owners, and the program file behind a window.
namespace {

// Goes from the window to its process and from there to the program's path. An empty string means
// that no path was found.
std::u16string ProgramOf(HWND hwnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    WCHAR path[MAX_PATH] = {};
    return GetProcessFileNameW(process, path, MAX_PATH) ? path : u"";
}

}  // namespace

TEST(SysWindow, TopLevelWindowsLieInZOrderNewestOrForegroundFirst) {
    WindowKit kit;
    HWND host = kit.Create();
    HWND child1 = kit.Create(host), child2 = kit.Create(host);
    HWND owned = PlatOpenProgramWindow(u"Dialog", host, u"\\StorageCard\\A\\a.exe");
    HWND program = PlatOpenProgramWindow(u"S3Main", nullptr, u"\\StorageCard\\XCWY\\S3App.exe");
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(program, nullptr);

    // Last (bottom) first, then each one above it.
    EXPECT_EQ(GetWindow(nullptr, GW_HWNDLAST), host);
    EXPECT_EQ(GetWindow(program, GW_HWNDLAST), host);
    // Read from the top, the order is program, owned, host, since each new window was put above
    // the earlier ones.
    EXPECT_EQ(GetWindow(host, GW_HWNDPREV), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDPREV), program);
    EXPECT_EQ(GetWindow(program, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetForegroundWindow(), program);
    // Children follow their creation order.
    EXPECT_EQ(GetWindow(child1, GW_HWNDLAST), child2);
    // Children lie the other way round from top-level windows: the newest is at the bottom.
    EXPECT_EQ(GetWindow(child2, GW_HWNDPREV), child1);

    EXPECT_EQ(GetWindow(owned, GW_OWNER), host);
    EXPECT_EQ(GetWindow(program, GW_OWNER), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"S3Main"), program);

    EXPECT_TRUE(SetForegroundWindow(host));
    EXPECT_EQ(GetForegroundWindow(), host);
    // Bringing the host forward moves it alone, giving host, program, owned. Its owned window
    // stays behind and is now the last.
    EXPECT_EQ(GetWindow(nullptr, GW_HWNDLAST), owned);
    EXPECT_FALSE(SetForegroundWindow(child1)) << "a child is not in the z-order";

    EXPECT_TRUE(DestroyWindow(owned));
    EXPECT_EQ(GetWindow(nullptr, GW_HWNDLAST), program);
    EXPECT_EQ(GetWindow(reinterpret_cast<HWND>(0x4242), GW_HWNDLAST), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(PlatOpenProgramWindow(u"x", reinterpret_cast<HWND>(0x4242), u"\\a.exe"), nullptr) << "no owner";
}

TEST(SysWindow, AWindowsProcessNamesItsProgramFile) {
    WindowKit kit;
    PlatSetModuleFileName(u"\\Windows\\Shell.exe");
    HWND own = kit.Create();
    HWND other = PlatOpenProgramWindow(u"Opera", nullptr, u"\\NandFlash\\Opera\\Opera.exe");
    // The same program file is opened twice on purpose, to tell processes apart that share a path.
    HWND again = PlatOpenProgramWindow(u"Opera 2", nullptr, u"\\NandFlash\\Opera\\Opera.exe");

    DWORD ownProcess = 0, otherProcess = 0, againProcess = 0;
    EXPECT_NE(GetWindowThreadProcessId(own, &ownProcess), 0u);
    GetWindowThreadProcessId(other, &otherProcess);
    GetWindowThreadProcessId(again, &againProcess);
    EXPECT_EQ(ownProcess, GetCurrentProcessId());
    EXPECT_NE(otherProcess, ownProcess);
    EXPECT_NE(againProcess, otherProcess) << "each program window runs in a process of its own";
    EXPECT_EQ(ProgramOf(own), u"\\Windows\\Shell.exe");
    EXPECT_EQ(ProgramOf(other), u"\\NandFlash\\Opera\\Opera.exe");

    WCHAR small[8];
    // Seven characters and the terminator fit. A result equal to the buffer size, instead of 7,
    // tells the caller that the path was cut.
    EXPECT_EQ(GetProcessFileNameW(otherProcess, small, 8), 8u) << "cut like GetModuleFileNameW";
    EXPECT_EQ(std::u16string(small), u"\\NandFl");
    EXPECT_EQ(GetProcessFileNameW(9999, small, 8), 0u);
    // Starts nonzero so that the zero checked below must have been written by the failing call.
    DWORD none = 7;
    EXPECT_EQ(GetWindowThreadProcessId(reinterpret_cast<HWND>(0x4242), &none), 0u);
    EXPECT_EQ(none, 0u);
}
