#pragma once
// The screen gallery's states: each a screen of the program in a state with data, opened on the
// booted program (the build's install, drawn offscreen) and captured as its frame's picture and its
// draw record. The gallery program writes every state; the golden-screen tests compare a few.
// The draw record is in the frame's own pixels: the front end's is its 800x600 mode's at either
// screen size.
// Add a state by adding a row to the table in ScreenGallery.cpp.
#include <functional>
#include <string>
#include <vector>

#include "Engine/TourRecord.h"
#include "Image/Image.h"
#include "Support/BootedProgram.h"
#include "Win32/WinTypes.h"
#include "layoutcheck/DrawRecordFile.h"
#include "model/settings/GameSettings.h"

class CareerPlayer;

namespace Support {

// How long a screen is given to fade and slide in (ticks of 50 ms): the front end's longest move is
// well under it.
constexpr int kSettleTicks = 60;

struct ScreenSize {
  int width;
  int height;
};

struct ScreenState {
  int subsystem;       // the subsystem number the screen belongs to
  const char* screen;  // short names, letters and digits only
  const char* state;
  // Opens the state on the program booted to the main menu (or the round); false when it cannot
  // be reached.
  std::function<bool(BootedProgram&)> open;
  std::vector<ScreenSize> sizes;
  // Where 3-D is drawn: golden pictures paint it over (empty: none).
  RECT threeD{};
  // Then the controls clicked in turn, by the id the draw record names them with (a tab, a page,
  // a combo to drop, a button that opens a pop-up); each must be shown.
  std::vector<int> clicks{};
  // Booted into a round (a club pro and a human on Gorsebeck Heath) instead of the main menu; open
  // runs once the round's heads-up display is up.
  bool inRound = false;
  // In a round, not 0: Maren Holt alone instead, a human swinging by this control method (1024
  // and 2048 the click meter).
  DWORD roundControl = 0;
  // Ticks (50 ms each) drawn after the last of the state's keys before it is captured.
  int settleTicks = kSettleTicks;
  // The root's screen id whose screen the state shows (0: none of the factory's own).
  int screenId = 0;
  // A box raised over the main menu: the main menu standing under it is not its screen closing.
  bool overMainMenu = false;
  // Then run on the program, as a player would act where no click reaches (a list's row chosen
  // and loaded); false when it cannot.
  std::function<bool(BootedProgram&)> then{};
  // Opening it starts a round (the pairing, a loaded game, the demo): it is captured once the
  // round's heads-up display is up.
  bool startsRound = false;
  // In a round: its settings as the set-up screens would leave them before it is saved and booted
  // (the time of day, another golfer, the hole clock's allowance).
  std::function<void(CGameSettings&)> round{};
  // Run once the program has started, before its first tick: what only the live settings hold
  // (the hole clock's allowance, which an internet host sends).
  std::function<void()> booted{};
  // The install's ini lets the R key show the frame-rate overlay (a tester's install).
  bool frameRateKey = false;
  // Why the state shows a picture of one colour on purpose (null: it does not).
  const char* blank = nullptr;
};

// Every state of the gallery, in the order it writes them.
const std::vector<ScreenState>& GalleryStates();

// The factory's ids that build no screen of their own, each with what it does instead (a root
// operation, another id's screen). Every other id of the factory has a state.
struct ScreenWithoutState {
  int screenId;
  const char* why;
};
const std::vector<ScreenWithoutState>& FactoryIdsWithoutState();
// The state of that name ("<subsystem>-<screen>-<state>"); null when there is none.
const ScreenState* FindGalleryState(const std::string& name);

// A round's settings made two holes into the round for Maren Holt and the profile's career golfer,
// both of this machine (Maren's saved round, to which the golfer is added): the score screens'
// states show it, and the results of a career or world-tour round read that golfer's round.
void TwoHolesPlayed(CGameSettings& game);

// The course designer's 3-D view: all of the screen its panels leave.
constexpr RECT kDesignerView{190, 40, 800, 560};
// The career golfer's own LarchProof course, its holes taken from Gorsebeck Heath.
constexpr const char* kLarchProofCourse = "{5A1C0E77-2B6D-4F0E-9C3B-8E7D6A5F4C21}";
// Writes and registers it as the course creation pop-up leaves a new course, and makes it the
// game's course (the booted program's kernel); false when it cannot be made.
bool InstallLarchProofCourse();
// The career golfer's own Ruvuz 18 course, "Gorse Eighteen" (its holes from Gorsebeck Heath),
// written, registered and recorded for the golfer; false when it cannot be made.
constexpr const char* kRuvuz18Course = "{6B2D1F88-3C7E-4A1F-8D4C-9F8E7B6A5D32}";
bool InstallRuvuz18Course();

struct LobbyPeerPorts;
// The other players of the lobbies: those the gallery script started in a second copy of the
// gallery (QUILLON_GALLERY_PEER names their ports), else started once here in a forked copy;
// false when they cannot stand.
bool LobbyPeers(LobbyPeerPorts& ports);
// Ends the forked peers, if any. A forked copy shares the program's single-instance lock: a
// program booted after the one that forked them would not start while they run.
void StopLobbyPeers();
// This program's name in the lobbies.
constexpr const char* kGalleryAlias = "Lena Hart";
// The booted program set to meet them in a network session of the kind (LAN or direct IP) under
// the gallery's name: the next session the root creates opens its lobby among them.
bool JoinLobbyPeers(PLAYGOLFTYPE type);
// The line said to everyone in the lobby's room, as the chat entry sends it; false when it cannot.
bool SayInTheLobby(const char* line);

// The career golfer among the game's selected golfers; null when there is none.
CareerPlayer* SelectedCareerGolfer();
// The career golfer the creator edits (the kernel's current golfer); null when it is none.
CareerPlayer* EditedCareerGolfer();
// The golfer's purse made that many dollars; false without a golfer.
bool LeaveInPurse(CareerPlayer* golfer, int dollars);
// Less than the cheapest club of the club shop costs, and less than any entrance fee but more
// than nothing (an empty purse is a bankrupt golfer's).
constexpr int kLessThanAnyClub = 100;
constexpr int kLessThanAnyFee = 10;
// The career golfer's season (its calendar's tour file) and career date as they were before a
// state changed them, to be put back.
struct KeptCareerSeason {
  Engine::TourRecord season;
  int day = 0, month = 0, year = 0;
};
// The season's first two-round event made the golfer's event in progress, as entering it and
// playing its first round leave it: dated (its month's first Saturday when it has no day yet),
// current and entered, the golfer in its field with the first round played, and the career date
// on its first day. False, nothing changed, without a golfer, its season or such an event.
bool PutTwoRoundEventInProgress(CareerPlayer* golfer, KeptCareerSeason& kept);
// The season and the career date as they were kept.
bool PutCareerSeasonBack(CareerPlayer* golfer, const KeptCareerSeason& kept);
// The calendar's open cells from the first, one after another: the nth (from 0) clicked; false
// when the month has fewer.
bool ClickOpenCalendarCell(BootedProgram& program, int nth);
// On the career golfer's creator, its equipment tab on that page (2 the club heads, 5 the shafts,
// 6 the balls): the page's picker given its shop row as a player picks it from the dropped list;
// false when the tab is not on the page or the picker has no shop row.
bool ChooseEquipmentShopRow(BootedProgram& program, int page);

// "<subsystem>-<screen>-<state>-<width>x<height>"; a pop-up of the state (1, 2, ...) is the state
// "<state>popup<n>".
std::string GalleryPictureName(const ScreenState& state, ScreenSize size, int popUp = 0);

// The frame as a screen of that size shows it: a full-screen mode smaller than the screen fills it
// (the front end's 800x600 on a 1024x768 screen), each pixel mixed from the frame's around it. A
// frame of the screen's size is returned as it is.
Image::Picture AsShownOn(const Image::Picture& frame, ScreenSize screen);

struct CapturedPicture {
  Image::Picture picture;
  LayoutCheck::ScreenRecord record;
};

struct CapturedScreen : CapturedPicture {
  // The boxes and pop-ups that came up on their own while the state was opened (a box the
  // screen raised, a modal screen waiting for a player), each as it stood before it was answered.
  std::vector<CapturedPicture> popUps;
};

// Boots the program on the gallery's user folder and the build's install (the offscreen device
// must be running), opens the state and captures the frame drawn once it has settled. A box or
// modal screen that waits for a player is captured and answered (its rightmost button, else
// Escape); one that closes by itself once its work is done (please wait, a hole loading) is
// captured and left to close. One that will not close within a bound ends the state. False with why (the state did
// not settle, or could not be reached).
bool CaptureGalleryState(const ScreenState& state, ScreenSize size, CapturedScreen& out, std::string& problem);

// A root tick begins in a state's own opening steps (one that ticks the root itself): the pop-up
// a nested loop of this tick raises is captured and answered as a pop-up of its own.
void NewGalleryTick();

}  // namespace Support
