/*
 * Parses a text of categories, subcategories, items and features into an AppearanceCatalogue and
 * answers lookups in it. KernelAppearance reads the file on first use and keeps the result on the
 * kernel's state, where the global functions at the end find it. An item is known by its category
 * and two positions, a feature by an id from 1000 up, so the first number tells the two apart.
 * UpdateCRaPStates stores choices on a Golfer, and DressFigure turns them into part colours, a
 * height and a width. A changed feature may also leave an animation name on the kernel's state,
 * which FE_vResetLastTriggeredCrAPAnim clears.
 */
#include "Engine/Appearance.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/KernelState.h"
#include "Mfc/CString.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "model/Commands/PlayerCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"

namespace Engine {

namespace {

// A description larger than this is not a catalogue.
constexpr std::size_t kMaxFileBytes = 1u << 20;
// Bounds both the subcategories of one category and the items of one subcategory.
constexpr int kMaxEntries = 1000;
// The order matters: ParsePart answers a position in this list, and DressFigure uses it as an
// index into the colours beside kPartSkin and kPartHair.
constexpr const char* kPartNames[kPartCount] = {"skin", "hair", "shirt", "trousers", "shoes", "cap", "club"};

// The words of a line: the first `count` single words, then the rest of the line as a name.
struct Words {
  std::vector<std::string> words;
  std::string rest;
};

// With a count of 2, "sub 3 Polo shirts" gives the words "sub" and "3" and the rest "Polo shirts",
// so a name may hold blanks. A line with too few words gives those it has and an empty rest, which
// callers must check before indexing.
Words Split(std::string_view line, std::size_t count) {
  Words out;
  std::size_t at = 0;
  while (out.words.size() < count) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return out;
    // The last word has no blank after it; npos is then cut down to the line's length.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    out.words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  at = line.find_first_not_of(" \t", at);
  if (at != std::string_view::npos) {
    std::string_view rest = line.substr(at);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    out.rest = rest;
  }
  return out;
}

// The whole word must be the number, so "12x" is refused. On failure out keeps its value.
bool ParseInt(const std::string& word, int low, int high, int& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseFloat(const std::string& word, float low, float high, float& out) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The finite test is needed besides the range: from_chars accepts "nan", and a NaN passes both
  // comparisons.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < low || value > high)
    return false;
  out = value;
  return true;
}

// A dash gives -1, an item that colours no part; DressFigure skips it.
bool ParsePart(const std::string& word, int& out) {
  if (word == "-") {
    out = -1;
    return true;
  }
  for (int i = 0; i < kPartCount; ++i)
    if (word == kPartNames[i]) {
      out = i;
      return true;
    }
  return false;
}

// Six digits give an opaque colour: "ff8000" becomes 0xFFFF8000. A dash gives 0, which differs
// from black, 0xFF000000, by its alpha.
bool ParseColor(const std::string& word, std::uint32_t& out) {
  if (word == "-") {
    out = 0;
    return true;
  }
  // The length is tested first because from_chars would also accept fewer digits.
  if (word.size() != 6) return false;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + 6, rgb, 16);
  if (error != std::errc() || end != word.data() + 6) return false;
  out = 0xFF000000u | rgb;
  return true;
}

bool ParseShape(const std::string& word, FeatureShape& out) {
  static const std::pair<const char*, FeatureShape> kShapes[] = {{"-", FeatureShape::kNone},
                                                                 {"height", FeatureShape::kHeight},
                                                                 {"width", FeatureShape::kWidth},
                                                                 {"skin", FeatureShape::kSkin},
                                                                 {"hair", FeatureShape::kHair}};
  for (const auto& [name, shape] : kShapes)
    if (word == name) {
      out = shape;
      return true;
    }
  return false;
}

// One line of the description into the catalogue; an empty answer, or why it was refused.
std::string ReadLine(std::string_view line, AppearanceCatalogue& catalogue) {
  const Words head = Split(line, 1);
  // There is a first word because ReadAppearanceCatalogue skips blank lines.
  const std::string& kind = head.words[0];
  if (kind == "category") {
    const Words w = Split(line, 2);
    int id = 0;
    if (w.words.size() < 2 || !ParseInt(w.words[1], 0, AppearanceCatalogue::kCategories - 1, id))
      return "a category needs an id from 0 to 999";
    if (catalogue.categories.count(id) != 0) return "category " + std::to_string(id) + " again";
    // Indexing creates the category with no subcategories, which the sub lines then look for.
    catalogue.categories[id];
    return {};
  }
  if (kind == "sub") {
    const Words w = Split(line, 2);
    int id = 0;
    if (w.words.size() < 2 || !ParseInt(w.words[1], 0, AppearanceCatalogue::kCategories - 1, id))
      return "a subcategory needs its category";
    auto found = catalogue.categories.find(id);
    if (found == catalogue.categories.end()) return "no category " + std::to_string(id) + " before its subcategory";
    if (w.rest.empty()) return "a subcategory needs a name";
    if (found->second.size() >= kMaxEntries) return "too many subcategories";
    // A subcategory's number is its position among the category's accepted sub lines, from 0.
    // Golfers hold these positions, so a line put in the middle changes what the later numbers
    // mean.
    found->second.push_back({w.rest, {}});
    return {};
  }
  // For example "item 1 0 250 -1 2 shirt ff0000 Red polo" adds to category 1, subcategory 0, an
  // entry with asset 250, sponsor -1, slot 2, part 2, colour 0xFFFF0000 and the name "Red polo".
  if (kind == "item") {
    const Words w = Split(line, 8);
    AppearanceEntry entry;
    int category = 0, sub = 0;
    if (w.words.size() < 8 || w.rest.empty())
      return "an item needs: category subcategory asset sponsor slot part colour name";
    if (!ParseInt(w.words[1], 0, AppearanceCatalogue::kCategories - 1, category) ||
        !ParseInt(w.words[2], 0, kMaxEntries - 1, sub))
      return "an item's category or subcategory is not a number in range";
    // Must come before the entry is stored: the indexing below would create a missing category and
    // run past the end of a missing subcategory.
    const AppearanceSubcategory* known = catalogue.Subcategory(category, sub);
    if (known == nullptr) return "no subcategory " + std::to_string(sub) + " of category " + std::to_string(category);
    if (known->entries.size() >= kMaxEntries) return "too many items";
    if (!ParseInt(w.words[3], -1, 1000000, entry.asset) || !ParseInt(w.words[4], -1, 1000, entry.sponsor) ||
        !ParseInt(w.words[5], -1, 100, entry.slot))
      return "an item's asset, sponsor or slot is not a number in range";
    if (!ParsePart(w.words[6], entry.part)) return "unknown part '" + w.words[6] + "'";
    if (!ParseColor(w.words[7], entry.color)) return "a colour is six hexadecimal digits or -";
    entry.name = w.rest;
    // Stored only after every check, so a refused item leaves nothing behind and takes no entry
    // number; the next accepted one gets it.
    catalogue.categories[category][static_cast<std::size_t>(sub)].entries.push_back(std::move(entry));
    return {};
  }
  if (kind == "feature") {
    const Words w = Split(line, 8);
    AppearanceFeature feature;
    int id = 0, slow = 0;
    if (w.words.size() < 8 || w.rest.empty()) return "a feature needs: id states slow default shape low high name";
    if (!ParseInt(w.words[1], AppearanceCatalogue::kFirstFeature, AppearanceCatalogue::kLastFeature, id))
      return "a feature's id runs from 1000 to 1134";
    if (catalogue.features.count(id) != 0) return "feature " + std::to_string(id) + " again";
    if (!ParseInt(w.words[2], 0, 100, feature.states) || !ParseInt(w.words[3], 0, 1, slow) ||
        !ParseFloat(w.words[4], 0.0f, 1.0f, feature.defaultValue))
      return "a feature's states, slow flag or default is not in range";
    if (!ParseShape(w.words[5], feature.shape)) return "unknown shape '" + w.words[5] + "'";
    // Low may be the larger of the two; the factor in DressFigure then falls as the value rises.
    if (!ParseFloat(w.words[6], 0.1f, 10.0f, feature.low) || !ParseFloat(w.words[7], 0.1f, 10.0f, feature.high))
      return "a feature's low and high run from 0.1 to 10";
    feature.slow = slow != 0;
    feature.name = w.rest;
    // Makes the default one of the feature's own states: with 3 states, 0.4 becomes 0.5.
    feature.defaultValue = SnapFeatureValue(feature, feature.defaultValue);
    catalogue.features[id] = std::move(feature);
    return {};
  }
  if (kind == "state" || kind == "anim") {
    const Words w = Split(line, 2);
    int id = 0;
    if (w.words.size() < 2 ||
        !ParseInt(w.words[1], AppearanceCatalogue::kFirstFeature, AppearanceCatalogue::kLastFeature, id))
      return "a " + kind + " line needs its feature";
    auto found = catalogue.features.find(id);
    if (found == catalogue.features.end()) return "no feature " + std::to_string(id) + " before its " + kind;
    if (w.rest.empty()) return "a " + kind + " line needs a text";
    if (kind == "anim") {
      if (!found->second.animation.empty()) return "feature " + std::to_string(id) + " has an animation already";
      found->second.animation = w.rest;
    } else {
      if (found->second.texts.size() >= 100) return "too many texts";
      // Texts are numbered in the order of their lines. Their count is not held against the
      // feature's states; FeatureTextIndex keeps its answer within the texts there are.
      found->second.texts.push_back(w.rest);
    }
    return {};
  }
  return "unknown line '" + kind + "'";
}

// Scales red, green and blue and keeps the alpha: 0xFF804020 at 0.5 gives 0xFF402010. Without the
// clamp a bright channel would spill into the one above it.
std::uint32_t Shade(std::uint32_t color, float factor) {
  std::uint32_t out = color & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const float channel = static_cast<float>((color >> shift) & 0xFFu) * factor;
    out |= static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 255.0f)) << shift;
  }
  return out;
}

