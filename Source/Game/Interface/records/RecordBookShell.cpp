/*
 * Runs the record book screen: it narrows the selected players to the profile's one career golfer,
 * builds nine pages and shows one of them at a time. Start keeps a fixed order of golfer, pages,
 * buttons and first tab, since several pages take the golfer and the first tab needs both its page
 * and its button. After that a click reaches Process as a command, TabOfCommand turns it into a
 * tab number and SelectTab swaps the pages. Pages leave through RemovePages, while OnChildLeaving
 * clears the pointers to them.
 */
#include "records/RecordBookShell.h"

#include <cstring>

#include "Image/Image.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "records/CourseTab.h"
#include "records/OverallTab.h"
#include "records/ProgressTab.h"
#include "records/SavedTabs.h"
#include "records/SummaryTab.h"
#include "records/TourneyTab.h"
#include "records/TrophyBallTab.h"
#include "records/TrophyCaseTab.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackground = 1506;
constexpr int kTitleText = 29064;
constexpr int kStripBitmap = 1018;
constexpr int kPanelBitmap = 12150;
constexpr int kPanelSortOrder = 11;
constexpr int kHelpLineRight = 686;
constexpr int kButtonX = 5;
constexpr int kFirstButtonY = 68;
// With buttons 39 high this step leaves 8 pixels between them. The ninth starts at 68 + 47 * 8 =
// 444 and ends at 483.
constexpr int kButtonStep = 47;
constexpr int kButtonWidth = 214;
constexpr int kButtonHeight = 39;
constexpr WORD kButtonNormal = 2912;
constexpr WORD kButtonHighlight = 2911;
constexpr int kCaptionPoints = 12;
const RECT kPageRect{0, 0, 800, 600};

}  // namespace

// Only notes what to open: the golfer, pages and buttons come in Start, and until then GetPage
// gives null for each tab. Opening on the overall tab is also what makes Start hide the buttons of
// the two saved tabs.
CRecordBookShell::CRecordBookShell(CShell* parent, int nextScreen, int initialTab)
    : CFwdBkScreen(parent, kBackground, kTitleText, kStripBitmap, kPageRect),
      mTabButtons{},
      mSavedPage(nullptr),
      mReplaysPage(nullptr),
      mOverallPage(nullptr),
      mCoursePage(nullptr),
      mTourneyPage(nullptr),
      mCurrentPage(nullptr),
      mTrophyBallPage(nullptr),
      mSummaryPage(nullptr),
      mProgressPage(nullptr),
      mTrophyCasePage(nullptr),
      mSelectedTabButton(nullptr),
      // The tab to open on, until the start shows it.
      mCurrentTab(initialTab),
      mPanelPicture(nullptr),
      mShowSavedTabs(initialTab != RBTAB_OVERALL),
      mCareerPlayer(nullptr) {
  SetExitCode(nextScreen);
}

CRecordBookShell::~CRecordBookShell() {
  // After End the page pointers are already null, and this second call finds nothing to remove.
  RemovePages();
  delete mPanelPicture;
}

// Searches the captions, because each tab button uses its caption id as its command: 26524 stands
// in row 2 and so gives RBTAB_OVERALL.
int CRecordBookShell::TabOfCommand(int command) {
  for (int tab = 0; tab < kTabs; ++tab)
    if (kTabRows[tab].caption == command) return tab;
  return -1;
}

// Gives null for kNoTab and other values outside the table, and for a page not yet built or
// already gone.
TabShell* CRecordBookShell::GetPage(int tab) const {
  switch (tab) {
    case RBTAB_SUMMARY: return mSummaryPage;
    case RBTAB_PROGRESS: return mProgressPage;
    case RBTAB_OVERALL: return mOverallPage;
    case RBTAB_TOURNEY: return mTourneyPage;
    case RBTAB_COURSE: return mCoursePage;
    case RBTAB_TROPHY_CASE: return mTrophyCasePage;
    case RBTAB_TROPHY_BALLS: return mTrophyBallPage;
    case RBTAB_SAVED_GAMES: return mSavedPage;
    case RBTAB_REPLAYS: return mReplaysPage;
    default: return nullptr;
  }
}

