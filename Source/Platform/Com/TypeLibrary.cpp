/*
 * Serves automation calls from compiled-in tables. A process-wide list of registered libraries,
 * guarded by one lock, is searched for an interface, and its table is wrapped in a new type
 * description. That description forwards name lookups and calls to the two table functions, which
 * keep no state and also work directly on a table. A call picks its row, checks the arguments
 * against it and then enters the member through the row's thunk. A library must be registered
 * before its descriptions can be loaded, and its tables must outlive both, since only pointers and
 * references to them are kept.
 */
#include "Com/TypeLibrary.h"

#include <cctype>
#include <mutex>
#include <vector>

#include "Com/Counted.h"

namespace {

using Platform::MemberKind;
using Platform::TypeInterface;
using Platform::TypeLibrary;
using Platform::TypeMember;

std::mutex gLock;
// Built on first use, so a registration made during another file's static initialization still
// finds a constructed list. Callers hold gLock.
std::vector<const TypeLibrary*>& Registered() {
  static std::vector<const TypeLibrary*> libraries;
  return libraries;
}

// A type description handed out by LoadRegTypeInfo: the interface's table.
class TableTypeInfo final : public Platform::Counted<ITypeInfo> {
 public:
  explicit TableTypeInfo(const TypeInterface& table) : mTable(table) {}

  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) override {
    return Platform::TableIdsOfNames(mTable, names, count, ids);
  }
  HRESULT Invoke(PVOID instance, DISPID member, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT* argError) override {
    return Platform::TableInvoke(mTable, static_cast<IDispatch*>(instance), member, flags, params, result, argError);
  }

 private:
  ~TableTypeInfo() = default;
  // Refers to the library's own table, so unregistering the library does not disturb descriptions
  // already handed out.
  const TypeInterface& mTable;
};

bool SameNameIgnoringCase(const char* ascii, LPCOLESTR name) {
  std::size_t i = 0;
  for (; ascii[i] && name[i]; ++i) {
    // Table names are ASCII; refusing wider characters here also keeps the argument of tolower
    // within its defined range.
    if (name[i] > 0x7F) return false;
    if (std::tolower(static_cast<unsigned char>(ascii[i])) != std::tolower(static_cast<int>(name[i]))) return false;
  }
  // Both must end together, so a mere prefix does not match.
  return ascii[i] == 0 && name[i] == 0;
}

// Gathers the rows that share the DISPID, since a property's get and put do, and lets the flags
// choose. Put comes first; a call flagged both method and get reaches the getter when no method
// has that id, and a plain get falls back to the method.
const TypeMember* FindMember(const TypeInterface& table, DISPID member, WORD flags) {
  const TypeMember* method = nullptr;
  const TypeMember* get = nullptr;
  const TypeMember* put = nullptr;
  for (UINT i = 0; i < table.memberCount; ++i) {
    const TypeMember& row = table.members[i];
    if (row.DispId() != member) continue;
    if (row.kind == MemberKind::Method) method = &row;
    if (row.kind == MemberKind::PropertyGet) get = &row;
    if (row.kind == MemberKind::PropertyPut) put = &row;
  }
  if (flags & DISPATCH_PROPERTYPUT) return put;
  if ((flags & DISPATCH_METHOD) && method) return method;
  if (flags & DISPATCH_PROPERTYGET) return get ? get : method;
  return nullptr;
}

// Types are matched, not converted. An empty value stands for a null object.
bool Accepts(VARTYPE expected, const VARIANT& value) {
  switch (expected) {
    case VT_I4: return value.vt == VT_I4 || value.vt == VT_INT;
    case VT_BSTR: return value.vt == VT_BSTR;
    case VT_DISPATCH: return value.vt == VT_DISPATCH || value.vt == VT_EMPTY;
    default: return false;
  }
}

}  // namespace

HRESULT RegisterTypeLib(const TypeLibrary& library) {
  std::lock_guard<std::mutex> hold(gLock);
  auto& libraries = Registered();
  for (const TypeLibrary*& known : libraries) {
    if (known->libid == library.libid && known->major == library.major && known->minor == library.minor) {
      // Overwrites the entry in place, so an id and version is listed once and the latest tables
      // win.
      known = &library;
      return S_OK;
    }
  }
  libraries.push_back(&library);
  return S_OK;
}

