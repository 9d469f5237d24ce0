#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/settings/CachedProfileC.h"
#include "model/settings/RegEntry.h"

namespace {

namespace fs = std::filesystem;

const GUID kHeath = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const GUID kMoor = {0x66666666, 0x7777, 0x8888, {0x99, 0x99, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}};
const GUID kLinks = {0xABCDEF01, 0x2345, 0x6789, {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89}};
const GUID kNowhere = {0xDEADBEEF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};

constexpr const char* kCourses = "Software\\Halvane\\Brackenfall\\Courses";

std::string Key(const GUID& guid) { return std::string(kCourses) + "\\" + Utils::FormatGuid(guid); }

// A file name the catalogue gives, as the host writes it.
std::string Host(const char* programPath) { return Platform::HostPath(programPath).path; }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string UserCourse(const std::string& name) {
  const fs::path folder = fs::path(Platform::UserDataFolder().path) / "Courses";
  fs::create_directories(folder);
  return (folder / name).string();
}

// A composite course whose hole i is hole (i mod holes) of the source course.
CompositeCourseSettings CompositeOf(const GUID& source, int holes, const char* name) {
  CompositeCourseSettings settings;
  settings.SetName(name);
  for (int i = 0; i < CompositeCourseSettings::kNumHoles; ++i) settings.SetHoleCourse(i, source, i % holes);
  return settings;
}

bool WriteComposite(CompositeCourseSettings settings, const std::string& path) {
  TBFile file(path.c_str(), "wb");
  const bool saved = settings.Serialize(file, true);
  return file.Close() && saved;
}

// Each test starts with no installed and no registered course.
class CourseCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(Support::InstalledCoursesFolder());
    fs::remove_all(fs::path(Platform::UserDataFolder().path) / "Courses");
    for (const auto& registered : CCourseManager::RegisteredCourses(kCourses)) {
      const std::string name = registered.keyPath.substr(std::string(kCourses).size() + 1);
      RegEntry(HKEY_LOCAL_MACHINE, kCourses).DeleteKey(name.c_str());
    }
  }

  // The installed Heath (three holes), a composite course of its holes
  // registered as Links, and a composite course from a course nobody has.
  void InstallHeathAndLinks() {
    ASSERT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 3)));
    const std::string links = UserCourse(Utils::FormatGuid(kLinks) + ".tcc");
    ASSERT_TRUE(WriteComposite(CompositeOf(kHeath, 3, "Heath Links"), links));
    ASSERT_TRUE(CSystemCommand().CreateLPCourseRegEntry(Key(kLinks).c_str(), "Heath Links", links.c_str()));
    const std::string stray = UserCourse("Stray.tcc");
    ASSERT_TRUE(WriteComposite(CompositeOf(kNowhere, 18, "Stray"), stray));
    ASSERT_TRUE(
        CSystemCommand().CreateLPCourseRegEntry((std::string(kCourses) + "\\Stray").c_str(), "Stray", stray.c_str()));
  }

  CCourseManager& Catalogue() { return *booted.kernel.CourseManager(); }

  CourseInfoC* Named(const std::string& name) {
    auto& list = Catalogue().GetCourseInfoList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      CourseInfoC* info = list.GetNext(pos);
      if (name == info->GetName()) return info;
    }
    return nullptr;
  }

  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    auto& list = Catalogue().GetCourseInfoList();
    for (POSITION pos = list.GetHeadPosition(); pos;) names.push_back(list.GetNext(pos)->GetName());
    return names;
  }

  Support::BootedKernel booted;
};

