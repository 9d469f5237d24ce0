/*
 * Carries out the string operations on one std::string, mText, which may hold NULs. Null text
 * mostly becomes "" through OrEmpty, and positions are clamped or checked before they reach
 * std::string. Left, Right and the one-argument Mid lead to the ranged Mid, the trims share two
 * templates that take a test for what to drop, and the comparison operators rest on Compare.
 * GetBuffer and GetBufferSetLength hand out the string's own storage, and ReleaseBuffer then
 * settles the length.
 */
#include "Mfc/CString.h"

#include <strings.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Win32/Resources.h"

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

// Reduces a strcmp result, of which only the sign is defined, to -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }

// Where char is signed, a byte above 127 would reach isspace as a negative value, which it does
// not accept; hence the cast.
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

// A test for membership in a set of characters (a null set is empty).
auto InSet(const char* chars) {
  // strchr also finds the set's terminator, so without the first test a NUL in the text would
  // count as a member. Only the pointer is captured: chars must outlive the test.
  return [set = OrEmpty(chars)](char c) { return c != '\0' && std::strchr(set, c) != nullptr; };
}

// The half-open range [first, first + count) clamped to a text of the given length.
void ClampRange(int length, int& first, int& count) {
  // The start is clamped first because the limit for count depends on it. Length 5, first 3, count
  // 10 gives 3 and 2. A negative first becomes 0 without shortening count.
  first = std::clamp(first, 0, length);
  count = std::clamp(count, 0, length - first);
}

template <typename Pred>
void TrimLeftWhile(std::string& text, Pred drop) {
  auto it = std::find_if_not(text.begin(), text.end(), drop);
  text.erase(text.begin(), it);
}

template <typename Pred>
void TrimRightWhile(std::string& text, Pred drop) {
  auto it = std::find_if_not(text.rbegin(), text.rend(), drop);
  // base() is the position just after the last character kept: for "ab" and two blanks it is 2, so
  // positions 2 and 3 go.
  text.erase(it.base(), text.end());
}

}  // namespace

CString::CString(const char* text) : mText(OrEmpty(text)) {}

