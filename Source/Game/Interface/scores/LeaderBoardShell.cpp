/*
 * Collects golfers' rows, keeps them sorted and shows them in a list box over the round, with the
 * HUD hidden meanwhile. Rows come from FillBoard or from callers of AddEntry, pass through SetName
 * and FormatRow, and InsertSorted puts them into mRows, which stays in ascending score order. The
 * list box changes only when ShowRows runs, which adds positions and highlights. Tie marks and
 * local names are read back from the tab-separated line text, so the column order in FormatRow
 * matters to both. Closing ends in OnCancel, which brings the HUD back.
 */
#include "scores/LeaderBoardShell.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/DrawTextFlags.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RunningHud.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPanelBitmap = 12130;
constexpr int kScrollTrackBitmap = 12131;
constexpr int kCloseBitmap = 1430;
constexpr int kCloseLitBitmap = 1429;
constexpr int kEscapeKey = 27;
constexpr int kSortOrder = 12;
constexpr int kScrollBarGap = 20;
constexpr int kOriginX = 200;
constexpr int kOriginY = 75;

constexpr DWORD kTextTitle = 24050;
constexpr DWORD kTextRound = 24051;
constexpr DWORD kTextHoleHeading = 24054;
constexpr DWORD kTextMoneyHeading = 24058;
constexpr DWORD kTextTie = 24059;

constexpr int kLastRound = 6;
// Lines shown above the first local golfer when the list first scrolls to it.
constexpr int kLinesAboveLocal = 5;
// Stands before the first and after the last score, equal to none.
constexpr const char* kNoScore = "-1000";

constexpr UINT kOneLine = DT_SINGLELINE;

struct TextPlace {
  int left, top, right, bottom;
  UINT format;
  int fontSize;
};

// Title, course name, round line and the five column headings, from the board's corner.
constexpr TextPlace kTextPlaces[CLeaderBoardShell::kNumTexts] = {
    {88, 10, 450, 32, kRightLine, 18},  {80, 62, 435, 87, kCentredLine, 14}, {80, 99, 435, 119, kCentredLine, 14},
    {27, 155, 76, 168, kOneLine, 10},   {81, 155, 220, 168, kOneLine, 10},   {230, 155, 292, 168, kOneLine, 10},
    {296, 155, 356, 168, kOneLine, 10}, {359, 155, 404, 168, kOneLine, 10},
};
constexpr int kColumnWidths[] = {54, 149, 66, 63};

CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

// False both without settings and without a watched group. Code that has passed this test may
// dereference Settings().
bool Watching() {
  const CGameSettings* settings = Settings();
  return settings && settings->WatchGroup() != -1;
}

// The columns of a row's line are separated by tabs.
std::string_view Column(std::string_view line, int column) {
  for (int i = 0; i < column; ++i) {
    const std::size_t tab = line.find('\t');
    // A line with too few tabs gives an empty view, which is then compared like any other name.
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  return line.substr(0, line.find('\t'));
}
// The name is column 1 both in a stored row, which starts with a tab, and in a list line, where
// ShowRows has put the position before that tab.
std::string_view SecondColumnText(std::string_view line) { return Column(line, 1); }
std::string_view LastColumnText(std::string_view line) {
  const std::size_t tab = line.rfind('\t');
  return tab == std::string_view::npos ? line : line.substr(tab + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative char values, which bytes
           // above 0x7F can be.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A name of 16-bit characters as an 8-bit one: what does not fit becomes '?'.
std::string Narrow(const std::u16string& wide) {
  std::string text;
  text.reserve(wide.size());
  // A character outside the 16-bit range arrives as two surrogates and so becomes two question
  // marks.
  for (const char16_t c : wide) text.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return text;
}

// The last hole the golfer completed: the one in play until it has strokes.
int LastCompletedHole(const CPlayer& player) {
  const int hole = player.CurrentHoleNumber();
  // On hole 5 without strokes the answer is 4; on hole 1 without strokes it is 0.
  return player.GetStrokesEntry(hole) == 0 ? hole - 1 : hole;
}

}  // namespace

void LeaderboardData::SetName(std::string_view text) {
  std::string clean;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) clean.push_back(c);
  }
  // The cut steps back while the first dropped byte is a UTF-8 continuation byte. With 31 plain
  // letters and a two-byte character, byte 32 is a continuation, so the cut moves to 31 and the
  // whole character goes.
  if (clean.size() > kMaxName) {
    std::size_t cut = kMaxName;
    // Continuation bytes belong to the character before them.
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    clean.resize(cut);
  }
  // Clearing the whole array first leaves a terminator after even a 32-byte name, as the array
  // holds 33. The text was copied to clean beforehand, so it may point into name itself, as it
  // does in AddEntry.
  std::fill(std::begin(name), std::end(name), '\0');
  std::copy(clean.begin(), clean.end(), name);
}

