#pragma once
// What the creator makes of a golfer's look, kept with the golfer (CPlayer::GetLook) so that its
// player file stores it: the morph feature values (1000 to 1134, each 0 to 1) and the entry worn
// in each (category, subcategory) of the appearance catalogue.
#include <map>
#include <string>
#include <utility>

class Golfer;

struct GolferLook {
  static constexpr int kMostWorn = 1024;

  std::map<int, float> features;
  std::map<std::pair<int, int>, int> worn;

  // The body's present look, and the body dressed in this one (the body's own look replaced).
  static GolferLook Of(const Golfer& body);
  void PutOn(Golfer& body) const;

  // The stored image: counts, then the features (id, value), then the worn entries (category,
  // subcategory, entry), all little-endian.
  std::string Encode() const;
  // False (look unchanged) for an image that is cut short, runs on, repeats a key, or holds a
  // feature or worn entry the catalogue (Engine::KernelAppearance) does not have, or a value
  // outside 0 to 1.
  bool Decode(const std::string& image);

  bool operator==(const GolferLook&) const = default;
};
