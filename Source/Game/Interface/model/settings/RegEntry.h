#pragma once
// The utilities' wrapper of one open registry key: built on the stack from a
// root key and a sub-key path, it reads and writes values and closes its key
// when it goes. Every copy holds a key handle of its own (a duplicate of its
// source's), so a copy and its source each close only their own.
#include "Win32/Registry.h"
#include "Win32/WinTypes.h"

class RegEntry {
 public:
  // Opens the key; when it is missing the entry holds no key and every
  // operation fails.
  RegEntry(HKEY root, const char* subKey);
  RegEntry(const RegEntry& other);
  RegEntry& operator=(const RegEntry& other);
  virtual ~RegEntry();

  // Copies the value's data into the buffer and answers the number of bytes
  // (0 on failure). Nothing is written past size; a text (REG_SZ) always comes
  // back ended by a zero, counted, and fails when the zero does not fit.
  DWORD GetValue(const char* name, void* buffer, DWORD size);
  // The index-th value of a family sharing one base name (stored as the name
  // followed by the index in decimal: "Indicator3").
  DWORD GetValue(const char* name, int index, void* buffer, DWORD size);
  bool SetValue(const char* name, const void* data, DWORD size, DWORD type);
  bool SetValue(const char* name, int index, const void* data, DWORD size, DWORD type);
  bool DoesValueExist(const char* name);
  // The name of the key's next value, from the first on; false after the last.
  // A name that does not fit the buffer is passed over.
  bool NextValue(char* buffer, DWORD size);
  // Deletes a sub-key (one without sub-keys of its own); an empty name is refused.
  bool DeleteKey(const char* subKey);
  // Closes the key before destruction; false when no key was open.
  bool Close();

 protected:
  RegEntry();
  // Opens or creates the key for the constructors of the variants.
  void Open(HKEY root, const char* subKey, bool create);

 private:
  void Duplicate(const RegEntry& other);

  HKEY mKey;
  BYTE mCreated;     // the key did not exist until this entry created it
  DWORD mNextValue;  // position of NextValue's enumeration
};

// A registry entry that creates its key when it does not exist yet; writers use it.
class CreateRegEntry : public RegEntry {
 public:
  CreateRegEntry(HKEY root, const char* subKey);
};

// Entries the scripts and the course library open.
class ScriptRegEntry : public RegEntry {
 public:
  ScriptRegEntry(HKEY root, const char* subKey);
};

class LibraryRegEntry : public RegEntry {
 public:
  LibraryRegEntry(HKEY root, const char* subKey);
};

// The entry of one course's key, carrying the course's GUID.
class CourseRegEntry : public RegEntry {
 public:
  CourseRegEntry(HKEY root, const char* subKey, const GUID& courseGuid);
  const GUID& GetCourseGuid() const { return mCourseGuid; }

 private:
  GUID mCourseGuid;
};
