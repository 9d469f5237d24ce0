/*
 * Runs the screen at the end of a round: a shared frame with its buttons, the choice between a
 * play-off and plain results, and a generic results table with a list of golfers. Start looks for
 * a tie, may draw the winner of a play-off at random, and then either closes at once or builds the
 * frame. OnBack looks for the tie again and turns the outcome into an exit code: next round,
 * another sudden-death hole or round over. CheckForTie leaves winningScore behind for
 * StartSuddenDeathHole, so it must run first. The generic screen keeps the watched group in
 * players, whose order matches the rows of the list.
 */
#include "scores/EndGameShell.h"

#include <climits>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "records/SkillsDisplayShell.h"
#include "round/GameLevelShell.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "scores/LeaderBoardShell.h"
#include "scores/ScoreShell.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

// Windows DrawText forms.
constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;
// DrawText centres vertically only when the text is a single line, so the two flags go together.
constexpr unsigned kLine = kVCenter | kSingleLine;

constexpr int kPanelBitmap = 21050;
constexpr int kContinueBitmap = 1430;
constexpr int kContinueLitBitmap = 1429;
constexpr int kWideBitmap = 1433;
constexpr int kWideLitBitmap = 1432;
constexpr int kTablePicture = 21057;
constexpr int kListTrackBitmap = 21058;
// The left edge of the results' value column, 10 design units right of the labels' right edge (336).
constexpr int kValueLeft = 346;

constexpr DWORD kTextCaption = 24000;
constexpr DWORD kTextSuddenDeathWinner = 24116;
constexpr DWORD kTextPlayoffWinner = 24117;
constexpr DWORD kTextPlayoffAnnounced = 24125;
constexpr DWORD kTextTitle = 25473;
constexpr DWORD kTextNoDistance = 24037;
constexpr DWORD kTextHoled = 24049;
constexpr DWORD kTextWinner = 25139;
constexpr DWORD kTextName = 25475;
constexpr DWORD kTextNameCaption = 25476;
constexpr DWORD kTextListCaption = 25481;
// Entry n labels values[n], which ShowPlayerDetails fills in the order score, eagles, birdies,
// pars, winnings. The sixth label has no value beside it.
constexpr DWORD kRowLabels[GenericEndGameShell::kRows] = {25468, 25479, 25477, 25478, 25480, 25492};

// The text of the id with the name put in its one string argument.
CString WithName(DWORD id, const char* name) {
  return CString(Platform::FillPlaceholders(LoadText(id).GetString(), {name}).c_str());
}

// Null both for an empty entry and for a reference without a golfer, so callers test one pointer.
// The index itself is not checked.
CPlayer* SelectedPlayer(CGameSettings& settings, int index) {
  PlayerReference* ref = (*settings.GetSelectedPlayers())[index];
  return ref ? ref->GetPlayer() : nullptr;
}

// The index of the last selected entry that holds a golfer, below `before`; -1 for none.
// Entries without one are passed over, as every other screen does.
int LastGolferBefore(CGameSettings& settings, int before) {
  for (int i = before - 1; i >= 0; --i)
    if (SelectedPlayer(settings, i)) return i;
  return -1;
}

// The first selected golfer, or null when no entry holds one.
CPlayer* FirstGolfer(CGameSettings& settings) {
  const int n = settings.GetSelectedPlayers()->GetSize();
  for (int i = 0; i < n; ++i)
    if (CPlayer* player = SelectedPlayer(settings, i)) return player;
  return nullptr;
}

// How much better a total is than the best one so far: below 0 better.
int Compare(const CGameSettings& settings, int total, int best) {
  // The sign is flipped where the high total wins. With low scores winning, 68 against 70 gives
  // -2; with high scores winning, 5 against 3 gives 2 and returns -2.
  const int d = total - best;
  return settings.ScoreLowToHigh() ? d : -d;
}

}  // namespace

// ---------------------------------------------------------------------------
// The shared frame

