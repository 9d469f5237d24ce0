// The kernel's user courses made from an installed course under a typed name, and their removal:
// the file lands in the user's courses folder only, is registered under a GUID of its own, and a
// removal never deletes a file outside that folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/RegEntry.h"

namespace {

namespace fs = std::filesystem;

const GUID kHeath = CGUIDUtils::GUIDFromString("{11111111-2222-3333-4444-555555555555}");
const GUID kLinks = CGUIDUtils::GUIDFromString("{ABCDEF01-2345-6789-ABCD-EF0123456789}");

class LPCourseKernelTest : public ::testing::Test {
 protected:
  // The booted member is constructed before this body runs, so the kernel is already up when the
  // courses are installed; the explicit catalogue search at the end is what looks for them. Heath
  // is built with four holes, a number the source hole check of the first test relies on.
  LPCourseKernelTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 4)));
    EXPECT_TRUE(Support::InstallCompositeCourse(kLinks, "Links", kHeath));
    Catalogue().FindAllCourses(false, true);
  }
  ~LPCourseKernelTest() override { Support::ForgetCourses(); }

  CCourseManager& Catalogue() { return *booted.kernel.CourseManager(); }
  // Reads the registered list afresh on each call and keeps its order, so comparing two results
  // also notices a changed order.
  static std::vector<GUID> Registered() {
    std::vector<GUID> guids;
    for (const auto& course : CCourseManager::RegisteredCourses(CCourseManager::kCoursesKey))
      guids.push_back(course.guid);
    return guids;
  }
  // Counts instead of searching, so that a course registered twice under one GUID shows up as 2.
  static long CountRegistered(const GUID& guid) {
    const std::vector<GUID> guids = Registered();
    return std::count(guids.begin(), guids.end(), guid);
  }
  // The "x" only serves to get a path whose parent is the user's courses folder. With the error
  // code, a folder that can't be opened gives an empty list instead of an exception. Directory
  // order is unspecified, hence the sort before lists are compared.
  static std::vector<std::string> UserFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(Support::CompositeCourseFile("x")).parent_path(), error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Support::BootedKernel booted;
};

TEST_F(LPCourseKernelTest, ACourseIsMadeFromTheInstalledHolesInTurnAndRegisteredUnderANewGuid) {
  // The GUID goes in as the source course and comes back as that of the new course.
  GUID course = kHeath;
  // The blanks and the tab around the typed name are dropped: both the file and the stored name
  // are plain "Heath Two".
  ASSERT_EQ(CSystemCommand().CreateLPCourseSettings(course, "  Heath Two \t"), 1);
  EXPECT_FALSE(course == kHeath);
  EXPECT_FALSE(course == GUID{});

  CompositeCourseSettings made;
  TBFile file(Support::CompositeCourseFile("Heath Two").c_str(), "rb");
  ASSERT_TRUE(made.Serialize(file, false));
  EXPECT_STREQ(made.GetName(), "Heath Two");
  // Source holes count from 0 and start over after Heath's fourth: hole 3 takes source hole 3,
  // hole 4 takes 0 and hole 5 takes 1.
  for (int hole = 0; hole < CompositeCourseSettings::kNumHoles; ++hole) {
    EXPECT_TRUE(made.GetHoleSettings(hole).GetCourseGuid() == kHeath) << hole;
    EXPECT_EQ(made.GetHoleSettings(hole).GetSourceHole(), hole % 4) << hole;
  }
  // Nothing is left beside it from the writing.
  EXPECT_EQ(UserFiles(), (std::vector<std::string>{"Heath Two.tcc", "Links.tcc"}));

  Catalogue().FindAllCourses(false, true);
  CourseInfoC* listed = Catalogue().GetCourseInfo(course);
  ASSERT_NE(listed, nullptr);
  EXPECT_TRUE(listed->IsCompositeCourse());
  EXPECT_STREQ(listed->GetName(), "Heath Two");
  // The start-up's registration of the same file gives it the same GUID.
  const std::string key = std::string(CCourseManager::kCoursesKey) + "\\Heath Two";
  ASSERT_TRUE(CSystemCommand().CreateLPCourseRegEntry(key.c_str(), "Heath Two",
                                                      Support::CompositeCourseFile("Heath Two").c_str()));
  // A second entry under the same GUID would make this 2.
  EXPECT_EQ(CountRegistered(course), 1);
}

