/*
 * Shows the golfer in a 3-D viewer and moves him between fixed camera views. A command in mState
 * picks a view, a turn or Randomize. Each view runs EnterView for the state and pose, then Place
 * or PlaceOnJoint for the viewer, then Finish for the body's flags and the idle motions. Those
 * motions, the view state and the facing are statics, so what one page sets the next one finds.
 * Start must come first: without a viewer nothing is placed.
 */
#include "creator/CharacterViewTabShell.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Image/Image.h"
#include "Win32/DrawTextFlags.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CharacterViewerShell.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "scene/course/BodyC.h"
#include "scene/course/Camera.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr unsigned kRotateLabelFormat = DT_VCENTER;
constexpr int kCaptionText = 31806;
// The caption fills the gap between the rotate buttons: the left one ends at 534 + 23 = 557 and
// the right one starts at 708, the caption's right edge.
constexpr RECT kCaptionRect{561, 504, 708, 526};
constexpr int kRotateLabelText = 29016;
constexpr int kRandomizeText = 38162;
constexpr SortOrder kRandomizeOrder = 11;
// The whole golfer, a little below the eye and a few yards off.
constexpr float kWholeBodyY = -50.0f;
constexpr float kWholeBodyZ = 182.0f;
// The joints the head and hand views frame.
constexpr const char* kHeadJoint = "Head";
// The close view of the head: how much of the viewer's height and width it fills, and how far the
// head stands from the viewer's eye without a figure to measure.
constexpr float kHeadCloseShare = 0.7f;
constexpr float kHeadCloseZ = 22.0f;
constexpr const char* kHandJoint = "HandL";

struct RotateButton {
  int id;
  POINT at;
  SIZE size;
  WORD normal;
  WORD highlight;
};
constexpr RotateButton kRotateButtons[2] = {{CREATOR_ROTATE_LEFT, {534, 504}, {23, 22}, 2807, 2806},
                                            {CREATOR_ROTATE_RIGHT, {708, 504}, {19, 22}, 2809, 2808}};

// The framing of the posed body by the golfer's build.
std::pair<float, float> PosedFraming(int build) {
  // The pair is y, then z, as Place takes them: build 2 stands at 40 and 19, and a build outside 0
  // to 5 at 40 and 40.
  switch (build) {
    case 0:
    case 1: return {46.0f, 17.0f};
    case 2:
    case 3: return {40.0f, 19.0f};
    case 4: return {37.0f, 22.0f};
    case 5: return {35.0f, 20.0f};
    default: return {40.0f, 40.0f};
  }
}

// Motions 0 to 21 without 8, so 21 entries; the other views allow motion 0 alone.
std::vector<int> WholeBodyIdleMotions() {
  std::vector<int> motions;
  for (int motion = 0; motion <= 21; ++motion)
    if (motion != 8) motions.push_back(motion);
  return motions;
}

}  // namespace

CharacterViewTabShell::CharacterViewTabShell(CAnimatedDisplayShell* owner, const RECT& rect)
    : BaseTabShell(owner, rect) {
  // The state outlives the page that set it. Were it still kHead here, ViewHead would return at
  // once and leave the new viewer at the whole-body place Start gave it.
  gViewState = kNoView;
}

CharacterViewTabShell::~CharacterViewTabShell() = default;

void CharacterViewTabShell::ResetProcessState() {
  gViewState = kNoView;
  gFacing = kRightHandedFacing;
  gIdleMotions.clear();
}