EndGameShell::EndGameShell(CAppShell*)
    : CGameScreen(GetRootShell(), FullScreenRect()),
      scale(static_cast<double>(FullScreenRect().right) / 1024.0),
      settings(CSystemCommand().GetGameSettings()) {
  // ShowCursor changes a counter and the cursor stays visible while it is 0 or more, so one call
  // may not be enough. From 1 the loop calls twice, reaching 0 and then -1.
  while (ShowCursor(FALSE) >= 0) {
  }
  // Without settings there are no golfers to search; Start closes the screen in that case.
  if (!settings) return;
  char profile[MAX_PATH] = {};
  GetCurrentProfile(profile, sizeof(profile));
  const PlayerRefArray& selected = *settings->GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    // The golfer must be a career player and carry exactly the profile's name. careerPlayer stays
    // unset when nobody matches, so its users test it for null.
    if (player && player->IsCareerPlayer() && std::string(player->GetName()) == profile)
      careerPlayer = dynamic_cast<CareerPlayer*>(player);
  }
}

// The buttons are not deleted here, having been handed to AddControl; the panel and title are held
// by this class alone.
EndGameShell::~EndGameShell() {
  delete panel;
  delete title;
}

CRect EndGameShell::DesignRect(int left, int top, int right, int bottom) const {
  // Each edge is scaled after the origin is added, so rectangles that share a design edge also
  // share the pixel edge, whatever the rounding.
  return CRect(Scaled(originX + left), Scaled(originY + top), Scaled(originX + right), Scaled(originY + bottom));
}

// The caller may still change the format or colours of the returned info before passing it to
// AddText.
TextInfo* EndGameShell::NewText(const char* text, const CRect& rect, double size, unsigned format) const {
  auto* info = new TextInfo(text, rect, Scaled(size), format, kWhite, kWhite, true);
  info->SetFont(Scaled(size), HUD_FONT_FACE, false, true, -1);
  return info;
}

AnimatedText* EndGameShell::AddText(TextInfo* info, bool start) {
  AnimatedText* text = NewTextElement(info, kEndGameLayer);
  // The screens keep pointers to their texts and delete them in their destructors, so an element
  // must not delete itself.
  text->AutoDelete(false);
  // An element that is not started still exists and accepts SetText; hidden table rows rely on
  // this, and a caller may start it later.
  if (start) StartAnimation(text);
  return text;
}

// The caption serves both as the label's text id and as the button's command id, so the commands
// handled in Process must also be valid text ids.
CHighlightBtnShell* EndGameShell::NewButton(int caption, int x, int y, int labelWidth, int labelHeight, int bitmap,
                                            int litBitmap) {
  const CRect area(0, 0, Scaled(labelWidth), Scaled(labelHeight));
  auto* label = new TextInfo(static_cast<DWORD>(caption), area, Scaled(10), kCenter | kVCenter, kWhite, kWhite, true);
  // Both states are white, so the lit look comes from the second bitmap and not from the label.
  label->SetTextColorOff(kWhite, -1);
  label->SetTextColorOn(kWhite, -1);
  label->SetFormat(kCenter | kLine);
  auto* info = new ButtonInfo(GetBmpInstance(), caption, CPoint(Scaled(originX + x), Scaled(originY + y)), area,
                              static_cast<WORD>(bitmap), static_cast<WORD>(litBitmap), 0, BUTTONSTATE_NORMAL);
  auto* button = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, label, true, static_cast<float>(scale), 0));
  // On the panel's layer, drawn after it: below it the panel would cover the buttons.
  button->SetSortOrder(kEndGameLayer);
  return button;
}

bool EndGameShell::PlayoffAllowed() const {
  // SuddenDeath() answers the flag only where a play-off can be played.
  return settings && settings->SuddenDeath();
}

bool EndGameShell::IsShippedOrCreatedPro() const {
  return careerPlayer && (careerPlayer->IsShippedPlayer() || careerPlayer->IsCreatedPro());
}

