/*
 * Shows the tournament figures of one tour level in six views: a season summary and the event
 * results of one player, and four rankings across players. Choosing a level loads its file into
 * mCareer and refills the player combo, the summary and the event list; the ranking list is filled
 * when a ranking is shown. Process turns a combo or button command into these calls. mCareer works
 * as a cursor: player, event and round are selected first and read afterwards, so each fill makes
 * its own selection. mCurrentView tells which headers and lists to hide before another view
 * appears.
 */
#include "records/TourneyTab.h"

#include <array>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ListBoxShell.h"
#include "model/players/CareerPlayer.h"
#include "records/RecordListParts.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"

using namespace RecordList;

namespace {

constexpr int kBackgroundBitmap = 12174;
constexpr int kEventBitmap = 12170;
constexpr int kTrackBitmap = 12163;
constexpr int kListCommand = 26411;
constexpr int kNoPlayersText = 24431;
constexpr int kFirstViewHelp = 20158;
// 26504 also labels the overall page's average drive; this view ranks by average finish.
constexpr int kAverageFinishCaption = 26518;

// Header texts: text id (0: the text given), box, font size, format.
struct Header {
  int text;
  // The constructor chooses by this pointer, not by the text id: null takes the id, while a
  // string, even an empty one, is used as it is.
  const char* value;
  CRect box;
  int points;
  unsigned format;
};
constexpr int kLevelLabel = 0;
constexpr int kPlayerLabel = 1;
// The ranking views share this header, and ShowCurrentView rewrites its text for each of them. The
// next one starts empty and gets its text when the money ranking is shown.
constexpr int kStatisticHeader = 8;
constexpr int kEventsHeader = 9;
// A header is known by its position here. Inserting a row shifts the ranges in kViewHeaders and
// the header constants above.
const Header kHeaderTable[TourneyTab::kHeaders] = {{26506, nullptr, CRect(262, 80, 360, 106), 12, kRightLine},
                                                   {26517, nullptr, CRect(262, 114, 360, 140), 12, kRightLine},
                                                   {26411, nullptr, CRect(242, 295, 342, 317), 10, kLeftLine},
                                                   {26411, nullptr, CRect(545, 295, 645, 317), 10, kLeftLine},
                                                   {26470, nullptr, CRect(438, 295, 538, 317), 10, kLeftLine},
                                                   {26470, nullptr, CRect(706, 295, 806, 317), 10, kLeftLine},
                                                   {26507, nullptr, CRect(242, 295, 392, 317), 10, kLeftLine},
                                                   {26508, nullptr, CRect(301, 295, 401, 317), 10, kLeftLine},
                                                   {26509, nullptr, CRect(531, 295, 631, 317), 10, kLeftLine},
                                                   {0, "", CRect(646, 295, 776, 317), 10, kLeftLine},
                                                   {26516, nullptr, CRect(242, 295, 342, 317), 10, kLeftLine},
                                                   {26514, nullptr, CRect(425, 295, 525, 317), 10, kLeftLine},
                                                   {0, "1", CRect(464, 295, 484, 317), 10, kLeftLine},
                                                   {0, "2", CRect(489, 295, 509, 317), 10, kLeftLine},
                                                   {0, "3", CRect(515, 295, 535, 317), 10, kLeftLine},
                                                   {0, "4", CRect(541, 295, 561, 317), 10, kLeftLine},
                                                   {0, "5", CRect(567, 295, 587, 317), 10, kLeftLine},
                                                   {0, "6", CRect(593, 295, 613, 317), 10, kLeftLine},
                                                   {26493, nullptr, CRect(617, 295, 687, 317), 10, kLeftLine},
                                                   {26515, nullptr, CRect(684, 295, 784, 317), 10, kLeftLine}};

// The headers each view shows.
struct ViewHeaders {
  int first;
  int last;
};
// Both ends are included. Only the money ranking needs header 9, over its fourth column. Event
// results also show the player label, header 1, which lies outside 10 to 19 and is added by
// ForEachHeaderOfView.
constexpr ViewHeaders kViewHeaders[TourneyTab::kViews] = {{1, 5}, {6, 9}, {6, 8}, {6, 8}, {6, 8}, {10, 19}};

// The ranking views: their statistic and the text of the statistic's header.
struct Ranking {
  int stat;
  int header;
};
// A statistic of 0 marks a view that is not a ranking; ShowCurrentView tests it before filling the
// ranking list.
constexpr Ranking kRankings[TourneyTab::kViews] = {{0, 0}, {7, 26509}, {6, 26513}, {5, 26512}, {1, 26511}, {0, 0}};
constexpr int kEventsHeaderText = 26510;

const CRect kViewButtonRects[TourneyTab::kViews] = {CRect(242, 188, 427, 215), CRect(242, 239, 427, 266),
                                                    CRect(420, 188, 605, 215), CRect(420, 239, 605, 266),
                                                    CRect(595, 188, 780, 215), CRect(595, 239, 780, 266)};

// The three lists share this box, so only one of them may be on screen; ListsOfView names one for
// each view.
const CRect kListRect(242, 329, 736, 521);
constexpr unsigned kEndEllipsis = 0x8000;
// Column widths from the list's left edge: 242 + 183 = 425, where the second event header begins.
// The nine stops end the name, the place, six rounds and the score; the money follows the last
// stop.
constexpr unsigned kEventColumns[] = {183, 36, 26, 26, 26, 26, 26, 31, 65};
// These line up with the ranking headers: 242 + 59 = 301, + 230 = 531, + 115 = 646. A header that
// moves needs its width changed too.
constexpr unsigned kRankingColumns[] = {59, 230, 115};
constexpr unsigned kSummaryColumns[] = {196, 105, 161};
constexpr int kEventLineOffset = 20;
constexpr int kSummaryHelp = 20155;

constexpr int kLevelTexts[TourneyTab::kLevels] = {26555, 26556, 26557, 26558};
constexpr int kLevelHelp = 20156;
constexpr int kPlayerHelp = 20157;

// The event results' columns of rounds.
constexpr int kRoundColumns = 6;
// Types of play whose places count as top-ten finishes, and those with their own score.
constexpr int kStrokePlay = 1;
constexpr int kMatchPlay = 2;
constexpr int kStableford = 3;
constexpr int kSkins = 7;
constexpr int kTopTen = 10;

CString Text(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text;
}

CString Float(const char* format, float value) {
  CString text;
  PrintFloat(text, format, value);
  return text;
}

CString Money(int dollars) {
  CString text;
  // A negative amount is printed as 0, because the conversion to unsigned would turn -1 into
  // 4294967295.
  PrintAmericanMoney(text, dollars < 0 ? 0u : static_cast<unsigned>(dollars), false);
  return text;
}

CListBoxShell* NewList(CAnimatedDisplayShell* owner, unsigned format, const unsigned* columns, std::size_t count,
                       int lineOffset, int track) {
  ListBoxInfo* info = NewListInfo(kListRect, format, kWhite);
  for (std::size_t i = 0; i < count; ++i) info->AddTabStop(columns[i]);
  if (lineOffset > 0) info->SetLineOffset(lineOffset);
  auto* list = new CListBoxShell(owner, info, kListCommand, track, nullptr, 1.0f, kScrollBarGap);
  // The lists are for reading only; choices are made through the combos and the view buttons.
  list->SetSelectable(false);
  return list;
}

ComboBoxShell* NewCombo(CAnimatedDisplayShell* owner, const CRect& closed, const CRect& expanded, int command,
                        int help) {
  auto* info = new ComboBoxInfo("", closed, expanded, 10, 0, kWhite, kSelectedRed);
  info->SetTextColorOn(kWhite, kSelectedRed);
  auto* combo = new ComboBoxShell(owner, info, command, 12167, 12166, 12168, nullptr, 1.0f);
  combo->SetHelpTextId(help);
  return combo;
}

}  // namespace

