/*
 * Answers the registry calls from a tree of keys reached through ReadRegistry and ChangeRegistry.
 * A call checks its arguments, has Resolve turn the handle into a root, a path and rights, then
 * works on the key at that path inside a ReadAt or ChangeAt callback. Callbacks that write report
 * through changed whether they altered the tree. Handles made by opening or creating live in the
 * kernel object table until RegCloseKey; the two root keys are constants with no entry there.
 */
#include "Win32/Registry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Host/RegistryStore.h"
#include "Win32/Sync.h"

namespace {

using Platform::RegistryKey;
using Platform::RegistryRoot;
using Platform::RegistryValue;

// What an open key handle names. Handles keep the path, not the key, so they
// follow the latest file and notice when another process deleted the key.
struct OpenKey {
  RegistryRoot root = RegistryRoot::CurrentUser;
  std::vector<std::string> path;  // names as they were found
  // The rights asked for when the handle was made; Resolve tests them on later use.
  REGSAM access = 0;
};

// An open key lives in the kernel object table, as Windows keeps its keys.
struct KeyObject final : Platform::KernelObject {
  explicit KeyObject(OpenKey opened) : key(std::move(opened)) {}
  OpenKey key;
};

// Given to the root keys, so the check in Resolve passes whatever right a call needs.
constexpr REGSAM kEveryRight = ~REGSAM{0};

LONG Result(DWORD error) { return static_cast<LONG>(error); }

// The cast gives null for a handle of another kind of kernel object, so such a handle is refused
// like an unknown one.
KeyObject* FindKey(HKEY key) {
  return dynamic_cast<KeyObject*>(Platform::FindKernelObject(reinterpret_cast<HANDLE>(key)));
}

// Copies out what the handle names, so callers may edit their OpenKey without touching the
// handle's. MAXIMUM_ALLOWED passes every check; otherwise all bits of need must be present:
// KEY_READ (0x20019) passes KEY_QUERY_VALUE (1) but not KEY_SET_VALUE (2). A need of 0 leaves only
// the check of the handle itself.
DWORD Resolve(HKEY key, REGSAM need, OpenKey& out) {
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
    out = {key == HKEY_CURRENT_USER ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine, {}, kEveryRight};
  } else if (KeyObject* object = FindKey(key)) {
    out = object->key;
  } else {
    return ERROR_INVALID_HANDLE;
  }
  bool allowed = (out.access & MAXIMUM_ALLOWED) != 0 || (out.access & need) == need;
  return allowed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

HKEY AddHandle(OpenKey key) {
  return reinterpret_cast<HKEY>(Platform::AddKernelObject(std::make_unique<KeyObject>(std::move(key))));
}

// "a\b\c" into its names. Null or "" is no name (the key itself); one trailing
// '\' is allowed, any other empty name is not.
DWORD SplitPath(LPCSTR subKey, std::vector<std::string>& names) {
  names.clear();
  if (!subKey) return ERROR_SUCCESS;
  std::string_view rest(subKey);
  // A lone '\' becomes empty here and so names the key itself. A path ending in two of them keeps
  // one, which leaves an empty last name and fails below.
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return ERROR_SUCCESS;
  for (;;) {
    std::size_t slash = rest.find('\\');
    // When no '\' is left, slash is npos and substr takes all the rest as the last name.
    std::string_view name = rest.substr(0, slash);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    names.emplace_back(name);
    if (slash == std::string_view::npos) return ERROR_SUCCESS;
    rest.remove_prefix(slash + 1);
  }
}

// Follows the path from the root; an empty path gives the tree itself, and null means that some
// name is gone. The const is cast away so that one walk serves both ReadAt, which puts it back,
// and ChangeAt, whose tree is writable.
RegistryKey* Walk(const RegistryKey& tree, const std::vector<std::string>& path) {
  auto* key = const_cast<RegistryKey*>(&tree);
  for (const std::string& name : path)
    if (!(key = key->FindSubkey(name))) return nullptr;
  return key;
}

// Runs fn on the key an open handle names, in the latest tree.
template <class Fn>
DWORD ReadAt(const OpenKey& at, Fn&& fn) {
  return Platform::ReadRegistry(at.root, [&](const RegistryKey& tree) -> DWORD {
    const RegistryKey* key = Walk(tree, at.path);
    return key ? fn(*key) : ERROR_KEY_DELETED;
  });
}

// The writing twin of ReadAt: fn also gets the changed flag and must set it when it alters the
// key. When the path is gone, fn does not run and the flag is left alone.
template <class Fn>
DWORD ChangeAt(const OpenKey& at, Fn&& fn) {
  return Platform::ChangeRegistry(at.root, [&](RegistryKey& tree, bool& changed) -> DWORD {
    RegistryKey* key = Walk(tree, at.path);
    return key ? fn(*key, changed) : ERROR_KEY_DELETED;
  });
}

// Copies a name and its NUL when the buffer (size in characters) holds both.
bool AnswerName(const std::string& name, LPSTR buffer, LPDWORD size) {
  // "abc" needs a size of at least 4 and comes back with size 3. A caller that goes on enumerating
  // must therefore set the size to its buffer's again before the next call.
  if (*size <= name.size()) return false;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *size = static_cast<DWORD>(name.size());
  return true;
}

// The bytes a value's data takes when answered: a text comes with its NUL.
std::size_t AnsweredSize(const RegistryValue& value) { return value.data.size() + (value.type == REG_SZ ? 1 : 0); }

// Windows' buffer rules for value data: the type always; with no buffer the size
// only; a buffer too small gets nothing and the size needed.
DWORD AnswerData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  const std::size_t needed = AnsweredSize(value);
  // The size is answered in a DWORD, so a larger one could not be reported.
  if (needed > 0xFFFFFFFFu) return ERROR_NOT_ENOUGH_MEMORY;
  if (type) *type = value.type;
  if (!dataSize) return ERROR_SUCCESS;
  // The text "abc" needs 4 bytes: a buffer of 3 gets no data, but the type is already written and
  // the size becomes 4, so the caller can retry with enough room.
  if (data && *dataSize < needed) {
    *dataSize = static_cast<DWORD>(needed);
    return ERROR_MORE_DATA;
  }
  if (data) {
    std::memcpy(data, value.data.data(), value.data.size());
    // Only a REG_SZ needs more than it stores, and the extra byte is its NUL.
    if (needed > value.data.size()) data[value.data.size()] = 0;
  }
  *dataSize = static_cast<DWORD>(needed);
  return ERROR_SUCCESS;
}

