#pragma once
// Whole writes on a host file descriptor.
#include <cstddef>

namespace Platform {

// Writes all size bytes, going on after signals and short writes. False with
// errno when it fails; a file system that takes no more bytes is ENOSPC.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace Platform
