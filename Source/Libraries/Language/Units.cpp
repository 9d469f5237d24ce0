#include <atomic>
#include <cmath>

#include "Language/Language.h"
#include "Language/LanguageState.h"

namespace {

constexpr float kInchesPerFoot = 12.0f;
constexpr float kInchesPerYard = 36.0f;
constexpr float kMetresPerInch = 0.0254f;
constexpr float kKilometresPerMile = 1.609344f;
// Shorter distances read better in feet, or in metres with a decimal.
constexpr float kFeetBelowInches = 20.0f * kInchesPerYard;
constexpr float kDecimalBelowMetres = 10.0f;

std::atomic<bool> gMetric{false};

// Outside input may carry any float: nothing unprintable or beyond a long's reach.
constexpr float kLargest = 1e9f;
float Finite(float value) { return std::isfinite(value) ? std::fmax(-kLargest, std::fmin(value, kLargest)) : 0.0f; }

// Whole units, rounded half away from zero; never "-0".
long Whole(float value) {
  const long whole = std::lround(value);
  return whole == 0 ? 0 : whole;
}

const char* Unit(long count, bool longUnits, const char* shortName, const char* one, const char* many) {
  if (!longUnits) return shortName;
  return count == 1 || count == -1 ? one : many;
}

}  // namespace

namespace Language::Detail {

void ResetUnits() { gMetric = false; }

}  // namespace Language::Detail

bool InMetric() { return gMetric; }

void SetMetric(bool metric) { gMetric = metric; }

namespace {

void PrintWholeDistance(CString& out, float distance, bool longUnits) {
  if (InMetric()) {
    const long whole = Whole(distance * kMetresPerInch);
    out.Format("%ld %s", whole, Unit(whole, longUnits, "m", "metre", "metres"));
    return;
  }
  const long yards = Whole(distance / kInchesPerYard);
  out.Format("%ld %s", yards, Unit(yards, longUnits, "yds", "yard", "yards"));
}

}  // namespace

void PrintLongDistance(CString& out, float inches, bool longUnits) { PrintWholeDistance(out, Finite(inches), longUnits); }

void PrintDistance(CString& out, float inches, bool longUnits) {
  const float distance = Finite(inches);
  if (InMetric()) {
    const float metres = distance * kMetresPerInch;
    if (std::fabs(metres) < kDecimalBelowMetres) {
      // Tenths, so that a short putt does not read as 0.
      const long tenths = Whole(metres * 10.0f);
      out.Format("%s%ld.%ld %s", tenths < 0 ? "-" : "", std::labs(tenths) / 10, std::labs(tenths) % 10,
                 Unit(std::labs(tenths) == 10 ? 1 : 2, longUnits, "m", "metre", "metres"));
      return;
    }
  } else if (std::fabs(distance) < kFeetBelowInches) {
    const long feet = Whole(distance / kInchesPerFoot);
    out.Format("%ld %s", feet, Unit(feet, longUnits, "ft", "foot", "feet"));
    return;
  }
  PrintWholeDistance(out, distance, longUnits);
}

void PrintSpeed(CString& out, float milesPerHour) {
  const float speed = Finite(milesPerHour);
  if (InMetric())
    out.Format("%ld km/h", Whole(speed * kKilometresPerMile));
  else
    out.Format("%ld mph", Whole(speed));
}

float StandardizeDistance(float inches, bool metric) {
  const float distance = Finite(inches);
  return metric ? distance * kMetresPerInch : distance / kInchesPerYard;
}

void PrintHandicap(CString& out, int handicap, bool withLabel) {
  CString label;
  if (withLabel && GetString(29267, label)) label += " ";
  // A plus handicap is one below scratch; the int's lowest has no positive.
  const long long value = handicap;
  out.Format("%s%s%lld", label.GetString(), value < 0 ? "+" : "", value < 0 ? -value : value);
}
