#pragma once
// The shot setup box (box 5): the viewed player's shot setup type (0-8, named
// by texts 25000-25008) and, for most types, a slider whose place tunes the
// shot the swing is handed (GolfShotC::Adjust). A click on the type's name
// opens a column of the types this player may use; a picked type's command
// (25000 + type) goes to the HUD root, which applies it. The slider's place
// is remembered per type while the player stays on the same spot.
#include <array>
#include <map>

#include "hud/IndicatorShell.h"
#include "model/course/APosition.h"
#include "model/players/GolfShot.h"

class CPlayer;
class ShotSetupButtonBar;

class ShotSetupIndicatorShell : public IndicatorShell {
 public:
  static constexpr int kTypeCount = 9;
  // The shot lesson's own type: never offered by the bar, never opens it.
  static constexpr int kLessonOnlyType = 8;
  // The type that ignores the slider and shows none.
  static constexpr int kFixedType = 7;
  static constexpr DWORD kFirstNameText = 25000;
  static constexpr DWORD kFirstLabelText = 25100;
  static constexpr WORD kTrackBitmap = 12025;
  static constexpr WORD kThumbHoverBitmap = 12026;
  static constexpr WORD kThumbBitmap = 12027;
  static constexpr WORD kBackgroundBitmap = 12029;
  static constexpr WORD kNameHoverBitmap = 12030;
  static constexpr WORD kNameBitmap = 12031;
  // A dragged slider never reaches 0.
  static constexpr float kLeastDraggedValue = 0.0001f;

  // Builds the pictures, the texts and the type bar (with the default
  // types), opens the box and places it.
  ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft);
  // Deletes the type bar (the base deletes the pictures).
  ~ShotSetupIndicatorShell() override;

  // Shows the type (in a shot-lesson game the lesson's type) and whether the
  // viewed player may use its slider, then puts back the slider's place for
  // the type; answers the type set. A type outside 0-8 changes nothing and
  // answers the type shown.
  int SetShotSetupType(int type);
  int GetShotSetupType() const { return mShotSetupType; }
  float GetAdjust() const { return mValue; }
  bool IsSliderEnabled() const { return mSliderEnabled; }
  // Clamps the value to 0-1 (one that is not finite becomes the type's
  // default), tunes the shot from the type's row and has the HUD root apply it.
  void SetAdjust(float value);
  // The place remembered for the type on the viewed player's spot, else the default.
  void RestoreAdjust(int type);
  // The slider's place before any drag: 0.9 for the player's shot type 8,
  // 0.1 for 9, else (and without a player) 0.5.
  float DefaultAdjust();

  // The type bar takes the point (owner coordinates); false while it is hidden.
  bool HitTestShotBar(POINT point) const;
  // The point is on the type's name.
  bool IsOverShotName(POINT point) const;
  void HideShotBar();
  // Types 0-7 as the player may play them (power shots, high spin, and off
  // the green for type 6); all of them without a player. Bit t is type t.
  int DefaultShotTypes(CPlayer* player);

  // Fading in shows the slider only when it is enabled; fading out (and
  // the base's SetFade) take every part.
  void FadeIn(DWORD ms) override;
  void FadeOut(DWORD ms) override;
  // A closed slider stays hidden when the box opens again.
  bool Open() override;
  // Follows the player and rebuilds the type bar when its types change. Until a type is set, the
  // box names the player's own shot type (not its first type) from the frame he is first shown.
  void SelectPlayer(int playerIndex) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // Lays the box out from the origin; the type bar is rebuilt at the next SelectPlayer.
  void SetRect(const RECT& origin, const SIZE& size) override;

  ShotSetupButtonBar* GetShotBar() const { return mShotBar; }
  int GetShotBarMask() const { return mShotBarMask; }
  // The shot the slider tunes, handed to the swing by HUD_APPLY_SHOT_SETUP.
  GolfShotC& GetGolfShot() { return mGolfShot; }
  bool IsShown() const override { return mVisible; }
  CRect GetTrackRect() const { return mTrackRect; }
  CRect GetThumbRect() const { return mThumbRect; }
  CRect GetNameRect() const { return mNameRect; }
  WORD GetThumbBitmap() const { return mThumbBitmap; }
  WORD GetNameBitmap() const { return mNameBitmap; }
  AnimatedText* GetName() const { return mName; }
  AnimatedText* GetLeftLabel() const { return mLeftLabel; }
  AnimatedText* GetRightLabel() const { return mRightLabel; }
  ShowAnimate* GetThumb() const { return mThumb; }
  ShowAnimate* GetPanel() const { return mBackground; }

 private:
  // The slider's place for one type, kept while the player stands where he stood.
  struct Remembered {
    float value;
    APosition key;
  };

  // The player the box last selected; null when the index names none.
  CPlayer* ViewedPlayer();
  // The shot-lesson game's lesson, or -1 outside one.
  static int ShotLessonType();
  // The player's spot with his index added to x, so two players on one spot differ.
  APosition SpotKey(CPlayer* player);
  // The types the bar offers to the player.
  int OfferedShotTypes(CPlayer* player);
  // The bar's buttons, one per type of the mask, in type order.
  void RebuildShotBar();
  // Whether the player may move the slider of the type.
  bool SliderAllowed(int type, CPlayer* player);
  // The labels, the thumb and the track: shown only with the slider.
  std::array<Animate*, 4> SliderParts() const;
  void ShowSlider(bool shown);
  void PlaceThumb();
  // The slider's place for the pointer's x, less the grab offset.
  bool ValueAt(int x, float& value) const;
  // Disabled: not taken; a replay or a flying ball: the box's drag only.
  bool TakesSliderInput();
  void Hover(POINT point);

  int mShotBarMask;
  int mPreviousShotBarMask;
  std::map<int, Remembered> mAdjustmentMemory;
  float mValue;
  ShowAnimate* mThumb;
  ShowAnimate* mTrack;
  ShowAnimate* mNameBackground;
  ShowAnimate* mBackground;
  ShotSetupButtonBar* mShotBar;
  AnimatedText* mLeftLabel;
  AnimatedText* mRightLabel;
  AnimatedText* mName;
  bool mDragging;
  bool mSliderEnabled;
  int mGrabOffset;
  int mShotSetupType;
  bool mTypeSet = false;
  bool mVisible;
  GolfShotC mGolfShot;

  int mPlayerIndex;
  WORD mThumbBitmap;
  WORD mNameBitmap;
  CRect mNameRect;
  CRect mTrackRect;
  CRect mThumbRect;
};
