/*
 * Puts messages and yes-or-no questions to the user through a single message manager. The named
 * helpers build their text and go through Show, which like ShowBig and ShowBlocked passes its
 * arguments on to whatever Sink() returns. The CheckFile methods stay silent when the file is
 * there and show a message when it is missing. IsCourseInfoValid shows nothing: it only answers
 * whether a course's registration and files are in order.
 */
#include "model/Commands/ErrorCommand.h"

#include <string>

#include "Utils/HostFiles.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/settings/RegEntry.h"

namespace {
constexpr DWORD kProgramTitle = 129;
}  // namespace

CMessageManager& CErrorCommand::Sink() const {
  // Shows on the standard error stream until the program's sink is given.
  static CMessageManager unattended;
  // The kernel is asked at every message, so the choice is never stored. The fallback is one
  // static object shared by every command without a sink.
  CMessageManager* sink = mKernel ? mKernel->MessageManager() : nullptr;
  return sink ? *sink : unattended;
}

bool CErrorCommand::CheckFile(const CString& path, const CString& message) {
  if (TBFile::Exist(path.GetString())) return true;
  // The caller's message comes first and the path on a line of its own below it.
  const std::string text = std::string(message.GetString()) + "\n" + path.GetString();
  Show(text.c_str(), kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

int CErrorCommand::Show(const char* text, const char* caption, DWORD flags) {
  return Sink().Show(text, caption, flags);
}
// The overloads differ only in whether text and caption are strings or ids. A literal 0 converts
// equally well to either and is ambiguous, so pass ids as DWORD.
int CErrorCommand::Show(const char* text, DWORD captionId, DWORD flags) { return Sink().Show(text, captionId, flags); }
int CErrorCommand::Show(DWORD textId, const char* caption, DWORD flags) { return Sink().Show(textId, caption, flags); }
int CErrorCommand::Show(DWORD textId, DWORD captionId, DWORD flags) { return Sink().Show(textId, captionId, flags); }

int CErrorCommand::ShowBig(const char* text, const char* caption, DWORD flags) {
  return Sink().ShowBig(text, caption, flags);
}
int CErrorCommand::ShowBig(const char* text, DWORD captionId, DWORD flags) {
  return Sink().ShowBig(text, captionId, flags);
}
int CErrorCommand::ShowBig(DWORD textId, const char* caption, DWORD flags) {
  return Sink().ShowBig(textId, caption, flags);
}
int CErrorCommand::ShowBig(DWORD textId, DWORD captionId, DWORD flags) {
  return Sink().ShowBig(textId, captionId, flags);
}

int CErrorCommand::ShowBlocked(const char* text, DWORD captionId, DWORD flags) {
  return Sink().ShowBlocked(text, captionId, flags);
}
int CErrorCommand::ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) {
  return Sink().ShowBlocked(textId, captionId, flags);
}
int CErrorCommand::ShowError(DWORD textId, DWORD captionId) { return Show(textId, captionId, MB_OK); }
int CErrorCommand::ShowBlocked(const char* text, const char* caption, DWORD flags) {
  return Sink().ShowBlocked(text, caption, flags);
}

bool CErrorCommand::ReallyQuit(bool warnHandicap, bool leaveProgram, bool remoteGame) {
  std::string text;
  // The space at the end here, and the one that opens the last sentence below, keep the joined
  // sentences apart when one or both are left out.
  if (warnHandicap) text += "Your handicap is still being calculated, and this round will not count towards it. ";
  text += leaveProgram ? "Are you sure you want to quit the game?" : "Are you sure you want to end this round?";
  if (remoteGame) text += " The other players will be told that you have left.";
  // Only an explicit Yes quits; any other result of Show counts as No.
  return Show(text.c_str(), "Quit", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CErrorCommand::LoadError(const char* fileName) {
  // The name goes in as text, never as a format.
  std::string text = "The game \"";
  // Appending a null pointer to a std::string is undefined, so a missing name becomes an empty
  // pair of quotes.
  text += fileName ? fileName : "";
  text += "\" could not be loaded.";
  Show(text.c_str(), "Load Game", MB_OK | MB_ICONEXCLAMATION);
}

void CErrorCommand::SaveError(const char* fileName) {
  std::string text = "The game could not be saved to \"";
  text += fileName ? fileName : "";
  text += "\".";
  Show(text.c_str(), "Save Game", MB_OK | MB_ICONEXCLAMATION);
}

bool CErrorCommand::ReallyDo(DWORD textId, const char* caption) {
  // The empty string stands in for a null caption, so the sink is never handed a null pointer from
  // here.
  return Show(textId, caption ? caption : "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CErrorCommand::ReallyDo(DWORD textId, DWORD captionId) {
  return Show(textId, captionId, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CErrorCommand::SelectAnotherCourse(const char* courseName) {
  std::string text = "The course \"";
  text += courseName ? courseName : "";
  text += "\" cannot be played. Please select another course.";
  Show(text.c_str(), "Select Course", MB_OK | MB_ICONEXCLAMATION);
}

bool CErrorCommand::IsCourseInfoValid(CourseInfoC* course, const char* key, const char* valueName) {
  CCourseManager* catalogue = mKernel ? mKernel->CourseManager() : nullptr;
  if (!course || !catalogue || !key || !valueName) return false;
  for (const CCourseManager::RegisteredCourse& registered : CCourseManager::RegisteredCourses(key)) {
    // The first registration with the course's GUID settles the answer: if its file or data is
    // missing the result is false, with no second try through the lookup after the loop.
    if (!(registered.guid == course->GetGuid())) continue;
    CourseRegEntry entry(HKEY_LOCAL_MACHINE, registered.keyPath.c_str(), registered.guid);
    // One character longer than the length passed on and zeroed, so a path of the full MAX_PATH
    // characters still ends in a null.
    char file[MAX_PATH + 1] = {};
    CourseInfoC info;
    // The order matters: the path is tested only once it has been read, and the files only once
    // info has been filled by Init.
    return entry.GetValue(valueName, file, MAX_PATH) && TBFile::Exist(file) && info.Init(entry, registered.guid) &&
           catalogue->CourseFilesPresent(info);
  }
  // Reached only when the key lists no course of this GUID; the course is then looked up by the
  // GUID alone.
  CourseInfoC installed;
  return installed.Init(course->GetGuid()) && catalogue->CourseFilesPresent(installed);
}

bool CErrorCommand::CheckFile(const char* path) {
  // A null or empty path answers false without a message, as there is no name to show.
  if (!path || !*path) return false;
  if (Utils::PathExists(path)) return true;
  std::string text = "The file \"";
  text += path;
  text += "\" could not be found.";
  Show(text.c_str(), kTitleTextId, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// Unlike the overload that takes a caption, this one adds the error icon and uses the standard
// title.
int CErrorCommand::ShowError(DWORD textId) { return Show(textId, kTitleTextId, MB_OK | MB_ICONERROR); }
