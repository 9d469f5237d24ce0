/*
 * Stores a player's notes on a course, one text per hole, in a file in the user data folder. The
 * file is a table of 32-bit little-endian lengths followed by the texts in hole order, each with
 * its terminating NUL. Encode and Decode convert between that layout and the notes; FileNameFor
 * and PathFor derive the notes file from the course file; Load and Save join the conversion to the
 * disk.
 */
#include "model/course/CourseNotesFile.h"

#include <algorithm>
#include <cstring>

#include "Engine/PlayerFile.h"
#include "Host/ByteOrder.h"
#include "Utils/Utils.h"
#include "Win32/WinTypes.h"
#include "model/files/TBFile.h"

namespace CourseNotesFile {

std::string Encode(const Notes& notes) {
  std::string bytes(kTableBytes, '\0');
  auto* table = reinterpret_cast<unsigned char*>(bytes.data());
  for (int i = 0; i < kHoles; ++i) {
    // The editor's text ends at its first NUL, as it would on screen.
    const std::size_t length = std::strlen(notes[static_cast<std::size_t>(i)].c_str()) + 1;
    // The length counts the NUL: "Aim left" is stored as 9 and an empty note as 1.
    Platform::StoreLE<std::int32_t>(table + i * sizeof(std::int32_t), static_cast<std::int32_t>(length));
  }
  for (const std::string& note : notes) bytes.append(note.c_str(), std::strlen(note.c_str()) + 1);
  return bytes;
}

bool Decode(std::string_view bytes, Notes& notes) {
  for (std::string& note : notes) note.clear();
  if (bytes.size() < kTableBytes) return false;
  const auto* table = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = kTableBytes;
  for (int i = 0; i < kHoles; ++i) {
    const std::int32_t length = Platform::LoadLE<std::int32_t>(table + i * sizeof(std::int32_t));
    if (length <= 0) continue;
    // A length beyond the data is cut to what remains: with 10 bytes left, a length of 50 takes 10
    // and the later notes come out empty. So at never passes the end, and the subtraction cannot
    // wrap.
    const std::size_t taken = std::min(static_cast<std::size_t>(length), bytes.size() - at);
    const std::string_view stored = bytes.substr(at, taken);
    notes[static_cast<std::size_t>(i)] = std::string(stored.substr(0, stored.find('\0')));
    at += taken;
  }
  return true;
}

bool FileNameFor(const char* courseFile, std::string& name) {
  std::string_view file = courseFile ? courseFile : "";
  const std::size_t cut = file.find_last_of("\\/");
  if (cut != std::string_view::npos) file.remove_prefix(cut + 1);
  if (file.empty() || file == "." || file == "..") return false;
  std::string result(file);
  // Every ".tcr" in the name is replaced, not just the last: "a.tcr.tcr" becomes "a.tcn.tcn". The
  // search resumes after the four characters just written.
  for (std::size_t at = result.find(".tcr"); at != std::string::npos; at = result.find(".tcr", at + 4))
    result.replace(at, 4, ".tcn");
  name = std::move(result);
  return true;
}

bool PathFor(const char* courseFile, std::string& path) {
  std::string name;
  char user[MAX_PATH];
  if (!FileNameFor(courseFile, name) || !*GetUserDataPath(user, sizeof user)) return false;
  std::string full = std::string(user) + "\\" + kFolder + "\\" + name;
  // The path's room, terminator included, is MAX_PATH: a longer one names no file.
  if (full.size() >= MAX_PATH) return false;
  path = std::move(full);
  return true;
}

bool Load(const char* path, Notes& notes) {
  for (std::string& note : notes) note.clear();
  TBFile file;
  if (!file.Open(path, "rb")) return false;
  const long size = file.Size();
  // The size is checked before the buffer is allocated, so a failed size query or an oversized
  // file ends here with the notes empty.
  if (size < 0 || static_cast<unsigned long>(size) > kMaxFileBytes) return false;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) != size) return false;
  return Decode(bytes, notes);
}

bool Save(const char* path, const Notes& notes) {
  const std::string target = path;
  const std::size_t cut = target.find_last_of('\\');
  // Opening for writing creates the file but not its folders, so they are made first.
  if (cut != std::string::npos && !Engine::MakeFolders(target.substr(0, cut))) return false;
  const std::string bytes = Encode(notes);
  TBFile file;
  if (!file.Open(path, "wb")) return false;
  file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
  return file.Close();
}

}  // namespace CourseNotesFile
