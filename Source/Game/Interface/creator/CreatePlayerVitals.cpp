/*
 * Each control on this page writes straight to the golfer that the page's command addresses, so
 * nothing is held back for a later commit and the tab has no block of its own to save. Start
 * builds the controls first and fills in the golfer's values last, since the values go into
 * controls that must already exist. After that Process turns each control's command into one
 * change on the golfer. A change of hand takes a detour through the parent screen, because other
 * pages must hear of it as well. The portrait is tracked as an index into the list of picture
 * names, which the two arrows move along.
 */
#include "creator/CreatePlayerVitals.h"

#include <algorithm>
#include <numbers>

#include "Engine/Appearance.h"
#include "Engine/KernelSound.h"
#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/HostFiles.h"
#include "controls/CycleTextShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "creator/CharacterViewerShell.h"
#include "creator/PageElements.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kFrameSortOrder = 10;
constexpr int kPictureSortOrder = 11;
constexpr DWORD kArrowLabelColor = kDarkGrey;
constexpr int kNameLength = 32;
constexpr POINT kPictureAt{260, 423};
constexpr float kPictureScale = 0.7f;
// Shipped golfers' models up to here are the pros whose shirts can be changed.
constexpr int kProModelTypes = 37;
constexpr int kShirtCategory = 1;
constexpr int kShirtSubcategory = 0;
// Indexed by the choice's value, so the left-handed text has to stay at index 1, the value of
// kLeftHanded.
constexpr UINT kHandTexts[] = {29320, 29319};
// The index in this list is itself the difficulty level that is read from and written to the
// golfer.
constexpr UINT kDifficultyTexts[] = {29286, 29287, 29288, 29289};
// Must keep the order of kControlMethods: BuildChoices pairs the two lists by index.
constexpr UINT kControlTexts[] = {29277, 29278, 29279, 29280};
constexpr int kRowLeft = 315;

struct Arrow {
  int id;
  POINT at;
  WORD normal;
  WORD highlight;
};
constexpr Arrow kArrows[] = {{CreatePlayerVitals::kPreviousPicture, {225, 459}, 2807, 2806},
                             {CreatePlayerVitals::kNextPicture, {369, 459}, 2809, 2808}};

}  // namespace

CreatePlayerVitals::CreatePlayerVitals(CAnimatedDisplayShell* owner, const RECT& rect, int mode)
    : CharacterViewTabShell(owner, rect),
      mScreen(owner),
      mMode(mode),
      mPortrait(CPoint(kPictureAt), kPictureScale, kPictureSortOrder) {}

CreatePlayerVitals::~CreatePlayerVitals() {
  // The picture's frame points at the texture: the picture goes first.
  if (ShowAnimate* picture = mPortrait.Element()) {
    // The pointer leaves mAnimations before the delete, so that the base class, which is destroyed
    // after this body, finds no deleted picture in the list.
    mAnimations.erase(std::remove(mAnimations.begin(), mAnimations.end(), picture), mAnimations.end());
    delete picture;
  }
}

void CreatePlayerVitals::AddCaption(DWORD textId, const CRect& rect, unsigned format, int size) {
  AddAnimationElement(CreatorPage::NewText(CreatorPage::NewTextInfo(textId, rect, size, format)));
}

void CreatePlayerVitals::Start() {
  CharacterViewTabShell::Start();
  AddAnimationElement(CreatorPage::NewPicture(2816, 476, 140, kFrameSortOrder));
  AddCaption(31807, CRect(162, 149, 204, 159), kRightLine);
  AddAnimationElement(CreatorPage::NewPicture(2836, 207, 140, kFrameSortOrder));
  AddAnimationElement(CreatorPage::NewPicture(2835, 157, 402, kFrameSortOrder));
  BuildName();
  BuildShirtButton();
  // The search comes first because LoadPicture looks the name up in the list it fills. It shows
  // the list's first picture, which the golfer's own then replaces.
  SearchPictures();
  if (const CPlayer* golfer = command.GetPlayer()) LoadPicture(golfer->GetMugShot());
  BuildPictureArrows();
  BuildChoices();
  BuildCareerRows();
  SetInitialValues();
}

