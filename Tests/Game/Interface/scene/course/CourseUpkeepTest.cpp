// The upkeep's wear on Gorsebeck Heath as built: the divots and worn patches of its course-life
// imperfection sections, laid on a hole at the upkeep a course reports and drawn on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Utils/GuidText.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/math/GridSample.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseLifeSections.h"

namespace {

using Imperfections = std::vector<CourseLifeManager::Imperfection>;

// A course whose upkeep the test sets, as the designer's slider sets a composite hole's.
class TendedCourse : public CCourse {
 public:
  float GetUpkeep() const override { return upkeep; }
  float upkeep = 1.0f;
};

GUID Guid(const char* text) {
  GUID guid{};
  EXPECT_TRUE(Utils::ParseGuid(text, guid));
  return guid;
}

class CourseUpkeepTest : public Support::HeadlessDisplayTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wear.Installed());
    ASSERT_TRUE(Support::InstallBuiltCourse(QUILLON_BUILD_DIR "/Courses", "Gorsebeck"));
    booted.kernel.CourseManager()->FindAllCourses(false, true);
    const CourseInfoC* info = booted.kernel.CourseManager()->GetCourseInfo(Guid(Support::kGorsebeck));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(course.Load(*info).ok());
    life = Life(course);
  }
  void TearDown() override { Support::ForgetCourses(); }

  // The course life of a course on its first hole, its sections read.
  static std::unique_ptr<CourseLifeManager> Life(CCourse& on) {
    on.SetCurrentHole(1);
    auto made = std::make_unique<CourseLifeManager>(&on);
    EXPECT_TRUE(made->InitFromIniFile());
    EXPECT_TRUE(made->GetProblems().empty()) << made->GetProblems().front();
    return made;
  }
  Imperfections LaidAt(float upkeep) {
    course.upkeep = upkeep;
    life->UpdateUpkeep(false);
    return life->GetImperfections();
  }
  static int CountOf(const Imperfections& laid, const char* name) {
    return static_cast<int>(std::count_if(laid.begin(), laid.end(), [name](const CourseLifeManager::Imperfection& i) {
      return i.actorTemplate->GetName() == name;
    }));
  }
  // Each imperfection as its template's name, where it lies, its turn and its size.
  static std::vector<std::string> Places(const Imperfections& laid) {
    std::vector<std::string> places;
    for (const CourseLifeManager::Imperfection& i : laid)
      places.push_back(std::string(i.actorTemplate->GetName().GetString()) + " " + std::to_string(i.position.x) + " " +
                       std::to_string(i.position.y) + " " + std::to_string(i.position.z) + " " +
                       std::to_string(i.angle) + " " + std::to_string(i.size));
    return places;
  }
  CourseData::SurfaceE SurfaceUnder(const CVector3& at) const {
    int column = 0, row = 0;
    EXPECT_TRUE(NearestGridSample(course.GetTerrainGrid(), course.GetTerrainMesh(), at.x, at.z, column, row));
    const CourseData::TerrainGrid& grid = course.GetTerrainGrid();
    return static_cast<CourseData::SurfaceE>(grid.surfaces[static_cast<std::size_t>(row * grid.columns + column)]);
  }

  Support::BuiltPictures wear{28734, 28735};
  Support::BootedKernel booted;
  TendedCourse course;
  std::unique_ptr<CourseLifeManager> life;
};

}  // namespace

