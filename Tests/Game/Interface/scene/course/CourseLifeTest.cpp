/*
 * Checks the small life of a course without a real device: the actors that an ini file describes,
 * the particle effects and the grass. Most course-life tests write an ini text to the user folder,
 * load it into a CourseLifeManager, place its actors with InitCourseLife and then drive them with
 * SetViewPoint, Advance or PlaceSounds. The particle tests step effects through an animator on a
 * fake clock. The grass tests draw a small flat patch on the headless renderer and count blades or
 * recorded triangles. The remaining tests check the parts beneath: the array with inline storage,
 * the packed fields of an actor and the section classes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/course/Hole.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/sound/AudioSample.h"
#include "scene/course/Actor.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseLifeSections.h"
#include "scene/course/ParticleEngine.h"
#include "scene/course/TerrainGrass.h"
#include "scene/frames/Animator.h"
#include "scene/frames/StackArray.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A manager owns its sections, actors and device resources: a copy would release them twice.
static_assert(!std::is_copy_constructible_v<CourseLifeManager> && !std::is_copy_assignable_v<CourseLifeManager>);

// A course-life file in the test's user folder.
std::string WriteLifeFile(const std::string& text) {
  // Each call rewrites the same file, so a manager has to read its text before the next call
  // replaces it; Loaded does both in one go.
  const std::string folder = Platform::UserDataFolder().path;
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/CourseLife.ini";
  std::ofstream(path, std::ios::trunc) << text;
  return path;
}

// The shared well-formed file. Course has no CourseLife key, so it is no section of course life.
// Meadow scatters deer and rocks round (50, 50), while Green2 is tied to hole 2, which lets a test
// tell the holes apart by what they place.
const char* const kGoodSections =
    "[Course]\nName=Gorse Heath\n"
    "[DeerShape]\nCourseLife=Geometry\nMin=-1,0,-1\nMax=1,2,1\n"
    "[DeerSkin]\nCourseLife=Texture\nFile=deer.tex\n"
    "[DeerCall]\nCourseLife=Sound\nDistance=250\nActorID=3\nFirstActor=0\nLastActor=4\n"
    "[Deer]\nCourseLife=Template\nGeometry=DeerShape\nTexture=DeerSkin\nSound=DeerCall\nFadeDistance=60\n"
    "MaxInstances=40\nScale=2,2,2\nOrient=1\n"
    "[Rock]\nCourseLife=Template\nGeometry=DeerShape\n"
    "[Meadow]\nCourseLife=Source\nID=7\nTemplates=Deer,Rock\nWeights=3,1\nPosition=50,0,50\nRadius=40\n"
    "Density=200\nMinGrouping=2\nMaxGrouping=4\nGroupingRadius=5\n"
    "[Green2]\nCourseLife=Source\nID=8\nTemplates=Rock\nPosition=0,0,0\nRadius=10\nDensity=300\n"
    "HoleType=1\nHole=2\n";

// InitFromIniFile returns true once the file itself is read, even when some sections are faulty;
// those turn up in GetProblems, so tests with bad sections can load through here as well.
std::unique_ptr<CourseLifeManager> Loaded(const std::string& text) {
  auto life = std::make_unique<CourseLifeManager>();
  life->SetRootPath(WriteLifeFile(text).c_str());
  EXPECT_TRUE(life->InitFromIniFile());
  return life;
}

// Keeps the names the manager knows, in the order asked, so the result can be compared directly
// with an expected list.
std::vector<std::string> SectionNames(const CourseLifeManager& life, std::vector<std::string> names) {
  std::vector<std::string> found;
  for (const std::string& name : names)
    if (life.FindSection(name) != nullptr) found.push_back(name);
  return found;
}

// Copies the positions in the order of the actor array. Comparing two managers index by index
// relies on that order.
std::vector<CVector3> Positions(CourseLifeManager& life) {
  std::vector<CVector3> positions;
  for (int i = 0; i < life.GetActors().GetSize(); ++i) positions.push_back(life.GetActors()[i]->GetPosition());
  return positions;
}

}  // namespace

// The array holds two elements inline, so five force it onto the heap. Copying and assigning must
// each duplicate that block, or resetting the source would leave them pointing at freed memory.
TEST(StackArrayTest, ElementsMoveToAHeapBlockThatCopiesOwn) {
  auto array = std::make_unique<CStackArray<int, 2>>();
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(array->Add(i));
  EXPECT_TRUE(array->UsesHeap());
  CStackArray<int, 2> copy(*array);
  CStackArray<int, 2> assigned;
  // Gives the target an element of its own first, so the assignment has to replace it rather than
  // append: assigned[0] must then be 1, not 9.
  assigned.Add(9);
  assigned = *array;
  EXPECT_NE(copy.GetData(), array->GetData());
  EXPECT_NE(assigned.GetData(), array->GetData());
  array.reset();  // the copies' blocks outlive the source's
  EXPECT_EQ(copy.GetSize(), 5);
  EXPECT_EQ(copy[4], 5);
  EXPECT_EQ(assigned[0], 1);
  // Removal does not keep the order: the last element, 5, moves into the gap at index 0.
  copy.RemoveAt(0);
  EXPECT_EQ(copy[0], 5);
  EXPECT_EQ(copy.GetSize(), 4);
}

TEST(StackArrayTest, ALentBlockIsNeitherFreedNorGrown) {
  int block[3] = {};
  {
    CStackArray<int, 2> array;
    array.Add(4);
    // The 4 already held moves into the lent block. With 5 and 6 its three places are full, and 7
    // is refused because a lent block cannot be replaced by a larger one.
    array.UseBlock(block, 3);
    EXPECT_TRUE(array.IsBlockLent());
    EXPECT_TRUE(array.Add(5));
    EXPECT_TRUE(array.Add(6));
    EXPECT_FALSE(array.Add(7));
    CStackArray<int, 2> copy(array);  // shows the same lent block
    EXPECT_EQ(copy.GetData(), block);
  }
  EXPECT_EQ(block[0], 4);  // still the test's, untouched by the arrays' end
  EXPECT_EQ(block[2], 6);
}

// An angle is stored as one byte of steps of about 0.0245436 radians, roughly 1/256 of a turn. The
// division is cut towards zero and the low 8 bits kept: 100 / 0.0245436 is 4074.4, so 4074, whose
// low byte is 234. NaN becomes 0, and a value far past the int range gives 0xFF, the low byte of
// the largest int.
TEST(ActorTest, PathOrientationIsKeptInSteps) {
  struct Case {
    float angle;
    int step;
  };
  const Case cases[] = {
      {3.14159f, 128},         {0.0f, 0}, {-1.0f, 216},  // -40 steps, low 8 bits
      {100.0f, (4074) & 0xFF}, {kNaN, 0}, {1.0e30f, 0xFF},
  };
  for (const Case& c : cases) {
    Actor actor;
    actor.SetPathOrient(c.angle);
    EXPECT_EQ(actor.GetPathOrientStep(), c.step) << c.angle;
  }
  Actor actor;
  actor.SetPathOrient(3.14159f);
  // Reading the angle back gives the step's own angle, 128 * 0.0245436 = 3.1415808, so whatever
  // lay between two steps is lost.
  EXPECT_NEAR(actor.GetPathOrient(), 3.1415808f, 1e-6f);
}

// Shadow places are cut towards zero and kept in 16 bits: 12.9 becomes 12, -3.7 becomes -3, and
// 70000.5 wraps to 70000 - 65536 = 4464. NaN gives 0.
TEST(ActorTest, ShadowPlacesAndColour) {
  struct Case {
    float u;
    float v;
    int wantU;
    int wantV;
  };
  const Case cases[] = {{12.9f, -3.7f, 12, -3}, {70000.5f, 65536.0f, 4464, 0}, {kNaN, kNaN, 0, 0}};
  for (const Case& c : cases) {
    Actor actor;
    actor.SetShadowUV(c.u, c.v);
    EXPECT_EQ(actor.GetShadowU(), c.wantU) << c.u;
    EXPECT_EQ(actor.GetShadowV(), c.wantV) << c.v;
  }
  Actor actor;
  actor.SetAlpha(255);
  actor.SetIntensity(128);
  // Alpha fills the top byte and the intensity is repeated in red, green and blue: 255 and 128
  // give FF 80 80 80.
  EXPECT_EQ(actor.GetColor(), 0xFF808080u);
  actor.SetElapsed(0xFFFFFFFFu);
  // The elapsed time is an unsigned 32-bit count that wraps: 0xFFFFFFFF plus 2 is 1.
  actor.IncrementElapsed(2);
  EXPECT_EQ(actor.GetElapsed(), 1u);
}

// The limit is on living instances, not on how many were ever made: at 3 of 3 the template
// refuses, and one decrement opens a place again.
TEST(CourseLifeSectionTest, AFullTemplateRefusesANewActorUntilOneGoes) {
  ActorTemplate deer;
  deer.SetMaxInstances(3);
  deer.IncrementInstanceCount();
  deer.IncrementInstanceCount();
  EXPECT_TRUE(deer.CanCreateNewActor());
  deer.IncrementInstanceCount();
  EXPECT_FALSE(deer.CanCreateNewActor());
  deer.DecrementInstanceCount();
  EXPECT_TRUE(deer.CanCreateNewActor());
}

TEST(CourseLifeSectionTest, SoundIndexesRoundTripThroughTheirFloats) {
  ActorSound sound;
  sound.SetActorStartIndex(7);
  // 16777216 is 2 to the 24th, the end of the range in which a float holds each whole number
  // exactly; 16777217 would already come back as a different index.
  sound.SetActorEndIndex(16777216);
  EXPECT_EQ(sound.GetActorStartIndex(), 7);
  EXPECT_EQ(sound.GetActorEndIndex(), 16777216);
}

// The template type turns a plain source and a tree source into template sources, but a world
// source stays a world source whatever its template type is.
TEST(CourseLifeSectionTest, SectionTypes) {
  Source plain;
  Source templated;
  templated.SetTemplateType(SOURCE_TEMPLATE_TEMPLATE);
  DynamicTreeSource trees;
  trees.SetTemplateType(SOURCE_TEMPLATE_TEMPLATE);
  WorldSource world;
  world.SetTemplateType(SOURCE_TEMPLATE_TEMPLATE);
  GolferSource gallery;
  ActorGeometry geometry;
  ActorSound sound;
  ActorTexture texture;
  ActorTemplate actorTemplate;
  const std::pair<CourseLifeIniFileSection*, CourseLifeIniSectionE> cases[] = {
      {&geometry, CLSECTION_GEOMETRY},      {&sound, CLSECTION_SOUND},        {&texture, CLSECTION_TEXTURE},
      {&actorTemplate, CLSECTION_TEMPLATE}, {&plain, CLSECTION_SOURCE},       {&templated, CLSECTION_TEMPLATE_SOURCE},
      {&trees, CLSECTION_TEMPLATE_SOURCE},  {&world, CLSECTION_WORLD_SOURCE}, {&gallery, CLSECTION_GOLFER_SOURCE},
  };
  for (const auto& [section, type] : cases) EXPECT_EQ(section->GetSectionType(), type) << type;
  trees.ClearDynamicActors();
  EXPECT_EQ(trees.GetDynamicWord(), 20u);
}

// The bounds are seen from above: x gives left and right, z gives top and bottom, and the point's
// height of 3 plays no part. Before anything is added they are empty.
TEST(CourseLifeSectionTest, PointInCubeBoundsItsRectanglesAndPoints) {
  PointInCube cube;
  EXPECT_TRUE(cube.Bounding().IsRectEmpty());
  cube.GetRects().Add(CRect(0, 0, 10, 10));
  cube.GetPoints().Add(CVector3(-5.0f, 3.0f, 20.0f));
  EXPECT_EQ(cube.Bounding(), CRect(-5, 0, 10, 20));
}

TEST(CourseLifeTest, ABadSectionIsReportedByNameAndTheRestLoads) {
  // One fault to a section: Stag has a word for a number, Ghost names a missing geometry, Crowd
  // lists too many templates, Endless has an infinite density, Haunt depends on Ghost, which
  // failed itself, Herd asks for too many instances, and Odd is of an unknown kind.
  const std::string bad =
      std::string(kGoodSections) +
      "[Stag]\nCourseLife=Template\nGeometry=DeerShape\nFadeDistance=far\n"
      "[Ghost]\nCourseLife=Template\nGeometry=Nowhere\n"
      "[Crowd]\nCourseLife=Source\nTemplates=Deer,Deer,Deer,Deer,Deer,Deer,Deer,Deer,Deer,Deer,Deer,Deer,Deer,"
      "Deer,Deer,Deer,Deer\n"
      "[Endless]\nCourseLife=Source\nTemplates=Deer\nDensity=inf\n"
      "[Haunt]\nCourseLife=Source\nTemplates=Ghost\n"
      "[Herd]\nCourseLife=Template\nGeometry=DeerShape\nMaxInstances=7000\n"
      "[Odd]\nCourseLife=Weather\n";
  std::unique_ptr<CourseLifeManager> life = Loaded(bad);
  const std::vector<std::string>& problems = life->GetProblems();
  // Fatal, because problems[0] is read below. Seven also shows that Course, which has no
  // CourseLife key, is passed over without a complaint.
  ASSERT_EQ(problems.size(), 7u);
  for (const char* name : {"Stag", "Ghost", "Crowd", "Endless", "Haunt", "Herd", "Odd"}) {
    bool reported = false;
    // rfind from position 0 matches only at the start, so each problem has to open with the name
    // of its section.
    for (const std::string& problem : problems) reported |= problem.rfind(std::string(name) + ": ", 0) == 0;
    EXPECT_TRUE(reported) << name;
  }
  // Problems come in file order, so the first is Stag's, and it must name the faulty key as well
  // as the section.
  EXPECT_NE(problems[0].find("FadeDistance"), std::string::npos) << problems[0];
  EXPECT_EQ(SectionNames(*life, {"DeerShape", "DeerSkin", "DeerCall", "Deer", "Rock", "Meadow", "Green2", "Stag",
                                 "Ghost", "Haunt", "Course"}),
            (std::vector<std::string>{"DeerShape", "DeerSkin", "DeerCall", "Deer", "Rock", "Meadow", "Green2"}));
  // Only Meadow and Green2 count; a source that was refused must not stay in the list that
  // placement works from.
  ASSERT_EQ(life->GetSources().size(), 2u);
  auto* deer = static_cast<ActorTemplate*>(life->FindSection("Deer"));
  EXPECT_TRUE(deer->HasSound());
  EXPECT_EQ(deer->GetSound()->GetActorEndIndex(), 4);
  // The section's Min and Max become a flat card of four corners and two triangles, not a solid
  // box.
  EXPECT_EQ(deer->GetGeometry()->GetNumVerts(), 4);
  EXPECT_EQ(deer->GetGeometry()->GetNumPrims(), 2u);
  EXPECT_EQ(deer->GetTexture()->GetFile(), "deer.tex");
}

// A source with TemplateType=1 is a pattern. Copse takes its radius and templates from it but
// keeps its own position, while Stray is refused because Meadow is an ordinary source.
TEST(CourseLifeTest, ATemplatizedSourcePlacesItsPatternsActorsAroundItsOwnPosition) {
  std::unique_ptr<CourseLifeManager> life =
      Loaded(std::string(kGoodSections) +
             "[Pattern]\nCourseLife=Source\nTemplateType=1\nTemplates=Rock\nRadius=5\nDensity=5000\n"
             "[Copse]\nCourseLife=Source\nID=9\nTemplatized=1\nFrom=Pattern\nPosition=500,0,500\n"
             "[Stray]\nCourseLife=Source\nTemplatized=1\nFrom=Meadow\n");
  ASSERT_EQ(life->GetProblems().size(), 1u);
  EXPECT_EQ(life->GetProblems()[0].rfind("Stray: ", 0), 0u) << life->GetProblems()[0];
  auto* copse = static_cast<Source*>(life->FindSection("Copse"));
  ASSERT_NE(copse, nullptr);
  EXPECT_FLOAT_EQ(copse->GetRadius(), 5.0f);
  // Hole 1 keeps Green2 out. Its rocks lie round the origin, where the pattern would place its
  // own, and would spoil the zero count below.
  CHole hole(1);
  life->InitCourseLife(&hole);
  int nearCopse = 0;
  int nearPattern = 0;
  for (const CVector3& at : Positions(*life)) {
    nearCopse += std::fabs(at.x - 500.0f) <= 5.0f && std::fabs(at.z - 500.0f) <= 5.0f ? 1 : 0;
    nearPattern += std::fabs(at.x) <= 5.0f && std::fabs(at.z) <= 5.0f ? 1 : 0;
  }
  EXPECT_GT(nearCopse, 0);
  EXPECT_EQ(nearPattern, 0);  // the pattern itself places nothing
}

// Loading fails both with no path set and with a path to a file that does not exist, and neither
// leaves sources behind.
TEST(CourseLifeTest, NoFileNoSections) {
  CourseLifeManager life;
  EXPECT_FALSE(life.InitFromIniFile());
  life.SetRootPath((Platform::UserDataFolder().path + "/Missing.ini").c_str());
  EXPECT_FALSE(life.InitFromIniFile());
  EXPECT_TRUE(life.GetSources().empty());
}

// Two managers given the same text and hole must agree actor by actor, so the placement may depend
// on those two but not on chance or on state kept between managers.
TEST(CourseLifeTest, ActorsArePlacedTheSameOnEveryRun) {
  std::unique_ptr<CourseLifeManager> first = Loaded(kGoodSections);
  std::unique_ptr<CourseLifeManager> second = Loaded(kGoodSections);
  CHole hole1(1);
  first->InitCourseLife(&hole1);
  second->InitCourseLife(&hole1);
  const std::vector<CVector3> placed = Positions(*first);
  // Two empty placements would agree without proving anything, so at least one actor is required.
  ASSERT_FALSE(placed.empty());
  const std::vector<CVector3> again = Positions(*second);
  // Fatal, since the loop below reads both lists by the first one's length.
  ASSERT_EQ(again.size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_FLOAT_EQ(again[i].x, placed[i].x);
    EXPECT_FLOAT_EQ(again[i].z, placed[i].z);
  }
  // Within the meadow, and the deer no more than their template allows.
  int deer = 0;
  for (int i = 0; i < first->GetActors().GetSize(); ++i) {
    Actor* actor = first->GetActors()[i];
    const CVector3 offset = actor->GetPosition() - CVector3(50.0f, 0.0f, 50.0f);
    // Meadow's radius of 40 plus its grouping radius of 5 gives 45: a group's centre stays in the
    // circle and its members may stand up to 5 outside. Height is left out.
    EXPECT_LE(std::sqrt(offset.x * offset.x + offset.z * offset.z), 45.0f + 1e-3f);
    deer += actor->GetTemplate() == first->FindSection("Deer") ? 1 : 0;
  }
  EXPECT_GT(deer, 0);
  EXPECT_LE(deer, 40);

  // The second source places only on hole 2; another hole another placement.
  CHole hole2(2);
  // Only this manager moves to hole 2, so the first still holds hole 1's placement to compare
  // with: Meadow places on both, and Green2 adds its rocks here.
  second->InitCourseLife(&hole2);
  EXPECT_GT(second->GetActors().GetSize(), first->GetActors().GetSize());
  first->CleanUpCourseLife();
  EXPECT_EQ(first->GetActors().GetSize(), 0);
  // Cleaning up must hand the instances back to their templates as well as empty the array, or a
  // later hole would find them full.
  EXPECT_TRUE(static_cast<ActorTemplate*>(first->FindSection("Deer"))->CanCreateNewActor());
}

TEST(CourseLifeTest, LiveAndVisibleActorsStayWithinTheirCapacities) {
  std::unique_ptr<CourseLifeManager> life = Loaded(
      "[Dot]\nCourseLife=Geometry\n"
      "[Daisy]\nCourseLife=Template\nGeometry=Dot\n"
      "[Field]\nCourseLife=Source\nTemplates=Daisy\nRadius=100\nDensity=100000\n");
  CHole hole(1);
  life->InitCourseLife(&hole);
  // The source asks for far more daisies than fit, so both lists must stop exactly at their
  // capacities.
  EXPECT_EQ(life->GetActors().GetSize(), kMaxCourseLifeActors);
  EXPECT_EQ(life->GetVisibleActors().GetSize(), kMaxVisibleActors);
  // The nearest show.
  life->SetViewPoint(CVector3(0.0f, 0.0f, 0.0f));
  const float nearest = life->GetVisibleActors()[0]->GetDistSqr();
  // The visible list runs from the nearest actor to the farthest, checked here by its two ends.
  const float farthest = life->GetVisibleActors()[kMaxVisibleActors - 1]->GetDistSqr();
  EXPECT_LE(nearest, farthest);
}

TEST(CourseLifeTest, FadedActorsDoNotShow) {
  std::unique_ptr<CourseLifeManager> life = Loaded(kGoodSections);
  CHole hole(1);
  life->InitCourseLife(&hole);
  // Meadow's actors stand within 45 of (50, 50), so from here they are about 7000 away, far past
  // the deer's fade distance of 60. Rocks set no fade distance and are not checked.
  life->SetViewPoint(CVector3(5000.0f, 0.0f, 5000.0f));
  for (int i = 0; i < life->GetVisibleActors().GetSize(); ++i)
    EXPECT_NE(life->GetVisibleActors()[i]->GetTemplate(), life->FindSection("Deer"));  // faded at 60
}

namespace {

// Three actors, one per source, going round circuits of 100 inches: one loops, one stops at the
// end of its first round, one goes.
const char* const kPathSections =
    "[Dot]\nCourseLife=Geometry\nMin=-1,0,0\nMax=1,2,0\n"
    "[Loop]\nCourseLife=Template\nGeometry=Dot\nPath=100\nPathDone=1\nPathOrient=1\nMaxInstances=1\n"
    "[Stop]\nCourseLife=Template\nGeometry=Dot\nPath=100\nPathDone=0\nMaxInstances=1\n"
    "[Go]\nCourseLife=Template\nGeometry=Dot\nPath=100\nPathDone=2\nMaxInstances=1\n"
    "[A]\nCourseLife=Source\nID=1\nTemplates=Loop\nPosition=0,0,0\nRadius=1\nDensity=4000\n"
    "[B]\nCourseLife=Source\nID=2\nTemplates=Stop\nPosition=500,0,0\nRadius=1\nDensity=4000\n"
    "[C]\nCourseLife=Source\nID=3\nTemplates=Go\nPosition=1000,0,0\nRadius=1\nDensity=4000\n";

// Returns the first actor made from the named template, or null when there is none. The manager
// still owns it.
Actor* ActorOf(CourseLifeManager& life, const char* templateName) {
  for (int i = 0; i < life.GetActors().GetSize(); ++i)
    if (std::string(life.GetActors()[i]->GetTemplate()->GetName().GetString()) == templateName)
      return life.GetActors()[i];
  return nullptr;
}

void ExpectAt(Actor& actor, const CVector3& at) {
  const CVector3 position = actor.GetPosition();
  EXPECT_NEAR(position.x, at.x, 0.5f);
  EXPECT_NEAR(position.z, at.z, 0.5f);
  // The actor is drawn where it is.
  const CVector4& moved = actor.GetWorldMatrix()[3];
  EXPECT_NEAR(moved.x, position.x, 1e-3f);
  EXPECT_NEAR(moved.z, position.z, 1e-3f);
}

}  // namespace

TEST(CourseLifeTest, PathActorsGoRoundTheirCircuitAndLoopStopOrGoAtItsEnd) {
  auto life = Loaded(kPathSections);
  // A null hole is accepted; these sources name no hole, and each places its one actor.
  life->InitCourseLife(nullptr);
  ASSERT_EQ(life->GetActors().GetSize(), 3);
  struct Walker {
    Actor* actor;
    CVector3 centre;
    float circuitMs;
  };
  std::vector<Walker> walkers;
  for (const char* name : {"Loop", "Stop", "Go"}) {
    Actor* actor = ActorOf(*life, name);
    ASSERT_NE(actor, nullptr) << name;
    const float speed = CourseLifeManager::kPathSpeed * actor->GetPathSpeedMult();
    EXPECT_GT(actor->GetPathSpeedMult(), 0.0f);
    // The centre is where the actor was placed, read before the first Advance moves it onto its
    // circle. 100 is the circle's radius, so a round is 2 pi * 100 = 628.3 inches, divided by this
    // actor's own speed and turned into milliseconds.
    walkers.push_back({actor, actor->GetPosition(), 2.0f * 3.14159265f * 100.0f / speed * 1000.0f});
  }
  const std::uint64_t start = 5000;
  // Advance takes a time, not a step. The first call starts the paths, with each actor on the +x
  // side of its centre.
  life->Advance(start);
  for (const Walker& w : walkers) ExpectAt(*w.actor, w.centre + CVector3(100.0f, 0.0f, 0.0f));
  // A quarter round on: each is a quarter of the way round, and the loop's faces its way.
  for (const Walker& w : walkers) {
    // The walkers differ in speed, so the manager is advanced to each one's own quarter time
    // before that one is checked. The circuit turns from +x to +z.
    life->Advance(start + static_cast<std::uint64_t>(w.circuitMs / 4.0f));
    ExpectAt(*w.actor, w.centre + CVector3(0.0f, 0.0f, 100.0f));
    // At the +z side the walk heads along -x, which is half a turn. The tolerance is a little over
    // one stored step of 0.0245. Only Loop sets PathOrient.
    if (&w == &walkers[0]) EXPECT_NEAR(w.actor->GetPathOrient(), 3.1415808f, 0.03f);
  }
  // A round and a quarter on: the loop goes round again, the stop waits at the end, the go has gone.
  for (const Walker& w : walkers) {
    life->Advance(start + static_cast<std::uint64_t>(w.circuitMs * 1.25f));
    // After 1.25 rounds Loop is at its quarter again, while the other two remain where their first
    // round ended, which is also where it began.
    ExpectAt(*w.actor, w.centre + (&w == &walkers[0] ? CVector3(0.0f, 0.0f, 100.0f) : CVector3(100.0f, 0.0f, 0.0f)));
  }
  EXPECT_FALSE(life->IsGone(walkers[0].actor));
  EXPECT_FALSE(life->IsGone(walkers[1].actor));
  EXPECT_TRUE(life->IsGone(walkers[2].actor));
  life->SetViewPoint(CVector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(life->GetVisibleActors().GetSize(), 2);
  // An actor that has gone is hidden but not deleted, so its pointer can still be read here.
  EXPECT_FALSE(walkers[2].actor->IsVisible());
}

namespace {

// A placed sound that keeps what was asked of it where the test reads it after it is gone.
struct SoundLog {
  // made counts the sounds ever built, playing those sounding now, and places gathers each
  // position set.
  int made = 0;
  int playing = 0;
  std::vector<CVector3> places;
};

class LoggedSound : public AudioSample {
 public:
  // The log is borrowed and has to outlive the sound, whose destructor may still count itself out
  // of it.
  explicit LoggedSound(SoundLog* log) : mLog(log) { ++mLog->made; }
  // Dropping a sound silences it, so the count of playing sounds is right whether the manager
  // stops a sound or destroys it.
  ~LoggedSound() override { Stop(); }
  bool IsPlaying() override { return mPlaying; }
  void Play() override {
    // Only a change of state is counted, so a repeated Play, or a repeated Stop, leaves the count
    // correct.
    if (!mPlaying) ++mLog->playing;
    mPlaying = true;
  }
  void Stop() override {
    if (mPlaying) --mLog->playing;
    mPlaying = false;
  }
  void SetPlayBackRate(int /*rate*/) override {}
  void SetPosition(float x, float y, float z) override { mLog->places.emplace_back(x, y, z); }

 private:
  SoundLog* mLog;
  bool mPlaying = false;
};

