/*
 * Works out how far a career golfer has come from the golfer's own scenario and tournament files,
 * and lays the result out in four sections, the first three with a bar. Start builds everything
 * once: each Fill method calls its counting methods, then makes the texts and sets the bar. Show
 * and Hide only switch what Start has built, so the figures are those of the first Start. Shipped
 * golfers and created pros get a note in place of the sections.
 */
#include "records/ProgressTab.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "Engine/PlayerFile.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "career/ScenarioGameSetup.h"
#include "controls/TextIds.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/players/CareerPlayer.h"
#include "records/PageElements.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ProgressBar.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kSectionBitmap = 21097;
constexpr int kBarFrameBitmap = 21095;
constexpr int kBarBitmap = 21096;
constexpr int kTextPoints = 10;
constexpr int kNotePoints = 12;
constexpr unsigned kWordBreak = 0x10;

constexpr POINT kSectionPictures[ProgressTab::kBars] = {{246, 198}, {246, 310}, {246, 420}};
constexpr POINT kBarFrames[ProgressTab::kBars] = {{269, 100}, {269, 223}, {269, 340}};
constexpr RECT kBarRects[ProgressTab::kBars] = {{272, 103, 741, 119}, {272, 226, 741, 242}, {272, 343, 741, 359}};
// These values last only until the Fill methods call Update on the bars during the same Start.
constexpr int kFirstBarValues[ProgressTab::kBars] = {33, 50, 100};
constexpr int kHeadingTexts[ProgressTab::kHeadings] = {26580, 26581, 26582, 26583};
// Distances from one heading to the next, added up in BuildPictures: from a top of 80 the headings
// come to 205, 317 and 427.
constexpr int kHeadingSteps[ProgressTab::kHeadings - 1] = {125, 112, 110};
constexpr RECT kFirstHeading = {241, 80, 391, 95};

// The level bar: a base by tour level, then up to the next base by the
// season's wins and top tens.
constexpr int kLevelBase[] = {0, 25, 50, 75, 100};
constexpr int kLevelWinsForFull = 4;
constexpr int kLevelTopTensForFull = 8;
constexpr int kChampionWinsThisYear = 3;
constexpr int kChampionLevel = 3;

AnimatedText* NewText(const CString& value, const CRect& box, unsigned format = kSingleLine) {
  return NewPageText(new TextInfo(value.GetString(), box, kTextPoints, format, kWhite, CLR_NONE, true));
}

// A text of the table with its placeholders filled.
CString Filled(int textId, std::initializer_list<Platform::FormatArg> values) {
  CString format;
  GetString(static_cast<UINT>(textId), format);
  return CString(Platform::FillPlaceholders(format.GetString(), values).c_str());
}

CString TextOf(int textId) {
  CString text;
  GetString(static_cast<UINT>(textId), text);
  return text;
}

// The golfer's own copy of a scenario file, loaded into the kernel's one set.
// The name becomes a folder: one that cannot be a file name has no files.
bool LoadScenarioFile(WTCommand& tour, const CareerPlayer& golfer, bool legend, int file) {
  char name[MAX_PATH];
  char path[MAX_PATH];
  // Emptied first, so a load that fails leaves no scenarios of the previous file to be counted.
  // The tests below depend on their order: the file name has to be filled in before the path is
  // built from it, and the path before the load.
  tour.RemoveAll();
  const bool named = legend ? WTCommand::GetLTFileName(file, name) : WTCommand::GetScenarioFileName(file, name);
  return named && Engine::IsFileNameText(golfer.GetName()) && GolferScenarioFilePath(golfer, name, path) &&
         tour.LoadFromFile(path);
}

bool LoadTourneyFile(CareerCommand& career, const CareerPlayer& golfer, int level) {
  CString path;
  // As with the scenarios, the old records go first. The level is a tour status, or
  // CareerPlayer::kCurrentSeason for the season in progress.
  career.RemoveAll();
  return golfer.GetCareerTourneyFilePath(path, static_cast<TourStatus>(level)) && career.LoadFromFile(path);
}

}  // namespace

ProgressTab::ProgressTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect),
      mSectionPictures{},
      mBarFrames{},
      mBars{},
      mHeadings{},
      mLegendTexts{},
      mLevelTexts{},
      mScenarioTexts{},
      mSkillTexts{},
      mNote(nullptr),
      mGolfer(golfer) {}

// The elements do not delete themselves, so the page does it here. A page that was never started
// holds only null pointers, which the visitor skips and delete accepts.
ProgressTab::~ProgressTab() {
  ForEachSectionElement([](Animate* element) { delete element; });
  delete mNote;
}