// Our keys carry no class and no write time.
void AnswerNoClass(LPSTR keyClass, LPDWORD classSize, LPFILETIME lastWriteTime) {
  if (keyClass && classSize && *classSize > 0) keyClass[0] = '\0';
  if (classSize) *classSize = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
}

}  // namespace

// Needs no particular right on the base handle. The new handle's rights come from access alone,
// and later calls test those. Once the result pointer is accepted it is nulled, so a failure
// leaves no stale handle in it.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM access, PHKEY result) {
  if (!result) return Result(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  OpenKey base;
  std::vector<std::string> names;
  if (DWORD error = Resolve(key, 0, base)) return Result(error);
  if (DWORD error = SplitPath(subKey, names)) return Result(error);
  // Starts with the base's root and path, to which the names found below are appended.
  OpenKey opened = base;
  DWORD error = ReadAt(base, [&](const RegistryKey& at) -> DWORD {
    const RegistryKey* k = &at;
    for (const std::string& name : names) {
      if (!(k = k->FindSubkey(name))) return ERROR_FILE_NOT_FOUND;
      // The tree's own spelling is kept, not the caller's.
      opened.path.push_back(k->name);
    }
    return ERROR_SUCCESS;
  });
  if (error) return Result(error);
  opened.access = access;
  *result = AddHandle(std::move(opened));
  return Result(ERROR_SUCCESS);
}

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegOpenKeyExA(key, subKey, 0, MAXIMUM_ALLOWED, result);
}