TEST_F(CourseCatalogueTest, ListsInstalledAndRegisteredCoursesWhoseFilesAreThere) {
  InstallHeathAndLinks();
  // Described but not there: an installed course without its file, and a
  // registered one whose file is gone.
  ASSERT_TRUE(Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Moor.ini",
                                     "[Course]\nName=Moor\nGuid=" + Utils::FormatGuid(kMoor) + "\n"));
  ASSERT_TRUE(CSystemCommand().CreateLPCourseRegEntry((std::string(kCourses) + "\\Gone").c_str(), "Gone",
                                                      UserCourse("Gone.tcc").c_str()));
  // A description without a GUID is no course.
  ASSERT_TRUE(Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Notes.ini", "[Course]\nName=Notes\n"));

  Catalogue().FindAllCourses(false, false);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Gorse Heath"}));
  Catalogue().FindAllCourses(false, true);
  // Installed courses first, then the registered ones in their keys' order.
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Gorse Heath", "Stray", "Heath Links"}));

  CourseInfoC* heath = Catalogue().GetCourseInfo(kHeath);
  ASSERT_NE(heath, nullptr);
  EXPECT_EQ(Catalogue().GetCourseInfo(0), heath);
  EXPECT_FALSE(heath->IsCompositeCourse());
  EXPECT_TRUE(heath->InHouseCourse());
  EXPECT_TRUE(EndsWith(heath->GetFileName(), "\\Courses\\Heath.tcr"));
  EXPECT_TRUE(fs::exists(Host(heath->GetFileName())));
  EXPECT_STREQ(heath->GetPictureFile(), "");

  CourseInfoC* links = Catalogue().GetCourseInfo(kLinks);
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(Catalogue().GetCourseInfo(2), links);
  EXPECT_TRUE(links->IsCompositeCourse());
  EXPECT_FALSE(links->InHouseCourse());

  EXPECT_EQ(Catalogue().GetCourseInfo(kMoor), nullptr);
  EXPECT_EQ(Catalogue().GetCourseInfo(GUID{}), nullptr);
  for (int index : {-1, 3, 100}) EXPECT_EQ(Catalogue().GetCourseInfo(index), nullptr) << index;

  // A composite hole finds the course it comes from.
  const CompositeCourseSettings settings = CompositeOf(kHeath, 3, "x");
  EXPECT_EQ(Catalogue().GetCourseInfo(settings.GetHoleSettings(17)), heath);

  // Entries handed out stay valid when the catalogue is searched again.
  Catalogue().FindAllCourses(true, true);
  EXPECT_EQ(Catalogue().GetCourseInfo(kHeath), heath);
  EXPECT_EQ(Catalogue().GetCourseInfo(kLinks), links);
}

TEST_F(CourseCatalogueTest, TheCheckerFindsACompositeCourseMissingWhenOneOfItsCoursesIs) {
  InstallHeathAndLinks();
  CCourseChecker checker;
  CourseInfoC& heath = *Catalogue().GetCourseInfo(kHeath);
  CourseInfoC& links = *Catalogue().GetCourseInfo(kLinks);
  CourseInfoC& stray = *Named("Stray");
  EXPECT_TRUE(checker.CourseExists(heath));
  EXPECT_TRUE(checker.CourseExists(links));
  EXPECT_FALSE(checker.CourseExists(stray));

  // A composite file that does not read is missing as well: it is never read past.
  ASSERT_TRUE(Support::WriteTextFile(links.GetFileName(), "QTCC"));
  EXPECT_FALSE(checker.CourseExists(links));
  fs::remove(Host(heath.GetFileName()));
  EXPECT_FALSE(checker.CourseExists(heath));

  LibraryInfoC library;
  EXPECT_FALSE(checker.LibraryExists(library));
  ASSERT_TRUE(Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Trees.ini",
                                     "[Library]\nName=Trees\nGuid=" + Utils::FormatGuid(kMoor) + "\n"));
  ASSERT_TRUE(library.Init(kMoor));
  EXPECT_TRUE(EndsWith(library.GetFileName(), "\\Trees.tcl"));
  EXPECT_FALSE(checker.LibraryExists(library));
  ASSERT_TRUE(Support::WriteTextFile(Host(library.GetFileName()), "trees"));
  EXPECT_TRUE(checker.LibraryExists(library));
  // A course description is not a library's, nor the other way round.
  CourseInfoC course;
  EXPECT_FALSE(course.Init(kMoor));
}

