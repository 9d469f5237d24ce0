#pragma once
// The kernel's sound: interface sounds, music and sound files.
#include <cstddef>

#include "model/Commands/GolfCommand.h"
#include "model/kernel/ScriptResponse.h"
#include "model/sound/SoundManager.h"

// The interface sounds the controls play; 0 is none.
enum InterfaceSounds : int {
  INTERFACESOUND_NONE = 0,
  INTERFACESOUND_LISTSELECT = 1,
  INTERFACESOUND_FORWARD = 2,
  INTERFACESOUND_BACK = 3,
  INTERFACESOUND_HIGHLIGHT = 4,
  INTERFACESOUND_CLICK = 5,
  INTERFACESOUND_CANCEL = 7,
  INTERFACESOUND_PURCHASE = 8,  // the shop's
};

class CSoundCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;
  // The kernel and the response as the response copies (the line said stays the original's).
  CSoundCommand(const CSoundCommand&) = default;
  CSoundCommand& operator=(const CSoundCommand&) = default;
  // Ends the response's line; sounds started by Play play on.
  ~CSoundCommand() override;

  // Plays the interface sound; false for none (or no sound id at all).
  bool Play(InterfaceSounds sound);
  // Plays a sound file (a program path; a relative one lies in the install
  // folder). The volume: negative keeps the lines' volume of the settings;
  // `percent` reads it as 0..100, else as a fraction 0..1; held to range.
  // False when the sound is off, the path empty or the file refused.
  bool Play(const char* path, bool percent, float volume);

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
  // Music by state (MUSIC_MENU the menus'), from a file, or from a block of a
  // whole sound file that the caller keeps until StopMusic or the next
  // music; a new one replaces what plays.
  void StartMusic(MusicState music);
  void StartMusic(const char* path);
  void StartMusic(const void* block, std::size_t size);
  // Returns once the output no longer reads the music: a block may be freed then.
  void StopMusic();
  // The music's volume, 0..100.
  void SetVolume(float volume);
  // The music of a finished round.
  void PlayEndGameMusic();

 private:
  // Replaces the music with the file or block (neither: silence), looping.
  void ReplaceMusic(const char* path, const void* block, std::size_t size);

  // The engine's response record; the program only destroys it.
  SoundResponse mResponse;
};
