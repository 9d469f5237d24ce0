#pragma once
// Message boxes raised by the front end through the kernel's message sink.
// Every form answers the pressed button (IDOK, IDCANCEL, IDRETRY, IDYES, IDNO).
// Before the kernel is booted with a sink (or when there is no kernel) the box
// still reaches the user: it goes to the standard error stream and answers its
// default (see CMessageManager).
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"

class CMessageManager;
class CourseInfoC;

class CErrorCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int Show(const char* text, const char* caption, DWORD flags);
  int Show(const char* text, DWORD captionId, DWORD flags);
  int Show(DWORD textId, const char* caption, DWORD flags);
  int Show(DWORD textId, DWORD captionId, DWORD flags);
  int ShowBig(const char* text, const char* caption, DWORD flags);
  int ShowBig(const char* text, DWORD captionId, DWORD flags);
  int ShowBig(DWORD textId, const char* caption, DWORD flags);
  int ShowBig(DWORD textId, DWORD captionId, DWORD flags);
  int ShowBlocked(const char* text, DWORD captionId, DWORD flags);
  int ShowBlocked(DWORD textId, DWORD captionId, DWORD flags);
  int ShowBlocked(const char* text, const char* caption, DWORD flags);
  // An OK box of an error.
  int ShowError(DWORD textId, DWORD captionId);

  // Asks whether to quit; true when the user confirms. warnHandicap: the round
  // counts towards a handicap that is still being calculated; leaveProgram:
  // the whole program ends rather than the round; remoteGame: the other players
  // of a network game are told.
  bool ReallyQuit(bool warnHandicap, bool leaveProgram, bool remoteGame);

  // Tells the user that the saved game or replay of that file could not be
  // loaded (or cannot be played here); a null name counts as empty.
  void LoadError(const char* fileName);
  // True when a file exists at the path; otherwise the message and the path
  // are shown in a box and the answer is false.
  bool CheckFile(const CString& path, const CString& message);

  // Tells the user that the game or shot could not be saved to that file; a
  // null name counts as empty.
  void SaveError(const char* fileName);
  // Asks a yes-or-no question under the caption; true when the user says yes.
  bool ReallyDo(DWORD textId, const char* caption);
  bool ReallyDo(DWORD textId, DWORD captionId);
  // Tells the user that the course cannot be played here and another must be
  // chosen; a null name counts as empty.
  void SelectAnotherCourse(const char* courseName);

  // Whether this machine can play the course. A course registered below the
  // key (of HKEY_LOCAL_MACHINE) is playable when the file its value names
  // exists and its files are all there (CCourseChecker); one not registered,
  // when it is an installed course whose files are all there. False for null.
  bool IsCourseInfoValid(CourseInfoC* course, const char* key, const char* valueName);

  // True when a file exists at the program path; else the user is told it is missing (the
  // name goes in as text) and the answer is false. False, nothing shown, for a null or empty path.
  bool CheckFile(const char* path);
  // An error told by text id under the program's title; the pressed button (IDOK).
  int ShowError(DWORD textId);
  static constexpr DWORD kTitleTextId = 129;

 private:
  CMessageManager& Sink() const;
};

// A message about sound, raised the same way.
class CAudioMessage : public CErrorCommand {
 public:
  using CErrorCommand::CErrorCommand;
};
