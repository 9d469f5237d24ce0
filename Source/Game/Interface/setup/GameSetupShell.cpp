/*
 * Runs the setup screen where a round's type of play is chosen, with basic, advanced and side
 * games pages sharing one area beneath it. One table row per type of play drives the screen: the
 * row number is also the combo selection and decides which options, advanced page and rules apply.
 * Start loads the defaults, builds the controls and pages, and posts the type command; Process
 * then turns each command into a page switch or a new chosen row. The pages and the screen work on
 * the same settings object, which OnNext completes, saves and adjusts for the coming game. A
 * separate function gives the highest bet by career rank.
 */
#include "setup/GameSetupShell.h"

#include "Image/Image.h"
#include "Utils/Utils.h"
#include "Win32/Windows.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "setup/AdvancedSettingsTabs.h"
#include "setup/SetupPageParts.h"
#include "setup/SideGamesTab.h"
#include "setup/StandardSettingsTab.h"

using Advanced = GameTypeChoice::Advanced;

// The row order is a contract: the combo is filled in this order, and its selection is used
// directly as an index here. Adding or moving a row therefore needs no change to the combo, but a
// filter on the combo would break the match.
const GameTypeChoice GameTypeChoice::kTable[kRows] = {
    {.label = 30042,
     .typeOfPlay = TYPEOFPLAY_STROKE,
     .description = 29702,
     .aiGroup = true,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .sideGames = true},
    {.label = 30043,
     .typeOfPlay = TYPEOFPLAY_MATCH,
     .description = 29703,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .sideGames = true,
     .allowPickup = true},
    {.label = 30044,
     .typeOfPlay = TYPEOFPLAY_SKINS,
     .description = 29704,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .advanced = Advanced::kSkins,
     .allowPickup = true},
    {.label = 30045, .typeOfPlay = TYPEOFPLAY_SKILLS, .description = 29705, .advanced = Advanced::kSkills},
    {.label = 30047,
     .typeOfPlay = TYPEOFPLAY_SHOOTOUT,
     .description = 29707,
     .gimme = true,
     .sideGames = true,
     .allowPickup = true},
    {.label = 30048,
     .typeOfPlay = TYPEOFPLAY_BEST_BALL,
     .description = 29708,
     .aiGroup = true,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .sideGames = true},
    {.label = 30049,
     .typeOfPlay = TYPEOFPLAY_BEST_BALL_MATCH,
     .description = 29709,
     .holes = true,
     .sideGames = true,
     .allowPickup = true},
    {.label = 30050,
     .typeOfPlay = TYPEOFPLAY_SCRAMBLE,
     .description = 29710,
     .holes = true,
     .sideGames = true,
     .allowPickup = true},
    {.label = 30051,
     .typeOfPlay = TYPEOFPLAY_ALTERNATE_SHOT,
     .description = 29711,
     .holes = true,
     .sideGames = true,
     .allowPickup = true},
    {.label = 30052,
     .typeOfPlay = TYPEOFPLAY_FOUR_BALL,
     .description = 29712,
     .aiGroup = true,
     .holes = true,
     .sideGames = true},
    {.label = 30053,
     .typeOfPlay = TYPEOFPLAY_FOURSOMES,
     .description = 29713,
     .aiGroup = true,
     .holes = true,
     .sideGames = true},
    {.label = 30054,
     .typeOfPlay = TYPEOFPLAY_STABLEFORD,
     .description = 29714,
     .aiGroup = true,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .sideGames = true},
    {.label = 30055,
     .typeOfPlay = TYPEOFPLAY_MODIFIED_STABLEFORD,
     .description = 29715,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .sideGames = true,
     .allowPickup = true},
    {.label = 30056,
     .typeOfPlay = TYPEOFPLAY_BINGO_BANGO_BONGO,
     .description = 29716,
     .aiGroup = true,
     .holes = true,
     .mulligans = true,
     .gimme = true,
     .sideGames = true},
};

// Linear search by type of play, not by label. Returns -1 for a type without a row, so callers
// must test the result before indexing kTable.
int GameTypeChoice::RowOf(int typeOfPlay) {
  for (int row = 0; row < kRows; ++row)
    if (kTable[row].typeOfPlay == typeOfPlay) return row;
  return -1;
}