// A kept hole lies clean; each poorer upkeep keeps what the better one laid and adds to it, on the
// surfaces the sections name: divots on the fairway and the tees, worn patches on the tees and the
// green's edge, nothing on the green, all within reach of the hole's play; and a hole wears alike
// on every run.
TEST_F(CourseUpkeepTest, APoorerUpkeepLaysMoreWhereThePlayWears) {
  struct Case {
    float upkeep;
    int leastDivots;
    int leastPatches;
  };
  const Case cases[] = {{1.0f, 0, 0}, {0.9f, 5, 1}, {0.5f, 60, 8}, {0.0f, 150, 20}};
  Imperfections before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upkeep);
    const Imperfections laid = LaidAt(c.upkeep);
    EXPECT_FLOAT_EQ(life->GetLaidUpkeep(), c.upkeep);
    if (c.upkeep == 1.0f) EXPECT_TRUE(laid.empty());
    EXPECT_GE(CountOf(laid, "Divot"), c.leastDivots);
    EXPECT_GE(CountOf(laid, "WornPatch"), c.leastPatches);
    if (c.upkeep < 1.0f) EXPECT_GT(laid.size(), before.size());
    for (const CourseLifeManager::Imperfection& kept : before)
      EXPECT_NE(std::find(laid.begin(), laid.end(), kept), laid.end());
    const CHole& hole = *course.GetHole(1);
    for (const CourseLifeManager::Imperfection& i : laid) {
      const CourseData::SurfaceE surface = SurfaceUnder(i.position);
      const bool divot = i.actorTemplate->GetName() == "Divot";
      if (divot) {
        EXPECT_TRUE(surface == CourseData::SURFACE_FAIRWAY || surface == CourseData::SURFACE_TEE) << surface;
      } else {
        EXPECT_TRUE(surface == CourseData::SURFACE_FRINGE || surface == CourseData::SURFACE_TEE) << surface;
      }
      EXPECT_NEAR(i.position.y, course.GetTerrainHeight(i.position.x, i.position.z), 6.0f);
      EXPECT_GT(i.size, 0.0f);
      // Within reach of the line from the tee to the green.
      const APosition near = hole.ClosestHoleLinePosition(APosition(i.position.x, i.position.y, i.position.z));
      EXPECT_LT(std::hypot(near.x - i.position.x, near.z - i.position.z), 40.0f * 36.0f);
    }
    before = laid;
  }
  // Another life of the same course lays the same wear.
  const std::unique_ptr<CourseLifeManager> again = Life(course);
  again->UpdateUpkeep(false);
  EXPECT_EQ(Places(again->GetImperfections()), Places(before));
}

// Only a change of what lies on the ground answers true: the same upkeep again, forced or not, and
// a change within the kept levels that lays nothing either way, answer false. A template whose
// upkeep is off lays nothing.
TEST_F(CourseUpkeepTest, OnlyAChangedGroundAnswersTrue) {
  course.upkeep = 0.3f;
  EXPECT_TRUE(life->UpdateUpkeep(false));
  EXPECT_FALSE(life->UpdateUpkeep(false));
  EXPECT_FALSE(life->UpdateUpkeep(true));
  course.upkeep = 1.0f;
  EXPECT_TRUE(life->UpdateUpkeep(false));
  course.upkeep = 0.999f;
  EXPECT_FALSE(life->UpdateUpkeep(false));
  EXPECT_TRUE(life->GetImperfections().empty());

  for (const char* name : {"Divot", "WornPatch"}) {
    auto* imperfection = dynamic_cast<ActorTemplate*>(life->FindSection(name));
    ASSERT_NE(imperfection, nullptr) << name;
    EXPECT_TRUE(imperfection->IsImperfection());
    imperfection->SetUpkeepEnabled(false);
  }
  course.upkeep = 0.0f;
  EXPECT_FALSE(life->UpdateUpkeep(false));
  EXPECT_TRUE(life->GetImperfections().empty());
  // An upkeep that is not a level is taken as kept.
  course.upkeep = std::nanf("");
  EXPECT_FALSE(life->UpdateUpkeep(true));
  EXPECT_FLOAT_EQ(life->GetLaidUpkeep(), 1.0f);
}

// A new hole lays its own wear at its upkeep, and letting the course life go takes the wear too.
TEST_F(CourseUpkeepTest, EachHoleWearsOnItsOwnGround) {
  course.upkeep = 0.2f;
  life->InitCourseLife(course.GetHole(1));
  const Imperfections first = life->GetImperfections();
  EXPECT_FALSE(first.empty());
  course.SetCurrentHole(3);
  life->InitCourseLife(course.GetHole(3));
  const Imperfections third = life->GetImperfections();
  EXPECT_FALSE(third.empty());
  EXPECT_NE(third, first);
  life->CleanUpCourseLife();
  EXPECT_TRUE(life->GetImperfections().empty());
}

