/*
 * Lays out a stack of level buttons with one shared list that moves to sit below the chosen
 * button. Start creates pictures, buttons and list and then calls SelectLevel, which does all the
 * placing. Later the controls' commands arrive as states in Process, which turns a button command
 * back into a level index or reads the list's selection.
 */
#include "shell/CareerLevelScreen.h"

#include "Image/Image.h"
#include "controls/HighlightBtnShell.h"
#include "controls/IconListBoxShell.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackground = 1506;
constexpr int kStripBitmap = 1018;
constexpr int kPanelBitmap = 1185;
constexpr int kStackPanelBitmap = 1186;

// The level buttons: their pictures and size.
constexpr WORD kLevelButtonNormal = 1183;
constexpr WORD kLevelButtonHighlighted = 1180;
constexpr int kLevelButtonWidth = 240;
constexpr int kLevelButtonHeight = 30;

// The list fills the room below the chosen button, short of the next one.
constexpr int kListWidth = 220;
// 256 - 8 = 248, which leaves a gap of 8 pixels above the next button.
constexpr int kListHeight = CareerLevelScreen::kListRoom - 8;
constexpr int kListFontSize = 10;
constexpr int kFirstIcon = 1472;
constexpr int kLastIcon = 1473;
constexpr int kIconOffset = 16;
constexpr int kMinimumLineHeight = 16;
constexpr int kListTrack = 1187;

}  // namespace

CareerLevelScreen::CareerLevelScreen(CShell* parent, int titleTextId)
    : CFwdBkScreen(parent, kBackground, titleTextId, kStripBitmap, RECT{0, 0, 800, 600}),
      mLevelButtons{},
      mList(nullptr),
      mPanel(nullptr),
      mStackPanel(nullptr),
      mLevel(0),
      mSelectedLine(-1) {}

CareerLevelScreen::~CareerLevelScreen() {
  // NewPicture turns automatic deletion off, so the screen has to delete both pictures itself.
  delete mPanel;
  delete mStackPanel;
}

void CareerLevelScreen::Start() {
  Init(1005);
  mPanel = NewPicture(kPanelBitmap, 312, 83, kLabelSortOrder);
  AddAnimation(mPanel);
  mStackPanel = NewPicture(kStackPanelBitmap, 29, 82, kLabelSortOrder);
  AddAnimation(mStackPanel);
  CreateLevelButtons();
  CreateList();
  // Must come last, because SelectLevel uses the list and all the buttons without checking for
  // null.
  SelectLevel(0);
}

void CareerLevelScreen::CreateLevelButtons() {
  for (int level = 0; level < kLevelCount; ++level) {
    const CRect rect(0, 0, kLevelButtonWidth, kLevelButtonHeight);
    auto* caption =
        new TextInfo(static_cast<DWORD>(kFirstLevelCaption + level), rect, 12, kCentredLine, kWhite, CLR_NONE, true);
    // Every button starts at the top of the stack; SelectLevel gives each its real place. The
    // command is 100 plus the level, so level 3 notifies 103.
    auto* info = new ButtonInfo(GetBmpInstance(), kFirstLevelCommand + level, CPoint(kStackLeft, kStackTop), rect,
                                kLevelButtonNormal, kLevelButtonHighlighted, 0, BUTTONSTATE_NORMAL);
    auto* button = new CHighlightBtnShell(this, info, nullptr, caption, false, 1.0f, 0);
    button->SetClickSound(INTERFACESOUND_CLICK);
    AddDialogControl(button);
    mLevelButtons[static_cast<std::size_t>(level)] = button;
  }
}

void CareerLevelScreen::CreateList() {
  auto* info = new ListBoxInfo("", CRect(kStackLeft, kStackTop, kStackLeft + kListWidth, kStackTop + kListHeight),
                               kListFontSize, 0, kWhite, CLR_NONE, false);
  info->SetTextColorOn(kSelectedRed, CLR_NONE);
  mList = new CIconListBoxShell(this, info, kListCommand, kFirstIcon, kLastIcon, kIconOffset, kMinimumLineHeight,
                                kListTrack, nullptr, 1.0f);
  AddControl(mList);
}

void CareerLevelScreen::SelectLevel(int level) {
  // A level out of range leaves the layout and mLevel unchanged.
  if (level < 0 || level >= kLevelCount) return;
  mLevel = level;
  for (int i = 0; i < kLevelCount; ++i) {
    // For level 1, buttons 0 and 1 stand at 82 and 120 and the list runs from 158 to 406. Button 2
    // goes to 82 + 76 + 256 = 414, just below it.
    const int below = i > level ? kListRoom : 0;
    mLevelButtons[static_cast<std::size_t>(i)]->SetPosition(kStackLeft, kStackTop + kStackStep * i + below);
  }
  const int listTop = kStackTop + kStackStep * (level + 1);
  mList->SetRect(RECT{kStackLeft, listTop, kStackLeft + kListWidth, listTop + kListHeight},
                 SIZE{kListWidth, kListHeight});
}

bool CareerLevelScreen::Process() {
  const int command = GetState();
  // Commands 100 to 104 belong to the level buttons; subtracting the first gives the level.
  if (command >= kFirstLevelCommand && command < kFirstLevelCommand + kLevelCount)
    SelectLevel(command - kFirstLevelCommand);
  else if (command == kListCommand)
    mSelectedLine = mList->GetSelection(0);
  return CFwdBkScreen::Process();
}
