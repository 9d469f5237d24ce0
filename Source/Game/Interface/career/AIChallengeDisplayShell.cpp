/*
 * Draws the terms of a wagered round for the career golfer, shows them and turns them into game
 * settings. Start settles the opponent, the course, the rules and the stake in that order, then
 * builds the rows that print those values. Process reads the stake field each time it runs, so the
 * stake, the purse text and an accept agree on one figure. OnNext takes the money, saves the
 * golfer and passes the opponent to the settings, while OnCancel frees the opponent instead.
 * Positions are written for a screen 1024 wide and go through one scale factor.
 */
#include "career/AIChallengeDisplayShell.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Host/HostPath.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "career/PopUpButton.h"
#include "career/ScenarioGameSetup.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonFrame.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kSortOrder = 12;
constexpr int kOriginX = 300;
constexpr int kOriginY = 221;
constexpr int kPanelBitmap = 12570;
constexpr int kSecondBitmap = 12573;
constexpr WORD kButtonNormal = 21052;
constexpr WORD kButtonHighlighted = 21051;
constexpr int kTitleText = 25928;
constexpr int kDescriptionText = 25934;
constexpr DWORD kNoOpponentText = 25935;
constexpr int kRowLabels[4] = {25922, 25923, 25925, 25936};
constexpr int kStakeLabel = 25926;
constexpr int kPurseLabel = 25927;
constexpr int kRowTop = 61;
constexpr int kRowHeight = 26;
constexpr int kStakeDigits = 10;
// A draw of the opponent gives up after this many golfers it could not take.
constexpr int kMostTries = 50;

constexpr const char* kCourseTable[AIChallengeDisplayShell::kCourses] = {
    "{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}", "{CA6C3D1C-61D3-4164-8784-111111111111}",
    "{D84A2BA8-DFA2-4724-BAFD-333333333333}", "{F97D58E5-EB69-4D60-8353-777777777777}",
    "{3B6069E7-B473-40CC-8D8B-333333333333}", "{757E8475-7264-4D67-B62E-B7D9D1097979}",
    "{2B87C216-F322-49DF-8F85-111111111111}", "{3FCAE256-4BFE-40C9-BBCD-555555555555}",
    "{E1325FC4-AC08-44D1-8D96-444444444444}", "{130EFFAB-CC76-4D2D-BE04-CCCCCCCCCCCC}",
    "{36159A69-9C26-4266-AD1C-EE17B1925051}", "{417DFD20-6DA0-40F2-A49C-2F9B16C06431}",
    "{39E86BE7-CA5C-4AE6-8B5A-13F42AE4C873}", "{1905319D-3B70-4990-862D-268F03C3947D}",
    "{63ADBF15-0C95-4DA9-8DC6-F7B553345F7B}", "{044CF33F-844E-484A-A2FF-035824E7EFB2}",
    "{2ACF0A2F-5FDE-4B54-B2BA-F888D427EBC1}", "{96AE2EA9-5DAF-41ED-B3A1-D45AC0AE81BE}",
};

std::string TextOf(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text.GetString();
}

std::string Money(std::uint32_t amount) {
  CString text;
  PrintAmericanMoney(text, amount, false);
  return text.GetString();
}

// The install folder's Players\<relative>.
std::string PlayersPath(const std::string& relative) {
  char install[MAX_PATH];
  return std::string(GetInstallDir(install, sizeof install)) + "\\Players\\" + relative;
}

// Gives bare file names, so a caller must join them to the folder again. A folder that is missing
// or holds no match gives an empty list.
std::vector<std::string> GolferFiles(const std::string& folder) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*.plr").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    // A folder whose name ends in .plr matches the pattern as well and is passed over.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return files;
}

}  // namespace

AIChallengeDisplayShell::AIChallengeDisplayShell() : CGameScreen(GetRootShell(), FullScreenRect()) {
  const RECT full = FullScreenRect();
  // The layout numbers assume a width of 1024: a screen 800 wide gives 0.78125, one 2048 wide
  // gives 2.
  scale = static_cast<float>(full.right - full.left) / 1024.0f;
  courseGuid = CGUIDUtils::GUIDFromString("00000000000000000000000000000000");
}

