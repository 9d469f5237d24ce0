// Frames held to the display's pace: a paced present waits for the next frame's
// due time, and a message or new network data ends that wait at once.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "Host/Clock.h"
#include "Host/FramePacer.h"
#include "Host/Headless.h"
#include "Net/Socket.h"
#include "Support/ScopedEnv.h"
#include "Win32/Messages.h"

namespace {

using Platform::FrameWake;

// Pacing is the program's choice; a test that turns it on turns it off again.
struct ScopedPace {
  explicit ScopedPace(unsigned pace) { Platform::SetFramePace(pace); }
  ~ScopedPace() { Platform::SetFramePace(0); }
};

// A wake source that, each time a wait asks for its descriptors, lets another
// thread do something: what a peer or a window does while the program waits.
class Nudger {
 public:
  Nudger(int fd, std::function<void()> act) : mFd(fd), mAct(std::move(act)) {
    mSource = Platform::AddFrameWakeSource([this](std::vector<int>& fds) {
      fds.push_back(mFd);
      if (mArmed) {
        mArmed = false;
        std::lock_guard<std::mutex> lock(mMutex);
        mGo = true;
        mCv.notify_all();
      }
    });
    mThread = std::thread([this] {
      std::unique_lock<std::mutex> lock(mMutex);
      mCv.wait(lock, [this] { return mGo || mStop; });
      if (mGo) mAct();
    });
  }
  ~Nudger() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mStop = true;
      mCv.notify_all();
    }
    mThread.join();
    Platform::RemoveFrameWakeSource(mSource);
  }
  // The next wait lets the other thread act.
  void Arm() { mArmed = true; }

 private:
  int mFd;
  std::function<void()> mAct;
  int mSource = 0;
  bool mArmed = false;
  std::mutex mMutex;
  std::condition_variable mCv;
  bool mGo = false;
  bool mStop = false;
  std::thread mThread;
};

TEST(FramePacerTest, APaceIsAWholeNumberOfFramesASecondUpToTheFastest) {
  const struct {
    const char* text;
    std::optional<unsigned> pace;
  } cases[] = {{"60", 60u},          {"0", 0u},          {"1000", 1000u},         {"1001", std::nullopt},
               {"-1", std::nullopt}, {"", std::nullopt}, {"60fps", std::nullopt}, {" 60", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Platform::ParseFramePace(c.text), c.pace) << c.text;
}

TEST(FramePacerTest, OnProgramTimeFramesAreUnpacedWhateverTheVariableSays) {
  Platform::ScopedFakeClock clock(1000);
  {
    Support::ScopedEnv pace{Platform::kFramePaceVariable, "30"};
    EXPECT_FALSE(Platform::PaceFramesFromEnvironment());
    EXPECT_EQ(Platform::GetFramePace(), 0u);
    EXPECT_EQ(Platform::WaitForNextFrame(), FrameWake::Unpaced);
    EXPECT_EQ(clock->NowMs(), 1000u);
  }
  Support::ScopedEnv bad{Platform::kFramePaceVariable, "fast"};
  EXPECT_TRUE(Platform::PaceFramesFromEnvironment());
}

TEST(FramePacerTest, EachFrameWaitsForItsBeatAndALateOneStartsANewBeat) {
  Platform::ScopedFakeClock clock(1000);
  ScopedPace pace(50);  // a frame every 20 ms
  // The first frame starts the beat; the next ones are held back to it.
  EXPECT_EQ(Platform::WaitForNextFrame(), FrameWake::Due);
  EXPECT_EQ(clock->NowMs(), 1000u);
  EXPECT_EQ(Platform::WaitForNextFrame(), FrameWake::Due);
  EXPECT_EQ(clock->NowMs(), 1020u);
  // A frame that took 5 ms of drawing waits only for the rest.
  clock->Advance(5);
  Platform::WaitForNextFrame();
  EXPECT_EQ(clock->NowMs(), 1040u);
  // Late by less than a frame: no wait, and the beat holds.
  clock->Advance(30);  // 1070, due was 1060
  Platform::WaitForNextFrame();
  EXPECT_EQ(clock->NowMs(), 1070u);
  Platform::WaitForNextFrame();
  EXPECT_EQ(clock->NowMs(), 1080u);
  // Late by more: a new beat from now.
  clock->Advance(100);  // 1180
  Platform::WaitForNextFrame();
  EXPECT_EQ(clock->NowMs(), 1180u);
  Platform::WaitForNextFrame();
  EXPECT_EQ(clock->NowMs(), 1200u);
}

TEST(FramePacerTest, AMessagePostedFromAnotherThreadEndsTheWait) {
  Platform::ResetHostState();
  // Two frames a second: a wait the post does not end would run half a second and answer Due.
  ScopedPace pace(2);
  ASSERT_EQ(Platform::WaitForNextFrame(), FrameWake::Due);
  Platform::Socket unused = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
  Nudger poster(unused.Fd(), [] { PostMessageA(nullptr, WM_USER + 7, 0, 0); });
  poster.Arm();
  EXPECT_EQ(Platform::WaitForNextFrame(), FrameWake::Message);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
}

TEST(FramePacerTest, APacketArrivingOnAWatchedSocketEndsTheWaitAndDataLeftUnreadDoesNotSpin) {
  Platform::ResetHostState();
  Platform::Socket receiver = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
  Platform::Socket sender = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
  Platform::NetEndpoint at;
  ASSERT_TRUE(receiver.LocalEndpoint(at));
  ScopedPace pace(2);
  ASSERT_EQ(Platform::WaitForNextFrame(), FrameWake::Due);
  Nudger peer(receiver.Fd(), [&] { sender.SendTo("hi", 2, at); });
  peer.Arm();
  EXPECT_EQ(Platform::WaitForNextFrame(), FrameWake::Descriptor);
  // The program reads nothing: the datagram waits with the next frame instead of ending each wait.
  EXPECT_EQ(Platform::WaitForNextFrame(), FrameWake::Due);
  char buffer[8];
  Platform::NetEndpoint from;
  EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, from).bytes, 2u);
}

}  // namespace
