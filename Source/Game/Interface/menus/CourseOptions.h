#pragma once
// The graphics detail page of the options screen: either the engine holds a
// target frame rate by itself (auto mode, 18 to 35 frames a second), or
// nineteen drop-downs choose each detail. Nothing reaches the settings before
// Apply (OK of the screen), except the defaults the engine writes at once.
#include <array>
#include <vector>

#include "menus/PropertyTab.h"

class CheckBoxShell;
class ComboBoxShell;
class CRenderSettings;

// The entry texts of a detail's drop-down: its entries are the texts of the
// bits set, in the order of kValueLabelOrder.
enum ValueLabelMask : int {
  VALUELABEL_LOW = 0x01,
  VALUELABEL_FAIR = 0x02,
  VALUELABEL_GOOD = 0x04,
  VALUELABEL_HIGH = 0x08,
  VALUELABEL_MAXIMUM = 0x10,
  VALUELABEL_ON = 0x20,
  VALUELABEL_ANIMATED = 0x40,
  VALUELABEL_OCCLUSION = 0x80,
};

// One detail of the page: where it stands, what it says and the value of each entry.
struct CourseOptionItem {
  int column;
  int row;
  DWORD labelText;
  int labelMask;
  int helpText;
  int valueCount;
  float values[5];
};

class CourseOptions : public PropertyTab {
 public:
  // The details, the left column first.
  enum Item : int {
    ITEM_GALLERY,
    ITEM_GOLFER_SHADOW,
    ITEM_REFLECTIONS,
    ITEM_LENS_FLARE,
    ITEM_GRASS_SHADER,
    ITEM_ROCKING_LEAVES,
    ITEM_BUMP_MAPPING,
    ITEM_TREE_SHADOWS,
    ITEM_WAVING_FLAG,
    ITEM_TREE_LOD,
    ITEM_GOLFERS,
    ITEM_TREE_DISTANCE,
    ITEM_HOLE_LOAD,
    ITEM_TREE_LOAD,
    ITEM_PATCH_CLIP,
    ITEM_GRASS,
    ITEM_COURSE_LIFE,
    ITEM_FOG,
    ITEM_RAIN,
    kItems
  };
  using Values = std::array<float, kItems>;
  static const std::array<CourseOptionItem, kItems> kItemTable;

  static constexpr int kAutoCommand = 29565;
  static constexpr int kManualCommand = 29566;
  static constexpr int kLeastFrameRate = 18;
  static constexpr int kFrameRateSpan = 17;
  // Vertex shader 1.1: the shaders of some details need at least this.
  static constexpr DWORD kLeastVertexShader = 0xFFFE0101;

  // What decides which controls can be used.
  struct EnableFacts {
    bool dynamicCameras = false;
    // The open video page has dynamic cameras chosen, or no video page is open.
    bool dynamicSelected = true;
    bool autoChecked = false;
    bool inRound = false;
    // Tournament ambience in a game that is not a practice.
    bool tournamentAmbience = false;
    DWORD vertexShaderVersion = 0;
    bool adapterQuirk = false;
  };
  struct Enables {
    bool staticMode = false;
    bool autoOn = false;
    // Details held at their first entry and disabled.
    std::array<bool, kItems> forced{};
  };
  static Enables ComputeEnables(const EnableFacts& facts);

  // What applying asks of a running round besides the settings.
  struct WriteEffects {
    bool shadowChanged = false;
    bool rebuildGrass = false;
    bool reloadCourseLife = false;
    bool speedTest = false;
  };
  // Writes the details' values (auto mode and its frame rate) into the settings.
  static WriteEffects WriteSettings(const Values& values, bool autoMode, int frameRate, bool inRound,
                                    CRenderSettings& render, CMachineSettings& machine);
  // The value each detail shows for the settings.
  static Values ValuesOf(const CRenderSettings& render, const CMachineSettings& machine);
  // The entry whose value is nearest; a tie goes to the lower entry.
  static int SelectNearestValue(const CourseOptionItem& item, float value);
  static std::vector<DWORD> EntryTexts(int labelMask);
  static int FrameRateOf(float position);
  static float PositionOf(int frameRate);

  CourseOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  ~CourseOptions() override;

  int End() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool Show() override;
  bool Hide() override;
  void Apply() override;
  void RestoreDefaults() override;

  // Settings to controls.
  void Refresh();
  void UpdateEnables();
  void LoadFromSettings();
  void ApplyStaticDefaults();

  ComboBoxShell* GetCombo(int item) const { return mCombos[item]; }
  CheckBoxShell* GetAutoBox() const { return mAutoBox; }
  CheckBoxShell* GetManualBox() const { return mManualBox; }
  CScrollBarShell* GetSlider() const { return mSlider; }
  bool IsAutoMode() const { return mAutoMode; }
  int GetFrameRate() const { return mFrameRate; }
  int GetSelectedIndex(int item) const { return mSelected[item]; }
  // The chosen entries' values.
  Values ChosenValues() const;

 private:
  void ReadItem(int item);
  void SelectItemIndex(int item, int index);
  void OnBoxes();
  void OnCameraOptionChanged();
  void ShowAutoMode(bool on);
  void RunEffects(const WriteEffects& effects) const;
  EnableFacts CurrentFacts() const;

  CRenderSettings* mRender;
  CheckBoxShell* mAutoBox = nullptr;
  CheckBoxShell* mManualBox = nullptr;
  CScrollBarShell* mSlider = nullptr;
  std::array<ComboBoxShell*, kItems> mCombos{};
  std::array<AnimatedText*, kItems> mLabels{};
  std::array<int, kItems> mSelected{};
  std::array<AnimatedText*, 2> mRangeLabels{};
  bool mAutoMode;
  bool mKeptAutoState = true;
  bool mKeptDynamicState = true;
  bool mRefreshPending = true;
  int mFrameRate;
};
