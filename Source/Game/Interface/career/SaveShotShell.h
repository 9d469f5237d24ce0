#pragma once
// The save-shot pop-up of a round, and the profile's save folder where shots
// and games are kept.
#include <cstddef>

#include "Mfc/CString.h"
#include "career/SaveGameShell.h"

// The current profile's save folder: the user data folder, "Career\Players",
// the profile name and "Save" joined by backslashes. Answers the buffer, or
// null (the buffer empty) when the profile name cannot be a folder name, there
// is no user data folder, or the folder does not fit `size` characters.
char* GetProfileSaveDir(char* buffer, std::size_t size);

// The last shot is stored under a name (".rpl"). The root also uses one
// without showing it, as a plain saver (construct, SaveAs, destroy): nothing
// is shown before Start.
class SaveShotShell : public SaveGameShell {
 public:
  explicit SaveShotShell(CShell* parent) : SaveGameShell(parent) {}

  // Builds the pop-up and holds the hole's end while it is open.
  void Start() override;
  // However the pop-up goes, the hole stops waiting for it.
  int End() override;
  bool OnNext() override;
  // Writes the live settings to the path as a shot; a career or season round
  // is written as an ordinary game (a practice game in user mode 6). The
  // running game keeps its type, mode and file name. Tells nothing: the
  // pop-up reports a failure, the root's own saves stay silent.
  bool SaveAs(const CString& path) override;

  // The names of the two record shots, in any letter case, with or without
  // ".rpl".
  static bool IsRecordShotName(const CString& name);

 protected:
  // The saved shots, less the record shots.
  void FillFileList() override;
  // Copies the name and previews the shot.
  void OnSelectFile() override;
};