bool EndGameShell::InSuddenDeath() const { return settings && settings->InSuddenDeath(); }

// Walks from the last golfer to the first, keeping the best total and its team. An equal total
// counts as a tie only from another team, so partners do not tie with each other. With low scores
// winning and totals of 70, 70 and 68 from three teams, the second sets the tie and the third
// clears it, leaving 68 in winningScore.
bool EndGameShell::CheckForTie() {
  tieForLead = false;
  if (!settings) return false;
  const int n = LastGolferBefore(*settings, settings->GetSelectedPlayers()->GetSize());
  // No golfers, no leader and no tie.
  if (n < 0) return false;
  CPlayer* last = SelectedPlayer(*settings, n);
  winningScore = last->TotalScore();
  CTeam* leaderTeam = last->GetTeam();
  bool tie = false;
  for (int i = n - 1; i >= 0; --i) {
    CPlayer* player = SelectedPlayer(*settings, i);
    if (!player) continue;
    const int d = Compare(*settings, player->TotalScore(), winningScore);
    if (d < 0) {
      winningScore = player->TotalScore();
      leaderTeam = player->GetTeam();
      tie = false;
    } else if (d == 0 && player->GetTeam() != leaderTeam) {
      tie = true;
    }
  }
  tieForLead = tie;
  return tie;
}

// Repeats the walk of CheckForTie, but also gathers the tied golfers and notes whether one of them
// is in the watched group. Only a tie entirely outside that group is settled here by a draw. The
// settings must not be null, which PlayoffAllowed ensures for the call in Start.
void EndGameShell::ResolvePlayoff() {
  settings->SuddenDeathWasSimulated(false);
  const int n = LastGolferBefore(*settings, settings->GetSelectedPlayers()->GetSize());
  if (n < 0) return;
  const int watched = settings->WatchGroup();
  CPlayer* last = SelectedPlayer(*settings, n);
  std::vector<CPlayer*> tied{last};
  // An argument of -1 reads the pairing; StartSuddenDeathHole passes 0 or 1 to set it.
  bool localInvolved = last->Pairing(-1) == watched;
  int leader = last->TotalScore();
  CTeam* leaderTeam = last->GetTeam();
  bool tie = false;
  for (int i = n - 1; i >= 0; --i) {
    CPlayer* player = SelectedPlayer(*settings, i);
    if (!player) continue;
    const int d = Compare(*settings, player->TotalScore(), leader);
    if (d < 0) {
      tie = false;
      leader = player->TotalScore();
      leaderTeam = player->GetTeam();
      // A better total voids everything gathered so far, including whether the watched group is
      // involved.
      tied.assign(1, player);
      localInvolved = player->Pairing(-1) == watched;
    } else if (d == 0 && player->GetTeam() != leaderTeam) {
      tie = true;
      if (player->Pairing(-1) == watched) localInvolved = true;
      tied.push_back(player);
    }
  }
  if (tie && !localInvolved) {
    // A tie means that tied holds at least two golfers, so the draw is never made from an empty
    // list.
    CPlayer* winner = tied[static_cast<std::size_t>(random(static_cast<int>(tied.size())))];
    simulatedWinnerName = winner->GetName();
    playoffSimulated = true;
    settings->SuddenDeathWasSimulated(true);
    // Not null here, because LastGolferBefore has already found at least one golfer.
    const char* playerName = FirstGolfer(*settings)->GetName();
    const int event = settings->TournamentEvent();
    CareerCommand career;
    career.Select(0);
    career.SelectEvent(event);
    const bool careerValid = career.IsValidCareer();
    if (careerValid) career.SelectPlayer(playerName);
    SeasonCommand season;
    season.Select(0);
    season.SelectTournament(event);
    const bool seasonValid = season.IsValidSeason();
    if (seasonValid) season.SelectPlayer(playerName);
    // A valid season takes precedence over a career, so the result is recorded once. The season is
    // told the winner's name, the career the winner's team.
    if (seasonValid)
      season.TournamentSimulateSuddenDeath(simulatedWinnerName);
    else if (careerValid)
      career.EventSimulateSuddenDeath(winner->GetTeam());
  }
  // Set for a drawn play-off as well; Start and OnBack use SuddenDeathWasSimulated to tell a
  // settled tie from one still to be played.
  if (tie) settings->SuddenDeath(true);
}

