// Makes a thumbnail archive of the golfer creator's item lists from the appearance catalogue, as
// the build does for the men's and the women's archives:
//
//   thumbmaker <Appearance.txt> <archive.tbf> male|female
//
// Every item of the catalogue gets a picture "<asset>.dds", and every tattoo design one named
// after the design ("<name>(<entry>).dds"): a small drawing of the item by its kind, in its
// colour, on the archive's background (ThumbDrawing.h). The members hold PNG data, which the
// pictures' reader tells by its content.
//
// Exit code 0 on success, 1 for a bad catalogue or a failed write, 2 for a wrong command line.
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Appearance.h"
#include "Image/Image.h"
#include "Utils/HostFiles.h"
#include "model/files/BigFile.h"
#include "thumbmaker/ThumbDrawing.h"

namespace {

constexpr std::uint32_t kMaleBackground = 0xFF1E3B2Bu;
constexpr std::uint32_t kFemaleBackground = 0xFF3B1E35u;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[3]) != "male" && std::string(argv[3]) != "female")) {
    std::fprintf(stderr, "usage: thumbmaker <Appearance.txt> <archive.tbf> male|female\n");
    return 2;
  }
  std::string text;
  if (Utils::ReadWholeFile(argv[1], text) != ERROR_SUCCESS) {
    std::fprintf(stderr, "thumbmaker: cannot read %s\n", argv[1]);
    return 1;
  }
  Engine::AppearanceCatalogue catalogue;
  Engine::ReadAppearanceCatalogue(text, catalogue);
  if (!catalogue.problems.empty()) {
    for (const Tables::Problem& problem : catalogue.problems)
      std::fprintf(stderr, "thumbmaker: %s:%d: %s\n", argv[1], problem.line, problem.message.c_str());
    return 1;
  }
  const std::uint32_t background = std::string(argv[3]) == "male" ? kMaleBackground : kFemaleBackground;
  std::vector<std::pair<std::string, std::string>> members;
  std::set<std::string> named;
  auto add = [&](const std::string& name, Thumbs::ItemKind kind, const Engine::AppearanceEntry& entry, int design) {
    if (!named.insert(name).second) return true;
    std::string png;
    const std::string problem = Image::EncodePicture(Thumbs::DrawThumbnail(kind, entry, background, design), png);
    if (!problem.empty()) {
      std::fprintf(stderr, "thumbmaker: %s: %s\n", name.c_str(), problem.c_str());
      return false;
    }
    members.emplace_back(name, std::move(png));
    return true;
  };
  for (const auto& [category, subs] : catalogue.categories)
    for (const Engine::AppearanceSubcategory& sub : subs) {
      const Thumbs::ItemKind kind = Thumbs::KindOf(category, sub.name);
      for (std::size_t i = 0; i < sub.entries.size(); ++i) {
        const Engine::AppearanceEntry& entry = sub.entries[i];
        const int design = static_cast<int>(i);
        if (entry.asset >= 0 && !add(Engine::ItemThumbnailName(entry.asset), kind, entry, design)) return 1;
        if (category == Engine::kTattooCategory &&
            !add(Engine::TattooThumbnailName(entry.name.c_str(), design), kind, entry, design))
          return 1;
      }
    }
  std::string archive;
  if (!BigFile::Pack(members, archive)) {
    std::fprintf(stderr, "thumbmaker: the thumbnails do not fit one archive\n");
    return 1;
  }
  if (Utils::WriteWholeFileAtomically(argv[2], archive) != ERROR_SUCCESS) {
    std::fprintf(stderr, "thumbmaker: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
