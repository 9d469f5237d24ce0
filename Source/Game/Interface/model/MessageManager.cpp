/*
 * Answers message boxes without showing them. Each overload turns its text and caption into
 * strings and hands them to Unattended, which writes them to stderr and returns an answer at once.
 * The answer depends only on the button type in the flags, so Show, ShowBig and ShowBlocked act
 * alike.
 */
#include "model/MessageManager.h"

#include <cstdio>
#include <string>


namespace {

// Until the text library resolves ids here, a box shows which text it meant.
std::string TextOf(DWORD id) { return "text " + std::to_string(id); }
// A std::string must not be built from a null pointer, so null becomes an empty text.
std::string TextOf(const char* text) { return text ? text : ""; }

// Names the four results that DefaultResult can give. Another result, such as IDNO, would print as
// Cancel.
const char* ButtonName(int result) {
  switch (result) {
    case IDOK: return "OK";
    case IDRETRY: return "Retry";
    case IDYES: return "Yes";
    default: return "Cancel";
  }
}

int Unattended(const std::string& text, const std::string& caption, DWORD flags) {
  const int result = CMessageManager::DefaultResult(flags);
  std::fprintf(stderr, "[%s] %s (answered %s)\n", caption.c_str(), text.c_str(), ButtonName(result));
  return result;
}

}  // namespace

int CMessageManager::DefaultResult(DWORD flags) {
  // The mask drops the icon and default-button bits. MB_YESNO | MB_ICONQUESTION is therefore
  // answered IDYES like plain MB_YESNO, and asking for MB_DEFBUTTON2 does not change that.
  switch (flags & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return IDOK;
    case MB_YESNOCANCEL:
    case MB_YESNO:
    case 9: return IDYES;  // Yes, Retry, Cancel
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDCANCEL;  // Cancel alone, or no button at all
  }
}

// The overloads differ in whether text and caption come as strings or ids. An id is printed by
// number: 42 appears as "text 42".
int CMessageManager::Show(const char* text, const char* caption, DWORD flags) {
  return Unattended(TextOf(text), TextOf(caption), flags);
}
int CMessageManager::Show(const char* text, DWORD captionId, DWORD flags) {
  return Unattended(TextOf(text), TextOf(captionId), flags);
}
int CMessageManager::Show(DWORD textId, const char* caption, DWORD flags) {
  return Unattended(TextOf(textId), TextOf(caption), flags);
}
int CMessageManager::Show(DWORD textId, DWORD captionId, DWORD flags) {
  return Unattended(TextOf(textId), TextOf(captionId), flags);
}
int CMessageManager::ShowBig(const char* text, const char* caption, DWORD flags) {
  return Unattended(TextOf(text), TextOf(caption), flags);
}
int CMessageManager::ShowBig(const char* text, DWORD captionId, DWORD flags) {
  return Unattended(TextOf(text), TextOf(captionId), flags);
}
int CMessageManager::ShowBig(DWORD textId, const char* caption, DWORD flags) {
  return Unattended(TextOf(textId), TextOf(caption), flags);
}
int CMessageManager::ShowBig(DWORD textId, DWORD captionId, DWORD flags) {
  return Unattended(TextOf(textId), TextOf(captionId), flags);
}
// Returns at once like the others; nothing here waits for a person.
int CMessageManager::ShowBlocked(const char* text, DWORD captionId, DWORD flags) {
  return Unattended(TextOf(text), TextOf(captionId), flags);
}
int CMessageManager::ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) {
  return Unattended(TextOf(textId), TextOf(captionId), flags);
}
int CMessageManager::ShowBlocked(const char* text, const char* caption, DWORD flags) {
  return Unattended(TextOf(text), TextOf(caption), flags);
}
