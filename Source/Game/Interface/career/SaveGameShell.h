#pragma once
// The save-game pop-up of a round: the running game is stored under a name in
// the profile's save folder (".tsg").
#include "career/SaveRestoreShell.h"

class SaveGameShell : public SaveRestoreShell {
 public:
  explicit SaveGameShell(CShell* parent) : SaveRestoreShell(parent, false) {}

  // Builds the pop-up and describes the running game.
  void Start() override;
  // Saves under the typed name, asking before a file is replaced; the pop-up
  // closes once the game is saved and stays open otherwise.
  bool OnNext() override;
  // Writes the live settings to the path, which becomes the game's file. A
  // failed save keeps the game's previous file name and tells the user.
  virtual bool SaveAs(const CString& path);

 protected:
  // Only copies the chosen name into the field.
  void OnSelectFile() override;
  // The path of the name typed, with the extension. An empty name, or one the
  // filter refuses, is refused with a message and gives an empty path.
  CString CheckedPath(const char* extension, bool (*refused)(const CString& name));
  // Asks before an existing file is replaced; then saves and closes, or, after
  // a failure (told when asked to), enables the commands again.
  bool SaveTo(const CString& path, bool tellFailure);
};
