/*
 * Tests calls that reach a Tally through the type library instead of its vtable: the generated
 * member table, calls by DISPID and by name, refused calls, identity, lifetime and registration.
 * Arguments are packed by Args, sent through Call or Platform::InvokeByName, and the effect is
 * read back from the result or from the object's public fields. The TallyTest fixture registers
 * the library first, and each test must release what it creates or the fixture's lock count check
 * fails.
 */
#include <gtest/gtest.h>

#include "Com/ComChannel.h"
#include "Com/TypeLibrary.h"
#include "TallyObject.h"

namespace ComTests {
namespace {

// A DISPID is the member's id in the table added to a common base, so these offsets must follow
// kTallyMembers.
constexpr DISPID kAdd = Platform::kFirstMemberDispId + 0;
constexpr DISPID kTotal = Platform::kFirstMemberDispId + 1;
constexpr DISPID kLabel = Platform::kFirstMemberDispId + 2;

HRESULT Call(IDispatch* object, DISPID member, WORD flags, DISPPARAMS* params, VARIANT* result,
             UINT* argError = nullptr) {
  // Gives Invoke a place to write the argument index when the test does not ask for it.
  UINT ignored = 0;
  return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, params, result, nullptr,
                        argError ? argError : &ignored);
}

TEST_F(TallyTest, TheTableDescribesTheMembers) {
  EXPECT_EQ(kTallyMembers[0].paramCount, 1u);
  EXPECT_EQ(kTallyMembers[0].paramTypes[0], VT_I4);
  EXPECT_EQ(kTallyMembers[0].retval, VT_EMPTY);
  EXPECT_EQ(kTallyMembers[1].paramCount, 0u);
  EXPECT_EQ(kTallyMembers[1].retval, VT_I4);
  // Row 6 is Join. Its trailing BSTR* out counts as the return value, which leaves two parameters.
  EXPECT_EQ(kTallyMembers[6].paramCount, 2u);
  EXPECT_EQ(kTallyMembers[6].paramTypes[0], VT_BSTR);
  EXPECT_EQ(kTallyMembers[6].paramTypes[1], VT_I4);
  EXPECT_EQ(kTallyMembers[6].retval, VT_BSTR);
  EXPECT_EQ(kTallyMembers[4].retval, VT_DISPATCH);
  EXPECT_EQ(kTallyMembers[3].DispId(), kLabel);
}

TEST_F(TallyTest, MembersAnswerByDispIdAndByName) {
  CComObject<Tally>* tally = NewTally();
  Args add;
  add.Int(5);
  ASSERT_EQ(Call(tally, kAdd, DISPATCH_METHOD, add.Params(), nullptr), S_OK);
  Args more;
  more.Int(7);
  // The odd capitals show that names are matched without regard to case.
  ASSERT_EQ(Platform::InvokeByName(tally, "aDD", DISPATCH_METHOD, more.Params(), nullptr), S_OK);
  VARIANT total;
  // Both flags together are accepted for a property read, and null parameters stand for no
  // arguments. The total is 5 + 7 = 12.
  ASSERT_EQ(Platform::InvokeByName(tally, "Total", DISPATCH_METHOD | DISPATCH_PROPERTYGET, nullptr, &total), S_OK);
  EXPECT_EQ(total.vt, VT_I4);
  EXPECT_EQ(total.lVal, 12);

  Args label;
  label.Text("Links");
  // Params(true) marks the value as the DISPID_PROPERTYPUT named argument; without it a put is
  // refused, as the refusal table below shows.
  ASSERT_EQ(Call(tally, kLabel, DISPATCH_PROPERTYPUT, label.Params(true), nullptr), S_OK);
  VARIANT read;
  ASSERT_EQ(Call(tally, kLabel, DISPATCH_PROPERTYGET, nullptr, &read), S_OK);
  EXPECT_EQ(Platform::AnsiFromBstr(read.bstrVal), "Links");
  // The returned string belongs to the caller, and VariantClear frees it.
  VariantClear(&read);

  Args join;
  join.Text("hole ").Int(18);
  VARIANT joined;
  ASSERT_EQ(Platform::InvokeByName(tally, "Join", DISPATCH_METHOD, join.Params(), &joined), S_OK);
  EXPECT_EQ(Platform::AnsiFromBstr(joined.bstrVal), "hole 18");
  VariantClear(&joined);

  // The first name is the member and the rest are its parameters. In "a,n" the name n has position
  // 1; zz is unknown, so the call fails as a whole yet still fills in the ids it found.
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"join"), const_cast<LPOLESTR>(u"n"), const_cast<LPOLESTR>(u"zz")};
  DISPID ids[3];
  EXPECT_EQ(tally->GetIDsOfNames(IID_NULL, names, 3, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], Platform::kFirstMemberDispId + 5);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], DISPID_UNKNOWN);
  tally->Release();
}

struct Refusal {
  const char* what;
  DISPID member;
  WORD flags;
  int args;    // how many whole numbers (-1: one text instead)
  bool named;  // a DISPID_PROPERTYPUT named argument
  HRESULT expected;
};