namespace {

// Every page gets this same full-screen rectangle, which is why ShowPage keeps just one of them
// visible.
constexpr RECT kPageRect{0, 0, 800, 600};
constexpr int kMainMenu = 102;
// The shootout plays nine consecutive holes starting on one of the first ten.
constexpr int kShootoutStarts = 10;
// Added to the first hole to give the last, both included: a start on 10 ends on 18. Raising this
// or kShootoutStarts alone would run past the eighteenth hole.
constexpr int kShootoutSpan = 8;

// Game kinds a change of the type of play keeps; any other becomes a local game.
bool KeepsGameKind(int gameType) {
  return gameType == PLAYGOLF_INTERNET || gameType == PLAYGOLF_LAN || gameType == PLAYGOLF_DIRECT_IP;
}

// The id serves twice in BuildPages: as the button's command and as the text id of its caption.
struct PageButton {
  int id;
  int top;
  ButtonState initial;
  int help;
};
// Must stay in the order of the buttons array in BuildPages, which pairs the two by index. Only
// the basic button starts selected, matching the page shown first.
constexpr PageButton kPageButtons[] = {
    {GameSetupShell::kBasicPageCommand, 200, BUTTONSTATE_SELECTED, 20011},
    {GameSetupShell::kAdvancedPageCommand, 250, BUTTONSTATE_NORMAL, 20012},
    {GameSetupShell::kSideGamesPageCommand, 300, BUTTONSTATE_NORMAL, 20038},
};

}  // namespace

// The checks run from the general to the particular: no settings, then a remote game, whose fixed
// ceiling applies whatever the golfer's career, then the first selected player. With no player, or
// one who isn't a career player, the no-career ceiling applies. For a career golfer, rank 2 gives
// 40000, while rank 6 or -1 falls back to 4500.
int GetBetCeiling() {
  constexpr int kRemote = 18000;
  constexpr int kNoCareer = 40000;
  // By career rank 0 to 5; any other rank gets the first.
  constexpr int kByRank[] = {4500, 18000, 40000, 45000, 50000, 55000};
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return kNoCareer;
  if (settings->IsRemoteGame()) return kRemote;
  const PlayerRefArray* players = settings->GetSelectedPlayers();
  const PlayerReference* first = players->GetSize() > 0 ? players->GetAt(0) : nullptr;
  const CPlayer* golfer = first ? first->GetPlayer() : nullptr;
  const auto* career = golfer && golfer->IsCareerPlayer() ? dynamic_cast<const CareerPlayer*>(golfer) : nullptr;
  if (!career) return kNoCareer;
  const int rank = career->GetRank();
  return rank >= 0 && rank < static_cast<int>(std::size(kByRank)) ? kByRank[rank] : kByRank[0];
}

// Only the base and the settings pointer are set up here; controls and pages wait for Start. A
// chosen row of -1 means no type has been taken from the combo yet.
GameSetupShell::GameSetupShell(CShell* parent)
    : CFwdBkScreen(parent, 1506, 30057, 1018, RECT{0, 0, 800, 600}),
      mSettings(CSystemCommand().GetGameSettings()),
      mStandardPage(nullptr),
      mPicture(nullptr),
      mComboCaption(nullptr),
      mTypeCombo(nullptr),
      mBasicButton(nullptr),
      mAdvancedButton(nullptr),
      mSideGamesButton(nullptr),
      mPageGroup(nullptr),
      mStandardAdvancedPage(nullptr),
      mSkinsPage(nullptr),
      mSkillsPage(nullptr),
      mSideGamesPage(nullptr),
      mChosenRow(-1),
      mCurrentPage(nullptr) {
  // ShowCursor changes a counter and returns its new value, and the cursor is hidden only below
  // zero. One call may not be enough, so the loop goes on until the count is negative; Start
  // raises it again.
  while (ShowCursor(FALSE) >= 0) {
  }
}

// Deletes only the caption and the picture, which this class creates and runs as animations. Both
// are null if Start never built them, and deleting null does nothing.
GameSetupShell::~GameSetupShell() {
  delete mComboCaption;
  delete mPicture;
}

// Does nothing on a second call or without settings. The defaults are loaded before the combo and
// pages are built, and the combo must exist before SelectTypeOfPlay sets its row. The posted
// command is for Process, where mChosenRow gets its first real value.
void GameSetupShell::Start() {
  if (IsStarted() || !mSettings) return;
  Init(0);
  mPicture = SetupPage::NewPicture(1477, 254, 67);
  StartAnimation(mPicture);
  ApplyDefaults();
  BuildTypeOfPlayCombo();
  BuildPages();
  SelectTypeOfPlay();
  PostCommand(kTypeOfPlayCommand);
  // Undoes the constructor's loop, bringing the display count back up to zero so the cursor shows
  // once the screen is built.
  while (ShowCursor(TRUE) < 0) {
  }
}