void CreatePlayerVitals::BuildName() {
  auto* info = new TextInfo("", CRect(210, 142, 410, 170), 14, kLeftLine, kBlack, kWhite, false);
  info->SetMaxLength(kNameLength);
  // A career golfer's name must be able to name a folder, any other golfer's a file, so the field
  // limits its input accordingly.
  if (command.IsCareerPlayer())
    info->DirNamesOnly(true);
  else
    info->FileNamesOnly(true);
  info->SetTextColorOn(kBlack, kWhite);
  info->SetTextColorOff(kWhite, CLR_NONE);
  mName = new CEditTextShell(mScreen, info, kNameCommand);
  mName->SetHelpTextId(20380);
  mName->SetSortOrder(CreatorPage::kOverPanels);
  const CPlayer* golfer = command.GetPlayer();
  const bool shipped = golfer && golfer->IsShippedPlayer();
  // A career golfer can be named only while he is being created (mode 2), and a shipped golfer
  // never; in those cases the field just displays the name.
  if ((command.IsCareerPlayer() && mMode != 2) || shipped) mName->Disable();
  AddControlElement(mName);
}

void CreatePlayerVitals::BuildShirtButton() {
  const CPlayer* golfer = command.GetPlayer();
  // Model types 0 to 36 get the button and 37 does not. For everyone else mShirt stays null, so
  // users of GetShirtButton must expect that.
  if (!golfer || !golfer->IsShippedPlayer() || golfer->GetModelType() >= kProModelTypes) return;
  auto* caption = CreatorPage::NewTextInfo(static_cast<DWORD>(kShirtCommand), CRect(0, 0, 171, 29), 12, kCentredLine);
  auto* info = new ButtonInfo(GetBmpInstance(), kShirtCommand, CPoint(220, 358), CRect(0, 0, 171, 29), 1433, 1432, 0,
                              BUTTONSTATE_NORMAL);
  mShirt = new CHighlightBtnShell(mScreen, info, nullptr, caption, true, 1.0f, 0);
  mShirt->SetSortOrder(CreatorPage::kOverPanels);
  AddControlElement(mShirt);
}

void CreatePlayerVitals::BuildPictureArrows() {
  const CPlayer* golfer = command.GetPlayer();
  // A shipped golfer keeps his portrait: without the arrows no step command arises, and mPrevious
  // and mNext stay null.
  if (golfer && golfer->IsShippedPlayer()) return;
  for (const Arrow& arrow : kArrows) {
    auto* label = new TextInfo(static_cast<DWORD>(29016), CRect(0, 0, 19, 22), 15, 4, kArrowLabelColor, CLR_NONE, true);
    auto* info = new ButtonInfo(GetBmpInstance(), arrow.id, CPoint(arrow.at), CRect(0, 0, 19, 22), arrow.normal,
                                arrow.highlight, 0, BUTTONSTATE_NORMAL);
    auto* button = new CHighlightBtnShell(mScreen, info, nullptr, label, true, 1.0f, 0);
    button->SetHelpTextId(20855);
    button->SetSortOrder(CreatorPage::kOverPanels);
    (arrow.id == kPreviousPicture ? mPrevious : mNext) = button;
    AddControlElement(button);
  }
}

// The command passed here is the one Process must handle when the player changes the choice.
CycleTextShell* CreatePlayerVitals::NewChoice(int command, const CRect& rect, int help) {
  auto* info = new TextInfo("", rect, 10, kLeftLine, kWhite, CLR_NONE, true);
  info->SetFont(10, "Myriad Pro", false, true, -1);
  info->SetTextColorOn(kSelectedRed, CLR_NONE);
  auto* choice = new CycleTextShell(mScreen, info, command);
  choice->SetHelpTextId(help);
  choice->SetSortOrder(CreatorPage::kOverPanels);
  AddControlElement(choice);
  return choice;
}

