#pragma once
// The mini score card (HUD box 12): the viewed golfer's mug shot, the hole
// and its par, a timed distance line for the shot just ended, and up to four
// rows (the golfers of the watched pairing) with one statistic each; two
// arrows step the statistic. It slides down into view when the HUD shows and
// up out of it when the HUD hides, while the machine setting ShowMiniScore is
// on (always in the skills competition).
#include <array>
#include <vector>

#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "hud/IndicatorShell.h"
#include "model/device/CachableTexture.h"
#include "model/kernel/StampClock.h"

class AnimatedText;
class CPlayer;

enum MiniScoreStatMode : int {
  MINISCORE_SCORE = 0,
  MINISCORE_LONGEST_DRIVE = 1,
  MINISCORE_DRIVE_THIS_HOLE = 2,
  MINISCORE_BIRDIES = 3,
  MINISCORE_PARS = 4,
  MINISCORE_BOGEYS = 5,
  MINISCORE_DOUBLE_BOGEYS = 6,
  MINISCORE_MONEY = 7,
  MINISCORE_MATCH = 8,
  MINISCORE_SIDE_BETS = 9,
};

class MiniScoreShell : public IndicatorShell {
 public:
  static constexpr int kRows = 4;
  static constexpr DWORD kFadeMs = 600;
  static constexpr DWORD kDistanceShownMs = 7000;
  // The rows' letters are a few pixels high and smoothed to about three fifths of their ink: the
  // green of the golfer whose turn it is is light enough to read at 4.5:1 on the card even so.
  static constexpr DWORD kTurnColour = 0xA0E6A0;
  // The message that opens or closes the box by the machine setting.
  static constexpr int kReopenMessage = 1113;
  static constexpr const char* kFallbackMugShot = "\\data\\players\\generic_hv_pic.dds";

  MiniScoreShell(CAnimatedDisplayShell* owner, POINT topLeft);
  ~MiniScoreShell() override;

  void Start() override;
  bool Process() override;
  // Takes the pieces off the display before the box leaves it.
  int End() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  void SetRect(const RECT& origin, const SIZE& size) override;
  bool HitTest(POINT point) override;
  // A dropped card stays exactly where it was let go: no snap to the HUD rows.
  void EndDrag() override;
  bool Open() override;
  bool Close() override;
  void SetFade(float level) override;

  // Driven by the HUD root.
  void SetPlayer(CPlayer* player);
  void UpdateDistance(CPlayer* player);
  void SlideIn(DWORD ms);
  void SlideOut(DWORD ms);
  void RefreshStats();

  void NextStatMode();
  void PreviousStatMode();
  // Shown at all: the machine setting, or the skills competition.
  static bool IsAutoOpen();
  // The path of a golfer's mug shot: the players folder and the name, when
  // the name is a plain file name of a sensible length; else the fallback.
  static std::string MugShotPath(const char* name);

  int GetStatMode() const { return statMode; }
  void SetStatMode(int mode) { statMode = mode; }
  bool IsSlidIn() const { return slidIn; }
  bool IsDistancePending() const { return distancePending; }
  CPlayer* GetShownPlayer() const { return shownPlayer; }
  // How often its distance line or statistics were rewritten.
  int GetRefreshCount() const { return refreshes; }
  int GetRowCount() const { return rowCount; }
  AnimatedText* GetNameText(int row) const { return nameText[static_cast<std::size_t>(row)]; }
  AnimatedText* GetValueText(int row) const { return valueText[static_cast<std::size_t>(row)]; }
  AnimatedText* GetTitleText() const { return titleText; }
  AnimatedText* GetHoleText() const { return holeText; }
  AnimatedText* GetParText() const { return parText; }
  AnimatedText* GetDistanceText() const { return distanceText; }
  Animate* GetPreviousArrow() const { return previousArrow; }
  Animate* GetNextArrow() const { return nextArrow; }
  Animate* GetMugShot() const { return mugShot; }
  const CRect& GetPreviousArrowRect() const { return previousArrowRect; }
  const CRect& GetNextArrowRect() const { return nextArrowRect; }
  int GetMugLoads() const { return mugLoads; }

 private:
  // Offsets from the box's top-left, in pixels.
  enum Layout {
    kBackgroundX,
    kBackgroundY,
    kMugX,
    kMugY,
    kHoleX,
    kHoleY,
    kParX,
    kParY,
    kNameX,
    kValueX,
    kRowY,
    kRowPitch,
    kTitleX,
    kTitleY,
    kPreviousX,
    kNextX,
    kArrowY,
    kStripX,
    kStripY,
    kLayoutSize
  };
  struct Piece {
    Animate* animate;
    POINT offset;
  };

  void ComputeLayout();
  std::vector<Piece> Pieces() const;
  POINT OpenPlace(const Piece& piece) const;
  void MovePieces(DWORD ms, int fromShift, int toShift, const std::vector<Piece>& pieces);
  AnimatedText* MakeText(const char* text, int width, int height, int size, DWORD colour, DWORD colour2, bool flag,
                         int fontHeight, unsigned format);
  void HighlightPlayer(const char* alias);
  void ClearHighlight();
  void SetHoleText(int holeNumber);
  void SetParText(int par, int holeNumber);
  void SetMugShot(const char* path);
  void ShowPerRow(DWORD title, CString (*value)(CPlayer*));
  void ShowMatchStanding();
  void ShowSideBets();
  void SkipMode();

  CRect previousArrowRect;
  CRect nextArrowRect;
  Animate* previousArrow = nullptr;
  Animate* nextArrow = nullptr;
  Animate* background = nullptr;
  Animate* distanceStrip = nullptr;
  std::array<AnimatedText*, kRows> nameText{};
  std::array<AnimatedText*, kRows> valueText{};
  AnimatedText* titleText = nullptr;
  AnimatedText* holeText = nullptr;
  AnimatedText* parText = nullptr;
  AnimatedText* distanceText = nullptr;
  std::array<int, kLayoutSize> layout{};
  std::vector<CPlayer*> rows;
  int rowCount = 0;
  int statMode = MINISCORE_SCORE;
  bool lastStepForward = false;
  bool distancePending = false;
  bool slidIn = true;
  CachableTextureC mugTexture;
  std::string mugPath;
  bool hasMugPath = false;
  Animate* mugShot = nullptr;
  StampClock distanceClock;
  CPlayer* shownPlayer = nullptr;
  int refreshes = 0;
  int mugLoads = 0;
};
