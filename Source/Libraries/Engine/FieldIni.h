#pragma once
// The text form of the kernel's stored images (FieldImage.h): each field of a
// record as "name=value" in one section of an ini document. Numbers are
// decimal (or hex after "0x"), the flag word is hex, floats carry nine
// significant digits (enough to bring any float back), a text is written as it
// is, and arrays and vectors are their elements separated by commas.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/FieldImage.h"
#include "Utils/IniDocument.h"
#include "Win32/WinTypes.h"
#include "model/settings/FlagHandler.h"

namespace Engine {

// The items of a list separated by any of the separators, each trimmed of
// blanks (spaces and tabs); none for a blank text.
inline std::vector<std::string> SplitList(const std::string& text, const char* separators) {
  std::vector<std::string> items;
  if (Utils::TrimBlanks(text).empty()) return items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(separators, start);
    const std::string_view item = std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
    items.emplace_back(Utils::TrimBlanks(item));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return items;
}

class IniFieldWriter {
 public:
  IniFieldWriter(Utils::IniDocument& doc, const char* section) : mDoc(doc), mSection(section) {}

  template <typename T>
  void operator()(const char* name, const T& field) {
    mDoc.Set(mSection, name, Text(field));
  }
  template <typename T, typename Bound>
  void operator()(const char* name, const T& field, Bound, Bound) {
    (*this)(name, field);
  }
  template <typename T>
  void operator()(const char* name, const std::vector<T>& field, std::size_t) {
    mDoc.Set(mSection, name, List(field.begin(), field.end()));
  }

 private:
  template <typename It>
  static std::string List(It first, It last) {
    std::string text;
    for (It at = first; at != last; ++at) {
      if (at != first) text += ',';
      text += Text(*at);
    }
    return text;
  }

  template <typename T>
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "1" : "0";
    } else if constexpr (kIsText<T>) {
      return std::string(value, strnlen(value, sizeof(T)));
    } else if constexpr (std::is_array_v<T>) {
      return List(std::begin(value), std::end(value));
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
      return text;
    } else if constexpr (std::is_same_v<T, FlagHandler>) {
      char text[16];
      std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value.GetMask(0xFFFFFFFFu)));
      return text;
    } else {
      static_assert(std::is_integral_v<T>);
      return std::to_string(value);
    }
  }

  Utils::IniDocument& mDoc;
  const char* mSection;
};

// Reads the fields whose keys are present; the others keep their values. A
// value that is not wholly a value of the field's type and range (a number,
// a text that fits with its terminator, exactly as many elements as an array
// holds, at most as many as a vector may) makes Ok false.
class IniFieldReader {
 public:
  // A key's value, or none when the key is missing.
  using Lookup = std::function<std::optional<std::string>(const char* name)>;

  IniFieldReader(const Utils::IniDocument& doc, const char* section)
      : mLookup([&doc, section](const char* name) { return doc.Find(section, name); }) {}
  explicit IniFieldReader(Lookup lookup) : mLookup(std::move(lookup)) {}

  template <typename T>
  void operator()(const char* name, T& field) {
    if (const std::optional<std::string> text = Value(name)) Parse(*text, field, {}, {});
  }
  template <typename T, typename Bound>
  void operator()(const char* name, T& field, Bound lowest, Bound highest) {
    if (const std::optional<std::string> text = Value(name))
      Parse(*text, field, std::optional<std::int64_t>(lowest), std::optional<std::int64_t>(highest));
  }
  template <typename T>
  void operator()(const char* name, std::vector<T>& field, std::size_t most) {
    const std::optional<std::string> text = Value(name);
    if (!text) return;
    std::vector<T> read;
    for (const std::string& item : SplitList(*text, ",")) {
      T element{};
      if (read.size() == most || !Parse(item, element, {}, {})) {
        Refuse();
        return;
      }
      read.push_back(element);
    }
    field = std::move(read);
  }

  bool Ok() const { return mOk; }
  // The key whose value was refused; empty while all is well.
  const std::string& FailedKey() const { return mFailedKey; }

 private:
  std::optional<std::string> Value(const char* name) const {
    if (!mOk) return std::nullopt;
    mKey = name;
    return mLookup(name);
  }
  bool Refuse() {
    mFailedKey = mKey;
    return mOk = false;
  }

  static std::optional<std::int64_t> Integer(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
      negative = digits[0] == '-';
      digits.remove_prefix(1);
    }
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFFFFFFull)
      return std::nullopt;
    const auto number = static_cast<std::int64_t>(value);
    return negative ? -number : number;
  }

  // The number a field is written as.
  template <typename T>
  static auto NumberOf() {
    if constexpr (std::is_same_v<T, FlagHandler>) {
      return DWORD{};
    } else if constexpr (std::is_enum_v<T>) {
      return std::underlying_type_t<T>{};
    } else {
      return T{};
    }
  }

  template <typename T>
  bool Parse(const std::string& text, T& field, std::optional<std::int64_t> lowest,
             std::optional<std::int64_t> highest) {
    if constexpr (kIsText<T>) {
      if (text.size() >= sizeof(T)) return Refuse();
      std::memset(field, 0, sizeof(T));
      std::memcpy(field, text.data(), text.size());
      return true;
    } else if constexpr (std::is_array_v<T>) {
      const std::vector<std::string> items = SplitList(text, ",");
      if (items.size() != std::extent_v<T>) return Refuse();
      std::remove_extent_t<T> read[std::extent_v<T>];
      for (std::size_t i = 0; i < items.size(); ++i) {
        read[i] = field[i];
        if (!Parse(items[i], read[i], lowest, highest)) return false;
      }
      std::copy(std::begin(read), std::end(read), field);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      T value{};
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return Refuse();
      field = value;
      return true;
    } else {
      using Number = decltype(NumberOf<T>());
      const std::optional<std::int64_t> number = Integer(text);
      const std::int64_t lo = lowest.value_or(static_cast<std::int64_t>(std::numeric_limits<Number>::min()));
      const std::int64_t hi = highest.value_or(static_cast<std::int64_t>(std::numeric_limits<Number>::max()));
      if (!number || *number < lo || *number > hi) return Refuse();
      if constexpr (std::is_same_v<T, FlagHandler>) {
        field.Set(static_cast<DWORD>(*number));
      } else if constexpr (std::is_same_v<T, bool>) {
        field = *number != 0;
      } else {
        field = static_cast<T>(*number);
      }
      return true;
    }
  }

  Lookup mLookup;
  mutable const char* mKey = "";
  std::string mFailedKey;
  bool mOk = true;
};

}  // namespace Engine
