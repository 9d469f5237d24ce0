#pragma once
// The C runtime's file calls (<io.h>, <direct.h>), through Platform::HostPath.
// They answer 0 or -1 with errno set; a refused path gives ENAMETOOLONG
// (over-long), ENOENT or EINVAL.

// mode 0: exists; 2: writable; 4: readable; 6: both. Any other mode: EINVAL.
// As on Windows, a file without its owner's write permission is not
// writable (not even to root); a folder is.
int _access(const char* path, int mode);
int _mkdir(const char* path);
int _rmdir(const char* path);
// A folder is refused with EACCES, as on Windows.
int _unlink(const char* path);
