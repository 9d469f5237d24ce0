/*
 * Draws the skills competition's board: course conditions, a list of skills with each golfer's
 * distance and money, and the leader. Start builds the panel, the fixed text slots, the list and
 * the button, then FillBoard reads the games and writes into them; a refresh command runs
 * FillBoard again on the same elements. The title and the single-event flag come from the shared
 * skills board state, which OnCancel resets. The flag also hides the button and starts the clock
 * by which Process closes the board.
 */
#include "records/SkillsDisplayShell.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/TextIds.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "records/SkillsBoard.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPanelBitmap = 13210;
constexpr int kScrollTrackBitmap = 12131;
constexpr int kCloseBitmap = 21052;
constexpr int kCloseLitBitmap = 21051;
constexpr int kListCommand = 24052;
constexpr int kSortOrder = 12;
constexpr int kScrollBarGap = 20;
constexpr const char* kFace = "Myriad Pro";
constexpr int kWorldTourScenario = 7;
constexpr int kNumSkills = 9;

constexpr DWORD kTextDefaultTitle = 30045;
constexpr DWORD kTextFirstSkill = 25130;
constexpr DWORD kTextNoDistance = 24037;
constexpr DWORD kTextHoled = 24049;
constexpr DWORD kTextNoLeaderMoney = 24090;
constexpr DWORD kTextTiedLeaders = 25141;
constexpr DWORD kTextRoundOver = 25333;
constexpr DWORD kTextStanding = 25335;

// One text slot; its index is what SetBoardText takes. Slot 0 is the title, 1 to 8 are the
// conditions as label and value in turn, 9 to 11 head the list's columns, 12 and 13 label the
// leader's lines, and 14 and 15 hold his name and money.
struct BoardText {
  int left, top, right, bottom;
  unsigned format;
  int fontSize;
};

// Relative to the board's corner in the 800x600 layout.
constexpr BoardText kBoardTexts[CSkillsDisplayShell::kNumBoardTexts] = {
    {0, 5, 430, 30, kRightLine, 16},     {179, 50, 286, 70, kRightLine, 12},   {291, 50, 402, 70, kLeftLine, 12},
    {179, 67, 286, 88, kRightLine, 12},  {291, 67, 402, 88, kLeftLine, 12},    {179, 85, 286, 106, kRightLine, 12},
    {291, 85, 402, 106, kLeftLine, 12},  {179, 103, 286, 124, kRightLine, 12}, {291, 103, 398, 124, kLeftLine, 12},
    {22, 148, 218, 169, kLeftLine, 12},  {218, 148, 299, 169, kLeftLine, 12},  {312, 148, 403, 169, kLeftLine, 12},
    {5, 400, 130, 425, kRightLine, 10},  {5, 420, 130, 443, kRightLine, 10},   {130, 400, 360, 425, kLeftLine, 10},
    {130, 420, 360, 443, kLeftLine, 10},
};

// Sky types count from 1, so sky 3 reads entry 2 and gives 29757; a value outside 1 to 8 gives
// 29748.
int SkyTextId(int sky) {
  static constexpr int kSkyTexts[] = {29724, 29761, 29757, 29758, 29759, 29762, 29760, 29725};
  return sky >= 1 && sky <= 8 ? kSkyTexts[sky - 1] : 29748;
}

CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

// The amount is printed as unsigned, so a negative one would come out as a huge sum. Callers clamp
// it to 0 or leave the text empty before they get here.
CString Money(int amount) {
  CString text;
  PrintAmericanMoney(text, static_cast<unsigned>(amount), false);
  return text;
}

}  // namespace

CSkillsDisplayShell::CSkillsDisplayShell(bool endOfRound)
    : CGameScreen(GetRootShell(), FullScreenRect()),
      scale(static_cast<float>(FullScreenRect().right) / 800.0f),
      endOfRound(endOfRound) {
  const CGameSettings* settings = Settings();
  // Without settings the money is shown; one user mode hides it.
  showMoney = !settings || settings->UserMode() != kWorldTourScenario;
}

