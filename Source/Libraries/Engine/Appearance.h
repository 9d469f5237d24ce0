#pragma once
// The golfer's appearance catalogue and morph features. The catalogue lists, per category, the
// subcategories and their items (name, asset, sponsor, body slot and the figure part it colours);
// the morph features 1000 to 1134 each have a number of states (below 1: continuous), a slow flag
// (applied only when its slider is let go), the texts that describe its values, the animation it
// triggers and how it shapes the figure. Each body keeps its own feature values and worn items
// (Golfer); the calls below read the kernel's catalogue, read from "Golfers\Appearance.txt" of the
// install folder on first use. Out of range they answer 0, -1 or an empty name.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/GolferModel.h"
#include "Tables/IdTable.h"

class CString;
class Golfer;

namespace Engine {

// How a feature shapes the figure: its size, its breadth, or the shade of its skin or hair,
// scaled from low at 0 to high at 1.
enum class FeatureShape { kNone, kHeight, kWidth, kSkin, kHair };

struct AppearanceEntry {
  std::string name;
  int asset = -1;
  int sponsor = -1;
  int slot = -1;
  int part = -1;  // the figure part (Engine::kPartSkin ...) it colours; -1 none
  std::uint32_t color = 0;
};

struct AppearanceSubcategory {
  std::string name;
  std::vector<AppearanceEntry> entries;
};

struct AppearanceFeature {
  std::string name;
  int states = 0;
  bool slow = false;
  float defaultValue = 0.5f;
  FeatureShape shape = FeatureShape::kNone;
  float low = 1.0f;
  float high = 1.0f;
  std::vector<std::string> texts;
  // Started when the feature changes; empty for none. Its text is the stable name pointer.
  std::string animation;
};

struct AppearanceCatalogue {
  static constexpr int kFirstFeature = 1000;
  static constexpr int kLastFeature = 1134;
  static constexpr int kCategories = 1000;

  std::map<int, std::vector<AppearanceSubcategory>> categories;
  std::map<int, AppearanceFeature> features;
  // The lines refused when it was read (line 0: the file as a whole).
  std::vector<Tables::Problem> problems;

  const AppearanceSubcategory* Subcategory(int category, int sub) const;
  const AppearanceEntry* Entry(int category, int sub, int entry) const;
  const AppearanceFeature* Feature(int feature) const;
};

// Reads the description: good lines are kept, each bad one is reported with its line number and
// skipped.
void ReadAppearanceCatalogue(std::string_view text, AppearanceCatalogue& catalogue);
// A value of the feature as the body keeps it: a stepped feature's value on its nearest state.
float SnapFeatureValue(const AppearanceFeature& feature, float value);
// The index of the description text a value selects; -1 without texts.
int FeatureTextIndex(const AppearanceFeature& feature, float value);
// The body's look on the figure: the worn items colour their parts, the features scale the
// height and breadth and shade the skin and hair.
void DressFigure(const AppearanceCatalogue& catalogue, const Golfer& body, std::uint32_t (&colors)[kPartCount],
                 float& height, float& width);

// The names of the thumbnails in the creator's thumbnail archives: an item's by its asset index
// ("%d.dds"), a tattoo design's by its name and entry number ("%s(%d).dds", with '/', '"' and
// '?' in the name made '-' and the byte 0xAE left out).
constexpr int kTattooCategory = 17;
std::string ItemThumbnailName(int asset);
std::string TattooThumbnailName(const char* name, int entry);

// The kernel's catalogue, read on first use (an empty one without a kernel or a file).
const AppearanceCatalogue& KernelAppearance();

}  // namespace Engine

// The catalogue (categories are the values below 1000).
int GetNumberOfSubcategoryIndicesForCategory(int category);
const char* GetSubCatName(int category, int sub);
int GetNumberOfEntriesForCategoryAndSubcategoryIndex(int category, int sub);
const char* GetSubCatElementName(int category, int sub, int entry);
int FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(int category, int sub, int entry);
int FE_CrAP_GetPartSponsor(int category, int sub, int entry);
// The sex the creator's item database answers for; male without a kernel.
void SetCrAPDBGender(bool male);
bool GetCrAPDBGender();
int GetSlotFromCatSubCatIndexEntryNum(int category, int sub, int entry);
// The morph features (1000 to 1134).
int GetNumCatStates(int feature);
bool IsSlowSlider(int feature, unsigned long sub);
// Changes the body: a feature takes the value (0 to 1, a stepped one on its nearest state) and
// triggers its animation when it changed; an item (entry number as the value) is put on (apply)
// or taken off. False, nothing changed, without a body or for a value outside the catalogue.
bool UpdateCRaPStates(Golfer* body, int feature, unsigned long sub, float value, bool apply);
// The slider position of the feature's state on the golfer a default PlayerCommand addresses (the
// feature's default without one); 0 for a value outside the catalogue.
float ReverseLookupCRaPStates(int feature, unsigned long sub);
// The text that describes the value of a feature (an item: its name); empty, false, outside the
// catalogue.
bool GetCRaPStateDesc(CString& out, Golfer* body, int feature, unsigned long sub, float value);
// The shirt (category 1, subcategory 0) that the golfer a default PlayerCommand addresses wears; -1
// when it wears none or there is no golfer.
int GetCurrentProGolferShirtIndex();
// The animation a feature change triggered, until reset; null for none.
const char* FE_GetCurrentAnimName();
void FE_vResetLastTriggeredCrAPAnim();
