#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTree = QUILLON_SOURCE_DIR;
// The test build is a runnable install: a doc may name a file of the install rather than of the tree.
const fs::path kInstall = QUILLON_BUILD_DIR;

std::string Read(const fs::path& path) { return Support::ReadTextFile(path.string()); }

std::string Design() { return Read(kTree / "docs/DESIGN.md"); }

// README.md and every file of docs/, each with its name.
std::vector<std::pair<std::string, std::string>> Docs() {
  std::vector<std::pair<std::string, std::string>> docs{{"README.md", Read(kTree / "README.md")}};
  for (const auto& entry : fs::directory_iterator(kTree / "docs"))
    if (entry.path().extension() == ".md")
      docs.emplace_back(fs::relative(entry.path(), kTree).string(), Read(entry.path()));
  return docs;
}

// A name in backticks, alone or as the last part of a path ("`Win32/`", "`Game/Interface/app`").
bool Names(const std::string& design, const std::string& name) {
  const std::regex quoted("`([^`]*/)?" + name + "/?`");
  return std::regex_search(design, quoted);
}

bool IsCode(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".sh" || ext == ".py" || path.filename() == "CMakeLists.txt";
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// What the docs' names are checked against: every code file of the tree, by path and by text, and the test build's
// install. Read once.
struct Tree {
  std::set<std::string> files;  // relative paths of the code files
  std::string text;             // all of them, each file's name first

  Tree() {
    Add(kTree / "CMakeLists.txt");
    for (const char* top : {"Source", "Tests", "tools", "bench", "fuzz", "scripts", ".ci"})
      for (const auto& entry : fs::recursive_directory_iterator(kTree / top))
        if (entry.is_regular_file() && (IsCode(entry.path()) || std::string(top) == ".ci")) Add(entry.path());
  }

  void Add(const fs::path& path) {
    files.insert(fs::relative(path, kTree).string());
    text += "\n" + path.stem().string() + "\n" + Read(path);
  }

  // The name as a whole word somewhere in the code ("QUILLON_FRAME_MS", not a part of a longer name).
  bool HasWord(const std::string& word) const {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const std::size_t after = at + word.size();
      if ((at == 0 || !IsWordChar(text[at - 1])) && (after == text.size() || !IsWordChar(text[after]))) return true;
    }
    return false;
  }

  // "FrameDamage.h", "Host/Video.h": a code file of the tree whose path ends so.
  bool HasFileEndingWith(const std::string& name) const {
    for (const std::string& file : files)
      if (file == name || (file.size() > name.size() && file.ends_with("/" + name))) return true;
    return false;
  }
};

const Tree& TheTree() {
  static const Tree tree;
  return tree;
}

// What the docs quote: every line of a code block (fenced, or indented after a blank line) and the text of every
// backtick span of the rest.
std::vector<std::string> Quoted(const std::string& doc) {
  std::vector<std::string> quoted;
  std::string prose;
  bool fenced = false, code = false, blank = true;
  std::size_t start = 0;
  while (start < doc.size()) {
    std::size_t end = doc.find('\n', start);
    if (end == std::string::npos) end = doc.size();
    const std::string line = doc.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("```")) {
      fenced = !fenced;
      continue;
    }
    code = fenced || (line.starts_with("    ") && (blank || code));
    blank = line.empty();
    if (code)
      quoted.push_back(line);
    else
      prose += line + '\n';
  }
  const std::regex span("`([^`]+)`");
  for (auto it = std::sregex_iterator(prose.begin(), prose.end(), span); it != std::sregex_iterator(); ++it)
    quoted.push_back((*it)[1].str());
  return quoted;
}

