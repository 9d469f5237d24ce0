/*
 * Runs the score card screen. Start builds its texts, buttons and three lists, then ShowNine fills
 * the header, tee and par lines while BuildRows and ShowRows fill the golfer list. showBackNine
 * and roundNumber decide what both halves print, so a change of nine must rerun ShowNine,
 * ResortRows and ShowRows, as Process does. Parallel lists hold the sorted rows, their texts and
 * their sort values. Formatting the rows also gathers the side bet lines, which OnCancel, where
 * closing ends up, posts before it brings the HUD back.
 */
#include "scores/ScoreShell.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/TextIds.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RunningHud.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

CScoreShell* gScoreShell = nullptr;

namespace {

constexpr int kBackgroundBitmap = 12100;
constexpr int kScrollTrackBitmap = 12101;
constexpr int kButtonBitmap = 1430;
constexpr int kButtonLitBitmap = 1429;
constexpr int kSortOrder = 12;
constexpr int kScrollBarGap = 20;
constexpr int kLineSpacing = 22;
constexpr int kEscape = 27;
constexpr const char* kFace = "Myriad Pro";
constexpr const char* kNoLogo = "\\data\\images\\intro\\NoLogo.dds";
// Windows DrawText forms.
constexpr unsigned kTopLeftLine = kSingleLine;
constexpr int kNumTees = 5;
constexpr int kNumBets = 13;
constexpr int kHolesPerRound = 18;

constexpr DWORD kTextTitle = 24060;
constexpr DWORD kTextPlayerLabel = 24061;
// The leaderboard's heading of the same value.
constexpr DWORD kTextScoreLabel = 24056;
constexpr DWORD kTextSkinsLabel = 24062;
constexpr DWORD kTextOut = 24063;
constexpr DWORD kTextIn = 24064;
constexpr DWORD kTextSkinsTotal = 24065;
constexpr DWORD kTextTotal = 24067;
constexpr DWORD kTextHandicap = 24068;
constexpr DWORD kTextNet = 24069;
// First of five consecutive ids; ShowNine adds the row number 0 to 4, ending at 24074.
constexpr DWORD kTextFirstTee = 24070;
constexpr DWORD kTextPar = 24076;
constexpr DWORD kTextStrokeIndex = 24077;
constexpr DWORD kTextRating = 24078;
constexpr DWORD kTextFrontNine = 24079;
constexpr DWORD kTextBackNine = 24080;
constexpr DWORD kTextConditions = 24082;
constexpr DWORD kTextWinnings = 30022;
constexpr DWORD kTextBetsWon = 30023;
constexpr DWORD kTextGolferWinnings = 30024;

// Hole-number header columns, and the lists' columns (the golfer list's
// round total column is narrower than the others' 18-hole total). The header's
// labels start their columns, set so that each stands over the rows' cells, which
// the lists centre in theirs; the line ends inside its box. It begins where the
// names do, so the names and the score beside them have headings of their own.
constexpr int kHeaderLeft = 26;
constexpr int kHeaderWidths[] = {183, 67, 33, 32, 32, 32, 32, 32, 32, 32, 34, 44, 46, 30};
constexpr int kListWidths[] = {162, 80, 33, 32, 32, 32, 32, 32, 32, 32, 0, 49, 46, 40};
constexpr int kGolferTotalWidth = 32;
// The course logo's top: its lower edge clears the header line.
constexpr int kLogoTop = 10;
constexpr int kOtherTotalWidth = 37;

CGameSettings* LiveSettings() { return CSystemCommand().GetGameSettings(); }

// Aims the command at the game the golfer plays in; false when none has it.
bool SelectGameOf(CGameCommand& game, const CPlayer* golfer) {
  for (int id = 0, count = game.GetNumTotalGames(); id < count; ++id)
    if (game.Select(id) && game.GetPlayerId(golfer) >= 0) return true;
  return false;
}

}  // namespace

CScoreShell* CScoreShell::GetCurrent() { return gScoreShell; }

// The card is laid out in units of a screen 800 wide, so 1600 pixels give a scale of 2. settings
// may be null here; Start checks it before the methods that use it unguarded.
CScoreShell::CScoreShell(CCourse* course, CPlayer* player)
    : CGameScreen(GetRootShell(), FullScreenRect()),
      scale(static_cast<float>(FullScreenRect().right) / 800.0f),
      settings(LiveSettings()),
      sortAscending(settings && settings->ScoreLowToHigh()),
      pairingGolfer(player),
      course(course) {
  gScoreShell = this;
}

