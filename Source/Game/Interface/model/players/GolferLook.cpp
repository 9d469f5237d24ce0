/*
 * Moves a golfer's look between a live body, a GolferLook value and a little-endian byte image. Of
 * takes a snapshot of the body's two maps and PutOn replaces a body's look with the stored one.
 * Encode writes the value as bytes, and Decode checks such bytes against the appearance catalogue
 * before it replaces anything.
 */
#include "model/players/GolferLook.h"

#include <cmath>
#include <cstdint>

#include "Engine/Appearance.h"
#include "Host/ByteOrder.h"
#include "model/players/Golfer.h"

namespace {

// A feature takes a 16-bit id and a 32-bit float, a worn entry three 16-bit numbers, so both
// records are 6 bytes long.
constexpr std::size_t kFeatureSize = 2 + 4;
constexpr std::size_t kWornSize = 2 + 2 + 2;

void Put16(std::string& out, int value) {
  unsigned char bytes[2];
  Platform::StoreLE<std::uint16_t>(bytes, static_cast<std::uint16_t>(value));
  out.append(reinterpret_cast<const char*>(bytes), 2);
}

}  // namespace

GolferLook GolferLook::Of(const Golfer& body) { return GolferLook{body.GetFeatures(), body.GetWorn()}; }

void GolferLook::PutOn(Golfer& body) const {
  // The loop walks a copy of the worn map, so taking entries off the body cannot disturb the
  // iteration.
  for (const auto& [key, entry] : std::map<std::pair<int, int>, int>(body.GetWorn()))
    body.TakeOff(key.first, key.second);
  for (const auto& [key, entry] : worn) body.Wear(key.first, key.second, entry);
  body.ClearFeatures();
  for (const auto& [feature, value] : features) body.SetFeature(feature, value);
}

std::string GolferLook::Encode() const {
  std::string out;
  Put16(out, static_cast<int>(features.size()));
  Put16(out, static_cast<int>(worn.size()));
  for (const auto& [feature, value] : features) {
    Put16(out, feature);
    unsigned char bytes[4];
    Platform::StoreLE<float>(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 4);
  }
  for (const auto& [key, entry] : worn) {
    Put16(out, key.first);
    Put16(out, key.second);
    Put16(out, entry);
  }
  return out;
}

bool GolferLook::Decode(const std::string& image) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(image.data());
  if (image.size() < 4) return false;
  const std::size_t featureCount = Platform::LoadLE<std::uint16_t>(bytes);
  const std::size_t wornCount = Platform::LoadLE<std::uint16_t>(bytes + 2);
  constexpr std::size_t kFeatures =
      Engine::AppearanceCatalogue::kLastFeature - Engine::AppearanceCatalogue::kFirstFeature + 1;
  if (featureCount > kFeatures || wornCount > kMostWorn) return false;
  // The size must match exactly, which lets the loops below read without bounds checks: 2 features
  // and 3 worn entries need 4 + 12 + 18 = 34 bytes.
  if (image.size() != 4 + featureCount * kFeatureSize + wornCount * kWornSize) return false;
  const Engine::AppearanceCatalogue& catalogue = Engine::KernelAppearance();
  GolferLook read;
  const unsigned char* at = bytes + 4;
  for (std::size_t i = 0; i < featureCount; ++i, at += kFeatureSize) {
    const int feature = Platform::LoadLE<std::uint16_t>(at);
    const float value = Platform::LoadLE<float>(at + 2);
    if (!catalogue.Feature(feature) || !std::isfinite(value) || value < 0.0f || value > 1.0f) return false;
    // emplace reports false for a key already present, so a repeated feature refuses the image.
    if (!read.features.emplace(feature, value).second) return false;
  }
  for (std::size_t i = 0; i < wornCount; ++i, at += kWornSize) {
    const int category = Platform::LoadLE<std::uint16_t>(at);
    const int sub = Platform::LoadLE<std::uint16_t>(at + 2);
    const int entry = Platform::LoadLE<std::uint16_t>(at + 4);
    if (!catalogue.Entry(category, sub, entry)) return false;
    if (!read.worn.emplace(std::make_pair(category, sub), entry).second) return false;
  }
  *this = std::move(read);
  return true;
}
