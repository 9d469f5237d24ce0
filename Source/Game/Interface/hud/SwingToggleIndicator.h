#pragma once
// The swing toggle (box 13): a one-line button in a fixed place that cycles
// the viewed player's swing control method with a left click, 512 -> 1024 ->
// 256 -> 512, showing the method's name.
#include "hud/IndicatorShell.h"

class SwingToggleIndicator : public IndicatorShell {
 public:
  static constexpr WORD kPanelBitmap = 12970;
  // The name of method index i is text kFirstMethodText + i.
  static constexpr DWORD kFirstMethodText = 24363;
  static constexpr int kMethodCount = 3;
  // The control method of each index.
  static constexpr DWORD kMethods[kMethodCount] = {512, 256, 1024};

  // The point is not used: the box takes its fixed place. It shows the name
  // of index 1 until a player is selected.
  SwingToggleIndicator(CAnimatedDisplayShell* owner, POINT point);

  // Centred low on the screen: (width / 2 - 55, trunc(690 sx)).
  void LoadPosition() override;
  void PlaceFixed() { LoadPosition(); }
  // A left press on an open, enabled box that takes its own clicks toggles;
  // every event then goes to the box's drag handling.
  bool OnMouse(const ShellMouseEvent& event) override;
  // The next method for the viewed player; nothing without one.
  void Toggle();
  // Shows the player's method; one of another kind leaves the box as it was.
  void SelectPlayer(int playerIndex) override;

  int GetMethodIndex() const { return mMethodIndex; }
  AnimatedText* GetText() const { return mText; }

 private:
  void ShowMethod(int index);

  AnimatedText* mText;
  int mMethodIndex;
};
