/*
 * Builds one attribute row of the creator page and trades its level against the golfer's purse. A
 * press on a trade button arrives as a command in Process, which calls SellLevel or BuyLevel;
 * these set the attribute, redraw the row through ShowLevel, move the money and finish in
 * AfterTrade. The level on entry is fixed at construction and decides whether a trade counts at
 * half or full price. The row owns its texts, bars and buttons, and only lends them to the display
 * while it is shown.
 */
#include "creator/AttributeBarShell.h"

#include "Image/Image.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "creator/AttributeLevelCost.h"
#include "creator/CreatePlayerAttributes.h"
#include "creator/PageElements.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SoundCommand.h"
#include "records/LessonLevels.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ProgressBar.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr int kLevelFormat = 31813;
constexpr const char* kOutOfHundred = "/100";
constexpr int kShortOfMoney = 31679;
constexpr int kSellHeldLevel = 31680;
constexpr int kMessageCaption = 24000;
constexpr int kCanTakeLesson = 31941;
constexpr int kLessonNeedsMore = 31942;
constexpr int kNewShotCaption = 31940;
constexpr DWORD kOkButton = 0;
constexpr DWORD kYesNoButtons = 4;
constexpr int kHeldBarPicture = 2844;
constexpr int kCurrentBarPicture = 2846;
constexpr int kLessonTypes = 24;

// fromCentre places the button's left edge relative to the middle of the row. With buttons 25
// wide, -100 and 75 span -100 to -75 and 75 to 100, the same distance on both sides of the label.
struct TradeButton {
  int id;
  int fromCentre;
  WORD normal;
  WORD highlight;
  int help;
};
constexpr TradeButton kMinus{AttributeBarShell::kSellCommand, -100, 2807, 2806, 20540};
constexpr TradeButton kPlus{AttributeBarShell::kBuyCommand, 75, 2809, 2808, 20541};

// Null when the current player is not a career golfer; the row then shows level 0 and has no
// buttons.
CareerPlayer* CommandGolfer() { return dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer()); }

CHighlightBtnShell* NewTradeButton(CAnimatedDisplayShell* owner, const TradeButton& spec, int centre, int top) {
  auto* info = new ButtonInfo(GetBmpInstance(), spec.id, CPoint(centre + spec.fromCentre, top + 5), CRect(0, 0, 25, 25),
                              spec.normal, spec.highlight, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(owner, info, nullptr, nullptr, true, 1.0f, 0);
  button->SetHelpTextId(spec.help);
  button->SetSortOrder(CreatorPage::kOverPanels);
  return button;
}

}  // namespace

// mEntryLevel is initialised by GetLevel, which reads mGolfer and mType. Members are initialised
// in the order of their declaration, so those two must stay declared before it.
AttributeBarShell::AttributeBarShell(CAnimatedDisplayShell* owner, CreatePlayerAttributes* tab, const RECT& rect,
                                     AttributeType type)
    : CAnimatedControlShell(owner), mGolfer(CommandGolfer()), mType(type), mTab(tab), mEntryLevel(GetLevel()) {
  SetRect(rect, SIZE{rect.right - rect.left, rect.bottom - rect.top});
  const int centre = (rect.left + rect.right) / 2;
  const int top = rect.top;
  using namespace CreatorPage;
  mLabel = NewText(NewTextInfo(static_cast<DWORD>(AttributeTypeTextId(type)),
                               CRect(centre - 50, top + 5, centre + 50, top + 30), 10, kCentredLine));
  mLevelText = NewText(NewTextInfo("", CRect(rect.right - 130, top + 5, rect.right - 10, top + 30), 10, kRightLine));
  UpdateLevelText();
  // Without the buttons both pointers stay null, which is why each loop over them tests for null.
  if (mGolfer && !mGolfer->IsShippedPlayer() && !mGolfer->IsCreatedPro()) {
    mMinus = NewTradeButton(owner, kMinus, centre, top);
    mPlus = NewTradeButton(owner, kPlus, centre, top);
  }
  mCurrentBar = new ProgressBar(kCurrentBarPicture, rect.left, top + 31, rect.left + kBarWidth, top + 62, 0,
                                CareerPlayer::kMaxAttribute, mEntryLevel);
  mHeldBar = new ProgressBar(kHeldBarPicture, rect.left, top + 31, rect.left + kBarWidth, top + 62, 0,
                             CareerPlayer::kMaxAttribute, mEntryLevel);
  mCurrentBar->SetSortOrder(CreatorPage::kOverPanels);
  // One step above the current bar, so that the part held on entry stays visible over it.
  mHeldBar->SetSortOrder(CreatorPage::kOverPanels + 1);
  // The destructor deletes both bars, so they must not delete themselves.
  for (ProgressBar* bar : {mCurrentBar, mHeldBar}) bar->AutoDelete(false);
}

AttributeBarShell::~AttributeBarShell() {
  for (CHighlightBtnShell* button : {mMinus, mPlus}) {
    if (!button) continue;
    // A button the display still holds is taken off it before being deleted, so the display keeps
    // no pointer to a dead control.
    if (button->IsChild()) mOwner->RemoveControl(button, false);
    delete button;
  }
  delete mLabel;
  delete mLevelText;
  delete mHeldBar;
  delete mCurrentBar;
}