AIChallengeDisplayShell::~AIChallengeDisplayShell() {
  // Does nothing once the settings have taken the opponent, because ApplyGameSettings clears the
  // pointer. Until then the screen owns the opponent and this releases it.
  FreeOpponent();
  delete panel;
  delete secondPicture;
  for (AnimatedText* text : {title, nameText, maxStakeText, purseLabel, description, courseValue, kindValue, pinsValue,
                             moneyValue, purseValue})
    delete text;
  for (AnimatedText* text : rowLabels) delete text;
}

CareerPlayer* AIChallengeDisplayShell::GetCareerGolfer() {
  CGameCommand game;
  CPlayer* player = game.Select(0) ? game.GetPlayer(0) : nullptr;
  // A loaded game decides alone: when its first player is not a career golfer the answer is null,
  // and the selected players are not consulted.
  if (player) return player->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(player) : nullptr;
  // In the front end no game is loaded yet: the golfer is the selected career golfer.
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
  for (int i = 0; selected && i < selected->GetSize(); ++i) {
    CPlayer* golfer = selected->GetAt(i) ? selected->GetAt(i)->GetPlayer() : nullptr;
    if (golfer && golfer->IsCareerPlayer()) return dynamic_cast<CareerPlayer*>(golfer);
  }
  return nullptr;
}

int AIChallengeDisplayShell::GetGolferMoney() {
  const CareerPlayer* golfer = GetCareerGolfer();
  // A purse below zero counts as 0, and so does a missing golfer. Start and BuildRows cast the
  // result to unsigned, where a negative amount would become a huge one.
  return golfer ? std::max(golfer->GetCurrentPurse(), 0) : 0;
}

std::uint32_t AIChallengeDisplayShell::RankStakeCap(int rank) {
  static constexpr std::uint32_t kCaps[] = {4500, 18000, 40000, 45000, 50000, 55000};
  // Ranks 0 to 5 index the table, so rank 2 gives 40000; a rank outside it gets 1000000.
  return rank >= 0 && rank <= 5 ? kCaps[rank] : 1000000;
}

const char* AIChallengeDisplayShell::RankOpponentGroup(int rank) {
  static constexpr const char* kGroups[] = {"Amateur 2", "Pro 2", "Tour 2", "Champ 2", "Champ 2", "Champ 2"};
  // The name serves ChooseOpponent twice, as the folder under Players and as the group set on the
  // golfer. A rank outside the table gets the same group as rank 0.
  return rank >= 0 && rank <= 5 ? kGroups[rank] : "Amateur 2";
}

int AIChallengeDisplayShell::DrawChallengeKind() { return random(kKinds); }

void AIChallengeDisplayShell::ChallengeKindRules(int kind, int& type, int& skill) {
  static constexpr int kSkills[kKinds] = {0, 3, 8, -1, -2};
  // A kind out of range is treated as the last one, 4. ChallengeKindName falls back to the text of
  // that same kind (25929 + 4 = 25933), so rules and caption stay in step.
  const int k = kind >= 0 && kind < kKinds ? kind : kKinds - 1;
  // Only kind 3 is match play. The others are skills play and differ in the skill value: kind 1
  // gives 3, kind 2 gives 8.
  type = k == 3 ? TYPEOFPLAY_MATCH : TYPEOFPLAY_SKILLS;
  skill = kSkills[k];
}

int AIChallengeDisplayShell::ChallengeKindName(int kind) { return kind >= 0 && kind < kKinds ? 25929 + kind : 25933; }

int AIChallengeDisplayShell::PinDifficultyName(int pins) { return pins == 1 ? 30078 : 30076; }

std::uint32_t AIChallengeDisplayShell::ParseStake(const char* text, std::uint32_t maximum) {
  // Digits only; any number past the maximum is the maximum, however long.
  std::uint64_t value = 0;
  // Reading stops at the first character that is not a digit: "12a5" gives 12, and a null or empty
  // text gives 0.
  for (const char* c = text; c && *c >= '0' && *c <= '9'; ++c) {
    value = value * 10 + static_cast<std::uint64_t>(*c - '0');
    // Testing after each digit keeps the value within ten times a 32-bit maximum plus nine, which
    // 64 bits hold easily. With a maximum of 4500, "9999" passes through 9, 99 and 999, then
    // returns 4500 at the last digit.
    if (value > maximum) return maximum;
  }
  return static_cast<std::uint32_t>(value);
}