// Four actors of one template at one spot; its sound names the second and third.
const char* const kSoundSections =
    "[Dot]\nCourseLife=Geometry\nMin=-1,0,0\nMax=1,2,0\n"
    "[Call]\nCourseLife=Sound\nFile=Sounds\\Call.wav\nDistance=50\nFirstActor=1\nLastActor=2\n"
    "[Bird]\nCourseLife=Template\nGeometry=Dot\nSound=Call\n"
    "[Tree]\nCourseLife=Source\nID=1\nTemplates=Bird\nPosition=10,0,10\nRadius=0.001\nDensity=12800000000\n";

}  // namespace

TEST(CourseLifeTest, AnActorsSoundPlaysAtItWhileTheListenerIsWithinItsDistance) {
  auto life = Loaded(kSoundSections);
  SoundLog log;
  std::vector<std::string> files;
  // Stands in for loading audio: it notes the file asked for and returns a sound that reports to
  // the log.
  life->SetSoundMaker([&](const std::string& file) -> std::unique_ptr<AudioSample> {
    files.push_back(file);
    return std::make_unique<LoggedSound>(&log);
  });
  life->InitCourseLife(nullptr);
  ASSERT_EQ(life->GetActors().GetSize(), 4);
  const struct {
    CVector3 listener;
    int playing;
  } steps[] = {
      {CVector3(10.0f, 0.0f, 100.0f), 0},  // 90 away: beyond its distance
      {CVector3(10.0f, 0.0f, 40.0f), 2},   // 30 away: the two it names
      {CVector3(10.0f, 0.0f, 40.0f), 2},   // still the same two, not made again
      {CVector3(70.0f, 0.0f, 10.0f), 0},   // 60 away again
  };
  for (const auto& step : steps) {
    // Distances run from the listener to the actors at (10, 10), against the section's 50.
    // FirstActor=1 and LastActor=2 count from zero, so two of the four actors sound.
    life->PlaceSounds(step.listener);
    EXPECT_EQ(log.playing, step.playing);
  }
  // Two sounds over the four steps shows that the third step kept the ones already playing.
  EXPECT_EQ(log.made, 2);
  EXPECT_EQ(files, (std::vector<std::string>{"Sounds\\Call.wav", "Sounds\\Call.wav"}));
  ASSERT_FALSE(log.places.empty());
  for (const CVector3& place : log.places) {
    EXPECT_NEAR(place.x, 10.0f, 0.01f);
    EXPECT_NEAR(place.z, 10.0f, 0.01f);
  }
  // A sound file that does not load is not tried again frame after frame.
  int tries = 0;
  life->SetSoundMaker([&](const std::string&) -> std::unique_ptr<AudioSample> {
    ++tries;
    return nullptr;
  });
  for (int i = 0; i < 3; ++i) life->PlaceSounds(CVector3(10.0f, 0.0f, 20.0f));
  // Two actors want the same file over three calls, yet it is asked for once: the failure is
  // remembered for the file, not for each actor.
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(log.playing, 0);
}

