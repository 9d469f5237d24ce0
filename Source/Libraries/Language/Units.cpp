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

void PrintLongDistance(CString& out, float inches, bool longUnits) {
  PrintWholeDistance(out, Finite(inches), longUnits);
}

namespace {

// A distance as PrintDistance shows it in one unit system: the number in
// tenths or in whole units, and the unit's names.
struct Measure {
  long value;  // tenths when tenths is set
  bool tenths;
  const char* shortName;
  const char* one;
  const char* many;

  long Count() const { return tenths ? (std::labs(value) == 10 ? 1 : 2) : value; }
  void PrintNumber(CString& out) const {
    if (tenths)
      out.Format("%s%ld.%ld", value < 0 ? "-" : "", std::labs(value) / 10, std::labs(value) % 10);
    else
      out.Format("%ld", value);
  }
};

Measure Measured(float inches, bool metric) {
  const float distance = Finite(inches);
  if (metric) {
    const float metres = distance * kMetresPerInch;
    // Tenths, so that a short putt does not read as 0.
    if (std::fabs(metres) < kDecimalBelowMetres) return {Whole(metres * 10.0f), true, "m", "metre", "metres"};
    return {Whole(metres), false, "m", "metre", "metres"};
  }
  if (std::fabs(distance) < kFeetBelowInches) return {Whole(distance / kInchesPerFoot), false, "ft", "foot", "feet"};
  return {Whole(distance / kInchesPerYard), false, "yds", "yard", "yards"};
}

}  // namespace

void PrintDistance(CString& out, float inches, bool longUnits) {
  const Measure measure = Measured(inches, InMetric());
  CString number;
  measure.PrintNumber(number);
  out.Format("%s %s", static_cast<const char*>(number),
             Unit(measure.Count(), longUnits, measure.shortName, measure.one, measure.many));
}

void ConvertDistance(CString& out, float inches, bool metric, bool tenths) {
  Measure measure = Measured(inches, metric);
  if (tenths && !measure.tenths) {
    measure.value *= 10;
    measure.tenths = true;
  }
  measure.PrintNumber(out);
}

const char* GetLongUnits(float inches, bool metric) {
  const Measure measure = Measured(inches, metric);
  return Unit(measure.Count(), true, measure.shortName, measure.one, measure.many);
}

void PrintShortDistance(CString& out, float inches, bool heightDifference) {
  if (!heightDifference) {
    PrintDistance(out, inches, false);
    return;
  }
  // A rise or a fall reads with its sign: whole feet, or metres with a decimal.
  const float height = Finite(inches);
  if (InMetric()) {
    const long tenths = Whole(height * kMetresPerInch * 10.0f);
    out.Format("%s%ld.%ld m", tenths < 0 ? "-" : (tenths > 0 ? "+" : ""), std::labs(tenths) / 10,
               std::labs(tenths) % 10);
    return;
  }
  const long feet = Whole(height / kInchesPerFoot);
  out.Format("%s%ld ft", feet > 0 ? "+" : "", feet);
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
