#pragma once
// The libraries' array with room for N elements inside itself and a heap block beyond that. The
// heap block is the array's own unless it was lent (UseBlock): a lent block is never freed by the
// array. A copy of an array whose elements lie in its own heap block gets a block of its own.
#include <algorithm>
#include <cstddef>

template <typename T, int N>
class CStackArray {
 public:
  static_assert(N > 0);

  CStackArray() = default;
  CStackArray(const CStackArray& other) { CopyFrom(other); }
  CStackArray& operator=(const CStackArray& other) {
    if (this != &other) {
      FreeBlock();
      CopyFrom(other);
    }
    return *this;
  }
  virtual ~CStackArray() { FreeBlock(); }

  int GetSize() const { return mCount; }
  bool IsEmpty() const { return mCount == 0; }
  // The room without growing: N inside, or the heap block's.
  int GetCapacity() const { return mHeap != nullptr ? mHeapCapacity : N; }
  T* GetData() { return mHeap != nullptr ? mHeap : mInline; }
  const T* GetData() const { return mHeap != nullptr ? mHeap : mInline; }
  // The caller keeps the index below the size.
  T& operator[](int index) { return GetData()[index]; }
  const T& operator[](int index) const { return GetData()[index]; }

  // Adds at the end, moving to a (larger) heap block of its own when the room is used up; a lent
  // block does not grow, so false when it is full.
  bool Add(const T& value) {
    if (mCount == GetCapacity() && !Grow()) return false;
    GetData()[mCount++] = value;
    return true;
  }
  // Takes the element at the index out; the last element takes its place.
  void RemoveAt(int index) {
    if (index < 0 || index >= mCount) return;
    GetData()[index] = GetData()[mCount - 1];
    --mCount;
  }
  void RemoveAll() { mCount = 0; }
  // Holds its elements in the lent block (of that many elements) from now on; the elements so far
  // that fit are moved there.
  void UseBlock(T* block, int capacity) {
    const int kept = std::min(mCount, capacity);
    std::copy(GetData(), GetData() + kept, block);
    FreeBlock();
    mHeap = block;
    mHeapCapacity = capacity;
    mCount = kept;
    mLent = 1;
  }
  bool IsBlockLent() const { return mLent != 0; }
  bool UsesHeap() const { return mHeap != nullptr; }

 private:
  bool Grow() {
    if (mLent) return false;
    const int capacity = GetCapacity() * 2;
    T* block = new T[static_cast<std::size_t>(capacity)]();
    std::copy(GetData(), GetData() + mCount, block);
    delete[] mHeap;
    mHeap = block;
    mHeapCapacity = capacity;
    return true;
  }
  void FreeBlock() {
    if (mLent == 0) delete[] mHeap;
    mHeap = nullptr;
    mHeapCapacity = 0;
    mLent = 0;
  }
  void CopyFrom(const CStackArray& other) {
    mCount = other.mCount;
    mLent = other.mLent;
    std::copy(other.mInline, other.mInline + N, mInline);
    if (other.mHeap == nullptr || other.mLent) {
      mHeap = other.mHeap;
      mHeapCapacity = other.mHeapCapacity;
      return;
    }
    mHeap = new T[static_cast<std::size_t>(other.mHeapCapacity)]();
    mHeapCapacity = other.mHeapCapacity;
    std::copy(other.mHeap, other.mHeap + other.mCount, mHeap);
  }

  int mCount = 0;
  int mHeapCapacity = 0;
  unsigned char mLent = 0;
  T mInline[N] = {};
  T* mHeap = nullptr;
};
