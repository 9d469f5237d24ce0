#include "hud/ClubIndicatorShell.h"

#include <algorithm>
#include <cstdint>

#include "Animator/FrameTickCount.h"
#include "AppShell.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Messages.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/figures/ModelManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Caddy.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "round/InRoundPackets.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/ShellRegistry.h"

namespace {

// Where each menu place stands in the menu (design pixels at scale 1): the
// lowest arc (places 0 to 4), the middle arc (5 to 9) and the top arc (10 to 13).
constexpr POINT kMenuPositions[ClubIndicatorShell::kMenuPlaces] = {
    {210, 165}, {171, 156}, {137, 155}, {99, 151}, {65, 144}, {201, 101}, {168, 96},
    {130, 85},  {89, 74},   {48, 65},   {205, 50}, {161, 31}, {112, 15},  {60, 0},
};
struct Arc {
  int first;
  int last;
  POINT offset;  // of its picture from the menu's top-left
  int reach;     // how far below a place's top a point must be to hit it
};
// Lowest, middle, top.
constexpr Arc kArcs[3] = {{0, 4, {49, 231}, 30}, {5, 9, {57, 187}, 25}, {10, 13, {51, 141}, 25}};
// The part of the menu whose points can name a club.
constexpr RECT kMenuHitRect{41, 0, 285, 305};
// The menu's background stands this far below its top-left, the items this far
// below their places.
constexpr int kMenuBackgroundY = 200;
constexpr int kItemDrop = 38;
// A point left of an item's right edge by this much still hits it.
constexpr int kItemEdge = 10;
// How far right of the putter's place, and below its top, a point hits it.
constexpr int kPutterReach = 15;
constexpr SortOrder kPutterItemOrder = 12;
// A slide the animator does not step (paused, stopped) ends this long after
// its own time.
constexpr DWORD kSlideMarginMs = 100;
// Lessons that bar the long clubs, and those in which the putter may be used.
constexpr int kShortGameLessons[] = {2, 4, 6, 7, 13, 17, 18, 19, 22};
constexpr int kPuttingLessons[] = {3, 15};
constexpr int kLockedLessons[] = {7, 17, 18};
constexpr int kLastLongClub = 7;
// Share of a full swing the tip's distance is measured at, percent.
constexpr int kTipPower = 60;
// The keys: ',' '.' '/'.
constexpr UINT kLongerKey = 188;
constexpr UINT kShorterKey = 190;
constexpr UINT kPutterKey = 191;

template <std::size_t N>
bool Contains(const int (&values)[N], int value) {
  return std::find(values, values + N, value) != values + N;
}

const CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

bool LessonIn(const int* first, const int* last) {
  const CGameSettings* settings = Settings();
  return settings && settings->IsShotLessonsGame() &&
         std::find(first, last, static_cast<int>(settings->CareerLessonType())) != last;
}

// The club is one of the n shortest before the putter, in any form.
bool AmongShortest(int club, int n) {
  const int bagClub = Engine::BaseClub(club);
  return bagClub >= ClubIndicatorShell::kPutter - n && bagClub < ClubIndicatorShell::kPutter;
}

}  // namespace

// ---------------------------------------------------------------------------
// The menu's slide

ClubIndicatorShell::MenuSlide::MenuSlide(ClubIndicatorShell* box, PassedSurfaceFrame* frame)
    : ShowAnimate(frame, kPartOrder, kStill, 0), mBox(box) {}

bool ClubIndicatorShell::MenuSlide::NextFrame(float t) {
  const bool moved = mBox->SlideStep(t);
  return ShowAnimate::NextFrame(t) || moved;
}

// ---------------------------------------------------------------------------
// Construction