// ---------------------------------------------------------------------------
// CLeaderBoardShell

CLeaderBoardShell::CLeaderBoardShell(bool fillFromGame)
    : CGameScreen(GetRootShell(), FullScreenRect()),
      mFillFromGame(fillFromGame),
      mScale(static_cast<float>(FullScreenRect().right) / 800.0f),
      mSortAscending(true) {
  CGameSettings* settings = Settings();
  // Without settings the board keeps its defaults: no course name, no local names and ascending
  // order.
  if (!settings) return;
  const CourseInfoC* course = settings->GetCourseInfo();
  mCourseName = TranslateCourseString(course ? course->GetName() : nullptr);
  const PlayerRefArray& selected = *settings->GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    const CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    if (player && player->IsLocalHuman()) AddLocalName(player->GetName());
  }
  // The type of play's own order: points and holes up lead from the top.
  mSortAscending = settings->ScoreLowToHigh();
  mSeason.Select(0);
  mSeason.SelectTournament(settings->TournamentEvent());
  mCareer.Select(0);
  mCareer.SelectEvent(settings->TournamentEvent());
}

CLeaderBoardShell::~CLeaderBoardShell() {
  delete mBackground;
  for (AnimatedText* text : mTexts) delete text;
}

void CLeaderBoardShell::SetAutoClose(int seconds) {
  // Multiplying as long long avoids overflow before the limit applies: 2147484 seconds would be
  // 2147484000 ms and is held at 2147483647. Every negative input is stored as -1.
  mAutoCloseMs = seconds < 0 ? -1 : static_cast<int>(std::min(static_cast<long long>(seconds) * 1000, 0x7FFFFFFFLL));
}

CRect CLeaderBoardShell::ScaledRect(int left, int top, int right, int bottom) const {
  // The origin is added before scaling, so each edge is rounded down once. On a screen 1024 wide
  // the scale is 1.28, and a left of 26 becomes 226 * 1.28, that is 289.
  return CRect(Scaled(kOriginX + left), Scaled(kOriginY + top), Scaled(kOriginX + right), Scaled(kOriginY + bottom));
}

// The order matters. DecideMoney comes before AddTexts and FillBoard, which both read mShowMoney;
// AddList comes before ShowRows, which does nothing without a list; and the clock is stamped last,
// so that building the screen does not use up auto-close time.
void CLeaderBoardShell::Start() {
  if (!Watching()) {
    OnCancel();
    return;
  }
  DecideMoney();
  Init(mAutoCloseMs < 0, 0);
  if (InterfaceControlShell* hud = RunningHud()) hud->HideHud(0, true, true);
  mBackground = MadeAtScale(NewPicture(kPanelBitmap, Scaled(kOriginX), Scaled(kOriginY), kSortOrder, mScale));
  StartAnimation(mBackground);
  AddTexts();
  AddList();
  AddCloseButton();
  FillBoard();
  ShowRows();
  PlayAnimations();
  mClock.Stamp(0);
}

