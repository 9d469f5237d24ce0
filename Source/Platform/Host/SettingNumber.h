#pragma once
// The whole numbers the program takes from its environment (a frame step, a pace, updates per
// draw): read strictly, and refused with the same words.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// The text as a whole number from `least` to `most`; none when it is anything else (a sign,
// spaces, a fraction, trailing letters, out of range).
inline std::optional<std::uint32_t> ParseWholeNumber(const std::string& text, std::uint32_t least, std::uint32_t most) {
  std::uint32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || at != end || number < least || number > most) return std::nullopt;
  return number;
}

// Why a variable's value was refused: "<variable> must be a whole number of <unit> from <least>
// to <most>, not "<value>"".
inline std::string WholeNumberProblem(const char* variable, const char* unit, std::uint32_t least, std::uint32_t most,
                                      const std::string& value) {
  return std::string(variable) + " must be a whole number of " + unit + " from " + std::to_string(least) + " to " +
         std::to_string(most) + ", not \"" + value + "\"";
}

}  // namespace Platform