ClubIndicatorShell::ClubIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_CLUB) {
  SetSuppressed(false);
  const float sx = mScaleX;
  mNameOffset = POINT{Scale(55, sx), Scale(8, sx)};
  mPictureOffset = POINT{Scale(30, sx), Scale(7, sx)};
  const int fontSize = std::max(7, Scale(10, sx));
  mClubName = NewText(0, SIZE{Scale(53, sx), Scale(16, sx)}, fontSize, fontSize, true);
  mClubPicture = NewPicture(kWoodBitmap, 0);
  mBackground = NewPicture(kBoxBitmap, 0);
  AddPart(mBackground, POINT{0, 0}, false);
  AddPart(mClubPicture, mPictureOffset, true);
  AddPart(mClubName, mNameOffset, true);

  const CPoint menuAt(MenuX(), OwnerHeight());
  mMenu = new MenuSlide(this, new SurfaceFrame(kMenuBitmap, menuAt, 1.0f, GetBmpInstance(), nullptr));
  mMenu->AutoDelete(false);
  mMenu->ChangeInterval(kSlideMs);
  for (std::size_t row = 0; row < mMenuRows.size(); ++row)
    mMenuRows[row] = NewMenuPicture(static_cast<WORD>(kFirstArcBitmap + row), kPartOrder);
  for (int club = 0; club < kClubCount; ++club)
    mClubItems[club] = NewMenuPicture(ItemBitmap(club), club == kPutter ? kPutterItemOrder : kPartOrder);
  SetBoxSize(Scale(111, sx), Scale(30, sx));
  mClosedRect = RECT{0, 0, Scale(95, sx), Scale(40, sx)};
  PlaceMenu(MenuX(), OwnerHeight());
  MoveTo(topLeft);
}

ClubIndicatorShell::~ClubIndicatorShell() {
  if (mMenuOpen) RemoveModalShell(this);
  delete mMenu;
  for (ShowAnimate* row : mMenuRows) delete row;
  for (ShowAnimate* item : mClubItems) delete item;
}

