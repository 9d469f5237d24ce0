/*
 * Sells lessons to the first selected career golfer and sets up the game in which the bought
 * lesson is played. Start builds the screen and fills the list; each selection passes through
 * ShowLessonDetails, which sets price and alreadyLearned, and CanStartLesson and OnNext rely on
 * those two values. OnNext checks the purchase, writes the game settings, finds the course, and
 * only then takes the money and saves the golfer. While the first-time guide runs, the checks are
 * skipped and a fixed lesson is given free.
 */
#include "records/LessonsShell.h"

#include <string>

#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "controls/HighlightBtnShell.h"
#include "controls/IconListBoxShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "records/LessonCourses.h"
#include "records/LessonLevels.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackground = 1506;
constexpr int kTitle = 29417;
constexpr int kStripBitmap = 1018;
constexpr int kLeftPicture = 2793;
constexpr int kRightPicture = 1464;
constexpr int kLearnedMark = 2792;
constexpr int kPictureOrder = 11;
constexpr unsigned kWordBreak = 16;

constexpr int kPurseFormat = 31485;
constexpr int kPriceLabel = 31487;
constexpr int kHeading = 31499;
constexpr int kUnknownDescription = 30299;

constexpr int kRefusalCaption = 31540;
constexpr int kTooDear = 31539;
constexpr int kLearnedAlready = 31542;
constexpr int kLevelTooLow = 31544;
constexpr int kNeedsOtherLessons = 31543;
constexpr int kNoCareerGolfer = 31541;
constexpr int kCommonCaption = 24000;

// One row of the shop. The texts are string ids, and the price is in the same units as the
// golfer's purse.
struct LessonOnSale {
  int lesson;
  int nameText;
  int price;
  int descriptionText;
};

// In the order of the list (rising level).
constexpr std::array<LessonOnSale, LessonsShell::kLessonCount> kCatalogue = {{
    {4, 31491, 3000, 31903},
    {7, 31494, 4000, 31906},
    {5, 31492, 3500, 31904},
    {8, 31924, 4500, 31925},
    {6, 31493, 7000, 31905},
    {12, 31912, 7500, 31913},
    {13, 31914, 7000, 31915},
    {17, 31922, 18000, 31923},
    {14, 31916, 7500, 31917},
    {21, 31932, 35000, 31933},
    {9, 31496, 15500, 31908},
    {19, 31928, 30000, 31929},
    {15, 31918, 7000, 31919},
    {18, 31926, 30000, 31927},
    {20, 31930, 35000, 31931},
    {22, 31934, 50000, 31935},
    {16, 31920, 17500, 31921},
    {23, 31936, 50000, 31937},
}};

const LessonOnSale* OnSale(int lesson) {
  for (const LessonOnSale& row : kCatalogue)
    if (row.lesson == lesson) return &row;
  return nullptr;
}

// Gives null when there are no settings, nobody is selected, or the first selected player is not a
// career golfer. Later selections are not looked at.
CareerPlayer* FirstCareerGolfer() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
  PlayerReference* first = selected && selected->GetSize() > 0 ? selected->GetAt(0) : nullptr;
  return first ? dynamic_cast<CareerPlayer*>(first->GetPlayer()) : nullptr;
}

CString Money(int amount) {
  CString printed;
  PrintAmericanMoney(printed, static_cast<unsigned>(amount), false);
  return printed;
}

CString PriceLine(int amount) {
  CString label;
  GetString(kPriceLabel, label);
  return label + Money(amount);
}

}  // namespace

// ShowCursor changes a display counter and does not simply switch the pointer off, so the loop
// calls it until the count falls below zero. The screen elements stay null here and are created in
// Start.
LessonsShell::LessonsShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, kTitle, kStripBitmap, RECT{0, 0, 800, 600}),
      player(nullptr),
      headingText(nullptr),
      purseText(nullptr),
      priceText(nullptr),
      descriptionText(nullptr),
      learnedMark(nullptr),
      leftPicture(nullptr),
      rightPicture(nullptr),
      lessonList(nullptr),
      lessonOfLine{},
      price(0),
      alreadyLearned(false) {
  // The screen draws its own pointer.
  while (ShowCursor(FALSE) >= 0) {
  }
  player = FirstCareerGolfer();
}

// Start returns early when there is no career golfer, leaving these pointers null; deleting null
// does nothing, so that case needs no test.
LessonsShell::~LessonsShell() {
  delete headingText;
  delete purseText;
  delete priceText;
  delete descriptionText;
  delete learnedMark;
  delete leftPicture;
  delete rightPicture;
}

int LessonsShell::LessonPrice(int lesson) {
  const LessonOnSale* row = OnSale(lesson);
  return row ? row->price : 0;
}

int LessonsShell::LessonDescription(int lesson) {
  const LessonOnSale* row = OnSale(lesson);
  return row ? row->descriptionText : kUnknownDescription;
}

