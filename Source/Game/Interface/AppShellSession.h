#pragma once
// The decisions the root makes when it moves the program between the front
// end and a round: which session shell a game needs, the swap effect of the
// display mode, where the player goes after a round and with which movie,
// where shots are saved, and the demonstration game's settings and golfers.
// They read and change the kernel's live settings; the root carries them out.
#include <ctime>
#include <string>

#include "D3D/D3D9Types.h"
#include "Mfc/CString.h"
#include "Mfc/CTime.h"
#include "Win32/Cursor.h"
#include "model/device/Display.h"
#include "model/settings/GameSettings.h"

class CAppShell;
class CareerPlayer;
class CDisplay;
class CMachineSettings;
class CRenderSettings;
class CShell;
class MovieShell;

namespace AppSession {

// The display mode of the front end.
inline constexpr ScreenModeE kFrontEndMode = static_cast<ScreenModeE>(1);
inline constexpr BitDepthE kFrontEndDepth = static_cast<BitDepthE>(0);

// The wait cursor until the scope ends.
class WaitCursor {
 public:
  WaitCursor() : mOld(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(mOld); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR mOld;
};

// The session shell a game runs in.
enum class SessionKind { Local, Internet, LAN, DirectIP };

// The kind for the settings' game type: 9 internet, 10 and 11 LAN, 14 direct
// IP, any other local.
SessionKind SessionKindFor(PLAYGOLFTYPE type);
// Whether a session of that kind can carry the game the settings describe (a
// local one only a game that is not remote).
bool SessionFits(SessionKind kind, const CGameSettings& settings);

// The swap effect of a display mode: flip only in a round, on an adapter of
// vendor 0x1002 with pixel shader 2 or later, when a selected player swings
// with a click meter (control method bit 0x400 or 0x800); else discard.
D3DSWAPEFFECT ChooseSwapEffect(CDisplay& display, const CGameSettings& settings, bool frontEnd);
// The message shown when no display mode can be set: 25295 without video
// memory; 25291 with the result code filled in when the back buffer format is
// X8R8G8B8 or R5G6B5; else 25293.
CString DisplayFailureText(CDisplay& display, HRESULT result);

// Sets the display mode on gpDisplay with the gamma of the live render
// settings, forcing the game's bit depth once when the mode is refused; on
// success the root gets the full-screen rectangle. A mode that still cannot
// be set shows DisplayFailureText, goes back to the desktop and ends the
// process with exit code 0. Answers the display's result.
HRESULT SetDisplayMode(CShell& root, ScreenModeE mode, BitDepthE depth, bool flag, bool frontEnd);

// The selected player whose name is the current profile's, when it is a
// career player; null otherwise.
CareerPlayer* FindProfileCareerPlayer(const CGameSettings& settings);

// Where the routing after a round goes.
struct RoutePlan {
  int nextScreen = 0;
  // A promotion movie shown first, leading to nextScreen; 0 for none.
  int movie = 0;
  // The menu music starts again (never for the legend tour, which plays its own).
  bool menuMusic = true;
  // The tour name kept through the front end's defaults; empty for none.
  std::string tourName;
};

// The routing after a round that was not an internet game: rank advance,
// the career, world-tour and legend-tour rules, and the player saved when
// its rank changed. Loads the running career or world-tour event.
RoutePlan PlanRouteAfterRound(CGameSettings& settings);

// A tour-level or legend-level movie and the screen after it. Without the
// profile's career player there is no movie (0) and the next screen is the
// calendar (190) or the legend tour (188).
struct MoviePlan {
  int movie = 0;
  int nextScreen = 0;
};
MoviePlan TourLevelMovie(const CGameSettings& settings);
// The movie of the plan, with the menu music suspended; the root adds it.
MovieShell* SuspendedMovie(CAppShell* root, const MoviePlan& plan);
MoviePlan LegendLevelMovie(const CGameSettings& settings);

// The file of a reserved shot: "<save folder>\<text>.rpl" with the text of
// that id. False, path unchanged, when the profile has no save folder.
bool ReservedShotPath(UINT textId, CString& path);
// The file of a quick-saved shot: "<save folder>\<text 26539> <stamp>.rpl".
bool QuickShotPath(const CTime& now, CString& path);
// The stamp of a quick-saved shot: a 12-hour clock with AM/PM for language
// 0, else a 24-hour clock.
CString ShotStamp(const CTime& time, int language);

// The demonstration golfers, the first of them put first.
inline constexpr const char* kDemoGolfers[2] = {"Maren Holt", "Tobias Fenwick"};
// The file of demonstration render settings in the install folder.
inline constexpr const char* kDemoIniFile = "LarchDemo.ini";

// The demonstration's fixed game, render and machine settings, in the live
// settings only (the player's stored ones stay); the game's pins are drawn
// again and the game's course, when the catalogue knows it, is marked
// composite.
void ApplyDemoSettings(CGameSettings& game, CRenderSettings& render, CMachineSettings& machine);
// In a game of type of play 2, the selection becomes the demonstration
// golfers among the freshly loaded available players (MoveDemoGolfers).
void SelectDemoGolfers(CGameSettings& settings);
// Moves the demonstration golfers (names ignoring case) from the available
// players to the selected ones: the first demonstration golfer to the front,
// the other to the end, whichever the walk meets first.
void MoveDemoGolfers(PlayerRefArray& available, PlayerRefArray& selected);
// Loads the render settings of the install folder's demonstration file, when
// there is one; false when there is none or it was refused.
bool LoadDemoRenderSettings(CRenderSettings& render);

}  // namespace AppSession
