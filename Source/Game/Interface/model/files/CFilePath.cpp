/*
 * Splits a path once, in the constructor, and afterwards works on the parts: each Replace method
 * stores its new part as given and rebuilds the full path from all four.
 */
#include "model/files/CFilePath.h"

#include <string>

#include "Utils/HostFiles.h"
#include "Utils/Utils.h"

CFilePath::CFilePath(const char* path) : mFullPath(path) {
  const std::string full = path ? path : "";
  std::size_t pos = 0;
  // "C:/data/a.b.txt" splits into "C:", "/data/", "a.b" and ".txt".
  if (full.size() >= 2 && full[1] == ':') {
    mDrive = CString(full.c_str(), 2);
    pos = 2;
  }
  std::size_t slash = full.find_last_of("\\/");
  std::size_t nameStart = pos;
  if (slash != std::string::npos && slash >= pos) {
    mDirectory = CString(full.c_str() + pos, static_cast<int>(slash + 1 - pos));
    nameStart = slash + 1;
  }
  std::size_t dot = full.find_last_of('.');
  // A dot before the name belongs to a folder, as in "dir.x/name", which has no extension. A
  // leading dot does count: ".cfg" is an empty name with extension ".cfg".
  if (dot == std::string::npos || dot < nameStart) dot = full.size();
  mName = CString(full.c_str() + nameStart, static_cast<int>(dot - nameStart));
  mExtension = CString(full.c_str() + dot, static_cast<int>(full.size() - dot));
}

CString CFilePath::ReplaceExt(const char* extension) {
  mExtension = extension;
  return RemakeFullPath();
}

// The name is not split again: a dot inside it stays in the name, and the old extension is kept.
CString CFilePath::ReplaceName(const char* name) {
  mName = name;
  return RemakeFullPath();
}

CString CFilePath::ReplacePath(const char* directory) {
  mDirectory = directory;
  return RemakeFullPath();
}

CString CFilePath::ReplaceNameExt(const char* name, const char* extension) {
  mExtension = extension;
  mName = name;
  return RemakeFullPath();
}

CString CFilePath::GetFileName() const { return Make(nullptr, nullptr, mName, mExtension); }

CString CFilePath::GetPathName() const { return Make(mDrive, mDirectory, nullptr, nullptr); }

bool CFilePath::DoesFileExist() const { return Utils::PathExists(mFullPath); }

// Any separator is enough, so "dir/a" passes although it is relative, while "C:a" does not.
bool CFilePath::IsFullPath() const { return mFullPath.Find('\\') >= 0 || mFullPath.Find('/') >= 0; }

CString CFilePath::RemakeFullPath() {
  mFullPath = Make(mDrive, mDirectory, mName, mExtension);
  return mFullPath;
}