TEST_F(CourseCatalogueTest, ARegisteredUserCourseIsValidWhileItsFilesAreThere) {
  InstallHeathAndLinks();
  RegEntry entry(HKEY_LOCAL_MACHINE, Key(kLinks).c_str());
  char text[MAX_PATH] = {};
  ASSERT_NE(entry.GetValue("Filename", text, sizeof text), 0u);
  EXPECT_EQ(std::string(text), UserCourse(Utils::FormatGuid(kLinks) + ".tcc"));
  ASSERT_NE(entry.GetValue("Name", text, sizeof text), 0u);
  EXPECT_STREQ(text, "Heath Links");
  ASSERT_NE(entry.GetValue("Guid", text, sizeof text), 0u);
  EXPECT_EQ(std::string(text), Utils::FormatGuid(kLinks));

  CErrorCommand errors;
  CourseInfoC* links = Catalogue().GetCourseInfo(kLinks);
  ASSERT_NE(links, nullptr);
  EXPECT_TRUE(errors.IsCourseInfoValid(links, kCourses, "Filename"));
  EXPECT_TRUE(errors.IsCourseInfoValid(Catalogue().GetCourseInfo(kHeath), kCourses, "Filename"));
  EXPECT_FALSE(errors.IsCourseInfoValid(Named("Stray"), kCourses, "Filename"));
  EXPECT_FALSE(errors.IsCourseInfoValid(nullptr, kCourses, "Filename"));
  EXPECT_FALSE(errors.IsCourseInfoValid(links, kCourses, "NoSuchValue"));

  // The registered file is gone: no longer playable here.
  fs::remove(links->GetFileName());
  EXPECT_FALSE(errors.IsCourseInfoValid(links, kCourses, "Filename"));
}

TEST_F(CourseCatalogueTest, UserCoursesAreRegisteredOnlyRightBelowTheCatalogueKey) {
  CSystemCommand system;
  const std::string file = UserCourse("Mine.tcc");
  EXPECT_FALSE(system.CreateLPCourseRegEntry(kCourses, "x", file.c_str()));
  EXPECT_FALSE(system.CreateLPCourseRegEntry((std::string(kCourses) + "\\a\\b").c_str(), "x", file.c_str()));
  EXPECT_FALSE(system.CreateLPCourseRegEntry("Software\\Halvane\\Brackenfall\\Interface\\x", "x", file.c_str()));
  EXPECT_FALSE(system.CreateLPCourseRegEntry((std::string(kCourses) + "\\Mine").c_str(), "x", ""));
  EXPECT_TRUE(CCourseManager::RegisteredCourses(kCourses).empty());

  // A stem that is no GUID gets one made from it, the same each time; a null name is empty.
  ASSERT_TRUE(system.CreateLPCourseRegEntry((std::string(kCourses) + "\\Mine").c_str(), nullptr, file.c_str()));
  const auto first = CCourseManager::RegisteredCourses(kCourses);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(system.CreateLPCourseRegEntry((std::string(kCourses) + "\\MINE").c_str(), "y", file.c_str()));
  const auto second = CCourseManager::RegisteredCourses(kCourses);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(first[0].guid == second[0].guid);
  EXPECT_FALSE(first[0].guid == GUID{});

  // Without a kernel nothing is registered and nothing is valid.
  Engine::ResetProcessState();
  EXPECT_FALSE(CSystemCommand().CreateLPCourseRegEntry((std::string(kCourses) + "\\Other").c_str(), "z", "f.tcc"));
  CourseInfoC info;
  EXPECT_FALSE(CErrorCommand().IsCourseInfoValid(&info, kCourses, "Filename"));
}

// Exposes the tee set under which a course records its statistics.
template <class Course>
struct StatsTee : Course {
  using Course::Course;
  using Course::GetStatsTee;
};

TEST_F(CourseCatalogueTest, HolesAreCountedFromACoursesFilesWithoutLoadingIt) {
  InstallHeathAndLinks();
  Catalogue().FindAllCourses(false, true);
  EXPECT_EQ(Catalogue().CountHoles(*Catalogue().GetCourseInfo(kHeath)), 3);
  EXPECT_EQ(Catalogue().CountHoles(*Catalogue().GetCourseInfo(kLinks)), CompositeCourseSettings::kNumHoles);
  EXPECT_EQ(Catalogue().GetCourse(-1), nullptr) << "the current course is left as it was";
  // A course whose file is gone has no holes to count.
  CourseInfoC gone = *Catalogue().GetCourseInfo(kHeath);
  fs::remove(Host(gone.GetFileName()));
  EXPECT_EQ(Catalogue().CountHoles(gone), 0);
}

