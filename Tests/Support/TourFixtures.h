#pragma once
// Tour files (career calendars, world tours, seasons) for tests, written
// where the kernel looks for a tour file name: the user data folder.
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "Engine/TourRecord.h"
#include "Utils/Utils.h"

namespace Support {

// A record of one event of `rounds` rounds under the tour file name.
inline Engine::TourRecord OneEventTour(const char* name, int rounds = 1) {
  Engine::TourRecord record;
  record.path = name;
  Engine::TourEvent event;
  event.name = name;
  event.rounds = rounds;
  record.events.push_back(std::move(event));
  return record;
}

// Writes it (making the user data folder when the test has none yet); false
// when the file could not be written.
inline bool WriteTour(const Engine::TourRecord& record) {
  char user[MAX_PATH];
  std::error_code ignored;
  std::filesystem::create_directories(GetUserDataPath(user, sizeof user), ignored);
  return Engine::SaveTourRecord(record);
}

// Reads it back as the kernel would; an empty record when it cannot be read.
inline Engine::TourRecord ReadTour(const char* name) {
  Engine::TourRecord record;
  Engine::LoadTourRecord(name, record);
  return record;
}

}  // namespace Support