// Needs the exact minor version, unlike LoadRegTypeInfo.
HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID) {
  std::lock_guard<std::mutex> hold(gLock);
  auto& libraries = Registered();
  for (auto it = libraries.begin(); it != libraries.end(); ++it) {
    if ((*it)->libid == libid && (*it)->major == major && (*it)->minor == minor) {
      libraries.erase(it);
      return S_OK;
    }
  }
  return TYPE_E_LIBNOTREGISTERED;
}

HRESULT LoadRegTypeInfo(REFGUID libid, WORD major, WORD minor, REFIID iid, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  std::lock_guard<std::mutex> hold(gLock);
  for (const TypeLibrary* library : Registered()) {
    // A newer minor version serves the older one's callers.
    if (library->libid != libid || library->major != major || library->minor < minor) continue;
    for (UINT i = 0; i < library->interfaceCount; ++i) {
      if (library->interfaces[i]->iid != iid) continue;
      *info = new TableTypeInfo(*library->interfaces[i]);
      return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
  }
  return TYPE_E_LIBNOTREGISTERED;
}

namespace Platform {

HRESULT TableIdsOfNames(const TypeInterface& table, LPOLESTR* names, UINT count, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Set before the search, so names that are not found read DISPID_UNKNOWN even on failure.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  const TypeMember* found = nullptr;
  for (UINT i = 0; i < table.memberCount && !found; ++i)
    if (names[0] && SameNameIgnoringCase(table.members[i].name, names[0])) found = &table.members[i];
  if (!found) return DISP_E_UNKNOWNNAME;
  ids[0] = found->DispId();
  // Further names are the member's parameters: their positions.
  HRESULT hr = S_OK;
  for (UINT n = 1; n < count; ++n) {
    const char* list = found->paramNames;
    DISPID position = 0;
    bool matched = false;
    // With the list "a,b,c", looking for "c" passes two names and yields position 2. A name left
    // empty never matches but still counts.
    while (*list && !matched) {
      const char* end = list;
      while (*end && *end != ',') ++end;
      const std::string one(list, end);
      if (!one.empty() && names[n] && SameNameIgnoringCase(one.c_str(), names[n])) matched = true;
      if (!matched) ++position;
      list = *end ? end + 1 : end;
    }
    if (matched)
      ids[n] = position;
    else
      hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT TableInvoke(const TypeInterface& table, IDispatch* self, DISPID member, WORD flags, DISPPARAMS* params,
                    VARIANT* result, UINT* argError) {
  if (!self) return E_POINTER;
  const TypeMember* row = FindMember(table, member, flags);
  if (!row) return DISP_E_MEMBERNOTFOUND;
  const UINT argCount = params ? params->cArgs : 0;
  const UINT namedCount = params ? params->cNamedArgs : 0;
  if (argCount > 0 && !params->rgvarg) return E_INVALIDARG;
  if (row->kind == MemberKind::PropertyPut) {
    if (namedCount != 1 || !params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_PARAMNOTFOUND;
  } else if (namedCount != 0) {
    return DISP_E_NONAMEDARGS;
  }
  if (argCount != row->paramCount) return DISP_E_BADPARAMCOUNT;
  // The caller lays the arguments out last first; the member takes them in order.
  std::vector<VARIANT> args(argCount);
  for (UINT k = 0; k < argCount; ++k) {
    const VARIANT& given = params->rgvarg[argCount - 1 - k];
    if (!Accepts(row->paramTypes[k], given)) {
      // Reported as an index into the caller's reversed array: with three arguments, a bad first
      // one is number 2.
      if (argError) *argError = argCount - 1 - k;
      return DISP_E_TYPEMISMATCH;
    }
    args[k] = given;
    // The thunk reads pdispVal without looking at the type, so an omitted object must become a
    // real null.
    if (given.vt == VT_EMPTY) args[k].pdispVal = nullptr;
  }
  VARIANT out;
  VariantInit(&out);
  const HRESULT hr = row->call(self, args.data(), &out);
  if (result) {
    VariantInit(result);
    *result = out;
  } else {
    // Nobody takes the out-value, so the string or reference it may own is released here.
    VariantClear(&out);
  }
  return hr;
}

}  // namespace Platform