// Callers must test the answer for null.
KernelState* Kernel() { return StateOf(CGolfKernel::GetKernel()); }

}  // namespace

// The pointer leads into the catalogue's vectors, so adding subcategories to the same category may
// leave it dangling.
const AppearanceSubcategory* AppearanceCatalogue::Subcategory(int category, int sub) const {
  const auto found = categories.find(category);
  if (found == categories.end() || sub < 0 || static_cast<std::size_t>(sub) >= found->second.size()) return nullptr;
  return &found->second[static_cast<std::size_t>(sub)];
}

const AppearanceEntry* AppearanceCatalogue::Entry(int category, int sub, int entry) const {
  const AppearanceSubcategory* found = Subcategory(category, sub);
  if (found == nullptr || entry < 0 || static_cast<std::size_t>(entry) >= found->entries.size()) return nullptr;
  return &found->entries[static_cast<std::size_t>(entry)];
}

const AppearanceFeature* AppearanceCatalogue::Feature(int feature) const {
  const auto found = features.find(feature);
  return found != features.end() ? &found->second : nullptr;
}

// Adds to the catalogue without clearing it. A bad line is noted in problems and reading goes on
// with the next one.
void ReadAppearanceCatalogue(std::string_view text, AppearanceCatalogue& catalogue) {
  std::vector<Tables::Problem>& problems = catalogue.problems;
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so a problem's number matches the line in the file,
    // starting from 1.
    ++number;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; the prefix is then just what is left, which ends the
    // loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    // Names and texts are handed out as C strings, which a zero byte would cut short.
    if (line.find('\0') != std::string_view::npos) {
      problems.push_back({number, "a zero byte in the line"});
      continue;
    }
    std::string why = ReadLine(line.substr(first), catalogue);
    if (!why.empty()) problems.push_back({number, std::move(why)});
  }
}