void EndGameShell::Start() {
  if (!settings) {
    // Set before closing so that a derived Start can see it and stop. OnCancel is used here
    // because OnBack reads the settings.
    closedAtStart = true;
    OnCancel();
    return;
  }
  const bool tie = CheckForTie();
  if (PlayoffAllowed()) ResolvePlayoff();
  // A tie still to be played shows no results: OnBack goes straight on to the sudden-death hole.
  // Without a watched group there is nothing to show either. ResolvePlayoff must have run by now,
  // since it sets the simulated flag.
  if ((tie && PlayoffAllowed() && !settings->SuddenDeathWasSimulated()) || settings->WatchGroup() == -1) {
    closedAtStart = true;
    OnBack();
    return;
  }
  if (playoffSimulated)
    CErrorCommand().Show(WithName(InSuddenDeath() ? kTextSuddenDeathWinner : kTextPlayoffWinner, simulatedWinnerName),
                         kTextCaption, 0);
  Init(true, 0);
  BuildFrame();
}

void EndGameShell::BuildFrame() {
  panel =
      MadeAtScale(NewPicture(kPanelBitmap, Scaled(originX), Scaled(originY), kEndGameLayer, static_cast<float>(scale)));
  StartAnimation(panel);
  continueButton = NewButton(kContinueCommand, 346, 410, 118, 25, kContinueBitmap, kContinueLitBitmap);
  AddControl(continueButton);
  scoreCardButton = NewButton(kScoreCardCommand, 5, 410, 171, 29, kWideBitmap, kWideLitBitmap);
  AddControl(scoreCardButton);
  // The leaderboard button exists only for a tournament outside practice; the other two buttons
  // are always made.
  if (settings->Tournament() && !settings->IsPracticeTypeGame()) {
    leaderBoardButton = NewButton(kLeaderBoardCommand, 179, 410, 171, 29, kWideBitmap, kWideLitBitmap);
    AddControl(leaderBoardButton);
  }
  auto* info = new TextInfo(kTextTitle, DesignRect(90, 0, 450, 30), Scaled(18), kRight | kLine, kWhite, kWhite, true);
  info->SetFont(Scaled(14), HUD_FONT_FACE, false, true, -1);
  title = AddText(info);
}

// The commands of the shared buttons are handled first, and the dialog's own processing follows in
// every case.
bool EndGameShell::Process() {
  switch (GetState()) {
    case kContinueCommand: OnBack(); break;
    case kScoreCardCommand: ShowScoreCard(); break;
    case kLeaderBoardCommand: ShowLeaderBoard(); break;
    default: break;
  }
  return CDialogScreen::Process();
}

bool EndGameShell::OnKey(const ShellKeyEvent& event) { return CDialogScreen::OnKey(event); }

bool EndGameShell::OnMouse(const ShellMouseEvent& event) { return CDialogScreen::OnMouse(event); }

void EndGameShell::ShowScoreCard() {
  // A skills game has its own display instead of a scorecard and needs no golfer lookup.
  if (settings->TypeOfPlay() == TYPEOFPLAY_SKILLS) {
    AddChild(new CSkillsDisplayShell(true));
    return;
  }
  const PlayerRefArray& selected = *settings->GetSelectedPlayers();
  CPlayer* first = FirstGolfer(*settings);
  // A round without golfers has no card to show.
  if (!first) return;
  // Stays -1 when no level is open.
  int viewed = -1;
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  if (root && root->sessionShell && root->sessionShell->level) viewed = root->sessionShell->level->GetViewedGameId();
  CPlayer* player = nullptr;
  // The search runs backwards and stops at the first match, so the last selected golfer of the
  // viewed game is shown. If none matches, the first golfer is used.
  for (int i = selected.GetSize() - 1; i >= 0 && !player; --i) {
    CPlayer* candidate = SelectedPlayer(*settings, i);
    if (candidate && candidate->Pairing(-1) == viewed) player = candidate;
  }
  AddChild(new CScoreShell(first->CurrentCourse(nullptr), player ? player : first));
}

