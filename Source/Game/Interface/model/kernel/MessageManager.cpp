/*
 * Answers message boxes when no derived sink overrides the forms. Each form passes its arguments
 * to one template, where overloads turn a text id or a C string into a std::string, and the text
 * library picks the button that is returned.
 */
#include "model/kernel/MessageManager.h"

#include <string>

#include "Language/Language.h"

namespace {

std::string TextOf(DWORD id) { return Language::TextOrMark(id); }
// A null pointer becomes an empty text, because building a std::string from null is undefined.
std::string TextOf(const char* text) { return text ? text : ""; }

// Text and Caption are deduced separately, so one body serves all four pairings of id and string.
template <typename Text, typename Caption>
int Unattended(Text text, Caption caption, DWORD flags) {
  return Language::RaiseWithoutSink(TextOf(text), TextOf(caption), flags);
}

}  // namespace

int CMessageManager::Show(const char* text, const char* caption, DWORD flags) {
  return Unattended(text, caption, flags);
}
int CMessageManager::Show(const char* text, DWORD captionId, DWORD flags) { return Unattended(text, captionId, flags); }
int CMessageManager::Show(DWORD textId, const char* caption, DWORD flags) { return Unattended(textId, caption, flags); }
int CMessageManager::Show(DWORD textId, DWORD captionId, DWORD flags) { return Unattended(textId, captionId, flags); }
// Without a screen the big form has no size to show, so it answers exactly as Show does.
int CMessageManager::ShowBig(const char* text, const char* caption, DWORD flags) {
  return Unattended(text, caption, flags);
}
int CMessageManager::ShowBig(const char* text, DWORD captionId, DWORD flags) {
  return Unattended(text, captionId, flags);
}
int CMessageManager::ShowBig(DWORD textId, const char* caption, DWORD flags) {
  return Unattended(textId, caption, flags);
}
int CMessageManager::ShowBig(DWORD textId, DWORD captionId, DWORD flags) {
  return Unattended(textId, captionId, flags);
}
// The blocked forms take the same path too.
int CMessageManager::ShowBlocked(const char* text, DWORD captionId, DWORD flags) {
  return Unattended(text, captionId, flags);
}
int CMessageManager::ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) {
  return Unattended(textId, captionId, flags);
}
int CMessageManager::ShowBlocked(const char* text, const char* caption, DWORD flags) {
  return Unattended(text, caption, flags);
}