// The doc quotes the name whole: "`BM_Wrap" does not stand for `BM_WrapAParagraph`.
bool QuotesName(const std::string& doc, const std::string& name) {
  const std::string quoted = "`" + name;
  for (std::size_t at = doc.find(quoted); at != std::string::npos; at = doc.find(quoted, at + 1))
    if (at + quoted.size() == doc.size() || !IsWordChar(doc[at + quoted.size()])) return true;
  return false;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + ' ') {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// A path of the tree as the docs write it ("./scripts/fuzz.sh", "fuzz/regressions/<harness>/"), or empty.
std::string TreePath(std::string word) {
  if (word.starts_with("./")) word = word.substr(2);
  while (!word.empty() && std::string(",;:.)").find(word.back()) != std::string::npos) word.pop_back();
  for (const char* top : {"Source/", "Tests/", "tools/", "bench/", "scripts/", "fuzz/", "docs/", "Data/", ".ci/"})
    if (word.starts_with(top)) return word;
  return "";
}

// True when the path is in the tree or the install; a placeholder ("<harness>", "*") stands for any name, so the
// folder before it must be there.
bool PathExists(const std::string& path) {
  std::string known = path;
  const std::size_t wild = path.find_first_of("<*{");
  if (wild != std::string::npos) {
    known = path.substr(0, wild);
    known = known.substr(0, known.rfind('/') + 1);
  }
  return fs::exists(kTree / known) || fs::exists(kInstall / known);
}

// The design document is read by newcomers: a folder, fixture or run-time variable added without a word there is
// caught here, not by the next reader.
TEST(DesignDocTest, NamesEveryFolderOfSourceAndTests) {
  const std::string design = Design();
  ASSERT_FALSE(design.empty());
  for (const char* top : {"Source", "Tests"})
    for (const auto& entry : fs::recursive_directory_iterator(kTree / top)) {
      if (!entry.is_directory()) continue;
      const fs::path relative = fs::relative(entry.path(), kTree);
      if (relative.string().starts_with("Tests/Golden/")) continue;  // golden pictures in groups
      EXPECT_TRUE(Names(design, entry.path().filename().string())) << relative;
    }
}

TEST(DesignDocTest, NamesEveryFixtureHeaderOfTestsSupport) {
  const std::string design = Design();
  for (const auto& entry : fs::directory_iterator(kTree / "Tests/Support"))
    if (entry.path().extension() == ".h")
      EXPECT_TRUE(Names(design, entry.path().filename().string())) << entry.path().filename();
}

TEST(DesignDocTest, NamesEveryScriptOfTheTestCommandAndTheBenchmarks) {
  const std::string design = Design();
  for (const auto& entry : fs::directory_iterator(kTree / "scripts"))
    EXPECT_NE(design.find("scripts/" + entry.path().filename().string()), std::string::npos) << entry.path();
  for (const auto& entry : fs::directory_iterator(kTree / "bench"))
    if (entry.path().extension() == ".sh")
      EXPECT_NE(design.find("bench/" + entry.path().filename().string()), std::string::npos) << entry.path();
}

// Every variable the program reads is told in the README (the names are the k...Variable constants and the one
// the game sets for a front end it starts).
TEST(DesignDocTest, TheReadmeNamesEveryVariableTheProgramReads) {
  const std::string readme = Read(kTree / "README.md");
  std::set<std::string> read;
  for (const std::string& file : TheTree().files) {
    if (!file.starts_with("Source/")) continue;
    const std::string text = Read(kTree / file);
    for (std::size_t at = text.find("\"QUILLON_"); at != std::string::npos; at = text.find("\"QUILLON_", at + 1)) {
      std::size_t end = at + 1;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      read.insert(text.substr(at + 1, end - at - 1));
    }
  }
  ASSERT_TRUE(read.contains("QUILLON_VIDEO"));
  for (const std::string& name : read) EXPECT_TRUE(QuotesName(readme, name)) << name;
}

// The benchmarks' guide tells of every benchmark there is.
TEST(DesignDocTest, TheBenchmarksGuideNamesEveryBenchmark) {
  const std::string guide = Read(kTree / "docs/BENCHMARKS.md");
  const std::regex registered("BENCHMARK\\((BM_[A-Za-z0-9_]+)\\)");
  for (const auto& entry : fs::directory_iterator(kTree / "bench")) {
    if (entry.path().extension() != ".cpp") continue;
    EXPECT_TRUE(QuotesName(guide, entry.path().filename().string())) << entry.path();
    const std::string text = Read(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), registered); it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(QuotesName(guide, (*it)[1].str())) << (*it)[1].str();
  }
}