void CreatePlayerVitals::BuildChoices() {
  AddCaption(31794, CRect(195, 216, 310, 228), kRightLine);
  mHand = NewChoice(kHandCommand, CRect(kRowLeft, 216, 519, 228), 20847);
  for (UINT text : kHandTexts) mHand->AddStringId(text);
  const CPlayer* golfer = command.GetPlayer();
  // Only the hand is fixed for a shipped golfer; his difficulty and control method below can still
  // be changed.
  if (golfer && golfer->IsShippedPlayer()) mHand->Disable();

  AddCaption(29265, CRect(187, 241, 310, 253), kRightLine);
  mDifficulty = NewChoice(kDifficultyCommand, CRect(kRowLeft, 241, 504, 253), 20190);
  for (UINT text : kDifficultyTexts) mDifficulty->AddStringId(text);

  AddCaption(29266, CRect(187, 266, 310, 278), kRightLine);
  mControl = NewChoice(kControlCommand, CRect(kRowLeft, 266, 504, 278), 20191);
  for (std::size_t i = 0; i < std::size(kControlTexts); ++i)
    mControl->SetItemData(mControl->AddStringId(kControlTexts[i]), static_cast<int>(kControlMethods[i]));
}

// The four texts are made for every golfer, and ShowCareerInfo takes them off again when he has no
// career. That way the pointers are set whenever Show refreshes them after Start.
void CreatePlayerVitals::BuildCareerRows() {
  using namespace CreatorPage;
  mRankCaption = NewText(NewTextInfo(static_cast<DWORD>(26570), CRect(187, 291, 310, 303), 10, kRightLine));
  mPurseCaption = NewText(NewTextInfo(static_cast<DWORD>(25488), CRect(187, 316, 310, 328), 10, kRightLine));
  mRankValue = NewText(NewTextInfo("", CRect(kRowLeft, 291, 438, 303), 10, kLeftLine));
  mPurseValue = NewText(NewTextInfo("", CRect(kRowLeft, 316, 438, 328), 10, kLeftLine));
  for (Animate* text : {mRankCaption, mPurseCaption, mRankValue, mPurseValue}) AddAnimationElement(text);
  ShowCareerInfo();
}

// Needs the name field and the three choices to exist, so it runs after they are built. Without a
// golfer the difficulty and control choices are left as they were made.
void CreatePlayerVitals::SetInitialValues() {
  const char* name = command.GetName();
  mName->GetTextInfo()->SetText(name ? name : "");
  mHand->SetCurrent(command.IsLeftHanded() ? kLeftHanded : 0);
  const CPlayer* golfer = command.GetPlayer();
  if (golfer) {
    mDifficulty->SetCurrent(golfer->GetDifficultyLevel(true));
    // A method that is none of the four shows the first.
    const int method = mControl->FindItemData(static_cast<int>(golfer->GetControlMethod(true)));
    mControl->SetCurrent(method >= 0 ? method : 0);
  }
  if (CHighlightBtnShell* randomize = GetRandomizeButton()) randomize->SetHelpTextId(20840);
}

bool CreatePlayerVitals::Show() {
  const bool shown = CharacterViewTabShell::Show();
  PostCommand(CREATOR_VIEW_WHOLE_BODY);
  // Rank and purse are read again each time the page appears, not only when it is built.
  ShowCareerInfo();
  return shown;
}

bool CreatePlayerVitals::Process() {
  CPlayer* golfer = command.GetPlayer();
  switch (mState) {
    // The parent's answer to the hand command below: the golfer turns when the news comes back,
    // not when the choice is changed.
    case CREATOR_HANDEDNESS_CHANGED: ResetFacing(); break;
    case kPreviousPicture: StepPicture(-1); break;
    case kNextPicture: StepPicture(1); break;
    case kNameCommand: CommitName(); break;
    case kDifficultyCommand:
      if (golfer) golfer->SetDifficultyLevel(mDifficulty->GetCurrent());
      break;
    case kControlCommand:
      if (golfer) golfer->SetControlMethod(static_cast<DWORD>(mControl->GetCurrentItemData()));
      break;
    case kHandCommand:
      // The golfer's hand is set before the parent is told, so that a page reacting to the message
      // already reads the new one.
      command.SetLeftHanded(mHand->GetCurrent() == kLeftHanded);
      if (mParent) mParent->PostCommand(CREATOR_HANDEDNESS_CHANGED);
      break;
    case kShirtCommand: NextProShirt(); break;
    default: break;
  }
  return CharacterViewTabShell::Process();
}

void CreatePlayerVitals::Randomize() {
  if (mParent) mParent->PostCommand(CREATOR_RANDOMIZE);
}

