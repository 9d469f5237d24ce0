/*
 * Moves the render settings between memory, the registry and an ini file, and scales colours by
 * the global diffuse factors. One walk over the fields, VisitStored on top of VisitBase, hands
 * each name and value to a visitor, so the stored forms share a single field list. The ini path
 * uses the writer and reader visitors below, while the registry path passes the same walk to the
 * Engine helpers. An ini read works on a copy that replaces the live settings only when every
 * value present was valid. Gamma levels are merely stored until CRenderSettings::SetGammaLevels
 * sends them to the device.
 */
#include "model/RenderSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/FieldImage.h"
#include "Engine/RegistryImage.h"
#include "Utils/HostFiles.h"
#include "Utils/IniDocument.h"
#include "model/ColorPacking.h"
#include "model/Direct3DDevice8.h"

namespace {

constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
constexpr const char* kSettingsValue = "Settings";
constexpr const char* kIniSection = "RenderSettings";
// Load and save pass the same key, value name and version, so a change to one of these constants
// affects both directions at once.
constexpr DWORD kImageVersion = 1;

// Writes each field as "name=value": numbers in decimal, the flag word in hex,
// floats with nine significant digits (enough to bring any float back).
class IniFieldWriter {
 public:
  explicit IniFieldWriter(Utils::IniDocument& doc) : mDoc(doc) {}

  template <typename T>
  void operator()(const char* name, const T& field) {
    mDoc.Set(kIniSection, name, Text(field));
  }
  // The walk passes bounds for some fields, so the writer needs this overload too. It drops them:
  // limits are checked on reading only.
  template <typename T, typename Bound>
  void operator()(const char* name, const T& field, Bound, Bound) {
    (*this)(name, field);
  }

 private:
  template <typename T>
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "1" : "0";
    } else if constexpr (std::is_enum_v<T>) {
      // Enums are stored by number, so renumbering an enumerator changes the meaning of files
      // already written.
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
      return text;
    } else if constexpr (std::is_same_v<T, FlagHandler>) {
      char text[16];
      // The full mask asks for all 32 bits. The "0x" prefix is what makes the reader choose base
      // 16, and the ten characters with their terminator fit the buffer.
      std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value.GetMask(0xFFFFFFFFu)));
      return text;
    } else {
      static_assert(std::is_integral_v<T>);
      return std::to_string(value);
    }
  }

  Utils::IniDocument& mDoc;
};

// The number a field is written as.
template <typename T>
struct IniNumber {
  using type = T;
};
// Flags are range-checked as a DWORD, so the whole span from 0 to 0xFFFFFFFF is accepted and a
// negative number is refused.
template <>
struct IniNumber<FlagHandler> {
  using type = DWORD;
};
// std::numeric_limits is not specialized for enums and would give 0 for both ends, so the limits
// come from the underlying type.
template <typename T>
  requires std::is_enum_v<T>
struct IniNumber<T> {
  using type = std::underlying_type_t<T>;
};

// Reads the fields whose keys are present. Integers are decimal or hex after
// "0x"; a value that is not wholly a number of the field's type and range
// makes Ok false.
class IniFieldReader {
 public:
  explicit IniFieldReader(const Utils::IniDocument& doc) : mDoc(doc) {}

  // Empty bounds make Read fall back to the limits of the field's own number type.
  template <typename T>
  void operator()(const char* name, T& field) {
    Read(name, field, std::optional<std::int64_t>(), std::optional<std::int64_t>());
  }
  template <typename T, typename Bound>
  void operator()(const char* name, T& field, Bound lowest, Bound highest) {
    Read(name, field, std::optional<std::int64_t>(lowest), std::optional<std::int64_t>(highest));
  }

  bool Ok() const { return mOk; }

