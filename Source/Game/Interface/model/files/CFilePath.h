#pragma once
// A file path kept whole and in its parts: drive ("C:"), directory (with its
// trailing separator), name (without extension) and extension (with its dot).
#include "Mfc/CString.h"

class CFilePath {
 public:
  CFilePath() = default;
  // Splits the path as the C runtime's _splitpath does; '\' and '/' both separate.
  explicit CFilePath(const char* path);

  // Each stores the new part, rebuilds the full path and returns it.
  CString ReplaceExt(const char* extension);
  CString ReplaceName(const char* name);
  CString ReplacePath(const char* directory);
  CString ReplaceNameExt(const char* name, const char* extension);

  // Name and extension; drive and directory.
  CString GetFileName() const;
  CString GetPathName() const;

  CString Drive() const { return mDrive; }
  CString Path() const { return mDirectory; }
  CString Name() const { return mName; }
  CString GetFileNameNoExt() const { return mName; }
  CString Ext() const { return mExtension; }
  CString FullPath() const { return mFullPath; }

  // True when a file or folder exists at the full path.
  bool DoesFileExist() const;
  // True when the full path holds a backslash or a forward slash.
  bool IsFullPath() const;

 protected:
  CString RemakeFullPath();

 private:
  CString mFullPath;
  CString mDrive;
  CString mDirectory;
  CString mName;
  CString mExtension;
};