// The picture's frame points at logoTexture. Deleting the picture in this body puts it before the
// texture member's own destruction.
CSkillsDisplayShell::~CSkillsDisplayShell() {
  delete panelPicture;
  for (AnimatedText* text : boardTexts) delete text;
  delete logoPicture;
}

// Takes offsets from the board's corner and adds the corner before scaling, so each edge is scaled
// as one screen position.
CRect CSkillsDisplayShell::ScaleRect(int left, int top, int right, int bottom) const {
  return CRect(ScaleValue(originX + left), ScaleValue(originY + top), ScaleValue(originX + right),
               ScaleValue(originY + bottom));
}

void CSkillsDisplayShell::Start() {
  const CGameSettings* settings = Settings();
  // Closes before any element exists. AddBoardTexts dereferences the settings without a test of
  // its own and relies on this one.
  if (!settings || settings->WatchGroup() == -1) {
    OnCancel();
    return;
  }
  Init(!GetSkillsBoardSingleEvent(), 0);
  // The panel comes first because the texts, list and button share its sort order and have to lie
  // over it. FillBoard comes after them, since it writes into the list and the text slots.
  panelPicture = MadeAtScale(NewPicture(kPanelBitmap, ScaleValue(originX), ScaleValue(originY), kSortOrder, scale));
  StartAnimation(panelPicture);
  AddBoardTexts();
  AddResultList();
  AddCloseButton();
  FillBoard();
  ShowCourseLogo();
  PlayAnimations();
  if (GetSkillsBoardSingleEvent()) {
    SetAutoClose(kSingleEventSeconds);
    shownClock.Stamp(0);
  }
}

void CSkillsDisplayShell::AddBoardTexts() {
  const CGameSettings& settings = *Settings();
  // The order must match kBoardTexts entry for entry. Texts that do not apply are left empty, not
  // left out, so the later indices stay valid; the last two wait for UpdateSkillsHeader.
  const CString contents[kNumBoardTexts] = {
      GetSkillsBoardTitle().c_str(),
      LoadText(29734),
      LoadText(static_cast<DWORD>(GreenConditionTextId(settings.GreenCond()))),
      LoadText(29746),
      LoadText(static_cast<DWORD>(RoughLengthTextId(settings.RoughLength()))),
      LoadText(29750),
      LoadText(static_cast<DWORD>(WindSpeedTextId(settings.WindSpeed()))),
      LoadText(29756),
      LoadText(static_cast<DWORD>(SkyTextId(settings.SkyType()))),
      LoadText(25330),
      LoadText(25331),
      showMoney ? LoadText(25332) : CString(),
      LoadText(endOfRound ? kTextRoundOver : kTextStanding),
      showMoney ? LoadText(25334) : CString(),
      CString(),
      CString(),
  };
  for (int i = 0; i < kNumBoardTexts; ++i) {
    const BoardText& at = kBoardTexts[i];
    auto* info = new TextInfo(contents[i], ScaleRect(at.left, at.top, at.right, at.bottom), ScaleValue(12), at.format,
                              kWhite, kWhite, true);
    info->SetFont(ScaleValue(at.fontSize), kFace, false, true, -1);
    AnimatedText* text = NewTextElement(info, kSortOrder);
    // The board keeps the pointer and deletes the text in its destructor, so the animation must
    // not delete it as well.
    text->AutoDelete(false);
    StartAnimation(text);
    boardTexts[static_cast<std::size_t>(i)] = text;
  }
}

void CSkillsDisplayShell::AddResultList() {
  auto* info = new ListBoxInfo("", ScaleRect(22, 171, 410, 392), ScaleValue(10), 0, kWhite, kWhite, true);
  info->SetTextColorOn(kWhite, kWhite);
  // Three stops for the three tabs that AddLine writes: name, distance and money.
  for (int stop : {15, 185, 110}) info->AddTabStop(ScaleValue(stop));
  info->SetLineOffset(ScaleValue(22));
  info->MultiSelect(true);
  resultList = new CListBoxShell(this, info, kListCommand, kScrollTrackBitmap, nullptr, scale, kScrollBarGap);
  resultList->SetSortOrder(kSortOrder);
  AddControl(resultList);
}