void EndGameShell::ShowLeaderBoard() {
  if (settings->IsInternetGame())
    AddChild(new COnlineLeaderBoardShell(true));
  else
    AddChild(new CLeaderBoardShell(true));
}

// Goes to the dialog's OnBack and so passes by this class's version: no exit code is set and no
// play-off is started.
bool EndGameShell::OnNext() { return CDialogScreen::OnBack(); }

// The order of the branches is the rule: a further round comes before a play-off, and a play-off
// before the end of the round. Each branch sets its exit code before the dialog is closed.
bool EndGameShell::OnBack() {
  // Start may have run long before, so the tie and winningScore are worked out afresh.
  const bool tie = CheckForTie();
  const int round = settings->Holes72();
  SeasonCommand season(0);
  if (season.IsValidSeason()) season.SelectTournament(settings->TournamentEvent());
  if (round >= 1 && round <= 3) {
    // Holes are numbered on through the rounds: 1 gives holes 19 to 36, 2 gives 37 to 54 and 3
    // gives 55 to 72.
    settings->FirstHoleNumber(18 * round + 1);
    settings->LastHoleNumber(18 * round + 18);
    SetExitCode(APPSHELL_NEXT_ROUND);
  } else if (tie && PlayoffAllowed() && !settings->SuddenDeathWasSimulated()) {
    // StartSuddenDeathHole sets the sudden-death flag, so the message appears before the first
    // extra hole and not before later ones.
    if (!InSuddenDeath()) AnnouncePlayoff();
    StartSuddenDeathHole();
  } else if (!settings->IsSeasonGame() || season.IsTournamentCompleted()) {
    SetExitCode(APPSHELL_ROUND_OVER);
  } else if (settings->WatchGroup() == -1) {
    SetExitCode(APPSHELL_ROUND_OVER);
  }
  // A season tournament that is not completed while a group is watched matches no branch and
  // leaves the exit code as it was.
  return CDialogScreen::OnCancel();
}

void EndGameShell::AnnouncePlayoff() {
  if (settings->WatchGroup() == -1) return;
  // Done only as the play-off begins; StartSuddenDeathHole then asks for the next hole each time.
  settings->SetSuddenDeathStartingHole();
  CErrorCommand().Show(kTextPlayoffAnnounced, kTextCaption, 0);
}

// Keeps only the golfers on winningScore, resets them for one more hole and regroups them around
// the watched group. CheckForTie must have run on the current totals, as it does in OnBack.
void EndGameShell::StartSuddenDeathHole() {
  const int watched = settings->WatchGroup();
  settings->SetSuddenDeathNextHole();
  settings->InSuddenDeath(true);
  PlayerRefArray& selected = *settings->GetSelectedPlayers();
  bool inWatched = false;
  bool outWatched = false;
  // Runs backwards because RemoveAt shifts the later entries down; the indexes still to be visited
  // are not affected.
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    CPlayer* player = SelectedPlayer(*settings, i);
    if (!player) continue;
    // The total is compared before ResetStrokes is called for the same golfer.
    if (player->TotalScore() != winningScore) {
      // The round's games still hold the golfer: it stays with the kernel.
      PlayerReference* dropped = selected[i];
      selected.RemoveAt(i);
      settings->GetAvailablePlayers()->Add(dropped);
      continue;
    }
    player->ResetStrokes();
    if (player->IsAIGolfer())
      if (auto* computer = dynamic_cast<AIGolfer*>(player)) computer->GetAIAbility()->InitNewRound();
    if (player->Pairing(-1) == watched)
      inWatched = true;
    else
      outWatched = true;
    player->RunningHoleNumber(settings->FirstHoleNumber());
  }
  // A second pass is needed because the new pairings depend on both flags, which are final only
  // after the first. If watched is 3 and the tied golfers are in 3 and 5, those from 3 get pairing
  // 1 and those from 5 get 0. If they are all in 3, everyone gets 0.
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = SelectedPlayer(*settings, i);
    if (!player) continue;
    player->Pairing(inWatched && outWatched && player->Pairing(-1) == watched ? 1 : 0);
  }
  // Follows the pairings just given: 1 when the tied golfers were split, 0 when all were in the
  // watched group, and -1 when none was.
  settings->WatchGroup(inWatched && outWatched ? 1 : inWatched ? 0 : -1);
  settings->GameOver(false);
  SetExitCode(APPSHELL_RESTART_ROUND);
}

