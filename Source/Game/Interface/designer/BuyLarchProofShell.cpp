/*
 * Builds the course drop-down, keeps Buy in step with the selected line and carries out purchases
 * paid in legend coins. FillCourseCombo gives a line its text, its course's catalogue position as
 * item data and the GUID in lineGuids; SelectedCourse compares the last two before a course is
 * used. Commands arrive in Process as the screen's state and lead to UpdateButtons,
 * BuySelectedCourse or CheckSelectedCourse. The golfer is looked up once, in the constructor, and
 * may be null: the list then still shows prices, but nothing can be bought.
 */
#include "designer/BuyLarchProofShell.h"

#include <string>

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

// Entries are found by GUID, so their order is free, but their number must match the 11 in the
// header's declaration.
const LarchProofPrice LarchProofPriceTable[11] = {
    {"{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}", 2000}, {"{757E8475-7264-4D67-B62E-B7D9D1097979}", 1000},
    {"{36159A69-9C26-4266-AD1C-EE17B1925051}", 500},  {"{366C2847-A73C-4EB4-BF6A-70C952B8C3D5}", 1000},
    {"{B4022119-084F-4005-9722-81A02D149D84}", 1000}, {"{D63F28C7-96E6-4871-BED3-B00A4BC3FF14}", 500},
    {"{F80381AC-095A-45A6-8BBF-07153BA94CBD}", 1000}, {"{98FEEEFD-79FC-4622-8F45-6A2A4F41507C}", 2000},
    {"{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}", 1000}, {"{FF76E5F5-E28A-4F6E-A3AA-E418E97CF5D0}", 500},
    {"{AF2E2192-D025-4CD6-8E70-6244CD455178}", 2000},
};

namespace {

constexpr int kSortOrder = 12;
constexpr int kTitleText = 32216;
constexpr int kCourseLabelText = 32214;
constexpr WORD kButtonNormal = 4031;
constexpr WORD kButtonLit = 4030;

// The command serves as the button's id and also as the text id of its caption. x and y are the
// top left corner; AddButton fixes the size.
struct PopUpButton {
  int command;
  int x;
  int y;
  int fontSize;
};
constexpr PopUpButton kBuy{BuyLarchProofShell::kBuyCommand, 551, 229, 8};
// OK ends where Cancel begins: at its place's 500 the two lay 9 pixels over each other.
constexpr PopUpButton kOk{BuyLarchProofShell::kOkCommand, 491, 338, 12};
// With the width of 91 from AddButton, OK covers 491 up to 582, which is this x.
constexpr PopUpButton kCancel{BuyLarchProofShell::kCancelCommand, 582, 338, 12};

// The caption rectangle is relative to the button, so it starts at 0, 0. The button is handed to
// the owner's controls, and the pop-up's destructor does not delete it.
CHighlightBtnShell* AddButton(CAnimatedDisplayShell* owner, const PopUpButton& layout) {
  const CRect size(0, 0, 91, 21);
  auto* caption = new TextInfo(static_cast<DWORD>(layout.command), size, layout.fontSize, 37, kWhite, CLR_NONE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), layout.command, CPoint(layout.x, layout.y), size, kButtonNormal,
                              kButtonLit, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(owner, info, nullptr, caption, true, 1.0f, 0);
  // Over the pop-up's background, which stands in the pop-up's own layer.
  static_cast<AnimatedButton*>(button)->SetSortOrder(kSortOrder);
  owner->AddControl(button);
  return button;
}

// Null while there is no kernel, so callers test the result before they use it.
CCourseManager* Catalogue() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager() : nullptr;
}

}  // namespace

// The stored position alone proves nothing, so the GUID decides. If a line was filled with
// position 7 and a search then puts another course ahead of it, position 7 holds a different GUID
// and the result is null.
CourseInfoC* SelectedCatalogueCourse(CListBoxShell* list, const std::vector<GUID>& lineGuids) {
  const int line = list ? list->GetSelection(0) : -1;
  CCourseManager* catalogue = Catalogue();
  if (line < 0 || static_cast<std::size_t>(line) >= lineGuids.size() || !catalogue) return nullptr;
  // Read only after the range check above, since an empty list or a missing selection gives no
  // valid line.
  const int index = list->GetItemData(line);
  CourseInfoC* course = index >= 0 ? catalogue->GetCourseInfo(index) : nullptr;
  return course && CGUIDUtils::IsEqualGuid(course->GetGuid(), lineGuids[static_cast<std::size_t>(line)]) ? course
                                                                                                         : nullptr;
}

