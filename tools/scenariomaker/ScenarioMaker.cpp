// Makes a scenario file (.wtf) from a readable scenario set description
// (Engine::ReadScenarioTemplate), as the build does for the world-tour stops
// and legend-tour tiers every career golfer starts from:
//
//   scenariomaker <description> <scenario file>
//
// Exit code 0 on success, 1 for a bad description or a failed write, 2 for a
// wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/ScenarioSet.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: scenariomaker <description> <scenario file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "scenariomaker: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Engine::ScenarioSet set;
  std::string reason;
  if (!Engine::ReadScenarioTemplate(text, set, reason)) {
    std::fprintf(stderr, "scenariomaker: %s: %s\n", argv[1], reason.c_str());
    return 1;
  }
  set.path = argv[2];
  if (!Engine::SaveScenarioSet(set)) {
    std::fprintf(stderr, "scenariomaker: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