template <class Each>
void ProgressTab::ForEachSectionElement(Each each) const {
  // A generic lambda, since the arrays hold pointers to different element types. Null entries are
  // skipped, so a caller may use the element without a test. mNote is not among the arrays and has
  // to be handled separately by each caller.
  auto visit = [&each](auto* const* elements, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      if (elements[i]) each(elements[i]);
  };
  visit(mSectionPictures, kBars);
  visit(mBarFrames, kBars);
  visit(mBars, kBars);
  visit(mHeadings, kHeadings);
  visit(mLegendTexts, std::size(mLegendTexts));
  visit(mLevelTexts, std::size(mLevelTexts));
  visit(mScenarioTexts, std::size(mScenarioTexts));
  visit(mSkillTexts, std::size(mSkillTexts));
}

bool ProgressTab::ShowsOnlyNote() const { return mGolfer && (mGolfer->IsShippedPlayer() || mGolfer->IsCreatedPro()); }

// Rounds down, so 1 of 3 gives 33 and 100 appears only when the part reaches the whole. A whole of
// 0, as when no file could be loaded, gives 0 and avoids a division by zero.
int ProgressTab::Percent(long long part, long long whole) {
  if (whole <= 0) return 0;
  return static_cast<int>(part * 100 / whole);
}

// Cuts the bare name out of a file path. In "ab\Cd.ef" the last dot is at 5 and the backslash
// before it at 2, so two characters from 3 on are taken: "Cd". A text without a dot, a null one
// included, gives the question marks.
std::string ProgressTab::LegendName(const char* opponents) {
  const std::string text = std::string(opponents ? opponents : "").substr(0, kMaxOpponentsText);
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos) return "?????????";
  // Only a folder before the name's extension counts.
  const std::size_t slash = text.rfind('\\', dot);
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return text.substr(start, dot - start);
}

CString ProgressTab::LegendList(const std::vector<std::string>& names) {
  if (names.empty()) return TextOf(kNoLegendsText);
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
  // Only a list of several names ends with a full stop: one name gives "A", two give "A, B.".
  if (names.size() > 1) list += ".";
  return CString(list.c_str());
}

ProgressTab::LegendWins ProgressTab::CountLegendWins(const CareerPlayer& golfer) {
  constexpr int kLegendFile = WTCommand::kTourFiles - 1;
  LegendWins result;
  WTCommand tour;
  // The files are read in order and the first one that fails to load ends the count, so files
  // after a gap are not counted.
  for (int file = 0; file < WTCommand::kTourFiles && LoadScenarioFile(tour, golfer, true, file); ++file) {
    for (int scenario = 0; scenario < tour.NumScenarios(); ++scenario) {
      tour.SelectScenario(scenario);
      ++result.scenarios;
      // A best finish of 0 is a win here; any other value adds to the number of scenarios only.
      if (tour.BestFinish() != 0) continue;
      ++result.wins;
      // Names come from the last file alone and stop at kMaxLegendNames, while the wins go on
      // being counted for every file.
      if (file == kLegendFile && static_cast<int>(result.names.size()) < kMaxLegendNames)
        result.names.push_back(LegendName(tour.OpponentsName()));
    }
  }
  return result;
}

ProgressTab::CareerResults ProgressTab::CountCareerResults(const CareerPlayer& golfer) {
  CareerResults result;
  CareerCommand career{CareerCommand::OwnRecord{}};
  const int top = golfer.GetTourStatus();
  // Goes from the lowest level up to the golfer's present one, and ends early at the first level
  // whose file does not load.
  for (int level = 0; level <= top && LoadTourneyFile(career, golfer, level); ++level) {
    for (int event = 0; event < career.NumEvents(); ++event) {
      // The order matters: the round is looked up in the selected event, and the position and
      // money read below belong to the selected event, round and player.
      career.SelectEvent(event);
      career.SelectRound(career.EventRoundReference(1));
      career.SelectPlayer(golfer.GetName());
      const int position = career.PlayerResultsPosition();
      const int play = career.RoundRulesTypeOfPlay();
      // Position 0 means there is no placing to count. Events of another type of play than 1 or 3
      // are left out of every total, the money included.
      if (position == 0 || (play != 1 && play != 3)) continue;
      ++result.events;
      if (position == 1) {
        ++result.wins;
        if (career.IsEventMajor()) ++result.majors;
      }
      // The counts overlap: a first place in a major adds to the majors, the wins and the top
      // tens.
      if (position <= 10) ++result.topTens;
      result.money += career.PlayerResultsMoney();
    }
  }
  return result;
}

