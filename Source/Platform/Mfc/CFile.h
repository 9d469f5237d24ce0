#pragma once
// The file class of the class library, as far as the program uses it.
class CFile {
 public:
  // Gives a file a new name (or folder) through MoveFileA: never replaces an
  // existing file. Where the library throws, ours answers false with the last
  // error set.
  static bool Rename(const char* oldName, const char* newName);
};
