/*
 * Saves and restores one computer's options as a single registry image, measures its hardware and
 * fills in suggested values. VisitStored, together with VisitBase, is the one list of stored
 * fields; loading, saving and both image methods run through it, so they agree on names and order.
 * The Suggest methods change only members: nothing reaches the registry before SaveToRegistry, and
 * the playing music hears of its volume only through ApplySettings.
 */
#include "model/settings/MachineSettings.h"

#include "Engine/FieldImage.h"
#include "Engine/RegistryImage.h"
#include "Host/MachineFacts.h"
#include "Win32/System.h"
#include "model/Commands/SoundCommand.h"

namespace {

constexpr const char* kMachineKey = "Software\\Halvane\\Brackenfall\\Machine";
constexpr const char* kSettingsValue = "Settings";
// Handed to both the writing and the reading calls: after a change here, images saved under the
// earlier number are refused and the members keep their values.
constexpr DWORD kImageVersion = 1;

}  // namespace

// Self is deduced as const when saving and non-const when loading, which lets one list serve both
// directions. The fields are private to the base, so the derived class has to come through here.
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

// A new member that should outlive the run needs a line here or in VisitBase; otherwise it is
// neither saved nor loaded.
template <class Self, class Visitor>
void CMachineSettings::VisitStored(Self& self, Visitor& visit) {
  VisitBase(self, visit);
  visit("MachineFlags", self.mFlags);
  visit("PatheticLooserMachine", self.mPatheticLooserMachine);
}

bool CMachineSettings::LoadFromRegistry() {
  std::string fields;
  return Engine::LoadRegistryImage(kMachineKey, kSettingsValue, kImageVersion, fields) &&
         Engine::ReadFields(fields, *this, [](auto& self, auto& visit) { VisitStored(self, visit); });
}

std::string CMachineSettings::RegistryImage() const {
  return Engine::EncodeRegistryImage(
      kImageVersion, Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitStored(self, visit); }));
}

bool CMachineSettings::FromRegistryImage(const void* image, std::size_t size) {
  std::string fields;
  return Engine::DecodeRegistryImage(image, size, kImageVersion, fields) &&
         Engine::ReadFields(fields, *this, [](auto& self, auto& visit) { VisitStored(self, visit); });
}

bool CMachineSettings::SaveToRegistry() const {
  return Engine::SaveRegistryImage(
      kMachineKey, kSettingsValue, kImageVersion,
      Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitStored(self, visit); }));
}

void CMachineSettings::MeasureHardware() {
  const Platform::MachineFacts facts = Platform::GetMachineFacts();
  // The cast saturates where a plain one would wrap: 8 GiB would otherwise come out as 0.
  mAvailableRAM = SaturateCast<DWORD>(facts.physicalMemory);
  mCPUSpeed = facts.processorMHz;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  mCpuType = system.dwProcessorType;
#if defined(__linux__)
  mOperatingSystem = OSVER_LINUX;
#else
  mOperatingSystem = OSVER_UNKNOWN;
#endif
}

void CMachineSettings::ApplySettings() const { CSoundCommand().SetVolume(static_cast<float>(MusicVolume())); }

void CMachineSettings::SuggestCourse() { GolferShadow(true); }

void CMachineSettings::SuggestGame() {
  ShowGrid(kSuggestedGrid);
  // The setter takes inches: 30 * 36 gives 1080, which it divides by 36 again and stores as 30.
  ChippingDistance(kSuggestedChippingYards * kInchesPerYard);
  ShowSwingFeedback(true);
  ShowOverhead(true);
  ShowAutoReplay(true);
}

void CMachineSettings::SuggestGolfer() {
  // Only entries 8 and 2 of the fourteen change; the rest keep their values.
  SetMotionFrequency(kIdleMotionEntry, kMostFrequent);
  SetMotionFrequency(kReactionMotionEntry, kMostFrequent);
}

void CMachineSettings::SuggestSound() {
  AmbientVolume(kSuggestedVolume);
  GolferVolume(kSuggestedVolume);
  CaddieVolume(kSuggestedVolume);
  MusicVolume(kSuggestedMusicVolume);
  TVAnnounceVolume(kSuggestedVolume);
  CrowdVolume(kSuggestedVolume);
  UsrInitVolume(kSuggestedVolume);
}

bool CMachineSettings::GolferAreaTable(int, int golfer) const {
  constexpr int kDetailedGolfers = 4;
  constexpr int kPlainGolfers = 2;
  // True from the limit on: with high detail, golfers 0 to 3 give false and 4 gives true; without
  // it, 0 and 1 give false and 2 gives true.
  return golfer >= (mFlags.GetFlag(MACHINEFLAG_HIGH_DETAIL_OBJECT) ? kDetailedGolfers : kPlainGolfers);
}
