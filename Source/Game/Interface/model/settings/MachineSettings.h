#pragma once
// This computer's options that outlive a game (sound, detail distances, the
// panels shown in a round, feature switches), owned by the kernel and kept in
// the registry.
#include <cstddef>
#include <string>

#include "Win32/WinTypes.h"
#include "model/files/CGUID.h"
#include "model/math/SaturateCast.h"
#include "model/settings/FlagHandler.h"

// How the green grid is shown (values between these two leave it to the round), and the operating
// system's family; the values are the kernel's.
enum GridShowE : int {
  GRIDSHOW_NEVER = 0,
  GRIDSHOW_ALWAYS = 3,
};
enum OSVerE : DWORD {
  OSVER_UNKNOWN = 0,
  OSVER_LINUX = 1,
};

class CBaseMachineSettings {
 public:
  static constexpr int kSoundFrequencies = 28;
  static constexpr int kOtherMotionFrequencies = 14;
  // The stored units: the swap file in steps of 5 MB, the horizon and shadow
  // distances in steps of 50 yards, the chipping distance in yards; the
  // accessors speak megabytes and inches.
  static constexpr int kSwapFileStepMB = 5;
  static constexpr int kInchesPerYard = 36;
  static constexpr int kYardsPerDistanceStep = 50;

  // Frequency values by index (0-27 and 0-13); another index reads 0 and
  // writes nothing.
  BYTE SoundFrequency(int index) const { return index >= 0 && index < kSoundFrequencies ? mSoundFrequency[index] : 0; }
  void SoundFrequency(int index, BYTE value) {
    if (index >= 0 && index < kSoundFrequencies) mSoundFrequency[index] = value;
  }
  BYTE OtherMotionFrequency(int index) const {
    return index >= 0 && index < kOtherMotionFrequencies ? mOtherMotionFrequency[index] : 0;
  }
  void OtherMotionFrequency(int index, BYTE value) {
    if (index >= 0 && index < kOtherMotionFrequencies) mOtherMotionFrequency[index] = value;
  }

  // One-byte values: anything above 255 is held at 255.
  unsigned AutoContinueDelay() const { return mAutoContinueDelay; }
  void AutoContinueDelay(unsigned value) { mAutoContinueDelay = SaturateCast<BYTE>(value); }
  unsigned GolferDetail() const { return mGolferDetail; }
  void GolferDetail(unsigned value) { mGolferDetail = SaturateCast<BYTE>(value); }
  unsigned BallSize() const { return mBallSize; }
  void BallSize(unsigned value) { mBallSize = SaturateCast<BYTE>(value); }
  unsigned CameraView() const { return mCameraView; }
  void CameraView(unsigned value) { mCameraView = SaturateCast<BYTE>(value); }
  GridShowE ShowGrid() const { return static_cast<GridShowE>(mShowGrid); }
  void ShowGrid(GridShowE value) { mShowGrid = static_cast<BYTE>(value); }

  // Converted to and from the stored steps by integer division; a value beyond
  // the byte's reach is held to 0 or 255 steps.
  int SwapFileSizeMB() const { return mSwapFileSize * kSwapFileStepMB; }
  void SwapFileSizeMB(int megabytes) { mSwapFileSize = SaturateCast<BYTE>(megabytes / kSwapFileStepMB); }
  int HorizonDistance() const { return mHorizonDistance * kYardsPerDistanceStep * kInchesPerYard; }
  void HorizonDistance(int inches) { mHorizonDistance = DistanceSteps(inches); }
  int ShadowDistance() const { return mShadowDistance * kYardsPerDistanceStep * kInchesPerYard; }
  void ShadowDistance(int inches) { mShadowDistance = DistanceSteps(inches); }
  int ChippingDistance() const { return mChippingDistance * kInchesPerYard; }
  void ChippingDistance(int inches) { mChippingDistance = SaturateCast<BYTE>(inches / kInchesPerYard); }

  const GUID* MachineGUID() const { return &mMachineGUID; }
  void MachineGUID(const GUID* value) {
    if (value) mMachineGUID = *value;
  }

  int AmbientVolume() const { return mAmbientVolume; }
  void AmbientVolume(int value) { mAmbientVolume = value; }
  int GolferVolume() const { return mGolferVolume; }
  void GolferVolume(int value) { mGolferVolume = value; }
  int CaddieVolume() const { return mCaddieVolume; }
  void CaddieVolume(int value) { mCaddieVolume = value; }
  int MusicVolume() const { return mMusicVolume; }
  void MusicVolume(int value) { mMusicVolume = value; }
  int TVAnnounceVolume() const { return mTVAnnounceVolume; }
  void TVAnnounceVolume(int value) { mTVAnnounceVolume = value; }
  int CrowdVolume() const { return mCrowdVolume; }
  void CrowdVolume(int value) { mCrowdVolume = value; }
  int UsrInitVolume() const { return mUsrInitVolume; }
  void UsrInitVolume(int value) { mUsrInitVolume = value; }

