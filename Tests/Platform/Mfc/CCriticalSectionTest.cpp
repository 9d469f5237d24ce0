#include <gtest/gtest.h>

#include "Mfc/Afx.h"
#include "Support/LockProbe.h"

namespace {

using Support::FreeForOthers;

TEST(CSingleLockTest, NestedLocksOnOneThreadBalance) {
  CCriticalSection section;
  {
    CSingleLock outer(&section, TRUE);
    EXPECT_TRUE(outer.IsLocked());
    {
      CSingleLock inner(&section);
      EXPECT_FALSE(inner.IsLocked());
      EXPECT_TRUE(inner.Lock());  // the same thread takes it again
      EXPECT_TRUE(inner.IsLocked());
      EXPECT_FALSE(FreeForOthers(section));
    }
    EXPECT_FALSE(FreeForOthers(section));  // the outer lock still holds it
  }
  EXPECT_TRUE(FreeForOthers(section));
}

TEST(CSingleLockTest, ALockHoldsTheObjectAtMostOnce) {
  CCriticalSection section;
  {
    CSingleLock lock(&section);
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());  // already held: not taken twice
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(FreeForOthers(section));
    EXPECT_TRUE(lock.Unlock());  // nothing held: nothing released
    EXPECT_TRUE(lock.Lock());
  }  // the destructor releases the one hold
  EXPECT_TRUE(FreeForOthers(section));
}

TEST(CSingleLockTest, WithoutAnObjectNothingIsLocked) {
  CSingleLock lock(nullptr, TRUE);
  EXPECT_FALSE(lock.IsLocked());
  EXPECT_FALSE(lock.Lock());
}

}  // namespace