CRadioButtonShell* CRecordBookShell::GetTabButton(int tab) const {
  return tab >= 0 && tab < kTabs ? mTabButtons[tab] : nullptr;
}

// ---------------------------------------------------------------------------
// Life

void CRecordBookShell::Start() {
  if (IsStarted()) return;
  // Kept aside because mCurrentTab is reset to kNoTab before the first SelectTab.
  const int initialTab = mCurrentTab;
  Init(1005);
  if (mHelpLine) mHelpLine->GetTextInfo()->GetRect().right = kHelpLineRight;
  mPanelPicture = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(kPanelBitmap), CPoint(229, 67), 1.0f, GetBmpInstance(), nullptr),
      kPanelSortOrder, ShowAnimate::kStill, 0);
  // The destructor deletes this picture, so the animation must not delete it as well.
  mPanelPicture->AutoDelete(false);
  StartAnimation(mPanelPicture);

  if (!SelectProfileGolfer(mCareerPlayer)) {
    // Every page reads the golfer: without one there is no book to show.
    mCurrentTab = kNoTab;
    CErrorCommand().Show(static_cast<DWORD>(kNoSingleGolferText), static_cast<DWORD>(kCaptionText), MB_OK);
    OnBack();
    return;
  }
  BuildPages();
  BuildTabButtons();

  // A number outside the table, such as -1 or 9, opens the summary.
  const int tab = initialTab >= 0 && initialTab < kTabs ? initialTab : RBTAB_SUMMARY;
  // SelectTab returns at once for the tab that is already current, so with the initial tab left
  // here the first page would not be shown.
  mCurrentTab = kNoTab;
  // SelectTab changes pages only, so the button has to be marked separately.
  mTabButtons[tab]->SetButtonState(BUTTONSTATE_SELECTED);
  SelectTab(tab);
  if (!mShowSavedTabs) {
    // The two pages behind these buttons are built all the same.
    HideControl(mTabButtons[RBTAB_SAVED_GAMES]);
    HideControl(mTabButtons[RBTAB_REPLAYS]);
  }
  PlayAnimations();
}

// Moves each entry whose player is not a career golfer named like the profile to the available
// players, then counts what is left. Two golfers of the profile, or one and an empty entry, leave
// a size of 2 and give false. Entries moved out stay out even when the result is false.
bool CRecordBookShell::SelectProfileGolfer(CareerPlayer*& golfer) {
  golfer = nullptr;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return false;
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  PlayerRefArray* selected = settings->GetSelectedPlayers();
  // The index advances only past a kept entry: RemoveAt shifts the later ones down, so the next
  // one to check is then at the same index.
  for (int i = 0; i < selected->GetSize();) {
    PlayerReference* entry = selected->GetAt(i);
    CPlayer* player = entry ? entry->GetPlayer() : nullptr;
    if (!player || (player->IsCareerPlayer() && std::strcmp(player->GetName(), profile) == 0)) {
      ++i;
      continue;
    }
    // Out of the selection, the golfer is available again rather than lost.
    settings->GetAvailablePlayers()->Add(entry);
    selected->RemoveAt(i, 1);
  }
  if (selected->GetSize() != 1) return false;
  PlayerReference* entry = selected->GetAt(0);
  // A lone empty entry passes the count above but ends as null here, as does a player that is not
  // a CareerPlayer.
  golfer = entry ? dynamic_cast<CareerPlayer*>(entry->GetPlayer()) : nullptr;
  return golfer != nullptr;
}