  bool ShowOverhead() const { return mShowOverhead; }
  void ShowOverhead(bool value) { mShowOverhead = value; }
  bool ShowSwingFeedback() const { return mShowSwingFeedback; }
  void ShowSwingFeedback(bool value) { mShowSwingFeedback = value; }
  bool ShowMiniScore() const { return mShowMiniScore; }
  void ShowMiniScore(bool value) { mShowMiniScore = value; }
  bool ShowAutoReplay() const { return mShowAutoReplay; }
  void ShowAutoReplay(bool value) { mShowAutoReplay = value; }

  CBaseMachineSettings& GetBase() { return *this; }
  const CBaseMachineSettings& GetBase() const { return *this; }

 protected:
  template <class Self, class Visitor>
  static void VisitBase(Self& self, Visitor& visit);

  // The volumes of a new machine, audible from the first start.
  static constexpr int kSuggestedVolume = 80;
  static constexpr int kSuggestedMusicVolume = 60;
  static constexpr GridShowE kSuggestedGrid = static_cast<GridShowE>(2);
  static constexpr int kSuggestedChippingYards = 30;

 private:
  static BYTE DistanceSteps(int inches) { return SaturateCast<BYTE>(inches / kYardsPerDistanceStep / kInchesPerYard); }

  BYTE mSoundFrequency[kSoundFrequencies] = {};
  BYTE mOtherMotionFrequency[kOtherMotionFrequencies] = {};
  BYTE mAutoContinueDelay = 0;
  BYTE mSwapFileSize = 0;
  BYTE mHorizonDistance = 0;
  BYTE mShadowDistance = 0;
  BYTE mGolferDetail = 0;
  BYTE mBallSize = 2;  // a new machine's ball in flight is never under 3 pixels
  // A new machine lists its chipping view on the game options page.
  BYTE mChippingDistance = kSuggestedChippingYards;
  BYTE mShowGrid = 0;
  BYTE mCameraView = 0;
  CGUID mMachineGUID;
  int mAmbientVolume = kSuggestedVolume;
  int mGolferVolume = kSuggestedVolume;
  int mCaddieVolume = kSuggestedVolume;
  int mMusicVolume = kSuggestedMusicVolume;
  int mTVAnnounceVolume = kSuggestedVolume;
  int mCrowdVolume = kSuggestedVolume;
  int mUsrInitVolume = kSuggestedVolume;
  // A new player sees where he is and how he stands from the first hole.
  bool mShowOverhead = true;
  bool mShowSwingFeedback = false;
  bool mShowMiniScore = true;
  bool mShowAutoReplay = false;
};

class CMachineSettings : public CBaseMachineSettings {
 public:
  static constexpr DWORD MACHINEFLAG_GENERAL_OPTION_CHANGES = 0x1;
  static constexpr DWORD MACHINEFLAG_COURSE_OPTION_CHANGES = 0x2;
  static constexpr DWORD MACHINEFLAG_GOLFER_OPTION_CHANGES = 0x4;
  static constexpr DWORD MACHINEFLAG_SOUND_OPTION_CHANGES = 0x8;
  static constexpr DWORD MACHINEFLAG_SOUND_IS_ENABLED = 0x10;
  static constexpr DWORD MACHINEFLAG_USE_PANORAMA = 0x20;
  static constexpr DWORD MACHINEFLAG_HIGH_DETAIL_PANORAMA = 0x40;
  static constexpr DWORD MACHINEFLAG_HIGH_DETAIL_OBJECT = 0x80;
  static constexpr DWORD MACHINEFLAG_VARY_CONDITIONS = 0x100;
  static constexpr DWORD MACHINEFLAG_ALWAYS_VARY = 0x200;
  static constexpr DWORD MACHINEFLAG_GOLFER_SHADOW = 0x400;
  static constexpr DWORD MACHINEFLAG_CROWD_SOUNDS = 0x800;
  static constexpr DWORD MACHINEFLAG_PLAY_BY_PLAY = 0x1000;
  static constexpr DWORD MACHINEFLAG_USE_HARDWARE = 0x2000;
  static constexpr DWORD MACHINEFLAG_SAVE_DEBRIS = 0x4000;
  static constexpr DWORD MACHINEFLAG_AM_I_HOST = 0x8000;
  static constexpr DWORD MACHINEFLAG_ONLINE_SCORING = 0x10000;
  static constexpr DWORD MACHINEFLAG_HIGH_LATENCY = 0x20000;
  static constexpr DWORD MACHINEFLAG_ANTI_ALIASING = 0x40000;
  static constexpr DWORD MACHINEFLAG_BALL_TRACER = 0x100000;
  static constexpr DWORD MACHINEFLAG_HELP_TIPS = 0x200000;

