#include "Tables/IdTable.h"

#include <cstdio>
#include <map>

#include "Host/HostPath.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"

namespace Tables {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The id at the start of a line and the rest after its white space.
std::string SplitId(std::string_view line, UINT& id, std::string_view& rest) {
  std::size_t i = 0;
  unsigned long value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    value = value * 10 + static_cast<unsigned long>(line[i] - '0');
    // Testing after each digit keeps value from overflowing: it is at most 65535 before the next
    // step, so no step goes beyond 655359, however many digits the line has.
    if (value > kMaxId) return "id out of range (1 to 65535)";
    ++i;
  }
  if (i == 0) return "no id at the start of the line";
  if (value == 0) return "id out of range (1 to 65535)";
  if (i < line.size() && !IsBlank(line[i])) return "the id is not followed by white space";
  while (i < line.size() && IsBlank(line[i])) ++i;
  id = static_cast<UINT>(value);
  rest = line.substr(i);
  return {};
}

}  // namespace

LoadResult ParseIdTable(std::string_view content, std::string source, const LineParser& parse) {
  LoadResult result;
  result.source = std::move(source);
  result.read = true;
  std::map<UINT, int> firstLine;
  int number = 0;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    // For a last line without a break this lands one past the end and ends the loop. A final break
    // adds no extra empty line.
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    UINT id = 0;
    std::string_view rest;
    std::string problem = SplitId(line.substr(first), id, rest);
    if (problem.empty()) {
      auto [it, fresh] = firstLine.emplace(id, number);
      if (!fresh)
        problem = "id " + std::to_string(id) + " already given on line " + std::to_string(it->second);
      else if (problem = parse(id, rest); !problem.empty())
        firstLine.erase(it);
    }
    if (problem.empty())
      ++result.entries;
    else
      result.problems.push_back({number, std::move(problem)});
  }
  return result;
}

LoadResult ReadIdTable(const std::string& programPath, const LineParser& parse) {
  LoadResult failed;
  failed.source = programPath;
  if (programPath.empty()) {
    failed.source = "(table)";
    failed.problems.push_back({0, "the install folder was not found"});
    return failed;
  }
  std::string content;
  const DWORD error = Utils::ReadWholeFile(programPath.c_str(), content, kMaxTableBytes);
  if (error == ERROR_READ_FAULT) {
    failed.problems.push_back({0, "cannot read the file"});
    return failed;
  }
  if (error != ERROR_SUCCESS) {
    failed.problems.push_back({0, "cannot open the file (error " + std::to_string(error) + ")"});
    return failed;
  }
  // ReadWholeFile reports success when it stops at the limit, so this test is what keeps a cut-off
  // table from being parsed as a whole one.
  if (content.size() > kMaxTableBytes) {
    failed.problems.push_back({0, "the file is larger than a table may be"});
    return failed;
  }
  return ParseIdTable(content, programPath, parse);
}

std::string InstallDataPath(std::string_view relative) {
  char install[MAX_PATH];
  if (!*GetInstallDir(install, sizeof install)) return {};
  return Platform::ProgramPath(install) + "\\Data\\" + std::string(relative);
}

void ReportProblems(const LoadResult& result) {
  for (const Problem& p : result.problems)
    std::fprintf(stderr, "%s:%d: %s\n", result.source.c_str(), p.line, p.message.c_str());
}

}  // namespace Tables
