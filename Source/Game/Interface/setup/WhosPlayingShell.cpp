/*
 * Applies the rules of the game being set up to the golfer choice: each golfer is checked, then
 * their number on the way out, and the exit code names the next screen. Start moves the computer
 * groups out of the kernel's two arrays into side lists, and End puts them back. In a season Start
 * may post a question that Process asks later; finishing or resuming an event leaves through the
 * base class and so skips the checks of OnNext.
 */
#include "setup/WhosPlayingShell.h"

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Win32/Windows.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "setup/ShippedGolfers.h"
#include "setup/ValidatePlayerNumbers.h"
#include "shell/ScreenStyle.h"

namespace {

// Screens the ways out lead to.
constexpr int kMainMenu = 102;
constexpr int kPairing = 107;
constexpr int kResumeRound = 130;
constexpr int kCourseSettings = 155;
constexpr int kGameSetup = 156;
constexpr int kWaitGameSetup = 160;
constexpr PLAYGOLFTYPE kSeasonGame = static_cast<PLAYGOLFTYPE>(7);
// The kernel's eligibility answers.
constexpr int kEligible = 4;
// Refusals.
constexpr int kNotInThisGame = 27496;
constexpr int kNegativeHandicap = 29240;

bool IsSeasonGame(const CGameSettings& settings) { return settings.GameType() == kSeasonGame; }

// Shipped golfers enter a season as tour players, save the commentators'.
bool IsTourPlayer(const CPlayer& golfer) {
  if (!golfer.IsShippedPlayer()) return false;
  // The compare ignores case; a shipped golfer with one of these names is not entered as a tour
  // player.
  for (const char* commentator : kCommentatorGolfers)
    if (CString(golfer.GetName()).CompareNoCase(commentator) == 0) return false;
  return true;
}

// Turns the season's answer into the text id of a refusal, with 0 for allowed: 2 gives 29247, and
// an answer outside 1 to 4 is refused with 29246.
int EligibilityRefusal(int eligibility) {
  switch (eligibility) {
    case 1: return 29248;
    case 2: return 29247;
    case 3: return 29249;
    case kEligible: return 0;
    default: return 29246;
  }
}

}  // namespace

CWhosPlayingShell::CWhosPlayingShell(CShell* parent) : CPlayerSelectShell(parent), mHeadings{nullptr, nullptr} {}

CWhosPlayingShell::~CWhosPlayingShell() {
  for (AnimatedText* heading : mHeadings) delete heading;
}

DWORD CWhosPlayingShell::GameTitle() const { return static_cast<DWORD>(GameTypeTitleTextId(mSettings->TypeOfPlay())); }

void CWhosPlayingShell::Start() {
  if (IsStarted()) return;
  // Groups stay off the lists while the screen is open.
  mAvailable = mSettings->GetAvailablePlayers();
  mSelected = mSettings->GetSelectedPlayers();
  for (auto [array, aside] : {std::pair{mAvailable, &mAsideAvailable}, std::pair{mSelected, &mAsideSelected}}) {
    // After a removal the next entry has moved to i, so there is no step forward. The side lists
    // keep the order of the arrays, and HasNoEligibleOpponents looks at the first selected group.
    for (int i = 0; i < array->GetSize();) {
      PlayerReference* entry = (*array)[i];
      if (entry->GetPlayer() && entry->GetPlayer()->IsAIGroup()) {
        aside->push_back(entry);
        array->RemoveAt(i);
      } else {
        ++i;
      }
    }
  }
  // CheckPlayerAllowed reads this to keep computer golfers and groups out of practice and lesson
  // games, so it is set before the base class starts.
  mSingleGolfer = mSettings->IsPracticeGame() || mSettings->IsShotLessonsGame();
  CPlayerSelectShell::Start();
  const struct {
    int text;
    CRect rect;
  } kHeadings[] = {{29229, {60, 70, 203, 90}}, {29230, {585, 70, 728, 90}}};
  for (int i = 0; i < 2; ++i) {
    mHeadings[i] = NewTextElement(
        new TextInfo(static_cast<DWORD>(kHeadings[i].text), kHeadings[i].rect, 14, 37, kWhite, CLR_NONE, true),
        kLabelSortOrder);
    StartAnimation(mHeadings[i]);
  }
  mSelectedRow = -1;
  mAvailableRow = -1;
  RefreshLists();
  SeasonCommand season;
  if (!season.IsValidSeason()) return;
  // A saved round takes precedence: its question is posted and the search for a golfer who can
  // play is skipped.
  if (season.IsSavedMidRound()) {
    PostCommand(kAskResumeMidRound);
    return;
  }
  // The offer to finish the tournament needs an empty selection and no available golfer who passes
  // the check. Null golfers are skipped in the search, because CheckPlayerAllowed answers 0 for
  // them, the same as for an allowed one.
  if (mSelected->GetSize() > 0) return;
  for (int i = 0; i < mAvailable->GetSize(); ++i) {
    CPlayer* golfer = (*mAvailable)[i]->GetPlayer();
    if (golfer && CheckPlayerAllowed(golfer) == 0) return;
  }
  PostCommand(kAskFinishTournament);
}

