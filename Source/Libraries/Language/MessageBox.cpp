#include <cstdio>
#include <optional>
#include <utility>

#include "Language/Language.h"
#include "Language/LanguageState.h"

namespace Language {
namespace {

// The buttons of each set of the program's message box, left to right.
struct ButtonSet {
  int count;
  int buttons[3];
};

ButtonSet ButtonsOf(UINT flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OK:
      return {1, {IDOK}};
    case MB_OKCANCEL:
      return {2, {IDOK, IDCANCEL}};
    case MB_YESNOCANCEL:
      return {3, {IDYES, IDNO, IDCANCEL}};
    case MB_YESNO:
      return {2, {IDYES, IDNO}};
    case MB_RETRYCANCEL:
      return {2, {IDRETRY, IDCANCEL}};
    case 6:
      return {1, {IDCANCEL}};
    case 9:
      return {3, {IDYES, IDRETRY, IDCANCEL}};
    default:
      return {0, {}};
  }
}

int Raise(std::string text, std::string caption, UINT flags, bool toSink) {
  Detail::MessageBoxState& state = Detail::Boxes();
  MessageBoxRequest box{std::move(text), std::move(caption), flags, nullptr};
  MessageBoxSink sink;
  std::optional<int> queued;
  {
    std::lock_guard lock(state.mutex);
    box.owner = state.owner;
    state.raised.push_back(box);
    if (state.raised.size() > kRecordedBoxes) state.raised.pop_front();
    if (toSink) sink = state.sink;
    if (!sink && !state.answers.empty()) {
      queued = state.answers.front();
      state.answers.pop_front();
    }
  }
  // No lock here: the sink runs a modal loop that uses the library.
  if (sink) return sink(box);
  if (queued) return *queued;
  std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
  return DefaultMessageBoxAnswer(flags);
}

}  // namespace

int RaiseWithoutSink(std::string text, std::string caption, UINT flags) {
  return Raise(std::move(text), std::move(caption), flags, false);
}

int DefaultMessageBoxAnswer(UINT flags) {
  const ButtonSet set = ButtonsOf(flags);
  if (set.count == 0) return IDCANCEL;
  const int index = static_cast<int>((flags & MB_DEFMASK) >> 8);
  return set.buttons[index < set.count ? index : 0];
}

void SetMessageBoxSink(MessageBoxSink sink) {
  Detail::MessageBoxState& state = Detail::Boxes();
  std::lock_guard lock(state.mutex);
  std::swap(state.sink, sink);
}

void PushMessageBoxAnswer(int answer) {
  Detail::MessageBoxState& state = Detail::Boxes();
  std::lock_guard lock(state.mutex);
  state.answers.push_back(answer);
}

std::vector<MessageBoxRequest> RaisedMessageBoxes() {
  Detail::MessageBoxState& state = Detail::Boxes();
  std::lock_guard lock(state.mutex);
  return {state.raised.begin(), state.raised.end()};
}

}  // namespace Language

int MB(LPCSTR text, UINT captionId, UINT flags) {
  return Language::Raise(text ? text : "", Language::TextOrMark(captionId), flags, true);
}

int MB(UINT textId, UINT captionId, UINT flags) {
  return Language::Raise(Language::TextOrMark(textId), Language::TextOrMark(captionId), flags, true);
}

void SetMBWindow(HWND window) {
  Language::Detail::MessageBoxState& state = Language::Detail::Boxes();
  std::lock_guard lock(state.mutex);
  state.owner = window;
}
