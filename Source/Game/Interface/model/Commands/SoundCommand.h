#pragma once
// The kernel's sound: interface sounds, music and sound files.
#include "model/Commands/GolfCommand.h"

// The interface sounds the controls play; 0 is none.
enum InterfaceSounds : int {
  INTERFACESOUND_NONE = 0,
  INTERFACESOUND_LISTSELECT = 1,
  INTERFACESOUND_FORWARD = 2,
  INTERFACESOUND_BACK = 3,
  INTERFACESOUND_HIGHLIGHT = 4,
  INTERFACESOUND_CLICK = 5,
  INTERFACESOUND_CANCEL = 7,
};

class CSoundCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  // Plays the interface sound; false for none (or no sound id at all).
  bool Play(InterfaceSounds sound);
  // Plays a sound file (a program path); `stream` plays it from the file as
  // it goes, a negative volume keeps the current one. False for no path.
  bool Play(const char* path, bool stream, float volume);
  // All sound stops until TurnOn; plays asked for meanwhile are silent (false).
  void TurnOff();
  void TurnOn();
  bool IsOn();
};