AnimatedText* LessonsShell::NewText(const char* text, const CRect& rect, int size, unsigned format) {
  return NewTextElement(new TextInfo(text, rect, size, format, kWhite, kWhite, true), kPictureOrder);
}

void LessonsShell::Start() {
  Init(1005);
  if (!player) {
    // The shop sells to a career golfer only: without one there is nothing to show.
    CErrorCommand().Show(kNoCareerGolfer, kCommonCaption, MB_OK);
    // Leaving at once matters, because the rest of Start reads the purse and the learned shots
    // through player.
    OnBack();
    return;
  }
  leftPicture = NewPicture(kLeftPicture, 26, 93, kPictureOrder);
  AddAnimation(leftPicture);
  rightPicture = NewPicture(kRightPicture, 332, 67, kPictureOrder);
  AddAnimation(rightPicture);

  CString purse;
  purse.Format(static_cast<UINT>(kPurseFormat), Money(player->GetCurrentPurse()).GetString());
  purseText = NewText(purse, CRect(340, 143, 590, 173), 14, kLeftLine);
  AddAnimation(purseText);
  // The zero is a placeholder; the first selection, made at the end of Start, replaces it and the
  // empty description.
  priceText = NewText(PriceLine(0), CRect(340, 190, 726, 203), 12, kLeftLine);
  AddAnimation(priceText);
  descriptionText = NewText("", CRect(340, 220, 727, 433), 12, kWordBreak);
  AddAnimation(descriptionText);

  auto* info = new ListBoxInfo("", CRect(28, 100, 250, 484), 10, 0, kWhite, CLR_NONE, false);
  info->SetTextColorOn(kSelectedRed, CLR_NONE);
  info->SetTextColorOff(kWhite, CLR_NONE);
  lessonList = new CIconListBoxShell(this, info, kListCommand, kLockedIcon, kLearnedIcon, 16, 16, 1187, nullptr, 1.0f);
  AddControl(lessonList);
  lessonList->Clear("");

  learnedMark = NewPicture(kLearnedMark, 672, 430, kPictureOrder);
  AddAnimation(learnedMark);
  // Hidden until ShowLessonDetails meets a lesson the golfer has already learned.
  learnedMark->Hide();

  CString heading;
  GetString(kHeading, heading);
  headingText = NewText(heading, CRect(325, 84, 767, 111), 16, kRightLine);
  AddAnimation(headingText);

  // Has to follow the creation of the list, the price and the description, since it ends in
  // ShowLessonDetails, which writes to them without testing for null.
  RefreshLessonList();
  if (NewbieShell::IsGuideActive()) AddChild(new NewbieShell(this));
}

void LessonsShell::RefreshLessonList() {
  lessonList->Clear("");
  FillLessonList();
  lessonList->SetSelection(0, true);
  // Called directly so that the details match the first line straight away, without waiting for
  // Process to see a list command.
  OnLessonSelected();
}

void LessonsShell::FillLessonList() {
  for (std::size_t line = 0; line < kCatalogue.size(); ++line) {
    const int lesson = kCatalogue[line].lesson;
    int icon = 0;
    // The lock takes precedence: a lesson whose requirements are not met shows it even if the shot
    // is already learned. Icon 0 marks a lesson that is available and not yet learned.
    if (!IsLessonAvailable(lesson, *player))
      icon = kLockedIcon;
    else if (player->HasShotType(static_cast<LESSONTYPE>(lesson)))
      icon = kLearnedIcon;
    lessonList->AddStringIdWithIcon(kCatalogue[line].nameText, icon);
    // Records which lesson stands on which line, so a selection can be turned back into a lesson
    // number. It must be filled in the same order as the list.
    lessonOfLine[line] = lesson;
  }
}

void LessonsShell::ShowLessonDetails(int line) {
  // Reset before the range check, so an invalid line cannot keep the "learned" answer of the line
  // chosen before it.
  alreadyLearned = false;
  if (line < 0 || line >= kLessonCount) return;
  const int lesson = lessonOfLine[static_cast<std::size_t>(line)];
  price = LessonPrice(lesson);
  alreadyLearned = player->HasShotType(static_cast<LESSONTYPE>(lesson));
  priceText->SetText(PriceLine(price));
  descriptionText->SetText(static_cast<DWORD>(LessonDescription(lesson)));
  ShowLearnedMark(alreadyLearned);
}

void LessonsShell::ShowLearnedMark(bool learned) {
  if (!learnedMark) return;
  if (learned)
    learnedMark->Show();
  else
    learnedMark->Hide();
}

void LessonsShell::OnLessonSelected() {
  if (lessonList) ShowLessonDetails(lessonList->GetSelection(0));
}

bool LessonsShell::Process() {
  const int state = GetState();
  // Either command brings the details up to date before the base class processes the tick, so
  // price and alreadyLearned already belong to the new line by then.
  if (state == kListCommand || state == kShowDetailsCommand) OnLessonSelected();
  return CFwdBkScreen::Process();
}