// A completed season tournament is asked first, and its purse decides even when it is 0. The
// career event counts only when the season does not qualify.
void CLeaderBoardShell::DecideMoney() {
  if (mSeason.IsValidSeason() && mSeason.IsTournamentCompleted())
    mShowMoney = mSeason.TournamentPrizesPurse() != 0;
  else if (mCareer.IsValidCareer() && mCareer.IsEventCompleted())
    mShowMoney = mCareer.EventPrizesPurse() != 0;
  else
    mShowMoney = false;
}

void CLeaderBoardShell::AddTexts() {
  // Dereferenced without a test, since Start has already returned if there are no settings.
  CGameSettings& settings = *Settings();
  int round = settings.TournamentRound();
  if (round < 0 || round > kLastRound) {
    // The 0 is written back to the settings, so an out-of-range round is reset there too and not
    // just on this board. Round 0 leaves the round line empty.
    settings.TournamentRound(0);
    round = 0;
  }
  const CString contents[kNumTexts] = {
      LoadText(kTextTitle),
      mCourseName,
      round != 0 ? CString(Platform::FillPlaceholders("%s %d", {LoadText(kTextRound).GetString(), round}).c_str())
                 : CString(),
      LoadText(24052),
      LoadText(24053),
      LoadText(mShowMoney ? kTextMoneyHeading : kTextHoleHeading),
      LoadText(24055),
      LoadText(24056),
  };
  for (int i = 0; i < kNumTexts; ++i) {
    const TextPlace& at = kTextPlaces[i];
    auto* info = new TextInfo(contents[i], ScaledRect(at.left, at.top, at.right, at.bottom), Scaled(at.fontSize),
                              at.format, kWhite, kWhite, true);
    info->SetFont(Scaled(at.fontSize), HUD_FONT_FACE, false, true, -1);
    AnimatedText* text = NewTextElement(info, kSortOrder);
    // The screen's destructor deletes these texts, so the element must not delete itself as well.
    text->AutoDelete(false);
    StartAnimation(text);
    mTexts[static_cast<std::size_t>(i)] = text;
  }
}

void CLeaderBoardShell::AddList() {
  auto* info = new ListBoxInfo("", ScaledRect(26, 170, 414, 394), Scaled(10), 0, kWhite, CLR_NONE, false);
  info->SetFont(Scaled(10), HUD_FONT_FACE, false, true, -1);
  info->SetTextColorOn(kWhite, kSelectedRed);
  // The stops are scaled like the headings' rectangles, so that columns and headings stay in line
  // at other screen sizes.
  for (int width : kColumnWidths) info->AddTabStop(static_cast<unsigned>(Scaled(width)));
  info->SetLineOffset(Scaled(22));
  // Several local golfers can be highlighted at once, which a single selection could not show.
  info->MultiSelect(true);
  mList = new CListBoxShell(this, info, kListCommand, kScrollTrackBitmap, nullptr, mScale, kScrollBarGap);
  mList->SetSortOrder(kSortOrder);
  mList->SetScrollBarEnabled(!mNoScrollBar);
  AddControl(mList);
}

void CLeaderBoardShell::AddCloseButton() {
  const CRect at = ScaledRect(350, 410, 468, 435);
  const CRect face(0, 0, at.Width(), at.Height());
  // The close command's number also serves as the text id of the button's label.
  auto* label = new TextInfo(static_cast<DWORD>(kCloseCommand), face, Scaled(10), kCentredLine, kWhite, kWhite, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kCloseCommand, at.TopLeft(), face, kCloseBitmap, kCloseLitBitmap, 0,
                              BUTTONSTATE_NORMAL);
  mCloseButton = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, label, true, mScale, kEscapeKey));
  // On the board's layer, after its picture: below it the board would cover the button.
  mCloseButton->SetSortOrder(kSortOrder);
  AddControl(mCloseButton);
  if (mAutoCloseMs >= 0) HideControl(mCloseButton);
}

void CLeaderBoardShell::ClearRows() { mRows.clear(); }

void CLeaderBoardShell::AddLocalName(const char* name) {
  // Null names and names beyond the eighth are dropped silently; those golfers get no highlight.
  if (name && static_cast<int>(mLocalNames.size()) < kMaxLocalNames) mLocalNames.emplace_back(name);
}

