/*
 * Builds settings whose image fields are filled through the setters, and the same image written
 * out by hand, so a test can hold the stored layout against bytes that do not come from the
 * settings code. EveryFieldSet and GoldenImage belong together: a value changed in one has to be
 * changed in the other. ImageOf turns settings into bytes for such comparisons, and FreshImage
 * gives the bytes expected of untouched settings.
 */
#pragma once
// Game settings with every field set, and their images as bytes: what the settings tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/FieldImage.h"
#include "Engine/KernelState.h"
#include "Engine/SettingsFile.h"
#include "Host/RunTimeFolders.h"
#include "Support/TestFolders.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/CrcC.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"

namespace GameSettingsTesting {

using Bytes = std::vector<std::uint8_t>;

inline std::string UserFile(const char* name) { return Platform::UserDataFolder().path + "/" + name; }

// Every field of the image set to a value of its own.
inline CGameSettings EveryFieldSet() {
  CGameSettings s;
  s.GameType(PLAYGOLF_INTERNET);
  s.GimmieDistance(44);
  s.MulligansAllowed(3);
  s.FirstHoleNumber(2);
  s.LastHoleNumber(17);
  s.PracticeHole(static_cast<PRACTICEHOLE>(20));
  s.RoughLength(static_cast<ROUGHLENGTH>(3));
  s.WindSpeed(static_cast<WINDSPEED>(5));
  s.GreenCond(static_cast<GREENCOND>(4));
  s.SkyType(static_cast<SKYTYPE>(6));
  s.UserMode(USERMODE_SCENARIO);
  s.TypeOfPlay(TYPEOFPLAY_SKILLS);
  // Four different bytes, so a wrong byte order shows: they are stored as 04 03 02 01 at offset
  // 41.
  s.SetTotalSkinPurse(0x01020304);
  s.SetTotalSkillsPurse(70000);
  const GUID game{0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}};
  s.GameGUID(&game);
  s.CourseGuid(GUID{0xA1A2A3A4, 0xB1B2, 0xC1C2, {1, 2, 3, 4, 5, 6, 7, 8}});
  s.LibraryCRC(0xDEADBEEF);
  s.CourseCRC(0x0BADF00D);
  s.TourName("Spring");
  s.TournamentEvent(-2);
  // The two bets mark the ends of the amounts: this one is stored at offset 229 and the chip-ins
  // at 277, twelve four-byte amounts further on.
  s.BetAmount(BET_FRONT9, 70000);
  s.BetAmount(BET_CHIPINS, 5);
  s.WatchGroup(-1);
  s.ShotClockTime(300);
  s.SetBestShotVal(1.5f);
  s.SetBestPuttVal(-2.0f);
  s.WeatherSelection(static_cast<WEATHERTYPE>(2));
  s.TimeOfDay(static_cast<TIMEOFDAY>(3));
  s.SetHoleNumber(7);
  s.SetReplayPlayerID(-1);
  s.SetShotClockRunning(true);
  s.AllowSideBets(true);
  s.SingleSkillType(static_cast<SKILLTYPE>(4));
  s.NumSkillAttempts(5);
  s.Tee(static_cast<TeeType>(3));
  s.ControlMethod(0x800);
  s.DifficultySetting(static_cast<DifficultyLevel>(2));
  return s;
}

// The same image written out by hand at the field offsets.
inline Bytes GoldenImage() {
  struct Field {
    std::size_t offset;
    Bytes bytes;
  };
  // Numbers are little-endian: 70000 is 0x00011170, written 70 11 01 00, and the shot clock's 300
  // is 0x012C, written 2C 01. In a GUID the first three parts are turned round in this way, while
  // the last eight bytes keep their order.
  const std::vector<Field> fields = {
      {8, {9}},
      {9, {44}},
      {10, {3}},
      {11, {2, 17}},
      {13, {20, 3, 5, 4, 6, 7, 14}},
      {41, {0x04, 0x03, 0x02, 0x01}},
      {45, {0x70, 0x11, 0x01, 0x00}},
      {121, {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}},
      {137, {0xA4, 0xA3, 0xA2, 0xA1, 0xB2, 0xB1, 0xC2, 0xC1, 1, 2, 3, 4, 5, 6, 7, 8}},
      {153, {0xEF, 0xBE, 0xAD, 0xDE}},
      {157, {0x0D, 0xF0, 0xAD, 0x0B}},
      {161, {'S', 'p', 'r', 'i', 'n', 'g'}},
      {225, {0xFE, 0xFF, 0xFF, 0xFF}},
      {229, {0x70, 0x11, 0x01, 0x00}},
      {277, {5, 0, 0, 0}},
      {281, {0xFF, 0xFF}},
      {283, {0x2C, 0x01}},
      {285, {0x00, 0x00, 0xC0, 0x3F}},
      {289, {0x00, 0x00, 0x00, 0xC0}},
      {293, {2, 3}},
      {295, {7, 0, 0, 0}},
      {299, {0xFF, 0xFF, 0xFF, 0xFF}},
      {307, {1, 1}},
      {309, {4, 0, 0, 0}},
      {313, {5}},
      {346, {3, 0, 0, 0}},
      {350, {0x00, 0x08, 0x00, 0x00}},
      {354, {2, 0, 0, 0}},
  };
  // Offsets not listed stay zero, so the comparison also catches a setter that writes where it
  // should not. The copy does not check bounds; a new entry must end within kSize.
  Bytes image(CBaseGameSettings::kSize, 0);
  for (const Field& f : fields) std::copy(f.bytes.begin(), f.bytes.end(), image.begin() + f.offset);
  return image;
}

// Returns a copy, so an image taken before a load can be compared with one taken after it. Only
// the base class's bytes are covered.
inline Bytes ImageOf(const CBaseGameSettings& s) { return Bytes(s.Bytes(), s.Bytes() + CBaseGameSettings::kSize); }

// A fresh image: zero but for its round, holes 1 to 18.
inline Bytes FreshImage() {
  Bytes image(CBaseGameSettings::kSize, 0);
  image[CBaseGameSettings::kFirstHole] = 1;
  image[CBaseGameSettings::kLastHole] = 18;
  return image;
}

}  // namespace GameSettingsTesting
