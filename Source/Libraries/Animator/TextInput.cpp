#include "Animator/TextInput.h"

#include <string_view>

namespace Anim {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The characters Windows keeps out of file and folder names.
bool IsReservedInNames(unsigned char c) {
  return std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

bool AcceptsChar(DWORD filters, char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c < 32 || c == 127) return false;
  if ((filters & kFilterNumbers) && !IsDigit(c)) return false;
  if ((filters & kFilterAlphaNumeric) && !IsDigit(c) && !IsLetter(c) && c != ' ') return false;
  if ((filters & (kFilterFileName | kFilterDirName)) && IsReservedInNames(c)) return false;
  // A folder name typed with dots could name "." or ".." and climb out of where it belongs.
  if ((filters & kFilterDirName) && c == '.') return false;
  return true;
}

}  // namespace Anim