void CRecordBookShell::BuildPages() {
  mSavedPage = new SavedTab(this, kPageRect);
  mReplaysPage = new ReplaysTab(this, kPageRect);
  mOverallPage = new OverallTab(this, kPageRect, mCareerPlayer->GetName());
  mCoursePage = new CourseTab(this, kPageRect);
  mTourneyPage = new TourneyTab(this, kPageRect, mCareerPlayer);
  mTrophyBallPage = new TrophyBallTab(this, kPageRect, mCareerPlayer);
  mSummaryPage = new SummaryTab(this, kPageRect, mCareerPlayer);
  mProgressPage = new ProgressTab(this, kPageRect, mCareerPlayer);
  mTrophyCasePage = new TrophyCaseTab(this, kPageRect, mCareerPlayer);
  // The first SelectTab calls Hide on this page before showing its own, so Hide has to cope with a
  // page that was not shown yet.
  mCurrentPage = mSavedPage;
  // The casts give the braced list a single element type, which the range loop needs.
  for (TabShell* page :
       {static_cast<TabShell*>(mSavedPage), static_cast<TabShell*>(mReplaysPage), static_cast<TabShell*>(mOverallPage),
        static_cast<TabShell*>(mCoursePage), static_cast<TabShell*>(mTourneyPage),
        static_cast<TabShell*>(mTrophyBallPage), static_cast<TabShell*>(mSummaryPage),
        static_cast<TabShell*>(mProgressPage), static_cast<TabShell*>(mTrophyCasePage)})
    AddChild(page);
}

void CRecordBookShell::BuildTabButtons() {
  for (int tab = 0; tab < kTabs; ++tab) {
    const int caption = kTabRows[tab].caption;
    const CRect box(0, 0, kButtonWidth, kButtonHeight);
    auto* info = new ButtonInfo(GetBmpInstance(), caption, CPoint(kButtonX, kFirstButtonY + kButtonStep * tab), box,
                                kButtonNormal, kButtonHighlight, 0, BUTTONSTATE_NORMAL);
    auto* label = new TextInfo(static_cast<DWORD>(caption), box, kCaptionPoints, kCentredLine, kWhite, CLR_NONE, true);
    // All nine buttons get the address of the same mSelectedTabButton, which ties them into one
    // radio group.
    mTabButtons[tab] = new CRadioButtonShell(this, info, &mSelectedTabButton, label, 1.0f, 0);
    if (tab == 0) mSelectedTabButton = mTabButtons[0];
  }
  for (CRadioButtonShell* button : mTabButtons) AddControl(button);
  for (int tab = 0; tab < kTabs; ++tab) mTabButtons[tab]->SetHelpTextId(kTabRows[tab].help);
}

int CRecordBookShell::End() {
  RemovePages();
  return CFwdBkScreen::End();
}

void CRecordBookShell::RemovePages() {
  // A page takes back the controls it built that are not on the book, so it
  // goes while the book's own controls are still alive.
  for (int tab = 0; tab < kTabs; ++tab)
    if (TabShell* page = GetPage(tab)) RemoveChild(page);
  mCurrentPage = nullptr;
}

// Clears whichever pointers name the leaving child, so that GetPage and SelectTab cannot reach a
// deleted page. The lambda is generic because the page pointers differ in type, and each is
// compared as a CShell.
void CRecordBookShell::OnChildLeaving(CShell* child) {
  auto forget = [child](auto*& page) {
    if (static_cast<CShell*>(page) == child) page = nullptr;
  };
  forget(mSavedPage);
  forget(mReplaysPage);
  forget(mOverallPage);
  forget(mCoursePage);
  forget(mTourneyPage);
  forget(mTrophyBallPage);
  forget(mSummaryPage);
  forget(mProgressPage);
  forget(mTrophyCasePage);
  if (mCurrentPage == child) mCurrentPage = nullptr;
  CFwdBkScreen::OnChildLeaving(child);
}

// ---------------------------------------------------------------------------
// Commands

bool CRecordBookShell::Process() {
  // The base class runs in every case, so a tab command is handled here and then passed on too.
  const int state = GetState();
  if (state == DIALOG_NEXT) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) settings->SetGameJustLoaded(false);
  } else if (const int tab = TabOfCommand(state); tab >= 0) {
    SelectTab(tab);
  }
  return CFwdBkScreen::Process();
}

// A tab that is current or out of range changes nothing, so clicking the selected button does not
// hide and show its page again. Otherwise the old page is hidden before the new one is shown,
// which keeps the two from overlapping.
void CRecordBookShell::SelectTab(int tab) {
  if (tab == mCurrentTab || tab < 0 || tab >= kTabs) return;
  mCurrentTab = tab;
  if (mCurrentPage) mCurrentPage->Hide();
  mCurrentPage = GetPage(tab);
  if (mCurrentPage) mCurrentPage->Show();
}

CHighlightBtnShell* CRecordBookShell::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_RIGHT);
}
