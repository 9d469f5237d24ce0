/*
 * Runs the advanced pages of game setup: a shared base with the option switches, and the standard,
 * skins and skills pages built on it. Start creates a page's controls, Show and Hide put them on
 * the screen and take them off, and Process reacts to the command in mState. A switch writes its
 * flag to the settings at once. The purse and its split stay in the page until WriteSkinValues or
 * WritePurse is called, so the owner has to call these before the settings are used.
 */
#include "setup/AdvancedSettingsTabs.h"

#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupPageParts.h"

namespace {

// The id names the check box and is also the command that Process compares with mState.
struct SwitchSpec {
  int id;
  DWORD flag;
  int help;
};
// Indexed by Switch, so the rows must keep that order. The handicap comes first, which lets
// BuildSwitches leave it out by starting one row later.
constexpr SwitchSpec kSwitchSpecs[CGameFlagsTab::kSwitchCount] = {
    {CGameFlagsTab::kHandicapSwitch, CGameSettings::GAMEFLAG_USE_HANDICAP, 20018},
    {CGameFlagsTab::kTournamentAudioSwitch, CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO, 20062},
    {CGameFlagsTab::kTournamentAmbienceSwitch, CGameSettings::GAMEFLAG_TOURNAMENT_AMBIENCE, 20063},
};

constexpr int kPurseLength = 9;
constexpr int kPurseHelp = 20037;
constexpr int kPurseCaption = 29660;
constexpr int kPursePicture = 1501;

// Distribution rows of the skins purse.
enum : int { kGraded, kEvenly, kByThirds };

// In a practice game every switch reads as off, whatever its flag says; the stored flag is left
// alone.
bool SwitchOn(const CGameSettings& settings, DWORD flag) {
  return settings.GameFlags().GetFlag(flag) && !settings.IsPracticeTypeGame();
}

}  // namespace

// ---------------------------------------------------------------------------
// Switches

CGameFlagsTab::CGameFlagsTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect)
    : TabShell(owner, rect), mScreen(owner), mSwitches{}, mSettings(settings) {}

// The controls are the screen's: it ends and deletes them with its children.
CGameFlagsTab::~CGameFlagsTab() = default;

// Without the handicap its slot stays null, which is why the other methods test a slot before
// using it. The boxes go downwards from the top rectangle, one step apart.
void CGameFlagsTab::BuildSwitches(const RECT& top, int step, bool withHandicap) {
  CRect rect(top);
  for (int which = withHandicap ? kHandicap : kTournamentAudio; which < kSwitchCount; ++which) {
    const SwitchSpec& spec = kSwitchSpecs[which];
    mSwitches[which] = SetupPage::NewCheckBox(mOwner, spec.id, rect, SwitchOn(*mSettings, spec.flag), spec.help);
    HoldControl(mSwitches[which]);
    rect.OffsetRect(0, step);
  }
}

void CGameFlagsTab::AddSwitches() {
  for (CheckBoxShell* box : mSwitches)
    if (box) AddControl(box);
}

void CGameFlagsTab::HideSwitches() {
  for (CheckBoxShell* box : mSwitches)
    if (box) HideControl(box);
}

// Uses both slots without a null test, so BuildSwitches must have run first.
void CGameFlagsTab::ShowTournamentSwitches(bool show) {
  for (Switch which : {kTournamentAudio, kTournamentAmbience}) {
    if (show)
      AddControl(mSwitches[which]);
    else
      HideControl(mSwitches[which]);
  }
}

