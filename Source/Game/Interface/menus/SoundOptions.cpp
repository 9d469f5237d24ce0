/*
 * Links four volume sliders with the machine settings and lets the user hear the changes. Sliders,
 * volumes and last levels share one index order: ambience, music, announcer, crowd. LoadVolumes
 * carries the settings to the sliders, and OnThumbMoved writes the slider positions straight back
 * into the settings. OnThumbReleased then brings the music into line and plays the test sounds,
 * while Apply only stops or restarts the music and stores no volume.
 */
#include "menus/SoundOptions.h"

#include <algorithm>

#include "controls/ScrollBarShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/MachineSettings.h"
#include "model/sound/SoundManager.h"
#include "model/views/CameraManager.h"

namespace {

constexpr int kRowStep = 72;
constexpr int kFirstRowText = 29531;
constexpr int kLowText = 29535;
constexpr int kHighText = 29486;
constexpr int kHelpTexts[SoundOptions::kSliders] = {20120, 20123, 20124, 20125};
constexpr int kMusicSlider = 1;

int Truncated(float level) { return static_cast<int>(level); }

}  // namespace

SoundOptions::SoundOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale)
    : PropertyTab(owner, machineSettings, rect) {
  auto scaled = [scale](int left, int top, int right, int bottom) { return Scaled(left, top, right, bottom, scale); };
  // Each row has three labels in a flat array: its name, the low end and the high end. Row 2 uses
  // labels 6 to 8 and lies 144 units below row 0.
  for (int i = 0; i < kSliders; ++i) {
    const int dy = i * kRowStep;
    mLabels[i * 3] = NewLabel(static_cast<DWORD>(kFirstRowText + i), scaled(419, 122 + dy, 539, 132 + dy), 1);
    mLabels[i * 3 + 1] = NewLabel(kLowText, scaled(321, 141 + dy, 346, 151 + dy), 2);
    // The high label's box runs to 641: its right edge as laid out would
    // stand left of its left one. It is drawn from its top, so it is as tall as
    // the word with its descender ("High").
    mLabels[i * 3 + 2] = NewLabel(kHighText, scaled(609, 141 + dy, 641, 153 + dy), 0);
    // Every slider gets the whole array as its siblings, although the later entries are still null
    // while the first ones are made.
    mSliders[i] = NewSlider(scaled(360, 147 + dy, 598, 157 + dy), mSliders.data(), kSliders, scale);
  }
}

SoundOptions::~SoundOptions() { DeleteParts(mLabels, mSliders); }

void SoundOptions::Start() {
  PropertyTab::Start();
  if (InFrontEnd()) mMusic.StartMusic(MUSIC_MENU);
}

int SoundOptions::End() {
  DropLabels(mLabels);
  return PropertyTab::End();
}

bool SoundOptions::Show() {
  if (!PropertyTab::Show()) return false;
  ShowParts(mLabels, mSliders);
  // The settings are read again at each showing, so the sliders do not keep positions from an
  // earlier one.
  LoadVolumes();
  return true;
}

bool SoundOptions::Hide() {
  if (!PropertyTab::Hide()) return false;
  HideParts(mLabels, mSliders);
  return true;
}

bool SoundOptions::Process() {
  // A hidden page drops what reaches it.
  if (IsShown()) {
    switch (GetState()) {
      case SCROLLBAR_THUMBMOVE: OnThumbMoved(); break;
      case SCROLLBAR_THUMBRELEASE: OnThumbReleased(); break;
      default: break;
    }
  }
  return PropertyTab::Process();
}