CHighlightBtnShell* LessonsShell::CreateNextButton(int) {
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_LESSON_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  if (next) next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}

// Returns 0 when no line is chosen; the catalogue has no lesson of that number.
int LessonsShell::SelectedLesson() const {
  const int line = lessonList ? lessonList->GetSelection(0) : -1;
  return line >= 0 && line < kLessonCount ? lessonOfLine[static_cast<std::size_t>(line)] : 0;
}

// Shows at most one refusal, for the first test that fails: price, already learned, level, then
// earlier lessons. A golfer with 2500 who picks lesson 4 at 3000 hears about the money, even if
// the level is too low as well. A purse of exactly 3000 is enough. The guide bypasses all four
// tests.
bool LessonsShell::CanStartLesson() {
  if (NewbieShell::IsGuideActive()) return true;
  const auto refuse = [](int text) {
    CErrorCommand().Show(static_cast<DWORD>(text), static_cast<DWORD>(kRefusalCaption), MB_OK);
    return false;
  };
  const int lesson = SelectedLesson();
  if (static_cast<unsigned>(price) > static_cast<unsigned>(player->GetCurrentPurse())) return refuse(kTooDear);
  if (alreadyLearned) return refuse(kLearnedAlready);
  if (!MeetsLessonLevel(lesson, *player)) return refuse(kLevelTooLow);
  if (!HasLessonPrerequisites(lesson, *player)) return refuse(kNeedsOtherLessons);
  return true;
}

bool LessonsShell::OnNext() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // CanStartLesson comes last because it reads player, and because its message box should appear
  // only when a lesson could otherwise be set up.
  if (!player || !settings || !CanStartLesson()) return false;
  settings->GimmieDistance(0);
  settings->TypeOfPlay(TYPEOFPLAY_LESSONS);
  settings->GameType(static_cast<PLAYGOLFTYPE>(13));
  settings->SetPinPlacementDifficulty(0);
  settings->FirstHoleNumber(1);
  settings->LastHoleNumber(18);
  int lesson = SelectedLesson();
  if (NewbieShell::IsGuideActive()) {
    const DWORD method = player->GetControlMethod(false);
    // During the guide the list selection is ignored: control methods 256 and 512 get
    // kGuideTempoLesson, any other gets kGuideOtherLesson.
    lesson = method == 256 || method == 512 ? kGuideTempoLesson : kGuideOtherLesson;
    // Makes the later WithdrawMoney take nothing, whatever price the selected line had set.
    price = 0;
    settings->Tee(static_cast<TeeType>(0));
  } else {
    settings->Tee(static_cast<TeeType>(2));
  }
  // Must be stored before SetLessonCourse runs, which reads the lesson back from the settings to
  // find its course.
  settings->CareerLessonType(static_cast<LESSONTYPE>(lesson));
  settings->UserMode(static_cast<USERMODE>(1));
  settings->UseNoLPConditions();
  settings->SetAllPins(0);
  SetLessonConditions();
  // The course first: a lesson that cannot start costs nothing.
  if (!SetLessonCourse()) {
    // A guide whose lesson has no playable course is ended here, and the golfer stays on this
    // screen.
    if (NewbieShell::IsGuideActive()) NewbieShell::EndGuide();
    return false;
  }
  // The payment comes before the save, so the stored golfer already has the reduced purse.
  player->WithdrawMoney(price);
  PlayerReference::SavePlayer(player);
  SetExitCode(APPSHELL_PAIRING);
  return CFwdBkScreen::OnNext();
}

bool LessonsShell::SetLessonCourse() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  GUID course{};
  // GetLessonGameCourse returns the address it was given, so the dereference reads the local GUID.
  // It is stored before GetCourseInfo is called, so that the info asked for is that of the
  // lesson's course.
  settings->CourseGuid(*GetLessonGameCourse(&course, static_cast<int>(settings->CareerLessonType())));
  CourseInfoC* info = settings->GetCourseInfo();
  // The settings must know the course and the checker must find it; if either fails, the player is
  // asked for another course, with an empty name when there is no info.
  if (info && CCourseChecker().CourseExists(*info)) return true;
  CErrorCommand().SelectAnotherCourse(info ? info->GetName() : "");
  return false;
}

bool LessonsShell::OnBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  return CFwdBkScreen::OnBack();
}

void LessonsShell::SetLessonConditions() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return;
  // Only the greens and the rough vary between lessons; wind, weather and time of day are fixed. A
  // draw of 0 gives green condition 4 and any other draw gives 3. For the rough, the added 1 makes
  // a draw of 0 the value 1.
  settings->GreenCond(static_cast<GREENCOND>(random(2) != 0 ? 3 : 4));
  settings->RoughLength(static_cast<ROUGHLENGTH>(random(3) + 1));
  settings->WindSpeed(static_cast<WINDSPEED>(2));
  settings->WeatherSelection(static_cast<WEATHERTYPE>(1));
  settings->TimeOfDay(static_cast<TIMEOFDAY>(1));
}
