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

// The music of the menus.
constexpr int MUSIC_MENU = 9;

class CSoundCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  // Plays the interface sound; false for none (or no sound id at all).
  bool Play(InterfaceSounds sound);
  // Plays a sound file (a program path); `stream` plays it from the file as
  // it goes, a negative volume keeps the current one. False for no path.
  bool Play(const char* path, bool stream, float volume);

  // Stops every playing sound (the music plays on).
  void FlushAllSounds();
  // Sound output off until TurnOn; plays asked for meanwhile are silent (false).
  void TurnOff();
  // Sound output on again after it was switched off.
  void TurnOn();
  bool IsOn();
  // The front end's longer output buffer, and the round's default one.
  void IncreaseLatency();
  void SetDefaultLatency();
  // Music by id (MUSIC_MENU the menus'); a new one replaces what plays.
  void StartMusic(int music);
  void StopMusic();
  // The music of a finished round.
  void PlayEndGameMusic();
};