// Texts and logo were told not to delete themselves, so they go here; buttons and lists were
// handed to AddControl and are left alone.
CScoreShell::~CScoreShell() {
  ClearRows();
  delete background;
  delete logo;
  for (AnimatedText* text : texts) delete text;
  delete typeOfPlayTitle;
  delete conditionsLine;
  // A newer card may have taken the pointer over by now.
  if (gScoreShell == this) gScoreShell = nullptr;
}

// The origin is added in card units and each edge scaled by itself, so two areas sharing an edge
// still meet after scaling.
CRect CScoreShell::ToScreenRect(int left, int top, int right, int bottom) const {
  return CRect(Scaled(originX + left), Scaled(originY + top), Scaled(originX + right), Scaled(originY + bottom));
}

void CScoreShell::Start() {
  // Counts from 1; values of 1 or less from Holes72 give round 1, which keeps the 18 x
  // (roundNumber - 1) offsets from going negative.
  roundNumber = settings && settings->Holes72() > 1 ? settings->Holes72() : 1;
  showBackNine = pairingGolfer && pairingGolfer->CurrentHoleNumber() > 9;
  if (!settings || settings->WatchGroup() == -1) {
    OnCancel();
    return;
  }
  Init(autoCloseMs < 0, 0);
  if (InterfaceControlShell* hud = RunningHud()) hud->HideHud(0, true, true);

  background = MadeAtScale(NewPicture(kBackgroundBitmap, Scaled(25), Scaled(85), kSortOrder, scale));
  StartAnimation(background);
  const CourseInfoC* info = settings->GetCourseInfo();
  const char* courseName = info && info->GetName() ? TranslateCourseString(info->GetName()) : "";
  texts[0] = AddText(LoadText(kTextTitle), ToScreenRect(88, 0, 718, 12), 16, kRightLine, false);
  texts[1] = AddText(courseName ? courseName : "", ToScreenRect(190, 36, 685, 71), 14, kTopLeftLine, true);
  texts[2] = AddText("", ToScreenRect(kHeaderLeft, 115, 703, 131), 10, kLeftLine, false);
  for (int width : kHeaderWidths) texts[2]->GetTextInfo()->AddTabStop(static_cast<unsigned>(Scaled(width)));
  texts[3] = AddText(RatingText(), ToScreenRect(21, 397, 498, 420), 10, kLeftLine, false);
  typeOfPlayTitle = AddText(LoadText(static_cast<DWORD>(GameTypeTitleTextId(settings->TypeOfPlay()))),
                            ToScreenRect(190, 66, 675, 86), 12, kLeftLine, true);
  conditionsLine = AddText(ShowConditions(), ToScreenRect(190, 90, 674, 110), 12, kLeftLine, false);

  // The nine buttons stand left of Close, not 16 units under it, where a click took both.
  frontNineButton = AddButton(kTextFrontNine, kToggleNineCommand, ToScreenRect(508, 395, 623, 420), 0);
  // Both nine buttons share one place and one command, and ShowNine leaves at most one of them
  // showing.
  backNineButton = AddButton(kTextBackNine, kToggleNineCommand, ToScreenRect(508, 395, 623, 420), 0);
  closeButton = AddButton(kCloseCommand, kCloseCommand, ToScreenRect(627, 395, 742, 420), kEscape);
  if (autoCloseMs >= 0)
    for (CHighlightBtnShell* button : {closeButton, backNineButton, frontNineButton}) HideControl(button);

  lists[kTeeList] =
      AddList(new ListBoxInfo("", ToScreenRect(21, 134, 701, 273), Scaled(10), 0, kWhite, 0xFFFFFFFF, false), false);
  lists[kGolferList] =
      AddList(new ScoreTextInfo(ToScreenRect(21, 243, 701, 341), Scaled(10), course, &showBackNine), true);
  lists[kParList] =
      AddList(new ListBoxInfo("", ToScreenRect(21, 331, 701, 375), Scaled(10), 0, kWhite, 0xFFFFFFFF, false), false);

  // ShowNine writes to the lists and buttons without checking them, so it runs after they are
  // made; the rows must exist before ShowRows copies their texts.
  ShowNine();
  BuildRows();
  ShowRows();
  ShowCourseLogo();
  PlayAnimations();
  // Stamped last, so the auto-close time runs from the finished card and not from the start of the
  // building.
  clock.Stamp(0);
  // ShowCursor returns a display count, and the cursor shows from 0 up: a count of -3 takes three
  // calls.
  while (ShowCursor(TRUE) < 0) {
  }
}

