/*
 * Runs the screen on which a course and its playing conditions are chosen. FillCourseList gives
 * each row its position in the catalogue and posts kCourseCommand; Process turns the selected
 * position back into a course and calls SelectCourse. That stores the course's GUID in the
 * settings, changes picture, logo, description button and music, resets five conditions and
 * refills the combos from the settings. Later changes in the condition combos stay there until
 * OnNext writes and saves them, so choosing another course first drops them.
 */
#include "setup/CourseSettingsShell.h"

#include <cstring>
#include <string>

#include "Engine/KernelSound.h"
#include "Image/Image.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Win32/Windows.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPictureSortOrder = 11;
constexpr int kLogoSortOrder = 12;
constexpr float kPictureSize = 433.0f;
// Screens the Back button leads to.
constexpr int kMainMenu = 102;
constexpr int kGolferSetup = 106;
constexpr int kGameSetup = 156;
// A description longer than this is cut: it is shown in one message box.
constexpr std::size_t kDescriptionLimit = 64 * 1024;

// Layout, command and rows of one condition combo. The tee and pin entries have 0 rows because
// FillTeeCombo and FillPinCombo add theirs, and COURSE_CONDITION_COUNT because OnNext passes
// neither to UseLPCondition.
struct ConditionCombo {
  CourseSettingsShell::Combo combo;
  CRect closed;
  CRect list;
  int command;
  int help;
  // Rows firstText + i carrying firstValue + i; the tee and pin rows are their own.
  int firstText;
  // Green, rough and wind values start at 1, time of day and weather at 0. The green rows thus run
  // from text 29735 with value 1 to text 29739 with value 5.
  int firstValue;
  int rows;
  COURSE_CONDITIONS condition;
};

// In the order they are built.
const ConditionCombo kConditionCombos[] = {
    {CourseSettingsShell::kGreen,
     {593, 192, 773, 220},
     {593, 197, 746, 366},
     29734,
     20263,
     29735,
     1,
     5,
     COURSE_CONDITION_GREEN},
    {CourseSettingsShell::kRough,
     {593, 260, 773, 288},
     {593, 265, 746, 434},
     29746,
     20265,
     29747,
     1,
     3,
     COURSE_CONDITION_ROUGH},
    {CourseSettingsShell::kWind,
     {593, 226, 773, 254},
     {593, 231, 746, 399},
     29750,
     20264,
     29751,
     1,
     5,
     COURSE_CONDITION_WIND},
    {CourseSettingsShell::kTimeOfDay,
     {593, 294, 773, 322},
     {593, 299, 746, 468},
     32186,
     20267,
     33050,
     0,
     5,
     COURSE_CONDITION_TIMEOFDAY},
    {CourseSettingsShell::kWeather,
     {593, 328, 773, 356},
     {593, 333, 746, 502},
     32187,
     20266,
     33060,
     0,
     8,
     COURSE_CONDITION_WEATHER},
    {CourseSettingsShell::kTee,
     {593, 362, 773, 390},
     {593, 367, 746, 536},
     29264,
     20189,
     0,
     0,
     0,
     COURSE_CONDITION_COUNT},
    {CourseSettingsShell::kPins,
     {593, 396, 773, 424},
     {593, 399, 746, 568},
     29654,
     20054,
     0,
     0,
     0,
     COURSE_CONDITION_COUNT},
};

// The course combo has no entry; asking for it would give the green one instead of failing.
const ConditionCombo& ConditionOf(CourseSettingsShell::Combo combo) {
  for (const ConditionCombo& entry : kConditionCombos)
    if (entry.combo == combo) return entry;
  return kConditionCombos[0];
}

int ReadSetting(const CGameSettings& settings, CourseSettingsShell::Combo combo) {
  switch (combo) {
    case CourseSettingsShell::kGreen: return settings.GreenCond();
    case CourseSettingsShell::kRough: return settings.RoughLength();
    case CourseSettingsShell::kWind: return settings.WindSpeed();
    case CourseSettingsShell::kTimeOfDay: return settings.TimeOfDay();
    case CourseSettingsShell::kWeather: return settings.WeatherSelection();
    case CourseSettingsShell::kTee: return settings.Tee();
    case CourseSettingsShell::kPins: return settings.GetPinPlacementDifficulty();
    default: return -1;
  }
}

