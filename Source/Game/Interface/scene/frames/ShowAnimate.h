#pragma once
// Picture animations. A ShowAnimate shows a picture frame: with the still flag it holds one
// picture (the one its frame shows, or SwapAnim chooses) until it is forced done; without it, it
// steps through its frame count of pictures from its first frame, one per timer interval, and is
// done after the last. A StillPlay shows its picture for one interval; a MovePlay moves its
// picture from one position to another over one interval.
#include "model/course/APosition.h"
#include "scene/frames/Animate.h"

class PassedSurfaceFrame;

class ShowAnimate : public Animate {
 public:
  // SetFlags bits.
  static constexpr DWORD kStill = 0x1;

  ShowAnimate(PassedSurfaceFrame* frame, SortOrder order, DWORD flags, WORD frameCount);
  ShowAnimate(const ShowAnimate&) = default;
  ShowAnimate& operator=(const ShowAnimate&) = default;
  ~ShowAnimate() override;

  bool Done() override;
  bool ForceDone(bool done) override;
  virtual void SetFlags(DWORD flags);
  DWORD GetFlags() const { return mFlags.GetMask(0xFFFFFFFF); }
  WORD GetFrameCount() const { return static_cast<WORD>(mFrameCount); }

 protected:
  bool NextFrame(float t) override;
  void StartAnim() override;

  FlagHandler mFlags;
  FlagHandler mShowState;
  DWORD mFrameCount;
};

class StillPlay : public ShowAnimate {
 public:
  StillPlay(PassedSurfaceFrame* frame, SortOrder order, DWORD interval);
  StillPlay(const StillPlay&) = default;
  StillPlay& operator=(const StillPlay&) = default;
  ~StillPlay() override;

  void Restart(DWORD startTime) override;
  bool ForceDone(bool done) override;
  bool PlayDone() const { return mPlaying == 0; }

 protected:
  bool NextFrame(float t) override;
  void StartAnim() override;

  WORD mReservedPlay = 0;
  BYTE mPlaying = 0;
};

class MovePlay : public StillPlay {
 public:
  MovePlay(PassedSurfaceFrame* frame, SortOrder order, DWORD interval, const APosition& from, const APosition& to);
  MovePlay(const MovePlay&) = default;
  MovePlay& operator=(const MovePlay&) = default;
  ~MovePlay() override;

  void Restart(DWORD startTime) override;
  bool MoveDone() const { return mMoving == 0; }
  void SetPath(const APosition& from, const APosition& to);
  const APosition& GetFrom() const { return mFrom; }
  const APosition& GetTo() const { return mTo; }

 protected:
  bool NextFrame(float t) override;
  void StartAnim() override;

 private:
  APosition mFrom;
  APosition mTo;
  BYTE mMoving = 0;
};
