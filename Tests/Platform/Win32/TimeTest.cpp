/*
 * Runs the time functions on a fake clock that lasts as long as its ScopedFakeClock object, then
 * on the system clock, and checks critical sections and closing an unknown handle.
 */
#include <gtest/gtest.h>

#include "Host/Clock.h"
#include "Win32/Windows.h"

TEST(TimeTest, FakeClockDrivesTickCountAndSleep) {
  Platform::ScopedFakeClock clock(1000);
  EXPECT_EQ(GetTickCount(), 1000u);
  Sleep(250);
  EXPECT_EQ(GetTickCount(), 1250u);
  clock->Advance(50);
  EXPECT_EQ(GetTickCount(), 1300u);
  clock->AdvanceTo(1200);  // never backwards
  EXPECT_EQ(GetTickCount(), 1300u);
  LARGE_INTEGER c{}, f{};
  ASSERT_TRUE(QueryPerformanceCounter(&c));
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  // Frequency divided by 1000 is counts per millisecond, so the counter reads 1300 like the tick
  // count.
  EXPECT_EQ(c.QuadPart / (f.QuadPart / 1000), 1300);
}

TEST(TimeTest, TickCountWrapsLikeWindows) {
  // Starts 10 ms before 2^32. After 20 ms the low 32 bits read 10, and 10 - 4294967286 in unsigned
  // 32-bit arithmetic is 20.
  Platform::ScopedFakeClock clock((1ull << 32) - 10);
  DWORD before = GetTickCount();
  Sleep(20);
  DWORD after = GetTickCount();
  EXPECT_EQ(after, 10u);
  EXPECT_EQ(static_cast<DWORD>(after - before), 20u);  // unsigned differences still work
}

TEST(TimeTest, SystemClockIsBackAfterTheFakeOne) {
  { Platform::ScopedFakeClock clock(5); }
  DWORD a = GetTickCount();
  Sleep(2);
  EXPECT_GE(GetTickCount() - a, 1u);
}

TEST(SyncTest, CriticalSectionIsRecursive) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  LeaveCriticalSection(&cs);
  // Each successful entry needs its own leave, so two come before the delete.
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

TEST(SyncTest, UnknownHandleDoesNotClose) {
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x1234)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
