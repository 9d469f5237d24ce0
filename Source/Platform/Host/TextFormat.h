#pragma once
// Fills the placeholders of a text with values. Texts come from data files
// (string tables), so they are never handed to printf as its format: each
// placeholder is read and checked here, and only a conversion built by this
// code from the checked pieces, for one value of a known type, is formatted.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

// One value to put into a text.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Text };

  template <std::integral T>
  FormatArg(T value) : mBytes(sizeof(T)) {
    if constexpr (std::is_signed_v<T>) {
      mKind = Kind::Signed;
      mSigned = value;
    } else {
      mKind = Kind::Unsigned;
      mUnsigned = value;
    }
  }
  template <std::floating_point T>
  FormatArg(T value) : mKind(Kind::Float), mFloat(static_cast<double>(value)) {}
  FormatArg(const char* text) : mKind(Kind::Text), mText(text ? text : "(null)") {}
  FormatArg(std::string_view text) : mKind(Kind::Text), mText(text) {}
  FormatArg(const std::string& text) : mKind(Kind::Text), mText(text) {}

  Kind kind() const { return mKind; }
  long long asSigned() const;
  // The bits of the value as an unsigned number of its own width, as %x shows
  // a negative int.
  unsigned long long asUnsigned() const;
  double asFloat() const;
  // The value as plain text: decimal, %g or the text itself.
  std::string asText() const;

 private:
  Kind mKind = Kind::Signed;
  std::size_t mBytes = sizeof(long long);
  long long mSigned = 0;
  unsigned long long mUnsigned = 0;
  double mFloat = 0.0;
  std::string mText;
};

// Placeholders filled, in the order of the values:
// - printf conversions %d %i %u %o %x %X %c %s %f %F %e %E %g %G with the
//   flags "-+ #0", a width and a precision (each up to kMaxFormatWidth);
//   length modifiers (h, l, ll, I64, ...) are read and ignored, since every
//   value carries its own type. A value of another kind is converted: a
//   number for %s is written as its plain text, a text for a number
//   conversion as text, an integer for %f as a float.
// - %1 to %9 (a digit not starting a conversion): that value as plain text;
//   these do not move the order of the printf conversions.
// - %% gives %.
// Anything else, %n and %* included, and a placeholder with no value left,
// stays in the text as written.
std::string FillPlaceholders(std::string_view text, std::initializer_list<FormatArg> args);

constexpr int kMaxFormatWidth = 1024;

}  // namespace Platform