// ---------------------------------------------------------------------------
// The generic results

GenericEndGameShell::GenericEndGameShell(CAppShell* owner) : EndGameShell(owner) {}

GenericEndGameShell::~GenericEndGameShell() {
  delete nameText;
  delete nameCaption;
  for (AnimatedText* label : labels) delete label;
  for (AnimatedText* value : values) delete value;
  delete listCaption;
  delete headline;
  delete picture;
  // Shown, the button is a control of the screen; else it is still ours.
  if (!sideBetShown) delete sideBetButton;
  // The references belong to the settings' lists.
  players.RemoveAll();
}

void GenericEndGameShell::Start() {
  EndGameShell::Start();
  // Nothing below may run on a closed screen, since the table, the list and the details all build
  // on the frame.
  if (ClosedAtStart() || settings->WatchGroup() == -1 || (InSuddenDeath() && tieForLead)) return;
  // The order matters: the table creates the texts and the list, the list is then filled, and only
  // then can the details and the headline be read from players.
  BuildTable();
  FillPlayerList();
  ShowPlayerDetails();
  headline->SetText(GetWinnerHeadline());
  if (settings->SideBets() && CGameCommand().GetNumPlayers() > 1) {
    // The button was built with the table, but becomes a control only here. sideBetShown tells the
    // destructor that it is no longer to be deleted there.
    AddControl(sideBetButton);
    sideBetShown = true;
  }
}

void GenericEndGameShell::BuildTable() {
  picture = MadeAtScale(
      NewPicture(kTablePicture, Scaled(originX + 19), Scaled(originY + 81), kEndGameLayer, static_cast<float>(scale)));
  StartAnimation(picture);
  BuildSideBetButton();
  listCaption = AddText(NewText(LoadText(kTextListCaption), DesignRect(29, 60, 216, 72), 12, kLine));
  const auto centred = [this](DWORD id, const CRect& rect) {
    TextInfo* info = NewText(LoadText(id), rect, 12, kLine);
    info->SetFormat(kCenter | kLine);
    return AddText(info);
  };
  nameText = centred(kTextName, DesignRect(217, 145, 452, 157));
  nameCaption = centred(kTextNameCaption, DesignRect(217, 122, 452, 134));
  headline = centred(0, DesignRect(217, 95, 452, 107));
  // Made without words of its own and left empty until Start sets the winner's headline.
  headline->SetText("");
  // ShowPlayerDetails reads this later to decide whether to write the winnings.
  showSkinsRows = settings->TypeOfPlay() == TYPEOFPLAY_SKINS;
  const CRect labelRow = DesignRect(220, 130, 336, 219);
  // The values stand a little right of the labels' right edge: from the labels' edge itself (the
  // value box would begin 2 units inside the label's) a label and its value read as one word.
  const CRect valueRow = DesignRect(kValueLeft, 130, 461, 219);
  // Scaled once and then multiplied, so the rows are evenly spaced in pixels; the third row lies
  // two steps, or 38 design units, below the first.
  const int step = Scaled(19);
  for (int row = 1; row <= kRows; ++row) {
    CRect label = labelRow;
    label.OffsetRect(0, (row - 1) * step);
    // Rows that do not apply are created but not started, so writing to their texts later is
    // harmless.
    labels[row - 1] = AddText(NewText(LoadText(kRowLabels[row - 1]), label, 12, kRight | kLine), IsRowShown(row));
    // Only the first five rows have a value; the sixth is a label alone.
    if (row > 5) continue;
    CRect value = valueRow;
    value.OffsetRect(0, (row - 1) * step);
    values[row - 1] = AddText(NewText("", value, 12, kLine), IsRowShown(row));
  }
  BuildList();
}

