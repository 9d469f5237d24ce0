#pragma once
// What a script does when one of its situations occurs: a response. The
// sound response says a line (a sound file, or a silence of a stated length
// where no recording exists) on one voice of the sound output; the script's
// voice is "in progress" exactly while that line plays.
#include <cstdint>
#include <memory>
#include <string>

#include "Mfc/CString.h"
#include "Sound/Mixer.h"

class CGolfKernel;

namespace Platform::Sound {
class AudioOutput;
}

// The occurrence handed to a response: the kernel it plays on and the game
// and player the script was pointed at.
struct SituationEvent {
  CGolfKernel* kernel = nullptr;
  int game = -1;
  int player = -1;
  // A camera view response took the kernel's camera.
  bool cameraMoved = false;
};

class ScriptResponse {
 public:
  ScriptResponse() = default;
  ScriptResponse(const ScriptResponse&) = default;
  ScriptResponse& operator=(const ScriptResponse&) = default;
  virtual ~ScriptResponse() = default;
  // A copy of the response, said by nobody yet.
  virtual std::unique_ptr<ScriptResponse> Clone() const = 0;

  // Carries the response out; false when nothing could start.
  virtual bool Invoke(SituationEvent* event) = 0;
  virtual void Stop() = 0;
  // Fills the text with the response's cue name and answers it.
  virtual const char* GetDescription(CString& text) = 0;
  // Whether what the response started still plays.
  virtual bool IsPlaying() = 0;

  bool IsLooping() const { return mLooping; }
  bool ShouldStop() const { return mShouldStop; }

 protected:
  std::uint8_t mKind = 0;
  int mSituation = -1;
  int mIndex = -1;
  bool mLooping = false;
  // The script stops it before saying its next line.
  bool mShouldStop = true;
  std::uint8_t mReserved[2] = {0, 0};
};

class SoundResponse : public ScriptResponse {
 public:
  // Output category of a line: commentary and tutor voices, or the ambience.
  using Category = Platform::Sound::SoundCategory;

  // A line from a sound file (a program path, relative ones in the install
  // folder), or silence of silentMs milliseconds when the path is empty.
  SoundResponse(std::string cue, std::string path, std::uint32_t silentMs, bool looping, Category category);
  SoundResponse() : SoundResponse({}, {}, 0, false, Category::kLine) {}
  // A copy says the same line but has not said it: the voice playing stays the original's alone,
  // so no line is stopped twice. Assigned over, a response first stops its own line.
  SoundResponse(const SoundResponse& other);
  SoundResponse& operator=(const SoundResponse& other);
  ~SoundResponse() override;
  std::unique_ptr<ScriptResponse> Clone() const override { return std::make_unique<SoundResponse>(*this); }

  bool Invoke(SituationEvent* event) override;
  void Stop() override;
  const char* GetDescription(CString& text) override;
  bool IsPlaying() override;

  // A static response plays the same line every time it is chosen.
  bool IsStatic() const { return mStatic; }
  const std::string& GetCue() const { return mCue; }
  const std::string& GetPath() const { return mPath; }
  std::uint32_t GetSilentMs() const { return mSilentMs; }

 private:
  Platform::Sound::Mixer* MixerNow();

  bool mStatic = true;
  std::string mCue;
  std::string mPath;
  std::uint32_t mSilentMs;
  Category mCategory;
  Platform::Sound::AudioOutput* mOutput = nullptr;  // the output the voice plays on
  Platform::Sound::VoiceHandle mVoice;
};

// A camera script's view: moves the kernel's selected camera to a numbered
// view of the golfer (0 to 9) or to a shot view (kShotView + CameraShotView)
// over its time; 0 ms places it at once. Nothing plays afterwards.
class CameraViewResponse : public ScriptResponse {
 public:
  static constexpr int kShotView = 100;

  CameraViewResponse(std::string cue, int view, std::uint32_t ms);
  std::unique_ptr<ScriptResponse> Clone() const override { return std::make_unique<CameraViewResponse>(*this); }

  bool Invoke(SituationEvent* event) override;
  void Stop() override {}
  const char* GetDescription(CString& text) override;
  bool IsPlaying() override { return false; }

  int GetView() const { return mView; }
  std::uint32_t GetMs() const { return mMs; }

 private:
  std::string mCue;
  int mView;
  std::uint32_t mMs;
};