void CSkillsDisplayShell::AddCloseButton() {
  const CRect at = ScaleRect(358, 413, 449, 434);
  auto* label = new TextInfo(static_cast<DWORD>(kCloseCommand), CRect(0, 0, at.Width(), at.Height()), ScaleValue(10),
                             kCentredLine, kWhite, kWhite, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kCloseCommand, at.TopLeft(), CRect(0, 0, at.Width(), at.Height()),
                              kCloseBitmap, kCloseLitBitmap, 0, BUTTONSTATE_NORMAL);
  closeButton = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, label, true, scale, 0));
  // On the board's layer, after its panel: below it the panel would cover the button.
  closeButton->SetSortOrder(kSortOrder);
  AddControl(closeButton);
  // A single event's board closes by the clock instead. The control still exists, and Tab posts
  // its command all the same.
  if (GetSkillsBoardSingleEvent()) HideControl(closeButton);
}

void CSkillsDisplayShell::SetBoardText(int index, const char* text) {
  if (AnimatedText* board = boardTexts[static_cast<std::size_t>(index)]) board->SetText(text);
}

// Skills run from 0 to 8 and their names are consecutive texts: skill 3 loads 25133. Any other
// number gives an empty string.
CString CSkillsDisplayShell::GetSkillName(int skill) {
  if (skill < 0 || skill >= kNumSkills) return CString();
  CString name = LoadText(kTextFirstSkill + static_cast<DWORD>(skill));
  name.MakeUpper();
  return name;
}

CString CSkillsDisplayShell::FormatSkillDistance(float distance) {
  // NaN needs its own test: it is neither below nor equal to zero, so it would otherwise be
  // printed as a distance. A negative value stands for no distance, and exactly zero for a holed
  // shot.
  if (std::isnan(distance) || distance < 0.0f) return LoadText(kTextNoDistance);
  if (distance == 0.0f) return LoadText(kTextHoled);
  CString text;
  PrintLongDistance(text, distance, false);
  return text;
}

// The leading tab indents golfers under their skill's name, which is added without one. An empty
// money string leaves the last column blank.
void CSkillsDisplayShell::AddLine(const char* name, float distance, const CString& money) {
  const std::string line = std::string("\t") + name + "\t" + static_cast<const char*>(FormatSkillDistance(distance)) +
                           "\t" + static_cast<const char*>(money);
  resultList->AddString(line.c_str());
}

// Start and the refresh command both come here. A board that closed in Start has no list, or no
// group to watch, and is left alone.
void CSkillsDisplayShell::FillBoard() {
  const CGameSettings* settings = Settings();
  if (!resultList || !settings || settings->WatchGroup() == -1) return;
  CGameCommand game;
  for (int id = 0, count = game.GetNumTotalGames(); id < count; ++id) {
    if (!game.Select(id)) continue;
    // Emptied first, or a refresh would add the same lines below the old ones.
    resultList->Clear("");
    UpdateSkillsHeader();
    // With the round over or a single event just played, no skill is in progress, so the finished
    // ones make up the whole list.
    if (GetSkillsBoardSingleEvent() || (game.IsEndOfRound() && !game.PlayOneSkillOnly())) {
      AddFinishedSkills();
      return;
    }
    const SKILLTYPE skill = game.GetSkillType();
    resultList->AddString(GetSkillName(skill));
    for (int r = 0; r < game.GetNumPlayers(); ++r) {
      CPlayer* player = game.GetPlayer(r);
      if (!player || player->IsQuitter()) continue;
      // When one skill is the whole game, the golfer's winnings are that skill's money; otherwise
      // the sum is looked up by skill and golfer index.
      int money = game.PlayOneSkillOnly() ? player->GetWinnings() : game.GetskillStatPlayerMoney(skill, r);
      if (money < 0) money = 0;
      AddLine(player->GetAlias(), game.GetBestSkillsShotDistance(player->GetTeam()),
              money != 0 && showMoney ? Money(money) : CString());
    }
    // The finished skills follow below the one in progress. A game of one skill adds nothing here,
    // as AddFinishedSkills passes over it.
    AddFinishedSkills();
  }
}