void GenericEndGameShell::BuildList() {
  auto* info = new ListBoxInfo("", DesignRect(29, 90, 175, 312), Scaled(12), 0, kWhite, kWhite, false);
  info->SetTextColorOn(kSelectedRed, -1);
  info->SetTextColorOff(kWhite, -1);
  info->SetLineOffset(Scaled(22));
  info->MultiSelect(false);
  playerList = new CListBoxShell(this, info, kListCommand, kListTrackBitmap, nullptr, static_cast<float>(scale), 20);
  playerList->SetSortOrder(kEndGameLayer);
  AddControl(playerList);
}

// Built whether or not side bets are on; Start decides later if it is shown.
void GenericEndGameShell::BuildSideBetButton() {
  const CRect area(0, 0, Scaled(178), Scaled(33));
  auto* label =
      new TextInfo(static_cast<DWORD>(kSideBetCommand), area, Scaled(10), kCenter | kLine, kWhite, kWhite, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kSideBetCommand, CPoint(Scaled(originX + 246), Scaled(originY + 287)),
                              CRect(0, 0, Scaled(171), Scaled(29)), kWideBitmap, kWideLitBitmap, 0, BUTTONSTATE_NORMAL);
  sideBetButton = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, label, true, static_cast<float>(scale), 0));
  sideBetButton->SetSortOrder(kEndGameLayer);
}

// Skips entries without a golfer, so the other methods may use players[i]->GetPlayer() without a
// null test. It adds to the list without clearing it, so it should run once per screen.
void GenericEndGameShell::CollectWatchedPlayers() {
  const PlayerRefArray& selected = *settings->GetSelectedPlayers();
  const int watched = settings->WatchGroup();
  for (int i = 0; i < selected.GetSize(); ++i)
    if (selected[i] && selected[i]->GetPlayer() && selected[i]->GetPlayer()->Pairing(-1) == watched)
      players.Add(selected[i]);
}

void GenericEndGameShell::FillPlayerList() {
  CollectWatchedPlayers();
  // Names are added in the order of players, which lets ShowPlayerDetails use the selected row as
  // an index into it.
  for (int i = 0; i < players.GetSize(); ++i) playerList->AddString(players[i]->GetPlayer()->GetAlias());
  playerList->SetSelection(0, true);
}