AnimatedText* CScoreShell::AddText(const CString& text, const CRect& rect, int fontSize, unsigned format,
                                   bool setFont) {
  auto* info = new TextInfo(text, rect, Scaled(fontSize), format, kWhite, kWhite, true);
  if (setFont) info->SetFont(Scaled(fontSize), kFace, false, true, -1);
  AnimatedText* element = NewTextElement(info, kSortOrder);
  element->AutoDelete(false);
  StartAnimation(element);
  return element;
}

CHighlightBtnShell* CScoreShell::AddButton(int caption, int command, const CRect& rect, int hotKey) {
  const CRect area(0, 0, rect.Width(), rect.Height());
  auto* label = new TextInfo(static_cast<DWORD>(caption), area, Scaled(10), kCentredLine, kWhite, kWhite, true);
  label->SetTextColorOn(kWhite, kWhite);
  label->SetTextColorOff(kWhite, kWhite);
  auto* info = new ButtonInfo(GetBmpInstance(), command, rect.TopLeft(), area, kButtonBitmap, kButtonLitBitmap, 0,
                              BUTTONSTATE_NORMAL);
  auto* button = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, label, true, scale, hotKey));
  // On the card's layer, after its picture: below it the card would cover the button.
  button->SetSortOrder(kSortOrder);
  AddControl(button);
  return button;
}

CListBoxShell* CScoreShell::AddList(ListBoxInfo* info, bool golferList) {
  info->SetTextColorOn(kWhite, kWhite);
  info->SetTextColorOff(kWhite, kWhite);
  info->SetLineOffset(Scaled(kLineSpacing));
  for (int width : kListWidths) {
    // The 0 in kListWidths is filled in here, 32 units for the golfer list and 37 for the tee and
    // par lists.
    if (width == 0) width = golferList ? kGolferTotalWidth : kOtherTotalWidth;
    // Rounded to the nearest pixel: 32 units at a scale of 1.28 are 40.96 and become 41, where
    // plain truncation would give 40.
    info->AddTabStop(static_cast<unsigned>(std::trunc(static_cast<float>(width) * scale + 0.5f)));
  }
  auto* list = new CListBoxShell(this, info, kListCommand, kScrollTrackBitmap, nullptr, scale, kScrollBarGap);
  list->SetSortOrder(kSortOrder);
  AddControl(list);
  return list;
}

CString CScoreShell::RatingText() const {
  // Built from its parts: the label is a text of the table, never a format.
  CCourseManager* manager = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->CourseManager() : nullptr;
  CCourse* loaded = manager ? manager->GetCourse(-1) : nullptr;
  if (!loaded) return LoadText(kTextRating);
  // The rating, then the strokes it lies above the course's par, to the nearest (below it too).
  const long overPar = std::lround(loaded->GetEffectiveCoursePar());
  CString rating;
  PrintFloat(rating, "%.2f", loaded->GetCourseScoreVelocity());
  // Only a positive figure needs a sign added: 2.6 ends as "/+3", -1.4 as "/-1" and 0.2 as "/0".
  const std::string text = std::string(LoadText(kTextRating).GetString()) + " " + rating.GetString() + "/" +
                           (overPar > 0 ? "+" : "") + std::to_string(overPar);
  return text.c_str();
}

