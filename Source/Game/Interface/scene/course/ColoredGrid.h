#pragma once
// The grid over the green: lines between the green's terrain samples around the selected player's
// ball, each coloured by how steep the ground is along it, drawn through the renderer's camera.
// Which game's player the grid follows, whether it is wanted and how the options show it are
// process-wide: one grid shows at a time.
#include "Win32/WinTypes.h"
#include "model/course/Position.h"
#include "model/settings/MachineSettings.h"
#include "scene/frames/Animation.h"

class ColoredGrid : public Animation {
 public:
  bool IsOnCourse() override { return true; }
  // Samples around the ball's, each way.
  static constexpr int kReach = 8;
  // How high over the ground the lines run.
  static constexpr float kLift = 0.5f;
  // Rise over run below which ground counts as flat, and above which as steep.
  static constexpr float kFlat = 0.01f;
  static constexpr float kSteep = 0.03f;
  static constexpr COLORREF kFlatColor = 0xFFFFFF;
  static constexpr COLORREF kGentleColor = 0x00FFFF;  // yellow
  static constexpr COLORREF kSteepColor = 0x0000FF;   // red

  ColoredGrid();
  ColoredGrid(const ColoredGrid&) = default;
  ColoredGrid& operator=(const ColoredGrid&) = default;
  ~ColoredGrid() override;

  CRect& Draw(Animator* animator) override;

  static void SetGameID(int game);
  static void SetPlayerID(int player);
  static void SetVisible(bool visible);
  // Whether the round has the grid on (SetVisible, Toggle).
  static bool IsVisible();
  // Switches the grid on or off; answers whether it is now on.
  static bool Toggle();
  static void SetShowState(GridShowE state);
  // The options' never shows nothing and always shows the grid whatever the round asks; between
  // them the grid shows while it is on.
  static bool IsShown();
  // Back to a fresh process: game 0, player 0, off, never shown.
  static void Reset();

  // The ball the grid was last laid around, and how many lines it drew.
  const Position& GetCentre() const { return mCentre; }
  int GetLineCount() const { return mLineCount; }

 protected:
  // The grid follows the ball: it is drawn again every frame it shows.
  bool NextFrame(float t) override;

 private:
  Position mCentre;
  int mLineCount = 0;
};