// The name must not be null, because it is turned into a string view for the comparison.
bool CLeaderBoardShell::IsLocalName(const char* name) const {
  return std::any_of(mLocalNames.begin(), mLocalNames.end(),
                     [name](const CString& local) { return EqualIgnoringCase(local.GetString(), name); });
}

std::unique_ptr<LeaderboardData> CLeaderBoardShell::LiveRow(const CPlayer& player, const char* name) {
  auto row = std::make_unique<LeaderboardData>();
  row->SetName(name ? name : "");
  // FillBoard overwrites this value with prize money on a money board.
  row->holeOrMoney = LastCompletedHole(player);
  row->strokes = player.InScore() + player.OutScore();
  row->score = player.TotalScore();
  return row;
}

// Returning before ClearRows keeps the rows handed in through AddEntry when the board does not
// fill itself.
void CLeaderBoardShell::FillBoard() {
  if (!Watching() || !mFillFromGame) return;
  ClearRows();
  CGameCommand game;
  for (int g = 0, games = game.GetNumTotalGames(); g < games; ++g) {
    if (!game.Select(g)) continue;
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
      const CPlayer* player = game.GetPlayer(i);
      // Golfers who quit get no row, though the others of their game do.
      if (!player || player->IsQuitter()) continue;
      std::unique_ptr<LeaderboardData> row = LiveRow(*player, player->GetName());
      if (mShowMoney) {
        TourCommand& record = mSeason.IsValidSeason() ? static_cast<TourCommand&>(mSeason) : mCareer;
        // The tour record is looked up by the name as cleaned and shortened by SetName, not by the
        // golfer's original one.
        record.SelectPlayer(row->name);
        row->holeOrMoney = record.PlayerResultsMoney();
      }
      AddEntry(row.release());
    }
  }
}

void CLeaderBoardShell::AddEntry(LeaderboardData* row) {
  if (!row) return;
  // Ownership is taken first, so the row is freed even if a later step throws.
  std::unique_ptr<LeaderboardData> owned(row);
  // Callers may have written to name directly, so it is cleaned again here. The strnlen bound
  // keeps the read inside the array when there is no terminator.
  owned->SetName(std::string_view(owned->name, strnlen(owned->name, sizeof owned->name)));
  const CString text = FormatRow(*owned);
  const int value = owned->score;
  InsertSorted(std::move(owned), text, value);
}

// The line starts with a tab to leave column 0 free for the position, which depends on the
// neighbouring rows and is known only in ShowRows. Score has to remain the last column, since ties
// are found through LastColumnText.
CString CLeaderBoardShell::FormatRow(const LeaderboardData& row) const {
  CString score;
  if (const CGameSettings* settings = Settings())
    settings->GetScoreText(score, row.score, true);
  else
    PrintStrokeScore(score, row.score);
  // A count of strokes, not a score against par.
  CString strokes;
  PrintNumber(strokes, row.strokes);
  CString hole;
  if (mShowMoney) {
    // Negative money is raised to 0 first, because the cast to unsigned would turn it into a huge
    // amount.
    PrintAmericanMoney(hole, static_cast<unsigned>(std::max(row.holeOrMoney, 0)), false);
  } else {
    const CGameSettings* settings = Settings();
    PrintHoleNumber(hole, row.holeOrMoney, settings ? settings->FirstHoleNumber() : 1,
                    settings ? settings->LastHoleNumber() : 18);
  }
  const std::string line =
      std::string("\t") + row.name + "\t" + hole.GetString() + "\t" + strokes.GetString() + "\t" + score.GetString();
  return CString(line.c_str());
}

void CLeaderBoardShell::InsertSorted(std::unique_ptr<LeaderboardData> row, const CString& text, int value) {
  const bool local = IsLocalName(std::string(SecondColumnText(text.GetString())).c_str());
  // Among equal scores a local golfer goes before the others and anyone else goes after them. With
  // stored values -3, 0, 0, a local 0 lands at index 1 and another golfer's 0 at index 3.
  auto place = std::find_if(mRows.begin(), mRows.end(),
                            [&](const Row& at) { return at.value > value || (at.value == value && local); });
  mRows.insert(place, Row{std::move(row), text, value});
}

