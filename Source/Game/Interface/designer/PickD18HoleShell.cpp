/*
 * Lets the golfer choose a course and one of its holes for a given slot of the Ruvuz 18 course.
 * Start preselects what the slot holds now. A change of course comes in through UpdateButtons and
 * a change of hole through Process, and both lead to UpdateHoleInfo, which reads par and yardage
 * from the ini file beside the course. OnNext checks the choice, puts the hole into the slot,
 * saves, and only then sends the refresh.
 */
#include "designer/PickD18HoleShell.h"

#include <charconv>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Host/HostPath.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "controls/ComboBoxShell.h"
#include "controls/MadeAtScale.h"
#include "designer/Ruvuz18Shell.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/files/TBFile.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/CachedProfileC.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kSortOrder = 12;
constexpr unsigned kLeftCentred = 4;
constexpr int kHoles = 18;
// The ini's yardage list is read into this many characters.
constexpr DWORD kYardageChars = 260;

std::string ShownNumber(DWORD textId, int value) {
  return Platform::FillPlaceholders(Language::TextOrMark(textId), {std::to_string(value).c_str()});
}

}  // namespace

// A text id of 0 makes an empty label whose text is set later, as for par and yardage.
AnimatedText* PickD18HoleShell::NewLabel(DWORD textId, const RECT& box) {
  auto* info = textId ? new TextInfo(textId, box, 12, kLeftCentred, kWhite, CLR_NONE, true)
                      : new TextInfo("", box, 12, kLeftCentred, kWhite, CLR_NONE, true);
  return NewTextElement(info, kSortOrder);
}

PickD18HoleShell::PickD18HoleShell(CShell* parent, int holeSlot)
    : BuyLarchProofShell(parent),
      holeCombo(nullptr),
      holeLabelText(nullptr),
      parText(nullptr),
      yardageText(nullptr),
      slot(holeSlot) {}

PickD18HoleShell::~PickD18HoleShell() {
  delete holeLabelText;
  delete parText;
  delete yardageText;
}

// Swaps the last four characters when they are ".tcr" in any case: "links/oak.TCR" gives
// "links/oak.ini", while "oak.dat", a null pointer and a name under four characters give an empty
// string.
std::string PickD18HoleShell::CourseIniPath(const char* courseFile) {
  std::string path = courseFile ? courseFile : "";
  static constexpr std::size_t kExtension = 4;
  if (path.size() < kExtension ||
      !Platform::EqualsNoCase(std::string_view(path).substr(path.size() - kExtension), ".tcr"))
    return {};
  return path.replace(path.size() - kExtension, kExtension, ".ini");
}

// Takes the entry at index 4: "410,400,390,380,365" gives 365, and a list of four entries gives 0.
// Trailing text is ignored, so "365x" also gives 365.
int PickD18HoleShell::ShownTeeYards(const char* list) {
  std::vector<std::string> entries;
  SplitString(list, ",", entries);
  if (entries.size() <= static_cast<std::size_t>(kShownTee)) return 0;
  const std::string& entry = entries[static_cast<std::size_t>(kShownTee)];
  int yards = 0;
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), yards);
  // A number too long for an int, or a sign, is no yardage.
  return error == std::errc() && end != entry.data() && yards > 0 ? yards : 0;
}

void PickD18HoleShell::Start() {
  if (IsStarted()) return;
  BuyLarchProofShell::Start();
  holeLabelText = NewLabel(kHoleLabelText, CRect(140, 272, 228, 282));
  // Its 10-px box is shorter than a 12-pt line: it grows about its middle, the label stays put.
  TallEnoughForItsLine(*holeLabelText->GetTextInfo());
  parText = NewLabel(0, CRect(240, 292, 328, 319));
  yardageText = NewLabel(0, CRect(340, 292, 428, 319));
  for (AnimatedText* text : {holeLabelText, parText, yardageText}) StartAnimation(text);

  auto* info = new ComboBoxInfo("", CRect(147, 291, 210, 319), CRect(152, 296, 215, 591), 10, 0, kWhite, kSelectedRed);
  info->SetLineOffset(15);
  info->SetTextColorOn(kWhite, kSelectedRed);
  holeCombo = new ComboBoxShell(this, info, kHoleCommand, 4027, 4026, 4028, nullptr, 1.0f);
  holeCombo->SetSortOrder(kSortOrder);
  for (int hole = 1; hole <= kHoles; ++hole) holeCombo->AddString(std::to_string(hole).c_str());
  AddControl(holeCombo);

  // The slot's hole as it is: its course's line and its number.
  CourseCommand course;
  const GUID source = course.PhysicalCourseGuid(slot);
  // If the slot's course is not among the lines, the course selection made by the base class
  // stays.
  for (std::size_t line = 0; line < lineGuids.size(); ++line) {
    if (CGUIDUtils::IsEqualGuid(lineGuids[line], source)) {
      courseCombo->SetSelection(static_cast<int>(line), true);
      break;
    }
  }
  holeCombo->SetSelection(course.PhysicalHoleNum(slot) - 1, true);
  UpdateHoleInfo();
}