// Makes the controls, pictures and headers but reads no tournament file: the player, event,
// summary and ranking lists stay empty until Show loads the selected level.
TourneyTab::TourneyTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect),
      mBackground(nullptr),
      mEventPicture(nullptr),
      mHeaders{},
      mViewButtons{},
      mSelectedViewButton(nullptr),
      mPlayerList(nullptr),
      mEventList(nullptr),
      mRankingList(nullptr),
      mSummaryList(nullptr),
      mLevelList(nullptr),
      mCurrentView(kSeasonSummary),
      mCareer(CareerCommand::OwnRecord{}),
      mGolfer(golfer) {
  CreateViewButtons(owner);
  for (int i = 0; i < kHeaders; ++i) {
    const Header& header = kHeaderTable[i];
    mHeaders[i] = header.value ? NewText(header.value, header.box, header.points, header.format)
                               : NewText(header.text, header.box, header.points, header.format);
  }
  mEventList = NewList(owner, kEndEllipsis, kEventColumns, std::size(kEventColumns), kEventLineOffset, kTrackBitmap);
  mRankingList = NewList(owner, 0, kRankingColumns, std::size(kRankingColumns), 0, kTrackBitmap);
  mSummaryList = NewList(owner, 0, kSummaryColumns, std::size(kSummaryColumns), 0, 0);
  mSummaryList->SetHelpTextId(kSummaryHelp);
  mLevelList = NewCombo(owner, CRect(363, 80, 753, 106), CRect(363, 83, 712, 471), kLevelListCommand, kLevelHelp);
  mPlayerList = NewCombo(owner, CRect(363, 114, 753, 140), CRect(363, 116, 712, 453), kPlayerListCommand, kPlayerHelp);
  FillTourLevelList();
}