void CLeaderBoardShell::ShowRows() {
  if (!mList || !Watching()) return;
  const CString tieFormat = LoadText(kTextTie);
  // Read before the list is cleared, so that a refresh can put the reader back where he was.
  const int topLine = mList->TopLine(-1);
  mList->Clear("");
  const auto position = [&](bool tie, int p) {
    return CString(Platform::FillPlaceholders(tie ? tieFormat.GetString() : "%d", {p}).c_str());
  };
  const int count = static_cast<int>(mRows.size());
  // The rows are always stored ascending; for a descending type of play they are read from the end
  // instead of being sorted again.
  const auto textAt = [&](int n) -> const CString& {
    return mRows[static_cast<std::size_t>(mSortAscending ? n : count - 1 - n)].text;
  };
  std::string prev = kNoScore;
  int p = 1;
  // Ties are judged by the score text as displayed. Scores of -5, -3, -3 and +1 get position 1, a
  // tie at 2 twice, and then 4, because a new score takes its line number and not the next
  // position.
  for (int n = 0; n < count; ++n) {
    const CString& text = textAt(n);
    const std::string e(LastColumnText(text.GetString()));
    const std::string next = n + 1 < count ? std::string(LastColumnText(textAt(n + 1).GetString())) : kNoScore;
    CString prefix;
    if (e == prev) {
      prefix = position(true, p);
    } else {
      p = n + 1;
      prefix = position(e == next, p);
    }
    mList->AddString(prefix + text);
    prev = e;
  }
  const int firstLocal = HighlightLocalLines();
  if (!mScrolledToLocal && firstLocal >= 0) {
    mList->TopLine(std::max(firstLocal - kLinesAboveLocal, 0));
    mScrolledToLocal = true;
  } else {
    mList->TopLine(topLine);
  }
}

int CLeaderBoardShell::HighlightLocalLines() {
  // Every line is looked at, not only those in view, so that a local golfer
  // far down the list is still found and scrolled to.
  std::vector<int> noted;
  const ListBoxInfo* info = mList->GetListInfo();
  // The search ends once as many lines have matched as there are local names.
  for (int i = 0; i < info->GetNumLines() && noted.size() < mLocalNames.size(); ++i)
    if (IsLocalName(std::string(SecondColumnText(info->GetLine(i).GetString())).c_str())) noted.push_back(i);
  // The old selection is dropped first, then each local line is added to it; passing true in the
  // loop would not match this adding use.
  mList->SetSelection(-1, true);
  for (int line : noted) mList->SetSelection(line, false);
  return noted.empty() ? -1 : noted.front();
}

bool CLeaderBoardShell::Process() {
  // Both ways of closing end in OnCancel. A limit of 5 seconds closes the board once more than
  // 5000 ms have passed since the stamp in Start, while a limit of 0 does not wait for the clock.
  // The base Process runs on this tick too.
  if (GetState() == kCloseCommand)
    OnCancel();
  else if (mAutoCloseMs == 0 || (mAutoCloseMs > 0 && mClock.LastStamp(0) > static_cast<DWORD>(mAutoCloseMs)))
    OnCancel();
  return CDialogScreen::Process();
}

bool CLeaderBoardShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_CLOSESCOREBOARDS) PostCommandFront(kCloseCommand);
  // A limit of 0 makes the next Process close the board, even one that was set never to close by
  // itself.
  if (message.id == GM_HOLESTARTED) SetAutoClose(0);
  CDialogScreen::OnShellMessage(message);
  // The answer is false whatever the base class returned.
  return false;
}

