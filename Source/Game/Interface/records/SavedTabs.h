#pragma once
// The record book's saved games and saved shots pages: the profile's files
// listed, previewed, loaded and deleted.
#include "shell/TabShell.h"

// Least form: an empty page that shows and hides; lacks the file list, the
// preview panel and the Load and Delete buttons.
class SavedTab : public TabShell {
 public:
  SavedTab(CAnimatedDisplayShell* owner, const RECT& rect) : TabShell(owner, rect) {}
};

// Least form: an empty page that shows and hides; lacks the saved shots'
// list (the reserved record shots first), preview, Load and Delete.
class ReplaysTab : public TabShell {
 public:
  ReplaysTab(CAnimatedDisplayShell* owner, const RECT& rect) : TabShell(owner, rect) {}
};
