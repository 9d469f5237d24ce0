/*
 * Puts a golfer's lifetime statistics into four list boxes that stand side by side, labels and
 * values in turn. The constructor makes every element, gathers the golfers and selects the line
 * that matches the given name. Show hands the elements to the display and fills the values, and
 * Process fills them again when the drop-down reports a choice. A line number in the drop-down is
 * also an index into mGolfers, and a row number ties each label to its value, so both pairs must
 * keep the same order.
 */
#include "records/OverallTab.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "Language/Language.h"
#include "controls/ComboBoxShell.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"
#include "records/PageElements.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/RootServices.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackgroundBitmap = 12188;
constexpr int kHeaderPoints = 12;
constexpr int kListPoints = 10;
constexpr int kLineOffset = 23;
constexpr int kScrollBarGap = 20;
constexpr int kComboButton = 1533;
constexpr int kComboButtonSelected = 1532;
constexpr int kComboBackground = 1534;
constexpr int kComboHelp = 20148;
constexpr float kInchesPerYard = 36.0f;

const struct {
  int text;
  RECT rect;
  unsigned format;
} kHeaderRows[OverallTab::kHeaders] = {{26517, {305, 108, 365, 120}, 38},
                                       {26411, {246, 166, 362, 178}, kLeftLine},
                                       {26470, {431, 166, 479, 178}, kLeftLine},
                                       {26411, {535, 166, 651, 178}, kLeftLine},
                                       {26470, {720, 166, 768, 178}, kLeftLine}};

// The left values reach to 530 (short of the right labels at 538): 33 pixels wide from 434 they
// cut off a career's money ("$412,500").
constexpr RECT kListRects[OverallTab::kLists] = {
    {247, 196, 396, 496}, {434, 196, 530, 496}, {538, 196, 707, 496}, {721, 196, 762, 496}};

// The order is fixed by StatValues: the text in row n here labels left[n], and the text in row n
// of the right table labels right[n]. Moving a row means moving it in both places.
constexpr int kLeftLabelTexts[OverallTab::kRows] = {26466, 26503, 26504, 26402, 26404, 26403,
                                                    26464, 26462, 26465, 26510, 26471, 26460};
constexpr int kRightLabelTexts[OverallTab::kRows] = {26412, 26413, 26415, 26406, 26407, 26408,
                                                     26409, 26414, 26410, 26467, 26468, 26469};

CString Float(const char* format, double value) {
  CString text;
  PrintFloat(text, format, value);
  return text;
}

// Takes a fraction, not a percentage: 0.256 becomes "25.6%".
CString Percent(float fraction) { return Float("%.1f%%", static_cast<double>(fraction) * 100.0); }

// The longest 32-bit value, "-2147483648", takes 11 characters and a terminator, so 16 bytes are
// enough.
CString Count(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return CString(text);
}

// A career golfer's winnings are its career's; any other golfer's what it
// won in skills and skins games.
unsigned Winnings(CPlayer& golfer, const PlayerStats& stats) {
  // If the cast fails in spite of the flag, control falls through to the sum of skills and skins
  // winnings.
  if (golfer.IsCareerPlayer()) {
    if (auto* career = dynamic_cast<CareerPlayer*>(&golfer))
      return static_cast<unsigned>(std::max(career->GetTotalCareerWinnings(), 0));
  }
  // One operand is widened before the addition, so the sum cannot overflow an int. A negative sum
  // becomes 0, which keeps the cast to unsigned from turning it into a huge amount.
  const long long sum = static_cast<long long>(stats.SkillsWinnings()) + stats.SkinsWinnings();
  return static_cast<unsigned>(std::clamp<long long>(sum, 0, UINT_MAX));
}

// The golfer's line: a remote golfer known by another name shows both.
std::string LineOf(CPlayer& golfer) {
  // Held as a std::string so that the comparison with the alias below compares characters, not
  // pointers. A remote golfer named "Ann" with the alias "Bob" gives "Bob / Ann"; without an alias
  // only the name is shown.
  const std::string name = golfer.GetName();
  const char* alias = golfer.GetAlias();
  if (golfer.IsRemote() && alias && name != alias) return std::string(alias) + " / " + name;
  return name;
}

