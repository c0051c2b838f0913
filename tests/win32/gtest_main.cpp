// The main of the GoogleTest programs under Windows. On Windows GoogleTest
// starts a thread at the first test, to watch for the main thread's end. A
// test of a millisecond can return while that thread is still in its start,
// and Wine, stopping such a thread as the process ends, kills the whole
// process with SIGSEGV after its tests passed. So the program returns only
// once every thread of it has started.
#include <cstdio>

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

// Threads that have started, besides the main thread.
volatile LONG Started = 0;

void NTAPI OnThread(PVOID, DWORD Reason, PVOID)
{
    if (Reason == DLL_THREAD_ATTACH) InterlockedIncrement(&Started);
}

// The threads of this process but the calling one, or -1 if the system
// cannot say.
LONG OtherThreads()
{
    const HANDLE Snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (Snapshot == INVALID_HANDLE_VALUE) return -1;
    LONG Count = 0;
    THREADENTRY32 Entry{};
    Entry.dwSize = sizeof Entry;
    for (BOOL More = Thread32First(Snapshot, &Entry); More; More = Thread32Next(Snapshot, &Entry))
        if (Entry.th32OwnerProcessID == GetCurrentProcessId() && Entry.th32ThreadID != GetCurrentThreadId()) ++Count;
    CloseHandle(Snapshot);
    return Count;
}

} // namespace

// Called by the loader in each new thread once the thread has started.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK FrustumOnThread = OnThread;

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int Result = RUN_ALL_TESTS();
    for (int Waited = 0;; ++Waited) {
        const LONG Others = OtherThreads();
        if (Others < 0) {
            std::fprintf(stderr, "gtest_main: cannot list the threads of this program\n");
            return 1;
        }
        if (Started >= Others) break;
        if (Waited == 10000) {
            std::fprintf(stderr, "gtest_main: a thread of this program did not start within 10 s\n");
            return 1;
        }
        Sleep(1);
    }
    return Result;
}