// The value must not be negative: narrowed to a byte, -1 would become 255. OnNext tests for this
// before calling. The tee and pin values are passed on without narrowing.
void WriteSetting(CGameSettings& settings, CourseSettingsShell::Combo combo, int value) {
  const BYTE byte = static_cast<BYTE>(value);
  switch (combo) {
    case CourseSettingsShell::kGreen: settings.GreenCond(static_cast<GREENCOND>(byte)); break;
    case CourseSettingsShell::kRough: settings.RoughLength(static_cast<ROUGHLENGTH>(byte)); break;
    case CourseSettingsShell::kWind: settings.WindSpeed(static_cast<WINDSPEED>(byte)); break;
    case CourseSettingsShell::kTimeOfDay: settings.TimeOfDay(static_cast<TIMEOFDAY>(byte)); break;
    case CourseSettingsShell::kWeather: settings.WeatherSelection(static_cast<WEATHERTYPE>(byte)); break;
    case CourseSettingsShell::kTee: settings.Tee(static_cast<TeeType>(value)); break;
    case CourseSettingsShell::kPins: settings.SetPinPlacementDifficulty(value); break;
    default: break;
  }
}

struct StockConditions {
  const char* guid;
  int weather;
  int timeOfDay;
};

// The numbers are weather first, then time of day, as values of the two combos' rows. The first
// entry, 2 and 3, therefore selects weather text 33062 and time text 33053.
constexpr StockConditions StockCourseConditions[] = {
    {"{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}", 2, 3}, {"{757E8475-7264-4D67-B62E-B7D9D1097979}", 1, 0},
    {"{36159A69-9C26-4266-AD1C-EE17B1925051}", 4, 1}, {"{366C2847-A73C-4EB4-BF6A-70C952B8C3D5}", 2, 4},
    {"{B4022119-084F-4005-9722-81A02D149D84}", 1, 4}, {"{D63F28C7-96E6-4871-BED3-B00A4BC3FF14}", 1, 0},
    {"{F80381AC-095A-45A6-8BBF-07153BA94CBD}", 1, 2}, {"{98FEEEFD-79FC-4622-8F45-6A2A4F41507C}", 2, 1},
    {"{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}", 2, 3}, {"{FF76E5F5-E28A-4F6E-A3AA-E418E97CF5D0}", 2, 1},
    {"{AF2E2192-D025-4CD6-8E70-6244CD455178}", 4, 0},
};

// Null and empty paths count as missing, so callers can pass a course's file fields without
// testing them first.
bool FileThere(const char* path) { return path && *path && Utils::PathExists(path); }

ComboBoxInfo* NewComboInfo(const CRect& closed, const CRect& list) {
  auto* info = new ComboBoxInfo("", closed, list, 10, 0, kWhite, kSelectedRed);
  info->SetLineOffset(15);
  info->SetTextColorOn(kWhite, kSelectedRed);
  return info;
}

struct Label {
  int textId;
  CRect rect;
  unsigned format;
};

// Right-aligned against their combos. The time-of-day label's own box (from x 560) is narrower
// than its words: it starts where the greens label starts, so the text stays inside it.
const Label kLabels[] = {
    {29734, {491, 200, 591, 212}, 6},  {29750, {545, 234, 591, 246}, 6},  {29746, {532, 268, 591, 280}, 6},
    {32186, {491, 302, 591, 314}, 6},  {32187, {520, 336, 591, 348}, 38}, {29264, {520, 370, 591, 382}, 38},
    {29654, {520, 404, 591, 416}, 38},
};

}  // namespace

// mMenuMusic starts as true because the menu track is taken to be playing on entry; a first course
// without music then leaves it running. mSettings stays null until Start.
CourseSettingsShell::CourseSettingsShell(CShell* parent)
    : CFwdBkScreen(parent, 1507, 29731, 1018, RECT{0, 0, 800, 600}),
      mCurrentCourse(nullptr),
      mSettings(nullptr),
      mPictureAnim(nullptr),
      mLogoAnim(nullptr),
      mPanels{nullptr, nullptr},
      mDescriptionButton(nullptr),
      mDescriptionAdded(false),
      mLabels{},
      mCombos{},
      mCourseMusic(false),
      mMenuMusic(true) {
  // Hides the pointer while the screen is built; the loop at the end of Start shows it again.
  // ShowCursor counts its calls, so one may not be enough: from a count of 1 it takes two to reach
  // -1.
  while (ShowCursor(FALSE) >= 0) {
  }
}

