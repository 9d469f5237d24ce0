/*
 * Expands a text's placeholders in one pass from left to right. At a '%', FillPlaceholders has
 * ReadConversion parse what follows into a Conversion; Fill converts the argument to the C type
 * that conversion expects, Spec rebuilds a format string from the parsed pieces and Printed hands
 * both to snprintf. The FormatArg accessors do the converting, so an argument of another kind
 * still reaches snprintf with the type its format names.
 */
#include "Host/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace Platform {

long long FormatArg::asSigned() const {
  switch (mKind) {
    case Kind::Signed: return mSigned;
    case Kind::Unsigned: return static_cast<long long>(mUnsigned);
    case Kind::Float:
      if (std::isnan(mFloat)) return 0;
      if (mFloat >= 9.2e18) return std::numeric_limits<long long>::max();
      if (mFloat <= -9.2e18) return std::numeric_limits<long long>::min();
      return static_cast<long long>(mFloat);
    case Kind::Text: break;
  }
  return 0;
}

unsigned long long FormatArg::asUnsigned() const {
  if (mKind == Kind::Unsigned) return mUnsigned;
  const auto bits = static_cast<unsigned long long>(asSigned());
  // Sign extension has filled all 64 bits, so an int of -1 is masked back to its 4 bytes and gives
  // 4294967295. The width check also keeps the shift below 64, where it would be undefined.
  if (mKind == Kind::Signed && mBytes < sizeof(unsigned long long)) return bits & ((1ULL << (mBytes * 8)) - 1);
  return bits;
}

double FormatArg::asFloat() const {
  switch (mKind) {
    case Kind::Signed: return static_cast<double>(mSigned);
    case Kind::Unsigned: return static_cast<double>(mUnsigned);
    case Kind::Float: return mFloat;
    case Kind::Text: break;
  }
  return 0.0;
}

std::string FormatArg::asText() const {
  switch (mKind) {
    case Kind::Signed: return std::to_string(mSigned);
    case Kind::Unsigned: return std::to_string(mUnsigned);
    case Kind::Float: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%g", mFloat);
      return buffer;
    }
    case Kind::Text: break;
  }
  return mText;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One printf conversion as read from the text, already checked.
struct Conversion {
  std::string flags;
  std::optional<int> width;
  std::optional<int> precision;
  char type = 0;
  std::size_t length = 0;  // characters of the text it spans, '%' included
};

// Reads a number of at most kMaxFormatWidth; nullopt when it is larger.
std::optional<int> ReadCount(std::string_view text, std::size_t& i) {
  long value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so value cannot overflow however long the number is. No digits at
    // all give 0, which is what "%.f" means to printf.
    if (value > kMaxFormatWidth) return std::nullopt;
    ++i;
  }
  return static_cast<int>(value);
}

// The conversion starting at text[start] == '%', or nullopt when it is not one
// that we fill.
std::optional<Conversion> ReadConversion(std::string_view text, std::size_t start) {
  // "%-08.3lld" gives flags "-0", width 8, precision 3, type 'd' and length 9. The flag loop takes
  // leading zeros, so a width starts with 1 to 9.
  Conversion c;
  std::size_t i = start + 1;
  while (i < text.size() && std::string_view("-+ #0").find(text[i]) != std::string_view::npos) {
    if (c.flags.size() >= 5) return std::nullopt;
    c.flags += text[i++];
  }
  if (i < text.size() && IsDigit(text[i])) {
    c.width = ReadCount(text, i);
    if (!c.width) return std::nullopt;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    c.precision = ReadCount(text, i);
    if (!c.precision) return std::nullopt;
  }
  // Longer modifiers stand before their own prefixes: with "l" tried first, "%lld" would stop at
  // its second 'l' and be rejected.
  for (std::string_view length : {"I64", "I32", "hh", "ll", "h", "l", "L", "q", "j", "z", "t", "I"}) {
    if (text.substr(i, length.size()) == length) {
      i += length.size();
      break;
    }
  }
  if (i >= text.size()) return std::nullopt;
  const char type = text[i];
  if (std::string_view("diuoxXcsfFeEgG").find(type) == std::string_view::npos) return std::nullopt;
  c.type = type;
  c.length = i + 1 - start;
  return c;
}

// snprintf of one value with a conversion that this code has built.
template <class T>
std::string Printed(const std::string& spec, T value) {
  // The first call only measures. The value passes through varargs, so T must match spec: a 64-bit
  // integer for "ll", int for 'c', const char* for 's', double for the rest.
  const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (size < 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// The flags that each conversion defines; others are dropped rather than left
// to the C library's undefined cases.
std::string_view AllowedFlags(char type) {
  switch (type) {
    case 'd':
    case 'i': return "-+ 0";
    case 'u':
    case 'o':
    case 'x':
    case 'X': return "-#0";
    case 'c':
    case 's': return "-";
    default: return "-+ #0";
  }
}

std::string Spec(const Conversion& c, const char* length, char type) {
  // Width 8, flag '0' and type 'X' with length "ll" give "%08llX". C leaves a precision on 'c'
  // undefined, so it is dropped.
  std::string spec = "%";
  for (char flag : c.flags)
    if (AllowedFlags(type).find(flag) != std::string_view::npos) spec += flag;
  if (c.width) spec += std::to_string(*c.width);
  if (c.precision && type != 'c') spec += "." + std::to_string(*c.precision);
  return spec + length + type;
}

std::string Fill(const Conversion& c, const FormatArg& arg) {
  char type = c.type;
  const bool isText = arg.kind() == FormatArg::Kind::Text;
  // Width and precision carry over: "%.2f" with the text "hello" is printed as "%.2s" and gives
  // "he".
  if (isText && type != 's' && type != 'c') type = 's';
  switch (type) {
    case 'd':
    case 'i': return Printed(Spec(c, "ll", type), arg.asSigned());
    case 'u':
    case 'o':
    case 'x':
    case 'X': return Printed(Spec(c, "ll", type), arg.asUnsigned());
    case 'c': {
      const std::string text = arg.asText();
      const int ch = isText ? (text.empty() ? 0 : static_cast<unsigned char>(text[0]))
                            : static_cast<unsigned char>(arg.asSigned());
      return Printed(Spec(c, "", 'c'), ch);
    }
    case 's': {
      const std::string text = arg.asText();
      return Printed(Spec(c, "", 's'), text.c_str());
    }
    default: return Printed(Spec(c, "", type), arg.asFloat());
  }
}

}  // namespace

std::string FillPlaceholders(std::string_view text, std::initializer_list<FormatArg> args) {
  const FormatArg* const values = args.begin();
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out += text[i++];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // Tried before %1 to %9 because a digit may be a width: "%2d" is a conversion, while "%2,"
    // names the second value.
    if (auto c = ReadConversion(text, i)) {
      if (next < args.size()) {
        out += Fill(*c, values[next++]);
      } else {
        out.append(text.substr(i, c->length));
      }
      i += c->length;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      // Only one digit counts, so "%12" gives the first value followed by '2'.
      const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < args.size())
        out += values[index].asText();
      else
        out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace Platform