// Copies from the settings to the box, the reverse of Process, and does nothing for a switch the
// page did not build.
void CGameFlagsTab::ResetSwitch(Switch which) {
  if (CheckBoxShell* box = mSwitches[which])
    box->SetButtonState(SwitchOn(*mSettings, kSwitchSpecs[which].flag) ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
}

// A handicap below zero turns the option off in the settings and locks the box unchecked; zero is
// not affected. Call it after ResetSwitch(kHandicap), as the Show methods do, because ResetSwitch
// sets the state of the same box.
void CGameFlagsTab::ApplyNegativeHandicapRule() {
  CPlayer* golfer = PlayerCommand().GetPlayer();
  if (!golfer || golfer->GetHandicap() >= 0 || !mSwitches[kHandicap]) return;
  mSettings->UseHandicap(false);
  mSwitches[kHandicap]->DisableInState(BUTTONSTATE_NORMAL);
}

void CGameFlagsTab::AddAnimations(std::initializer_list<Animate*> animations) {
  for (Animate* animation : animations) ShowAnimation(animation);
}

void CGameFlagsTab::HideAnimations(std::initializer_list<Animate*> animations) {
  for (Animate* animation : animations) HideAnimation(animation);
}

// Stores the box's present state instead of flipping the flag, so handling the same command twice
// does no harm. Slots that were not built are skipped.
bool CGameFlagsTab::Process() {
  for (int which = 0; which < kSwitchCount; ++which)
    if (mSwitches[which] && mState == kSwitchSpecs[which].id)
      mSettings->GameFlags().SetFlag(kSwitchSpecs[which].flag, mSwitches[which]->IsChecked());
  return TabShell::Process();
}

// ---------------------------------------------------------------------------
// Standard advanced page

CStandardAdvancedTab::CStandardAdvancedTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect)
    : CGameFlagsTab(owner, settings, rect) {}

void CStandardAdvancedTab::Start() {
  CGameFlagsTab::Start();
  // With a step of 31 the three boxes stand at 213, 244 and 275.
  BuildSwitches(CRect(487, 213, 506, 232), 31, true);
}

bool CStandardAdvancedTab::Show() {
  // When the base refuses, the page is already in the wanted state or cannot change, so nothing is
  // added.
  if (!TabShell::Show()) return false;
  // A named local, so that it lasts until the return and covers all the changes below.
  SetupPage::PausedAnimations paused;
  AddSwitches();
  // The boxes are read from the settings again at each showing, so a flag changed while the page
  // was hidden appears correctly.
  ResetSwitch(kHandicap);
  ApplyNegativeHandicapRule();
  ResetSwitch(kTournamentAudio);
  ResetSwitch(kTournamentAmbience);
  return true;
}

bool CStandardAdvancedTab::Hide() {
  if (!TabShell::Hide()) return false;
  SetupPage::PausedAnimations paused;
  HideSwitches();
  return true;
}

// ---------------------------------------------------------------------------
// Skins page

CSkinsAdvancedTab::CSkinsAdvancedTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect)
    : CGameFlagsTab(owner, settings, rect),
      mPurseCaption(nullptr),
      mDistributionCaption(nullptr),
      mPicture(nullptr),
      mSpreadLines{},
      mDistribution(nullptr),
      mPurseField(nullptr),
      mHoleValues{} {}

CSkinsAdvancedTab::~CSkinsAdvancedTab() {
  delete mPurseCaption;
  delete mDistributionCaption;
  delete mPicture;
  for (AnimatedText* line : mSpreadLines) delete line;
}

void CSkinsAdvancedTab::Start() {
  CGameFlagsTab::Start();
  mPurseCaption = SetupPage::NewText(SetupPage::MoneyLine(kPurseCaption, GetBetCeiling()).GetString(),
                                     CRect(282, 332, 469, 354), 38);
  mDistributionCaption = SetupPage::NewText(kDistributionList, CRect(282, 384, 469, 396), 38);
  // The lines are 20 high and start at 425, 445, 465 and 485. They stay empty until Spread fills
  // them.
  for (int i = 0; i < kSpreadLines; ++i)
    mSpreadLines[i] = SetupPage::NewText("", CRect(386, 425 + 20 * i, 660, 445 + 20 * i), 37);
  mPicture = SetupPage::NewPicture(kPursePicture, 473, 330);
  mPurseField = SetupPage::NewMoneyField(mOwner, SetupPage::MoneyText(mSettings->GetTotalSkinPurse()).GetString(),
                                         CRect(482, 332, 634, 354), kPurseLength, kPurseField, kPurseHelp);
  HoldControl(mPurseField);
  BuildSwitches(CRect(473, 200, 723, 220), 23, true);

  auto* info = new ComboBoxInfo("", CRect(473, 372, 653, 400), CRect(473, 372, 626, 546), 10, 0, kWhite, kSelectedRed);
  info->SetLineOffset(15);
  mDistribution = new ComboBoxShell(mOwner, info, kDistributionList, 1531, 1530, 1261, nullptr, 1.0f);
  mDistribution->SetHelpTextId(20036);
  // The texts must be added in the order of kGraded, kEvenly and kByThirds, because UpdatePurse
  // switches on the selected index.
  for (int text : {30065, 30066, 30067}) mDistribution->AddString(static_cast<DWORD>(text));
  mDistribution->SetSelection(kGraded, true);
  HoldControl(mDistribution);
  // Makes Process run UpdatePurse once, so the lines and hole values are filled before the player
  // edits anything.
  PostCommand(kDistributionList);
}