ShowAnimate* ClubIndicatorShell::NewMenuPicture(WORD bitmapId, SortOrder order) const {
  auto* picture = new ShowAnimate(new SurfaceFrame(bitmapId, CPoint(MenuX(), 0), 1.0f, GetBmpInstance(), nullptr),
                                  order, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

WORD ClubIndicatorShell::ItemBitmap(int club) const {
  return club == kPutter ? kPutterItemBitmap : static_cast<WORD>(kFirstItemBitmap + 2 * club);
}

// The menu is drawn at its own size; its place follows the screen's scale, so it stands over the
// box and inside a screen narrower than the design's.
int ClubIndicatorShell::MenuX() const { return Scale(kMenuX, mScaleX); }

int ClubIndicatorShell::OwnerHeight() {
  if (!mOwner) return mScreenHeight;
  const RECT* rect = mOwner->GetRect();
  return rect->bottom - rect->top;
}

// ---------------------------------------------------------------------------
// The player and his club

int ClubIndicatorShell::ShownClubOf(const CPlayer* player) const {
  return player ? Engine::BaseClub(player->GetClub()) : -1;
}

void ClubIndicatorShell::SetPlayer(CPlayer* player, int gameIndex, int playerIndex) {
  if (mMenuOpen) SelectClub(mCurrentClub);
  mPlayer = player;
  ShowClub(player);
  const int club = ShownClubOf(player);
  // A number that is no club (a peer's, or none yet) leaves the box's club as it was.
  if (club >= 0) {
    mCurrentClub = club;
    mChipping = Engine::IsChipForm(player->GetClub());
  }
  mMenuClubCount = 0;
  for (int candidate = kPutter; player && candidate >= 0 && mMenuClubCount < kMenuPlaces; --candidate)
    if (player->CarriesClub(candidate) && IsClubAllowed(candidate)) mMenuClubs[mMenuClubCount++] = candidate;
  mGameIndex = gameIndex;
  mPlayerIndex = playerIndex;
}

void ClubIndicatorShell::ShowClub(CPlayer* player) {
  const int club = ShownClubOf(player);
  if (club < 0) {
    mClubPicture->Hide();
    mNameText = 0;
    mClubName->SetText("");
    return;
  }
  if (club == kPutter)
    mPictureBitmap = kPutterBitmap;
  else if (club <= 1)
    mPictureBitmap = kWoodBitmap;
  else if (club <= kLastLongClub)
    mPictureBitmap = kLongClubBitmap;
  else
    mPictureBitmap = kShortClubBitmap;
  mClubPicture->SwapAnim(mPictureBitmap);
  mClubPicture->Show();
  // The names are the bag's, which holds more clubs than a round plays.
  mNameText = club == kPutter ? kPutterText : kFirstClubText + static_cast<DWORD>(Engine::BagClubOfRoundClub(club));
  // A peer's golfer shows his club without its name.
  if (player->IsRemote()) mNameText = 0;
  if (mNameText)
    mClubName->SetText(mNameText);
  else
    mClubName->SetText("");
}

// ---------------------------------------------------------------------------
// Lessons

bool ClubIndicatorShell::IsPutterBarred() {
  const CGameSettings* settings = Settings();
  return settings && settings->IsShotLessonsGame() &&
         !Contains(kPuttingLessons, static_cast<int>(settings->CareerLessonType()));
}

bool ClubIndicatorShell::IsClubAllowed(int club) {
  return club < 0 || club > kLastLongClub || !LessonIn(std::begin(kShortGameLessons), std::end(kShortGameLessons));
}

bool ClubIndicatorShell::ShowsLessonLock() {
  if (!LessonIn(std::begin(kLockedLessons), std::end(kLockedLessons))) return false;
  CErrorCommand().Show(kLessonLockText, kLessonLockCaption, MB_OK);
  return true;
}

// ---------------------------------------------------------------------------
// Changing the club

bool ClubIndicatorShell::NextClub() { return StepClub(1, IsPutterBarred() ? kPutter - 1 : kPutter); }

bool ClubIndicatorShell::PreviousClub() { return StepClub(-1, 0); }

bool ClubIndicatorShell::StepClub(int step, int end) {
  for (int club = mCurrentClub + step; mPlayer && club * step <= end * step; club += step) {
    if (mPlayer->CarriesClub(club) && IsClubAllowed(club)) {
      SelectClub(club);
      return true;
    }
  }
  return false;
}

// The chosen club goes to the session with the shot type for it; the
// controller changes the club when the level applies the packet, on this
// machine and on every peer.
void ClubIndicatorShell::SelectClub(int club) {
  CloseClubMenu();
  if (club == mCurrentClub || !Engine::IsValidClub(club) || !mPlayer) return;
  mCurrentClub = club;
  const bool onGreen = mPlayer->GetBallPosition()->OnGreen();
  const int current = static_cast<int>(mPlayer->GetShotType());
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  if (current == SHOT_PITCH && machine &&
      mPlayer->GetDistanceFromHole(false) < static_cast<float>(machine->ChippingDistance()) && !onGreen)
    mChipping = true;
  // The chipping form is what the player gets and what is sent.
  int chosen = club;
  if (mChipping && club >= Engine::CLUB_FIRST_FORMED && club != kPutter) chosen += Engine::kChipForm;

  ClubCaddie* caddie = mPlayer->GetCaddie();
  int shotType = caddie ? static_cast<int>(caddie->ChooseShotType(chosen)) : current;
  bool keep = false;
  if (current == SHOT_CHIP && AmongShortest(chosen, 4) && !onGreen)
    shotType = SHOT_CHIP;
  else if (current == SHOT_POWER && chosen != kPutter)
    shotType = SHOT_POWER;
  else if (current == SHOT_SPIN && chosen != kPutter && chosen >= Engine::CLUB_FIRST_FORMED)
    shotType = SHOT_SPIN;
  else if (current == SHOT_BUMP && chosen != kPutter)
    shotType = SHOT_BUMP;
  else if (current == SHOT_FLOP && AmongShortest(chosen, 3))
    keep = true;
  // A club chosen by hand is worth the commentary's remark on the shot.
  mPlayer->SetIgnoreSetShotTypeForCommentary(false);
  if (!onGreen && !keep) mPlayer->SetShotType(static_cast<ShotTypeE>(shotType));

  if (auto* root = dynamic_cast<CAppShell*>(GetRootShell())) {
    root->SendToSession(GM_SENDPACKET,
                        BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{shotType}, mGameIndex, mPlayerIndex));
    root->SendToSession(GM_SENDPACKET,
                        BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{chosen}, mGameIndex, mPlayerIndex));
  }
  if (mOwner) mOwner->PostCommand(HUD_REFRESH_CLUB);
}

