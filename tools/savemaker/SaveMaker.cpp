// Makes a saved game (.tsg) or a saved shot (.rpl) from a readable description, written by the
// game settings' own writer as the save screens write them:
//
//   savemaker <description> <saved file>
//
// The description is an ini file with one section [Game]: Course (the course's GUID), FirstHole,
// LastHole, Hole (the hole the game stands on), TypeOfPlay, and Golfer1, Golfer2, ... naming golfer
// descriptions (as playermaker reads them) by their paths from the description's folder; each
// golfer plays in the pairing PairingN gives (default 0) and has StrokesN ("4,5") on the holes
// played before Hole. The file's extension makes it a saved
// game or a saved shot. Exit code 0 on success, 1 for a bad description or a failed write, 2 for
// a wrong command line.
//
// A course's statistics file (.sta, the record book's course page reads it) is made from the
// record's readable form (Engine::DecodeCourseStatsText) by the kernel's own writer.
#include <cstdio>
#include <string>

#include "Engine/CourseStatsFile.h"
#include "Utils/HostFiles.h"
#include "model/course/Course.h"
#include "model/settings/GameSettings.h"
#include "savemaker/SaveDescription.h"

namespace {

int MakeCourseStats(const char* description, const char* file) {
  std::string text;
  std::string problem;
  CourseStatsData stats;
  if (Utils::ReadWholeFile(description, text) != ERROR_SUCCESS) {
    problem = "cannot be read";
  } else {
    Engine::DecodeCourseStatsText(text, stats, problem);
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "savemaker: %s: %s\n", description, problem.c_str());
    return 1;
  }
  if (Engine::WriteCourseStatsFile(file, stats) != ERROR_SUCCESS) {
    std::fprintf(stderr, "savemaker: cannot write %s\n", file);
    return 1;
  }
  return 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: savemaker <description> <saved file>\n");
    return 2;
  }
  if (EndsWith(argv[2], ".sta")) return MakeCourseStats(argv[1], argv[2]);
  CGameSettings game;
  std::string problem;
  if (!SaveMaker::ReadSaveDescription(argv[1], game, problem)) {
    std::fprintf(stderr, "savemaker: %s: %s\n", argv[1], problem.c_str());
    return 1;
  }
  // The writer writes a temporary file and renames it: a failed write leaves no half file.
  if (!game.SaveToFile(argv[2], true)) {
    std::fprintf(stderr, "savemaker: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
