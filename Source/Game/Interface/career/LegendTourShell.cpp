/*
 * Shows four tiers of challenges with a pyramid of legend challenges above them, and starts the
 * round the player picks. A single scenario list, mScenarios, is refilled from one tier's file at
 * a time, so whatever is needed from a tier must be read before the next load. Start builds the
 * tiers first, recording which are complete, because the legend pyramid depends on that. A button
 * press then goes through Process to ShowChallenge, which reloads the tier and opens the details,
 * and OnNext sets up the game from the scenario left selected.
 */
#include "career/LegendTourShell.h"

#include <string>

#include "Engine/KernelSound.h"
#include "Image/Image.h"
#include "Win32/CRuntime.h"
#include "Win32/Cursor.h"
#include "career/ScenarioDetailShell.h"
#include "career/ScenarioGameSetup.h"
#include "controls/HighlightBtnShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/Animate.h"
#include "scene/frames/ButtonInfo.h"
#include "shell/ScreenIds.h"

namespace {

constexpr int kBackground = 1843;
constexpr int kTitleText = 29670;
constexpr int kStripBitmap = 1018;
constexpr int kSortOrder = 11;
// Also stands in for the finish of a challenge that the tier's file lacks.
constexpr int kNotFinished = 4;
// A composite course has its own tee set.
constexpr int kCompositeTee = 4;
constexpr const char* kLegendsMusic = "Sounds\\Music\\Legends.mp3";

// The tiers' challenge buttons: challenge k of tier t in column k / 2, even
// challenges in the lower row.
constexpr int kTierColumns[LegendTourShell::kTiers][3] = {
    {24, 78, 132}, {225, 278, 330}, {425, 478, 530}, {623, 676, 728}};
constexpr int kLowerRowY = 482;
constexpr int kUpperRowY = 419;
constexpr int kTierButtonWidth = 48;
constexpr int kTierButtonHeight = 52;
constexpr WORD kTierButtonNormal = 1842;
constexpr WORD kTierButtonHighlighted = 1841;

// The legend pyramid. The lower three open when the two tiers below them are
// complete, the upper three with gold in the two legend challenges below.
struct LegendChallenge {
  POINT at;
  int size;
  WORD normal;
  WORD highlighted;
  int lock;
  int gold;
  // Read in two ways: for the lower three entries these are tier numbers, for the upper three they
  // are indexes into this same table. Entry 0 with {0, 1} needs tiers 0 and 1; entry 3 with {0, 1}
  // needs gold in entries 0 and 1.
  int below[2];
};
constexpr LegendChallenge kLegends[LegendTourShell::kChallenges] = {
    {{142, 297}, 115, 1854, 1853, 1852, 1855, {0, 1}}, {{343, 296}, 115, 1850, 1849, 1848, 1851, {1, 2}},
    {{541, 296}, 115, 1862, 1861, 1860, 1863, {2, 3}}, {{236, 194}, 129, 1846, 1845, 1844, 1847, {0, 1}},
    {{437, 194}, 129, 1858, 1857, 1856, 1859, {1, 2}}, {{323, 61}, 158, 1866, 1865, 1864, 1867, {3, 4}},
};
constexpr int kFirstGoldOpened = 3;

CHighlightBtnShell* NewChallengeButton(CAnimatedDisplayShell* owner, int command, POINT at, int width, int height,
                                       WORD normal, WORD highlighted) {
  auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(at.x, at.y), CRect(0, 0, width, height), normal,
                              highlighted, 0, BUTTONSTATE_NORMAL);
  return new CHighlightBtnShell(owner, info, nullptr, nullptr, false, 1.0f, 0);
}

}  // namespace

LegendTourShell::LegendTourShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}) {
  // ShowCursor lowers a counter and the pointer disappears only below zero, so one call may not be
  // enough.
  while (ShowCursor(FALSE) >= 0) {
  }
  mCareer = TakeOneCareerGolfer(CSystemCommand().GetGameSettings());
  if (mCareer) mScenarios.RemoveAll();
}

LegendTourShell::~LegendTourShell() {
  for (Animate* picture : mLegendPictures) delete picture;
  for (Animate* lock : mLockPictures) delete lock;
}

