/*
 * Tests the reference counting that Platform::Counted gives an object with two interfaces. One
 * count serves both, and the object reports its own end through a flag that belongs to the test
 * and must outlive it.
 */
#include <gtest/gtest.h>

#include "Com/Counted.h"

namespace {

// Two interfaces of one object, and a flag its destructor sets, so the test sees when it goes.
struct IFirst : IUnknown {
  virtual int First() = 0;
};
struct ISecond : IUnknown {
  virtual int Second() = 0;
};
constexpr IID kIidFirst = {0x1, 0x2, 0x3, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID kIidSecond = {0x1, 0x2, 0x3, {8, 7, 6, 5, 4, 3, 2, 1}};

class Both final : public Platform::Counted<IFirst, ISecond> {
 public:
  explicit Both(bool& gone) : mGone(gone) {}
  int First() override { return 1; }
  int Second() override { return 2; }

 private:
  // Private, so that a test cannot delete the object directly; it has to go through Release.
  ~Both() override { mGone = true; }
  void* Find(REFIID iid) override {
    // The casts matter: each interface has its own address inside the object, and the wrong one
    // behind a void pointer would call through the wrong table.
    if (iid == kIidFirst) return static_cast<IFirst*>(this);
    if (iid == kIidSecond) return static_cast<ISecond*>(this);
    return nullptr;
  }
  bool& mGone;
};

TEST(CountedTest, EachInterfaceAnsweredAddsOneReferenceAndTheLastReleaseDeletesTheObjectOnce) {
  bool gone = false;
  auto* both = new Both(gone);
  void* unknown = nullptr;
  void* second = nullptr;
  ASSERT_EQ(both->QueryInterface(IID_IUnknown, &unknown), S_OK);
  ASSERT_EQ(both->QueryInterface(kIidSecond, &second), S_OK);
  EXPECT_EQ(unknown, static_cast<IFirst*>(both));
  EXPECT_EQ(static_cast<ISecond*>(second)->Second(), 2);
  // Released through the second interface: the one count serves every interface.
  EXPECT_EQ(static_cast<ISecond*>(second)->Release(), 2u);
  EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 1u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(both->Release(), 0u);
  EXPECT_TRUE(gone);
}

TEST(CountedTest, AnUnknownInterfaceOrNoOutputIsRefusedWithoutAReference) {
  bool gone = false;
  auto* both = new Both(gone);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(both->QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(both->QueryInterface(kIidFirst, nullptr), E_POINTER);
  // Reaching 0 at once shows that neither refusal left a reference behind.
  EXPECT_EQ(both->Release(), 0u);
  EXPECT_TRUE(gone);
}

}  // namespace