  // The flag set itself, bit by bit.
  FlagHandler& MachineFlags() { return mFlags; }
  const FlagHandler& MachineFlags() const { return mFlags; }

  // The measured hardware, as MeasureHardware took it: the processor's rated speed in MHz, the
  // machine's total memory in bytes (held at 0xFFFFFFFF from 4 GiB up), the processor type as
  // GetSystemInfo names it (8664 for x86-64) and the system's family.
  DWORD CPUSpeed() const { return mCPUSpeed; }
  DWORD AvailableRAM() const { return mAvailableRAM; }
  DWORD AvailableRame() const { return mAvailableRAM; }
  DWORD CpuType() const { return mCpuType; }
  OSVerE OperatingSystem() const { return mOperatingSystem; }
  // Measures this machine; the kernel does it when it is made. The figures are the machine's, not
  // its load's (all its memory, not what is free now), so they are the same on every run.
  void MeasureHardware();

  bool GeneralOptionChanges() const { return mFlags.GetFlag(MACHINEFLAG_GENERAL_OPTION_CHANGES); }
  void GeneralOptionChanges(bool on) { mFlags.SetFlag(MACHINEFLAG_GENERAL_OPTION_CHANGES, on); }
  bool CourseOptionChanges() const { return mFlags.GetFlag(MACHINEFLAG_COURSE_OPTION_CHANGES); }
  void CourseOptionChanges(bool on) { mFlags.SetFlag(MACHINEFLAG_COURSE_OPTION_CHANGES, on); }
  bool GolferOptionChanges() const { return mFlags.GetFlag(MACHINEFLAG_GOLFER_OPTION_CHANGES); }
  void GolferOptionChanges(bool on) { mFlags.SetFlag(MACHINEFLAG_GOLFER_OPTION_CHANGES, on); }
  bool SoundOptionChanges() const { return mFlags.GetFlag(MACHINEFLAG_SOUND_OPTION_CHANGES); }
  void SoundOptionChanges(bool on) { mFlags.SetFlag(MACHINEFLAG_SOUND_OPTION_CHANGES, on); }
  bool SoundIsEnabled() const { return mFlags.GetFlag(MACHINEFLAG_SOUND_IS_ENABLED); }
  // Whether the area's table of golfers ends at golfer i: the golfers of a
  // game from i on are not kept on the screen at this machine's settings
  // (four with high-detail objects, else two). Every area keeps the same.
  bool GolferAreaTable(int area, int golfer) const;
  void SoundIsEnabled(bool on) { mFlags.SetFlag(MACHINEFLAG_SOUND_IS_ENABLED, on); }
  bool UsePanorama() const { return mFlags.GetFlag(MACHINEFLAG_USE_PANORAMA); }
  void UsePanorama(bool on) { mFlags.SetFlag(MACHINEFLAG_USE_PANORAMA, on); }
  bool HighDetailPanorama() const { return mFlags.GetFlag(MACHINEFLAG_HIGH_DETAIL_PANORAMA); }
  void HighDetailPanorama(bool on) { mFlags.SetFlag(MACHINEFLAG_HIGH_DETAIL_PANORAMA, on); }
  bool HighDetailObject() const { return mFlags.GetFlag(MACHINEFLAG_HIGH_DETAIL_OBJECT); }
  void HighDetailObject(bool on) { mFlags.SetFlag(MACHINEFLAG_HIGH_DETAIL_OBJECT, on); }
  bool VaryConditions() const { return mFlags.GetFlag(MACHINEFLAG_VARY_CONDITIONS); }
  void VaryConditions(bool on) { mFlags.SetFlag(MACHINEFLAG_VARY_CONDITIONS, on); }
  bool AlwaysVary() const { return mFlags.GetFlag(MACHINEFLAG_ALWAYS_VARY); }
  void AlwaysVary(bool on) { mFlags.SetFlag(MACHINEFLAG_ALWAYS_VARY, on); }
  bool GolferShadow() const { return mFlags.GetFlag(MACHINEFLAG_GOLFER_SHADOW); }
  void GolferShadow(bool on) { mFlags.SetFlag(MACHINEFLAG_GOLFER_SHADOW, on); }
  bool CrowdSounds() const { return mFlags.GetFlag(MACHINEFLAG_CROWD_SOUNDS); }
  void CrowdSounds(bool on) { mFlags.SetFlag(MACHINEFLAG_CROWD_SOUNDS, on); }
  bool PlayByPlay() const { return mFlags.GetFlag(MACHINEFLAG_PLAY_BY_PLAY); }
  void PlayByPlay(bool on) { mFlags.SetFlag(MACHINEFLAG_PLAY_BY_PLAY, on); }
  bool UseHardware() const { return mFlags.GetFlag(MACHINEFLAG_USE_HARDWARE); }
  void UseHardware(bool on) { mFlags.SetFlag(MACHINEFLAG_USE_HARDWARE, on); }
  bool SaveDebris() const { return mFlags.GetFlag(MACHINEFLAG_SAVE_DEBRIS); }
  void SaveDebris(bool on) { mFlags.SetFlag(MACHINEFLAG_SAVE_DEBRIS, on); }
  bool AmIHost() const { return mFlags.GetFlag(MACHINEFLAG_AM_I_HOST); }
  void MakeMeHost() { mFlags.SetFlag(MACHINEFLAG_AM_I_HOST, true); }
  void MakeMeClient() { mFlags.SetFlag(MACHINEFLAG_AM_I_HOST, false); }
  bool OnlineScoring() const { return mFlags.GetFlag(MACHINEFLAG_ONLINE_SCORING); }
  void SetOnlineScoring(bool on) { mFlags.SetFlag(MACHINEFLAG_ONLINE_SCORING, on); }
  bool HighLatency() const { return mFlags.GetFlag(MACHINEFLAG_HIGH_LATENCY); }
  void HighLatency(bool on) { mFlags.SetFlag(MACHINEFLAG_HIGH_LATENCY, on); }
  bool AntiAliasing() const { return mFlags.GetFlag(MACHINEFLAG_ANTI_ALIASING); }
  void AntiAliasing(bool on) { mFlags.SetFlag(MACHINEFLAG_ANTI_ALIASING, on); }
  bool BallTracer() const { return mFlags.GetFlag(MACHINEFLAG_BALL_TRACER); }
  void BallTracer(bool on) { mFlags.SetFlag(MACHINEFLAG_BALL_TRACER, on); }
  bool HelpTips() const { return mFlags.GetFlag(MACHINEFLAG_HELP_TIPS); }
  void HelpTips(bool on) { mFlags.SetFlag(MACHINEFLAG_HELP_TIPS, on); }