void CharacterViewTabShell::Start() {
  mViewer = new CharacterViewerShell(kViewerRect);
  // Adding the viewer starts it and so creates its animation; a rotation or position set earlier
  // would be lost.
  AddChild(mViewer);
  // A right-hander starts at pi / 2 (90 degrees), a left-hander at pi more (270 degrees); the
  // facing of an earlier page is overwritten.
  gFacing = kRightHandedFacing + (command.IsLeftHanded() ? kPi : 0.0f);
  mViewer->SetCharacterRotation(gFacing);
  mViewer->SetCharacterPosition(0.0f, kWholeBodyY, kWholeBodyZ);
  AddAnimationElement(new AnimatedText(
      new TextInfo(static_cast<DWORD>(kCaptionText), CRect(kCaptionRect), 10, kCentredLine, kWhite, CLR_NONE, true)));
  for (const RotateButton& spec : kRotateButtons) {
    auto* label = new TextInfo(static_cast<DWORD>(kRotateLabelText), CRect(0, 0, spec.size.cx, spec.size.cy), 15,
                               kRotateLabelFormat, kWhite, CLR_NONE, true);
    auto* info = new ButtonInfo(GetBmpInstance(), spec.id, CPoint(spec.at), CRect(0, 0, spec.size.cx, spec.size.cy),
                                spec.normal, spec.highlight, 0, BUTTONSTATE_NORMAL);
    AddControlElement(new CContinuousActionBtn(mOwner, info, nullptr, label, true, 1.0f, 0));
  }
  auto* caption =
      new TextInfo(static_cast<DWORD>(kRandomizeText), CRect(0, 0, 118, 32), 10, kCentredLine, kWhite, kWhite, true);
  auto* info = new ButtonInfo(GetBmpInstance(), CREATOR_RANDOMIZE, CPoint(10, 476), CRect(0, 0, 118, 32), 1430, 1429, 0,
                              BUTTONSTATE_NORMAL);
  mRandomize = new CHighlightBtnShell(mOwner, info, nullptr, caption, true, 1.0f, 0);
  mRandomize->SetSortOrder(kRandomizeOrder);
  AddControlElement(mRandomize);
}

bool CharacterViewTabShell::Show() {
  if (mViewer) mViewer->AddCharacter();
  return BaseTabShell::Show();
}

bool CharacterViewTabShell::Hide() {
  if (mViewer) mViewer->RemoveCharacter();
  return BaseTabShell::Hide();
}

bool CharacterViewTabShell::Process() {
  switch (mState) {
    case CREATOR_RANDOMIZE: Randomize(); break;
    case CREATOR_VIEW_WHOLE_BODY: ViewWholeBody(); break;
    case CREATOR_VIEW_HEAD: ViewHead(); break;
    case CREATOR_ROTATE_LEFT: RotateLeft(); break;
    case CREATOR_ROTATE_RIGHT: RotateRight(); break;
    default: break;
  }
  return CGolfShell::Process();
}

// ---------------------------------------------------------------------------
// Views

Golfer* CharacterViewTabShell::Body() {
  CPlayer* golfer = command.GetPlayer();
  return golfer ? golfer->GetBody() : nullptr;
}

bool CharacterViewTabShell::IsLefty() {
  const CPlayer* golfer = command.GetPlayer();
  return golfer && golfer->GetPlayerTraits()->body.IsLeftHanded();
}

// A skipped view leaves before the state or pose is touched, so its caller must return too and
// place nothing. The state is recorded even when there is no body to pose.
bool CharacterViewTabShell::EnterView(int state, bool skipWhenCurrent, bool spreadArms) {
  if (skipWhenCurrent && gViewState == state) return false;
  gViewState = state;
  if (Golfer* body = Body()) body->EnableSpreadArmsPose(spreadArms);
  return true;
}

void CharacterViewTabShell::Place(float x, float y, float z, float rotation) {
  if (!mViewer) return;
  mViewer->SetCharacterPosition(x, y, z);
  mViewer->SetCharacterRotation(rotation);
}

// Stands the golfer at the origin in his final rotation before measuring the joint, then lowers
// him by its height and 1.5 more. A joint 60 up gives y = -61.5, so it ends 1.5 below the eye.
// Without a golfer the height counts as 0.
void CharacterViewTabShell::PlaceOnJoint(const char* joint, float x, float z, float rotation) {
  Place(0.0f, 0.0f, 0.0f, rotation);
  CPlayer* golfer = command.GetPlayer();
  const float height = golfer ? JointHeight(*golfer, rotation, joint) : 0.0f;
  Place(x, -height - 1.5f, z, rotation);
}

void CharacterViewTabShell::Finish(std::uint8_t a, std::uint8_t b, std::vector<int> idle) {
  if (Golfer* body = Body()) body->SetViewFlags(a, b);
  gIdleMotions = std::move(idle);
}

void CharacterViewTabShell::ViewWholeBody() {
  // Not skipped when current: choosing this view again undoes the player's turning, as the facing
  // returns to the default for the hand.
  EnterView(kWholeBody, false, false);
  gFacing = kRightHandedFacing + (command.IsLeftHanded() ? kPi : 0.0f);
  Place(0.0f, kWholeBodyY, kWholeBodyZ, gFacing);
  Finish(1, 1, WholeBodyIdleMotions());
}