namespace {

// Particle effects stepped by an animator on a fake clock.
class ParticleTest : public ::testing::Test {
 protected:
  // The members are already built when this runs, so the global clock takes its first sample from
  // the fake clock at 10000 rather than from real time.
  ParticleTest() {
    Anim::ResetGlobalClock();
    UpdateGlobalClock();
  }
  ~ParticleTest() override { Anim::ResetGlobalClock(); }

  // The order matters: the fake clock moves, the global clock samples it, and only then does the
  // animator update, so each frame sees 33 ms pass.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(33);
      UpdateGlobalClock();
      animator.Update();
    }
  }

  static int Flying(const ParticleEngine& engine) {
    int flying = 0;
    for (const ParticleS& particle : engine.GetParticles()) flying += particle.active ? 1 : 0;
    return flying;
  }

  Platform::ScopedFakeClock clock{10000};
  Animator animator{100, 100};
};

}  // namespace

TEST_F(ParticleTest, ASprinklerThrowsWaterThatRisesThenFalls) {
  Sprinkler sprinkler;
  sprinkler.SetupParticles(4);
  sprinkler.Move(APosition(0.0f, 1.0f, 0.0f));
  sprinkler.AddTo(&animator);
  RunFrames(1);
  EXPECT_EQ(sprinkler.GetPrimitiveCount(), 4u);
  // Copied as a number, because the particle itself changes over the next ten frames, in which its
  // upward speed must drop.
  const float rising = sprinkler.GetParticles()[0].velocity.y;
  EXPECT_GT(rising, 0.0f);
  EXPECT_GT(sprinkler.GetParticles()[0].position.y, 1.0f);
  RunFrames(10);
  EXPECT_LT(sprinkler.GetParticles()[0].velocity.y, rising);
  // The animator belongs to the fixture and outlives this local effect, so the effect is taken out
  // before it goes.
  sprinkler.RemoveFrom(&animator);
}