// ---------------------------------------------------------------------------
// The menu

bool ClubIndicatorShell::OpenClubMenu() {
  if (mSuppressed || mMenuOpen) return false;
  mMenuOpen = true;
  ScriptCommand script;
  script.DisableAll(kCourseEvents);
  if (CGolfKernel* kernel = CGolfKernel::GetKernel()) kernel->ModelManager()->FlushGolferAnimations();
  // Top arc first, so the lower arcs' items stand over the arcs above them.
  const int last = mMenuClubCount - 1;
  for (int row = 2; row >= 0; --row) {
    ShowMenuPiece(mMenuRows[static_cast<std::size_t>(row)]);
    for (int place = kArcs[row].first; place <= std::min(kArcs[row].last, last); ++place) {
      ShowAnimate* item = mClubItems[mMenuClubs[place]];
      item->SwapAnim(ItemBitmap(mMenuClubs[place]));
      ShowMenuPiece(item);
    }
  }
  ShowOnDisplay(0);
  mMenu->Show();
  mHoveredClub = mCurrentClub;
  Highlight(mCurrentClub);
  if (IsPutterBarred()) mClubItems[kPutter]->Hide();
  script.EnableEvents(kInterfaceEvents);
  script.ClubSelection();
  SlideMenu(OwnerHeight(), OwnerHeight() - kMenuHeight);
  PushModalShell(this);
  return true;
}

bool ClubIndicatorShell::CloseClubMenu() {
  if (!mMenuOpen) return false;
  ScriptCommand script;
  script.EnableEvents(kInterfaceEvents);
  script.ClubChosen();
  SlideMenu(OwnerHeight() - kMenuHeight, OwnerHeight());
  mMenuOpen = false;
  RemoveModalShell(this);
  script.EnableEvents(kCourseEvents);
  // The menu slides down out of sight and is hidden at the end of the slide;
  // the box is back at its place at once.
  SetRect(mClosedRect, SIZE{mClosedRect.right - mClosedRect.left, mClosedRect.bottom - mClosedRect.top});
  CAnimationCommand().Play();
  return true;
}

void ClubIndicatorShell::ShowMenuPiece(Animate* piece) {
  if (mOwner) mOwner->StartAnimationAt(piece, 0);
  piece->Show();
}

void ClubIndicatorShell::HideMenu() {
  mMenu->Hide();
  for (ShowAnimate* row : mMenuRows) row->Hide();
  for (int place = 0; place < mMenuClubCount; ++place) mClubItems[mMenuClubs[place]]->Hide();
}

void ClubIndicatorShell::Highlight(int club) {
  if (Engine::IsValidClub(club)) mClubItems[club]->SwapAnim(static_cast<WORD>(ItemBitmap(club) + 1));
}

// The slide runs on the frame clock: the animator steps it through the
// menu's background, and Process ends one the animator does not step.
void ClubIndicatorShell::SlideMenu(int startY, int endY) {
  mSlideStart = startY;
  mSlideDelta = endY - startY;
  mSlideStartMs = GetGlobalFrameTickCount();
  mMenu->Restart(Animate::kStartAtOnce);
}

bool ClubIndicatorShell::SlideStep(float fraction) {
  if (mSlideDelta == 0) return false;
  int y = mSlideStart + mSlideDelta;
  if (fraction < 1.0f) {
    y = mSlideStart + static_cast<int>(fraction * static_cast<float>(mSlideDelta));
  } else {
    mSlideStart = y;
    mSlideDelta = 0;
  }
  if (mMenuOpen) {
    SetRect(RECT{MenuX(), y, MenuX(), y}, kMenuSize);
  } else {
    PlaceMenu(MenuX(), y);
    if (mSlideDelta == 0) HideMenu();
  }
  return true;
}