bool CLeaderBoardShell::OnKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN) return CDialogScreen::OnKey(event);
  if (event.key == VK_TAB) {
    PostCommand(kCloseCommand);
    return true;
  }
  const bool back = event.key == VK_LEFT || event.key == VK_UP;
  const bool forward = event.key == VK_RIGHT || event.key == VK_DOWN;
  if (!mList || (!back && !forward)) return CDialogScreen::OnKey(event);
  const int selected = mList->GetSelection(0);
  const int last = mList->GetNumLines() - 1;
  if (last >= 0) {
    const int line = back ? std::max(selected - 1, 0) : (selected < 0 ? 0 : std::min(selected + 1, last));
    mList->SetSelection(line, true);
  }
  // The arrow keys count as handled even when the list is empty.
  return true;
}

UINT CLeaderBoardShell::GetPriority() { return CSystemCommand().ViewsOnTop() ? 50 : CDialogScreen::GetPriority(); }

bool CLeaderBoardShell::OnNext() { return OnCancel(); }

bool CLeaderBoardShell::OnCancel() {
  // Auto-close and the close command may both fire: the HUD comes back once.
  if (mClosing) return true;
  // Set before the calls below, so that a further OnCancel reached from them returns at once.
  mClosing = true;
  if (InterfaceControlShell* hud = RunningHud()) hud->ShowHud(0);
  return CDialogScreen::OnCancel();
}

// ---------------------------------------------------------------------------
// COnlineLeaderBoardShell

namespace {

// The game this machine shows.
bool SelectCurrentGame(CGameCommand& game) {
  const CGameSettings* settings = Settings();
  return settings && game.Select(settings->WatchGroup());
}

// Stricter than the base board, which leaves out only those who quit.
bool InGame(const CPlayer* player) { return player && !player->IsQuitter() && !player->GoneFromGame(); }

}  // namespace

COnlineLeaderBoardShell::COnlineLeaderBoardShell(bool fillFromGame) : CLeaderBoardShell(fillFromGame) {
  // The base constructor has stored the golfers' own names, but this board lists aliases, so those
  // names would not match its lines.
  mLocalNames.clear();
  CGameCommand game;
  if (!SelectCurrentGame(game)) return;
  for (int i = 0; i < game.GetNumPlayers(); ++i)
    if (const CPlayer* player = game.GetPlayer(i); InGame(player)) AddLocalName(player->GetAlias());
}

void COnlineLeaderBoardShell::Start() { CLeaderBoardShell::Start(); }

bool COnlineLeaderBoardShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_LEADERBOARDUPDATE) {
    // FillBoard changes only the stored rows; ShowRows is needed for the new standings to appear.
    // The message still goes to the base class afterwards.
    FillBoard();
    ShowRows();
  }
  return CLeaderBoardShell::OnShellMessage(message);
}

void COnlineLeaderBoardShell::FillBoard() {
  if (!Watching() || !mFillFromGame) return;
  ClearRows();
  NetworkCommand network;
  network.Select(0);
  // A negative count becomes 0, since as an unsigned size it would ask for enormous vectors.
  const auto n = static_cast<std::size_t>(std::max(network.GetNumLeaderboardEntries(), 0));
  std::vector<std::u16string> names(n);
  std::vector<int> holes(n), strokes(n), scores(n);
  network.GetLeaderBoardInfo(names, holes, strokes, scores);
  // Only entries that every sequence holds.
  const std::size_t count = std::min({names.size(), holes.size(), strokes.size(), scores.size()});
  for (std::size_t i = 0; i < count; ++i) {
    auto row = std::make_unique<LeaderboardData>();
    row->SetName(Narrow(names[i]));
    // Compared as it will be listed, so that no control character hides a local name.
    if (IsLocalName(row->name)) continue;
    row->holeOrMoney = holes[i];
    row->strokes = strokes[i];
    row->score = scores[i];
    AddEntry(row.release());
  }
  // The local golfers skipped above are added here from the running game, so their lines show this
  // machine's current scores and not the network's copy. If no game can be selected, the network's
  // rows stand alone.
  CGameCommand game;
  if (!SelectCurrentGame(game)) return;
  for (int i = 0; i < game.GetNumPlayers(); ++i)
    if (const CPlayer* player = game.GetPlayer(i); InGame(player))
      AddEntry(LiveRow(*player, player->GetAlias()).release());
}