void CharacterViewTabShell::ViewHead() {
  if (!EnterView(kHead, true, false)) return;
  PlaceOnJoint(kHeadJoint, IsLefty() ? 1.0f : -1.0f, 39.0f, gFacing);
  Finish(1, 1, {0});
}

void CharacterViewTabShell::ViewHandsFront() {
  // Both hand views and the posed body share kHands, so none of them may skip: going from front to
  // back would then do nothing. The rotation is fixed and gFacing stays as it was, ready for the
  // head views.
  EnterView(kHands, false, false);
  PlaceOnJoint(kHandJoint, 0.0f, 45.0f, IsLefty() ? kPi : 0.0f);
  Finish(1, 1, {0});
}

void CharacterViewTabShell::ViewHandsBack() {
  EnterView(kHands, false, false);
  // Half a turn from the front view: pi for a right-hander, 2 pi for a left-hander.
  PlaceOnJoint(kHandJoint, 0.0f, 45.0f, kPi + (IsLefty() ? kPi : 0.0f));
  Finish(1, 1, {0});
}

void CharacterViewTabShell::ViewPosedBody() {
  EnterView(kHands, false, true);
  const Golfer* body = Body();
  const auto [y, z] = PosedFraming(body ? body->GetBuild() : 0);
  Place(0.0f, y, z, 0.0f);
  Finish(0, 1, {0});
}

void CharacterViewTabShell::ViewPosedWide() {
  if (!EnterView(kPosedWide, true, true)) return;
  Place(0.0f, 30.0f, 60.0f, 0.0f);
  Finish(0, 1, {0});
}

void CharacterViewTabShell::ViewPosedLow() {
  if (!EnterView(kPosedLow, true, true)) return;
  Place(0.0f, 5.0f, 50.0f, 0.0f);
  Finish(0, 1, {0});
}

void CharacterViewTabShell::ViewHeadClose() {
  if (!EnterView(kHeadClose, true, false)) return;
  // The whole head (cap, face and ears) in the middle of the viewer, filling most of it whatever
  // the golfer's size.
  CPlayer* golfer = command.GetPlayer();
  CVector3 low, high;
  if (golfer == nullptr || !BoneBounds(*golfer, gFacing, kHeadJoint, low, high)) {
    PlaceOnJoint(kHeadJoint, 0.0f, kHeadCloseZ, gFacing);
  } else {
    const CVector3 middle = (low + high) * 0.5f;
    // The tangent gives half the height seen at distance 1; the head may take 0.7 of it.
    const float lens = std::tan(Camera::kFieldOfView / 2.0f) * kHeadCloseShare;
    const CRect viewer = mViewer ? CRect(*mViewer->GetRect()) : CRect(0, 0, 1, 1);
    const float aspect = static_cast<float>(viewer.Width()) / static_cast<float>(std::max(1, viewer.Height()));
    // The larger of the distances that fit the height and the width wins, so neither outgrows its
    // share. The 309 by 353 viewer has an aspect of about 0.875: a head 10 high and 8 wide needs 5
    // / lens and 4.57 / lens, so the height decides. Half the depth is added to put the near side
    // of the head, not its middle, at that distance.
    const float away =
        std::max((high.y - low.y) / 2.0f / lens, (high.x - low.x) / 2.0f / (lens * aspect)) + (high.z - low.z) / 2.0f;
    Place(-middle.x, -middle.y, away - middle.z, gFacing);
  }
  Finish(1, 1, {0});
}

// ---------------------------------------------------------------------------
// Rotation

void CharacterViewTabShell::Rotate(float step) {
  // The step starts from the body's facing, not gFacing, because the hand and posed views turn the
  // golfer without recording it. The angle is not wrapped: 180 steps one way add 2 pi.
  const Golfer* body = Body();
  if (!body || !mViewer) return;
  const float angle = body->GetFacing() + step;
  mViewer->SetCharacterRotation(angle);
  SetFacing(angle);
}

void CharacterViewTabShell::RotateLeft() { Rotate(kRotateStep); }

void CharacterViewTabShell::RotateRight() { Rotate(-kRotateStep); }