// The pointers to screen elements start as null because the destructor deletes some of them even
// if Start never ran, and ShowCoins and UpdateButtons use null to tell that their element does not
// exist yet.
BuyLarchProofShell::BuyLarchProofShell(CShell* parent)
    : CPopUpScreen(parent, RECT{0, 0, 380, 180}),
      courseCombo(nullptr),
      player(ProfileCareerGolfer()),
      titleText(nullptr),
      backgroundPicture(nullptr),
      coinsText(nullptr),
      courseLabelText(nullptr),
      okButton(nullptr),
      cancelButton(nullptr),
      buyButton(nullptr) {}

BuyLarchProofShell::~BuyLarchProofShell() {
  delete backgroundPicture;
  delete titleText;
  delete coinsText;
  delete courseLabelText;
}

// The profile's name is the key into the settings' players. Missing settings, an unknown name and
// a golfer of another type all end in null, the last through the dynamic_cast.
CareerPlayer* BuyLarchProofShell::ProfileCareerGolfer() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  char profile[MAX_PATH];
  PlayerReference* reference =
      settings ? settings->FindPlayerNamed(GetCurrentProfile(profile, sizeof profile)) : nullptr;
  return reference ? dynamic_cast<CareerPlayer*>(reference->GetPlayer()) : nullptr;
}

int BuyLarchProofShell::GetLPPrice(const GUID* course) {
  if (!course) return 0;
  for (const LarchProofPrice& entry : LarchProofPriceTable)
    if (CGUIDUtils::IsEqualGuid(CGUIDUtils::GUIDFromString(entry.guid), *course)) return entry.price;
  return 0;
}

void BuyLarchProofShell::Start() {
  // A second build would overwrite the pointers the destructor deletes, and the first elements
  // would be lost.
  if (IsStarted()) return;
  BuildScreen(0, true);
  backgroundPicture = NewPicture(4020, 131, 156, kSortOrder);
  StartAnimation(backgroundPicture);
  titleText = NewTextElement(
      new TextInfo(static_cast<DWORD>(kTitleText), CRect(513, 165, 662, 181), 16, 6, kWhite, CLR_NONE, true),
      kSortOrder);
  StartAnimation(titleText);
  // Created empty; ShowCoins fills in the number, and is used again after a purchase.
  coinsText = NewTextElement(new TextInfo("", CRect(419, 203, 623, 215), 10, 6, kWhite, CLR_NONE, true), kSortOrder);
  ShowCoins();
  StartAnimation(coinsText);
  courseLabelText = NewTextElement(
      new TextInfo(static_cast<DWORD>(kCourseLabelText), CRect(140, 205, 251, 217), 10, 4, kWhite, CLR_NONE, true),
      kSortOrder);
  StartAnimation(courseLabelText);

  auto* info = new ComboBoxInfo("", CRect(147, 225, 551, 253), CRect(152, 230, 556, 540), 10, 0, kWhite, kSelectedRed);
  info->SetLineOffset(15);
  info->SetTextColorOn(kWhite, kSelectedRed);
  courseCombo = new ComboBoxShell(this, info, kCourseCommand, 4024, 4023, 4025, nullptr, 1.0f);
  courseCombo->SetSortOrder(kSortOrder);
  FillCourseCombo();
  AddControl(courseCombo);
  buyButton = AddButton(this, kBuy);
  okButton = AddButton(this, kOk);
  cancelButton = AddButton(this, kCancel);
  // Comes last because it needs both the filled list and the Buy button; without the button it
  // returns at once.
  UpdateButtons();
}

void BuyLarchProofShell::ShowCoins() {
  if (!coinsText) return;
  const int coins = player ? player->GetLegendCoinsAvailable() : 0;
  coinsText->SetText(Platform::FillPlaceholders(Language::TextOrMark(kCoinsText), {coins}).c_str());
}

