#pragma once
// An ini-file profile, read and written by Windows' private-profile rules.
// Every call reads the file afresh; writes replace the file atomically.
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

class ProfileC {
 public:
  ProfileC();
  explicit ProfileC(const char* iniFile);
  ProfileC(const ProfileC&) = default;
  ProfileC& operator=(const ProfileC&) = default;
  virtual ~ProfileC() = default;

  // Section enumeration: the first or next section name, cut to fit the buffer;
  // false when there is none left. As many whole names as fit 2048 bytes are listed.
  virtual bool FindFirstSection(char* buffer, DWORD size);
  virtual bool FindNextSection(char* buffer, DWORD size);

  // The key's number, or the default when the key is missing or empty.
  int GetInt(const char* section, const char* key, int defaultValue);
  // The key's text, cut to fit the buffer; false (and an empty buffer) when the
  // key is missing or empty.
  bool GetString(const char* section, const char* key, char* buffer, DWORD size);
  // A position stored as "x,y,z"; false, with the coordinates unchanged, when
  // the key is missing or does not hold three numbers.
  bool GetPosition(const char* section, const char* key, float& x, float& y, float& z);
  bool WritePosition(const char* section, const char* key, float& x, float& y, float& z);

  // The ini file's path as given.
  const CString& GetIniFile() const { return mFile; }

 protected:
  virtual UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* file);
  virtual DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                                         DWORD size, const char* file);
  virtual BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);

 private:
  static constexpr DWORD kSectionListSize = 2048;

  CString mFile;
  CString mLastSection;                 // the name FindFirst/FindNextSection last answered
  char mSectionList[kSectionListSize];  // the section names, each ended by a zero
  DWORD mNextSection;                   // offset of the next name in the list
};