// Adds to the level's base a share for wins and one for top tens, each capped at its full value.
// Level 2 with 2 wins and 6 top tens: base 50, w = 0.5, t = 0.75, extra = 5 + 7.5 cut to 12, so
// the bar stands at 62. The extra is at most 20 and the bases are 25 apart, so results alone never
// fill the bar up to the next base.
int ProgressTab::LevelProgress(const CareerPlayer& golfer) {
  const int level = golfer.GetTourStatus();
  // A level outside the table starts from 0 instead of reading past its end.
  const int base = level >= 0 && level < static_cast<int>(std::size(kLevelBase)) ? kLevelBase[level] : 0;
  CareerCommand career{CareerCommand::OwnRecord{}};
  // Without a file for the current season the bar is empty, whatever the level's base.
  if (!LoadTourneyFile(career, golfer, CareerPlayer::kCurrentSeason)) return 0;
  const char* name = golfer.GetName();
  const float firsts = static_cast<float>(career.GetNumTopXFinishes(name, 1, 0, CareerCommand::kAllEvents));
  const float topTens = static_cast<float>(career.GetNumTopXFinishes(name, 10, 0, CareerCommand::kAllEvents));
  const float w = std::min(firsts / kLevelWinsForFull, 1.0f);
  const float t = std::min(topTens / kLevelTopTensForFull, 1.0f);
  int extra = 0;
  if (level == kChampionLevel) {
    int day = 0, month = 0, year = 0;
    golfer.GetCurrentDate(day, month, year);
    // All or nothing: 3 tour wins in the golfer's current year add the full 8 points, 2 add none.
    // With every share full this level reaches 75 + 6 + 6 + 8 = 95.
    const float y =
        career.GetNumTopXFinishes(name, 1, year, CareerCommand::kTourEvents) >= kChampionWinsThisYear ? 1.0f : 0.0f;
    extra = static_cast<int>(6 * w + 6 * t + 8 * y);
  } else {
    extra = static_cast<int>(10 * w + 10 * t);
  }
  // The cap matters for the last level, whose base is already 100.
  return std::min(base + extra, 100);
}

ProgressTab::ScenarioMedals ProgressTab::CountScenarioMedals(const CareerPlayer& golfer) {
  constexpr int kNotFinished = 4;
  ScenarioMedals result;
  WTCommand tour;
  for (int file = 0; file < WTCommand::kTourFiles && LoadScenarioFile(tour, golfer, false, file); ++file) {
    for (int scenario = 0; scenario < tour.NumScenarios(); ++scenario) {
      tour.SelectScenario(scenario);
      ++result.scenarios;
      const int finish = tour.BestFinish();
      // An unfinished scenario counts towards the total only. A finish of 3 counts as completed
      // but earns none of the three places below.
      if (finish == kNotFinished) continue;
      ++result.completed;
      if (finish == 0) ++result.first;
      if (finish == 1) ++result.second;
      if (finish == 2) ++result.third;
    }
  }
  return result;
}

// Counts the shot types held in the whole range, then takes off the number every golfer is
// expected to start with.
int ProgressTab::ShotTypesLearnt(const CareerPlayer& golfer) {
  int held = 0;
  for (int lesson = kFirstShotType; lesson <= kLastShotType; ++lesson)
    if (golfer.HasShotType(static_cast<LESSONTYPE>(lesson))) ++held;
  // A golfer may lack some of the starting shots; none shows below 0.
  return std::max(held - kStartingShotTypes, 0);
}

int ProgressTab::AttributeSum(const CareerPlayer& golfer) {
  int sum = 0;
  for (int attribute = 0; attribute < kAttributes; ++attribute)
    sum += golfer.GetAttributeVal(static_cast<AttributeType>(attribute));
  return sum;
}

void ProgressTab::Start() {
  CGolfShell::Start();
  // mNote is created last and so marks a page already built. Without this test a second Start
  // would make all elements again and lose the pointers to the first set. Without a golfer nothing
  // is built.
  if (!mGolfer || mNote) return;
  BuildPictures();
  FillLegendSection();
  FillLevelSection();
  FillScenarioSection();
  FillSkillSection();
  mNote = NewPageText(new TextInfo(static_cast<DWORD>(kNoteText), CRect(238, 260, 785, 560), kNotePoints, kWordBreak,
                                   kWhite, CLR_NONE, true));
}

