/*
 * Holds one registry key handle and does the value reads, writes and enumeration on it. Each
 * public constructor starts from the empty entry of the default one and then calls Open or
 * Duplicate; Open closes what is held first, while Duplicate overwrites mKey and so needs it
 * closed beforehand. After a failed open mKey is null, and the operations then answer 0 or false.
 */
#include "model/settings/RegEntry.h"

#include <string>

namespace {

// Index 12 of "Hole" becomes "Hole12"; a null name leaves just the digits.
std::string IndexedName(const char* name, int index) { return std::string(name ? name : "") + std::to_string(index); }

}  // namespace

RegEntry::RegEntry() : mKey(nullptr), mCreated(0), mNextValue(0) {}

RegEntry::RegEntry(HKEY root, const char* subKey) : RegEntry() { Open(root, subKey, false); }

RegEntry::RegEntry(const RegEntry& other) : RegEntry() { Duplicate(other); }

RegEntry& RegEntry::operator=(const RegEntry& other) {
  // Without this test, assigning an entry to itself would close the handle before Duplicate could
  // reopen it.
  if (this != &other) {
    Close();
    Duplicate(other);
  }
  return *this;
}

RegEntry::~RegEntry() { Close(); }

void RegEntry::Open(HKEY root, const char* subKey, bool create) {
  Close();
  mCreated = 0;
  mNextValue = 0;
  if (!create) {
    // The other methods take a null mKey to mean no key, so a failed open must leave nothing else
    // there.
    if (RegOpenKeyExA(root, subKey, 0, KEY_ALL_ACCESS, &mKey) != ERROR_SUCCESS) mKey = nullptr;
    return;
  }
  DWORD disposition = 0;
  if (RegCreateKeyExA(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &mKey,
                      &disposition) != ERROR_SUCCESS) {
    mKey = nullptr;
    return;
  }
  mCreated = disposition == REG_CREATED_NEW_KEY ? 1 : 0;
}

void RegEntry::Duplicate(const RegEntry& other) {
  mCreated = other.mCreated;
  mNextValue = other.mNextValue;
  // Opening the key itself again gives a handle of our own to the same key.
  if (!other.mKey || RegOpenKeyExA(other.mKey, nullptr, 0, KEY_ALL_ACCESS, &mKey) != ERROR_SUCCESS) mKey = nullptr;
}

DWORD RegEntry::GetValue(const char* name, void* buffer, DWORD size) {
  if (!mKey || !buffer || size == 0) return 0;
  DWORD type = REG_NONE;
  DWORD got = size;
  auto* bytes = static_cast<BYTE*>(buffer);
  if (RegQueryValueExA(mKey, name, nullptr, &type, bytes, &got) != ERROR_SUCCESS || got > size) return 0;
  // Text may be stored without its zero: "abc" held in 3 bytes comes back as 4 from a 4-byte
  // buffer and fails with a 3-byte one. Testing got for 0 first keeps the index from falling
  // before the buffer.
  if (type == REG_SZ && (got == 0 || bytes[got - 1] != 0)) {
    if (got == size) return 0;
    bytes[got++] = 0;
  }
  return got;
}

DWORD RegEntry::GetValue(const char* name, int index, void* buffer, DWORD size) {
  return GetValue(IndexedName(name, index).c_str(), buffer, size);
}

bool RegEntry::SetValue(const char* name, const void* data, DWORD size, DWORD type) {
  if (!mKey) return false;
  return RegSetValueExA(mKey, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool RegEntry::SetValue(const char* name, int index, const void* data, DWORD size, DWORD type) {
  return SetValue(IndexedName(name, index).c_str(), data, size, type);
}

bool RegEntry::DoesValueExist(const char* name) {
  return mKey && RegQueryValueExA(mKey, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegEntry::NextValue(char* buffer, DWORD size) {
  if (!mKey || !buffer || size == 0) return false;
  for (;;) {
    DWORD nameSize = size;
    LONG result = RegEnumValueA(mKey, mNextValue, buffer, &nameSize, nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return false;
    // Moving on after ERROR_MORE_DATA skips the name that was too long; otherwise the loop would
    // ask for the same one forever.
    ++mNextValue;
    if (result == ERROR_SUCCESS) return true;
  }
}

bool RegEntry::DeleteKey(const char* subKey) {
  if (!mKey || !subKey || !*subKey) return false;
  return RegDeleteKeyA(mKey, subKey) == ERROR_SUCCESS;
}

bool RegEntry::Close() {
  if (!mKey) return false;
  RegCloseKey(mKey);
  // Clearing the handle lets the destructor follow an explicit Close without closing twice.
  mKey = nullptr;
  return true;
}

CreateRegEntry::CreateRegEntry(HKEY root, const char* subKey) { Open(root, subKey, true); }

ScriptRegEntry::ScriptRegEntry(HKEY root, const char* subKey) { Open(root, subKey, false); }

LibraryRegEntry::LibraryRegEntry(HKEY root, const char* subKey) { Open(root, subKey, false); }

// The GUID is copied and plays no part in the opening; root and subKey alone pick the key.
CourseRegEntry::CourseRegEntry(HKEY root, const char* subKey, const GUID& courseGuid) : mCourseGuid(courseGuid) {
  Open(root, subKey, false);
}
