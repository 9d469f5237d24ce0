/*
 * Checks Win32 mutex calls on the host platform: creation and last-error codes, recursive
 * ownership by thread, contention between processes, and the lock file a name turns into. The
 * two-process tests run a callback in a Support::ChildProcess and steer it with one-byte messages.
 * The child reports its state, then blocks in Receive until the parent has looked, so the steps
 * follow a known order without sleeps. Several tests share kName, so each must close its handles,
 * or a later create would find the mutex already there.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <thread>

#include "Host/RunTimeFolders.h"
#include "Support/ChildProcess.h"
#include "Win32/Windows.h"

namespace {

constexpr const char* kName = "Quillon Single Instance Mutex";

// lstat does not follow links, so a dangling link counts as existing. Any failure, such as a
// missing folder, reads as absent.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(MutexTest, SecondCreateInTheSameProcessFindsItAndTheLastCloseEndsIt) {
  // Seeds a non-zero error so that ERROR_SUCCESS below proves the create resets it, not that it
  // was zero already.
  SetLastError(ERROR_INVALID_DATA);
  HANDLE first = CreateMutexA(nullptr, TRUE, kName);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutexA(nullptr, TRUE, kName);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_NE(first, second);
  HANDLE other = CreateMutexA(nullptr, FALSE, "quillon single instance mutex");  // names keep their case
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // Both handles are the one mutex, which this thread owns once (the second create did not take it).
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
  // The create counts one and the wait a second, so two releases succeed, through either handle,
  // and the third finds no owner.
  EXPECT_TRUE(ReleaseMutex(second));
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_FALSE(ReleaseMutex(first));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_TRUE(CloseHandle(other));
  HANDLE third = CreateMutexA(nullptr, FALSE, kName);  // still open through `second`
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_TRUE(CloseHandle(third));
  HANDLE fresh = CreateMutexA(nullptr, FALSE, kName);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(CloseHandle(fresh));
  // A closed handle used on purpose: the call must refuse the value and not wait on it.
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(MutexTest, OwnershipIsPerThreadAndRecursive) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_NE(mutex, nullptr);
  ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  DWORD seen = 0;
  // Joining before `seen` is read avoids a data race. This thread holds the mutex throughout, so a
  // short timeout is enough.
  std::thread([&] { seen = WaitForSingleObject(mutex, 5); }).join();
  EXPECT_EQ(seen, WAIT_TIMEOUT);
  BOOL released = TRUE;
  std::thread([&] { released = ReleaseMutex(mutex); }).join();
  EXPECT_FALSE(released);  // not that thread's
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  std::thread([&] {
    seen = WaitForSingleObject(mutex, 0);
    ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(seen, WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(mutex));
}

// A second process is refused while the first runs, and admitted once it has
// ended, however it ended: the hold is on the process, not on a clean exit.
TEST(MutexTest, SecondProcessIsRefusedUntilTheFirstEnds) {
  struct Case {
    const char* how;
    bool killed;
  } cases[] = {{"exits without closing the handle", false}, {"is killed with SIGKILL", true}};
  for (const Case& c : cases) {
    Support::ChildProcess first([](Support::ChildProcess& self) {
      HANDLE mutex = CreateMutexA(nullptr, TRUE, kName);
      // GetLastError is read straight after the create, before another call can change it. A mutex
      // left over from the previous case would give 'n'.
      self.Send(mutex && GetLastError() == ERROR_SUCCESS ? 'y' : 'n');
      char order;
      self.Receive(order, 20000);
      return 0;  // ends holding the mutex
    });
    ASSERT_TRUE(first.Started());
    char status = 0;
    ASSERT_TRUE(first.Receive(status)) << c.how;
    ASSERT_EQ(status, 'y') << c.how;

    HANDLE refused = CreateMutexA(nullptr, TRUE, kName);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS) << c.how;
    EXPECT_EQ(WaitForSingleObject(refused, 0), WAIT_TIMEOUT) << c.how;  // the first process owns it
    // Must be closed before the first process ends: an open handle here would keep the name alive,
    // and the create below would answer ERROR_ALREADY_EXISTS.
    EXPECT_TRUE(CloseHandle(refused));

    if (c.killed) {
      first.Kill(SIGKILL);
      // Death by a signal is reported as 128 plus its number, so SIGKILL (9) gives 137.
      EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    } else {
      ASSERT_TRUE(first.Send('q'));
      EXPECT_EQ(first.Wait(), 0);
    }
    HANDLE admitted = CreateMutexA(nullptr, TRUE, kName);
    ASSERT_NE(admitted, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << c.how;
    EXPECT_EQ(WaitForSingleObject(admitted, 0), WAIT_OBJECT_0) << c.how;  // ours, recursively
    // Two releases, one for the create with TRUE and one for the wait.
    EXPECT_TRUE(ReleaseMutex(admitted));
    EXPECT_TRUE(ReleaseMutex(admitted));
    EXPECT_TRUE(CloseHandle(admitted));
  }
}

TEST(MutexTest, WaitingProcessGetsTheMutexWhenTheOwnerReleasesIt) {
  Support::ChildProcess owner([](Support::ChildProcess& self) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, kName);
    self.Send(mutex ? 'y' : 'n');
    char order;
    self.Receive(order, 20000);
    ReleaseMutex(mutex);
    // Keeps the child alive after its release, so the parent gets the mutex from ReleaseMutex and
    // not from the end of the process.
    self.Receive(order, 20000);
    return 0;
  });
  char status = 0;
  ASSERT_TRUE(owner.Receive(status));
  ASSERT_EQ(status, 'y');
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kName);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(owner.Send('r'));
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);  // the child still has its handle
  EXPECT_TRUE(ReleaseMutex(mutex));
  ASSERT_TRUE(owner.Send('q'));
  EXPECT_EQ(owner.Wait(), 0);
  EXPECT_TRUE(CloseHandle(mutex));
}

TEST(MutexTest, NamesBecomePlainFileNamesInTheRuntimeFolder) {
  // Slashes, backslashes, control and high bytes become %XX; spaces and dots stay. The percent
  // sign is escaped too ("100%" gives "100%25"), or "a/b" and a literal "a%2Fb" would share a
  // stem. ".." can stay because the prefix makes it an ordinary file name.
  struct Case {
    const char* name;
    const char* stem;
  } cases[] = {
      {kName, "mutex-Quillon Single Instance Mutex"}, {"../../etc/passwd", "mutex-..%2F..%2Fetc%2Fpasswd"},
      {"Global\\Name", "mutex-Global%5CName"},        {"..", "mutex-.."},
      {"100%\x01\xe9", "mutex-100%25%01%E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::MutexFileStem(c.name), c.stem) << c.name;
  // The names differ in their 301st character alone, so simply cutting them to 200 would make two
  // mutexes one.
  const std::string longA = std::string(300, 'a') + "A", longB = std::string(300, 'a') + "B";
  const std::string stemA = Platform::MutexFileStem(longA);
  EXPECT_LE(stemA.size(), 200u);
  EXPECT_NE(stemA, Platform::MutexFileStem(longB));

  auto runtime = Platform::RuntimeFolder();
  ASSERT_TRUE(runtime.ok());
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "../escape");
  ASSERT_NE(mutex, nullptr);
  EXPECT_TRUE(Exists(runtime.path + "/mutex-..%2Fescape.lock"));
  // The folder above the runtime folder, where an unescaped "../escape" would land.
  const std::string parent = runtime.path.substr(0, runtime.path.find_last_of('/'));
  EXPECT_FALSE(Exists(parent + "/escape.lock"));
  EXPECT_FALSE(Exists(parent + "/escape"));
  EXPECT_TRUE(CloseHandle(mutex));
}