bool AIChallengeDisplayShell::DrawCourse() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
  if (!manager) return false;
  manager->EnsureSearched();
  CCourseChecker checker;
  // A course the manager knows still has to pass the checker before it can be drawn; the null test
  // comes first because the checker is given a reference.
  const auto usable = [&checker](CourseInfoC* info) { return info && checker.CourseExists(*info); };
  std::vector<CourseInfoC*> choices;
  for (const char* text : kCourseTable) {
    CourseInfoC* info = manager->GetCourseInfo(CGUIDUtils::GUIDFromString(text));
    if (usable(info)) choices.push_back(info);
  }
  // None of the table's courses installed: any installed course will do.
  if (choices.empty()) {
    auto& list = manager->GetCourseInfoList();
    for (POSITION at = list.GetHeadPosition(); at;) {
      CourseInfoC* info = list.GetNext(at);
      if (usable(info)) choices.push_back(info);
    }
  }
  if (choices.empty()) return false;
  // Written only on success, so a false answer leaves the previous course id in place. The list is
  // not empty here, which the random index relies on.
  courseGuid = choices[static_cast<std::size_t>(random(static_cast<int>(choices.size())))]->GetGuid();
  return true;
}

// Picks files at random until one loads as a computer golfer. Each try is independent, so a file
// that failed may come up again, and the tries can run out although a usable file exists. The
// caller owns the reference returned, along with its player, and must free both as FreeOpponent
// does or hand them on.
PlayerReference* AIChallengeDisplayShell::ChooseOpponent(int rank) {
  const std::string group = RankOpponentGroup(rank);
  const std::string folder = PlayersPath(group);
  const std::vector<std::string> files = GolferFiles(folder);
  if (files.empty()) return nullptr;
  for (int tries = 0; tries < kMostTries; ++tries) {
    const std::string& file = files[static_cast<std::size_t>(random(static_cast<int>(files.size())))];
    auto* reference = new PlayerReference;
    if (reference->LoadFile((folder + "\\" + file).c_str())) {
      CPlayer* golfer = reference->GetPlayer();
      auto* computer = golfer && golfer->IsAIGolfer() ? dynamic_cast<AIGolfer*>(golfer) : nullptr;
      if (computer) {
        // The group follows the folder the golfer was drawn from, whatever the file itself loaded.
        computer->SetGroup(group.c_str());
        return reference;
      }
      // A player that loaded but is not a computer golfer is deleted through its reference before
      // the reference goes. After a failed load only the reference is deleted.
      reference->DeletePlayer();
    }
    delete reference;
  }
  return nullptr;
}

// Takes positions relative to the panel's corner and answers screen pixels. Each edge is scaled
// and cut to a whole number by itself: at 0.78125 a left of 8 becomes 308 * 0.78125 = 240.6, so
// 240. Rectangles sharing a layout edge therefore share the pixel edge too.
CRect AIChallengeDisplayShell::LayoutRect(int left, int top, int right, int bottom) const {
  return CRect(static_cast<int>((kOriginX + left) * scale), static_cast<int>((kOriginY + top) * scale),
               static_cast<int>((kOriginX + right) * scale), static_cast<int>((kOriginY + bottom) * scale));
}

// Fractions are dropped, so size 14 at a scale of 0.78125 becomes 10.
int AIChallengeDisplayShell::FontSize(int size) const { return static_cast<int>(size * scale); }

AnimatedText* AIChallengeDisplayShell::AddText(const char* text, const CRect& rect, int size, unsigned format) {
  AnimatedText* element =
      NewTextElement(new TextInfo(text, rect, FontSize(size), format, kWhite, kWhite, true), kSortOrder);
  StartAnimation(element);
  return element;
}

AnimatedText* AIChallengeDisplayShell::AddText(int textId, const CRect& rect, int size, unsigned format) {
  return AddText(TextOf(textId).c_str(), rect, size, format);
}