// Answers 0 for a golfer who may play, else the text id of the refusal. Groups are settled early
// and never reach the handicap or season test.
int CWhosPlayingShell::CheckPlayerAllowed(CPlayer* golfer) {
  if (!golfer) return 0;
  const bool group = golfer->IsAIGroup() || golfer->IsRemoteAIGroup();
  if (mSingleGolfer && (group || golfer->IsAIGolfer())) return kNotInThisGame;
  if (group) return mSettings->IsRemoteGame() ? kNotInThisGame : 0;
  if (mSettings->UseHandicap() && golfer->GetHandicap() < 0) return kNegativeHandicap;
  SeasonCommand season;
  if (!season.IsValidSeason()) return 0;
  return EligibilityRefusal(season.TournamentEligibility(golfer->GetName(), IsTourPlayer(*golfer)));
}

// ---------------------------------------------------------------------------
// Ways out

void CWhosPlayingShell::ShowMissingGolfers(int validation, DWORD titleId) {
  constexpr int kTeamShortfall = 10;
  // Answers below -10 use the team text: -13 gives 13 - 10 = 3. The golfer text takes the rest, so
  // -4 gives 4 and -10 still gives 10.
  const bool teams = validation < -kTeamShortfall;
  CString format;
  GetString(teams ? 29243 : 29242, format);
  const int missing = teams ? -validation - kTeamShortfall : -validation;
  CErrorCommand().Show(Platform::FillPlaceholders(format.GetString(), {missing}).c_str(), titleId, MB_OK);
}

bool CWhosPlayingShell::OnNext() {
  // Applied ahead of the checks, so that they run after the panel's values are taken over.
  if (GetCurrentGolfer()) ApplyPanel();
  CPlayer* shown = GetCurrentGolfer() ? GetCurrentGolfer()->GetPlayer() : nullptr;
  if (mSettings->IsPracticeGame() && shown) {
    if (const int refusal = CheckPlayerAllowed(shown); refusal != 0) {
      CErrorCommand().Show(static_cast<DWORD>(refusal), kBoxTitle, MB_OK);
      return false;
    }
  }
  // Trimming is off, so nothing is deleted here. The groups set aside by Start are not in
  // mSelected and do not count.
  const int valid = ValidatePlayerNumbers(mSelected, false, true);
  if (valid == 0) {
    CErrorCommand().Show(29244, GameTitle(), MB_OK);
    return false;
  }
  // Has to come before the shortfall message: in a season an empty selection leads to the offer to
  // finish the tournament. Next itself is refused, and on a yes Process does the work through the
  // posted command.
  if (IsSeasonGame(*mSettings) && mSelected->GetSize() == 0) {
    if (CErrorCommand().Show(29237, GameTitle(), MB_YESNO) == IDYES) PostCommand(kFinishTournament);
    return false;
  }
  if (valid < 0) {
    ShowMissingGolfers(valid, GameTitle());
    return false;
  }
  const bool remote = mSettings->IsRemoteGame();
  // On a network client the answer is at most 3, so 5 selected golfers are refused.
  if (remote && mSelected->GetSize() > valid) {
    CErrorCommand().Show(29239, GameTitle(), MB_OK);
    return false;
  }
  if (!remote)
    SetExitCode(kCourseSettings);
  else
    SetExitCode(NetworkCommand().IsGameHost() ? kPairing : kWaitGameSetup);
  mSettings->SaveDefaultSettings();
  return CPlayerSelectShell::OnNext();
}

bool CWhosPlayingShell::OnBack() {
  mSettings->SaveDefaultSettings();
  if (GetCurrentGolfer()) ApplyPanel();
  if (mSettings->IsRemoteGame()) {
    // Declining skips the base class's Back, but the settings are saved and the panel is applied
    // by then.
    if (!ConfirmLeave()) return true;
  } else {
    SetExitCode(mSettings->IsPracticeTypeGame() ? kMainMenu : kGameSetup);
  }
  return CPlayerSelectShell::OnBack();
}

bool CWhosPlayingShell::OnCancel() {
  if (!ConfirmLeave()) return true;
  // The base class's Back is called directly, as this class's own would ask ConfirmLeave a second
  // time.
  return mSettings->IsRemoteGame() ? CPlayerSelectShell::OnBack() : CPlayerSelectShell::OnCancel();
}

