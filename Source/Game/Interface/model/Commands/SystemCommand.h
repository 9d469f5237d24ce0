#pragma once
// The kernel's settings and machine-wide operations.
#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"

class CGameSettings;
class CMachineSettings;
class CRenderSettings;

class CSystemCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  // The one live settings of the game being set up or played, read and
  // written in place.
  CGameSettings* GetGameSettings();
  CRenderSettings* GetRenderSettings();
  CMachineSettings* GetMachineSettings();

  // Registers a user course: its key, one level below the catalogue's key
  // (CCourseManager::kCoursesKey) of HKEY_LOCAL_MACHINE, gets "Filename" (the
  // file), "Name" (empty for null) and "Guid": the key's own name when it is a
  // GUID, else a GUID made from that name, the same each time. False, with
  // nothing written, for any other key or no file; false when a value could
  // not be written. The catalogue lists the course from its next search.
  bool CreateLPCourseRegEntry(const char* keyPath, const char* name, const char* filePath);
  // Makes a user course from the listed installed course `course`: the file
  // "<user data>\Courses\<name>.tcc", its 18 holes taken from the course's
  // holes in turn, registered under the name (CreateLPCourseRegEntry). The name
  // is trimmed and must be typed text and a file name (Engine::IsTypedNameText,
  // Engine::IsFileNameText); a name whose
  // file or GUID is taken already is refused. 1, with course the new course's
  // GUID; 0 with nothing written and course unchanged.
  int CreateLPCourseSettings(GUID& course, const char* name);
  // Removes the registered user course of that GUID: its file and its entry.
  // Only a file right inside the user's courses folder is ever deleted; an
  // entry naming any other file removes nothing. 1 when the course is gone.
  int DeleteLPCourseSettings(const GUID& course);

  // The universal golfer: the one golfer the front end's previews show, a
  // copy of the current profile's golfer (CGameSettings::FindPlayerNamed) with
  // a body of its own; a default PlayerCommand addresses it. Init builds it
  // anew (none when the profile names no golfer); Delete lets it go.
  void InitUnivGolfer();
  void DeleteUnivGolfer();
  // Whether the in-round views stand above the other displays (the kernel's
  // setting; KernelState::viewsOnTop).
  bool ViewsOnTop();
  // The golfer of another machine with that network id has left: it takes
  // no more turns. False when no golfer has the id.
  bool SuspendRemotePlayer(int networkId);
};

// The live settings, for code that runs only while the kernel is booted.
inline CGameSettings& LiveGame() { return *CSystemCommand().GetGameSettings(); }