TEST_F(CourseCatalogueTest, AnInstalledCourseLoadsWithItsHolesAndTerrain) {
  InstallHeathAndLinks();
  CSystemCommand().GetGameSettings()->CourseGuid(kHeath);
  EXPECT_EQ(CSystemCommand().GetGameSettings()->GetCourseInfo(), Catalogue().GetCourseInfo(kHeath));

  CourseData::CourseFileResult result;
  CCourse* course = Catalogue().LoadCourse(kHeath, &result);
  ASSERT_NE(course, nullptr) << result.detail;
  EXPECT_EQ(Catalogue().GetCourse(-1), course);
  EXPECT_FALSE(course->IsComposite());
  EXPECT_TRUE(course->GetGuid() == kHeath);
  EXPECT_STREQ(course->GetCourseInfo()->GetName(), "Gorse Heath");
  EXPECT_EQ(static_cast<CourseDataManager*>(*course), course);
  ASSERT_EQ(course->GetNumHoles(), 3);
  EXPECT_EQ(course->GetHoleInfo(2)->par, 5);
  EXPECT_EQ(course->GetHoleInfo(3), nullptr);
  // Loaded in inches, the world's unit, from the file's yards.
  EXPECT_FLOAT_EQ(course->GetHoleInfo(1)->tees[0].x, 11.0f * 36);
  EXPECT_FLOAT_EQ(course->GetHoleInfo(0)->pins[1].z, 78.0f * 36);
  EXPECT_EQ(course->GetCoursePar(), 12);

  // The terrain: the kernel's grid, heights between samples and the lie of each sample.
  CTerrainMesh* mesh = CTerrainMesh::GetTerrainMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->TableValue(31.0f * 36, 21.0f * 36), 2 * 11 + 3);
  EXPECT_FLOAT_EQ(course->GetTerrainHeight(50.0f * 36, 50.0f * 36), 5.0f * 36);
  EXPECT_FLOAT_EQ(course->GetTerrainHeight(94.5f * 36, 30.0f * 36), 7.0f * 36);    // halfway up the east rise
  EXPECT_FLOAT_EQ(course->GetTerrainHeight(500.0f * 36, -40.0f * 36), 9.0f * 36);  // held to the grid
  EXPECT_EQ(course->GetHighestGround(), 9.0f * 36);                                // the rise's top, in inches too
  EXPECT_EQ(course->GetTerrainAttributes(1, 1), static_cast<DWORD>(LIE_TEE_BOX));
  EXPECT_EQ(course->GetTerrainAttributes(3, 4), static_cast<DWORD>(LIE_FAIRWAY));
  EXPECT_EQ(course->GetTerrainAttributes(8, 8), static_cast<DWORD>(LIE_GREEN));
  EXPECT_EQ(course->GetTerrainAttributes(0, 0), static_cast<DWORD>(LIE_ROUGH));
  EXPECT_EQ(course->GetTerrainAttributes(11, 0), static_cast<DWORD>(LIE_OUT_OF_BOUNDS));

  CachedProfileC* ini = course->GetCourseIniFile();
  ASSERT_NE(ini, nullptr);
  char name[64] = {};
  ASSERT_TRUE(ini->GetString("Course", "Name", name, sizeof name));
  EXPECT_STREQ(name, "Gorse Heath");
  course->ReleaseCourseIniFile();

  StatsTee<CCourse> plain;
  EXPECT_EQ(plain.GetStatsTee(), 3);
  EXPECT_FALSE(plain.IsComposite());

  // A course that does not load leaves the current course in place.
  EXPECT_EQ(Catalogue().LoadCourse(kMoor, &result), nullptr);
  EXPECT_EQ(result.status, CourseData::CourseFileStatus::kNoCourse);
  EXPECT_EQ(Catalogue().GetCourse(-1), course);
  Catalogue().CleanUp();
  EXPECT_EQ(Catalogue().GetCourse(-1), nullptr);
  EXPECT_EQ(CTerrainMesh::GetTerrainMesh(), nullptr);
}

