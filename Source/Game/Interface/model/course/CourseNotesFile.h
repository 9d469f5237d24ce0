#pragma once
// The course notes file (".tcn" in the user folder's "Course Notes"): one
// free-text note per hole, 18 whatever the course has. Little-endian, no
// header: 18 int32 lengths, each counting its note's NUL, then the notes in
// hole order, each followed by its NUL. 18 empty notes make 90 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace CourseNotesFile {

constexpr int kHoles = 18;
constexpr std::size_t kTableBytes = kHoles * sizeof(std::int32_t);
static_assert(kTableBytes == 72);
// A larger file is refused unread: no editor makes one.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr const char* kFolder = "Course Notes";

// Note of hole n at index n - 1.
using Notes = std::array<std::string, kHoles>;

std::string Encode(const Notes& notes);
// Never reads past the bytes: a table that is not all there leaves every
// note empty (false); a length of 0 or less gives an empty note, a note cut
// by the end of the file keeps what is there, and a note ends at its first
// NUL. True when the table was whole.
bool Decode(std::string_view bytes, Notes& notes);

// The notes file's name for a course file name (a path with `\` or `/`
// folders): its last part, ".tcr" replaced by ".tcn". False for a name that
// cannot stay inside the notes folder (empty, "." or "..").
bool FileNameFor(const char* courseFile, std::string& name);

// The program path of the notes file in the user folder; false as above, or
// without a user folder, or when the path does not fit MAX_PATH.
bool PathFor(const char* courseFile, std::string& path);

// False (notes emptied) when the file is missing, unreadable or too large.
bool Load(const char* path, Notes& notes);
// Makes the notes folder when missing; the file is replaced only when all
// of it was written.
bool Save(const char* path, const Notes& notes);

}  // namespace CourseNotesFile
