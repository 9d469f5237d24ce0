#include "Host/HeapUse.h"

#include <malloc.h>
#include <sys/mman.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Platform {

bool ReturnFreeHeap() { return malloc_trim(0) != 0; }

CodeMapping ReadMappingLine(std::string_view line) {
  // "start-end perms offset dev inode [path]"
  CodeMapping mapping;
  const char* first = line.data();
  const char* last = first + line.size();
  auto [dash, e1] = std::from_chars(first, last, mapping.start, 16);
  if (e1 != std::errc() || dash == last || *dash != '-') return {};
  auto [space, e2] = std::from_chars(dash + 1, last, mapping.end, 16);
  if (e2 != std::errc() || space == last || *space != ' ' || mapping.end <= mapping.start) return {};
  const std::string_view rest(space + 1, static_cast<std::size_t>(last - space - 1));
  const std::size_t slash = rest.find('/');
  if (!rest.starts_with("r-xp ") || slash == std::string_view::npos) return {};
  const std::string_view path = rest.substr(slash);
  const std::string_view name = path.substr(path.rfind('/') + 1);
  mapping.library = !path.starts_with("/memfd:") && name.find(".so") != std::string_view::npos;
  return mapping;
}

std::size_t ReturnLibraryCode() {
  struct Held {
    CodeMapping mapping;
    std::size_t kilobytes = 0;
  };
  std::ifstream smaps("/proc/self/smaps");
  std::vector<Held> code;
  Held current;
  // A mapping's line begins with its address in lower-case hex, its fields with a capital.
  for (std::string line; std::getline(smaps, line);) {
    if (line.empty()) continue;
    if ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f')) {
      current = Held{ReadMappingLine(line)};
      continue;
    }
    if (!current.mapping.library) continue;
    const auto figure = [&line](std::string_view field, std::size_t& kilobytes) {
      if (!std::string_view(line).starts_with(field)) return false;
      std::size_t at = field.size();
      while (at < line.size() && line[at] == ' ') ++at;
      std::from_chars(line.data() + at, line.data() + line.size(), kilobytes);
      return true;
    };
    std::size_t written = 0;
    if (figure("Rss:", current.kilobytes)) continue;
    if (!figure("Anonymous:", written)) continue;
    // A page the process wrote (a text relocation, a debugger's breakpoint) would come back as
    // the file has it: such a mapping is left alone.
    if (written == 0 && current.kilobytes > 0) code.push_back(current);
    current.mapping.library = false;
  }
  std::size_t let = 0;
  for (const Held& held : code) {
    const CodeMapping& m = held.mapping;
    if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) let += held.kilobytes;
  }
  return let;
}

}  // namespace Platform