bool CSkinsAdvancedTab::Show() {
  if (!TabShell::Show()) return false;
  SetupPage::PausedAnimations paused;
  AddAnimations({mPurseCaption, mDistributionCaption, mPicture, mSpreadLines[0], mSpreadLines[1], mSpreadLines[2],
                 mSpreadLines[3]});
  AddControl(mPurseField);
  AddControl(mDistribution);
  AddSwitches();
  ResetSwitch(kHandicap);
  ApplyNegativeHandicapRule();
  return true;
}

bool CSkinsAdvancedTab::Hide() {
  if (!TabShell::Hide()) return false;
  SetupPage::PausedAnimations paused;
  HideAnimations({mPurseCaption, mDistributionCaption, mPicture, mSpreadLines[0], mSpreadLines[1], mSpreadLines[2],
                  mSpreadLines[3]});
  HideControl(mPurseField);
  HideControl(mDistribution);
  HideSwitches();
  return true;
}

bool CSkinsAdvancedTab::Process() {
  // Both the amount and the way of splitting it change the hole values, so either command works
  // them out anew. The base then checks the same state for the switches.
  if (mState == kPurseField || mState == kDistributionList) UpdatePurse();
  return CGameFlagsTab::Process();
}

// The amount is held to the bet ceiling before it is split. A selection outside the three rows
// leaves the earlier hole values standing.
void CSkinsAdvancedTab::UpdatePurse() {
  const int amount = SetupPage::CapMoneyField(mPurseField, GetBetCeiling());
  switch (mDistribution->GetSelection(0)) {
    case kGraded: SpreadGraded(amount); break;
    case kEvenly: SpreadEvenly(amount); break;
    case kByThirds: SpreadByThirds(amount); break;
    default: break;
  }
}

// The four values belong to holes 1 to 6, 7 to 12, 13 to 17, and 18. The texts are separate from
// them, so a split can show fewer lines than it has groups; a text id of 0 blanks its line.
void CSkinsAdvancedTab::Spread(const int (&values)[4], const int (&lineTexts)[kSpreadLines],
                               const int (&lineValues)[kSpreadLines]) {
  // Hole 12 still takes the second value, hole 13 the third, and hole 18 alone the fourth.
  for (int hole = 1; hole <= kHoles; ++hole)
    mHoleValues[hole - 1] = values[hole <= 6 ? 0 : hole <= 12 ? 1 : hole <= 17 ? 2 : 3];
  for (int i = 0; i < kSpreadLines; ++i)
    mSpreadLines[i]->SetText(lineTexts[i] ? SetupPage::MoneyLine(lineTexts[i], lineValues[i]).GetString() : "");
}

void CSkinsAdvancedTab::SpreadGraded(int amount) {
  const double purse = amount;
  // The shares add up to the whole purse: 6 x 2.5% + 6 x 5% + 5 x 7% + 20% = 100%. Each value is
  // cut to a whole number, so a purse of 100 gives 2, 5, 7 and 20, which pays out 97.
  const int values[4] = {static_cast<int>(purse * 0.025), static_cast<int>(purse * 0.05),
                         static_cast<int>(purse * 0.07), static_cast<int>(purse * 0.2)};
  Spread(values, {30069, 30070, 30071, 30072}, values);
}

void CSkinsAdvancedTab::SpreadEvenly(int amount) {
  // Whole division drops the remainder: 100 over 18 holes gives 5 each, 90 in all.
  const int each = amount / kHoles;
  Spread({each, each, each, each}, {30073, 0, 0, 0}, {each, 0, 0, 0});
}