CHighlightBtnShell* AIChallengeDisplayShell::AddButton(int command, int x) {
  // Buttons share one row, so only x varies: decline at 272 ends at 333, 14 units short of accept
  // at 347.
  const CRect rect = LayoutRect(x, 265, x + 61, 265 + 32);
  const CSize caption(static_cast<int>(67 * scale), static_cast<int>(23 * scale));
  CHighlightBtnShell* button =
      NewPopUpButton(this, command, command, rect, caption, FontSize(14), kButtonNormal, kButtonHighlighted, scale);
  // Its faces are the swing help's close button's (91 by 21): made for this button's own place,
  // rather than drawn at the wager's scale past the button beside it.
  if (auto* face = dynamic_cast<ButtonFrame*>(button->GetFrame())) face->MakePicturesAtSize(rect.Size());
  // Over the panel, which the wager's pictures and texts share the sort order of.
  button->SetSortOrder(kSortOrder);
  AddDialogControl(button);
  return button;
}

// The wager's pictures are laid out at its scale: each is made at that size, not stretched as
// it is drawn.
Animate* AIChallengeDisplayShell::NewScaledPicture(int bitmapId, int left, int top) const {
  // Unlike LayoutRect, this does not add the panel's origin: left and top must already contain it,
  // as in BuildPanel's calls.
  Animate* picture =
      NewPicture(bitmapId, static_cast<int>(left * scale), static_cast<int>(top * scale), kSortOrder, scale);
  if (auto* frame = dynamic_cast<SurfaceFrame*>(picture->GetFrame())) frame->MakePicturesAtScale();
  return picture;
}

void AIChallengeDisplayShell::BuildPanel() {
  Init(true, 0);
  panel = NewScaledPicture(kPanelBitmap, kOriginX, kOriginY);
  StartAnimation(panel);
  secondPicture = NewScaledPicture(kSecondBitmap, kOriginX + 180, kOriginY + 164);
  StartAnimation(secondPicture);
  acceptButton = AddButton(kAcceptCommand, 347);
  cancelButton = AddButton(kDeclineCommand, 272);
  title = AddText(kTitleText, LayoutRect(8, 0, 400, 30), 22, 38);
}

// Every step that can fail comes before BuildRows and leaves through OnCancel, which also frees an
// opponent already drawn. After such an exit stakeField is still null, which is why ReadStake and
// Process test it.
void AIChallengeDisplayShell::Start() {
  CareerPlayer* golfer = GetCareerGolfer();
  if (!golfer) {
    OnCancel();
    return;
  }
  BuildPanel();
  const int rank = golfer->GetRank();
  opponent = ChooseOpponent(rank);
  if (!opponent) {
    CErrorCommand().Show(kNoOpponentText, "", 0);
    OnCancel();
    return;
  }
  // The name is kept in a member of its own because the opponent pointer is cleared when the wager
  // is accepted.
  opponentName = opponent->GetPlayer()->GetName();
  nameText = AddText(opponentName.GetString(), LayoutRect(8, 38, 406, 58), 18, 37);
  if (!DrawCourse()) {
    CErrorCommand().SelectAnotherCourse("");
    OnCancel();
    return;
  }
  // The kernel and its course manager need no null test here: DrawCourse answers true only after
  // finding both.
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CourseInfoC* course = kernel->CourseManager()->GetCourseInfo(courseGuid);
  const int kind = DrawChallengeKind();
  ChallengeKindRules(kind, typeOfPlay, skillType);
  pinDifficulty = random(2) == 0 ? 1 : 0;

  const auto money = static_cast<std::uint32_t>(GetGolferMoney());
  // The proposal is a random 13 to 20 percent of the golfer's money: a draw of 2 gives 0.15, so
  // 10000 proposes 1500.
  const double factor = (random(8) + 13) / 100.0;
  stake = static_cast<std::uint32_t>(money * factor);
  // The limit is the smaller of the rank's cap and 80 percent of the money. At rank 0 with 10000
  // that is min(4500, 8000) = 4500; with 2000 it is 1600.
  maxStake = std::min(RankStakeCap(rank), static_cast<std::uint32_t>(money * 0.8));
  // Needed when the rank's cap is below the proposal: 100000 at rank 0 proposes at least 13000 and
  // is held to 4500.
  stake = std::min(stake, maxStake);

  // Pins, stake and maximum must be settled before this call, since the rows print them. The
  // kind's row starts empty and is filled by the next line.
  BuildRows(course ? course->GetName() : "");
  kindValue->SetText(TextOf(ChallengeKindName(kind)).c_str());
  ShowDescription();
  PlayAnimations();
}