// Rewrites everything that depends on the nine except the golfers' rows. Round 2 with the back
// nine has base 18 and shows holes 28 to 36, while the header numbers them 10 to 18.
void CScoreShell::ShowNine() {
  const int base = kHolesPerRound * (roundNumber - 1);
  if (!showBackNine) {
    HideControl(frontNineButton);
    if (autoCloseMs < 0) ShowControl(backNineButton);
  } else {
    HideControl(backNineButton);
    if (autoCloseMs < 0) ShowControl(frontNineButton);
  }
  const bool skins = settings->TypeOfPlay() == TYPEOFPLAY_SKINS;
  // Skins rows hold the money won beside the name, the others the score.
  std::string header = std::string(LoadText(kTextPlayerLabel).GetString()) + "\t" +
                       LoadText(skins ? kTextSkinsLabel : kTextScoreLabel).GetString();
  for (int i = 1; i <= 9; ++i) header += "\t" + std::to_string(i + (showBackNine ? 9 : 0));
  header += std::string("\t") + LoadText(showBackNine ? kTextIn : kTextOut).GetString() + "\t" +
            LoadText(skins ? kTextSkinsTotal : kTextTotal).GetString() + "\t" + LoadText(kTextHandicap).GetString() +
            "\t" + LoadText(kTextNet).GetString();
  if (texts[2]) texts[2]->SetText(header.c_str());

  const int shownFirst = base + (showBackNine ? 10 : 1);
  std::string teeLines[kNumTees];
  int teeNine[kNumTees] = {};
  int teeRound[kNumTees] = {};
  // The tab after the label leaves cell 1 empty, as these lines have no score, so the holes fall
  // in cells 2 to 10 like the golfers'.
  std::string parLine = std::string(LoadText(kTextPar).GetString()) + "\t";
  std::string indexLine = std::string(LoadText(kTextStrokeIndex).GetString()) + "\t";
  int parNine = 0;
  int parRound = 0;
  for (int t = 0; t < kNumTees; ++t)
    teeLines[t] = std::string(LoadText(kTextFirstTee + static_cast<DWORD>(t)).GetString()) + "\t";
  for (int hole = base + 1; hole <= base + kHolesPerRound; ++hole) {
    const bool shown = hole >= shownFirst && hole < shownFirst + 9;
    // A hole the course lacks is a blank column that adds nothing.
    CHole* info = course ? course->GetHole(hole) : nullptr;
    for (int t = 0; t < kNumTees; ++t) {
      // Rows run from tee type 4 down to 0, and the labels follow the same order from
      // kTextFirstTee up.
      const auto tee = static_cast<TeeType>(4 - t);
      // Each hole is rounded before it is added, so the totals match the whole numbers printed:
      // 380.6 and 410.4 count as 381 + 410 = 791.
      const int yards =
          info ? static_cast<int>(StandardizeDistance(info->TotalYards(tee) * 36.0f, InMetric()) + 0.5f) : 0;
      teeRound[t] += yards;
      // All 18 holes go into the round total; only the nine on show gets cells and a nine total.
      if (!shown) continue;
      teeNine[t] += yards;
      teeLines[t] += info ? "\t" + std::to_string(yards) : "\t";
    }
    const int par = info ? info->Par() : 0;
    parRound += par;
    if (!shown) continue;
    parNine += par;
    parLine += info ? "\t" + std::to_string(par) : "\t";
    indexLine += info ? "\t" + std::to_string(info->Handicaps()) : "\t";
  }
  lists[kTeeList]->Clear("");
  for (int t = 0; t < kNumTees; ++t)
    lists[kTeeList]->AddString(
        (teeLines[t] + "\t" + std::to_string(teeNine[t]) + "\t" + std::to_string(teeRound[t])).c_str());
  lists[kParList]->Clear("");
  lists[kParList]->AddString((parLine + "\t" + std::to_string(parNine) + "\t" + std::to_string(parRound)).c_str());
  lists[kParList]->AddString(indexLine.c_str());
}

CString CScoreShell::ShowConditions() {
  const auto lower = [](int id) {
    CString text = LoadText(static_cast<DWORD>(id));
    text.MakeLower();
    return std::string(text.GetString());
  };
  return FillText(kTextConditions,
                  {lower(GreenConditionTextId(settings->GreenCond())),
                   lower(RoughLengthTextId(settings->RoughLength())), lower(WindSpeedTextId(settings->WindSpeed()))})
      .c_str();
}

void CScoreShell::ShowCourseLogo() {
  // The logo's frame draws from logoTexture, so it goes before the texture is freed. Setting it to
  // null keeps the destructor from deleting it again when a return below leaves no logo.
  delete logo;
  logo = nullptr;
  logoTexture.Free();
  const CourseInfoC* info = settings->GetCourseInfo();
  const char* path = info ? info->GetCourseLogoPath() : nullptr;
  if (!path) return;
  // Made at the size it is shown at, drawn at its own.
  const float logoScale = 0.8f * scale;
  // An empty path or a failed load falls back to the stock picture in the install folder; if that
  // fails too, or there is no path at all, the card has no logo.
  if (!*path || FAILED(logoTexture.LoadFileAtScale(path, logoScale))) {
    char install[MAX_PATH];
    const std::string fallback = std::string(GetInstallDir(install)) + kNoLogo;
    if (!*install || FAILED(logoTexture.LoadFileAtScale(fallback.c_str(), logoScale))) return;
  }
  logo = new ShowAnimate(
      new PassedSurfaceFrame(&logoTexture, CPoint(Scaled(originX + 55), Scaled(originY + kLogoTop)), 1.0f, nullptr),
      kSortOrder, ShowAnimate::kStill, 0);
  logo->AutoDelete(false);
  StartAnimation(logo);
}