// Creates each missing name on the way down: with "a" present, "a\b\c" adds b and c and answers
// REG_CREATED_NEW_KEY. When all are present it works like an open.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*keyClass*/, DWORD /*options*/, REGSAM access,
                     LPSECURITY_ATTRIBUTES /*security*/, PHKEY result, LPDWORD disposition) {
  if (!result) return Result(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::vector<std::string> names;
  if (DWORD error = SplitPath(subKey, names)) return Result(error);
  OpenKey base;
  // Without names the call only reopens the handle's own key, so the right to create is not asked
  // for. With names it is needed even if all of them exist already.
  if (DWORD error = Resolve(key, names.empty() ? 0 : KEY_CREATE_SUB_KEY, base)) return Result(error);
  OpenKey opened = base;
  bool created = false;
  DWORD error = ChangeAt(base, [&](RegistryKey& at, bool& changed) -> DWORD {
    RegistryKey* k = &at;
    for (const std::string& name : names) {
      bool added = false;
      k = &k->AddSubkey(name, &added);
      created = created || added;
      opened.path.push_back(k->name);
    }
    // One added name is enough; a path that was already complete leaves the tree unchanged.
    changed = created;
    return ERROR_SUCCESS;
  });
  if (error) return Result(error);
  opened.access = access;
  *result = AddHandle(std::move(opened));
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return Result(ERROR_SUCCESS);
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, nullptr, result, nullptr);
}

