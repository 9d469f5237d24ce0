/*
 * Covers the array and list containers, with values, strings and typed pointers as elements. Small
 * helpers copy an array into a vector or join a list's strings in either direction, so that whole
 * contents are compared in one step. Lists are walked by position: a call returns the current
 * element and moves the position on, and null marks the end. Several tests pass a container, or an
 * element of it, back to itself, where growth could pull the source away in the middle of the
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Mfc/Afx.h"

namespace {

std::vector<UINT> Items(const CUIntArray& a) {
  std::vector<UINT> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

template <typename LIST>
std::string Forward(const LIST& list) {
  std::string out;
  // GetNext takes the position by reference: it returns the element there and steps pos forward,
  // so the loop needs no step of its own. An empty list starts at null and gives "".
  for (POSITION pos = list.GetHeadPosition(); pos;) out += static_cast<const char*>(list.GetNext(pos));
  return out;
}

template <typename LIST>
std::string Backward(const LIST& list) {
  std::string out;
  for (POSITION pos = list.GetTailPosition(); pos;) out += static_cast<const char*>(list.GetPrev(pos));
  return out;
}

using V = std::vector<UINT>;

TEST(CArrayTest, EditsKeepOrder) {
  CUIntArray a;
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.Add(5), 0);
  EXPECT_EQ(a.Add(7), 1);
  a.InsertAt(0, 1);
  EXPECT_EQ(Items(a), (V{1, 5, 7}));
  // The third argument is a repeat count: two 9s go in at index 1, and 5 and 7 move up by two.
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Items(a), (V{1, 9, 9, 5, 7}));
  a.RemoveAt(1, 2);
  EXPECT_EQ(Items(a), (V{1, 5, 7}));
  a.RemoveAt(0);
  a.SetAt(1, 8);
  a.ElementAt(0) += 1;
  EXPECT_EQ(Items(a), (V{6, 8}));
  EXPECT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a.GetUpperBound(), 1);
  EXPECT_EQ(a.GetData()[1], 8u);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CArrayTest, GrowsWithClearedElements) {
  CUIntArray a;
  // Writing index 3 of an empty array makes its size 4, and the skipped elements 0 to 2 read as
  // zero.
  a.SetAtGrow(3, 4);
  EXPECT_EQ(Items(a), (V{0, 0, 0, 4}));
  a.InsertAt(6, 9);  // past the end: grows to the index first
  EXPECT_EQ(Items(a), (V{0, 0, 0, 4, 0, 0, 9}));
  a.SetSize(2);
  EXPECT_EQ(Items(a), (V{0, 0}));
  // The second argument does not add elements; the size becomes 3 whatever it is.
  a.SetSize(3, 16);
  EXPECT_EQ(Items(a), (V{0, 0, 0}));
}

TEST(CArrayTest, AddsAndCopiesItsOwnElements) {
  CStringArray a;
  a.Add("first");
  // Adding an element of the array itself while it grows must copy it first.
  for (int i = 0; i < 40; ++i) a.Add(a[0]);
  EXPECT_EQ(a.GetSize(), 41);
  EXPECT_STREQ(a[40], "first");
  // a[0] is a reference into storage that may move as the size goes from 41 to 101, so its value
  // must be saved before the growth. The strings skipped over, such as a[99], are empty.
  a.SetAtGrow(100, a[0]);
  EXPECT_STREQ(a[100], "first");
  EXPECT_TRUE(a[99].IsEmpty());
  a.InsertAt(0, a[100], 3);
  EXPECT_STREQ(a[2], "first");

  CUIntArray b, c;
  b.Add(1);
  b.Add(2);
  // Returns the index of the first appended element, 2. Source and target are the same, so the
  // number to copy must be fixed before the array grows.
  EXPECT_EQ(b.Append(b), 2);
  EXPECT_EQ(Items(b), (V{1, 2, 1, 2}));
  c.Add(9);
  c.Copy(b);
  EXPECT_EQ(Items(c), (V{1, 2, 1, 2}));
  // The array goes into itself at index 1: the leading 1, then the old contents 1,2,1,2, then the
  // displaced rest 2,1,2.
  c.InsertAt(1, &c);
  EXPECT_EQ(Items(c), (V{1, 1, 2, 1, 2, 2, 1, 2}));
}

TEST(CArrayTest, TypedPointerArray) {
  int x = 1, y = 2;
  CTypedPtrArray<CPtrArray, int*> a;
  a.Add(&x);
  a.SetAtGrow(2, &y);
  EXPECT_EQ(a.GetAt(0), &x);
  // The gap left by growing from index 0 to index 2 holds a null pointer, so a reader of such an
  // array must expect one.
  EXPECT_EQ(a[1], nullptr);
  EXPECT_EQ(*a[2], 2);
  CPtrArray* untyped = &a;
  EXPECT_EQ(untyped->GetSize(), 3);
}

TEST(CListTest, WalksBothWays) {
  CStringList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail("b");
  list.AddTail("c");
  list.AddHead("a");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Forward(list), "abc");
  EXPECT_EQ(Backward(list), "cba");
  EXPECT_STREQ(list.GetHead(), "a");
  EXPECT_STREQ(list.GetTail(), "c");
}

TEST(CListTest, InsertsAndRemovesAtPositions) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*edit)(CStringList&);
    const char* expected;
  };
  const Case cases[] = {
      {"before head", [](CStringList& l) { l.InsertBefore(l.GetHeadPosition(), "0"); }, "0abc"},
      {"before middle", [](CStringList& l) { l.InsertBefore(l.FindIndex(1), "x"); }, "axbc"},
      {"before null", [](CStringList& l) { l.InsertBefore(nullptr, "0"); }, "0abc"},
      {"after tail", [](CStringList& l) { l.InsertAfter(l.GetTailPosition(), "d"); }, "abcd"},
      {"after middle", [](CStringList& l) { l.InsertAfter(l.FindIndex(1), "x"); }, "abxc"},
      {"after null", [](CStringList& l) { l.InsertAfter(nullptr, "d"); }, "abcd"},
      {"remove head", [](CStringList& l) { l.RemoveAt(l.GetHeadPosition()); }, "bc"},
      {"remove middle", [](CStringList& l) { l.RemoveAt(l.Find("b")); }, "ac"},
      {"remove tail", [](CStringList& l) { l.RemoveAt(l.GetTailPosition()); }, "ab"},
      {"set middle", [](CStringList& l) { l.SetAt(l.FindIndex(1), "B"); }, "aBc"},
      {"remove head value", [](CStringList& l) { EXPECT_STREQ(l.RemoveHead(), "a"); }, "bc"},
      {"remove tail value", [](CStringList& l) { EXPECT_STREQ(l.RemoveTail(), "c"); }, "ab"},
      {"remove all", [](CStringList& l) { l.RemoveAll(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStringList list;
    for (const char* s : {"a", "b", "c"}) list.AddTail(s);
    c.edit(list);
    const std::string expected(c.expected);
    EXPECT_EQ(Forward(list), expected);
    // Walking backwards must give the exact mirror image. An edit that mends only the forward
    // links would pass the check before and fail this one.
    EXPECT_EQ(Backward(list), std::string(expected.rbegin(), expected.rend()));
    EXPECT_EQ(list.GetCount(), static_cast<int>(expected.size()));
  }
}

TEST(CListTest, FindsByValueAndIndex) {
  CStringList list;
  const POSITION first = list.AddTail("x");
  list.AddTail("y");
  const POSITION second = list.AddTail("x");
  EXPECT_EQ(list.Find("x"), first);
  // The search begins after the given position, not at it; that is why it finds the second "x",
  // and why starting from the second finds none.
  EXPECT_EQ(list.Find("x", first), second);
  EXPECT_EQ(list.Find("x", second), nullptr);
  EXPECT_EQ(list.Find("z"), nullptr);
  EXPECT_EQ(list.FindIndex(0), first);
  EXPECT_EQ(list.FindIndex(2), second);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CListTest, CopiesAreDeep) {
  CStringList a;
  a.AddTail("one");
  a.AddTail("two");
  CStringList b(a);
  // GetHead returns a reference, so this assignment changes the element in b, and a must not see
  // it.
  b.GetHead() = "ONE";
  b.AddTail("three");
  EXPECT_EQ(Forward(a), "onetwo");
  EXPECT_EQ(Forward(b), "ONEtwothree");
  a = b;
  EXPECT_EQ(Forward(a), "ONEtwothree");
  CStringList moved(std::move(a));
  EXPECT_EQ(Forward(moved), "ONEtwothree");
  EXPECT_EQ(a.GetCount(), 0);  // NOLINT(bugprone-use-after-move): a moved-from list is empty
}

struct Item {
  int id;
};

TEST(CTypedPtrListTest, RemovingDuringAWalkThatTookTheNextPositionFirst) {
  Item items[5] = {{1}, {2}, {3}, {4}, {5}};
  // The 10 is not an element count: the list holds just the items added below.
  CTypedPtrList<CPtrList, Item*> list(10);
  for (Item& i : items) list.AddTail(&i);
  // The walk takes the next position before handling a node, so that node may go.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // Keeps the node's own position, because GetNext has already moved pos on. Removing here then
    // leaves pos valid for the next round.
    const POSITION here = pos;
    Item* item = list.GetNext(pos);
    if (item->id % 2 == 0) list.RemoveAt(here);
  }
  std::vector<int> ids;
  for (POSITION pos = list.GetTailPosition(); pos;) ids.push_back(list.GetPrev(pos)->id);
  EXPECT_EQ(ids, (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(list.GetHead()->id, 1);
  EXPECT_EQ(list.GetTail()->id, 5);
  EXPECT_EQ(list.GetAt(list.Find(&items[2]))->id, 3);
  EXPECT_EQ(list.Find(&items[1]), nullptr);
  // Only 1, 3 and 5 are left. Putting 2 before 3, 4 after 3 and another 1 at the head gives
  // 1,1,2,3,4,5.
  list.InsertBefore(list.Find(&items[2]), &items[1]);
  list.InsertAfter(list.Find(&items[2]), &items[3]);
  list.AddHead(&items[0]);
  ids.clear();
  for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(list.GetNext(pos)->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list.RemoveHead()->id, 1);
  EXPECT_EQ(list.RemoveTail()->id, 5);
  CPtrList& untyped = list;
  EXPECT_EQ(untyped.GetCount(), 4);
}

}  // namespace