void CSkillsDisplayShell::AddFinishedSkills() {
  if (!resultList) return;
  CGameCommand game;
  for (int id = 0, count = game.GetNumTotalGames(); id < count; ++id) {
    if (!game.Select(id) || game.PlayOneSkillOnly()) continue;
    // Positions in the order of play count from 1 and are walked backwards, so the latest skill
    // stands first: after three finished skills the list shows the third, the second and the
    // first. Positions with an invalid or unfinished skill are skipped.
    for (int position = kNumSkills; position >= 1; --position) {
      const SKILLTYPE skill = game.GetSkillPlayedOrder(position);
      if (skill < 0 || skill >= kNumSkills || !game.IsSkillFinished(skill)) continue;
      resultList->AddString(GetSkillName(skill));
      for (int s = 0; s < game.GetNumPlayers(); ++s) {
        const int money = game.GetskillStatPlayerMoney(skill, s);
        // Names and distances come from the statistics kept per skill, not from the current
        // golfers, as in the lines for the skill in progress.
        AddLine(game.GetSkillStatPlayerName(skill, s), game.GetSkillStatPlayerDist(skill, s),
                money < 1 ? CString() : Money(money));
      }
    }
  }
}

// Works in two passes over the games: the first finds the lowest total, passing over teams with
// quitters, and the second collects the golfers whose team has that total. Totals of 3, 5 and 3
// give two leaders. With no leader, the name and money slots keep what they showed before.
void CSkillsDisplayShell::UpdateSkillsHeader() {
  // The skills events are decided by the lowest score, so the best score is the lowest.
  int best = INT_MAX;
  CGameCommand game;
  for (int id = 0, count = game.GetNumTotalGames(); id < count; ++id) {
    if (!game.Select(id)) continue;
    for (int r = 0; r < game.GetNumPlayers(); ++r) {
      const CPlayer* player = game.GetPlayer(r);
      const CTeam* team = player ? player->GetTeam() : nullptr;
      if (team && !team->HasQuitters() && player->TotalScore() < best) best = player->TotalScore();
    }
  }
  SetBoardText(0, GetSkillsBoardTitle().c_str());
  std::vector<const CPlayer*> leaders;
  for (int id = 0, count = game.GetNumTotalGames(); id < count; ++id) {
    if (!game.Select(id)) continue;
    for (int r = 0; r < game.GetNumPlayers(); ++r) {
      const CPlayer* player = game.GetPlayer(r);
      const CTeam* team = player ? player->GetTeam() : nullptr;
      if (team && team->TotalScore() == best) leaders.push_back(player);
    }
  }
  if (leaders.empty()) return;
  if (leaders.size() == 1) {
    SetBoardText(14, leaders.front()->GetAlias());
    if (showMoney) SetBoardText(15, Money(std::max(0, leaders.front()->GetWinnings())));
    return;
  }
  // Several leaders: the board weighs the winnings of the leaders among the last
  // game's first four golfers (its own slots), the richest named unless another
  // matches him. A golfer behind the leaders is never named, however rich, nor is
  // his money shown.
  const int weighed = std::min(game.GetNumPlayers(), 4);
  const CPlayer* richest = nullptr;
  int most = 0;
  int ties = 0;
  for (int r = 0; r < weighed; ++r) {
    const CPlayer* player = game.GetPlayer(r);
    if (std::find(leaders.begin(), leaders.end(), player) == leaders.end()) continue;
    const int winnings = player->GetWinnings();
    // A tie is counted against the highest sum so far, and a higher sum starts the count again.
    // Leaders with 500, 500 and 800 end with no tie and the third named; 500, 800 and 800 end with
    // one tie, so the tied text stands beside 800. Leaders without winnings match the starting 0
    // and leave richest null.
    if (winnings == most) ++ties;
    if (winnings > most) {
      most = winnings;
      richest = player;
      ties = 0;
    }
  }
  // The money beside the name is the named leader's, the tied leaders' own, or none.
  if (!richest)
    SetBoardText(14, LoadText(kTextNoLeaderMoney));
  else
    SetBoardText(14, ties == 0 ? CString(richest->GetAlias()) : LoadText(kTextTiedLeaders));
  SetBoardText(15, showMoney ? Money(most) : CString());
}

