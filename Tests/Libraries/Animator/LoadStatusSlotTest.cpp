#include <gtest/gtest.h>

#include "Animator/LoadStatusSlot.h"

namespace {

// A box that counts its deletions.
class CountedBox : public LoadStatus {
 public:
  explicit CountedBox(int* deleted) : mDeleted(deleted) {}
  ~CountedBox() override { ++*mDeleted; }
  bool Update(float, const char*, int) override { return true; }
  void SetRange(float, float) override {}
  bool IsCancelled() override { return false; }

 private:
  int* mDeleted;
};

}  // namespace

TEST(LoadStatusSlotTest, TheRegisteredBoxIsEndedOnceAndEndingWithoutOneDoesNothing) {
  int first = 0;
  int second = 0;
  EndLoadStatus();
  EXPECT_EQ(GetLoadStatus(), nullptr);
  auto* box = new CountedBox(&first);
  BeginLoadStatus(box);
  BeginLoadStatus(box);  // the same box again stays
  EXPECT_EQ(GetLoadStatus(), box);
  EXPECT_EQ(first, 0);
  // A new box replaces the old one, which goes.
  BeginLoadStatus(new CountedBox(&second));
  EXPECT_EQ(first, 1);
  EndLoadStatus();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(GetLoadStatus(), nullptr);
  EndLoadStatus();
  EXPECT_EQ(second, 1);
}