// A null b counts as an empty text. The sizes are compared first because std::equal would
// otherwise read past the end of a shorter second text, and the casts are needed because
// std::tolower is undefined for negative char values.
bool SameNoCase(const std::string& a, const char* b) {
  const std::string other = b ? b : "";
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

OverallTab::OverallTab(CAnimatedDisplayShell* owner, const RECT& rect, const char* name)
    : TabShell(owner, rect),
      mHeaders{},
      mLists{},
      mBackground(nullptr),
      mGolferList(nullptr),
      mName(name ? name : ""),
      mPreselect(0) {
  mBackground = NewPagePicture(kBackgroundBitmap, 237, 184);
  for (int i = 0; i < kHeaders; ++i) {
    auto* info = new TextInfo(static_cast<DWORD>(kHeaderRows[i].text), CRect(kHeaderRows[i].rect), kHeaderPoints,
                              kHeaderRows[i].format, kWhite, CLR_NONE, true);
    mHeaders[i] = NewPageText(info);
  }
  auto* combo =
      new ComboBoxInfo("", CRect(373, 99, 645, 127), CRect(378, 104, 608, 462), kHeaderPoints, 0, kWhite, kSelectedRed);
  mGolferList = new ComboBoxShell(owner, combo, kGolferCommand, kComboButton, kComboButtonSelected, kComboBackground,
                                  nullptr, 1.0f);
  mGolferList->SetHelpTextId(kComboHelp);
  FillPlayerList();
  mGolferList->SetSelection(mPreselect, true);
  BuildLists();
}

// The controls are taken off the display before they are deleted, so that it keeps no pointer to a
// dead control. The golfers behind mGolfers are left alone.
OverallTab::~OverallTab() {
  for (AnimatedText* header : mHeaders) delete header;
  for (CListBoxShell* list : mLists) {
    RemoveControl(list);
    delete list;
  }
  RemoveControl(mGolferList);
  delete mGolferList;
  delete mBackground;
}

// All four lists get the same font size and line offset, which keeps a value level with its label.
// Only the label lists are filled here; the value lists wait for ShowPlayerStats.
void OverallTab::BuildLists() {
  for (int column = 0; column < kLists; ++column) {
    auto* info = new ListBoxInfo("", CRect(kListRects[column]), kListPoints, 0, kWhite, kWhite, true);
    info->SetLineOffset(kLineOffset);
    mLists[column] = new CListBoxShell(mOwner, info, kListCommand, 0, nullptr, 1.0f, kScrollBarGap);
    mLists[column]->SetSelectable(false);
  }
  for (int row = 0; row < kRows; ++row) {
    mLists[kLeftLabels]->AddString(static_cast<DWORD>(kLeftLabelTexts[row]));
    mLists[kRightLabels]->AddString(static_cast<DWORD>(kRightLabelTexts[row]));
  }
}

void OverallTab::FillPlayerList() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // The array is gathered only while it is empty, so a later call just writes the lines again from
  // the same golfers.
  if (mGolfers.GetSize() == 0 && settings) {
    const PlayerRefArray& selected = *settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i) {
      CPlayer* golfer = selected[i] ? selected[i]->GetPlayer() : nullptr;
      // Golfers who quit and AI groups are left out. Null references are dropped too, which is why
      // the loop over mGolfers below uses GetPlayer without a test.
      if (golfer && !golfer->IsQuitter() && !golfer->IsAIGroup()) mGolfers.Add(selected[i]);
    }
    const CRootServices* root = GetRootServices();
    // In the front end the available golfers join the selected ones; elsewhere the list holds the
    // selected golfers alone.
    if (root && root->IsInFrontEnd()) {
      const PlayerRefArray& available = *settings->GetAvailablePlayers();
      for (int i = 0; i < available.GetSize(); ++i) {
        CPlayer* golfer = available[i] ? available[i]->GetPlayer() : nullptr;
        if (golfer && !golfer->IsAIGroup()) mGolfers.Add(available[i]);
      }
    }
    // Sorting must come before the lines are added, because ShowPlayerStats uses the chosen line
    // as an index into mGolfers.
    PlayerReference::SortByAlias(&mGolfers);
  }
  mGolferList->Clear("");
  mGolferList->SetSelection(0, true);
  for (int i = 0; i < mGolfers.GetSize(); ++i) {
    const std::string line = LineOf(*mGolfers[i]->GetPlayer());
    mGolferList->AddString(line.c_str());
    // The whole line is compared, so a golfer shown as "Bob / Ann" matches only that full text, in
    // upper or lower case. Of several equal lines the last one is preselected.
    if (SameNoCase(line, mName.GetString())) mPreselect = i;
  }
}

