#pragma once
// The overhead info box (box 10): while the left button is held on the
// overhead view, the distance, the height difference and the lie of the
// ground under the pointer, measured from the player in turn and to the pin.
// It stays on the display faded out and fades in and out as it opens and
// closes; its texts keep the last point between openings.
#include <vector>

#include "hud/IndicatorShell.h"

class CGameCommand;

// What an overhead view reports on a world point of the game's course: the
// lie there, and for the ball of the player in turn and for the pin the
// distance and height difference, "---" for both of a column out of reach or
// without its ball or hole.
struct CourseMeasurement {
  CString lie;
  CString fromDistance, fromHeight;
  CString pinDistance, pinHeight;
};

class OverheadInfoShell : public IndicatorShell {
 public:
  static constexpr WORD kPanelBitmap = 12992;
  static constexpr int kTextCount = 10;
  // Pictures of the box sort above the overhead view.
  static constexpr SortOrder kInfoOrder = 12;
  static constexpr DWORD kFadeMs = 500;
  // A column reads "---" from this distance on, or from this height difference
  // either way (1000 and 100 yards).
  static constexpr float kFarInches = 36000.0f;
  static constexpr float kHighInches = 3600.0f;
  static constexpr const char* kNoValue = "---";
  // The texts, from 1 as the panel's table numbers them.
  enum Text : int {
    TEXT_FROM_HEADING = 1,
    TEXT_PIN_HEADING,
    TEXT_DISTANCE_LABEL,
    TEXT_DISTANCE_FROM,
    TEXT_DISTANCE_PIN,
    TEXT_HEIGHT_LABEL,
    TEXT_HEIGHT_FROM,
    TEXT_HEIGHT_PIN,
    TEXT_LIE_LABEL,
    TEXT_LIE,
  };

  // On the owner's display at once, faded out.
  OverheadInfoShell(CAnimatedDisplayShell* owner, POINT topLeft);
  ~OverheadInfoShell() override;

  // Never takes the cursor or the HUD keys.
  bool OnSetCursor(const ShellMouseEvent&) override { return false; }
  bool OnKey(const ShellKeyEvent& event) override { return CShell::OnKey(event); }
  // Places the box; saving false keeps its registry place as it is (the
  // steps of a drag of the view above it).
  void PlaceAt(POINT topLeft, bool saving);
  // Moves the panel and its texts at once.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // Fade the panel in and out; it never leaves the display.
  bool Open() override;
  bool Close() override;
  void FadeIn(DWORD ms) override;
  void FadeOut(DWORD ms) override;
  void SetFade(float level) override;
  int End() override;

  // Reports on the world point; false, nothing changed, for a point that is
  // not on the course's ground (not finite, or no course with terrain).
  bool ShowPoint(const APosition& point);
  // Whether a column shows its values (else "---" for both).
  static bool IsMeasurable(float distance, float height);
  // False, out untouched, for a point not on the course's ground.
  static bool Measure(CGameCommand& game, const APosition& point, CourseMeasurement& out);

  // The text of the table's number (1 to kTextCount).
  AnimatedText* GetText(int number) const { return mTexts[number - 1]; }
  Animate* GetBackground() const { return mBackground; }

 private:
  // The pair of a column: its distance and height texts, or "---" for both.
  static void MeasureColumn(float distance, float height, CString& distanceText, CString& heightText);
  // The panel, then the texts in their order.
  std::vector<Animate*> Animations() const;

  Animate* mBackground;
  AnimatedText* mTexts[kTextCount];
  POINT mOffsets[kTextCount];
};
