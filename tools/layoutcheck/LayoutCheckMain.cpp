// layoutcheck <gallery folder> <bitmap table> <picture folder> <allowed overlaps>
// Checks every draw record (<picture>.draws.tsv) of a gallery folder and writes findings.tsv and
// summary.tsv there, with the states of its unreached.tsv (could not be opened, did not settle) as
// findings of the kind "unsettled", and the round film's frames (film*) checked as a played hole; prints the
// summary. Exit 0 when it could check, whatever it found; 2 when a
// file could not be read or written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Utils/HostFiles.h"
#include "layoutcheck/FilmCheck.h"
#include "layoutcheck/LayoutCheck.h"

namespace {

constexpr std::string_view kRecordSuffix = ".draws.tsv";

int Fail(const std::string& problem) {
  std::fprintf(stderr, "layoutcheck: %s\n", problem.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: layoutcheck <gallery folder> <bitmap table> <picture folder> <allowed overlaps>");
  const std::filesystem::path folder = argv[1];
  std::string problem;
  LayoutCheck::PictureTable table;
  if (!table.Load(argv[2], argv[3], problem)) return Fail(problem);
  std::string text;
  if (Utils::ReadWholeFile(argv[4], text) != ERROR_SUCCESS) return Fail(std::string(argv[4]) + ": cannot be read");
  std::vector<LayoutCheck::AllowedOverlap> allowed;
  if (!LayoutCheck::ReadAllowedOverlaps(text, allowed, problem)) return Fail(std::string(argv[4]) + ": " + problem);

  std::vector<std::filesystem::path> records;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > kRecordSuffix.size() && name.ends_with(kRecordSuffix)) records.push_back(entry.path());
  }
  if (ec) return Fail(folder.string() + ": " + ec.message());
  std::sort(records.begin(), records.end());

  std::vector<std::string> pictures;
  std::vector<LayoutCheck::Finding> findings;
  for (const auto& path : records) {
    const std::string name = path.filename().string();
    const std::string picture = name.substr(0, name.size() - kRecordSuffix.size());
    LayoutCheck::ScreenRecord record;
    if (Utils::ReadWholeFile(path.c_str(), text) != ERROR_SUCCESS) return Fail(path.string() + ": cannot be read");
    if (!LayoutCheck::ReadRecord(text, record, problem)) return Fail(path.string() + ": " + problem);
    pictures.push_back(picture);
    for (LayoutCheck::Finding& f : LayoutCheck::CheckScreen(picture, record, table, allowed))
      findings.push_back(std::move(f));
    for (LayoutCheck::Finding& f : LayoutCheck::CheckFilmFrame(picture, record)) findings.push_back(std::move(f));
  }
  // The states the gallery could not open or that did not settle are findings too.
  const std::filesystem::path unreached = folder / "unreached.tsv";
  if (std::filesystem::exists(unreached)) {
    if (Utils::ReadWholeFile(unreached.c_str(), text) != ERROR_SUCCESS)
      return Fail(unreached.string() + ": cannot be read");
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t tab = line.find('\t');
      if (line.empty() || tab == std::string::npos) continue;
      const std::string picture = line.substr(0, tab);
      findings.push_back({picture, LayoutCheck::SubsystemOf(picture), "unsettled", line.substr(tab + 1)});
    }
  }
  const std::string summary = LayoutCheck::SummaryFile(pictures, findings, allowed.size());
  if (Utils::WriteWholeFileAtomically((folder / "findings.tsv").c_str(), LayoutCheck::FindingsFile(findings)) !=
          ERROR_SUCCESS ||
      Utils::WriteWholeFileAtomically((folder / "summary.tsv").c_str(), summary) != ERROR_SUCCESS)
    return Fail(folder.string() + ": the findings cannot be written");
  std::fputs(summary.c_str(), stdout);
  return 0;
}
