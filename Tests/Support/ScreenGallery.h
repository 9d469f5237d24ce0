#pragma once
// The screen gallery's states: each a screen of the program in a state with data, opened on the
// booted program (the build's install, drawn offscreen) and captured as its frame's picture and its
// draw record. The gallery program writes every state; the golden-screen tests compare a few.
// Add a state by adding a row to the table in ScreenGallery.cpp.
#include <functional>
#include <string>
#include <vector>

#include "Image/Image.h"
#include "Support/BootedProgram.h"
#include "Win32/WinTypes.h"
#include "layoutcheck/DrawRecordFile.h"

namespace Support {

struct ScreenSize {
  int width;
  int height;
};

struct ScreenState {
  int subsystem;       // the subsystem number the screen belongs to
  const char* screen;  // short names, letters and digits only
  const char* state;
  // Opens the state on the program booted to the main menu; false when it cannot be reached.
  std::function<bool(BootedProgram&)> open;
  std::vector<ScreenSize> sizes;
  // Where 3-D is drawn: golden pictures compare it at a loose tolerance (empty: none).
  RECT threeD{};
};

// Every state of the gallery, in the order it writes them.
const std::vector<ScreenState>& GalleryStates();
// The state of that name ("<subsystem>-<screen>-<state>"); null when there is none.
const ScreenState* FindGalleryState(const std::string& name);

// "<subsystem>-<screen>-<state>-<width>x<height>".
std::string GalleryPictureName(const ScreenState& state, ScreenSize size);

struct CapturedScreen {
  Image::Picture picture;
  LayoutCheck::ScreenRecord record;
};

// Boots the program from a fresh user folder on the build's install (the offscreen device must be
// running), opens the state and captures the frame drawn once it has settled. False with why.
bool CaptureGalleryState(const ScreenState& state, ScreenSize size, CapturedScreen& out, std::string& problem);

}  // namespace Support