// No states means a smooth slider, whose value stays as it is; a single state is always 0. With 5
// states there are 4 steps, so 0.3 becomes 1.2, rounds to 1 and gives 0.25.
float SnapFeatureValue(const AppearanceFeature& feature, float value) {
  if (feature.states < 2) return feature.states == 1 ? 0.0f : value;
  const float steps = static_cast<float>(feature.states - 1);
  return std::round(value * steps) / steps;
}

// With states, the text is the one of the state's number, or the last when there are fewer texts:
// 5 states at 0.75 mean text 3, but text 1 if there are only two. Without texts the answer is -1.
int FeatureTextIndex(const AppearanceFeature& feature, float value) {
  const int texts = static_cast<int>(feature.texts.size());
  if (texts == 0) return -1;
  if (feature.states >= 1)
    return std::min(texts - 1,
                    static_cast<int>(std::lround(value * static_cast<float>(std::max(feature.states - 1, 0)))));
  // A smooth slider is cut into equal parts: with 4 texts 0.5 gives text 2, and 1.0 would give 4,
  // which the clamp brings back to 3.
  return std::clamp(static_cast<int>(value * static_cast<float>(texts)), 0, texts - 1);
}

// Changes what the caller passes in, so the colours, height and width must hold their starting
// values. Worn items and features the catalogue does not know are skipped.
void DressFigure(const AppearanceCatalogue& catalogue, const Golfer& body, std::uint32_t (&colors)[kPartCount],
                 float& height, float& width) {
  for (const auto& [key, entry] : body.GetWorn()) {
    const AppearanceEntry* item = catalogue.Entry(key.first, key.second, entry);
    if (item != nullptr && item->part >= 0) colors[item->part] = item->color;
  }
  // Features come after the worn items because they shade the skin and hair colours an item may
  // just have set.
  for (const auto& [id, value] : body.GetFeatures()) {
    const AppearanceFeature* feature = catalogue.Feature(id);
    if (feature == nullptr) continue;
    // Runs evenly from low at 0 to high at 1: 0.9 and 1.1 give 1.0 at 0.5. Factors multiply, so
    // several features of one shape add up in effect.
    const float factor = feature->low + (feature->high - feature->low) * value;
    switch (feature->shape) {
      case FeatureShape::kHeight: height *= factor; break;
      case FeatureShape::kWidth: width *= factor; break;
      case FeatureShape::kSkin: colors[kPartSkin] = Shade(colors[kPartSkin], factor); break;
      case FeatureShape::kHair: colors[kPartHair] = Shade(colors[kPartHair], factor); break;
      case FeatureShape::kNone: break;
    }
  }
}