// mGolfer is borrowed and stays untouched. Pictures and headers are deleted directly, while the
// controls are first taken back from the page.
TourneyTab::~TourneyTab() {
  delete mBackground;
  delete mEventPicture;
  for (AnimatedText* header : mHeaders) delete header;
  for (CRadioButtonShell*& button : mViewButtons) TakeBack(*this, button);
  TakeBack(*this, mLevelList);
  // The lists too: a page or a view never shown never gave them to the book.
  TakeBack(*this, mPlayerList);
  TakeBack(*this, mEventList);
  TakeBack(*this, mRankingList);
  TakeBack(*this, mSummaryList);
  mCareer.RemoveAll();
}

void TourneyTab::CreateViewButtons(CAnimatedDisplayShell* owner) {
  mBackground = NewPicture(kBackgroundBitmap, 237, 293);
  mEventPicture = NewPicture(kEventBitmap, 460, 321);
  mCurrentView = kSeasonSummary;
  for (int view = 0; view < kViews; ++view) {
    // The id serves twice: Process subtracts kFirstViewButton from it to get the view, and it is
    // the caption's text id, except for the finish ranking.
    const int id = kFirstViewButton + view;
    const CRect& at = kViewButtonRects[view];
    // The box holds the size alone, since the position is passed apart: the first button is 185 by
    // 27, placed at 242, 188.
    const CRect box(0, 0, at.Width(), at.Height());
    auto* info = new ButtonInfo(GetBmpInstance(), id, at.TopLeft(), box, 21091, 21090, 0, BUTTONSTATE_NORMAL);
    const int text = view == kFinishRanking ? kAverageFinishCaption : id;
    auto* caption = new TextInfo(static_cast<DWORD>(text), box, 10, kCentredLine, kWhite, CLR_NONE, true);
    // The buttons are given the same mSelectedViewButton, which makes them one group. The one
    // selected below must agree with mCurrentView.
    mViewButtons[view] = new CRadioButtonShell(owner, info, &mSelectedViewButton, caption, 1.0f, 0);
    mViewButtons[view]->SetHelpTextId(kFirstViewHelp + view);
  }
  mViewButtons[kSeasonSummary]->SetButtonState(BUTTONSTATE_SELECTED);
}

bool TourneyTab::Process() {
  const int command = GetState();
  if (command == kLevelListCommand) {
    OnTourLevelChanged(mLevelList->GetSelection(0));
  } else if (command == kPlayerListCommand) {
    // Both single-player lists are refilled whichever is on screen, so a later change of view
    // needs no fill for them. The rankings do not depend on the chosen player.
    FillSeasonSummary();
    FillEventResults();
  } else if (command >= kFirstViewButton && command < kFirstViewButton + kViews) {
    SelectView(command - kFirstViewButton);
  }
  return CGolfShell::Process();
}

bool TourneyTab::Show() {
  if (!TabShell::Show()) return false;
  ShowAnimation(mHeaders[kLevelLabel]);
  ShowAnimation(mBackground);
  for (CRadioButtonShell* button : mViewButtons) AddControl(button);
  AddControl(mLevelList);
  // Loads the level's file again at each showing and ends in ShowCurrentView, which brings up the
  // rest of the page.
  OnTourLevelChanged(mLevelList->GetSelection(0));
  mOwner->ResumeAnimations();
  return true;
}

bool TourneyTab::Hide() {
  if (!TabShell::Hide()) return false;
  HideAnimation(mBackground);
  HideAnimation(mHeaders[kLevelLabel]);
  // Takes off the parts that belong to the view; the lines around it deal with those common to the
  // six views.
  HideCurrentView();
  mOwner->ResumeAnimations();
  for (CRadioButtonShell* button : mViewButtons) HideControl(button);
  HideControl(mLevelList);
  return true;
}

