/*
 * Lists the installed courses beside a two-column table of the chosen course's statistics. The
 * constructor builds three lists and fills the course list once; Show and Hide only add them to
 * the screen and take them off, and the destructor frees them. A choice travels as item data: the
 * line's catalogue index goes through ShowCourseStats to LoadCourseStats, which fills mStats, and
 * the value list is then rebuilt from mStats. Labels and values sit in separate lists, so a label
 * belongs to its value by line position alone.
 */
#include "records/CourseTab.h"

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "records/RecordListParts.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"

using namespace RecordList;

namespace {

constexpr int kBackgroundBitmap = 12184;
constexpr int kTrackBitmap = 12162;
constexpr int kHeaderPoints = 12;
constexpr int kCourseListHelp = 20150;
// Given to both the label list and the value list; with different offsets the two columns would
// drift apart row by row.
constexpr int kStatsLineOffset = 19;
constexpr int kStatsListCommand = 26411;
// The score rows show their share of the holes per round of 18.
constexpr float kHolesPerRound = 18.0f;
constexpr float kInchesPerYard = 36.0f;

struct Header {
  int text;
  CRect box;
};
const Header kHeaders[3] = {
    {26529, CRect(255, 108, 324, 120)}, {26411, CRect(528, 108, 644, 120)}, {26470, CRect(705, 108, 753, 120)}};

// A lineOffset of 0 leaves the spacing that NewListInfo set, which is how the course list is
// built.
CListBoxShell* NewList(CAnimatedDisplayShell* owner, const CRect& box, int command, DWORD selected, int lineOffset) {
  ListBoxInfo* info = NewListInfo(box, 0, selected);
  if (lineOffset > 0) info->SetLineOffset(lineOffset);
  return new CListBoxShell(owner, info, command, kTrackBitmap, nullptr, 1.0f, kScrollBarGap);
}

CString Float(const char* format, float value) {
  CString text;
  PrintFloat(text, format, value);
  return text;
}

CString Count(int value) {
  CString text;
  PrintPositiveNumber(text, value);
  return text;
}

CString Plain(const char* format, double value) { return Platform::FillPlaceholders(format, {value}).c_str(); }
CString Plain(const char* format, int value) { return Platform::FillPlaceholders(format, {value}).c_str(); }

// Null while there is no kernel, so callers test the result before using it.
CCourseManager* Courses() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager() : nullptr;
}

}  // namespace

// The order must match the values array in ShowCourseStats line for line: 26430 labels the length,
// the first value, and 26422 labels TotalOther, the last. Moving a row in one place means moving
// it in the other.
const int CourseTab::kRowLabels[kRows] = {26430, 26431, 26413, 26402, 26416, 26404, 26405,
                                          26417, 26418, 26419, 26420, 26421, 26422};

CourseTab::CourseTab(CAnimatedDisplayShell* owner, const RECT& rect)
    : TabShell(owner, rect),
      mHeaders{},
      mCourseList(nullptr),
      mLabelList(nullptr),
      mValueList(nullptr),
      mBackgrounds{},
      mCourses(nullptr),
      mData(),
      mStats(&mData) {
  // The catalogue looks for the installed courses when first asked; the record book may be the
  // first screen to ask.
  if (CCourseManager* courses = Courses()) {
    courses->EnsureSearched();
    // Points at the catalogue's own list and is not owned here. It stays null without a catalogue,
    // and FillCourseList then leaves the list empty.
    mCourses = &courses->GetCourseInfoList();
  }
  mBackgrounds[0] = NewPicture(kBackgroundBitmap, 242, 125);
  mBackgrounds[1] = NewPicture(kBackgroundBitmap, 515, 125);
  for (int i = 0; i < 3; ++i) mHeaders[i] = NewText(kHeaders[i].text, kHeaders[i].box, kHeaderPoints, kLeftLine);
  mCourseList = NewList(owner, CRect(256, 136, 439, 386), kCourseListCommand, kSelectedRed, 0);
  FillCourseList();
  mLabelList = NewList(owner, CRect(529, 136, 668, 386), kStatsListCommand, kWhite, kStatsLineOffset);
  // Neither statistics column can be selected, so the course list holds the page's one selection.
  mLabelList->SetSelectable(false);
  mValueList = NewList(owner, CRect(705, 136, 738, 386), kStatsListCommand, kWhite, kStatsLineOffset);
  mValueList->SetSelectable(false);
  // The labels are added once and stay; ShowCourseStats clears and refills only the values.
  for (int label : kRowLabels) mLabelList->AddString(static_cast<DWORD>(label));
}