// The index into each array is the row on the page, so every one of the kRows entries has to be
// set, in the order of the label tables.
void OverallTab::StatValues(CPlayer& golfer, CString (&left)[kRows], CString (&right)[kRows]) {
  const PlayerStats& stats = *golfer.CareerStats();
  PrintHandicap(left[0], stats.CalHandicap(), false);
  left[1] = Float("%.1f", stats.AverageScore());
  // The statistics keep drives in yards; the printer takes inches.
  PrintDistance(left[2], stats.AverageDistance() * kInchesPerYard, false);
  left[3] = Percent(stats.DriveAccuracy());
  left[4] = Percent(stats.GreensInReg());
  left[5] = Float("%.2f", stats.PuttsPerHole());
  left[6] = Percent(stats.SandSaves());
  left[7] = Count(stats.NumChipIns());
  left[8] = Percent(stats.Scramble());
  PrintAmericanMoney(left[9], Winnings(golfer, stats), false);
  left[10] = Count(stats.NumSidePoints());
  PrintPositiveNumber(left[11], stats.NumHoles());

  right[0] = Percent(stats.ParBreakers());
  right[1] = Count(stats.NumHolesInOne());
  right[2] = Count(stats.NumDoubleEagles());
  right[3] = Count(stats.NumEagles());
  right[4] = Count(stats.NumBirdies());
  right[5] = Count(stats.NumPars());
  right[6] = Count(stats.NumberBogeys());
  right[7] = Count(stats.NumberDoubleBogeys());
  right[8] = Count(stats.NumberOther());
  right[9] = Float("%.2f", stats.Par3());
  right[10] = Float("%.2f", stats.Par4());
  right[11] = Float("%.2f", stats.Par5());
}

// Both value lists are cleared before the line is checked, so an invalid line leaves no values of
// the golfer shown before.
void OverallTab::ShowPlayerStats(int line) {
  mLists[kLeftValues]->Clear("");
  mLists[kRightValues]->Clear("");
  // No line chosen (no golfer at all): the values stay empty.
  if (line < 0 || line >= mGolfers.GetSize() || !mGolfers[line] || !mGolfers[line]->GetPlayer()) return;
  CString left[kRows];
  CString right[kRows];
  StatValues(*mGolfers[line]->GetPlayer(), left, right);
  for (const CString& value : left) mLists[kLeftValues]->AddString(value.GetString());
  for (const CString& value : right) mLists[kRightValues]->AddString(value.GetString());
}

bool OverallTab::Process() {
  // The combo box was created with kGolferCommand, and that value as the state marks a new choice
  // of golfer.
  if (GetState() == kGolferCommand) ShowPlayerStats(mGolferList->GetSelection(0));
  return CGolfShell::Process();
}

bool OverallTab::Show() {
  if (!TabShell::Show()) return false;
  ShowAnimation(mBackground);
  for (AnimatedText* header : mHeaders) ShowAnimation(header);
  for (CListBoxShell* list : mLists) AddControl(list);
  AddControl(mGolferList);
  // The values are read again here, so statistics that changed while the page was hidden appear at
  // the next show.
  ShowPlayerStats(mGolferList->GetSelection(0));
  return true;
}

// Hides the elements without deleting them, so the same objects serve the next Show; the
// destructor removes the controls for good.
bool OverallTab::Hide() {
  if (!TabShell::Hide()) return false;
  HideAnimation(mBackground);
  for (AnimatedText* header : mHeaders) HideAnimation(header);
  for (CListBoxShell* list : mLists) HideControl(list);
  HideControl(mGolferList);
  return true;
}