void TourneyTab::FillTourLevelList() {
  mLevelList->Clear("");
  for (int level = 0; level < kLevels; ++level) {
    const int line = mLevelList->AddString(static_cast<DWORD>(kLevelTexts[level]));
    mLevelList->SetItemData(line, level);
  }
  const int status = mGolfer ? static_cast<int>(mGolfer->GetTourStatus()) : 0;
  // Lines were added in level order, so a level is also its line number. Status 2 selects the
  // third line; no golfer, or a status outside 1 to 3, selects the first.
  mLevelList->SetSelection(status >= 1 && status <= 3 ? status : 0, true);
}

// The load must come first, because ShowCurrentView ranks the players that mCareer holds at that
// moment.
void TourneyTab::OnTourLevelChanged(int line) {
  LoadTourLevel(line);
  ShowCurrentView();
}

void TourneyTab::LoadTourLevel(int line) { LoadTourneyFile(mLevelList->GetItemData(line)); }

void TourneyTab::LoadTourneyFile(int level) {
  mCareer.RemoveAll();
  CString path;
  // A level without a readable file shows no player rather than the last
  // level's figures.
  const bool loaded = mGolfer && level >= 0 &&
                      mGolfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(level)) &&
                      mCareer.LoadFromFile(path);
  mPlayerList->Clear("");
  const int players = loaded ? mCareer.NumPlayers() : 0;
  int chosen = 0;
  for (int player = 0; player < players; ++player) {
    mCareer.SelectPlayer(player);
    const int line = mPlayerList->AddString(mCareer.PlayerName());
    if (mGolfer && Platform::EqualsNoCase(mCareer.PlayerName(), mGolfer->GetName())) chosen = line;
  }
  // This line stands for no player, so SelectChosenPlayer checks the player count before it uses
  // the selected line.
  if (players == 0) mPlayerList->AddString(static_cast<DWORD>(kNoPlayersText));
  mPlayerList->SetSelection(chosen, true);
  // The loop above left mCareer on the last player. Both fills select again from the combo, so its
  // lines and selection must be set before them.
  FillSeasonSummary();
  FillEventResults();
}

// Showing and hiding both go through here, so the parts that come off are the ones that went on.
// For event results that makes twelve: the picture, headers 10 to 19 and the player label. The
// season summary already has the label in its range of 1 to 5.
template <class Each>
void TourneyTab::ForEachHeaderOfView(int view, Each each) {
  if (view == kEventResults) each(static_cast<Animate*>(mEventPicture));
  for (int header = kViewHeaders[view].first; header <= kViewHeaders[view].last; ++header) each(mHeaders[header]);
  if (view == kEventResults) each(mHeaders[kPlayerLabel]);
}

// The player combo counts as a list here and comes and goes with the two single-player views.
// Rankings leave the second place null, which the callers skip.
std::array<CListBoxShell*, 2> TourneyTab::ListsOfView(int view) const {
  if (view == kSeasonSummary) return {mSummaryList, mPlayerList};
  if (view == kEventResults) return {mEventList, mPlayerList};
  return {mRankingList, nullptr};
}

void TourneyTab::SelectView(int view) {
  if (view == mCurrentView || view < 0 || view >= kViews) return;
  // Hiding reads mCurrentView, so it has to happen before the new view is stored; the other way
  // round the old view's parts would stay on screen.
  HideCurrentView();
  mCurrentView = view;
  ShowCurrentView();
}

// A ranking gets its header text and rows before anything is shown. The summary and the event
// results need no fill here, having been filled at load or when the player changed.
void TourneyTab::ShowCurrentView() {
  const int view = mCurrentView;
  if (kRankings[view].stat != 0) {
    mHeaders[kStatisticHeader]->GetTextInfo()->SetText(Text(kRankings[view].header));
    if (view == kMoneyRanking) mHeaders[kEventsHeader]->GetTextInfo()->SetText(Text(kEventsHeaderText));
    FillRanking(view);
  }
  ForEachHeaderOfView(view, [this](Animate* picture) { ShowAnimation(picture); });
  for (CListBoxShell* list : ListsOfView(view))
    if (list) AddControl(list);
  mLevelList->TouchAnim();
  mHeaders[kLevelLabel]->TouchAnim();
  if (view == kSeasonSummary || view == kEventResults) {
    mPlayerList->TouchAnim();
    mHeaders[kPlayerLabel]->TouchAnim();
  }
}