// CI runs the README's test command; a README whose command drifted from it would send a newcomer elsewhere.
TEST(DesignDocTest, TheReadmesSetUpCommandsAreTheScriptsCiRuns) {
  const std::string readme = Read(kTree / "README.md");
  for (const char* command : {"./scripts/run.sh", "./scripts/test.sh"}) {
    EXPECT_NE(readme.find(std::string("\n    ") + command + "\n"), std::string::npos) << command;
    EXPECT_TRUE(fs::exists(kTree / (command + 2))) << command;
  }
  const std::string ci = Read(kTree / ".ci/run");
  EXPECT_NE(ci.find("\n./scripts/test.sh"), std::string::npos) << ci;
}

// The other way round: what the docs name is there. A file, folder, script, fixture header, test suite, benchmark
// or variable renamed or removed is caught here, not by the next reader.
TEST(DesignDocTest, EveryNameTheDocsQuoteIsThere) {
  const Tree& tree = TheTree();
  const std::regex header("([A-Za-z0-9_/]+\\.(h|cpp|sh|py))");
  const std::regex suite("([A-Z][A-Za-z0-9]*Test)(\\.([A-Za-z0-9_]+))?");
  const std::regex variable("(QUILLON|GALLERY)_[A-Z_]+");
  const std::regex benchmark("BM_[A-Za-z0-9_]+");
  // A name of the code, "FrameDamage::Settle", "kMostKeptBytes"; a plain lower-case word is a command or a word.
  const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*");
  const std::regex assignment("(?:^|\\s)([A-Z][A-Z0-9_]*)=");
  const std::regex script("(scripts|bench)/[a-z-]+\\.sh");
  for (const auto& [name, doc] : Docs()) {
    for (const std::string& quote : Quoted(doc)) {
      // A word that starts a path ("scripts/fuzz.sh MINUTES JOBS"), or the rest of the quote where the path has a
      // blank in it ("Data/Default Files/**/*.golfer").
      for (const std::string& word : Words(quote)) {
        const std::string path = TreePath(word);
        if (path.empty() || PathExists(path)) continue;
        EXPECT_TRUE(PathExists(TreePath(quote.substr(quote.find(word))))) << name << ": " << path;
      }
      std::smatch m;
      if (std::regex_match(quote, m, header) && quote.find('<') == std::string::npos)
        EXPECT_TRUE(tree.HasFileEndingWith(m[1].str())) << name << ": " << quote;
      if (std::regex_match(quote, identifier) && !quote.ends_with('_') &&
          std::any_of(quote.begin(), quote.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
        for (std::size_t at = 0; at < quote.size();) {
          const std::size_t end = std::min(quote.find("::", at), quote.size());
          EXPECT_TRUE(tree.HasWord(quote.substr(at, end - at))) << name << ": " << quote;
          at = end + 2;
        }
      if (std::regex_match(quote, m, suite)) {
        EXPECT_TRUE(tree.HasWord(m[1].str())) << name << ": " << quote;
        if (m[3].matched) EXPECT_TRUE(tree.HasWord(m[3].str())) << name << ": " << quote;
      }
      for (auto it = std::sregex_iterator(quote.begin(), quote.end(), variable); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(tree.HasWord(it->str())) << name << ": " << it->str();
      for (auto it = std::sregex_iterator(quote.begin(), quote.end(), benchmark); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(tree.HasWord(it->str())) << name << ": " << it->str();
      // "RUNS=3 bench/road-peak.sh": the script reads what it is given.
      if (std::regex_search(quote, m, script)) {
        const std::string text = Read(kTree / m[0].str());
        for (auto it = std::sregex_iterator(quote.begin(), quote.end(), assignment); it != std::sregex_iterator(); ++it)
          EXPECT_NE(text.find((*it)[1].str()), std::string::npos) << name << ": " << m[0] << " " << (*it)[1];
      }
    }
  }
}

}  // namespace