void CSkillsDisplayShell::ShowCourseLogo() {
  // The picture goes before the texture its frame points at. Clearing the pointer matters because
  // the early returns below leave it for the destructor to delete.
  delete logoPicture;
  logoPicture = nullptr;
  logoTexture.Free();
  const CGameSettings* settings = Settings();
  const CourseInfoC* info = settings ? settings->GetCourseInfo() : nullptr;
  const char* path = info ? info->GetCourseLogoPath() : nullptr;
  if (!path || !*path) return;
  // A course without its logo file shows the "add a course" picture of the install folder.
  std::string chosen = path;
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    char install[MAX_PATH];
    chosen = std::string(GetInstallDir(install)) + "\\AddCrs.bmp";
    // With no install folder or no substitute picture there, the board goes without a logo.
    if (!*install || GetFileAttributesA(chosen.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  }
  // Made at the size it is shown at, drawn at its own.
  if (FAILED(logoTexture.LoadFileAtScale(chosen.c_str(), 0.7f * scale))) return;
  // The bitmap already has its final size, so the frame's scale is 1.0 and the factor is not
  // applied twice: at 1600 wide the file is loaded at 0.7 * 2 = 1.4.
  logoPicture =
      new ShowAnimate(new PassedSurfaceFrame(&logoTexture, ScalePoint(originX + 22, originY + 50), 1.0f, nullptr),
                      kSortOrder, ShowAnimate::kStill, 0);
  logoPicture->AutoDelete(false);
  StartAnimation(logoPicture);
}

// Commands come before the clock, which is read on ticks that carry neither of the two. A negative
// limit means no automatic close.
bool CSkillsDisplayShell::Process() {
  switch (GetState()) {
    case kRefreshCommand: FillBoard(); break;
    case kCloseCommand: OnCancel(); break;
    default:
      if (autoCloseMs >= 0 && shownClock.LastStamp(0) > static_cast<DWORD>(autoCloseMs)) OnCancel();
      break;
  }
  return CDialogScreen::Process();
}

bool CSkillsDisplayShell::OnShellMessage(const ShellMessage& message) {
  // The next hole has begun, so the limit drops to 0 and the clock test in Process closes the
  // board.
  if (message.id == GM_HOLESTARTED) SetAutoClose(0);
  return CDialogScreen::OnShellMessage(message);
}

bool CSkillsDisplayShell::OnKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN || !resultList) return CDialogScreen::OnKey(event);
  const int selected = resultList->GetSelection(0);
  switch (static_cast<int>(event.key)) {
    case VK_TAB: PostCommand(kCloseCommand); return true;
    case VK_LEFT:
    case VK_UP: resultList->SetSelection(selected > 0 ? selected - 1 : 0, true); return true;
    case VK_RIGHT:
    case VK_DOWN: resultList->SetSelection(selected >= 0 ? selected + 1 : 0, true); return true;
    default: return CDialogScreen::OnKey(event);
  }
}

UINT CSkillsDisplayShell::GetPriority() { return CSystemCommand().ViewsOnTop() ? 50 : CDialogScreen::GetPriority(); }

// The qualified call stays in this class, so going on resets the board and sets the exit code just
// as cancelling does.
bool CSkillsDisplayShell::OnNext() { return CSkillsDisplayShell::OnCancel(); }

// Start, Process and OnNext close through here, so the next board does not inherit this one's
// title or single-event flag.
bool CSkillsDisplayShell::OnCancel() {
  // The start-up title stands in when the text table lacks the default title.
  ResetSkillsBoard();
  SetSkillsBoardTitle(LoadText(kTextDefaultTitle));
  // Set before the base class closes the screen, so the round's end is reported with it.
  if (endOfRound) SetExitCode(APPSHELL_ROUND_OVER);
  return CDialogScreen::OnCancel();
}