void CSkinsAdvancedTab::SpreadByThirds(int amount) {
  // The shares are the single-precision thirds, multiplied in double precision.
  const double purse = amount;
  // The three groups of six holes share a sixth, a third and a half of the purse, so 3600 gives
  // 100, 200 and 300 a hole. Both single-precision fractions lie slightly above the exact ones,
  // which keeps an even split from being cut to one less.
  const int first = static_cast<int>(purse * static_cast<double>(0.16666667f) / 6);
  const int second = static_cast<int>(purse * static_cast<double>(0.33333334f) / 6);
  const int last = static_cast<int>(purse * 0.5 / 6);
  // The last value is passed twice, so hole 18 is worth as much as holes 13 to 17, and three lines
  // are enough.
  Spread({first, second, last, last}, {30069, 30070, 30074, 0}, {first, second, last, 0});
}

void CSkinsAdvancedTab::WriteSkinValues() {
  // Caps and splits the field's present text first, so that the stored purse and hole values come
  // from the same amount even when the last edit has not been processed.
  UpdatePurse();
  mSettings->SetTotalSkinPurse(SetupPage::ReadMoneyField(mPurseField));
  // The settings count holes from 1, the array from 0.
  for (int hole = 1; hole <= kHoles; ++hole) mSettings->SkinValue(hole, mHoleValues[hole - 1]);
}

// ---------------------------------------------------------------------------
// Skills page

CSkillsAdvancedTab::CSkillsAdvancedTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect)
    : CGameFlagsTab(owner, settings, rect),
      mPurseCaption(nullptr),
      mPicture(nullptr),
      mPrizeLines{},
      mPurseField(nullptr) {}

CSkillsAdvancedTab::~CSkillsAdvancedTab() {
  delete mPurseCaption;
  delete mPicture;
  for (AnimatedText* line : mPrizeLines) delete line;
}

void CSkillsAdvancedTab::Start() {
  CGameFlagsTab::Start();
  mPurseCaption = SetupPage::NewText(SetupPage::MoneyLine(kPurseCaption, GetBetCeiling()).GetString(),
                                     CRect(282, 309, 469, 331), 38);
  mPrizeLines[0] = SetupPage::NewText("", CRect(386, 425, 660, 445), 37);
  mPrizeLines[1] = SetupPage::NewText("", CRect(386, 445, 660, 465), 37);
  mPicture = SetupPage::NewPicture(kPursePicture, 473, 307);
  mPurseField = SetupPage::NewMoneyField(mOwner, SetupPage::MoneyText(mSettings->GetTotalSkillsPurse()).GetString(),
                                         CRect(482, 307, 656, 329), kPurseLength, kPurseField, kPurseHelp);
  HoldControl(mPurseField);
  // No handicap box on this page, so its slot stays null. The two tournament boxes stand at 226
  // and 257.
  BuildSwitches(CRect(473, 226, 773, 248), 31, false);
  // Makes Process fill the prize lines from the stored purse before the first edit.
  PostCommand(kPurseField);
}

bool CSkillsAdvancedTab::Show() {
  if (!TabShell::Show()) return false;
  SetupPage::PausedAnimations paused;
  AddAnimations({mPurseCaption, mPicture, mPrizeLines[0], mPrizeLines[1]});
  AddControl(mPurseField);
  AddSwitches();
  return true;
}

bool CSkillsAdvancedTab::Hide() {
  if (!TabShell::Hide()) return false;
  SetupPage::PausedAnimations paused;
  HideAnimations({mPurseCaption, mPicture, mPrizeLines[0], mPrizeLines[1]});
  HideControl(mPurseField);
  HideSwitches();
  return true;
}

bool CSkillsAdvancedTab::Process() {
  // Only the purse field needs work here; switch commands pass on to the base.
  if (mState == kPurseField) UpdatePurse();
  return CGameFlagsTab::Process();
}

void CSkillsAdvancedTab::UpdatePurse() { ShowPrizeLines(SetupPage::CapMoneyField(mPurseField, GetBetCeiling())); }

void CSkillsAdvancedTab::ShowPrizeLines(int amount) {
  // Both lines show the same tenth of the purse, cut to a whole number: 2505 gives 250.
  const int share = amount / 10;
  mPrizeLines[0]->SetText(SetupPage::MoneyLine(30082, share).GetString());
  mPrizeLines[1]->SetText(SetupPage::MoneyLine(30075, share).GetString());
}

// Caps the field before reading it back, so an amount above the ceiling is not stored. Only the
// total goes to the settings; the tenths are for display.
void CSkillsAdvancedTab::WritePurse() {
  UpdatePurse();
  mSettings->SetTotalSkillsPurse(SetupPage::ReadMoneyField(mPurseField));
}