TEST_F(CourseCatalogueTest, APlainCourseMarkedCompositeIsStillReadAsThePlainCourseItsFileHolds) {
  // The demonstration game marks whatever course it plays as a composite one.
  InstallHeathAndLinks();
  Catalogue().FindAllCourses(false, true);
  CourseInfoC* heath = Catalogue().GetCourseInfo(kHeath);
  ASSERT_NE(heath, nullptr);
  heath->SetCompositeCourse(true);
  EXPECT_TRUE(Catalogue().CourseFilesPresent(*heath));
  EXPECT_EQ(Catalogue().CountHoles(*heath), 3);
  CourseData::CourseFileResult result;
  CCourse* course = Catalogue().LoadCourse(kHeath, &result);
  ASSERT_NE(course, nullptr) << result.detail;
  EXPECT_FALSE(course->IsComposite());
  EXPECT_EQ(course->GetNumHoles(), 3);
  // A composite course's own file is still read as one.
  course = Catalogue().LoadCourse(kLinks, &result);
  ASSERT_NE(course, nullptr) << result.detail;
  EXPECT_TRUE(course->IsComposite());
}

TEST_F(CourseCatalogueTest, ACourseFileOfAnotherCourseIsRefused) {
  // The description names the Heath, but the file beside it holds the Moor.
  ASSERT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kMoor, 2)));
  ASSERT_TRUE(Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Heath.ini",
                                     "[Course]\nName=Gorse Heath\nGuid=" + Utils::FormatGuid(kHeath) + "\n"));
  CourseData::CourseFileResult result;
  EXPECT_EQ(Catalogue().LoadCourse(kHeath, &result), nullptr);
  EXPECT_EQ(result.status, CourseData::CourseFileStatus::kDamaged);
  // A damaged course file is refused as the loader refuses it.
  ASSERT_TRUE(Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Heath.tcr", "QCRS"));
  EXPECT_EQ(Catalogue().LoadCourse(kHeath, &result), nullptr);
  EXPECT_EQ(result.status, CourseData::CourseFileStatus::kTruncated);
}

TEST_F(CourseCatalogueTest, ACompositeCourseTakesEachHoleFromItsCourse) {
  InstallHeathAndLinks();
  CourseData::CourseFileResult result;
  CCourse* course = Catalogue().LoadCourse(kLinks, &result);
  ASSERT_NE(course, nullptr) << result.detail;
  ASSERT_TRUE(course->IsComposite());
  auto* links = static_cast<CompositeCourse*>(course);
  EXPECT_TRUE(links->GetGuid() == kLinks);
  EXPECT_STREQ(links->GetCourseInfo()->GetName(), "Heath Links");
  EXPECT_STREQ(links->GetCompositeCourseSettings().GetName(), "Heath Links");
  ASSERT_EQ(links->GetNumHoles(), 18);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(links->GetHoleInfo(i)->par, 3 + i % 3) << i;
    ASSERT_NE(links->GetHoleCourse(i), nullptr);
    EXPECT_TRUE(links->GetHoleCourse(i)->GetGuid() == kHeath);
  }
  EXPECT_EQ(links->GetHoleCourse(18), nullptr);
  EXPECT_EQ(links->GetCoursePar(), 72);
  EXPECT_TRUE(links->HasTerrain());  // the first hole's course's ground
  links->SetSwapTextureIndex(4, 1, 0.75f);
  EXPECT_FLOAT_EQ(links->GetCompositeCourseSettings().GetHoleSettings(4).GetSwapTextureLevel(), 0.75f);

  StatsTee<CompositeCourse> composite;
  EXPECT_EQ(composite.GetStatsTee(), 4);
  EXPECT_TRUE(composite.IsComposite());

  // One of its courses is not installed: it does not load, and the loaded one stays.
  const GUID stray = Named("Stray")->GetGuid();
  EXPECT_EQ(Catalogue().LoadCourse(stray, &result), nullptr);
  EXPECT_EQ(result.status, CourseData::CourseFileStatus::kNoCourse);
  EXPECT_EQ(Catalogue().GetCourse(-1), course);

  // A hole its course does not have.
  ASSERT_TRUE(WriteComposite(CompositeOf(kHeath, 4, "Too far"), links->GetCourseInfo()->GetFileName()));
  EXPECT_EQ(Catalogue().LoadCourse(kLinks, &result), nullptr);
  EXPECT_EQ(result.status, CourseData::CourseFileStatus::kBadLayout);
}

}  // namespace