// Rebuilds the lines from the catalogue. The drop-down and lineGuids are cleared and filled
// together, because a line's number is also the index of its GUID.
void BuyLarchProofShell::FillCourseCombo() {
  courseCombo->Clear("");
  lineGuids.clear();
  CCourseManager* catalogue = Catalogue();
  if (catalogue) {
    int position = 0;
    for (POSITION at = catalogue->GetCourseInfoList().GetHeadPosition(); at; ++position) {
      const CourseInfoC* course = catalogue->GetCourseInfoList().GetNext(at);
      if (!course || !course->InHouseCourse() || course->IsCompositeCourse()) continue;
      const GUID& guid = course->GetGuid();
      std::string mark;
      if (player && player->OwnsLPCourse(guid)) {
        mark = Language::TextOrMark(kOwnedText);
      } else {
        mark = Platform::FillPlaceholders(Language::TextOrMark(kPriceText), {GetLPPrice(&guid)});
      }
      std::string line = std::string(course->GetName() ? course->GetName() : "") + mark;
      // The mark stands at the end, so an overlong line loses its mark first: a name of 250
      // characters with a mark of 10 drops the last 5.
      if (line.size() > kMaxLine) line.resize(kMaxLine);
      const int index = courseCombo->AddString(line.c_str());
      courseCombo->SetItemData(index, position);
      lineGuids.push_back(guid);
    }
  }
  courseCombo->SetSelection(0, true);
  // Leads Process to UpdateButtons, so that Buy fits the selection of the rebuilt list.
  PostCommand(kCourseCommand);
}

CourseInfoC* BuyLarchProofShell::SelectedCourse() { return SelectedCatalogueCourse(courseCombo, lineGuids); }

bool BuyLarchProofShell::Process() {
  switch (GetState()) {
    case kOkCommand:
      // The pop-up moves on only with an installed course; otherwise the check has already shown
      // its message and the pop-up stays.
      if (CheckSelectedCourse()) OnNext();
      break;
    case kCourseCommand: UpdateButtons(); break;
    case kBuyCommand: BuySelectedCourse(); break;
    default: break;
  }
  return CPopUpScreen::Process();
}

bool BuyLarchProofShell::OnCancel() { return CPopUpScreen::OnCancel(); }

// A line without a valid course and a course that is not installed take the same path; the message
// gets an empty name when there is none.
bool BuyLarchProofShell::CheckSelectedCourse() {
  CourseInfoC* course = SelectedCourse();
  if (course && CCourseChecker().CourseExists(*course)) return true;
  CErrorCommand().SelectAnotherCourse(course && course->GetName() ? course->GetName() : "");
  return false;
}

void BuyLarchProofShell::UpdateButtons() {
  if (!buyButton) return;
  const CourseInfoC* course = SelectedCourse();
  // The price is not looked at here: Buy stays enabled for a course the golfer cannot afford, and
  // BuySelectedCourse shows the message.
  if (!course || !player || player->OwnsLPCourse(course->GetGuid()))
    buyButton->DisableInState(BUTTONSTATE_NORMAL);
  else
    buyButton->EnableInState(BUTTONSTATE_NORMAL);
}

// Checks the course, ownership and coins in that order, and changes the golfer only after all
// three have passed.
void BuyLarchProofShell::BuySelectedCourse() {
  const CourseInfoC* course = SelectedCourse();
  if (!course || !player) {
    // A search moved the courses: the lines are made again.
    FillCourseCombo();
    return;
  }
  const GUID guid = course->GetGuid();
  // An owned course is never paid for twice.
  if (player->OwnsLPCourse(guid)) {
    UpdateButtons();
    return;
  }
  const int price = GetLPPrice(&guid);
  // An exact match is enough: a price of 1000 passes with 1000 coins and is refused with 999.
  if (price > player->GetLegendCoinsAvailable()) {
    CErrorCommand().Show(kTooFewCoinsText, kCaption, MB_OK);
    return;
  }
  buyButton->DisableInState(BUTTONSTATE_NORMAL);
  // Paid only for a purchase that was recorded (the list of courses may be full).
  if (!player->BuyLPCourse(guid)) return;
  player->UseLegendCoins(price);
  const int line = courseCombo->GetSelection(0);
  FillCourseCombo();
  courseCombo->SetSelection(line, true);
  ShowCoins();
  // Saved last, so that the stored golfer has both the new course and the reduced coins.
  PlayerReference::SavePlayer(player);
}