// Reads what has to survive before LoadDefaultSettings and writes it back afterwards, since the
// load may replace it. The game type is carried over for local and remote games alike.
void GameSetupShell::ApplyDefaults() {
  const PLAYGOLFTYPE gameType = mSettings->GameType();
  // A network game keeps the host's difficulty and controls; a local one starts afresh.
  const bool remote = mSettings->IsRemoteGame();
  const DifficultyLevel difficulty = remote ? mSettings->DifficultySetting() : DifficultyLevel{-1};
  const DWORD controls = remote ? mSettings->ControlMethod() : 0;
  mSettings->LoadDefaultSettings();
  mSettings->RandomizePinPlacements();
  mSettings->GameType(gameType);
  mSettings->DifficultySetting(difficulty);
  mSettings->ControlMethod(controls);
  mSettings->UserMode(USERMODE_GAME);
}

void GameSetupShell::BuildTypeOfPlayCombo() {
  auto* info = new ComboBoxInfo("", CRect(432, 107, 719, 135), CRect(432, 112, 678, 330), 10, 0, kWhite, kSelectedRed);
  info->SetLineOffset(15);
  info->SetTextColorOn(kWhite, kSelectedRed);
  mTypeCombo = new ComboBoxShell(this, info, kTypeOfPlayCommand, 1536, 1535, 1537, nullptr, 1.0f);
  mTypeCombo->SetHelpTextId(20010);
  mComboCaption = SetupPage::NewText(kTypeOfPlayCommand, CRect(260, 115, 420, 127), 38);
  StartAnimation(mComboCaption);
  // Added in table order, so selection n is row n of kTable.
  for (const GameTypeChoice& choice : GameTypeChoice::kTable) mTypeCombo->AddString(static_cast<DWORD>(choice.label));
  mTypeCombo->SetSelection(0, true);
  AddControl(mTypeCombo);
}

void GameSetupShell::BuildPages() {
  // A named local, so it lives until the function returns and spans the building of all buttons
  // and pages.
  SetupPage::PausedAnimations paused;
  CRadioButtonShell** buttons[] = {&mBasicButton, &mAdvancedButton, &mSideGamesButton};
  for (std::size_t i = 0; i < std::size(kPageButtons); ++i) {
    const PageButton& spec = kPageButtons[i];
    auto* caption = new TextInfo(static_cast<DWORD>(spec.id), CRect(0, 0, 214, 39), 14, 37, kWhite, CLR_NONE, true);
    auto* info = new ButtonInfo(GetBmpInstance(), spec.id, CPoint(23, spec.top), CRect(0, 0, 214, 39), 2912, 2911, 0,
                                spec.initial);
    *buttons[i] = new CRadioButtonShell(this, info, &mPageGroup, caption, 1.0f, 0);
    (*buttons[i])->SetHelpTextId(spec.help);
    AddControl(*buttons[i]);
  }
  // All five pages are built up front, whatever the type of play, so switching later is just a
  // change of pointer in ShowPage and OnNext can ask each page for its values.
  mStandardPage = new CStandardSettingsTab(this, mSettings, kPageRect);
  AddChild(mStandardPage);
  mStandardAdvancedPage = new CStandardAdvancedTab(this, mSettings, kPageRect);
  AddChild(mStandardAdvancedPage);
  mSkinsPage = new CSkinsAdvancedTab(this, mSettings, kPageRect);
  AddChild(mSkinsPage);
  mSkillsPage = new CSkillsAdvancedTab(this, mSettings, kPageRect);
  AddChild(mSkillsPage);
  mSideGamesPage = new CSideGamesTab(this, mSettings, kPageRect);
  AddChild(mSideGamesPage);
}

// Leaves the combo on row 0, set when it was built, for a practice game or for a type of play that
// has no row.
void GameSetupShell::SelectTypeOfPlay() {
  if (mSettings->GameType() == PLAYGOLF_PRACTICE) return;
  const int row = GameTypeChoice::RowOf(mSettings->TypeOfPlay());
  if (row >= 0) mTypeCombo->SetSelection(row, true);
}

// Null until Process has taken a row from the combo, so code that can run earlier must check the
// result.
const GameTypeChoice* GameSetupShell::ChosenChoice() const {
  return mChosenRow >= 0 && mChosenRow < GameTypeChoice::kRows ? &GameTypeChoice::kTable[mChosenRow] : nullptr;
}

