/*
 * Saves and loads the machine settings as one versioned image in the registry. Both directions
 * walk the same list of fields, with a writer when saving and a reader when loading. A load
 * replaces the settings as a whole or not at all.
 */
#include "model/MachineSettings.h"

#include "Engine/FieldImage.h"
#include "Engine/RegistryImage.h"

namespace {

constexpr const char* kMachineKey = "Software\\Halvane\\Brackenfall\\Machine";
constexpr const char* kSettingsValue = "Settings";
constexpr DWORD kImageVersion = 1;
// Far more than the image holds.
constexpr std::size_t kMaxImageSize = 1024;

}  // namespace

// Self is deduced as const when saving and as non-const when loading, so one list serves both, and
// a field added here is both written and read.
template <class Self, class Visitor>
void CBaseMachineSettings::VisitBase(Self& self, Visitor& visit) {
  visit("SoundFrequency", self.mSoundFrequency);
  visit("OtherMotionFrequency", self.mOtherMotionFrequency);
  visit("AutoContinueDelay", self.mAutoContinueDelay);
  visit("SwapFileSize", self.mSwapFileSize);
  visit("HorizonDistance", self.mHorizonDistance);
  visit("ShadowDistance", self.mShadowDistance);
  visit("GolferDetail", self.mGolferDetail);
  visit("BallSize", self.mBallSize);
  visit("ChippingDistance", self.mChippingDistance);
  visit("ShowGrid", self.mShowGrid);
  visit("CameraView", self.mCameraView);
  visit("MachineGUID", self.mMachineGUID);
  visit("AmbientVolume", self.mAmbientVolume);
  visit("GolferVolume", self.mGolferVolume);
  visit("CaddieVolume", self.mCaddieVolume);
  visit("MusicVolume", self.mMusicVolume);
  visit("TVAnnounceVolume", self.mTVAnnounceVolume);
  visit("CrowdVolume", self.mCrowdVolume);
  visit("UsrInitVolume", self.mUsrInitVolume);
  visit("ShowOverhead", self.mShowOverhead);
  visit("ShowSwingFeedback", self.mShowSwingFeedback);
  visit("ShowMiniScore", self.mShowMiniScore);
  visit("ShowAutoReplay", self.mShowAutoReplay);
}

template <class Self, class Visitor>
void CMachineSettings::VisitStored(Self& self, Visitor& visit) {
  // The base fields come first in both directions, followed by those of this class.
  VisitBase(self, visit);
  visit("MachineFlags", self.mFlags);
  visit("PatheticLooserMachine", self.mPatheticLooserMachine);
}

bool CMachineSettings::LoadFromRegistry() {
  std::string fields;
  if (!Engine::LoadRegistryImage(kMachineKey, kSettingsValue, kImageVersion, kMaxImageSize, fields)) return false;
  // The fields are read into a copy of the present settings. If the reader is not done at the end,
  // the copy is dropped and the settings stay as they were, not half replaced.
  CMachineSettings read = *this;
  Engine::FieldReader reader(fields.data(), fields.size());
  VisitStored(read, reader);
  if (!reader.Done()) return false;
  *this = read;
  return true;
}

bool CMachineSettings::SaveToRegistry() const {
  // Key, value name and version are the ones LoadFromRegistry asks for; they have to stay the same
  // on both sides.
  Engine::FieldWriter writer;
  VisitStored(*this, writer);
  return Engine::SaveRegistryImage(kMachineKey, kSettingsValue, kImageVersion, writer.Bytes());
}