std::string ItemThumbnailName(int asset) { return std::to_string(asset) + ".dds"; }

// The name "A/B" with entry 3 gives "A-B(3).dds". A null name counts as an empty one.
std::string TattooThumbnailName(const char* name, int entry) {
  std::string file;
  for (const char* c = name ? name : ""; *c; ++c) {
    // The cast is needed where char is signed: the byte would then compare as a negative number
    // and not match.
    if (static_cast<unsigned char>(*c) == 0xAE) continue;
    // Windows does not allow these three characters in a file name.
    file += (*c == '/' || *c == '"' || *c == '?') ? '-' : *c;
  }
  return file + "(" + std::to_string(entry) + ").dds";
}

// Without a kernel's state the answer is an empty catalogue, so lookups find nothing and callers
// need no test of their own.
const AppearanceCatalogue& KernelAppearance() {
  static const AppearanceCatalogue kNone;
  KernelState* state = Kernel();
  if (state == nullptr) return kNone;
  if (!state->appearance) {
    state->appearance.emplace();
    char folder[MAX_PATH];
    const std::string path = std::string(GetInstallDir(folder)) + "\\Golfers\\Appearance.txt";
    std::string text;
    if (Utils::ReadWholeFile(path.c_str(), text, kMaxFileBytes) != 0)
      state->appearance->problems.push_back({0, "cannot read " + path});
    else if (text.size() > kMaxFileBytes)
      state->appearance->problems.push_back({0, "larger than a catalogue may be"});
    else
      ReadAppearanceCatalogue(text, *state->appearance);
  }
  return *state->appearance;
}

}  // namespace Engine