TEST_F(TallyTest, RefusedCallsAnswerTheirErrorAndChangeNothing) {
  const Refusal cases[] = {
      {"unknown DISPID", Platform::kFirstMemberDispId + 40, DISPATCH_METHOD, 1, false, DISP_E_MEMBERNOTFOUND},
      {"negative DISPID", -5, DISPATCH_METHOD, 1, false, DISP_E_MEMBERNOTFOUND},
      {"too few arguments", kAdd, DISPATCH_METHOD, 0, false, DISP_E_BADPARAMCOUNT},
      {"too many arguments", kAdd, DISPATCH_METHOD, 2, false, DISP_E_BADPARAMCOUNT},
      {"a text for a number", kAdd, DISPATCH_METHOD, -1, false, DISP_E_TYPEMISMATCH},
      {"named arguments to a method", kAdd, DISPATCH_METHOD, 1, true, DISP_E_NONAMEDARGS},
      {"a put without its named value", kLabel, DISPATCH_PROPERTYPUT, -1, false, DISP_E_PARAMNOTFOUND},
      {"a put of a read-only property", kTotal, DISPATCH_PROPERTYPUT, 1, true, DISP_E_MEMBERNOTFOUND},
      {"no dispatch kind", kAdd, 0, 1, false, DISP_E_MEMBERNOTFOUND},
  };
  // One object serves every row, so a change made by a refused call would also show in the rows
  // after it.
  CComObject<Tally>* tally = NewTally();
  for (const Refusal& c : cases) {
    Args args;
    if (c.args < 0) args.Text("x");
    // Does not run for -1, which leaves the single text as the only argument.
    for (int i = 0; i < c.args; ++i) args.Int(3);
    VARIANT result;
    EXPECT_EQ(Call(tally, c.member, c.flags, args.Params(c.named), &result), c.expected) << c.what;
    EXPECT_EQ(tally->total, 0) << c.what;
    EXPECT_EQ(tally->label, nullptr) << c.what;
  }
  // Starts at 99 so that an index of 0 can only come from Invoke.
  UINT argError = 99;
  Args mismatch;
  // "a" suits the BSTR parameter, but "b" cannot become the number n. DISPPARAMS stores arguments
  // last to first, so "b" sits at index 0.
  mismatch.Text("a").Text("b");
  EXPECT_EQ(Call(tally, Platform::kFirstMemberDispId + 5, DISPATCH_METHOD, mismatch.Params(), nullptr, &argError),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argError, 0u);  // the second argument, which Invoke holds first
  tally->Release();
}

TEST_F(TallyTest, QueryInterfaceAnswersOneIdentity) {
  CComObject<Tally>* tally = NewTally();
  void* asUnknown = nullptr;
  void* asDispatch = nullptr;
  void* asTally = nullptr;
  ASSERT_EQ(tally->QueryInterface(IID_IUnknown, &asUnknown), S_OK);
  ASSERT_EQ(tally->QueryInterface(IID_IDispatch, &asDispatch), S_OK);
  ASSERT_EQ(tally->QueryInterface(IID_ITally, &asTally), S_OK);
  EXPECT_EQ(asUnknown, asDispatch);
  EXPECT_EQ(asDispatch, asTally);
  // Starts out non-null to show that a failed query clears the pointer.
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(tally->QueryInterface(LIBID_TallyLib, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(tally->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
  // NewTally gave one reference and the three successful queries added three; this release takes 4
  // down to 3, and three more finish the object.
  EXPECT_EQ(tally->Release(), 3u);
  tally->Release();
  tally->Release();
  tally->Release();
}

TEST_F(TallyTest, LiveObjectsHoldTheModuleLock) {
  CComObject<Tally>* a = NewTally();
  CComObject<Tally>* b = NewTally();
  IDispatch* child = nullptr;
  ASSERT_EQ(a->get_Child(&child), S_OK);
  // Three objects are alive: a, b and the child that get_Child created.
  EXPECT_EQ(AtlModule().GetLockCount(), locksBefore + 3);
  a->Release();  // the child lives on in the caller's hands
  EXPECT_EQ(AtlModule().GetLockCount(), locksBefore + 2);
  child->Release();
  b->Release();
  EXPECT_EQ(AtlModule().GetLockCount(), locksBefore);
}

TEST_F(TallyTest, WithoutItsRegisteredLibraryAnObjectServesNoDispatch) {
  CComObject<Tally>* tally = NewTally();
  // The object was created while the library was registered, so the error shows that registration
  // matters at the time of the call.
  UnRegisterTypeLib(LIBID_TallyLib, 1, 0, 1033);
  Args add;
  add.Int(1);
  EXPECT_EQ(Call(tally, kAdd, DISPATCH_METHOD, add.Params(), nullptr), TYPE_E_LIBNOTREGISTERED);
  ITypeInfo* info = nullptr;
  EXPECT_EQ(tally->GetTypeInfo(0, 0, &info), TYPE_E_LIBNOTREGISTERED);
  RegisterTypeLib(kTallyLib);
  RegisterTypeLib(kTallyLib);  // again is no error
  ASSERT_EQ(tally->GetTypeInfo(0, 0, &info), S_OK);
  // Here the type information makes the call on the instance it is handed. The total of 1 also
  // proves that the refused call above added nothing.
  EXPECT_EQ(
      info->Invoke(static_cast<IDispatch*>(tally), kAdd, DISPATCH_METHOD, add.Params(), nullptr, nullptr, nullptr),
      S_OK);
  info->Release();
  EXPECT_EQ(tally->total, 1);
  // The object has a single type description, at index 0.
  EXPECT_EQ(tally->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
  tally->Release();
}

}  // namespace
}  // namespace ComTests