void GenericEndGameShell::ShowPlayerDetails() {
  const int row = playerList ? playerList->GetSelection(0) : -1;
  // An empty list has no golfer to show.
  if (row < 0 || row >= players.GetSize()) return;
  CPlayer* golfer = players[row]->GetPlayer();
  nameText->SetText(golfer->GetAlias());
  CString money;
  // Negative winnings are raised to 0 before the cast; -1 would otherwise turn into a huge
  // unsigned amount.
  PrintAmericanMoney(money, static_cast<unsigned>(std::max(0, golfer->GetWinnings())), false);
  int birdies = 0;
  int pars = 0;
  int eagles = 0;
  CCourse* course = golfer->CurrentCourse(nullptr);
  // The counts are summed hole by hole when a hole was conceded, so that conceded holes can be
  // left out, or when the course shares its stats. Otherwise the round's stats are used, and
  // without them the counts stay 0.
  if (golfer->ConcededHoleInRound() || (course && course->IsStatShared())) {
    for (int hole = settings->FirstHoleNumber(); hole <= settings->LastHoleNumber(); ++hole) {
      if (golfer->IsConcededHoleOut(hole)) continue;
      // Holes past the card's (a later round of a 72-hole event) keep no stats.
      const PlayerStats* stats = golfer->GetHoleStats(hole);
      if (!stats) continue;
      birdies += stats->NumBirdies();
      pars += stats->NumPars();
      eagles += stats->NumEagles();
    }
  } else if (const PlayerStats* stats = golfer->GetRoundStats()) {
    birdies = stats->NumBirdies();
    pars = stats->NumPars();
    eagles = stats->NumEagles();
  }
  const auto count = [](int n) { return CString(Platform::FillPlaceholders("%d", {std::max(0, n)}).c_str()); };
  values[2]->SetText(count(birdies));
  values[3]->SetText(count(pars));
  values[1]->SetText(count(eagles));
  if (showSkinsRows) values[4]->SetText(money);
  values[0]->SetText(GetScoreText(golfer));
}

CString GenericEndGameShell::GetScoreText(CPlayer* player) {
  CString text;
  const int type = settings->TypeOfPlay();
  if (type == TYPEOFPLAY_SKILLS) {
    const float d = CGameCommand().GetBestSkillsShotDistance(player->GetTeam());
    // The sign carries a meaning: below 0 there is no distance to show, exactly 0 means the ball
    // was holed, and a positive value is printed as a distance.
    if (d < 0.0f) return LoadText(kTextNoDistance);
    if (d == 0.0f) return LoadText(kTextHoled);
    PrintLongDistance(text, d, false);
    return text;
  }
  settings->GetScoreText(text, player->TotalScore(), type != TYPEOFPLAY_SKINS);
  return text;
}

// Teams with quitters are passed over. If no team qualifies, the result is INT_MAX. A team may be
// visited once for each of its golfers, which does not change the minimum.
int GenericEndGameShell::GetLowestTeamScore() {
  int low = INT_MAX;
  for (int i = 0; i < players.GetSize(); ++i) {
    const CTeam* team = players[i]->GetPlayer()->GetTeam();
    if (team && !team->HasQuitters() && team->TotalScore() < low) low = team->TotalScore();
  }
  return low;
}

// Returns an empty text unless this is stroke play with at least two golfers and, in a season, a
// completed tournament.
CString GenericEndGameShell::GetWinnerHeadline() {
  CString text;
  if (settings->TypeOfPlay() != TYPEOFPLAY_STROKE || players.GetSize() < 2) return text;
  if (settings->IsSeasonGame()) {
    SeasonCommand season(0);
    season.SelectTournament(settings->TournamentEvent());
    if (!season.IsValidSeason() || !season.IsTournamentCompleted()) return text;
  }
  const int low = GetLowestTeamScore();
  std::vector<const char*> leaders;
  for (int i = 0; i < players.GetSize(); ++i) {
    const CPlayer* player = players[i]->GetPlayer();
    if (player->GetTeam() && player->GetTeam()->TotalScore() == low) leaders.push_back(player->GetAlias());
  }
  // A winner is named only when a single golfer holds the low score: totals of 70 and 72 name the
  // first, while 70 and 70 give two leaders and no headline.
  if (leaders.size() == 1) text = WithName(kTextWinner, leaders.front());
  text.MakeUpper();
  return text;
}

// Handles the list and side-bet commands, then passes on to the shared frame, which deals with its
// own buttons.
bool GenericEndGameShell::Process() {
  switch (GetState()) {
    case kListCommand: ShowPlayerDetails(); break;
    case kSideBetCommand: ShowSideBets(); break;
    default: break;
  }
  return EndGameShell::Process();
}

void GenericEndGameShell::ShowSideBets() { AddChild(new SideBetDisplayShell(this)); }