using Engine::KernelAppearance;

int GetNumberOfSubcategoryIndicesForCategory(int category) {
  const auto& all = KernelAppearance().categories;
  const auto found = all.find(category);
  return found != all.end() ? static_cast<int>(found->second.size()) : 0;
}

// The text belongs to the catalogue; callers must not free it or keep it past the kernel's state.
const char* GetSubCatName(int category, int sub) {
  const Engine::AppearanceSubcategory* found = KernelAppearance().Subcategory(category, sub);
  return found != nullptr ? found->name.c_str() : "";
}

int GetNumberOfEntriesForCategoryAndSubcategoryIndex(int category, int sub) {
  const Engine::AppearanceSubcategory* found = KernelAppearance().Subcategory(category, sub);
  return found != nullptr ? static_cast<int>(found->entries.size()) : 0;
}

const char* GetSubCatElementName(int category, int sub, int entry) {
  const Engine::AppearanceEntry* found = KernelAppearance().Entry(category, sub, entry);
  return found != nullptr ? found->name.c_str() : "";
}

// An item may itself hold -1 as its asset, so -1 does not prove that the item is unknown. The same
// goes for the sponsor and slot lookups.
int FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(int category, int sub, int entry) {
  const Engine::AppearanceEntry* found = KernelAppearance().Entry(category, sub, entry);
  return found != nullptr ? found->asset : -1;
}

int FE_CrAP_GetPartSponsor(int category, int sub, int entry) {
  const Engine::AppearanceEntry* found = KernelAppearance().Entry(category, sub, entry);
  return found != nullptr ? found->sponsor : -1;
}

void SetCrAPDBGender(bool male) {
  if (Engine::KernelState* state = Engine::Kernel()) state->creatorMale = male;
}

// Without a kernel's state the answer is true, and a value set then is lost.
bool GetCrAPDBGender() {
  const Engine::KernelState* state = Engine::Kernel();
  return state == nullptr || state->creatorMale;
}

int GetSlotFromCatSubCatIndexEntryNum(int category, int sub, int entry) {
  const Engine::AppearanceEntry* found = KernelAppearance().Entry(category, sub, entry);
  return found != nullptr ? found->slot : -1;
}

// 0 stands for a smooth slider as well as for an unknown feature.
int GetNumCatStates(int feature) {
  const Engine::AppearanceFeature* found = KernelAppearance().Feature(feature);
  return found != nullptr ? found->states : 0;
}

bool IsSlowSlider(int feature, unsigned long /*sub*/) {
  const Engine::AppearanceFeature* found = KernelAppearance().Feature(feature);
  return found != nullptr && found->slow;
}

