#pragma once
// The class library's doubly linked lists. A POSITION names one node; it stays
// valid until that node is removed. A null POSITION ends a walk.
#include <cassert>
#include <utility>

#include "Mfc/CString.h"

namespace Platform {
struct ListPosition;  // never defined: positions are opaque
}
using POSITION = Platform::ListPosition*;

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList {
 public:
  // The block size of the class library's node allocator; nodes here are allocated one by one.
  explicit CList(int blockSize = 10) { (void)blockSize; }
  CList(const CList& other) { AppendAll(other); }
  CList(CList&& other) noexcept { Steal(other); }
  CList& operator=(const CList& other) {
    if (&other != this) {
      CList copy(other);
      RemoveAll();
      Steal(copy);
    }
    return *this;
  }
  CList& operator=(CList&& other) noexcept {
    if (&other != this) {
      RemoveAll();
      Steal(other);
    }
    return *this;
  }
  ~CList() { RemoveAll(); }

  int GetCount() const { return mCount; }
  int GetSize() const { return mCount; }
  bool IsEmpty() const { return mCount == 0; }

  // The list must not be empty.
  TYPE& GetHead() { return Checked(mHead)->data; }
  const TYPE& GetHead() const { return Checked(mHead)->data; }
  TYPE& GetTail() { return Checked(mTail)->data; }
  const TYPE& GetTail() const { return Checked(mTail)->data; }
  TYPE RemoveHead() {
    Node* node = Checked(mHead);
    TYPE value(std::move(node->data));
    Unlink(node);
    return value;
  }
  TYPE RemoveTail() {
    Node* node = Checked(mTail);
    TYPE value(std::move(node->data));
    Unlink(node);
    return value;
  }

  POSITION AddHead(ARG_TYPE element) { return Link(new Node{TYPE(element)}, nullptr, mHead); }
  POSITION AddTail(ARG_TYPE element) { return Link(new Node{TYPE(element)}, mTail, nullptr); }
  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION pos, ARG_TYPE element) {
    Node* at = ToNode(pos);
    return Link(new Node{TYPE(element)}, at ? at->prev : nullptr, at ? at : mHead);
  }
  POSITION InsertAfter(POSITION pos, ARG_TYPE element) {
    Node* at = ToNode(pos);
    return Link(new Node{TYPE(element)}, at ? at : mTail, at ? at->next : nullptr);
  }

  void RemoveAt(POSITION pos) { Unlink(Checked(ToNode(pos))); }
  void RemoveAll() {
    while (mHead) Unlink(mHead);
  }

  POSITION GetHeadPosition() const { return ToPosition(mHead); }
  POSITION GetTailPosition() const { return ToPosition(mTail); }
  // The element at pos; pos moves to the next (previous) node, null past the end.
  TYPE& GetNext(POSITION& pos) { return Step(pos, &Node::next)->data; }
  const TYPE& GetNext(POSITION& pos) const { return Step(pos, &Node::next)->data; }
  TYPE& GetPrev(POSITION& pos) { return Step(pos, &Node::prev)->data; }
  const TYPE& GetPrev(POSITION& pos) const { return Step(pos, &Node::prev)->data; }
  TYPE& GetAt(POSITION pos) { return Checked(ToNode(pos))->data; }
  const TYPE& GetAt(POSITION pos) const { return Checked(ToNode(pos))->data; }
  void SetAt(POSITION pos, ARG_TYPE element) { Checked(ToNode(pos))->data = element; }

  // The first node after startAfter (from the head when null) equal to value, or null.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    Node* node = startAfter ? ToNode(startAfter)->next : mHead;
    for (; node; node = node->next) {
      if (node->data == value) return ToPosition(node);
    }
    return nullptr;
  }
  // The node at a zero-based index, or null when the index is outside the list.
  POSITION FindIndex(int index) const {
    if (index < 0 || index >= mCount) return nullptr;
    Node* node = mHead;
    while (index-- > 0) node = node->next;
    return ToPosition(node);
  }

 private:
  struct Node {
    TYPE data;
    Node* prev = nullptr;
    Node* next = nullptr;
  };

  static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* Checked(Node* node) {
    assert(node && "empty list or null position");
    return node;
  }
  static Node* Step(POSITION& pos, Node* Node::*link) {
    Node* node = Checked(ToNode(pos));
    pos = ToPosition(node->*link);
    return node;
  }

  POSITION Link(Node* node, Node* prev, Node* next) {
    node->prev = prev;
    node->next = next;
    (prev ? prev->next : mHead) = node;
    (next ? next->prev : mTail) = node;
    ++mCount;
    return ToPosition(node);
  }
  void Unlink(Node* node) {
    (node->prev ? node->prev->next : mHead) = node->next;
    (node->next ? node->next->prev : mTail) = node->prev;
    --mCount;
    delete node;
  }
  void AppendAll(const CList& other) {
    for (Node* n = other.mHead; n; n = n->next) AddTail(n->data);
  }
  void Steal(CList& other) {
    mHead = std::exchange(other.mHead, nullptr);
    mTail = std::exchange(other.mTail, nullptr);
    mCount = std::exchange(other.mCount, 0);
  }

  Node* mHead = nullptr;
  Node* mTail = nullptr;
  int mCount = 0;
};

class CPtrList : public CList<void*, void*> {
 public:
  explicit CPtrList(int blockSize = 10) : CList(blockSize) {}
};

class CStringList : public CList<CString, const CString&> {
 public:
  explicit CStringList(int blockSize = 10) : CList(blockSize) {}
};

// A pointer list of one element type over CPtrList; elements are answered by value.
template <typename BASE_CLASS, typename TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  explicit CTypedPtrList(int blockSize = 10) : BASE_CLASS(blockSize) {}

  TYPE GetHead() const { return Typed(BASE_CLASS::GetHead()); }
  TYPE GetTail() const { return Typed(BASE_CLASS::GetTail()); }
  TYPE RemoveHead() { return Typed(BASE_CLASS::RemoveHead()); }
  TYPE RemoveTail() { return Typed(BASE_CLASS::RemoveTail()); }
  TYPE GetNext(POSITION& pos) const { return Typed(BASE_CLASS::GetNext(pos)); }
  TYPE GetPrev(POSITION& pos) const { return Typed(BASE_CLASS::GetPrev(pos)); }
  TYPE GetAt(POSITION pos) const { return Typed(BASE_CLASS::GetAt(pos)); }
  void SetAt(POSITION pos, TYPE element) { BASE_CLASS::SetAt(pos, Untyped(element)); }
  POSITION AddHead(TYPE element) { return BASE_CLASS::AddHead(Untyped(element)); }
  POSITION AddTail(TYPE element) { return BASE_CLASS::AddTail(Untyped(element)); }
  POSITION InsertBefore(POSITION pos, TYPE element) { return BASE_CLASS::InsertBefore(pos, Untyped(element)); }
  POSITION InsertAfter(POSITION pos, TYPE element) { return BASE_CLASS::InsertAfter(pos, Untyped(element)); }
  POSITION Find(TYPE element, POSITION startAfter = nullptr) const {
    return BASE_CLASS::Find(Untyped(element), startAfter);
  }

 private:
  static TYPE Typed(void* p) { return static_cast<TYPE>(p); }
  static void* Untyped(TYPE p) { return const_cast<void*>(static_cast<const void*>(p)); }
};
