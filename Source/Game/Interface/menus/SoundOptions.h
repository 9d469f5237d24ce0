#pragma once
// The sound page of the options screen: four linked sliders for the ambience,
// music, announcer and crowd volumes. The music follows its slider while it
// is dragged; releasing a slider that moved plays a test sound at its level.
#include <array>

#include "menus/PropertyTab.h"
#include "model/Commands/SoundCommand.h"

class AnimatedText;
class CScrollBarShell;

class SoundOptions : public PropertyTab {
 public:
  static constexpr int kSliders = 4;
  static constexpr const char* kTestSound = "sounds\\basic\\WdTee100.wav";

  SoundOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  ~SoundOptions() override;

  void Start() override;
  int End() override;
  bool Process() override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool Show() override;
  bool Hide() override;
  void Apply() override;
  // The ambience listens from camera 0's place again.
  void AfterApply() override;
  void RestoreDefaults() override;

  void LoadVolumes();
  void StoreVolumes();

  CScrollBarShell* GetSlider(int i) const { return mSliders[i]; }
  int GetVolume(int i) const { return mVolumes[i]; }
  bool IsMusicChanged() const { return mMusicChanged; }

 private:
  void OnThumbMoved();
  void OnThumbReleased();
  // Snaps the ends: near silence is silence, near full is full.
  static int SnapVolume(int volume);

  std::array<CScrollBarShell*, kSliders> mSliders{};
  std::array<AnimatedText*, kSliders * 3> mLabels{};
  std::array<int, kSliders> mVolumes{};
  std::array<float, kSliders> mLastLevels{};
  bool mMusicChanged = false;
  CSoundCommand mEffects;
  CSoundCommand mMusic;
};