// From 1000 up the number is a feature and value its position from 0 to 1, with sub and apply
// unused; below that it is an item's category, with value as the entry number. False means the
// body was left as it was.
bool UpdateCRaPStates(Golfer* body, int feature, unsigned long sub, float value, bool apply) {
  if (body == nullptr || !std::isfinite(value)) return false;
  const Engine::AppearanceCatalogue& catalogue = KernelAppearance();
  if (feature >= Engine::AppearanceCatalogue::kFirstFeature) {
    const Engine::AppearanceFeature* found = catalogue.Feature(feature);
    if (found == nullptr || value < 0.0f || value > 1.0f) return false;
    const float snapped = Engine::SnapFeatureValue(*found, value);
    // Compared before the value is stored. The fallback of -1 lies outside the range, so a feature
    // not yet set counts as changed, while a small move within the same state does not start the
    // animation again.
    const bool changed = body->GetFeature(feature, -1.0f) != snapped;
    body->SetFeature(feature, snapped);
    // No null test is needed here: a feature was found, and the catalogue used without a kernel's
    // state has none. The name points into the catalogue's own string.
    if (changed && !found->animation.empty())
      Engine::StateOf(CGolfKernel::GetKernel())->triggeredAnimation = found->animation.c_str();
    return true;
  }
  // An item: the entry number is the value, whole.
  const int entry = static_cast<int>(value);
  // An entry of 2.5 is cut to 2, differs from the value and is refused. The limit on sub comes
  // before its cast to int. Taking an item off also needs a known entry, though TakeOff is not
  // given it.
  if (static_cast<float>(entry) != value || sub > 1000u ||
      catalogue.Entry(feature, static_cast<int>(sub), entry) == nullptr)
    return false;
  if (apply)
    body->Wear(feature, static_cast<int>(sub), entry);
  else
    body->TakeOff(feature, static_cast<int>(sub));
  return true;
}

// Answers the body's own value, or the feature's default when the player, the body or the setting
// is missing.
float ReverseLookupCRaPStates(int feature, unsigned long /*sub*/) {
  const Engine::AppearanceFeature* found = KernelAppearance().Feature(feature);
  if (found == nullptr) return 0.0f;
  CPlayer* player = PlayerCommand().GetPlayer();
  const Golfer* body = player != nullptr ? player->GetBody() : nullptr;
  return body != nullptr ? body->GetFeature(feature, found->defaultValue) : found->defaultValue;
}

bool GetCRaPStateDesc(CString& out, Golfer* /*body*/, int feature, unsigned long sub, float value) {
  // Emptied first, so a false answer leaves no old text in out.
  out.Empty();
  if (!std::isfinite(value)) return false;
  const Engine::AppearanceCatalogue& catalogue = KernelAppearance();
  if (feature < Engine::AppearanceCatalogue::kFirstFeature) {
    const Engine::AppearanceEntry* entry =
        sub <= 1000u ? catalogue.Entry(feature, static_cast<int>(sub), static_cast<int>(value)) : nullptr;
    // The cast above cuts -0.5 to entry 0, so negative values are refused here. Unlike in
    // UpdateCRaPStates, 2.7 is accepted and means entry 2.
    if (entry == nullptr || value < 0.0f) return false;
    out = entry->name.c_str();
    return true;
  }
  const Engine::AppearanceFeature* found = catalogue.Feature(feature);
  if (found == nullptr || value < 0.0f || value > 1.0f) return false;
  const int text = Engine::FeatureTextIndex(*found, value);
  // A known feature without texts still answers true, with out empty.
  if (text >= 0) out = found->texts[static_cast<std::size_t>(text)].c_str();
  return true;
}

int GetCurrentProGolferShirtIndex() {
  // Fixed here, not read from the catalogue: the description must keep its shirts in category 1,
  // and just subcategory 0 is looked at.
  constexpr int kShirts = 1;
  const CPlayer* player = PlayerCommand().GetPlayer();
  const Golfer* body = player != nullptr ? player->GetBody() : nullptr;
  return body != nullptr ? body->GetWornEntry(kShirts, 0) : -1;
}

// Null until a feature with an animation changes. Reading the name does not clear it, so a caller
// that wants each change once must reset it afterwards.
const char* FE_GetCurrentAnimName() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  return state != nullptr ? state->triggeredAnimation : nullptr;
}

void FE_vResetLastTriggeredCrAPAnim() {
  if (Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel())) state->triggeredAnimation = nullptr;
}
