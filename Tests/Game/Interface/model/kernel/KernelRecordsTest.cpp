/*
 * Holds the small kernel records to their shape: copying a record carries its words from first to
 * last, and static assertions stop the build when a listed type changes kind.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "Utils/UtilsRecords.h"
#include "model/kernel/KernelRecords.h"

namespace {

TEST(KernelRecordsTest, TheTimersRecordCopiesItsFourWordsAndTheEmptyRecordsHoldNothing) {
  FREQ_INFO frequency;
  frequency.words[0] = 1;
  frequency.words[3] = 0xFFFFFFFFu;
  FREQ_INFO copy;
  copy = frequency;
  EXPECT_EQ(copy.words[0], 1u);
  EXPECT_EQ(copy.words[3], 0xFFFFFFFFu);
  // std::is_empty fails as soon as a type gains a data member or a virtual function.
  static_assert(std::is_empty_v<CDirectSound> && std::is_empty_v<PointUtils> &&
                std::is_empty_v<TBFileCompressionMethods> && std::is_empty_v<TSharedAllocator> &&
                std::is_empty_v<TStandardAllocator>);
  static_assert(std::is_abstract_v<CKernel> && std::has_virtual_destructor_v<ConsoleCharModule>);
  // The standard allocator's memory goes back through the global deallocation (the sanitizer checks the pairing).
  TStandardAllocator::operator delete(::operator new(32));
}

}  // namespace