bool ClubIndicatorShell::Process() {
  if (mSlideDelta != 0 && GetGlobalFrameTickCount() - mSlideStartMs > kSlideMs + kSlideMarginMs) SlideStep(1.0f);
  return IndicatorShell::Process();
}

void ClubIndicatorShell::PlaceMenu(int x, int y) {
  const auto at = [](Animate* piece, int px, int py) {
    piece->MoveAnim(APosition(static_cast<float>(px), static_cast<float>(py), 0.0f));
  };
  at(mMenu, x, y + kMenuBackgroundY);
  for (std::size_t row = 0; row < mMenuRows.size(); ++row)
    at(mMenuRows[row], x + kArcs[row].offset.x, y + kArcs[row].offset.y);
  for (int place = 0; place < mMenuClubCount; ++place)
    at(mClubItems[mMenuClubs[place]], x + kMenuPositions[place].x, y + kMenuPositions[place].y + kItemDrop);
}

void ClubIndicatorShell::SetRect(const RECT& origin, const SIZE&) {
  if (mMenuOpen) {
    // The box is the menu while it is open; its own place is kept for the close.
    mPosition = POINT{origin.left, origin.top};
    PlaceMenu(origin.left, origin.top);
    CMoveShell::SetRect(origin, kMenuSize);
    return;
  }
  const SIZE size{mClosedRect.right - mClosedRect.left, mClosedRect.bottom - mClosedRect.top};
  mClosedRect = RECT{origin.left, origin.top, origin.left + size.cx, origin.top + size.cy};
  IndicatorShell::SetRect(origin, size);
}

bool ClubIndicatorShell::CanDrag() { return IndicatorShell::CanDrag() && !mMenuOpen; }

void ClubIndicatorShell::AttachToDisplay() {
  if (mOwner) mOwner->AddAnimation(mMenu);
}

void ClubIndicatorShell::ShowOnDisplay(int startTime) {
  if (mOwner) mOwner->StartAnimationAt(mMenu, static_cast<DWORD>(startTime));
}

void ClubIndicatorShell::HideFromDisplay(int) {
  if (mOwner) mOwner->RemoveAnimation(mMenu);
}

// ---------------------------------------------------------------------------
// Where a point hits the menu

int ClubIndicatorShell::GetClubItemWidth(int club) {
  if (club == kPutter) return 77;
  if (club == 0 || club == 1) return 65;
  if (club >= 2 && club <= kLastLongClub) return 50;
  if (club >= Engine::CLUB_FIRST_FORMED && club < kPutter) return 45;
  return 50;
}

int ClubIndicatorShell::ClubAtPoint(POINT local) const {
  if (mMenuClubCount == 0) return -1;
  const CRect hit(kMenuHitRect);
  if (!hit.PtInRect(local)) return -1;
  const int last = mMenuClubCount - 1;
  const auto hits = [&](int place, int reach) {
    const POINT at = kMenuPositions[place];
    return local.x < at.x + GetClubItemWidth(mMenuClubs[place]) - kItemEdge && local.y > at.y + reach;
  };
  // A barred putter (listed first) answers no club.
  const auto answer = [&](int place) {
    const int club = mMenuClubs[place];
    return club == kPutter && IsPutterBarred() ? -1 : club;
  };
  const Arc& lowest = kArcs[0];
  for (int place = std::min(lowest.last, last); place >= 0; --place)
    if (hits(place, lowest.reach)) return answer(place);
  if (local.x > kMenuPositions[0].x && local.y > kMenuPositions[0].y + kPutterReach) return answer(0);
  for (int row = 1; row < 3; ++row)
    for (int place = std::min(kArcs[row].last, last); place >= kArcs[row].first; --place)
      if (hits(place, kArcs[row].reach)) return answer(place);
  return -1;
}