CString::CString(const char* text, int length) {
  // Stops at length or at an earlier NUL, so text needs a terminator only when it is shorter than
  // length.
  if (text && length > 0) mText.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(char ch, int repeat) {
  // A negative repeat cast to size_t would ask for an enormous string.
  if (repeat > 0) mText.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
  mText = OrEmpty(text);
  return *this;
}

CString& CString::operator=(char ch) {
  mText.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  assert(index >= 0 && index < GetLength());
  // With NDEBUG the assert is gone and a bad index reads as NUL; the index equal to the length is
  // bad too.
  if (index < 0 || index >= GetLength()) return '\0';
  return mText[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  assert(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return;
  mText[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& text) {
  mText += text.mText;
  return *this;
}

CString& CString::operator+=(const char* text) {
  mText += OrEmpty(text);
  return *this;
}

CString& CString::operator+=(char ch) {
  mText += ch;
  return *this;
}

BOOL CString::LoadString(UINT id) {
  std::string text;
  if (!Platform::FindStringResource(id, text)) {
    mText.clear();
    return FALSE;
  }
  mText = std::move(text);
  return TRUE;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  // Formatted into a scratch buffer first: the arguments may point into this string.
  va_list measure;
  // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
  // second pass.
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, OrEmpty(format), measure);
  va_end(measure);
  if (needed < 0) {
    mText.clear();
    return;
  }
  // vsnprintf counts without the terminator but writes one: "%d" with 1234 needs 4 characters and
  // a buffer of 5.
  std::vector<char> out(static_cast<size_t>(needed) + 1);
  std::vsnprintf(out.data(), out.size(), OrEmpty(format), args);
  mText.assign(out.data(), static_cast<size_t>(needed));
}

int CString::Compare(const char* text) const { return Sign(std::strcmp(mText.c_str(), OrEmpty(text))); }

int CString::CompareNoCase(const char* text) const { return Sign(strcasecmp(mText.c_str(), OrEmpty(text))); }

int CString::Find(char ch, int start) const {
  // A NUL is never found, even if the text holds one.
  if (ch == '\0' || start >= GetLength()) return -1;
  const size_t at = mText.find(ch, static_cast<size_t>(std::max(start, 0)));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  // A start equal to the length is let through, so an empty sub is found at the end: in "abc" from
  // 3 the answer is 3.
  if (!sub || start > GetLength()) return -1;
  const size_t at = mText.find(sub, static_cast<size_t>(std::max(start, 0)));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  if (ch == '\0') return -1;
  const size_t at = mText.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const { return Mid(0, count); }

// The whole length serves as a count that is surely enough; in "hello", Mid(2) asks for 5 and is
// cut to 3, "llo".
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  ClampRange(GetLength(), first, count);
  CString out;
  out.mText = mText.substr(static_cast<size_t>(first), static_cast<size_t>(count));
  return out;
}

CString CString::Right(int count) const {
  // Clamped here as well, since the start is worked out from count: Right(10) of a 5-character
  // text must start at 0, not -5.
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

CString& CString::MakeUpper() {
  for (char& c : mText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : mText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::TrimLeft() {
  TrimLeftWhile(mText, IsSpace);
  return *this;
}

CString& CString::TrimLeft(char ch) {
  const char set[2] = {ch, '\0'};
  return TrimLeft(set);
}

CString& CString::TrimLeft(const char* chars) {
  TrimLeftWhile(mText, InSet(chars));
  return *this;
}

CString& CString::TrimRight() {
  TrimRightWhile(mText, IsSpace);
  return *this;
}

CString& CString::TrimRight(char ch) {
  const char set[2] = {ch, '\0'};
  return TrimRight(set);
}

CString& CString::TrimRight(const char* chars) {
  TrimRightWhile(mText, InSet(chars));
  return *this;
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : mText) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  const std::string pattern(from), replacement(OrEmpty(to));
  std::string out;
  int count = 0;
  size_t pos = 0;
  // Searches the old text while the result grows in out, so a replacement that contains the
  // pattern is not replaced again. Matches do not overlap: "aaa" with "aa" to "b" gives "ba" and a
  // count of 1.
  for (size_t at; (at = mText.find(pattern, pos)) != std::string::npos; pos = at + pattern.size()) {
    out.append(mText, pos, at - pos);
    out += replacement;
    ++count;
  }
  if (count == 0) return 0;
  out.append(mText, pos, std::string::npos);
  mText = std::move(out);
  return count;
}

int CString::Insert(int index, char ch) {
  // std::string::insert throws for a position past the end; here a negative index inserts at the
  // front and a large one appends.
  index = std::clamp(index, 0, GetLength());
  mText.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  index = std::clamp(index, 0, GetLength());
  mText.insert(static_cast<size_t>(index), OrEmpty(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  ClampRange(GetLength(), index, count);
  mText.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

// Never shortens the text. Growth is filled with NULs, which is how ReleaseBuffer() finds the end:
// "abc" with minLength 10 has length 10 until it is released, then 3 again if nothing was written.
char* CString::GetBuffer(int minLength) {
  // The buffer is the string's own storage; the character at [size] is its
  // terminator, so minLength + 1 characters are always writable.
  if (minLength > GetLength()) mText.resize(static_cast<size_t>(minLength));
  return mText.data();
}

char* CString::GetBufferSetLength(int length) {
  mText.resize(static_cast<size_t>(std::max(length, 0)));
  return mText.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    mText.resize(strnlen(mText.c_str(), mText.size()));
  } else if (newLength < GetLength()) {
    // A newLength beyond the present length is ignored; releasing only ever shortens.
    mText.resize(static_cast<size_t>(newLength));
  }
}

CString operator+(const CString& a, const CString& b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(const CString& a, const char* b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(const char* a, const CString& b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(const CString& a, char b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(char a, const CString& b) {
  CString out(a);
  out += b;
  return out;
}

// Equality and order come from strcmp through Compare, so characters after a NUL inside the text
// do not count.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }
std::strong_ordering operator<=>(const CString& a, const char* b) { return a.Compare(b) <=> 0; }
