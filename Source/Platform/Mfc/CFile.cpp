/*
 * Renames files through one Win32 call, reducing its BOOL to bool.
 */
#include "Mfc/CFile.h"

#include "Win32/Files.h"

bool CFile::Rename(const char* oldName, const char* newName) { return MoveFileA(oldName, newName) != FALSE; }
