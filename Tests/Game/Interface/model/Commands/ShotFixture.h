#pragma once
// The shot tests' round: golfers on Wrenfold Links, the clock fake, and the hands read as the main
// loop reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "Engine/SwingFinder.h"
#include "Host/ByteOrder.h"
#include "Host/Clock.h"
#include "Host/InputScript.h"
#include "RoundFixture.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "model/course/Hole.h"
#include "model/device/MouseC.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/SwingReader.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/TriClickMeter.h"

// One human (or more) on Wrenfold Links, the clock fake.
class ShotTest : public RoundTest {
 protected:
  static constexpr float kYard = 36.0f;

  // Counts the kernel's word that a swing record is filled.
  class SwingListener : public SwingMessageCallBackC {
   public:
    void OnSwingMessage() override { ++heard; }
    int heard = 0;
  };

  void SetUp() override { Load("Wrenfold", kWrenfold); }

  int StartOn(int hole, int pairing = 0) {
    Settings().FirstHoleNumber(hole);
    Settings().LastHoleNumber(hole);
    const int id = Start(pairing);
    EXPECT_TRUE(CGameCommand(id).StartHole());
    return id;
  }

  PlayerCommand Command(int gameId, int index) {
    PlayerCommand command;
    EXPECT_TRUE(command.Select(gameId, index));
    return command;
  }

  // Puts the ball on the course (yards of the course file) with the ground's lie.
  static void PlaceBall(CPlayer* player, float xYards, float zYards) {
    player->GetBallPosition()->UpdatePosition(APosition(xYards * kYard, 0.0f, zYards * kYard));
    *player->GetLastSpot() = *player->GetBallPosition();
  }

  // The next case of a table starts with no games and no golfers.
  void EndSession() {
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }

  // A swing queued for the next local human swing.
  void Queue(int club, float power, float aim, float accuracy = 0.0f) {
    Engine::SwingInput swing;
    swing.club = club;
    swing.power = power;
    swing.aim = aim;
    swing.accuracy = accuracy;
    State().swingInputs.push_back(swing);
  }

  // The hands read as the main loop reads them: each pass takes the queued messages (the swing
  // takes every one of the hands', so no screen sees it), polls the reader and moves the clock
  // on by one tick, until the swing ends.
  SwingReader::Status ReadHands(SwingReader& reader, float& power, float& accuracy) {
    constexpr std::uint64_t kTickMs = 50;
    SwingReader::Status status = SwingReader::Status::kReading;
    for (int pass = 0; pass < 1000 && status == SwingReader::Status::kReading; ++pass) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_EQ(msg.message, WM_NULL);
      status = reader.Poll(power, accuracy);
      if (status == SwingReader::Status::kReading) clock->Advance(kTickMs);
    }
    return status;
  }

  Platform::ScopedFakeClock clock{1000};
  SwingListener listener;
};