// rowList owns its rows. The three lists match index for index, so they are emptied together.
void CScoreShell::ClearRows() {
  for (PlayerScoreData* row : rowList) delete row;
  rowList.clear();
  rowTextList.clear();
  rowValueList.clear();
}

void CScoreShell::BuildRows() {
  std::vector<CPlayer*> golfers;
  if (const PlayerRefArray* selected = settings->GetSelectedPlayers()) {
    PlayerRefArray sorted;
    for (int i = 0; i < selected->GetSize(); ++i) sorted.Add(selected->GetAt(i));
    PlayerReference::SortByTeamScores(&sorted);
    // Taken from the end, and InsertSorted keeps that order among rows of equal value.
    for (int i = sorted.GetSize() - 1; i >= 0; --i)
      if (CPlayer* golfer = sorted.GetAt(i) ? sorted.GetAt(i)->GetPlayer() : nullptr) golfers.push_back(golfer);
  }
  ClearRows();
  SeasonCommand season(0);
  season.SelectTournament(settings->TournamentEvent());
  const bool seasonDone = season.IsValidSeason() && season.IsTournamentCompleted();
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  // With online scoring the method stops here: the old rows are gone and none are made from local
  // data.
  if (machine && machine->OnlineScoring()) {
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return;
  }
  const int pairing = pairingGolfer ? pairingGolfer->Pairing(-1) : -1;
  for (CPlayer* golfer : golfers) {
    if (golfer->IsQuitter()) continue;
    // With a golfer given, only those of the same pairing get a row; without one, everyone who has
    // not quit does.
    if (pairingGolfer && golfer->Pairing(-1) != pairing) continue;
    CGameCommand game;
    SelectGameOf(game, golfer);
    InsertRow(new PlayerScoreData(BuildScoreRow(*golfer, *settings, game, seasonDone)));
  }
}

void CScoreShell::FormatScoreRow(const PlayerScoreData& row, CString& out, int roundIndex, int flags) {
  ::FormatScoreRow(row, *settings, out, roundIndex, flags);
  // Formatting a named row rebuilds the side bet lines, so they are there when OnCancel posts
  // them; BuildSideBetLines clears first, so repeats do not pile up.
  if (flags & kScoreRowWithName) BuildSideBetLines();
}

void CScoreShell::InsertRow(PlayerScoreData* row) {
  CString text;
  FormatScoreRow(*row, text, roundNumber - 1, showBackNine ? kScoreRowWithName | kScoreRowBackNine : kScoreRowWithName);
  InsertSorted(row, text, GetSortValue(*row));
}

void CScoreShell::InsertSorted(PlayerScoreData* row, const char* text, int value) {
  // After every row of equal or smaller value, so equal rows keep their order.
  std::size_t at = 0;
  while (at < rowValueList.size() && rowValueList[at] <= value) ++at;
  // With values 1, 2, 2, 3 a new 2 goes in at index 3, before the 3. All three inserts use the
  // same index to keep the lists in step.
  rowList.insert(rowList.begin() + static_cast<std::ptrdiff_t>(at), row);
  rowTextList.insert(rowTextList.begin() + static_cast<std::ptrdiff_t>(at), CString(text));
  rowValueList.insert(rowValueList.begin() + static_cast<std::ptrdiff_t>(at), value);
}

// Each text holds one nine, so a change of nine formats all of them again. The rows are moved out
// rather than cleared with ClearRows, which would delete them, and come back through InsertRow.
void CScoreShell::ResortRows() {
  std::vector<PlayerScoreData*> rows = std::move(rowList);
  rowList.clear();
  rowTextList.clear();
  rowValueList.clear();
  for (PlayerScoreData* row : rows) InsertRow(row);
}