void ProgressTab::BuildPictures() {
  for (int i = 0; i < kBars; ++i) {
    mSectionPictures[i] = NewPagePicture(kSectionBitmap, kSectionPictures[i].x, kSectionPictures[i].y);
    mBarFrames[i] = NewPagePicture(kBarFrameBitmap, kBarFrames[i].x, kBarFrames[i].y);
    const RECT& bar = kBarRects[i];
    // The range of 0 to 100 fits what Percent and LevelProgress deliver.
    mBars[i] = new ProgressBar(kBarBitmap, bar.left, bar.top, bar.right, bar.bottom, 0, 100, kFirstBarValues[i]);
    mBars[i]->AutoDelete(false);
  }
  CRect heading(kFirstHeading);
  for (int i = 0; i < kHeadings; ++i) {
    // The rectangle moves on from its last place, so each step is relative to the heading before.
    if (i > 0) heading.OffsetRect(0, kHeadingSteps[i - 1]);
    mHeadings[i] = NewText(TextOf(kHeadingTexts[i]), heading);
  }
}

void ProgressTab::FillLegendSection() {
  const LegendWins legends = CountLegendWins(*mGolfer);
  mBars[0]->Update(Percent(legends.wins, legends.scenarios));
  mLegendTexts[0] = NewText(Filled(26584, {legends.wins, legends.scenarios}), CRect(269, 133, 619, 148));
  mLegendTexts[1] = NewText(TextOf(26585), CRect(269, 153, 619, 168));
  mLegendTexts[2] = NewText(LegendList(legends.names), CRect(399, 153, 749, 183), kWordBreak);
}

void ProgressTab::FillLevelSection() {
  const CareerResults results = CountCareerResults(*mGolfer);
  CString money;
  // The printer takes an unsigned amount, so a negative total is shown as 0 and a very large one
  // stops at UINT_MAX.
  PrintAmericanMoney(money, static_cast<unsigned>(std::clamp<long long>(results.money, 0, UINT_MAX)), false);
  const CString level = TextOf(TourStatusTextId(mGolfer->GetTourStatus()));
  mLevelTexts[0] = NewText(Filled(26586, {results.majors}), CRect(269, 250, 379, 265));
  mLevelTexts[1] = NewText(Filled(26587, {results.wins}), CRect(269, 266, 379, 281));
  mLevelTexts[2] = NewText(Filled(26588, {results.topTens}), CRect(269, 282, 379, 297));
  mLevelTexts[3] = NewText(Filled(26589, {money.GetString()}), CRect(530, 250, 640, 265));
  mLevelTexts[4] = NewText(Filled(26590, {level.GetString()}), CRect(530, 266, 640, 281));
  mLevelTexts[5] = NewText(Filled(26591, {results.events}), CRect(530, 282, 640, 297));
  mBars[1]->Update(LevelProgress(*mGolfer));
}

void ProgressTab::FillScenarioSection() {
  const ScenarioMedals medals = CountScenarioMedals(*mGolfer);
  mScenarioTexts[0] = NewText(Filled(26592, {medals.completed, medals.scenarios}), CRect(269, 372, 379, 387));
  mScenarioTexts[1] = NewText(Filled(26593, {medals.first}), CRect(269, 394, 379, 409));
  mScenarioTexts[2] = NewText(Filled(26594, {medals.second}), CRect(419, 394, 529, 409));
  mScenarioTexts[3] = NewText(Filled(26595, {medals.third}), CRect(569, 394, 679, 409));
  // The bar follows the completed scenarios, not the medals: 12 completed out of 40 set it to 30.
  mBars[2]->Update(Percent(medals.completed, medals.scenarios));
}

void ProgressTab::FillSkillSection() {
  // The total leaves out the starting shots, just as ShotTypesLearnt does, so both numbers count
  // learned shots only.
  mSkillTexts[0] = NewText(Filled(26596, {ShotTypesLearnt(*mGolfer), kLastShotType - kStartingShotTypes}),
                           CRect(269, 452, 379, 467));
  mSkillTexts[1] = NewText(Filled(26597, {AttributeSum(*mGolfer), kMostAttributes}), CRect(269, 468, 379, 483));
  mSkillTexts[2] = NewText(Filled(26598, {mGolfer->NumTrophyBallsWon(), kTrophyBalls}), CRect(269, 484, 379, 499));
}

bool ProgressTab::Show() {
  if (!TabShell::Show()) return false;
  // No note means that Start has built nothing; the page still counts as shown.
  if (!mNote) return true;
  if (ShowsOnlyNote()) {
    ShowAnimation(mNote);
    return true;
  }
  // The bars show with the rest (ProgressBar::Show).
  ForEachSectionElement([this](Animate* element) { ShowAnimation(element); });
  return true;
}

bool ProgressTab::Hide() {
  if (!TabShell::Hide()) return false;
  if (!mNote) return true;
  // Hides the sections and the note alike, so it need not know which of them Show chose.
  ForEachSectionElement([this](Animate* element) { HideAnimation(element); });
  HideAnimation(mNote);
  return true;
}
