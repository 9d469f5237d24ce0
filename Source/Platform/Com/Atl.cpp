/*
 * Provides the module whose count tracks live objects, and forwards IDispatch name lookups and
 * calls to type information fetched for that one call and released afterwards.
 */
#include "Com/Atl.h"

CComModule& AtlModule() {
  static CComModule module;
  return module;
}

HRESULT CComTypeInfoHolder::GetIDsOfNames(LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) const {
  ITypeInfo* info = nullptr;
  const HRESULT hr = GetTI(lcid, &info);
  // A failed lookup gave no reference, so there is nothing to release.
  if (FAILED(hr)) return hr;
  const HRESULT answer = info->GetIDsOfNames(names, count, ids);
  info->Release();
  return answer;
}

HRESULT CComTypeInfoHolder::Invoke(IDispatch* self, DISPID member, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argError) const {
  ITypeInfo* info = nullptr;
  const HRESULT hr = GetTI(lcid, &info);
  if (FAILED(hr)) return hr;
  const HRESULT answer = info->Invoke(self, member, flags, params, result, exception, argError);
  info->Release();
  return answer;
}
