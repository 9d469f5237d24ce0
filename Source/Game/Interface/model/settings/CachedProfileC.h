#pragma once
// An ini-file profile read once into memory. Reads answer from memory; writes
// change memory and replace the file atomically, so both stay the same.
#include "Utils/IniDocument.h"
#include "model/settings/ProfileC.h"

class CachedProfileC : public ProfileC {
 public:
  explicit CachedProfileC(const char* iniFile);
  CachedProfileC(const CachedProfileC&) = default;
  CachedProfileC& operator=(const CachedProfileC&) = default;
  ~CachedProfileC() override = default;

 protected:
  // A file other than the profile's own is read and written as ProfileC does.
  UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* file) override;
  DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                                 DWORD size, const char* file) override;
  BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) override;

 private:
  bool IsOwnFile(const char* file) const;

  DWORD mLoadError;           // how reading the file went (ERROR_SUCCESS when read)
  Utils::IniDocument mCache;  // the file's lines
};
