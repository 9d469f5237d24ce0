#pragma once
// A player's ball: the ball on the animator (BallAnimate) with the kernel's record of it, its
// flight, where it comes to rest and the swing that struck it. A ball belongs to its player
// (CPlayer::SetGolfBall); a ball made only to measure a club stays the caller's and is never
// given to the player.
#include <cstdint>
#include <string>

#include "Mfc/CString.h"
#include "model/course/Position.h"
#include "model/device/CachableTexture.h"
#include "model/players/BallFlight.h"
#include "model/players/VantiqInfo.h"
#include "scene/frames/BallAnimate.h"

class CPlayer;

// The pictures a ball and its shadow are drawn with, held before the ball is made on them.
struct GolfBallPictures {
  // Empty for a ball that is never shown.
  explicit GolfBallPictures(bool shown);
  CachableTextureC ballPicture;
  CachableTextureC shadowPicture;
};

class CGolfBall : private GolfBallPictures, public BallAnimate {
 public:
  // testBall: a ball made only to measure a club (never drawn); tournament: a ball of the
  // tournament rules. Any other ball is drawn with its shadow under it.
  CGolfBall(CPlayer* player, bool testBall, bool tournament);
  // A ball is its player's own.
  CGolfBall(const CGolfBall&) = delete;
  CGolfBall& operator=(const CGolfBall&) = delete;
  ~CGolfBall() override;

  // Where the ball's last flight comes to rest.
  virtual const Position* EndPosition() const { return &mEndPosition; }
  // The sample of its flight the ball was last asked to fly from (BallAtImpact); -1 before.
  int GetLastRequestedPosition() const { return mLastRequestedPosition; }
  CPlayer* GetPlayer() const { return mPlayer; }
  VantiqInfo* GetCorvixInfo() { return &mCorvixInfo; }
  void SetLogoTexture(const std::string& name) { mLogoTexture = name.c_str(); }
  CString GetLogoTexture() const { return mLogoTexture; }
  bool IsTestBall() const { return mTestBall; }

  // The ball's own flight: filled by the kernel, played from its first sample by Strike.
  CBallFlight* GetFlight() { return &mFlight; }
  void BallAtImpact(int sample) override;
  // The flight starts: its last sample becomes the end position and the ball flies from its
  // first sample, at once or at launchMs (the program's clock), waiting on its place until then.
  void Strike();
  void Strike(std::uint64_t launchMs);
  // Struck and still on its place: the club has not reached it yet.
  bool AwaitsLaunch(std::uint64_t nowMs) { return BallInFlight() && nowMs < mLaunchMs; }
  std::uint64_t GetLaunchMs() const { return mLaunchMs; }

  // How far (inches, to rest) the player's swing of the club at that share of power (percent) sends
  // the ball on level fairway in still air, with his skills and kit; a putt rolls on a green. The
  // chipping form swings the club's chip; the second form is the club.
  float ClubDistanceTest(int club, int percent);
  // Where the ball is now: on its flight while it flies.
  Position GetPosition();
  // The flight is played out: the ball rests at its end, and the player's
  // round no longer counts it in flight.
  void WaitForBall();

 private:
  Position mEndPosition;
  int mLastRequestedPosition = -1;
  CPlayer* mPlayer;
  VantiqInfo mCorvixInfo;
  CString mLogoTexture;
  CBallFlight mFlight;
  bool mTestBall;
  std::uint64_t mLaunchMs = 0;
};