CourseSettingsShell::~CourseSettingsShell() {
  // Once added, the button goes with the screen's controls.
  if (!mDescriptionAdded) delete mDescriptionButton;
  for (AnimatedText* label : mLabels) delete label;
  for (Animate* panel : mPanels) delete panel;
  // The two animations hold the addresses of mPicture and mLogo in their frames, so they must go
  // before the surfaces are freed.
  DropAnimation(mPictureAnim);
  DropAnimation(mLogoAnim);
  mPicture.Free();
  mLogo.Free();
}

// Null while there is no kernel; callers must test the result.
CCourseManager* CourseSettingsShell::Catalogue() const {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager() : nullptr;
}

void CourseSettingsShell::Start() {
  if (IsStarted()) return;
  // Taken first: the Next button depends on the kind of game.
  mSettings = CSystemCommand().GetGameSettings();
  Init(1005);
  mPanels[0] = NewPicture(1523, 18, 88, kPictureSortOrder);
  mPanels[1] = NewPicture(1524, 470, 88, kPictureSortOrder);
  for (Animate* panel : mPanels) StartAnimation(panel);

  mCombos[kCourse] = new ComboBoxShell(this, NewComboInfo(CRect(502, 132, 774, 160), CRect(507, 137, 737, 495)),
                                       kCourseCommand, 1533, 1532, 1534, nullptr, 1.0f);
  mCombos[kCourse]->SetHelpTextId(20200);
  AddControl(mCombos[kCourse]);

  auto* label =
      new TextInfo(static_cast<DWORD>(kDescriptionCommand), CRect(0, 0, 225, 39), 10, 37, kWhite, CLR_NONE, true);
  auto* button = new ButtonInfo(GetBmpInstance(), kDescriptionCommand, CPoint(550, 440), CRect(0, 0, 185, 27), 21091,
                                21090, 0, BUTTONSTATE_NORMAL);
  // Built here but not yet added to the screen. SelectCourse adds it when the first course with a
  // description file is chosen.
  mDescriptionButton = new CHighlightBtnShell(this, button, nullptr, label, true, 1.0f, 0);
  mDescriptionButton->SetHelpTextId(20202);

  BuildConditionCombos();
  BuildLabels();
  // Must come before FillCourseList, which looks for this course in the catalogue and selects its
  // row again.
  if (mSettings) mCurrentCourse = mSettings->GetCourseInfo();
  FillCourseList();
  while (ShowCursor(TRUE) < 0) {
  }
}

void CourseSettingsShell::BuildConditionCombos() {
  for (const ConditionCombo& entry : kConditionCombos) {
    auto* combo =
        new ComboBoxShell(this, NewComboInfo(entry.closed, entry.list), entry.command, 1531, 1530, 1261, nullptr, 1.0f);
    combo->SetHelpTextId(entry.help);
    // Stored before the fill calls below, which reach the combo through mCombos. They pass false
    // for composite; SelectCourse refills the combos once the course is known.
    mCombos[entry.combo] = combo;
    if (entry.combo == kTee)
      FillTeeCombo(false);
    else if (entry.combo == kPins)
      FillPinCombo(false);
    else
      FillConditionCombo(entry.combo, false);
    AddControl(combo);
  }
}

void CourseSettingsShell::BuildLabels() {
  auto* course = new TextInfo(29926, CRect(495, 114, 572, 126), 12, kLeftLine, kWhite, CLR_NONE, true);
  mLabels[0] = NewTextElement(course, kLabelSortOrder);
  // Slot 0 holds the course label, so the seven table entries go to slots 1 to 7. mLabels must
  // have one slot more than kLabels has entries.
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    auto* info = new TextInfo(static_cast<DWORD>(kLabels[i].textId), kLabels[i].rect, 10, kLabels[i].format, kWhite,
                              CLR_NONE, true);
    info->SetFont(10, "Myriad Pro", false, true, -1);
    mLabels[i + 1] = NewTextElement(info, kLabelSortOrder);
  }
  for (AnimatedText* text : mLabels) StartAnimation(text);
}