void AIChallengeDisplayShell::BuildRows(const std::string& courseName) {
  // Rows are 26 units apart and 22 high, leaving a gap of 4: row 0 spans 61 to 83, row 4 spans 165
  // to 187.
  const auto label = [this](int row) { return LayoutRect(8, kRowTop + kRowHeight * row, 175, 83 + kRowHeight * row); };
  const auto value = [this](int row) {
    return LayoutRect(182, kRowTop + kRowHeight * row, 416, 83 + kRowHeight * row);
  };
  for (int row = 0; row < 4; ++row) rowLabels[row] = AddText(kRowLabels[row], label(row), 14, 38);
  courseValue = AddText(courseName.c_str(), value(0), 14, kLeftLine);
  kindValue = AddText("", value(1), 14, kLeftLine);
  pinsValue = AddText(PinDifficultyName(pinDifficulty), value(2), 14, kLeftLine);
  moneyValue = AddText(Money(static_cast<std::uint32_t>(GetGolferMoney())).c_str(), value(3), 14, kLeftLine);
  maxStakeText = AddText(Platform::FillPlaceholders(TextOf(kStakeLabel), {Money(maxStake)}).c_str(), label(4), 14, 38);
  const CRect field = LayoutRect(182, kRowTop + kRowHeight * 4, 182 + 69, 83 + kRowHeight * 4);
  // The stake is written as bare digits rather than through Money, because ParseStake stops at the
  // first character that is not a digit and would misread a currency format.
  auto* info = new TextInfo(std::to_string(stake).c_str(), field, FontSize(14), kLeftLine, kWhite, kWhite, true);
  info->SetMaxLength(kStakeDigits);
  info->NumbersOnly(true);
  stakeField = new CEditTextShell(this, info, kStakeCommand);
  stakeField->SetSortOrder(kSortOrder);
  AddControl(stakeField);
  purseLabel = AddText(kPurseLabel, label(5), 14, 38);
  purseValue = AddText(Money(2 * stake).c_str(), value(5), 14, kLeftLine);
}

// Needs the opponent and its name in place. If the player is not an AIGolfer the three figures
// stay 0 and the text is still shown.
void AIChallengeDisplayShell::ShowDescription() {
  const auto* computer = dynamic_cast<const AIGolfer*>(opponent->GetPlayer());
  double drive = 0;
  double fairways = 0;
  double shortGame = 0;
  if (computer) {
    const float* values = computer->GetAIAbility()->values.values;
    // The average distance is converted to the units in use, and its fraction is dropped when the
    // text is filled in; the other two figures go in as they are.
    drive = StandardizeDistance(values[AI_AVERAGE_DISTANCE], InMetric());
    fairways = values[AI_DRIVING_ACCURACY];
    shortGame = values[AI_SHORT_GAME];
  }
  const std::string text = Platform::FillPlaceholders(
      TextOf(kDescriptionText), {std::string(opponentName.GetString()), static_cast<int>(drive), fairways, shortGame});
  // Starts where a seventh row would, at 61 + 156 = 217, and ends at 83 + 130 + 65 = 278.
  const int top = kRowTop + kRowHeight * 6;
  const int bottom = 83 + kRowHeight * 5 + kRowHeight * 5 / 2;
  description = AddText(text.c_str(), LayoutRect(10, top, 410, bottom), 14, 16);
}

void AIChallengeDisplayShell::ReadStake() {
  if (!stakeField) return;
  const std::uint32_t value = ParseStake(stakeField->GetTextInfo()->Text().GetString(), maxStake);
  // The purse text is rebuilt only when the number changes, not on each pass of Process.
  if (value == stake) return;
  stake = value;
  if (purseValue) purseValue->SetText(Money(2 * stake).c_str());
}