 private:
  // Takes an optional sign, then an optional "0x", then digits to the very end of the text.
  // "-0x10" drops the sign, switches to base 16, parses 16 and returns -16. "12a" stops before the
  // end and gives nullopt.
  static std::optional<std::int64_t> Integer(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
      negative = digits[0] == '-';
      digits.remove_prefix(1);
    }
    int base = 10;
    // The length must exceed 2 so that a digit follows the prefix. A bare "0x" stays decimal,
    // stops at the "x" and is refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Capping the magnitude at 32 bits keeps the cast and the negation below well inside 64 bits,
    // and still admits every DWORD.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFFFFFFull)
      return std::nullopt;
    const auto number = static_cast<std::int64_t>(value);
    return negative ? -number : number;
  }

  // Changes the field only after its text has passed all checks. A missing key is no error and
  // leaves the field as it was. The first bad value clears mOk, and the remaining fields are then
  // skipped.
  template <typename T>
  void Read(const char* name, T& field, std::optional<std::int64_t> lowest, std::optional<std::int64_t> highest) {
    if (!mOk) return;
    const std::optional<std::string> text = mDoc.Find(kIniSection, name);
    if (!text) return;
    if constexpr (std::is_floating_point_v<T>) {
      T value{};
      const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
      // from_chars also accepts "inf" and "nan", so finiteness needs its own test.
      if (text->empty() || error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
        mOk = false;
        return;
      }
      field = value;
    } else {
      using Number = typename IniNumber<T>::type;
      const std::optional<std::int64_t> number = Integer(*text);
      // Explicit bounds win over the type's limits. For a bool without bounds the limits are 0 and
      // 1, so "2" is refused and not taken as true.
      const std::int64_t lo = lowest.value_or(static_cast<std::int64_t>(std::numeric_limits<Number>::min()));
      const std::int64_t hi = highest.value_or(static_cast<std::int64_t>(std::numeric_limits<Number>::max()));
      if (!number || *number < lo || *number > hi) {
        mOk = false;
        return;
      }
      if constexpr (std::is_same_v<T, FlagHandler>) {
        field.Set(static_cast<DWORD>(*number));
      } else if constexpr (std::is_same_v<T, bool>) {
        field = *number != 0;
      } else {
        field = static_cast<T>(*number);
      }
    }
  }

  const Utils::IniDocument& mDoc;
  bool mOk = true;
};

}  // namespace

// ---------------------------------------------------------------------------
// CBaseRenderSettings

template <class Self, class Visitor>
void CBaseRenderSettings::VisitBase(Self& self, Visitor& visit) {
  // The names are the ini keys. If one is renamed, an older file's entry is no longer found and
  // the field silently keeps its current value. Self is a template parameter so that the same list
  // serves const settings when saving and mutable ones when loading.
  visit("NumberAnimatedTrees", self.mNumberAnimatedTrees);
  visit("NumberMovingGolfers", self.mNumberMovingGolfers);
  visit("NumberAnimatedGallery", self.mNumberAnimatedGallery);
  visit("NumberVisibleGolfers", self.mNumberVisibleGolfers);
  visit("PatchClipDistance", self.mPatchClipDistance);
  visit("TreeLODTransition", self.mTreeLODTransition);
  visit("TreeLOD1Dist", self.mTreeLOD1Dist);
  visit("TreeLOD2Dist", self.mTreeLOD2Dist);
  visit("TreeLOD3Dist", self.mTreeLOD3Dist);
  visit("TreeLOD", self.mTreeLOD);
  visit("HoleLoadSize", self.mHoleLoadSize);
  visit("TreeLoadSize", self.mTreeLoadSize);
  visit("SkirtDistance", self.mSkirtDistance);
  // The trailing pair is the inclusive range for ini reading: 100 is accepted, while 101 makes the
  // whole read fail.
  visit("GalleryDensity", self.mGalleryDensity, 0, 100);
  visit("TargetFrameRate", self.mTargetFrameRate);
  visit("ClippingTextureSize", self.mClippingTextureSize);
  visit("TreeShadowMappingLevel", self.mTreeShadowMappingLevel);
  visit("RockingLeavesLevel", self.mRockingLeavesLevel);
  visit("UseAutoSettings", self.mUseAutoSettings);
  visit("HWSpeedTestSetStatic", self.mHWSpeedTestSetStatic);
  visit("GrassDetail", self.mGrassDetail, 0, 100);
  visit("CLSDensity", self.mCLSDensity, 0, 100);
  visit("RainEffectLOD", self.mRainEffectLOD);
  visit("FogEffectLOD", self.mFogEffectLOD);
  visit("NumberGrassBlades", self.mNumberGrassBlades);
  visit("BladeDensity", self.mBladeDensity, 0, 100);
  visit("GolferSkinShader", self.mGolferSkinShader);
  // The keys count from 1, the array from 0.
  visit("GammaLevel1", self.mGammaLevels[0]);
  visit("GammaLevel2", self.mGammaLevels[1]);
  visit("GammaLevel3", self.mGammaLevels[2]);
  visit("GammaLevel4", self.mGammaLevels[3]);
  visit("TreeMipBias", self.mTreeMipBias);
  // The first and last enumerators bound the number, so a value beyond either end is refused
  // before it is cast to the enum.
  visit("VideoMode", self.mVideoMode, SCREENMODE_640X480, SCREENMODE_1600X1200);
  visit("BitDepth", self.mBitDepth, BITDEPTH_16, BITDEPTH_32);
  visit("AllowGalleryInAuto", self.mAllowGalleryInAuto);
  visit("CameraScriptType", self.mCameraScriptType);
}

void CBaseRenderSettings::GetGammaLevels(float& first, float& second, float& third, float& fourth) const {
  first = mGammaLevels[0];
  second = mGammaLevels[1];
  third = mGammaLevels[2];
  fourth = mGammaLevels[3];
}

void CBaseRenderSettings::SetGammaLevels(float first, float second, float third, float fourth) {
  mGammaLevels[0] = first;
  mGammaLevels[1] = second;
  mGammaLevels[2] = third;
  mGammaLevels[3] = fourth;
}