void CreatePlayerVitals::ResetFacing() {
  // The left-handed angle is half a turn (pi, in radians) on from the present facing and so
  // depends on it, while the right-handed one is a fixed value. Before the hand choice exists the
  // golfer counts as right-handed.
  const float facing = mHand && mHand->GetCurrent() == kLeftHanded ? GetFacing() + kPi : kRightHandedFacing;
  SetFacing(facing);
  // The page's own facing and the viewer's rotation are separate values and must be set to the
  // same angle; the viewer may be absent.
  if (CharacterViewerShell* viewer = GetViewer()) viewer->SetCharacterRotation(facing);
}

void CreatePlayerVitals::ShowCareerInfo() {
  // The cast gives null both for a golfer without a career and for no golfer at all, so one test
  // covers both.
  const auto* career = dynamic_cast<const CareerPlayer*>(command.GetPlayer());
  if (!career) {
    for (Animate* text : {mRankCaption, mPurseCaption, mRankValue, mPurseValue}) mScreen->RemoveAnimation(text);
    return;
  }
  mRankValue->SetText(static_cast<DWORD>(RankTextId(career->GetRank())));
  CString purse;
  PrintAmericanMoney(purse, static_cast<unsigned>(career->GetCurrentPurse()), false);
  mPurseValue->SetText(purse);
}

void CreatePlayerVitals::CommitName() {
  CString name = mName->GetTextInfo()->Text();
  name.TrimLeft();
  name.TrimRight();
  // The trimmed text goes back into the field so that it shows exactly the name the golfer
  // receives. Empty or taken names are not turned away here.
  mName->GetTextInfo()->SetText(name);
  command.SetName(name);
}

// ---------------------------------------------------------------------------
// The portrait

void CreatePlayerVitals::SearchPictures() {
  mPictures = MugShotPicture::List();
  // With no pictures found, nothing is shown and mCurrent keeps its value.
  if (mPictures.empty()) return;
  // -1 marks that no search has been made yet; the first one starts at entry 0.
  if (mCurrent < 0) mCurrent = 0;
  LoadPicture(mPictures[static_cast<std::size_t>(mCurrent)].c_str());
}

void CreatePlayerVitals::LoadPicture(const char* name) {
  // Asked before Show, which can create the element. The element joins the page's animations once,
  // on the first picture that succeeds; later pictures reuse it.
  const bool first = !mPortrait.Element();
  if (!mPortrait.Show(name)) return;
  if (first) AddAnimationElement(mPortrait.Element());
  const auto found = std::find(mPictures.begin(), mPictures.end(), name);
  // For a name that is not listed, find returns the end and the index becomes the list's size:
  // with 5 pictures, 5. That value must not be used to index the list.
  mCurrent = static_cast<int>(found - mPictures.begin());
}

void CreatePlayerVitals::StepPicture(int step) {
  const int count = static_cast<int>(mPictures.size());
  // No pictures: the fallback stays and the arrows do nothing.
  if (count == 0) return;
  // mCurrent may equal count here, when the picture shown is not in the list. Step has to return a
  // valid index even then, because the next line uses it unchecked.
  mCurrent = MugShotPicture::Step(mCurrent, count, step);
  const std::string name = mPictures[static_cast<std::size_t>(mCurrent)];
  LoadPicture(name.c_str());
  if (mPortrait.Element()) ShowAnimation(mPortrait.Element());
  // Searching and loading only display a picture; this is the one place on the page where the
  // golfer's own portrait name changes.
  if (CPlayer* golfer = command.GetPlayer()) golfer->SetMugShot(name.c_str());
}

void CreatePlayerVitals::NextProShirt() {
  CPlayer* golfer = command.GetPlayer();
  if (!golfer) return;
  int shirt = GetCurrentProGolferShirtIndex() + 1;
  // Past the last shirt the choice starts over: with 4 shirts, index 3 steps to 4 and becomes 0.
  if (shirt >= GetNumberOfEntriesForCategoryAndSubcategoryIndex(kShirtCategory, kShirtSubcategory)) shirt = 0;
  UpdateCRaPStates(golfer->GetBody(), kShirtCategory, kShirtSubcategory, static_cast<float>(shirt), true);
}