// Selects by the value a row carries, which need not be its row number: wind 2 sits in row 1.
void CourseSettingsShell::SelectItemData(Combo combo, int value) {
  ComboBoxShell* box = mCombos[combo];
  box->SetSelection(box->FindItemData(value), true);
}

void CourseSettingsShell::FillConditionCombo(Combo combo, bool composite) {
  const ConditionCombo& entry = ConditionOf(combo);
  ComboBoxShell* box = mCombos[combo];
  box->Clear("");
  for (int i = 0; i < entry.rows; ++i) {
    const int line = box->AddString(static_cast<DWORD>(entry.firstText + i));
    box->SetItemData(line, entry.firstValue + i);
  }
  // A composite course gets one more row, selected in place of the setting's value.
  // COURSE_OWN_CONDITION serves both as its text id and as its value, and OnNext recognises the
  // row by that value.
  if (composite) {
    const int line = box->AddString(static_cast<DWORD>(COURSE_OWN_CONDITION));
    box->SetItemData(line, COURSE_OWN_CONDITION);
    box->SetSelection(line, true);
  } else if (mSettings) {
    SelectItemData(combo, ReadSetting(*mSettings, combo));
  }
}

// Value 4 exists on some courses only: composite ones show it as text 29276 and select it, other
// courses that are not in-house show it as 29274. On an in-house course it has no row, so a tee of
// 4 left from the course before is lowered to 3. The setting changes at once, without waiting for
// Next; values 0 to 3 carry over except onto a composite course.
void CourseSettingsShell::FillTeeCombo(bool composite) {
  ComboBoxShell* box = mCombos[kTee];
  box->Clear("");
  const std::pair<int, int> rows[] = {{29271, 0}, {29272, 1}, {29273, 2}, {29275, 3}};
  auto add = [box](int textId, int value) { box->SetItemData(box->AddString(static_cast<DWORD>(textId)), value); };
  for (const auto& [textId, value] : rows) add(textId, value);
  if (!mSettings) return;
  if (composite) {
    add(29276, 4);
    mSettings->Tee(static_cast<TeeType>(4));
  } else if (mCurrentCourse && !mCurrentCourse->InHouseCourse()) {
    add(29274, 4);
  } else if (mSettings->Tee() == 4) {
    mSettings->Tee(static_cast<TeeType>(3));
  }
  SelectItemData(kTee, mSettings->Tee());
}

// Works like the tee combo: value 2 belongs to composite courses, which select it. On any other
// course a leftover 2 becomes 1, since no row carries it there.
void CourseSettingsShell::FillPinCombo(bool composite) {
  ComboBoxShell* box = mCombos[kPins];
  box->Clear("");
  const std::pair<int, int> rows[] = {{30076, 0}, {30078, 1}};
  auto add = [box](int textId, int value) { box->SetItemData(box->AddString(static_cast<DWORD>(textId)), value); };
  for (const auto& [textId, value] : rows) add(textId, value);
  if (!mSettings) return;
  if (composite) {
    add(COURSE_OWN_CONDITION, 2);
    mSettings->SetPinPlacementDifficulty(2);
  } else if (mSettings->GetPinPlacementDifficulty() == 2) {
    mSettings->SetPinPlacementDifficulty(1);
  }
  SelectItemData(kPins, mSettings->GetPinPlacementDifficulty());
}

// One qualifying golfer is enough. Empty slots and golfers without a career are passed over, and
// practice and remote games refuse before the golfers are looked at.
bool CourseSettingsShell::MayPlayComposite(const CourseInfoC& course) const {
  if (!mSettings || mSettings->IsPracticeGame() || mSettings->IsRemoteGame()) return false;
  const PlayerRefArray* players = mSettings->GetSelectedPlayers();
  for (int i = 0; i < players->GetSize(); ++i) {
    CPlayer* player = players->GetAt(i) ? players->GetAt(i)->GetPlayer() : nullptr;
    if (!player || !player->IsCareerPlayer()) continue;
    const auto* career = dynamic_cast<const CareerPlayer*>(player);
    if (!career) continue;
    if (career->HasUnlockedCourse(course.GetGuid()) || career->HasLPdCourse(course.GetGuid())) return true;
  }
  return false;
}