CourseTab::~CourseTab() {
  for (AnimatedText*& header : mHeaders) {
    delete header;
    header = nullptr;
  }
  TakeBack(*this, mCourseList);
  TakeBack(*this, mLabelList);
  TakeBack(*this, mValueList);
  for (ShowAnimate* background : mBackgrounds) delete background;
}

bool CourseTab::Process() {
  // The course list was built with kCourseListCommand as its command, so this state means a course
  // was picked there, and its statistics are loaded before the base class does its own processing.
  if (GetState() == kCourseListCommand) ShowCourseStats(mCourseList->GetSelectedItemData());
  return CGolfShell::Process();
}

bool CourseTab::Show() {
  if (!TabShell::Show()) return false;
  for (ShowAnimate* background : mBackgrounds) ShowAnimation(background);
  for (AnimatedText* header : mHeaders) ShowAnimation(header);
  AddControl(mCourseList);
  AddControl(mLabelList);
  AddControl(mValueList);
  // Reads the statistics file again at each showing, so figures saved since the last visit appear
  // without a new selection.
  ShowCourseStats(mCourseList->GetSelectedItemData());
  return true;
}

bool CourseTab::Hide() {
  if (!TabShell::Hide()) return false;
  for (ShowAnimate* background : mBackgrounds) HideAnimation(background);
  for (AnimatedText* header : mHeaders) HideAnimation(header);
  HideControl(mCourseList);
  HideControl(mLabelList);
  HideControl(mValueList);
  return true;
}

void CourseTab::FillCourseList() {
  mCourseList->SetHelpTextId(kCourseListHelp);
  mCourseList->Clear("");
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  const GUID current = settings ? settings->CourseGuid() : GUID{};
  // The cast gives null when the player is not a career golfer, and composite courses are then
  // left out altogether.
  auto* golfer = dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer());
  if (!mCourses) return;
  int selected = 0;
  int index = 0;
  for (POSITION at = mCourses->GetHeadPosition(); at; ++index) {
    const CourseInfoC* course = mCourses->GetNext(at);
    if (!course) continue;
    const GUID& guid = course->GetGuid();
    const bool listed =
        !course->IsCompositeCourse() || (golfer && (golfer->HasUnlockedCourse(guid) || golfer->HasLPdCourse(guid)));
    if (!listed) continue;
    const int line = mCourseList->AddString(TranslateCourseString(course->GetName()));
    mCourseList->SetItemData(line, index);
    if (IsEqualGUID(guid, current)) selected = line;
  }
  // Without the current course among the lines, the first line is chosen.
  mCourseList->SetSelection(selected, true);
}

void CourseTab::LoadCourseStats(int courseIndex) {
  CCourseManager* courses = Courses();
  const CourseInfoC* course = courses ? courses->GetCourseInfo(courseIndex) : nullptr;
  char path[MAX_PATH];
  // The course test comes first, so GetGuid is not called on null. Clearing on either failure
  // keeps the previous course's figures from showing under the new name.
  if (!course || !mStats.Load(CourseInfoC::GetStatsFile(path, &course->GetGuid(), sizeof path))) mStats.Clear();
}

void CourseTab::ShowCourseStats(int courseIndex) {
  LoadCourseStats(courseIndex);
  mValueList->Clear("");
  const bool metric = InMetric();
  // The yards are turned into inches before the conversion: 7000 yards go in as 252000.
  const float length = StandardizeDistance(static_cast<float>(mStats.TotalYards()) * kInchesPerYard, metric);
  // Adding 0.5 before the cast rounds to the nearest whole number, as the cast alone would cut
  // 6543.6 down to 6543. Rates stored as fractions are multiplied by 100 for percentages (0.625
  // prints as 62.5%), and per-hole shares by 18 for a round (0.25 birdies a hole prints as 4.5).
  const CString values[kRows] = {Count(static_cast<int>(length + 0.5f)),
                                 Count(mStats.TotalPar()),
                                 Plain("%d", mStats.TotalNumHolesInOne()),
                                 Float("%.1f%%", mStats.TotalDriveAccuracy() * 100.0f),
                                 Float("%.1f", mStats.TotalPuttsPerHole()),
                                 Float("%.1f%%", mStats.TotalGreensInReg() * 100.0f),
                                 Float("%.1f", mStats.TotalAverageScore()),
                                 Plain("%.1f", static_cast<double>(mStats.TotalBirdies() * kHolesPerRound)),
                                 Float("%.1f", mStats.TotalPars() * kHolesPerRound),
                                 Float("%.1f", mStats.TotalBogeys() * kHolesPerRound),
                                 Plain("%d", mStats.TotalNumRounds()),
                                 Plain("%d", mStats.BestRound()),
                                 Float("%.1f", mStats.TotalOther() * kHolesPerRound)};
  for (const CString& value : values) mValueList->AddString(value.GetString());
}