int ClubIndicatorShell::ClubUnderPointer(POINT local) const {
  const int club = ClubAtPoint(local);
  return club >= 0 ? club : mCurrentClub;
}

// ---------------------------------------------------------------------------
// Keys and the mouse

bool ClubIndicatorShell::TakesOwnInput() {
  const CGameSettings* settings = Settings();
  return !(settings && settings->IsLoadedReplay()) && IndicatorShell::TakesOwnInput();
}

bool ClubIndicatorShell::OnKey(const ShellKeyEvent& event) {
  if (mDisabled) return false;
  if (!TakesOwnInput() || event.message != WM_KEYDOWN) return IndicatorShell::OnKey(event);
  switch (event.key) {
    case kLongerKey:
    case kShorterKey:
    case kPutterKey:
      if (ShowsLessonLock()) return IndicatorShell::OnKey(event);
      if (event.key == kLongerKey) return NextClub();
      if (event.key == kShorterKey) return PreviousClub();
      if (!IsPutterBarred()) SelectClub(kPutter);
      return true;
    default: return IndicatorShell::OnKey(event);
  }
}

bool ClubIndicatorShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (!TakesOwnInput()) return IndicatorShell::OnMouse(event);
  POINT local = event.point;
  switch (event.message) {
    case WM_MOUSEMOVE: {
      if (!mMenuOpen) {
        const CRect box(mPosition, CSize(mBoxWidth, mBoxHeight));
        mBackground->SwapAnim(box.PtInRect(event.point) ? kBoxBitmap : kBoxAwayBitmap);
        return IndicatorShell::OnMouse(event);
      }
      const int club = ClubUnderPointer(ParentToLocalPoint(local));
      if (club == mHoveredClub) return IndicatorShell::OnMouse(event);
      PlaySound(INTERFACESOUND_HIGHLIGHT);
      if (Engine::IsValidClub(mHoveredClub)) mClubItems[mHoveredClub]->SwapAnim(ItemBitmap(mHoveredClub));
      Highlight(club);
      mHoveredClub = club;
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (ShowsLessonLock()) return IndicatorShell::OnMouse(event);
      if (mMenuOpen)
        SelectClub(ClubUnderPointer(ParentToLocalPoint(local)));
      else
        OpenClubMenu();
      return true;
    case WM_MOUSEWHEEL:
      if (ShowsLessonLock()) return IndicatorShell::OnMouse(event);
      if (event.wheelDelta < 0)
        NextClub();
      else if (event.wheelDelta > 0)
        PreviousClub();
      return IndicatorShell::OnMouse(event);
    default: return IndicatorShell::OnMouse(event);
  }
}

// ---------------------------------------------------------------------------
// The tool tip: what the club under the pointer sends the ball

int ClubIndicatorShell::TipClubAt(POINT point) {
  if (!mMenuOpen) return mCurrentClub;
  const int club = ClubAtPoint(ParentToLocalPoint(point));
  if (club < 0 || mPlayer == nullptr) return club;
  // A golfer who holds his clubs for a chip is told the chipping form's reach.
  const bool chipForm =
      static_cast<int>(mPlayer->GetShotType()) == SHOT_CHIP_FORM || Engine::IsChipForm(mPlayer->GetClub());
  return chipForm && club >= Engine::CLUB_FIRST_FORMED && club != kPutter ? club + Engine::kChipForm : club;
}

bool ClubIndicatorShell::GetToolTipText(POINT point, CString& text) {
  if (!mPlayer || !mPlayer->DoDisplayGrid() || mPlayer->IsRemote()) return false;
  const int club = TipClubAt(point);
  if (mMenuOpen && club < 0) return false;
  if (club == kPutter) {
    if (mMenuOpen && IsPutterBarred())
      text.Empty();
    else
      GetString(kPutterText, text);
    return true;
  }
  // The reach of the club as the player would swing it: a ball made for the
  // measure only, never given to him.
  CGolfBall ball(mPlayer, true, false);
  PrintLongDistance(text, ball.ClubDistanceTest(club, kTipPower), false);
  return true;
}