void CourseSettingsShell::FillCourseList() {
  // Copied first, because mCurrentCourse is cleared below and set again only when a listed course
  // has this GUID.
  const GUID remembered = mCurrentCourse ? mCurrentCourse->GetGuid() : GUID{};
  CCourseManager* catalogue = Catalogue();
  ComboBoxShell* box = mCombos[kCourse];
  if (catalogue && mSettings) catalogue->FindAllCourses(mSettings->IsPracticeTypeGame(), true);
  mCurrentCourse = nullptr;
  box->Clear("");
  int position = 0;
  bool selected = false;
  if (catalogue) {
    // The position is counted in the loop header, so it also advances past skipped courses and
    // stays the catalogue index, not the row. If entry 1 is left out, entry 2 lands in row 1 with
    // item data 2.
    for (POSITION at = catalogue->GetCourseInfoList().GetHeadPosition(); at; ++position) {
      CourseInfoC* course = catalogue->GetCourseInfoList().GetNext(at);
      if (!course || (course->IsCompositeCourse() && !MayPlayComposite(*course))) continue;
      char name[256] = {};
      // At most 255 characters are copied into the zeroed buffer, so the name stays terminated. It
      // is then clamped to 230 pixels to fit the combo.
      std::strncpy(name, course->GetName() ? course->GetName() : "", sizeof(name) - 1);
      box->GetComboInfo()->ClampToPixWidth(name, 230);
      const int line = box->AddString(name);
      box->SetItemData(line, position);
      if (!selected && CGUIDUtils::IsEqualGuid(course->GetGuid(), remembered) && remembered != GUID{}) {
        mCurrentCourse = course;
        box->SetSelection(line, true);
        selected = true;
        PostCommand(kCourseCommand);
      }
    }
  }
  // With no match the first row is taken. The command is posted even when the list is empty, so
  // that Process still runs SelectCourse, then with null.
  if (!selected) {
    box->SetSelection(0, true);
    PostCommand(kCourseCommand);
  }
}

// A course missing from the table gets weather 1 and time of day 1. mSettings must be set;
// SelectCourse checks it before calling.
void CourseSettingsShell::ApplyStockCourseConditions(const GUID& guid) {
  int weather = 1;
  int timeOfDay = 1;
  for (const StockConditions& stock : StockCourseConditions) {
    if (CGUIDUtils::IsEqualGuid(CGUIDUtils::GUIDFromString(stock.guid), guid)) {
      weather = stock.weather;
      timeOfDay = stock.timeOfDay;
      break;
    }
  }
  mSettings->WeatherSelection(static_cast<WEATHERTYPE>(weather));
  mSettings->TimeOfDay(static_cast<TIMEOFDAY>(timeOfDay));
}

void CourseSettingsShell::SelectCourse(CourseInfoC* course) {
  // Set before anything else, because ShowCoursePicture takes the logo and FillTeeCombo the
  // in-house test from it. A null course is stored too, and the rest is then skipped.
  mCurrentCourse = course;
  if (!course || !mSettings) return;
  // Must come before PlayCourseMusic, which finds the course through the GUID in the settings.
  mSettings->CourseGuid(course->GetGuid());
  ShowCoursePicture(course->GetPictureFile());
  const char* text = course->GetTextFile();
  if (text && *text) {
    // The button is added once and from then on shown or hidden, so going from a course with a
    // description to one without and back does not add it again.
    if (!mDescriptionAdded) {
      AddControl(mDescriptionButton);
      mDescriptionAdded = true;
    } else if (!mDescriptionButton->IsShown()) {
      ShowControl(mDescriptionButton);
    }
  } else if (mDescriptionAdded && mDescriptionButton->IsShown()) {
    HideControl(mDescriptionButton);
  }
  PlayCourseMusic();
  // Written before the combos are refilled, since for a course that is not composite they select
  // what the settings hold: the third of five green rows, the second of three rough rows and the
  // second of five wind rows.
  mSettings->GreenCond(static_cast<GREENCOND>(3));
  mSettings->RoughLength(static_cast<ROUGHLENGTH>(2));
  mSettings->WindSpeed(static_cast<WINDSPEED>(2));
  ApplyStockCourseConditions(course->GetGuid());
  const bool composite = course->IsCompositeCourse();
  FillGreenCombo(composite);
  FillRoughCombo(composite);
  FillWindCombo(composite);
  FillTimeOfDayCombo(composite);
  FillWeatherCombo(composite);
  FillTeeCombo(composite);
  FillPinCombo(composite);
}

