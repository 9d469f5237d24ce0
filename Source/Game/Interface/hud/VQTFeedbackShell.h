#pragma once
// The swing feedback panel (box 11): after a full swing of a local human who
// swings with the swing-analysis input, a panel slides in from the right with
// the swing path on a dial, the club head, four graded measures and one line
// of advice; it slides out 7000 ms after the ball rests. F1 over it asks the
// root for its help screen (197).
#include "Win32/DrawTextFlags.h"
#include "Win32/WinTypes.h"
#include "hud/IndicatorShell.h"
#include "model/kernel/StampClock.h"

class AnimatedText;
class RotateScaleAnimate;
class ShowAnimate;
struct VantiqInfo;

class VQTFeedbackShell : public IndicatorShell {
 public:
  // The club kinds the unit length and the club head go by.
  enum ClubKind { kWood, kIron, kOtherClub };
  // Bitmaps of the panel.
  static constexpr WORD kBackgroundBitmap = 12550;
  static constexpr WORD kWoodHeadBitmap = 12551;
  static constexpr WORD kIronHeadBitmap = 12552;
  static constexpr WORD kOtherHeadBitmap = 12553;
  static constexpr WORD kDialBitmap = 12554;
  static constexpr WORD kLine1Bitmap = 12564;
  static constexpr WORD kLine2Bitmap = 12565;
  // The line bitmaps' width; each line's picture is made as long as the line it draws.
  static constexpr float kLineBitmapWidth = 3.0f;
  static constexpr int kRowHeight = 21;
  // The advice may hold two pieces of advice: it wraps onto the rows' gap below it.
  static constexpr int kAdviceHeight = 40;
  // The panel slides out this long after the ball rests.
  static constexpr DWORD kShownAfterRestMs = 7000;
  static constexpr DWORD kSlideMs = 600;
  // Texts: the graded class ids that read as ideal.
  static constexpr DWORD kIdealAngle = 25249;
  static constexpr DWORD kIdealDeviation = 25257;
  static constexpr DWORD kIdealOffset = 25264;

  VQTFeedbackShell(CAnimatedDisplayShell* owner, POINT topLeft);
  ~VQTFeedbackShell() override;

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool HitTest(POINT point) override;

  void SetRect(const RECT& origin, const SIZE& size) override;

  // Slides the panel in or out over ms (out: nothing when it is not shown).
  void SlideIn(DWORD ms);
  void SlideOut(DWORD ms);
  bool IsSlidOpen() const { return mShown; }

  // Pixels per unit of a lateral value at the scale.
  static int UnitLengthOf(ClubKind club, bool negative, float scale);
  // Whether the point lies inside the dial (truncated distance below the radius).
  static bool IsInsideDial(POINT point, POINT centre, int radius);
  // The crossing, with the greater y, of the line through end and start with
  // the dial circle; a line that misses the circle keeps its unclipped end.
  static POINT ClipToDial(POINT start, POINT end, POINT centre, int radius);
  // Degrees rounded half away from zero.
  static int RoundAngle(float degrees);
  // The direction of the vector from `from` to `to` on the screen, in radians
  // from -pi to pi (0 straight down, pi straight up).
  static float Angle180(POINT from, POINT to);
  // The graded classes (text ids) and the advice for them.
  static DWORD AngleClass(int angle);
  static DWORD DeviationClass(int deviation);
  static DWORD OffsetClass(int offset);
  static DWORD AngleAdvice(DWORD angleClass);
  static DWORD OffsetAdvice(DWORD offsetClass);
  static DWORD SpecialShotClass(float turn);

  // What the last swing drew, for the tests.
  int GetAngle() const { return mAngle; }
  ShowAnimate* GetBackground() const { return mBackground; }
  AnimatedText* GetTitle() const { return mTitle; }
  AnimatedText* GetAdvice() const { return mAdvice; }
  AnimatedText* GetRatioRow() const { return mRatioRow; }
  AnimatedText* GetAngleRow() const { return mAngleRow; }
  AnimatedText* GetDeviationRow() const { return mDeviationRow; }
  AnimatedText* GetOffsetRow() const { return mOffsetRow; }
  RotateScaleAnimate* GetClubHead() const { return mClubHead; }
  RotateScaleAnimate* GetLine1() const { return mLine1; }
  RotateScaleAnimate* GetLine2() const { return mLine2; }
  int GetDrawCount() const { return mDraws; }

 private:
  struct Element {
    Animate* animate;
    POINT offset;
  };

  bool GateOpen();
  ClubKind Club();
  int UnitLength(bool negative) { return UnitLengthOf(Club(), negative, mScaleX); }
  void DrawSwing(const VantiqInfo& info);
  void PlaceClubHead(const VantiqInfo& info);
  void DrawPathLines(const VantiqInfo& info);
  void DrawLine(RotateScaleAnimate* line, POINT from, POINT to);
  void UpdateTexts(const VantiqInfo& info);
  DWORD SpecialShotAdvice();
  void MoveElement(Element& element, POINT offset);
  // Every element glides from its place shifted right by fromShift to its
  // place shifted right by toShift.
  void Glide(DWORD ms, int fromShift, int toShift);
  AnimatedText* NewRow(const char* text, DWORD textId, int width, DWORD colour, int height = kRowHeight,
                       unsigned format = DT_SINGLELINE);
  static void Grade(AnimatedText* text, const CString& value, bool ideal);
  int S(float value) const { return Scale(value, mScaleX); }

  ShowAnimate* mBackground;
  ShowAnimate* mDial;
  RotateScaleAnimate* mLine1;
  RotateScaleAnimate* mLine2;
  RotateScaleAnimate* mClubHead;
  AnimatedText* mTitle;
  AnimatedText* mAdvice;
  AnimatedText* mRatioRow;
  AnimatedText* mOffsetRow;
  AnimatedText* mAngleRow;
  AnimatedText* mDeviationRow;
  // Each element with its offset from the box's top-left.
  Element mElements[11];
  StampClock mClock;
  bool mShown = true;
  bool mRestSeen = false;
  int mAngle = 0;
  int mDraws = 0;
};