bool AIChallengeDisplayShell::Process() {
  // Comes before the command is handled, so an accept or a stake command works with what the field
  // holds now.
  ReadStake();
  switch (GetState()) {
    case kAcceptCommand: OnNext(); break;
    case kDeclineCommand: OnCancel(); break;
    case kStakeCommand:
      // Puts the held number back into the field. With a maximum of 4500, a typed 9000 already
      // counts as 4500, and this makes the field show it.
      if (stakeField) stakeField->SetText(std::to_string(stake).c_str());
      break;
    default: break;
  }
  return CGameScreen::Process();
}

bool AIChallengeDisplayShell::OnNext() {
  CareerPlayer* golfer = GetCareerGolfer();
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // All refusals come before any money moves: a screen already closing, or one without golfer,
  // opponent or settings, withdraws nothing.
  if (IsClosedForward() || IsClosedBack() || !golfer || !opponent || !settings) return false;
  ReadStake();
  // The withdrawal precedes the save so that the golfer's file holds the reduced purse.
  golfer->WithdrawMoney(static_cast<int>(stake));
  PlayerReference::SavePlayer(golfer);
  ApplyGameSettings(*settings);
  SetExitCode(APPSHELL_NEW_SESSION_PAIRING);
  return CGameScreen::OnNext();
}

void AIChallengeDisplayShell::ApplyGameSettings(CGameSettings& settings) {
  const CareerPlayer* golfer = GetCareerGolfer();
  // Doubled in 64 bits and held to the largest int, because the settings are given a signed purse.
  const int purse = static_cast<int>(std::min<std::uint64_t>(2ull * stake, std::numeric_limits<int>::max()));
  settings.MulligansAllowed(0);
  settings.GimmieDistance(0);
  settings.Tournament(false);
  settings.CountMiss(true);
  settings.ReadyPlay(false);
  settings.UseHandicap(false);
  settings.AllAdvanced(true);
  settings.TournamentAmbience(true);
  settings.CareerChallengePurse(purse);
  settings.Tee(ScenarioGameSetup::TeeForRank(golfer ? golfer->GetRank() : 0));
  settings.SuddenDeath(false);
  settings.FourRounds(false);
  settings.AllowSideBets(false);
  settings.DifficultySetting(static_cast<DifficultyLevel>(-1));
  settings.ControlMethod(0);
  // The skills purse is set only for skills play; under match play its previous value is left
  // untouched.
  if (typeOfPlay == TYPEOFPLAY_SKILLS) settings.SetTotalSkillsPurse(purse);
  settings.FlushAvailablePlayers();
  if (opponent) {
    settings.GetSelectedPlayers()->Add(opponent);
    // The settings own it now.
    opponent = nullptr;
  }
  settings.CourseGuid(courseGuid);
  settings.GameType(static_cast<PLAYGOLFTYPE>(1));
  settings.TypeOfPlay(static_cast<TYPEOFPLAY>(typeOfPlay));
  settings.UserMode(USERMODE_AI_CHALLENGE);
  settings.SetPinPlacementDifficulty(pinDifficulty);
  settings.SingleSkillType(static_cast<SKILLTYPE>(skillType));
  settings.NumSkillAttempts(3);
  const int t = typeOfPlay;
  settings.AllowPickup(t == 2 || t == 5 || t == 7 || t == 10 || t == 11 || t == 12 || t == 13);
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(18);
}

// The player goes first, while the reference can still reach it. Clearing the pointer makes a
// second call harmless, as when OnCancel is followed by the destructor.
void AIChallengeDisplayShell::FreeOpponent() {
  if (!opponent) return;
  opponent->DeletePlayer();
  delete opponent;
  opponent = nullptr;
}

// Also the way out for Start's failures, when there may be no opponent yet.
bool AIChallengeDisplayShell::OnCancel() {
  FreeOpponent();
  // A declined wager goes back to the main menu.
  SetExitCode(APPSHELL_MAIN_MENU);
  return CGameScreen::OnCancel();
}
