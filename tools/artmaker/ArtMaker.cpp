// Paints the interface pictures from the art descriptions, as the build does:
//
//   artmaker <font folder> <picture folder> <table>... -- <description>...
//
// Each table is a bitmap table ("<id> <width> <height> <role>[: details]": the
// bitmap table, the cursor table); every id of every table must get exactly one
// picture of the table's size, and every picture must be some table's. An id
// marked "same as <id>" without a description of its own is painted as that
// one; no two ids may have the same pixels unless so marked. The pictures go to
// <picture folder>/<id>.png; captions are set in the font of the font folder.
// The descriptions are read in order: the colours and styles of one (the
// palette first) serve those after it. Exit code 0 on success, 1 for a bad
// description, table or picture (each problem named on stderr), 2 for a wrong
// command line.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Animator/FontFaces.h"
#include "Host/HostPath.h"
#include "Image/Art.h"
#include "Utils/HostFiles.h"

namespace {

struct Made {
  std::string source;
  int line = 0;
  const Image::Picture* picture = nullptr;
};

bool ReadFile(const std::string& path, std::string& text) {
  if (Utils::ReadWholeFile(Platform::ProgramPath(path).c_str(), text) == ERROR_SUCCESS) return true;
  std::fprintf(stderr, "artmaker: cannot read %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> tables, descriptions;
  bool afterTables = false;
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--")
      afterTables = true;
    else
      (afterTables ? descriptions : tables).push_back(word);
  }
  if (argc < 4 || !afterTables || tables.empty()) {
    std::fprintf(stderr, "usage: artmaker <font folder> <picture folder> <table>... -- <description>...\n");
    return 2;
  }
  Anim::SetFontFolder(Platform::ProgramPath(argv[1]));
  // Captions in boxes would pass unnoticed: no font, no pictures.
  if (!Anim::FaceMeasures(Anim::FontFace::Sans) || !Anim::FaceMeasures(Anim::FontFace::SansBold)) return 1;
  const std::string out = argv[2];
  bool good = true;

  std::map<UINT, Image::BitmapInfo> wanted;
  for (const std::string& table : tables) {
    std::string text;
    if (!ReadFile(table, text)) return 1;
    const Tables::LoadResult result = Tables::ParseIdTable(text, table, [&](UINT id, std::string_view rest) {
      Image::BitmapInfo info;
      std::string problem = Image::ParseBitmapEntry(id, rest, info);
      if (problem.empty()) problem = Image::CheckRole(info);
      if (problem.empty() && !wanted.emplace(id, info).second)
        problem = "id " + std::to_string(id) + " is in two tables";
      return problem;
    });
    Tables::ReportProblems(result);
    good = good && result.ok();
  }

  Image::ArtPainter painter;
  std::vector<Image::ArtBook> books;
  std::map<UINT, Made> made;
  books.reserve(descriptions.size());
  for (const std::string& description : descriptions) {
    std::string text;
    if (!ReadFile(description, text)) return 1;
    books.push_back(painter.Paint(text));
    for (const Tables::Problem& p : books.back().problems)
      std::fprintf(stderr, "%s:%d: %s\n", description.c_str(), p.line, p.message.c_str());
    good = good && books.back().problems.empty();
    for (const Image::ArtPicture& art : books.back().pictures) {
      const auto [at, fresh] = made.emplace(art.id, Made{description, art.line, &art.picture});
      if (!fresh) {
        std::fprintf(stderr, "%s:%d: bitmap %u already has a picture (%s:%d)\n", description.c_str(), art.line, art.id,
                     at->second.source.c_str(), at->second.line);
        good = false;
      }
    }
  }

  // One element shown in two places: the second is painted as the first.
  for (const auto& [id, info] : wanted) {
    const auto shown = made.find(Image::SameAsMark(info.name));
    if (!made.count(id) && shown != made.end()) made.emplace(id, shown->second);
  }

  for (const auto& [id, info] : wanted) {
    const auto found = made.find(id);
    if (found == made.end()) {
      std::fprintf(stderr, "artmaker: bitmap %u (%d by %d, %s) has no picture\n", id, info.width, info.height,
                   info.name.c_str());
      good = false;
    } else if (found->second.picture->width != info.width || found->second.picture->height != info.height) {
      std::fprintf(stderr, "%s:%d: bitmap %u is %d by %d, the table says %d by %d\n", found->second.source.c_str(),
                   found->second.line, id, found->second.picture->width, found->second.picture->height, info.width,
                   info.height);
      good = false;
    }
  }
  for (const auto& [id, where] : made)
    if (!wanted.count(id)) {
      std::fprintf(stderr, "%s:%d: bitmap %u is in no table\n", where.source.c_str(), where.line, id);
      good = false;
    }
  if (!good) return 1;

  std::map<UINT, const Image::Picture*> pictures;
  for (const auto& [id, where] : made) pictures.emplace(id, where.picture);
  for (const std::string& problem : Image::CheckDistinct(wanted, pictures)) {
    std::fprintf(stderr, "artmaker: %s\n", problem.c_str());
    good = false;
  }
  if (!good) return 1;

  for (const auto& [id, where] : made) {
    const std::string path = Platform::ProgramPath(out + "/" + std::to_string(id) + ".png");
    if (Image::WritePictureFile(path.c_str(), *where.picture) != ERROR_SUCCESS) {
      std::fprintf(stderr, "artmaker: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
