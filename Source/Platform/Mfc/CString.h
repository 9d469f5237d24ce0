#pragma once
// The class library's byte string. A value type: copies are independent.
// Positions and lengths are int, as the program counts them.
#include <compare>
#include <cstdarg>
#include <string>

#include "Host/TextFormat.h"
#include "Win32/TChar.h"

class CString {
 public:
  CString() = default;
  CString(const char* text);  // a null pointer gives the empty string
  CString(const char* text, int length);
  explicit CString(char ch, int repeat = 1);
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* text);
  CString& operator=(char ch);

  int GetLength() const { return static_cast<int>(mText.size()); }
  bool IsEmpty() const { return mText.empty(); }
  void Empty() { mText.clear(); }

  // The text, zero-terminated; valid until the string next changes.
  operator LPCTSTR() const { return mText.c_str(); }
  LPCTSTR GetString() const { return mText.c_str(); }

  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  CString& operator+=(const CString& text);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  // printf-style formatting; replaces the whole text.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  // The text of string resource id as the pattern (an empty pattern when
  // there is none). Resource texts are data, so their placeholders are filled
  // by Platform::FillPlaceholders, never by printf.
  template <class... Args>
  void Format(UINT formatId, const Args&... args) {
    CString pattern;
    pattern.LoadString(formatId);
    mText = Platform::FillPlaceholders(pattern.mText, {Platform::FormatArg(args)...});
  }

  // The text of string resource id, searched in every module that carries
  // strings (Win32/Resources.h). Not found: FALSE and the string is emptied.
  BOOL LoadString(UINT id);

  // strcmp-style results: negative, zero or positive.
  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;

  // Index of the first match at or after start, or -1.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  // Index of the last occurrence, or -1.
  int ReverseFind(char ch) const;

  // Extraction clamps the range to the text, as the class library does.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  CString& MakeUpper();
  CString& MakeLower();
  // Without an argument, white space is trimmed.
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(const char* chars);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(const char* chars);

  // Replacements made; an empty pattern replaces nothing.
  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  // The new length. The index is clamped to the text.
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // A writable buffer of at least minLength + 1 characters holding the text;
  // it stays valid until ReleaseBuffer or any other change. While it is out,
  // the length may include the spare room: call ReleaseBuffer before anything else.
  char* GetBuffer(int minLength);
  // As GetBuffer, with the length set to exactly length characters.
  char* GetBufferSetLength(int length);
  // Ends the buffer: a length of -1 takes the text up to the first NUL.
  void ReleaseBuffer(int newLength = -1);

 private:
  std::string mText;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
std::strong_ordering operator<=>(const CString& a, const CString& b);
std::strong_ordering operator<=>(const CString& a, const char* b);