// A composite course's hole wears by the sections of the course its hole comes from, at the hole's
// own upkeep level.
TEST_F(CourseUpkeepTest, ACompositeHoleWearsAsTheCourseItComesFrom) {
  const GUID links = Guid("{6D0A3B9E-1C2F-4A5B-8E7D-9F0A1B2C3D4E}");
  ASSERT_TRUE(Support::InstallCompositeCourse(links, "Worn Links", Guid(Support::kGorsebeck)));
  booted.kernel.CourseManager()->FindAllCourses(false, true);
  auto* composite = dynamic_cast<CompositeCourse*>(booted.kernel.CourseManager()->LoadCourse(links));
  ASSERT_NE(composite, nullptr);
  // Its own ini has no course life of its own.
  const std::unique_ptr<CourseLifeManager> worn = std::make_unique<CourseLifeManager>(composite);
  worn->InitFromIniFile();
  composite->SetCurrentHole(1);
  composite->GetCompositeCourseSettings().SetUpkeepLevel(0, 1.0f);
  EXPECT_FALSE(worn->UpdateUpkeep(false));
  composite->GetCompositeCourseSettings().SetUpkeepLevel(0, 0.0f);
  EXPECT_TRUE(worn->UpdateUpkeep(false));
  EXPECT_GE(CountOf(worn->GetImperfections(), "Divot"), 150);
  EXPECT_GE(CountOf(worn->GetImperfections(), "WornPatch"), 20);
}

// The wear draws on the ground in its pictures, a draw per section, only what lies within its fade
// distance of the eye.
TEST_F(CourseUpkeepTest, TheWearDrawsNearTheEye) {
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  // The sections' pictures are had once there is a display.
  life = Life(course);
  for (const char* name : {"Divot", "WornPatch"}) {
    auto* imperfection = dynamic_cast<ActorTemplate*>(life->FindSection(name));
    ASSERT_NE(imperfection, nullptr);
    ASSERT_NE(imperfection->GetTexture(), nullptr);
    EXPECT_TRUE(imperfection->GetTexture()->IsLoaded()) << name;
  }
  course.upkeep = 0.0f;
  life->UpdateUpkeep(false);
  const CHole& hole = *course.GetHole(1);
  const APosition tee = hole.TeePosition(static_cast<TeeType>(0));
  const auto drawnFrom = [&](const CVector3& eye) {
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    gpRenderer->SetViewer(eye, CVector3(0.0f, -1.0f, 1.0f));
    gpRenderer->SetProjection(0.8f, 10.0f, 60000.0f);
    const int drawn = life->DrawImperfections(*gpRenderer, eye, 0xFFFFFFFFu, 0xFF606060u);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    int draws = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) draws += draw.label == "imperfections";
    return std::pair{drawn, draws};
  };
  const auto [near, nearDraws] = drawnFrom(CVector3(tee.x, tee.y + 300.0f, tee.z));
  EXPECT_GT(near, 0);
  EXPECT_LT(near, static_cast<int>(life->GetImperfections().size()));
  EXPECT_EQ(nearDraws, 2);
  const auto [far, farDraws] = drawnFrom(CVector3(tee.x, tee.y + 100000.0f, tee.z));
  EXPECT_EQ(far, 0);
  EXPECT_EQ(farDraws, 0);
}

// A damaged imperfection record is refused by name and the rest load: a size that is none, below
// none, too wide or not a number; an imperfection needs no shape, any other template does.
TEST(CourseLifeTest, ADamagedImperfectionIsRefusedByName) {
  auto life = std::make_unique<CourseLifeManager>();
  std::string text = "[Worn]\nCourseLife=Template\nImperfection=1\nUpkeep=1\nImperfectionSize=60\n";
  const char* const bad[][2] = {{"NoSize", "Imperfection=1\nImperfectionSize=0"},
                                {"Negative", "Imperfection=1\nImperfectionSize=-4"},
                                {"Huge", "Imperfection=1\nImperfectionSize=5000"},
                                {"Word", "Imperfection=1\nImperfectionSize=wide"},
                                {"Half", "Imperfection=2\nImperfectionSize=10"}};
  for (const auto& [name, lines] : bad) text += std::string("[") + name + "]\nCourseLife=Template\n" + lines + "\n";
  text += "[Shapeless]\nCourseLife=Template\nTexture=\n";
  const std::string path = ::testing::TempDir() + "/imperfections.ini";
  {
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
  life->SetRootPath(path.c_str());
  ASSERT_TRUE(life->InitFromIniFile());
  EXPECT_NE(life->FindSection("Worn"), nullptr);
  std::vector<std::string> refused;
  for (const std::string& problem : life->GetProblems()) refused.push_back(problem.substr(0, problem.find(':')));
  EXPECT_EQ(refused, (std::vector<std::string>{"NoSize", "Negative", "Huge", "Word", "Half", "Shapeless"}));
  for (const auto& [name, lines] : bad) EXPECT_EQ(life->FindSection(name), nullptr) << name;
  std::remove(path.c_str());
}