  // How often the golfers play a kind of motion, by entry (the other-motion
  // frequencies 0-13: entry 8 the idle motions between shots, 2 the
  // reactions), 0 never to 3 often. Both forms of the flag read the stored
  // value. Another entry reads 0 and writes nothing; a frequency above 3 is
  // held at 3.
  static constexpr BYTE kMostFrequent = 3;
  static constexpr int kIdleMotionEntry = 8;
  static constexpr int kReactionMotionEntry = 2;
  BYTE GetMotionFrequency(int entry, bool) const { return OtherMotionFrequency(entry); }
  void SetMotionFrequency(int entry, BYTE frequency) {
    OtherMotionFrequency(entry, frequency > kMostFrequent ? kMostFrequent : frequency);
  }

  bool PatheticLooserMachine() const { return mPatheticLooserMachine; }
  void PatheticLooserMachine(bool on) { mPatheticLooserMachine = on; }

  // The options under HKEY_CURRENT_USER ...\Machine, value "Settings": one
  // versioned binary image. Loading refuses (false, nothing changes) a missing
  // value or one that is not a whole image of this version; saving answers
  // whether the value was written. The measured hardware is not stored.
  bool LoadFromRegistry();
  bool SaveToRegistry() const;
  // The registry value's bytes, and the reading of them (false, the settings
  // as they were, for a value that is not one).
  std::string RegistryImage() const;
  bool FromRegistryImage(const void* image, std::size_t size);
  // The kernel's volumes for this machine: those a new machine starts with.
  void SuggestSound();
  // The course detail a new machine starts with: the golfers cast shadows.
  void SuggestCourse();
  // The game options a new machine starts with: the grid on the green, the
  // chipping view from 30 yards, swing feedback, the overhead view and replays.
  void SuggestGame();
  // The golfers' idle and reaction motions as often as they come.
  void SuggestGolfer();
  // Makes the engine act on the settings as they stand: the playing music
  // takes the music volume.
  void ApplySettings() const;

 private:
  template <class Self, class Visitor>
  static void VisitStored(Self& self, Visitor& visit);

  DWORD mCPUSpeed = 0;
  DWORD mAvailableRAM = 0;
  DWORD mCpuType = 0;
  OSVerE mOperatingSystem = OSVerE{};
  // a new machine draws the ball's tracer and its golfers cast shadows
  FlagHandler mFlags{MACHINEFLAG_BALL_TRACER | MACHINEFLAG_GOLFER_SHADOW};
  bool mPatheticLooserMachine = false;
};