// Takes the pointer by reference and clears it, so a repeated call does nothing. The animation
// leaves the screen before it is deleted.
void CourseSettingsShell::DropAnimation(ShowAnimate*& animation) {
  if (!animation) return;
  RemoveAnimation(animation);
  delete animation;
  animation = nullptr;
}

void CourseSettingsShell::ShowCoursePicture(const char* path) {
  if (!path) return;
  // The old animation draws from mPicture, so it goes before the surface is freed and loaded
  // again.
  DropAnimation(mPictureAnim);
  mPicture.Free();
  // The fallback is named from the install folder, wherever the program was started.
  const std::string picture = FileThere(path) ? std::string(path) : Engine::InstallPath(kFallbackPicture);
  mPicture.LoadFile(picture.c_str());
  int width = 0;
  int height = 0;
  if (mPicture.IsNull() || FAILED(mPicture->GetSize(&width, &height))) width = height = 0;
  int logoY = 98;
  // Neither picture loaded: no picture, and no division by a size of 0.
  if (width > 0 && height > 0) {
    // Fits the longer side to 433 pixels: 640 by 480 gives a scale of about 0.677 and a picture of
    // 433 by 325.
    const float scale = kPictureSize / static_cast<float>(width > height ? width : height);
    CPoint at(18, 88);
    float frameScale = scale;
    // A 512 by 512 picture is drawn at full size. Any other picture 512 wide keeps its computed
    // scale but starts lower, at y 185, and its logo moves down from 98 to 190 with it.
    if (width == 512 && height == 512) {
      frameScale = 1.0f;
    } else if (width == 512) {
      at = CPoint(25, 185);
      logoY = 190;
    }
    mPictureAnim = new ShowAnimate(new PassedSurfaceFrame(&mPicture, at, frameScale, nullptr), kPictureSortOrder,
                                   ShowAnimate::kStill, 0);
    // The screen frees this animation itself, in DropAnimation.
    mPictureAnim->AutoDelete(false);
    StartAnimation(mPictureAnim);
  }
  ShowCourseLogo(mCurrentCourse ? mCurrentCourse->GetCourseLogoPath() : nullptr, logoY);
}

void CourseSettingsShell::ShowCourseLogo(const char* path, int y) {
  // Dropped before the file is tested, so a course without a logo does not keep the previous
  // one's.
  DropAnimation(mLogoAnim);
  if (!FileThere(path)) return;
  mLogo.Free();
  if (FAILED(mLogo.LoadFile(path))) return;
  const CRect source(0, 0, 133, 136);
  mLogoAnim = new ShowAnimate(new PassedSurfaceFrame(&mLogo, CPoint(27, y), 0.75f, &source), kLogoSortOrder,
                              ShowAnimate::kStill, 0);
  mLogoAnim->AutoDelete(false);
  StartAnimation(mLogoAnim);
}

// mMenuMusic records whether the menu track is the one playing. Moving between two courses without
// music leaves it running instead of starting it over; it is brought back only after a course's
// own track.
void CourseSettingsShell::PlayCourseMusic() {
  CCourseManager* catalogue = Catalogue();
  CourseInfoC* course = catalogue && mSettings ? catalogue->GetCourseInfo(mSettings->CourseGuid()) : nullptr;
  if (course && FileThere(course->GetMusicFile())) {
    CSoundCommand().StartMusic(course->GetMusicFile());
    mMenuMusic = false;
  } else if (!mMenuMusic) {
    CSoundCommand().StopMusic();
    CSoundCommand().StartMusic(MUSIC_MENU);
    mMenuMusic = true;
  }
  // Set whichever track plays, so that after the first choice of a course OnBack starts the menu
  // music.
  mCourseMusic = true;
}