void LegendTourShell::Start() {
  // Without its one career golfer the screen has no tiers to read.
  if (!mCareer) {
    SetExitCode(APPSHELL_MAIN_MENU);
    CFwdBkScreen::OnCancel();
    return;
  }
  Init(1005);
  HideLowerStrips();
  // The tiers take the bottom of the screen.
  if (mCorner) RemoveAnimation(mCorner);
  // Has to finish before BuildLegendTier, which reads the completion flags set here.
  for (int tier = 0; tier < kTiers; ++tier) BuildTier(tier);
  BuildLegendTier();
  // Drops the legend tier's scenarios left by the building, so OnNext has nothing to start until a
  // challenge is chosen.
  mScenarios.RemoveAll();
  if (NewbieShell::IsGuideActive()) AddChild(new NewbieShell(this));
  StartLegendsMusic();
}

void LegendTourShell::StartLegendsMusic() {
  const std::string path = Engine::InstallPath(kLegendsMusic);
  // Tested before the music is stopped, so a missing file leaves the current music playing.
  if (_access(path.c_str(), 0) != 0) return;
  CSoundCommand sound;
  sound.StopMusic();
  sound.StartMusic(path.c_str());
}

// The buffer must hold MAX_PATH characters. Failure is reported as an empty string, which LoadTier
// detects by its first character.
const char* LegendTourShell::GetTierFilePath(char* out, int tier) const {
  char name[MAX_PATH];
  if (!mCareer || !WTCommand::GetLTFileName(tier, name)) {
    out[0] = '\0';
    return out;
  }
  GolferScenarioFilePath(*mCareer, name, out);
  return out;
}

bool LegendTourShell::LoadTier(int tier) {
  char path[MAX_PATH];
  // Emptied before the path is even known, so a failure cannot leave another tier's scenarios
  // behind.
  mScenarios.RemoveAll();
  return *GetTierFilePath(path, tier) && mScenarios.LoadFromFile(path);
}

void LegendTourShell::BuildTier(int tier) {
  LoadTier(tier);
  auto& buttons = mTierButtons[static_cast<std::size_t>(tier)];
  bool locked = false;
  for (int k = 0; k < kChallenges; ++k) {
    const POINT at{kTierColumns[tier][k / 2], k % 2 == 0 ? kLowerRowY : kUpperRowY};
    CHighlightBtnShell* button =
        NewChallengeButton(this, kFirstChallengeCommand + kChallenges * tier + k, at, kTierButtonWidth,
                           kTierButtonHeight, kTierButtonNormal, kTierButtonHighlighted);
    buttons[static_cast<std::size_t>(k)] = button;
    AddControl(button);
    // A challenge the tier file lacks cannot be played: it shows locked.
    const bool present = mScenarios.SelectScenario(k);
    // The finish is read only after SelectScenario succeeds, because it belongs to the selected
    // scenario.
    const int best = present ? static_cast<int>(mScenarios.BestFinish()) : kNotFinished;
    if (present && best == 0) {
      HideControl(button);
    } else if (locked || !present) {
      button->Disable();
      Animate* lock = NewPicture(kLockPicture, at.x, at.y, kSortOrder);
      AddAnimation(lock);
      mLockPictures.push_back(lock);
    } else if (k % 2 == 0 && best == kNotFinished) {
      // An unplayed lower challenge holds back every later one that is not gold.
      locked = true;
    }
  }
  // Must be read while this tier's scenarios are still loaded, as the next LoadTier replaces them.
  mTierComplete[static_cast<std::size_t>(tier)] = mScenarios.IsWTStopComplete();
}

bool LegendTourShell::IsLegendOpen(int challenge, const std::array<bool, kChallenges>& gold) const {
  const auto& below = kLegends[challenge].below;
  if (challenge < kFirstGoldOpened)
    return mTierComplete[static_cast<std::size_t>(below[0])] && mTierComplete[static_cast<std::size_t>(below[1])];
  return gold[static_cast<std::size_t>(below[0])] && gold[static_cast<std::size_t>(below[1])];
}

