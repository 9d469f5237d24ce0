#pragma once
// Arguments for a dispatch call, given first one first (Invoke takes them
// last first); they are freed with the list.
#include <string>
#include <vector>

#include "Com/Automation.h"

namespace Support {

class DispatchArgs {
 public:
  DispatchArgs() = default;
  DispatchArgs(const DispatchArgs&) = delete;
  DispatchArgs& operator=(const DispatchArgs&) = delete;
  ~DispatchArgs() {
    for (VARIANT& v : values) VariantClear(&v);
  }

  DispatchArgs& Int(LONG n) {
    VARIANT& v = Next(VT_I4);
    v.lVal = n;
    return *this;
  }
  // Null gives a null text.
  DispatchArgs& Text(const char* text) {
    VARIANT& v = Next(VT_BSTR);
    v.bstrVal = text ? Platform::BstrFromAnsi(text) : nullptr;
    return *this;
  }
  DispatchArgs& Text(const std::string& text) { return Text(text.c_str()); }
  // One more reference on the object.
  DispatchArgs& Object(IDispatch* object) {
    VARIANT& v = Next(VT_DISPATCH);
    v.pdispVal = object;
    if (object) object->AddRef();
    return *this;
  }
  // A property put's value carries the DISPID_PROPERTYPUT name.
  DISPPARAMS* Params(bool asPut = false) {
    params = DISPPARAMS{values.data(), asPut ? &put : nullptr, static_cast<UINT>(values.size()), asPut ? 1u : 0u};
    return &params;
  }

  std::vector<VARIANT> values;

 private:
  VARIANT& Next(VARTYPE type) {
    VARIANT v;
    VariantInit(&v);
    v.vt = type;
    values.insert(values.begin(), v);
    return values.front();
  }

  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
};

}  // namespace Support