void CScoreShell::ShowRows() {
  CListBoxShell* list = lists[kGolferList];
  if (!list) return;
  // Read before Clear and put back at the end, so a switch of nine keeps the list scrolled where
  // it was.
  const int top = list->TopLine(-1);
  list->Clear("");
  // The stored lists stay ascending; a high-to-low card reads them backwards, which also turns
  // round rows of equal value.
  if (sortAscending)
    for (const CString& text : rowTextList) list->AddString(text);
  else
    for (auto text = rowTextList.rbegin(); text != rowTextList.rend(); ++text) list->AddString(*text);
  list->TopLine(top);
}

// Leaves the list empty unless side bets are on and the golfer's game has at least two players.
// When filled it holds a heading, a line for each golfer, a blank line and the bets won: two
// golfers without a won bet make four lines.
void CScoreShell::BuildSideBetLines() {
  sideBetLines.clear();
  CGameCommand game;
  if (!settings->AllowSideBets() || !SelectGameOf(game, pairingGolfer) || game.GetNumPlayers() <= 1) return;
  sideBetLines.emplace_back(LoadText(kTextWinnings));
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    const CPlayer* golfer = game.GetPlayer(i);
    CString amount;
    PrintSideBetAmount(amount, golfer->GetWinnings());
    sideBetLines.emplace_back(FillText(kTextGolferWinnings, {golfer->GetAlias(), amount.GetString()}).c_str());
  }
  sideBetLines.emplace_back("");
  bool first = true;
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    for (int bet = 0; bet < kNumBets; ++bet) {
      const int amount = game.PlayerWinBetAmount(i, bet);
      // A zero means nothing to report; the heading waits for the first bet that is not, so it
      // never stands alone.
      if (amount == 0) continue;
      if (first) sideBetLines.emplace_back(LoadText(kTextBetsWon));
      first = false;
      CString line;
      PrintSideBet(line, game.GetPlayer(i)->GetAlias(), SideBetDisplayShell::BetName(bet), amount);
      sideBetLines.push_back(line);
    }
  }
}

void CScoreShell::PostSideBetMessages() {
  for (const CString& line : sideBetLines) RemoteMessage(line, false, 0);
  sideBetLines.clear();
}

bool CScoreShell::Process() {
  switch (GetState()) {
    case kToggleNineCommand:
      // The flag is flipped first because the calls below read it or what it shaped: ResortRows
      // reformats the texts that ShowRows then copies into the list.
      showBackNine = !showBackNine;
      ShowNine();
      ResortRows();
      ShowRows();
      break;
    case kCloseCommand: OnCancel(); break;
    default:
      // autoCloseMs below 0 waits for the player; 0 hides the buttons but sets no timer; 2000
      // closes once the time since Start's stamp is above 2000.
      if (autoCloseMs > 0 && clock.LastStamp(0) > static_cast<DWORD>(autoCloseMs)) OnCancel();
      break;
  }
  return CDialogScreen::Process();
}

bool CScoreShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_CLOSESCOREBOARDS) PostCommandFront(kCloseCommand);
  if (message.id == GM_HOLESTARTED) SetAutoClose(1);
  CDialogScreen::OnShellMessage(message);
  // Other shells take the message too.
  return false;
}

bool CScoreShell::OnKey(const ShellKeyEvent& event) {
  CListBoxShell* list = lists[kGolferList];
  if (event.message != WM_KEYDOWN || !list) return CDialogScreen::OnKey(event);
  const int selected = list->GetSelection(0);
  switch (static_cast<int>(event.key)) {
    case VK_LEFT:
    case VK_UP: list->SetSelection(std::max(0, selected - 1), true); return true;
    case VK_RIGHT:
    case VK_DOWN: list->SetSelection(selected >= 0 ? selected + 1 : 0, true); return true;
    default: return CDialogScreen::OnKey(event);
  }
}

UINT CScoreShell::GetPriority() { return CSystemCommand().ViewsOnTop() ? 50 : CDialogScreen::GetPriority(); }

bool CScoreShell::OnNext() { return OnCancel(); }

// Swallows the request: going back leaves the card open.
bool CScoreShell::OnBack() { return true; }

bool CScoreShell::OnCancel() {
  // Every way of closing comes here; the summary and the HUD go once.
  if (mClosed) return true;
  // Set before the posting and the HUD call, so a second cancel arriving during either returns at
  // once.
  mClosed = true;
  // A watch group of -1 makes Start give up before any rows exist, so there is no summary to post.
  if (settings && settings->WatchGroup() != -1) PostSideBetMessages();
  if (InterfaceControlShell* hud = RunningHud()) hud->ShowHud(0);
  return CDialogScreen::OnCancel();
}