TEST_F(ParticleTest, LeavesGoOnlyWithinTheirEmissionTimes) {
  DynamicCourseLifeManager leaves;
  leaves.SetupParticles(3);
  leaves.SetEmissionTime(20000, 21000);
  leaves.AddTo(&animator);
  // Two frames bring the clock only to 10066, well before the emission opens at 20000.
  RunFrames(2);
  EXPECT_EQ(Flying(leaves), 0);
  clock->AdvanceTo(20000);
  // This frame runs at 20033, inside the emission time, and sets all three leaves flying at once.
  RunFrames(1);
  EXPECT_EQ(Flying(leaves), 3);
  EXPECT_EQ(leaves.GetVertexSize(), 0u);
  leaves.RemoveFrom(&animator);
}

TEST(TerrainGrassTest, ACopyKeepsTheTerrainButNotTheSurfaces) {
  TerrainGrass grass(4);
  TerrainGrass copy(grass);
  EXPECT_EQ(copy.GetTerrainID(), 4);
  EXPECT_EQ(copy.GetSurface(0).GetInterface(), nullptr);
}

// Grass grows round the eye on its own surface; an eye or a ground that is no place grows none,
// and nothing of it reaches an int cast undefined (the sanitizer would stop the test).
class GrassDrawTest : public Support::HeadlessDisplayTest {
 protected:
  static constexpr int kSide = 5;
  static constexpr BYTE kRough = 4;

