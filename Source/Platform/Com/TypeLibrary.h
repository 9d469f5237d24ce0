#pragma once
// Type libraries as compiled-in tables. A library lists its dual interfaces;
// an interface lists its members in declaration order, each with its kind, its
// input parameters and its out-value (the last parameter, out and retval).
// The member with index i has DISPID 0x60020000 + i; a property's get and put
// share an index. RegisterTypeLib makes a library known to the process, and
// dispatch calls are then served from its tables (GetIDsOfNames, Invoke).
//
// DispMember<&IFace::Member> derives a member's parameter types and its call
// from the member function itself, so a table cannot disagree with the
// interface it describes.
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "Com/Automation.h"

namespace Platform {

constexpr DISPID kFirstMemberDispId = 0x60020000;

enum class MemberKind : WORD {
  Method = DISPATCH_METHOD,
  PropertyGet = DISPATCH_PROPERTYGET,
  PropertyPut = DISPATCH_PROPERTYPUT,
};

// Calls the member on self with its input arguments in declaration order,
// already of the member's types; the out-value, if any, goes to result.
using MemberCall = HRESULT (*)(IDispatch* self, const VARIANT* args, VARIANT* result);

struct TypeMember {
  const char* name;
  MemberKind kind;
  int index;
  const char* paramNames;  // input parameters' names, separated by commas
  const VARTYPE* paramTypes;
  UINT paramCount;
  VARTYPE retval;  // VT_EMPTY: none
  MemberCall call;

  DISPID DispId() const { return kFirstMemberDispId + index; }
};

struct TypeInterface {
  const char* name;
  IID iid;
  const char* helpString;
  const TypeMember* members;
  UINT memberCount;
};

struct TypeLibrary {
  const char* name;
  GUID libid;
  WORD major;
  WORD minor;
  LCID lcid;
  const char* helpString;
  const TypeInterface* const* interfaces;
  UINT interfaceCount;
};

}  // namespace Platform

// Our form of registration: the library's tables, not a file. Registering the
// same library again is no error.
HRESULT RegisterTypeLib(const Platform::TypeLibrary& library);
HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid);
// The type description of an interface of a registered library (a new
// reference); TYPE_E_LIBNOTREGISTERED or TYPE_E_ELEMENTNOTFOUND otherwise.
HRESULT LoadRegTypeInfo(REFGUID libid, WORD major, WORD minor, REFIID iid, ITypeInfo** info);

namespace Platform {

// Dispatch served from an interface's table.
HRESULT TableIdsOfNames(const TypeInterface& table, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT TableInvoke(const TypeInterface& table, IDispatch* self, DISPID member, WORD flags, DISPPARAMS* params,
                    VARIANT* result, UINT* argError);

// ---- member thunks ----

template <class T>
struct DispInType;
template <>
struct DispInType<LONG> {
  static constexpr VARTYPE kType = VT_I4;
  static LONG From(const VARIANT& v) { return v.lVal; }
};
template <>
struct DispInType<BSTR> {
  static constexpr VARTYPE kType = VT_BSTR;
  static BSTR From(const VARIANT& v) { return v.bstrVal; }
};
template <>
struct DispInType<IDispatch*> {
  static constexpr VARTYPE kType = VT_DISPATCH;
  static IDispatch* From(const VARIANT& v) { return v.pdispVal; }
};

template <class T>
struct DispOutType;
template <>
struct DispOutType<LONG*> {
  using Value = LONG;
  static constexpr VARTYPE kType = VT_I4;
  static void To(VARIANT& v, LONG x) { v.lVal = x; }
};
template <>
struct DispOutType<BSTR*> {
  using Value = BSTR;
  static constexpr VARTYPE kType = VT_BSTR;
  static void To(VARIANT& v, BSTR x) { v.bstrVal = x; }
};
template <>
struct DispOutType<IDispatch**> {
  using Value = IDispatch*;
  static constexpr VARTYPE kType = VT_DISPATCH;
  static void To(VARIANT& v, IDispatch* x) { v.pdispVal = x; }
};

template <class T>
constexpr bool kIsOutParam = std::is_pointer_v<T> && !std::is_same_v<T, BSTR> && !std::is_same_v<T, IDispatch*>;

template <class... A>
struct LastParam {
  using Type = void;
};
template <class A0, class... A>
struct LastParam<A0, A...> {
  using Type = std::conditional_t<sizeof...(A) == 0, A0, typename LastParam<A...>::Type>;
};

template <auto Method>
struct DispThunk;

template <class I, class... A, HRESULT (I::*Method)(A...)>
struct DispThunk<Method> {
  using Last = typename LastParam<A...>::Type;
  static constexpr bool kHasOut = kIsOutParam<Last>;
  static constexpr UINT kInCount = kHasOut ? sizeof...(A) - 1 : sizeof...(A);

  static constexpr std::array<VARTYPE, sizeof...(A) + 1> InTypes() {
    std::array<VARTYPE, sizeof...(A) + 1> types{};
    UINT i = 0;
    ((types[i++] = InTypeOf<A>()), ...);
    return types;
  }
  static constexpr VARTYPE RetType() {
    if constexpr (kHasOut)
      return DispOutType<Last>::kType;
    else
      return VT_EMPTY;
  }
  static constexpr std::array<VARTYPE, sizeof...(A) + 1> kTypes = InTypes();

  static HRESULT Call(IDispatch* self, const VARIANT* args, VARIANT* result) {
    return Invoke(static_cast<I*>(self), args, result, std::make_index_sequence<sizeof...(A)>{});
  }

 private:
  template <class T>
  static constexpr VARTYPE InTypeOf() {
    if constexpr (kIsOutParam<T>)
      return VT_EMPTY;
    else
      return DispInType<T>::kType;
  }
  template <std::size_t K, class T, class V>
  static T ArgOrOut(const VARIANT* args, V* out) {
    if constexpr (kIsOutParam<T>)
      return out;
    else
      return DispInType<T>::From(args[K]);
  }
  template <std::size_t... K>
  static HRESULT Invoke(I* object, const VARIANT* args, VARIANT* result, std::index_sequence<K...>) {
    if constexpr (kHasOut) {
      typename DispOutType<Last>::Value value{};
      const HRESULT hr = (object->*Method)(ArgOrOut<K, A>(args, &value)...);
      if (SUCCEEDED(hr)) {
        result->vt = DispOutType<Last>::kType;
        DispOutType<Last>::To(*result, value);
      }
      return hr;
    } else {
      (void)result;
      return (object->*Method)(DispInType<A>::From(args[K])...);
    }
  }
};

constexpr UINT CountParamNames(const char* names) {
  if (!names || !*names) return 0;
  UINT count = 1;
  for (const char* c = names; *c; ++c)
    if (*c == ',') ++count;
  return count;
}

// One table row: the member's name, kind, index and its input parameters'
// names separated by commas ("" for none; a name may be left empty).
template <auto Method>
constexpr TypeMember DispMember(const char* name, MemberKind kind, int index, const char* paramNames) {
  using Thunk = DispThunk<Method>;
  if (CountParamNames(paramNames) != Thunk::kInCount && !(Thunk::kInCount == 1 && !*paramNames))
    throw "one name for each input parameter";
  return TypeMember{name,        kind, index, paramNames, Thunk::kTypes.data(), Thunk::kInCount, Thunk::RetType(),
                    &Thunk::Call};
}

}  // namespace Platform