// ---------------------------------------------------------------------------
// CRenderSettings

template <class Self, class Visitor>
void CRenderSettings::VisitStored(Self& self, Visitor& visit) {
  VisitBase(self, visit);
  visit("RenderFlags", self.mFlags);
}

// Sends the stored levels to the device. Without a display or a device it does nothing and the
// levels stay stored, so it has to be called again once a device exists.
void CRenderSettings::SetGammaLevels() {
  if (!gpDisplay) return;
  CDirect3DDevice8* device = gpDisplay->Get3DDevice8();
  if (!device) return;
  float levels[4];
  GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  device->AdjustGamma(levels[0], levels[1], levels[2], levels[3]);
}

bool CRenderSettings::LoadFromRegistry() {
  std::string fields;
  // The fields are decoded only if the image was loaded; either step failing makes the result
  // false.
  return Engine::LoadRegistryImage(kRenderKey, kSettingsValue, kImageVersion, fields) &&
         Engine::ReadFields(fields, *this, [](auto& self, auto& visit) { VisitStored(self, visit); });
}

bool CRenderSettings::SaveToRegistry() const {
  return Engine::SaveRegistryImage(kRenderKey, kSettingsValue, kImageVersion,
                                   Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitStored(self, visit); }));
}

// Returns false for a null or empty path, and for any failure to load, parse or write.
bool CRenderSettings::SerializeIniFile(const char* path, bool write) {
  if (!path || !*path) return false;
  Utils::IniDocument doc;
  // Loaded for writing too, so that the fields are set on top of what the file already holds. A
  // file not found is acceptable only when writing.
  const DWORD loadError = Utils::LoadIniFile(path, doc);
  if (write) {
    // A file that exists but cannot be read is never replaced.
    if (loadError != ERROR_SUCCESS && loadError != ERROR_FILE_NOT_FOUND) return false;
    IniFieldWriter writer(doc);
    VisitStored(*this, writer);
    return Utils::WriteWholeFileAtomically(path, doc.Text()) == ERROR_SUCCESS;
  }
  if (loadError != ERROR_SUCCESS) return false;
  // Starting from the current settings gives absent keys their present values. Reading into a copy
  // means that one bad entry late in the file leaves the live settings untouched.
  CRenderSettings read = *this;
  IniFieldReader reader(doc);
  VisitStored(read, reader);
  if (!reader.Ok()) return false;
  *this = read;
  return true;
}

// ---------------------------------------------------------------------------
// CGlobalRenderSettings

float CGlobalRenderSettings::ContrastCurve::Apply(float x) const {
  // With slope 2, centre 0.5 and bias 0.5, an x of 0.6 gives 0.7, while 0.2 gives -0.1 and is held
  // to 0.
  const float y = (x - centre) * slope + bias;
  // Written as a negated test so that a NaN also ends up as 0.
  if (!(y > 0.0f)) return 0.0f;
  return y > 1.0f ? 1.0f : y;
}

void CGlobalRenderSettings::SetDiffuseScale(float red, float green, float blue, float alpha) {
  mDiffuseScale[0] = red;
  mDiffuseScale[1] = green;
  mDiffuseScale[2] = blue;
  mDiffuseScale[3] = alpha;
}

void CGlobalRenderSettings::SetContrastCurve1(float slope, float centre, float bias) {
  mCurve1 = ContrastCurve{slope, centre, bias};
}

void CGlobalRenderSettings::SetContrastCurve2(float slope, float centre, float bias) {
  mCurve2 = ContrastCurve{slope, centre, bias};
}

// Each channel is multiplied by its own factor and brought to the byte scale before saturation, so
// factors above 1 brighten up to the limit. PackColorARGB takes alpha first, unlike the parameters
// here.
D3DCOLOR CGlobalRenderSettings::GlobalDiffuseScale(float red, float green, float blue, float alpha) const {
  return PackColorARGB(SaturateColorByte(alpha * mDiffuseScale[3] * 255.0f),
                       SaturateColorByte(red * mDiffuseScale[0] * 255.0f),
                       SaturateColorByte(green * mDiffuseScale[1] * 255.0f),
                       SaturateColorByte(blue * mDiffuseScale[2] * 255.0f));
}

D3DCOLOR CGlobalRenderSettings::GlobalDiffuseScale(D3DCOLOR color) const {
  // The channel's share of full, as the single-precision 1/255 gives it.
  constexpr float kByteToUnit = 0.003921569f;
  // Alpha sits in the top byte, then red, green and blue. For 0x80FF0000 the alpha channel is 128
  // * 0.003921569, about 0.502, and red is about 1. The float overload then applies the factors.
  const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) * kByteToUnit; };
  return GlobalDiffuseScale(channel(16), channel(8), channel(0), channel(24));
}
