#include "Language/Language.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "Language/LanguageState.h"
#include "Language/TextTable.h"
#include "Win32/Resources.h"

namespace Language {
namespace {

HINSTANCE TextModule() {
  static HINSTANCE__ module{};
  return &module;
}

// Ids the table read from its file lacks, each told once. A table given as text (a test's) or
// one that could not be read has no such faults to tell.
struct MissingTexts {
  std::mutex mutex;
  std::set<UINT> told;
  std::set<UINT> asked;  // since the last TakeMissingTextIds, whatever the table's source
  bool givenAsText = false;
};

MissingTexts& Missing() {
  static MissingTexts missing;
  return missing;
}

// A text the shipped table lacks shows as nothing on its screen, so it is a fault of the data;
// it is told on stderr as a missing bitmap is. Id 0 is "no text".
void TellMissing(UINT id) {
  MissingTexts& missing = Missing();
  std::lock_guard lock(missing.mutex);
  if (id == 0 || Texts().Size() == 0) return;
  missing.asked.insert(id);
  if (missing.givenAsText || !missing.told.insert(id).second) return;
  std::fprintf(stderr, "text %u is not in the text table\n", id);
}

bool FindText(UINT id, std::string& text) {
  if (Texts().Find(id, text)) return true;
  TellMissing(id);
  return false;
}

// The library's texts, with the text module's strings registered for
// LoadStringA and CString::LoadString on first use.
TextTable& RegisteredTexts() {
  static const bool registered = [] {
    Platform::RegisterStringResources(TextModule(), FindText);
    return true;
  }();
  (void)registered;
  return Texts();
}

bool RegisteredText(UINT id, std::string& text) {
  RegisteredTexts();
  return FindText(id, text);
}

void ForgetMissing(bool givenAsText) {
  MissingTexts& missing = Missing();
  std::lock_guard lock(missing.mutex);
  missing.told.clear();
  missing.asked.clear();
  missing.givenAsText = givenAsText;
}

}  // namespace

std::vector<UINT> TakeMissingTextIds() {
  MissingTexts& missing = Missing();
  std::lock_guard lock(missing.mutex);
  std::vector<UINT> ids(missing.asked.begin(), missing.asked.end());
  missing.asked.clear();
  return ids;
}

namespace Detail {

MessageBoxState& Boxes() {
  static MessageBoxState state;
  return state;
}

}  // namespace Detail

std::string TextOrMark(UINT id) {
  std::string text;
  if (!RegisteredText(id, text)) text = "(text " + std::to_string(id) + ")";
  return text;
}

std::string TextTablePath() { return Tables::InstallDataPath("Text\\English.txt"); }

Tables::LoadResult LoadTextTable(const std::string& programPath) {
  ForgetMissing(false);
  return RegisteredTexts().Load(programPath);
}

Tables::LoadResult LoadTextTableFromText(std::string_view content, std::string source) {
  ForgetMissing(true);
  return RegisteredTexts().Parse(content, std::move(source));
}

void Reset() {
  Texts().Reset();
  ForgetMissing(false);
  Detail::MessageBoxState& boxes = Detail::Boxes();
  MessageBoxSink oldSink;  // destroyed after the lock is released
  std::lock_guard lock(boxes.mutex);
  oldSink = std::move(boxes.sink);
  boxes.sink = nullptr;
  boxes.answers.clear();
  boxes.raised.clear();
  boxes.owner = nullptr;
  Detail::ResetUnits();
}

}  // namespace Language

HINSTANCE GetTxtInstance() {
  Language::RegisteredTexts();
  return Language::TextModule();
}

LPCSTR GetString(UINT id, CString& out) {
  std::string text;
  if (!Language::RegisteredText(id, text)) {
    out.Empty();
    return nullptr;
  }
  out = text.c_str();
  return out;
}

CString LoadText(UINT id) {
  CString text;
  GetString(id, text);
  return text;
}

std::string FillText(UINT id, std::initializer_list<Platform::FormatArg> args) {
  return Platform::FillPlaceholders(LoadText(id).GetString(), args);
}

LPCSTR TranslateCourseString(LPCSTR name) { return name ? name : ""; }

LPCSTR CatString(UINT id, CString& text) {
  std::string more;
  if (!Language::RegisteredText(id, more)) return nullptr;
  text += more.c_str();
  return text;
}