void TourneyTab::HideCurrentView() {
  mOwner->PauseAnimations();
  ForEachHeaderOfView(mCurrentView, [this](Animate* picture) { HideAnimation(picture); });
  for (CListBoxShell* list : ListsOfView(mCurrentView))
    if (list) HideControl(list);
  mOwner->AnimationsChanged();
  mOwner->ResumeAnimations();
}

// Gathers the players by their stored place for the view's statistic, then writes a numbered row
// for each one that has something to show.
void TourneyTab::FillRanking(int view) {
  const int stat = kRankings[view].stat;
  mRankingList->Clear("");
  struct Ranked {
    int player;
    int place;
  };
  std::vector<Ranked> ordered;
  const int players = mCareer.NumPlayers();
  for (int player = 0; player < players; ++player) {
    mCareer.SelectPlayer(player);
    // In these two views a figure of 0 leaves the player out before the ordering, so no number is
    // used up.
    const bool onlyWithFigure = view == kScoringRanking || view == kFinishRanking;
    if (onlyWithFigure && mCareer.PlayerStats(stat) == 0.0f) continue;
    const Ranked ranked{player, mCareer.PlayerStatsRanking(stat)};
    // Steps past equal places too, so tied players keep their order in the file: places 2, 1, 2
    // for players 0, 1, 2 give the order 1, 0, 2.
    auto at = ordered.begin();
    while (at != ordered.end() && at->place <= ranked.place) ++at;
    ordered.insert(at, ranked);
  }
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    mCareer.SelectPlayer(ordered[k].player);
    // The number is the position in this order, not the stored place: two players who share place
    // 1 appear as 1 and 2.
    const int number = static_cast<int>(k) + 1;
    const char* name = mCareer.PlayerName();
    std::string row;
    if (view == kMoneyRanking) {
      const int money = mCareer.PlayerStatsMoneyEarnings();
      if (money == 0) continue;
      // The number of events fills the third column and the money the fourth. The other rankings
      // put their figure third and leave the fourth empty.
      row = Platform::FillPlaceholders("%d\t%s\t%d\t%s",
                                       {number, name, mCareer.PlayerStatsEvents(true), Money(money).GetString()});
    } else if (view == kWinsRanking) {
      const int wins = static_cast<int>(mCareer.PlayerStats(stat));
      if (wins == 0) continue;
      row = Platform::FillPlaceholders("%d\t%s\t%d\t%s", {number, name, wins, ""});
    } else {
      row = Platform::FillPlaceholders("%d\t%s\t%s\t%s",
                                       {number, name, Float("%.1f", mCareer.PlayerStats(stat)).GetString(), ""});
    }
    mRankingList->AddString(row.c_str());
  }
}

void TourneyTab::SelectChosenPlayer() {
  // The player list's lines are the file's players in order; its one line
  // of an empty file names none.
  const int line = mCareer.NumPlayers() > 0 ? mPlayerList->GetSelection(0) : -1;
  mCareer.SelectPlayer(line);
}