// Closing a root key succeeds and does nothing, so it stays usable. FindKey comes before
// CloseHandle so that a handle to some other kind of kernel object is not closed by mistake.
LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return Result(ERROR_SUCCESS);
  if (!FindKey(key)) return Result(ERROR_INVALID_HANDLE);
  return Result(CloseHandle(reinterpret_cast<HANDLE>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  // A buffer without a size is refused, since its room would be unknown. A size without a buffer
  // is a valid way to ask how much is needed.
  if (reserved || (data && !dataSize)) return Result(ERROR_INVALID_PARAMETER);
  OpenKey at;
  if (DWORD error = Resolve(key, KEY_QUERY_VALUE, at)) return Result(error);
  // The caller's buffers are filled inside the callback, so no pointer into the tree is kept after
  // it ends.
  return Result(ReadAt(at, [&](const RegistryKey& k) -> DWORD {
    const RegistryValue* value = k.FindValue(valueName ? valueName : "");
    return value ? AnswerData(*value, type, data, dataSize) : ERROR_FILE_NOT_FOUND;
  }));
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD dataSize) {
  if (!data && dataSize) return Result(ERROR_INVALID_PARAMETER);
  OpenKey at;
  if (DWORD error = Resolve(key, KEY_SET_VALUE, at)) return Result(error);
  // The length is given explicitly, so zero bytes inside binary data survive. Null data can only
  // arrive here with a size of 0.
  std::string bytes(data ? reinterpret_cast<const char*>(data) : "", dataSize);
  // A text is kept without the terminating NUL it was given with.
  if (type == REG_SZ && !bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  std::string name = valueName ? valueName : "";
  return Result(ChangeAt(at, [&](RegistryKey& k, bool& changed) -> DWORD {
    if (RegistryValue* value = k.FindValue(name)) {
      // Writing what is already there returns before changed is set, so it does not count as a
      // change.
      if (value->type == type && value->data == bytes) return ERROR_SUCCESS;
      value->type = type;
      value->data = std::move(bytes);
    } else {
      // New values go to the end, so the indexes of the existing ones stay as they were for
      // RegEnumValueA.
      k.values.push_back({name, type, std::move(bytes)});
    }
    changed = true;
    return ERROR_SUCCESS;
  }));
}

// Deleting a value takes the same right as writing one. As in the other value calls, a null name
// is treated as "".
LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  OpenKey at;
  if (DWORD error = Resolve(key, KEY_SET_VALUE, at)) return Result(error);
  return Result(ChangeAt(at, [&](RegistryKey& k, bool& changed) -> DWORD {
    if (!k.RemoveValue(valueName ? valueName : "")) return ERROR_FILE_NOT_FOUND;
    changed = true;
    return ERROR_SUCCESS;
  }));
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  if (!subKey) return Result(ERROR_INVALID_PARAMETER);
  OpenKey at;
  std::vector<std::string> names;
  if (DWORD error = Resolve(key, 0, at)) return Result(error);
  if (DWORD error = SplitPath(subKey, names)) return Result(error);
  if (names.empty()) {
    // "" deletes the handle's own key; a root key cannot go.
    if (at.path.empty()) return Result(ERROR_ACCESS_DENIED);
    // A key is removed through its parent, so the last name moves from the path to names: path a,
    // b becomes path a with name b, and the code below handles both forms alike.
    names.push_back(at.path.back());
    at.path.pop_back();
  }
  return Result(ChangeAt(at, [&](RegistryKey& k, bool& changed) -> DWORD {
    RegistryKey* parent = &k;
    // Stops before the last name, so parent ends as the key that holds the doomed one. With a
    // single name the loop does not run and parent is k itself.
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
      if (!(parent = parent->FindSubkey(names[i]))) return ERROR_FILE_NOT_FOUND;
    RegistryKey* doomed = parent->FindSubkey(names.back());
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    // Tested before anything is removed, so a refusal leaves the tree whole; a branch has to be
    // deleted from its deepest keys upward. Handles still open on the deleted key stay in the
    // table, and ReadAt and ChangeAt answer ERROR_KEY_DELETED for them while no key has that path.
    if (!doomed->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->RemoveSubkey(names.back());
    changed = true;
    return ERROR_SUCCESS;
  }));
}

// Each call counts from the start of subkeys in the latest tree. No position is kept between
// calls, so adding or deleting a sub-key in between can shift the indexes.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                   LPDWORD classSize, LPFILETIME lastWriteTime) {
  if (!name || !nameSize || reserved) return Result(ERROR_INVALID_PARAMETER);
  OpenKey at;
  if (DWORD error = Resolve(key, KEY_ENUMERATE_SUB_KEYS, at)) return Result(error);
  return Result(ReadAt(at, [&](const RegistryKey& k) -> DWORD {
    if (index >= k.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const RegistryKey& sub = *std::next(k.subkeys.begin(), static_cast<std::ptrdiff_t>(index))->second;
    if (!AnswerName(sub.name, name, nameSize)) return ERROR_MORE_DATA;
    AnswerNoClass(keyClass, classSize, lastWriteTime);
    return ERROR_SUCCESS;
  }));
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize) {
  if (!valueName || !valueNameSize || reserved || (data && !dataSize)) return Result(ERROR_INVALID_PARAMETER);
  OpenKey at;
  if (DWORD error = Resolve(key, KEY_QUERY_VALUE, at)) return Result(error);
  return Result(ReadAt(at, [&](const RegistryKey& k) -> DWORD {
    if (index >= k.values.size()) return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = k.values[index];
    // The name is settled first: if it does not fit, type and data are not touched. If only the
    // data does not fit, the name has already been written and its size replaced.
    if (!AnswerName(value.name, valueName, valueNameSize)) return ERROR_MORE_DATA;
    return AnswerData(value, type, data, dataSize);
  }));
}

// Every output is optional. The longest name is counted without its NUL, but the longest data with
// it: a REG_SZ named "Path" holding "abc" gives 4 for both, so a name buffer needs one character
// more and a data buffer does not.
LONG RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptorSize, LPFILETIME lastWriteTime) {
  if (reserved) return Result(ERROR_INVALID_PARAMETER);
  OpenKey at;
  if (DWORD error = Resolve(key, KEY_QUERY_VALUE, at)) return Result(error);
  return Result(ReadAt(at, [&](const RegistryKey& k) -> DWORD {
    // Starting at 0 makes a key without sub-keys or values answer 0 for the lengths.
    std::size_t longestKey = 0, longestName = 0, longestData = 0;
    for (const auto& [folded, sub] : k.subkeys) longestKey = std::max(longestKey, sub->name.size());
    for (const RegistryValue& v : k.values) {
      longestName = std::max(longestName, v.name.size());
      longestData = std::max(longestData, AnsweredSize(v));
    }
    if (subKeys) *subKeys = static_cast<DWORD>(k.subkeys.size());
    if (maxSubKeyLength) *maxSubKeyLength = static_cast<DWORD>(longestKey);
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(k.values.size());
    if (maxValueNameLength) *maxValueNameLength = static_cast<DWORD>(longestName);
    if (maxValueLength) *maxValueLength = static_cast<DWORD>(longestData);
    if (securityDescriptorSize) *securityDescriptorSize = 0;
    AnswerNoClass(keyClass, classSize, lastWriteTime);
    return ERROR_SUCCESS;
  }));
}