CHighlightBtnShell* CWhosPlayingShell::CreateNextButton(int id) {
  // In a season OnNext has something to offer even with nobody chosen, and the button is created
  // in the selected state.
  if (!IsSeasonGame(*mSettings)) return CPlayerSelectShell::CreateNextButton(id);
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_SETUP_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}

// ---------------------------------------------------------------------------
// Seasons

bool CWhosPlayingShell::Process() {
  switch (GetState()) {
    case kAskFinishTournament: AskFinishTournament(); break;
    case kFinishTournament: FinishTournament(); break;
    case kAskResumeMidRound: AskResumeMidRound(); break;
    default: break;
  }
  return CPlayerSelectShell::Process();
}

void CWhosPlayingShell::AskFinishTournament() {
  if (CErrorCommand().Show(29238, GameTitle(), MB_YESNO) == IDYES) FinishTournament();
}

void CWhosPlayingShell::FinishTournament() {
  SeasonCommand season;
  // The group's members are loaded from their folder by this check, and they are still loaded when
  // the event goes on.
  if (season.TournamentOpponents().CompareNoCase("") != 0 && !HasNoEligibleOpponents()) {
    // The event goes on with the computer opponents alone.
    SetExitCode(kCourseSettings);
    CPlayerSelectShell::OnNext();
    return;
  }
  // Closes the rounds that are left, the current one included: in round 2 of 4 RoundFinish runs
  // three times. The tournament is finished after the last of them.
  for (int round = season.TournamentCurrentRound(); round <= season.TournamentNumRounds(); ++round)
    season.RoundFinish();
  season.TournamentFinish();
  SetExitCode(kGameSetup);
  CPlayerSelectShell::OnBack();
}

// Examines only the first group set aside from the selected players; a missing one counts as no
// opponents. Its members have to be loaded before the season can be asked about them. They are
// flushed when none is eligible and stay loaded as soon as one is.
bool CWhosPlayingShell::HasNoEligibleOpponents() {
  if (mAsideSelected.empty()) return true;
  auto* group = dynamic_cast<AIGroup*>(mAsideSelected.front()->GetPlayer());
  if (!group) return true;
  group->LoadPlayers(group->GetFolder().c_str());
  SeasonCommand season;
  const PlayerRefArray& members = *group->GetGroupList();
  for (int i = 0; i < members.GetSize(); ++i) {
    const CPlayer* member = members[i]->GetPlayer();
    if (member && season.TournamentEligibility(member->GetName(), true) == kEligible) return false;
  }
  group->FlushPlayers();
  return true;
}

void CWhosPlayingShell::AskResumeMidRound() {
  if (CErrorCommand().Show(29250, GameTitle(), MB_OKCANCEL) == IDCANCEL) {
    OnBack();
    return;
  }
  // The present choice is cleared before the saved round loads. mAsideSelected is emptied as well,
  // or End would add its groups a second time.
  ReturnUnselectedGolfers();
  // The saved round brings its own golfers and groups.
  for (PlayerReference* group : mAsideSelected) mAvailable->Add(group);
  mAsideSelected.clear();
  SeasonCommand().LoadMidRound();
  // The saved round brings its own golfers: there is no choice to check.
  SetExitCode(kResumeRound);
  CPlayerSelectShell::OnNext();
}

void CWhosPlayingShell::ReturnUnselectedGolfers() {
  // Moves the selected golfers back to the available ones, whatever the name suggests; remote
  // golfers stay selected. Walking from the end keeps the indexes right after a removal.
  for (int i = mSelected->GetSize() - 1; i >= 0; --i) {
    PlayerReference* entry = (*mSelected)[i];
    if (entry->GetPlayer() && entry->GetPlayer()->IsRemote()) continue;
    mAvailable->Add(entry);
    mSelected->RemoveAt(i);
  }
}

int CWhosPlayingShell::End() {
  // Each side list is cleared once handed back, so a second End adds nothing twice. The base class
  // ends last, when the arrays are complete again.
  for (PlayerReference* group : mAsideAvailable) mAvailable->Add(group);
  mAsideAvailable.clear();
  PlayerReference::SortByAlias(mAvailable);
  // In a practice or lesson game a group cannot stay selected, so it goes to the available
  // players, which then need sorting again.
  for (PlayerReference* group : mAsideSelected) (mSingleGolfer ? mAvailable : mSelected)->Add(group);
  mAsideSelected.clear();
  if (mSingleGolfer) PlayerReference::SortByAlias(mAvailable);
  return CPlayerSelectShell::End();
}
