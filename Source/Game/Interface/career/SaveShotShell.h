#pragma once
// The save-shot pop-up of a round, and the profile's save folder where shots
// and games are kept.
#include <cstddef>
#include <vector>

#include "Mfc/CString.h"
#include "shell/GolfShell.h"

// The current profile's save folder: the user data folder, "Career\Players",
// the profile name and "Save" joined by backslashes. Answers the buffer, or
// null (the buffer empty) when the profile name cannot be a folder name, there
// is no user data folder, or the folder does not fit `size` characters.
char* GetProfileSaveDir(char* buffer, std::size_t size);

// Least form: no pop-up is shown; SaveAs records the path it was given (in
// SavedPaths) instead of writing the replay file. Lacks the name entry, the
// file list and the replay writer.
class SaveShotShell : public CGolfShell {
 public:
  explicit SaveShotShell(CShell* parent);

  // Saves the current shot as a replay at the path (career and season games
  // as ordinary games); false when it could not.
  bool SaveAs(const CString& path);

  // The paths saved to, in order, in this process; ResetSavedPaths for tests.
  static const std::vector<CString>& SavedPaths();
  static void ResetSavedPaths();
};
