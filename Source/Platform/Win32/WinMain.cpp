/*
 * Joins program arguments into one command line and splits such a line back into arguments.
 * AppendQuoted and CommandLineToArgs are two halves of one quoting scheme, so a change to either
 * needs the matching change in the other. ProgramInstance is separate: the address of its static
 * object serves as the handle.
 */
#include "Win32/WinMain.h"

namespace Platform {

HINSTANCE ProgramInstance() {
  static HINSTANCE__ instance{};
  return &instance;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One argument as the splitter reads it back.
void AppendQuoted(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    if (c == '"') line.append(backslashes + 1, '\\');
    // Together with the append above, n backslashes before a quote become 2n + 1, while before any
    // other character they stay n.
    line.append(backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  // So are those before the closing quote.
  line.append(backslashes * 2, '\\');
  line += '"';
}

}  // namespace

std::string CommandLineFromArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    AppendQuoted(line, argv[i] ? argv[i] : "");
  }
  return line;
}

std::vector<std::string> CommandLineToArgs(const char* commandLine) {
  std::vector<std::string> args;
  if (!commandLine) return args;
  const char* p = commandLine;
  for (;;) {
    while (IsBlank(*p)) ++p;
    if (!*p) return args;
    std::string arg;
    bool quoted = false;
    while (*p && (quoted || !IsBlank(*p))) {
      if (*p == '\\') {
        std::size_t backslashes = 0;
        while (*p == '\\') ++backslashes, ++p;
        if (*p == '"') {
          arg.append(backslashes / 2, '\\');
          // An even count leaves p on the quote, so the next pass treats it as grouping.
          if (backslashes % 2) arg += '"', ++p;
        } else {
          arg.append(backslashes, '\\');
        }
        continue;
      }
      if (*p == '"') {
        if (quoted && p[1] == '"') {
          arg += '"';
          p += 2;
          continue;
        }
        quoted = !quoted;
        ++p;
        continue;
      }
      arg += *p++;
    }
    // An empty pair of quotes also gets here, so "" yields an empty argument.
    args.push_back(std::move(arg));
  }
}

}  // namespace Platform