Animate* LegendTourShell::AddLegendPicture(int bitmapId, int challenge) {
  const POINT at = kLegends[challenge].at;
  Animate* picture = NewPicture(bitmapId, at.x, at.y, kSortOrder);
  AddAnimation(picture);
  mLegendPictures[static_cast<std::size_t>(challenge)] = picture;
  return picture;
}

void LegendTourShell::BuildLegendTier() {
  LoadTier(kLegendTier);
  std::array<bool, kChallenges> gold{};
  // The ascending order matters: the upper entries look only at lower indexes (5 looks at 3 and
  // 4), whose gold flags are already settled.
  for (int k = 0; k < kChallenges; ++k) {
    const LegendChallenge& legend = kLegends[k];
    const bool present = mScenarios.SelectScenario(k);
    if (present && mScenarios.BestFinish() == 0) {
      gold[static_cast<std::size_t>(k)] = true;
      AddLegendPicture(legend.gold, k);
    } else if (present && IsLegendOpen(k, gold)) {
      CHighlightBtnShell* button = NewChallengeButton(this, kFirstLegendCommand + k, legend.at, legend.size,
                                                      legend.size, legend.normal, legend.highlighted);
      mLegendButtons[static_cast<std::size_t>(k)] = button;
      AddControl(button);
    } else {
      AddLegendPicture(legend.lock, k);
    }
  }
}

void LegendTourShell::ShowChallenge(int command) {
  // Reset each time so that an ordinary challenge opened after a legend one does not inherit its
  // movie exit.
  mMovieExit = 0;
  int challenge = 0;
  if (command < kFirstLegendCommand) {
    // Reverses the numbering from BuildTier, six commands to a tier: an offset of 15 is tier 2,
    // challenge 3.
    mSelectedTier = (command - kFirstChallengeCommand) / kChallenges;
    challenge = (command - kFirstChallengeCommand) % kChallenges;
  } else {
    mSelectedTier = kLegendTier;
    challenge = command - kFirstLegendCommand;
    mMovieExit = APPSHELL_MOVIE_1285 + challenge;
  }
  // The tier and scenario selected here stay in mScenarios, where OnNext picks them up.
  if (!LoadTier(mSelectedTier) || !mScenarios.SelectScenario(challenge)) return;
  AddChild(new ScenarioDetailShell(this, challenge));
}

bool LegendTourShell::Process() {
  const int command = GetState();
  if (command >= kFirstChallengeCommand && command < kFirstLegendCommand + kChallenges) ShowChallenge(command);
  return CFwdBkScreen::Process();
}

bool LegendTourShell::OnNext() {
  // Without a valid scenario there is no round to set up, so the screen stays open.
  if (IsClosedForward() || !mCareer || !mScenarios.IsValidScenario()) return false;
  char path[MAX_PATH];
  GetTierFilePath(path, mSelectedTier);
  ScenarioGameSetup setup;
  const TeeType tee = ScenarioGameSetup::TeeForRank(mCareer->GetRank());
  if (!setup.Apply(&mScenarios, path, mScenarios.GetScenarioId(), USERMODE_LEGEND_TOUR, tee)) return false;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  const CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
  // Follows Apply, which was given the tee of the golfer's rank; for a composite course this
  // replaces it.
  if (course && course->IsCompositeCourse()) settings->Tee(static_cast<TeeType>(kCompositeTee));
  // A legend challenge leaves by its own movie screen, the others go straight to the pairing.
  SetExitCode(mMovieExit != 0 ? mMovieExit : APPSHELL_PAIRING);
  return CFwdBkScreen::OnNext();
}

bool LegendTourShell::OnBack() {
  SetExitCode(NewbieShell::IsGuideActive() ? APPSHELL_WORLD_TOUR_SCENARIO : APPSHELL_MAIN_MENU);
  mScenarios.RemoveAll();
  // Replaces the legends' music with the menu's on the way out.
  CSoundCommand().StartMusic(MUSIC_MENU);
  return CFwdBkScreen::OnBack();
}

// Answers null, so this supplies no next button; a round is chosen through the challenge buttons.
CHighlightBtnShell* LegendTourShell::CreateNextButton(int) { return nullptr; }

CHighlightBtnShell* LegendTourShell::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_RIGHT);
}
