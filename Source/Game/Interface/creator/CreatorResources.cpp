/*
 * Keeps one archive and one table of motion file names for the whole process behind free
 * functions. The archive exists only between an open and a close, so a pointer taken from the
 * getter must not be kept past the next close or open. The motion table is empty until it is
 * filled for one sex, and each fill replaces the names of the one before.
 */
#include "creator/CreatorResources.h"

#include <memory>

#include "Utils/Utils.h"
#include "model/Commands/PlayerCommand.h"
#include "model/files/BigFile.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"

namespace {

std::unique_ptr<BigFile> gArchive;
std::map<int, std::string> gMotionFiles;

// The files of motions 0 to 22 after the sex's prefix; number 3 is the file numbered 04.
constexpr const char* kMotionSuffixes[kCreatorMotions - 1] = {"00", "01", "02", "04", "05", "06", "07", "08",
                                                              "0r", "fx", "hl", "i1", "i2", "i3", "i4", "i5",
                                                              "i6", "lf", "rf", "rl", "rs", "sc", "th"};

}  // namespace

void OpenThumbnailArchive(const char* path) {
  gArchive = std::make_unique<BigFile>();
  char install[MAX_PATH];
  const std::string file = std::string(GetInstallDir(install, sizeof install)) + (path ? path : "");
  gArchive->Load(file.c_str());
}

void CloseThumbnailArchive() { gArchive.reset(); }

BigFile* GetThumbnailArchive() { return gArchive.get(); }

std::map<int, std::string>& CreatorMotionFiles() { return gMotionFiles; }

void FillCreatorMotionFiles(bool male) {
  gMotionFiles.clear();
  const std::string prefix = male ? "gdlcrp" : "fdlcrp";
  // The suffix table covers numbers 0 to 22 only, so the last motion, 23, is set apart below. For
  // a man number 3 becomes gdlcrp04.x and number 4 gdlcrp05.x.
  for (int number = 0; number < kCreatorMotions - 1; ++number)
    gMotionFiles[number] = prefix + kMotionSuffixes[number] + ".x";
  gMotionFiles[kCreatorMotions - 1] = male ? "one_frame_anim.x" : "f_one_frame_anim.x";
}

int FirstListedSubcategory(short category) {
  switch (category) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 19:
    case 20: return 1;
    default: return 0;
  }
}

void EnableOrlanPose(bool on) {
  CPlayer* player = PlayerCommand().GetPlayer();
  // Does nothing without a current player or while that player has no body.
  if (Golfer* body = player ? player->GetBody() : nullptr) body->EnableSpreadArmsPose(on);
}

void ResetCreatorResources() {
  CloseThumbnailArchive();
  gMotionFiles.clear();
}