TEST_F(LPCourseKernelTest, NamesThatAreNoPlainFileNameAndCoursesThatCannotBeTheSourceAreRefused) {
  GUID first = kHeath;
  ASSERT_EQ(CSystemCommand().CreateLPCourseSettings(first, "Taken"), 1);
  // Both snapshots are taken after "Taken" exists, so it belongs to the state the refusals must
  // leave alone.
  const std::vector<GUID> registeredBefore = Registered();
  const std::vector<std::string> filesBefore = UserFiles();
  const GUID kNowhere = CGUIDUtils::GUIDFromString("{DEADBEEF-0000-0000-0000-000000000001}");
  // The control character case is written as two literals because a hex escape takes in every hex
  // digit after it: joined, the "b" of "break" would turn \x01 into \x1b. "TAKEN" differs from the
  // existing course in case only and is refused all the same.
  const struct {
    GUID source;
    std::string name;
  } refused[] = {
      {kHeath, ""},
      {kHeath, "   "},
      {kHeath, ".."},
      {kHeath, "../Escaped"},
      {kHeath, "a/b"},
      {kHeath, "a\\b"},
      {kHeath, "C:"},
      {kHeath,
       "line\x01"
       "break"},
      {kHeath, std::string(33, 'x')},
      {kHeath, "Taken"},
      {kHeath, "TAKEN"},
      // The name would give the course another course's GUID.
      {kHeath, Utils::FormatGuid(kLinks)},
      {kLinks, "From Composite"},
      {kNowhere, "From Nowhere"},
  };
  for (const auto& entry : refused) {
    SCOPED_TRACE(entry.name);
    // A fresh copy for each case, since the call may write to its argument; a refusal must leave
    // the source GUID in it.
    GUID course = entry.source;
    EXPECT_EQ(CSystemCommand().CreateLPCourseSettings(course, entry.name.c_str()), 0);
    EXPECT_TRUE(course == entry.source);
  }
  EXPECT_EQ(CSystemCommand().CreateLPCourseSettings(first, nullptr), 0);
  EXPECT_EQ(Registered(), registeredBefore);
  EXPECT_EQ(UserFiles(), filesBefore);
  // "../Escaped" would land one folder up, where the file list does not look, so that place is
  // checked by itself.
  EXPECT_FALSE(fs::exists(fs::path(Support::CompositeCourseFile("x")).parent_path().parent_path() / "Escaped.tcc"));
}

TEST_F(LPCourseKernelTest, DeleteRemovesFileAndEntryButNothingOutsideTheCoursesFolder) {
  GUID course = kHeath;
  ASSERT_EQ(CSystemCommand().CreateLPCourseSettings(course, "Short Lived"), 1);
  EXPECT_EQ(CSystemCommand().DeleteLPCourseSettings(course), 1);
  EXPECT_FALSE(fs::exists(Support::CompositeCourseFile("Short Lived")));
  EXPECT_EQ(CountRegistered(course), 0);
  // The entry went with the first removal, so a second one finds nothing to delete and reports 0.
  EXPECT_EQ(CSystemCommand().DeleteLPCourseSettings(course), 0);

  // Entries naming files elsewhere: beside the folder, below it, and through "..".
  const std::string folder = fs::path(Support::CompositeCourseFile("x")).parent_path().string();
  const std::string outside = fs::path(folder).parent_path().string() + "/Precious.tcc";
  fs::create_directories(folder + "/Deeper");
  const std::string below = folder + "/Deeper/Precious.tcc";
  // Leads back to the same file as the outside path, which is why only two files are written
  // below.
  const std::string dotted = folder + "\\..\\Precious.tcc";
  for (const std::string& path : {outside, below}) ASSERT_TRUE(Support::WriteTextFile(path, "keep"));
  const std::string stems[] = {"{0B000000-0000-0000-0000-000000000001}", "{0B000000-0000-0000-0000-000000000002}",
                               "{0B000000-0000-0000-0000-000000000003}"};
  // Paired with the stems by index: each path is registered under the GUID at the same place.
  const std::string files[] = {outside, below, dotted};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(files[i]);
    const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + stems[i];
    // Registering a path outside the folder succeeds; it is the removal that refuses it, and the
    // entry then stays registered as well.
    ASSERT_TRUE(CSystemCommand().CreateLPCourseRegEntry(key.c_str(), "Elsewhere", files[i].c_str()));
    EXPECT_EQ(CSystemCommand().DeleteLPCourseSettings(CGUIDUtils::GUIDFromString(stems[i].c_str())), 0);
    EXPECT_EQ(CountRegistered(CGUIDUtils::GUIDFromString(stems[i].c_str())), 1);
  }
  // Checked after the loop, so this also covers the removal tried through the dotted path.
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(below));
  // The installed course is not a user course: nothing happens to it.
  EXPECT_EQ(CSystemCommand().DeleteLPCourseSettings(kHeath), 0);
  EXPECT_TRUE(fs::exists(Support::InstalledCoursesFolder() + "/Heath.tcr"));
}

}  // namespace