void CourseSettingsShell::ShowCourseDescription() {
  std::string text;
  // A missing course and a file that cannot be read end in the same message, 29763.
  if (!mCurrentCourse || Utils::ReadWholeFile(mCurrentCourse->GetTextFile(), text, kDescriptionLimit) != 0) {
    CErrorCommand().Show(static_cast<DWORD>(29763), "", 0);
    return;
  }
  if (text.size() > kDescriptionLimit) text.resize(kDescriptionLimit);
  // Read as text: line ends written on Windows come out as one new line.
  std::string lines;
  lines.reserve(text.size());
  // Drops a carriage return only when a line feed follows directly: the four characters a, CR, LF,
  // b become three. A lone one stays, as does one at the very end of the text.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') lines += text[i];
  text.swap(lines);
  CErrorCommand().ShowBig(text.c_str(), mCurrentCourse->GetName(), 0);
}

bool CourseSettingsShell::Process() {
  switch (mState) {
    case kDescriptionCommand:
      if (mCurrentCourse && mCurrentCourse->GetTextFile() && *mCurrentCourse->GetTextFile()) ShowCourseDescription();
      break;
    case kCourseCommand: {
      CCourseManager* catalogue = Catalogue();
      // This is a catalogue position, not a row number, and must be looked up in the same list
      // FillCourseList walked.
      const int position = mCombos[kCourse]->GetSelectedItemData();
      // An empty catalogue leaves no row: no course, and Next refuses.
      SelectCourse(catalogue && position >= 0 ? catalogue->GetCourseInfo(position) : nullptr);
      break;
    }
    default: break;
  }
  return CFwdBkScreen::Process();
}

bool CourseSettingsShell::OnNext() {
  if (!mSettings) return false;
  // Asks the settings, not mCurrentCourse, as their course is the one that will be played. If it
  // is absent or fails CourseExists, the golfer is asked for another and the screen stays open.
  CourseInfoC* course = mSettings->GetCourseInfo();
  if (!course || !CCourseChecker().CourseExists(*course)) {
    CErrorCommand().SelectAnotherCourse(course ? course->GetName() : "");
    return false;
  }
  // The five conditions a composite course can bring itself. Tee and pins have no such flag and
  // are written further down for both kinds of course.
  const Combo own[] = {kGreen, kRough, kWind, kWeather, kTimeOfDay};
  if (course->IsCompositeCourse()) {
    for (Combo combo : own) {
      const int value = mCombos[combo]->GetSelectedItemData();
      // The course's own row sets the flag and leaves the setting alone, because its value is a
      // text id and no condition. Any other row clears the flag and writes its value; with no
      // selection the flag is cleared and the setting kept.
      const bool courseOwn = value == COURSE_OWN_CONDITION;
      mSettings->UseLPCondition(ConditionOf(combo).condition, courseOwn);
      if (!courseOwn && value >= 0) WriteSetting(*mSettings, combo, value);
    }
  } else {
    // Clears flags an earlier composite course may have left, which would otherwise stand beside
    // the values written below.
    mSettings->UseNoLPConditions();
    for (Combo combo : own) {
      const int value = mCombos[combo]->GetSelectedItemData();
      if (value >= 0) WriteSetting(*mSettings, combo, value);
    }
  }
  // A combo without a selection keeps the setting as it was.
  for (Combo combo : {kTee, kPins}) {
    const int value = mCombos[combo]->GetSelectedItemData();
    if (value >= 0) WriteSetting(*mSettings, combo, value);
  }
  // Comes after all the writes, so that the saved defaults include every choice made here.
  mSettings->SaveDefaultSettings();
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  return CFwdBkScreen::OnNext();
}

// Practice is tested first, so it leads to the main menu even if the game is also remote. Without
// settings the golfer setup is the way back.
bool CourseSettingsShell::OnBack() {
  if (mSettings && (mSettings->UserMode() == USERMODE_PRACTICE || mSettings->IsPracticeGame()))
    SetExitCode(kMainMenu);
  else if (mSettings && mSettings->IsRemoteGame())
    SetExitCode(kGameSetup);
  else
    SetExitCode(kGolferSetup);
  if (mCourseMusic) CSoundCommand().StartMusic(MUSIC_MENU);
  return CFwdBkScreen::OnBack();
}

// Reads mSettings, which is why Start fetches the settings before Init. Without settings, or in a
// remote game, the base class's button is used; otherwise the setup Next button is made and starts
// out selected.
CHighlightBtnShell* CourseSettingsShell::CreateNextButton(int unused) {
  if (!mSettings || mSettings->IsRemoteGame()) return CFwdBkScreen::CreateNextButton(unused);
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_SETUP_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  if (next) next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}