// Writes six rows of label and figure pairs for the chosen player, two pairs to a row except the
// last, which has one.
void TourneyTab::FillSeasonSummary() {
  SelectChosenPlayer();
  mSummaryList->Clear("");
  // An empty name means no player is selected; the list then stays cleared.
  if (!*mCareer.PlayerName()) return;
  int topTens = 0;
  for (int event = 0; event < mCareer.NumEvents(); ++event) {
    mCareer.SelectEvent(event);
    // The position and the type of play are read through the selection, so the event and its round
    // must be set before them.
    mCareer.SelectRound(mCareer.EventRoundReference(1));
    const int position = mCareer.PlayerResultsPosition();
    const int type = mCareer.RoundRulesTypeOfPlay();
    // Places 1 to 10 count, and only in stroke play or Stableford: a 10th place adds one, an 11th
    // or a 3rd in match play does not. Position 0 is no place.
    if (position != 0 && position <= kTopTen && (type == kStrokePlay || type == kStableford)) ++topTens;
  }
  // Rounds to the nearest thousand: 12500 gives 13 and 12499 gives 12. Text 26423 is put after the
  // amount in the row below.
  const int thousands = static_cast<int>(mCareer.PlayerStats(7) / 1000.0f + 0.5f);
  // Reads a statistic of the selected player. The scale serves the last row, where 0.625 is shown
  // as 62.5.
  const auto stat = [this](const char* format, int number, float scale = 1.0f) {
    return std::string(Float(format, mCareer.PlayerStats(number) * scale).GetString());
  };
  const auto label = [](int id) { return std::string(Text(id).GetString()); };
  const std::string rows[] = {
      Platform::FillPlaceholders("%s\t%s\t%s\t%d", {label(24405), stat("%.1f", 5), label(24412), topTens}),
      Platform::FillPlaceholders("%s\t%s\t%s\t%s", {label(24406), stat("%.1f", 2), label(24413),
                                                    std::string((Money(thousands) + Text(26423)).GetString())}),
      Platform::FillPlaceholders(
          "%s\t%s\t%s\t%d", {label(24407), stat("%.1f", 1), label(24414), static_cast<int>(mCareer.PlayerStats(9))}),
      Platform::FillPlaceholders("%s\t%s\t%s\t%d",
                                 {label(24408), stat("%.1f", 3), label(24417), mCareer.PlayerStatsRanking(7)}),
      Platform::FillPlaceholders("%s\t%s\t%s\t%d",
                                 {label(24409), stat("%.2f", 4), label(24416), mCareer.PlayerStatsRanking(6)}),
      Platform::FillPlaceholders("%s\t%s\t%s\t%s", {label(24410), stat("%.1f", 8, 100.0f), "", ""})};
  for (const std::string& row : rows) mSummaryList->AddString(row.c_str());
}

void TourneyTab::FillEventResults() {
  mEventList->Clear("");
  SelectChosenPlayer();
  if (!*mCareer.PlayerName()) return;
  for (int event = 0; event < mCareer.NumEvents(); ++event) {
    mCareer.SelectEvent(event);
    mCareer.SelectRound(mCareer.EventRoundReference(1));
    const int position = mCareer.PlayerResultsPosition();
    // An event in which the player did not finish the last round gets no row.
    if (!mCareer.PlayerResultsFinishedRound(mCareer.EventNumRounds())) continue;
    // Position 0 shows text 24430 instead of a number; a tie for 3rd shows text 24419 followed by
    // 3.
    CString place;
    if (position == 0)
      place = Text(24430);
    else if (mCareer.PlayerResultsTie())
      place = Platform::FillPlaceholders("%s%d", {Text(24419).GetString(), position}).c_str();
    else
      place = Platform::FillPlaceholders("%d", {position}).c_str();

    // The name may be null, which a std::string cannot be built from, so it becomes an empty one.
    std::string name = mCareer.EventName() ? mCareer.EventName() : "";
    if (name.size() > static_cast<std::size_t>(kMaxEventNameLength)) name.resize(kMaxEventNameLength);
    const CRect column(kListRect.left, kListRect.top, kListRect.left + kEventNameWidth,
                       kListRect.top + kEventLineOffset);
    // This text is never shown. It only gives the font and column width by which the name is cut,
    // in place, to fit before the next column.
    const TextInfo measure(name.c_str(), column, 10, kLeftLine, kWhite, CLR_NONE, true);
    measure.ClampToPixWidth(name.data(), kEventNameWidth);
    // The cut moves the terminator but not the string's own length, so the length is taken again;
    // otherwise the leftover characters would go into the row.
    name.resize(std::char_traits<char>::length(name.c_str()));

    std::string row = Platform::FillPlaceholders("%s\t%s\t", {name, place.GetString()});
    // Each round adds its tab even without strokes, which keeps the score in its column: rounds of
    // 70 and 72 are followed by four empty columns.
    for (int round = 0; round < kRoundColumns; ++round) {
      const int strokes = mCareer.PlayerResultsStrokes(round);
      if (strokes > 0) row += Platform::FillPlaceholders("%d", {strokes});
      row += '\t';
    }
    CString score;
    // Match play, Stableford and skins each have their own score format; any other type is printed
    // as a stroke score.
    const int type = mCareer.RoundRulesTypeOfPlay();
    const int result = mCareer.PlayerResultsScore();
    if (type == kMatchPlay)
      PrintMatchScore(score, result);
    else if (type == kStableford)
      PrintStablefordScore(score, result);
    else if (type == kSkins)
      PrintSkinsScore(score, result);
    else
      PrintStrokeScore(score, result);
    row += score.GetString();
    row += '\t';
    row += Money(mCareer.PlayerResultsMoney()).GetString();
    mEventList->AddString(row.c_str());
  }
}
