/*
 * Supplies a COM object that the automation tests can call through its vtable or through
 * IDispatch, together with the static tables that describe it as a type library. kTallyMembers
 * feeds kTally, which feeds kTallyLib, and the fixture registers that library before a test body
 * runs and unregisters it afterwards. Live objects raise the module lock count, so the fixture
 * compares the count before and after a test to catch a reference that was not released.
 */
#pragma once
// A small dual-interface object for the automation tests: a running total,
// a label property, a child object of the same kind, and a slot that holds an
// object passed in. Its type library is registered by the fixture.
#include <gtest/gtest.h>

#include "Com/Atl.h"
#include "Support/DispatchArgs.h"

namespace ComTests {

inline constexpr GUID LIBID_TallyLib = {0x0A11CE00, 0x1234, 0x4321, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
inline constexpr IID IID_ITally = {0x0A11CE01, 0x1234, 0x4321, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};

// The trailing numbers are the ids that kTallyMembers repeats. Both Label accessors carry 2
// because a property has one DISPID for reading and writing.
struct ITally : IDispatch {
  virtual HRESULT Add(LONG amount) = 0;                 // 0
  virtual HRESULT get_Total(LONG* total) = 0;           // 1
  virtual HRESULT get_Label(BSTR* label) = 0;           // 2
  virtual HRESULT put_Label(BSTR label) = 0;            // 2
  virtual HRESULT get_Child(IDispatch** child) = 0;     // 3
  virtual HRESULT Keep(IDispatch* object) = 0;          // 4
  virtual HRESULT Join(BSTR a, LONG n, BSTR* out) = 0;  // 5

 protected:
  // Protected and not virtual, so nobody can delete an object through an ITally pointer; its life
  // ends through Release.
  ~ITally() = default;
};

class Tally : public IDispatchImpl<ITally, &IID_ITally, &LIBID_TallyLib, 1, 0>,
              public CComObjectRootEx<CComSingleThreadModel>,
              public CComCoClass<Tally, &GUID_NULL> {
 public:
  ~Tally() {
    // Drops just this object's own reference; a child that a caller still holds lives on.
    if (child) child->Release();
    if (kept) kept->Release();
    SysFreeString(label);
  }
  HRESULT Add(LONG amount) override {
    total += amount;
    return S_OK;
  }
  HRESULT get_Total(LONG* out) override {
    if (!out) return E_POINTER;
    *out = total;
    return S_OK;
  }
  // The caller owns the returned copy and must free it. Copying by SysStringLen keeps any embedded
  // null characters.
  HRESULT get_Label(BSTR* out) override {
    *out = label ? SysAllocStringLen(label, SysStringLen(label)) : nullptr;
    return S_OK;
  }
  // Stores a copy, so the caller still owns value; null clears the label.
  HRESULT put_Label(BSTR value) override {
    SysFreeString(label);
    label = value ? SysAllocStringLen(value, SysStringLen(value)) : nullptr;
    return S_OK;
  }
  HRESULT get_Child(IDispatch** out) override;
  HRESULT Keep(IDispatch* object) override {
    // AddRef comes before Release so that keeping the object already in the slot cannot drop its
    // last reference. Null just empties the slot.
    if (object) object->AddRef();
    if (kept) kept->Release();
    kept = object;
    return S_OK;
  }
  HRESULT Join(BSTR a, LONG n, BSTR* out) override {
    const std::string text = Platform::AnsiFromBstr(a) + std::to_string(n);
    *out = Platform::BstrFromAnsi(text.c_str());
    return S_OK;
  }

  LONG total = 0;
  BSTR label = nullptr;
  CComObject<Tally>* child = nullptr;
  IDispatch* kept = nullptr;
};

// Makes the child on the first call and hands out the same one later. CreateInstance leaves the
// count at zero, so AddRef takes this object's own reference and QueryInterface adds the caller's.
inline HRESULT Tally::get_Child(IDispatch** out) {
  if (!child) {
    CComObject<Tally>::CreateInstance(&child);
    child->AddRef();
  }
  return child->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
}

using Platform::DispMember;
using Platform::MemberKind;
// DispMember takes the types from the method pointer. Label fills two rows, so from the put
// onwards a row's position is one more than its id: Join is row 6 with id 5.
inline constexpr Platform::TypeMember kTallyMembers[] = {
    DispMember<&ITally::Add>("Add", MemberKind::Method, 0, "amount"),
    DispMember<&ITally::get_Total>("Total", MemberKind::PropertyGet, 1, ""),
    DispMember<&ITally::get_Label>("Label", MemberKind::PropertyGet, 2, ""),
    DispMember<&ITally::put_Label>("Label", MemberKind::PropertyPut, 2, "label"),
    DispMember<&ITally::get_Child>("Child", MemberKind::PropertyGet, 3, ""),
    DispMember<&ITally::Keep>("Keep", MemberKind::Method, 4, "object"),
    DispMember<&ITally::Join>("Join", MemberKind::Method, 5, "a,n"),
};
// The 7 counts table rows, not distinct ids, and must change with the table.
inline constexpr Platform::TypeInterface kTally = {"ITally", IID_ITally, "", kTallyMembers, 7};
inline constexpr const Platform::TypeInterface* kTallyInterfaces[] = {&kTally};
inline constexpr Platform::TypeLibrary kTallyLib = {"TallyLib", LIBID_TallyLib, 1, 0, 1033, "", kTallyInterfaces, 1};

// A fresh tally with one reference.
inline CComObject<Tally>* NewTally() {
  CComObject<Tally>* tally = nullptr;
  CComObject<Tally>::CreateInstance(&tally);
  tally->AddRef();
  return tally;
}

// Registers the tally library; at the end no object may be left alive.
class TallyTest : public ::testing::Test {
 protected:
  TallyTest() : locksBefore(AtlModule().GetLockCount()) { RegisterTypeLib(kTallyLib); }
  ~TallyTest() override {
    EXPECT_EQ(AtlModule().GetLockCount(), locksBefore);
    UnRegisterTypeLib(LIBID_TallyLib, 1, 0, 1033);
  }
  LONG locksBefore;
};

using Args = Support::DispatchArgs;

}  // namespace ComTests