bool GameSetupShell::Process() {
  switch (mState) {
    case kTypeOfPlayCommand: {
      const int row = mTypeCombo->GetSelection(0);
      // A combo without a selection reports a negative row, which becomes row 0. This guarantees a
      // valid choice for the next two calls, which dereference ChosenChoice without a check.
      mChosenRow = row >= 0 ? row : 0;
      UpdatePagesForTypeOfPlay();
      OnTypeOfPlayChanged();
      break;
    }
    case kBasicPageCommand:
      ShowBasicPage();
      ShowTypeOfPlayCombo();
      break;
    // The page and its switches are both found through AdvancedPageOf with the same row, so the
    // switches appear on the page just shown.
    case kAdvancedPageCommand:
      ShowAdvancedPage();
      ShowTournamentSwitches(true);
      HideTypeOfPlayCombo();
      break;
    case kSideGamesPageCommand:
      ShowSideGamesPage();
      HideTypeOfPlayCombo();
      break;
    default: break;
  }
  return CFwdBkScreen::Process();
}

// The qualified call goes straight to CDialogScreen, so any key handling of CFwdBkScreen's own is
// not run; OnMouse does the same.
bool GameSetupShell::OnKey(const ShellKeyEvent& event) { return CDialogScreen::OnKey(event); }

bool GameSetupShell::OnMouse(const ShellMouseEvent& event) { return CDialogScreen::OnMouse(event); }

// Needs a valid chosen row. Returns to the basic page first, because the advanced page may be a
// different one for the new type, then enables each basic option as the row allows.
void GameSetupShell::UpdatePagesForTypeOfPlay() {
  const GameTypeChoice& choice = *ChosenChoice();
  ShowBasicPage();
  auto selectBasicPage = [this] {
    mBasicButton->EnableInState(BUTTONSTATE_SELECTED);
    mAdvancedButton->EnableInState(BUTTONSTATE_NORMAL);
    AddControl(mAdvancedButton);
  };
  selectBasicPage();
  mStandardPage->SetFieldComboEnabled(AllowsComputerField());
  mStandardPage->SetMulligansComboEnabled(choice.mulligans);
  mStandardPage->SetGimmeComboEnabled(choice.gimme);
  // This only takes the button away, as for skins and skills; SetSideGamesButtonVisible is what
  // brings it back.
  if (!choice.sideGames) {
    mSideGamesButton->DisableInState(BUTTONSTATE_NORMAL);
    HideControl(mSideGamesButton);
    selectBasicPage();
  }
  mStandardPage->SetHolesComboEnabled(choice.holes);
  // Overrides the row's own setting made above, so it has to come after it: a remote game gets no
  // mulligans combo even for stroke play.
  if (mSettings->IsRemoteGame()) mStandardPage->SetMulligansComboEnabled(false);
}

// Writes the choice into the settings at once rather than on leaving the screen, so the other
// methods can read the type from there.
void GameSetupShell::OnTypeOfPlayChanged() {
  const GameTypeChoice& choice = *ChosenChoice();
  const int gameType = mSettings->GameType();
  mSettings->GameType(static_cast<PLAYGOLFTYPE>(KeepsGameKind(gameType) ? gameType : PLAYGOLF_LOCAL));
  mSettings->TypeOfPlay(choice.typeOfPlay);
  mStandardPage->SetDescription(choice.description);
  if (choice.typeOfPlay == TYPEOFPLAY_SKILLS) {
    mSettings->SingleSkillType(static_cast<SKILLTYPE>(-2));
    mSettings->NumSkillAttempts(3);
  }
  // Assigned on every change of type, so it replaces whatever the loaded defaults held: on for all
  // types but the shootout and skills.
  mSettings->SuddenDeath(choice.typeOfPlay != TYPEOFPLAY_SHOOTOUT && choice.typeOfPlay != TYPEOFPLAY_SKILLS);
}

// False before a row is chosen and in remote games. Locally the row decides: stroke play allows
// the field, match play does not.
bool GameSetupShell::AllowsComputerField() const {
  const GameTypeChoice* choice = ChosenChoice();
  return !mSettings->IsRemoteGame() && choice && choice->aiGroup;
}

// A row out of range, including the initial -1, gives the standard advanced page, so callers get a
// page once BuildPages has run. Row 2 gives the skins page and row 3 the skills page.
CGameFlagsTab* GameSetupShell::AdvancedPageOf(int row) const {
  switch (row >= 0 && row < GameTypeChoice::kRows ? GameTypeChoice::kTable[row].advanced : Advanced::kStandard) {
    case Advanced::kSkins: return mSkinsPage;
    case Advanced::kSkills: return mSkillsPage;
    default: return mStandardAdvancedPage;
  }
}

// The old page is hidden before the new one is shown. Choosing the current page again hides and
// reshows it, so the order matters: reversed, it would end up hidden.
void GameSetupShell::ShowPage(TabShell* page) {
  if (mCurrentPage) mCurrentPage->Hide();
  mCurrentPage = page;
  mCurrentPage->Show();
}

