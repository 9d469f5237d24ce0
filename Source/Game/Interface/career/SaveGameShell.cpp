/*
 * Stores the running game under a typed name. OnNext gets a path from CheckedPath and hands it to
 * SaveTo, which asks before replacing a file, calls the virtual SaveAs and closes the pop-up on
 * success. An empty path ends the attempt before anything is written.
 */
#include "career/SaveGameShell.h"

#include "model/Commands/ErrorCommand.h"
#include "model/files/TBFile.h"

namespace {

constexpr int kTitle = 29451;
constexpr int kButtonsTop = 279;
constexpr DWORD kEmptyNameText = 29329;
constexpr DWORD kEmptyNameCaption = 24000;
constexpr DWORD kReplaceText = 29462;

}  // namespace

void SaveGameShell::Start() {
  BuildLayout(kTitle);
  ShowFileInfo(gameSettings);
  AddButtons(kButtonsTop);
}

void SaveGameShell::OnSelectFile() { CopySelectionToName(); }

CString SaveGameShell::CheckedPath(const char* extension, bool (*refused)(const CString& name)) {
  CString name = TakeName();
  // A refused name is emptied here, so it gets the same message as a missing one.
  if (refused && refused(name)) name.Empty();
  const CString path = name.IsEmpty() ? CString() : SavePath(name, extension);
  if (name.IsEmpty()) CErrorCommand().Show(kEmptyNameText, kEmptyNameCaption, 0);
  // Without a save folder the save fails as any other would.
  else if (path.IsEmpty())
    CErrorCommand().SaveError(name.GetString());
  return path;
}

bool SaveGameShell::SaveTo(const CString& path, bool tellFailure) {
  if (TBFile::Exist(path.GetString()) && !CErrorCommand().ReallyDo(kReplaceText, "ERROR")) return false;
  DisableCommands();
  if (SaveAs(path)) {
    // The qualified call runs the base class's close; a plain OnNext would start another save.
    SaveRestoreShell::OnNext();
    return true;
  }
  if (tellFailure) CErrorCommand().SaveError(path.GetString());
  EnableCommands();
  return false;
}

bool SaveGameShell::OnNext() {
  const CString path = CheckedPath(".tsg", nullptr);
  // SaveAs reports its own failure, so false keeps the user from being told twice.
  return !path.IsEmpty() && SaveTo(path, false);
}

bool SaveGameShell::SaveAs(const CString& path) {
  if (!gameSettings) return false;
  // Copied before the name changes, so that a failed save can put it back.
  const CString previous = gameSettings->SaveFile();
  gameSettings->SaveFile(path.GetString());
  const bool ok = gameSettings->SaveToFile(nullptr, true);
  if (!ok) {
    gameSettings->SaveFile(previous.GetString());
    CErrorCommand().SaveError(path.GetString());
  }
  return ok;
}
