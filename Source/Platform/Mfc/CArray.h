#pragma once
// The class library's growable arrays. Indexes are int; an index outside the
// array is a caller's fault (asserted). New elements are value-initialised
// (zero for numbers and pointers), as the class library clears them.
#include <cassert>
#include <utility>
#include <vector>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;

  int GetSize() const { return static_cast<int>(mData.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return mData.empty(); }

  // The grow-by hint of the class library does not change what is stored.
  void SetSize(int newSize, int growBy = -1) {
    (void)growBy;
    assert(newSize >= 0);
    mData.resize(static_cast<size_t>(newSize < 0 ? 0 : newSize));
  }
  void FreeExtra() { mData.shrink_to_fit(); }
  void RemoveAll() { mData.clear(); }

  const TYPE& GetAt(int index) const { return mData[Checked(index)]; }
  void SetAt(int index, ARG_TYPE element) { mData[Checked(index)] = element; }
  TYPE& ElementAt(int index) { return mData[Checked(index)]; }
  const TYPE& ElementAt(int index) const { return mData[Checked(index)]; }
  TYPE& operator[](int index) { return ElementAt(index); }
  const TYPE& operator[](int index) const { return GetAt(index); }

  // The elements in order; null when the array is empty.
  TYPE* GetData() { return mData.empty() ? nullptr : mData.data(); }
  const TYPE* GetData() const { return mData.empty() ? nullptr : mData.data(); }

  // Stores the element at index, growing the array when index is past the end.
  void SetAtGrow(int index, ARG_TYPE element) {
    assert(index >= 0);
    if (index < 0) return;
    TYPE value(element);  // the argument may live in this array
    if (index >= GetSize()) mData.resize(static_cast<size_t>(index) + 1);
    mData[static_cast<size_t>(index)] = std::move(value);
  }

  // Appends the element; answers its index.
  int Add(ARG_TYPE element) {
    mData.push_back(TYPE(element));
    return GetUpperBound();
  }

  // Inserts count copies before index; an index past the end first grows the array to it.
  void InsertAt(int index, ARG_TYPE element, int count = 1) {
    assert(index >= 0 && count >= 0);
    if (index < 0 || count <= 0) return;
    TYPE value(element);
    if (index > GetSize()) mData.resize(static_cast<size_t>(index));
    mData.insert(mData.begin() + index, static_cast<size_t>(count), value);
  }
  void InsertAt(int startIndex, const CArray* other) {
    assert(other && startIndex >= 0);
    if (!other || startIndex < 0) return;
    std::vector<TYPE> copy(other->mData);  // other may be this array
    if (startIndex > GetSize()) mData.resize(static_cast<size_t>(startIndex));
    mData.insert(mData.begin() + startIndex, copy.begin(), copy.end());
  }

  void RemoveAt(int index, int count = 1) {
    assert(index >= 0 && count >= 0 && index + count <= GetSize());
    if (index < 0 || count <= 0 || index >= GetSize()) return;
    const int end = index + count < GetSize() ? index + count : GetSize();
    mData.erase(mData.begin() + index, mData.begin() + end);
  }

  // Appends the other array's elements; answers the index of the first one appended.
  int Append(const CArray& other) {
    const int first = GetSize();
    std::vector<TYPE> copy(other.mData);  // other may be this array
    mData.insert(mData.end(), copy.begin(), copy.end());
    return first;
  }
  void Copy(const CArray& other) {
    if (&other != this) mData = other.mData;
  }

 private:
  size_t Checked(int index) const {
    assert(index >= 0 && index < GetSize());
    return static_cast<size_t>(index);
  }

  std::vector<TYPE> mData;
};

class CUIntArray : public CArray<UINT, UINT> {};
class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};

// A pointer array of one element type over CPtrArray.
template <typename BASE_CLASS, typename TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(int index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
  TYPE operator[](int index) const { return GetAt(index); }
  void SetAt(int index, TYPE element) { BASE_CLASS::SetAt(index, element); }
  void SetAtGrow(int index, TYPE element) { BASE_CLASS::SetAtGrow(index, element); }
  int Add(TYPE element) { return BASE_CLASS::Add(element); }
  void InsertAt(int index, TYPE element, int count = 1) { BASE_CLASS::InsertAt(index, element, count); }
};