// Gives 1 to 18, or 0 when nothing is selected or the drop-down has not been made yet.
int PickD18HoleShell::SelectedHole() const {
  const int line = holeCombo ? holeCombo->GetSelection(0) : -1;
  return line >= 0 && line < kHoles ? line + 1 : 0;
}

void PickD18HoleShell::UpdateHoleInfo() {
  // UpdateButtons also leads here, so a call that comes before Start has made the labels must do
  // nothing.
  if (!parText || !yardageText) return;
  // Both texts are emptied first, so a return further down cannot leave the numbers of the
  // previous hole on show.
  parText->SetText("");
  yardageText->SetText("");
  const CourseInfoC* course = SelectedCourse();
  const int hole = SelectedHole();
  if (!course || hole == 0) return;
  const std::string path = CourseIniPath(course->GetFileName());
  if (path.empty() || !TBFile::Exist(path.c_str())) return;
  CachedProfileC ini(path.c_str());
  const std::string section = "Hole " + std::to_string(hole);
  char list[kYardageChars] = {};
  // A missing or unreadable yardage becomes 0, which leaves its label empty.
  const int yards = ini.GetString(section.c_str(), "yardage", list, sizeof list) ? ShownTeeYards(list) : 0;
  const int par = ini.GetInt(section.c_str(), "par", 0);
  if (yards != 0) yardageText->SetText(ShownNumber(kYardageText, HolesTab::ShownDistance(yards)).c_str());
  // A par no hole can have is not shown.
  if (par >= CourseData::kMinPar && par <= CourseData::kMaxPar) parText->SetText(ShownNumber(kParText, par).c_str());
}

bool PickD18HoleShell::Process() {
  if (GetState() == kHoleCommand) UpdateHoleInfo();
  return BuyLarchProofShell::Process();
}

void PickD18HoleShell::UpdateButtons() {
  BuyLarchProofShell::UpdateButtons();
  UpdateHoleInfo();
}

// The checks run from cheap to lasting: a course, a hole, ownership, the slot, the save. Each
// failure returns false and keeps the pop-up open for another choice.
bool PickD18HoleShell::OnNext() {
  const CourseInfoC* course = SelectedCourse();
  if (!course) return false;
  const int hole = SelectedHole();
  if (hole == 0) {
    CErrorCommand().Show(kNoHoleText, kCaption, MB_OK);
    return false;
  }
  const GUID guid = course->GetGuid();
  if (!player || !player->OwnsLPCourse(guid)) {
    CErrorCommand().Show(kNotOwnedText, kCaption, MB_OK);
    return false;
  }
  CourseCommand ruvuz;
  if (!ruvuz.SetCompositeCourseHole(slot, hole, guid)) {
    CErrorCommand().Show(kNoSuchHoleText, kCaption, MB_OK);
    return false;
  }
  // The screen reloads the course from its file: an unsaved pick would be lost there.
  if (!ruvuz.Save()) {
    CErrorCommand().Show(kNotSavedText, kCaption, MB_OK);
    return false;
  }
  // Ruvuz18Shell answers this with a reload that also clears the course's stats, because its holes
  // have changed.
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_REFRESHDISPLAYS, 0, 0});
  // Goes past BuyLarchProofShell::OnNext, so the base class's own handling of OK does not run for
  // a picked hole.
  return CPopUpScreen::OnNext();
}