void GameSetupShell::ShowBasicPage() { ShowPage(mStandardPage); }

void GameSetupShell::ShowAdvancedPage() { ShowPage(AdvancedPageOf(mChosenRow)); }

void GameSetupShell::ShowSideGamesPage() { ShowPage(mSideGamesPage); }

void GameSetupShell::ShowTournamentSwitches(bool show) { AdvancedPageOf(mChosenRow)->ShowTournamentSwitches(show); }

// The caption is an animation and the combo a control, so each is taken off in its own way.
// ShowTypeOfPlayCombo reverses all three steps and must be kept in line with this.
void GameSetupShell::HideTypeOfPlayCombo() {
  RemoveAnimation(mComboCaption);
  HideControl(mTypeCombo);
  mTypeCombo->Disable();
}

void GameSetupShell::ShowTypeOfPlayCombo() {
  StartAnimation(mComboCaption);
  AddControl(mTypeCombo);
  mTypeCombo->Enable();
}

// The button's disabled state doubles as the record of whether it is shown, so repeated calls with
// the same value neither add nor hide it twice. Types whose row has no side games ignore the call.
void GameSetupShell::SetSideGamesButtonVisible(bool show) {
  const GameTypeChoice* choice = ChosenChoice();
  if (!choice || !choice->sideGames) return;
  if (show && mSideGamesButton->IsDisabled()) {
    mSideGamesButton->EnableInState(BUTTONSTATE_NORMAL);
    AddControl(mSideGamesButton);
  } else if (!show && !mSideGamesButton->IsDisabled()) {
    mSideGamesButton->DisableInState(BUTTONSTATE_NORMAL);
    HideControl(mSideGamesButton);
  }
}

// Only ever switches options off; a value already off stays so. It runs before the save in OnNext,
// so the saved settings include its effect.
void GameSetupShell::ApplyTypeOfPlayRules() {
  const int type = mSettings->TypeOfPlay();
  if (mSettings->TypeOfPlayTeamSize() > 1 || type == TYPEOFPLAY_SKILLS) mSettings->ReadyPlay(false);
  if (type == TYPEOFPLAY_SKILLS) mSettings->UseHandicap(false);
}

// The pages write their values first, since the rules and the save work on the finished settings.
// The exit code is set before the base class's OnNext is called.
bool GameSetupShell::OnNext() {
  mStandardPage->CommitPlayers();
  mSkinsPage->WriteSkinValues();
  mSkillsPage->WritePurse();
  mSideGamesPage->WriteBets();
  ApplyTypeOfPlayRules();
  mSettings->SaveDefaultSettings();
  // What follows is for this game only: the saved defaults do not carry it.
  if (mSettings->IsPracticeGame()) {
    mSettings->GimmieDistance(0);
    mSettings->TypeOfPlay(TYPEOFPLAY_STROKE);
  }
  SetExitCode(mSettings->IsRemoteGame() ? kCourseSettings : kGolferSetup);
  // Reads the button's state as the answer: side bets are allowed only if the side games page
  // could be reached.
  mSettings->AllowSideBets(!mSideGamesButton->IsDisabled());
  // Looked up again from the settings instead of using mChosenRow, because the practice branch
  // above may have changed the type to stroke play. A type without a row gives no pickup.
  const int row = GameTypeChoice::RowOf(mSettings->TypeOfPlay());
  mSettings->AllowPickup(row >= 0 && GameTypeChoice::kTable[row].allowPickup);
  if (mSettings->TypeOfPlay() == TYPEOFPLAY_SHOOTOUT) {
    // With random giving 0 to 9, the first hole is 1 to 10 and the last 9 to 18. Types other than
    // the shootout and skills keep the holes already in the settings.
    const int first = random(kShootoutStarts) + 1;
    mSettings->FirstHoleNumber(first);
    mSettings->LastHoleNumber(first + kShootoutSpan);
  } else if (mSettings->TypeOfPlay() == TYPEOFPLAY_SKILLS) {
    mSettings->FirstHoleNumber(1);
    mSettings->LastHoleNumber(18);
  }
  return CFwdBkScreen::OnNext();
}

// Restores the players before saving, and skips the page writes that OnNext makes. The type of
// play is still the last one picked, as OnTypeOfPlayChanged stored it straight away.
bool GameSetupShell::OnBack() {
  mStandardPage->RestorePlayers();
  mSettings->SaveDefaultSettings();
  SetExitCode(mSettings->IsRemoteGame() ? kCreateGame : kMainMenu);
  return CFwdBkScreen::OnBack();
}