void SoundOptions::LoadVolumes() {
  const CMachineSettings& settings = *mMachineSettings;
  const int stored[kSliders] = {settings.AmbientVolume(), settings.MusicVolume(), settings.TVAnnounceVolume(),
                                settings.CrowdVolume()};
  for (int i = 0; i < kSliders; ++i) {
    // A stored value outside the range is brought back into it: 130 becomes 100 and the slider
    // stands at 1.0.
    mVolumes[i] = std::clamp(stored[i], 0, 100);
    // The starting level that OnThumbReleased later compares with to find a moved slider.
    mLastLevels[i] = static_cast<float>(mVolumes[i]);
    mSliders[i]->SetPosition(static_cast<float>(mVolumes[i]) / 100.0f);
    if (InFrontEnd()) mSliders[i]->SetHelpTextId(kHelpTexts[i]);
  }
}

// Levels up to 5 become 0 and those above 98 become 100; 6 and 98 stay as they are.
int SoundOptions::SnapVolume(int volume) {
  if (volume <= 5) return 0;
  return volume > 98 ? 100 : volume;
}

void SoundOptions::StoreVolumes() {
  // The snapped values are kept in mVolumes too, so that the page and the settings hold the same
  // numbers.
  for (int& volume : mVolumes) volume = SnapVolume(volume);
  mMachineSettings->AmbientVolume(mVolumes[0]);
  mMachineSettings->MusicVolume(mVolumes[1]);
  mMachineSettings->TVAnnounceVolume(mVolumes[2]);
  mMachineSettings->CrowdVolume(mVolumes[3]);
}

// If the music level differs from the setting, only the music is stored and heard at once. With
// the setting at 60 and the slider at 0.734, the level becomes 73 and mMusicChanged is set; the
// next move that leaves the music at 73 stores all four volumes.
void SoundOptions::OnThumbMoved() {
  const int music = SnapVolume(Truncated(mSliders[kMusicSlider]->GetPosition() * 100.0f + 0.5f));
  if (music == mMachineSettings->MusicVolume()) {
    for (int i = 0; i < kSliders; ++i) mVolumes[i] = Truncated(mSliders[i]->GetPosition() * 100.0f + 0.5f);
    StoreVolumes();
    ClearDefaultsMark();
    return;
  }
  mMachineSettings->MusicVolume(music);
  mMusicChanged = true;
  if (InFrontEnd()) mMusic.StartMusic(MUSIC_MENU);
  mMusic.SetVolume(static_cast<float>(music));
}

void SoundOptions::OnThumbReleased() {
  if (mMusicChanged) {
    // Apply reads mMusicChanged to decide whether to restart the music, so the flag is cleared
    // only afterwards.
    Apply();
    mMusicChanged = false;
  }
  // The command does not tell which slider was released, so each one is compared with its last
  // level.
  for (int i = 0; i < kSliders; ++i) {
    const float position = mSliders[i]->GetPosition();
    if (position * 100.0f == mLastLevels[i]) continue;
    mEffects.Play(kTestSound, false, position);
    mLastLevels[i] = position * 100.0f;
  }
}

void SoundOptions::Apply() {
  const float level = mSliders[kMusicSlider]->GetPosition() * 100.0f + 0.5f;
  // The same limit as in SnapVolume, so music stored as 0 is stopped, not played very softly. In a
  // round this can stop the music, but only the front end starts it again.
  if (Truncated(level) <= 5) {
    mEffects.StopMusic();
  } else if (mMusicChanged && InFrontEnd()) {
    mEffects.TurnOn();
    mMusic.StartMusic(MUSIC_MENU);
    mMusic.SetVolume(level);
  }
}

void SoundOptions::AfterApply() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr;
  // Without a kernel or a camera there is no place to listen from, and nothing is sent.
  if (!cameras || cameras->GetNumCameras() < 1) return;
  CCameraCommand camera;
  if (!camera.Select(0)) return;
  const APosition position = camera.GetPosition();
  ScriptCommand(0).CameraChange(&position);
}

void SoundOptions::RestoreDefaults() {
  if (!IsShown()) return;
  mMachineSettings->SuggestSound();
  // The suggested values are in the settings only; loading them moves the sliders to match.
  LoadVolumes();
  PropertyTab::RestoreDefaults();
}
