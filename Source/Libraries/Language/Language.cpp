#include "Language/Language.h"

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

// The library's texts, with the text module's strings registered for
// LoadStringA and CString::LoadString on first use.
TextTable& RegisteredTexts() {
  static const bool registered = [] {
    Platform::RegisterStringResources(TextModule(), [](UINT id, std::string& text) { return Texts().Find(id, text); });
    return true;
  }();
  (void)registered;
  return Texts();
}

}  // namespace

namespace Detail {

MessageBoxState& Boxes() {
  static MessageBoxState state;
  return state;
}

}  // namespace Detail

std::string TextOrMark(UINT id) {
  std::string text;
  if (!RegisteredTexts().Find(id, text)) text = "(text " + std::to_string(id) + ")";
  return text;
}

std::string TextTablePath() { return Tables::InstallDataPath("Text\\English.txt"); }

Tables::LoadResult LoadTextTable(const std::string& programPath) { return RegisteredTexts().Load(programPath); }

Tables::LoadResult LoadTextTableFromText(std::string_view content, std::string source) {
  return RegisteredTexts().Parse(content, std::move(source));
}

void Reset() {
  Texts().Reset();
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
  if (!Language::RegisteredTexts().Find(id, text)) {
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
  if (!Language::RegisteredTexts().Find(id, more)) return nullptr;
  text += more.c_str();
  return text;
}