  // Builds a flat square of 5 by 5 vertices, 100 apart, from 0 to 400 along x and z, with one
  // surface byte to each vertex. The setup is here rather than in a constructor because it uses
  // ASSERT.
  void SetUp() override {
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) ground.push_back(ColoredVertex(c * 100.0f, 0.0f, r * 100.0f, 0xFFFFFFFFu));
    surfaces.assign(ground.size(), kRough);
  }

  // Each call draws with a new TerrainGrass, so its blade count owes nothing to an earlier eye.
  int BladesFrom(const CVector3& eye) {
    TerrainGrass grass(kRough);
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    grass.DrawGrass(ground, surfaces, kSide, kSide, eye, 2000, 1.5f, 0xFFFFFFFFu);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    return grass.GetDrawnBlades();
  }

  CDisplay display;
  std::vector<SceneVertex> ground;
  std::vector<BYTE> surfaces;
};

TEST_F(GrassDrawTest, BladesGrowRoundAnEyeOnTheGroundAndNoneRoundAnEyeThatIsNoPlace) {
  EXPECT_GT(BladesFrom(CVector3(200.0f, 5.0f, 200.0f)), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float endless = std::numeric_limits<float>::infinity();
  // Height is tried as well as x and z: an eye whose y alone is NaN must grow no blades either.
  const CVector3 nowhere[] = {
      CVector3(nan, 5.0f, 200.0f),      CVector3(200.0f, nan, 200.0f), CVector3(200.0f, 5.0f, -endless),
      CVector3(endless, 5.0f, endless), CVector3(1e30f, 5.0f, -1e30f),  // far past the int's range of cells
  };
  for (const CVector3& eye : nowhere) EXPECT_EQ(BladesFrom(eye), 0) << eye.x << "," << eye.y << "," << eye.z;
}

TEST_F(GrassDrawTest, BladesGrowOnlyOnGrassAndTheMownGrassStandsShorter) {
  using CourseData::SurfaceE;
  struct Case {
    SurfaceE surface;
    bool grows;
  };
  const Case cases[] = {{CourseData::SURFACE_ROUGH, true},   {CourseData::SURFACE_FRINGE, true},
                        {CourseData::SURFACE_FAIRWAY, true}, {CourseData::SURFACE_TEE, true},
                        {CourseData::SURFACE_GREEN, false},  {CourseData::SURFACE_BUNKER, false},
                        {CourseData::SURFACE_WATER, false},  {CourseData::SURFACE_PATH, false}};
  for (const Case& c : cases) {
    // The share is the blade height on this surface relative to the rough's: 0 means none grow,
    // and a value between 0 and 1 means shorter blades.
    const float share = TerrainGrass::HeightShareOf(c.surface, CourseData::SURFACE_ROUGH);
    EXPECT_EQ(share > 0.0f, c.grows) << static_cast<int>(c.surface);
    if (c.surface != CourseData::SURFACE_ROUGH) EXPECT_LT(share, 1.0f) << static_cast<int>(c.surface);
  }
  EXPECT_FLOAT_EQ(TerrainGrass::HeightShareOf(kRough, kRough), 1.0f);
  // A green grows none, but a test of the frame rate grows blades on every surface in reach.
  surfaces.assign(ground.size(), CourseData::SURFACE_GREEN);
  EXPECT_EQ(BladesFrom(CVector3(200.0f, 5.0f, 200.0f)), 0);
  TerrainGrass::RenderTest(true);
  EXPECT_GT(BladesFrom(CVector3(200.0f, 5.0f, 200.0f)), 0);
  // The switch is static and would carry over into later tests, so it is set back here.
  TerrainGrass::RenderTest(false);
}

// The view keeps the blades behind the eye from growing; shaded, each blade is three triangles.
TEST_F(GrassDrawTest, TheViewCullsTheBladesBehindAndShadedBladesAreBent) {
  const CVector3 eye(200.0f, 5.0f, 200.0f);
  const auto draw = [&](const CVector3& ahead, bool shaded) {
    TerrainGrass grass(kRough);
    // A zero vector stands for no view at all: nothing is culled, which gives the full count that
    // the other draws are measured against.
    grass.SetView(ahead, ahead.LengthSq() > 0.0f ? 0.6f : 0.0f);
    grass.SetSunLit(shaded, CVector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    grass.DrawGrass(ground, surfaces, kSide, kSide, eye, 2000, 1.5f, 0xFFFFFFFFu);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    // Counts what reached the renderer, by the label of the draws, so it can be held against the
    // blade count the grass itself reports.
    long triangles = 0;
    for (const DrawRecord& d : gpRenderer->LastFrame().draws)
      if (d.label == "grass") triangles += static_cast<long>(d.primitiveCount);
    return std::pair{grass.GetDrawnBlades(), triangles};
  };
  const auto [all, allTriangles] = draw(CVector3(), false);
  // Unshaded, a blade is a single triangle, so the two counts must be equal.
  EXPECT_EQ(allTriangles, all);
  const auto [ahead, aheadTriangles] = draw(CVector3(1.0f, 0.0f, 0.0f), false);
  const auto [behind, behindTriangles] = draw(CVector3(-1.0f, 0.0f, 0.0f), false);
  EXPECT_GT(ahead, 0);
  // The eye stands in the middle of the patch, so looking either way along x must lose some of the
  // blades.
  EXPECT_LT(ahead, all);
  EXPECT_LT(behind, all);
  EXPECT_EQ(aheadTriangles, ahead);
  const auto [shaded, shadedTriangles] = draw(CVector3(), true);
  // Shading changes the shape of the blades, not which of them grow.
  EXPECT_EQ(shaded, all);
  EXPECT_EQ(shadedTriangles, 3L * shaded);
}

TEST_F(GrassDrawTest, AGroundWithoutAPlaceGrowsNothing) {
  // A single corner at infinity, far from the eye in the grid, is enough to stop growth over the
  // whole patch.
  ground[0].x = std::numeric_limits<float>::infinity();
  EXPECT_EQ(BladesFrom(CVector3(200.0f, 5.0f, 200.0f)), 0);
}