int AttributeBarShell::GetLevel() const { return mGolfer ? mGolfer->GetAttributeVal(mType) : 0; }

int AttributeBarShell::GetLevelCost(int targetLevel) { return AttributeLevelCost(targetLevel); }

void AttributeBarShell::ShowOnDisplay(int) {
  MarkShown();
  mOwner->StartAnimationAt(mLabel, 0);
  mOwner->StartAnimationAt(mLevelText, 0);
  // The held bar is drawn over the current one.
  for (ProgressBar* bar : {mCurrentBar, mHeldBar}) {
    mOwner->StartAnimation(bar);
    bar->Show(true);
  }
  for (CHighlightBtnShell* button : {mMinus, mPlus}) {
    if (!button) continue;
    mOwner->InsertControl(button, true);
    // Makes this row the receiver of the button's command, which Process then finds in mState.
    button->SetNotifyTarget(this);
  }
}

void AttributeBarShell::HideFromDisplay(int) {
  MarkHidden();
  mOwner->RemoveAnimation(mLabel);
  mOwner->RemoveAnimation(mLevelText);
  for (ProgressBar* bar : {mCurrentBar, mHeldBar}) bar->Show(false);
  for (CHighlightBtnShell* button : {mMinus, mPlus})
    if (button) mOwner->HideControl(button);
}

bool AttributeBarShell::Process() {
  switch (mState) {
    case kSellCommand: SellLevel(); break;
    // BuyLevel is virtual, so a shot-mastery row runs its own version from here.
    case kBuyCommand: BuyLevel(); break;
    default: break;
  }
  return CShell::Process();
}

void AttributeBarShell::UpdateLevelText() {
  CString text;
  text.Format(static_cast<UINT>(kLevelFormat), GetLevel());
  text += kOutOfHundred;
  mLevelText->SetText(text);
}

// The text is read back from the golfer, so the attribute must be set before this call. With an
// entry level of 40, buying 41 moves only the current bar; selling down to 39 moves both, and
// buying 40 again brings both back.
void AttributeBarShell::ShowLevel(int level) {
  UpdateLevelText();
  mCurrentBar->Update(level);
  if (level <= mEntryLevel) mHeldBar->Update(level);
}

// Shows the purse as it stands, so the money must have moved already. The golfer must not be null,
// which both callers check first.
void AttributeBarShell::AfterTrade() {
  if (mTab) mTab->SetPurseText(static_cast<unsigned>(mGolfer->GetCurrentPurse()));
  CSoundCommand().Play(INTERFACESOUND_PURCHASE);
}

bool AttributeBarShell::BuyLevel() {
  if (!mGolfer) return false;
  const int target = GetLevel() + 1;
  if (target > CareerPlayer::kMaxAttribute) return false;
  int price = GetLevelCost(target);
  // Buying back a level held on entry costs half: with an entry level of 40, going from 39 to 40
  // costs 7200 / 2 = 3600, while 41 costs the full 13200. A purse that equals the price is enough.
  if (target <= mEntryLevel) price /= 2;
  if (mGolfer->GetCurrentPurse() < price) {
    CErrorCommand().Show(static_cast<DWORD>(kShortOfMoney), static_cast<DWORD>(kMessageCaption), kOkButton);
    return false;
  }
  mGolfer->SetAttributeVal(mType, target);
  ShowLevel(target);
  mGolfer->WithdrawMoney(price);
  AfterTrade();
  return true;
}

void AttributeBarShell::SellLevel() {
  if (!mGolfer) return;
  const int level = GetLevel();
  const int target = level - 1;
  if (target < 0) return;
  // The refund follows the level given up, not the one reached. With an entry level of 40, selling
  // 41 returns the full 13200 and selling 40 returns 3600.
  int refund = GetLevelCost(level);
  if (target < mEntryLevel) {
    // Asks only on the step from the entry level to the one below it; further steps down do not
    // ask, but buying back up to the entry level and selling again does.
    if (target == mEntryLevel - 1 && CErrorCommand().Show(static_cast<DWORD>(kSellHeldLevel),
                                                          static_cast<DWORD>(kMessageCaption), kYesNoButtons) == IDNO)
      return;
    refund /= 2;
  }
  mGolfer->SetAttributeVal(mType, target);
  ShowLevel(target);
  mGolfer->DepositMoney(refund);
  AfterTrade();
}

bool ShotMasteryBarShell::BuyLevel() {
  // Success also means that the golfer is not null, which the loop relies on.
  if (!AttributeBarShell::BuyLevel()) return false;
  const int level = GetLevel();
  for (int i = 0; i < kLessonTypes; ++i) {
    const auto lesson = static_cast<LESSONTYPE>(i);
    // The loop does not stop at a match, since several lessons may require the same level; each
    // one the golfer lacks gets its own message.
    if (GetLessonRequiredLevel(i) != level || mGolfer->HasShotType(lesson)) continue;
    CString name;
    name.LoadString(static_cast<UINT>(LessonTypeTextId(lesson)));
    CString message;
    message.Format(static_cast<UINT>(IsLessonAvailable(i, *mGolfer) ? kCanTakeLesson : kLessonNeedsMore),
                   name.GetString());
    CErrorCommand().Show(message.GetString(), static_cast<DWORD>(kNewShotCaption), kOkButton);
  }
  return true;
}
