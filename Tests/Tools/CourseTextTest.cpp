#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "coursemaker/CourseText.h"

namespace {

constexpr const char* kOneHole =
    "course \"Test Links\"\n"
    "guid {6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}\n"
    "spacing 4\n"
    "hole 1\n"
    "  par 3\n"
    "  handicap 1\n"
    "  line 10 10 10 90\n"
    "  green 10 90 12\n"
    "  pins 10 92\n";

std::string WithArea(const std::string& area) { return "area " + area + "\n" + kOneHole; }

TEST(CourseTextTest, ADescriptionGivesItsNameGridAndHoles) {
  CourseMaker::MadeCourse course;
  std::string why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(WithArea("0 0 200 100"), course, why)) << why;
  EXPECT_EQ(course.name, "Test Links");
  // Nodes from half a yard before the west edge to past the east one.
  EXPECT_EQ(course.description.grid.columns, 52);
  EXPECT_EQ(course.description.grid.rows, 27);
  ASSERT_EQ(course.description.holes.size(), 1u);
  EXPECT_EQ(course.description.holes[0].par, 3);
}

// An area that would need more grid lines than a course holds is refused
// before a single sample is made (a vast one used to overflow the count).
TEST(CourseTextTest, AnAreaTooLargeForTheGridIsRefusedByItsLine) {
  struct Case {
    const char* area;
    bool taken;
  };
  const Case cases[] = {
      {"0 0 16379 100", true},  // 4096 lines at 4 yards
      {"0 0 16384 100", false},
      {"0 0 100 16384", false},
      {"-3e38 -3e38 3e38 3e38", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    CourseMaker::MadeCourse course;
    course.name = "kept";
    std::string why;
    EXPECT_EQ(CourseMaker::ReadCourseText(WithArea(c.area), course, why), c.taken);
    if (!c.taken) {
      EXPECT_NE(why.find("samples across"), std::string::npos) << why;
      EXPECT_EQ(course.name, "kept");
    }
  }
}

// A reader that must stay quick asks for a smaller grid; it can never ask
// for more than a course holds.
TEST(CourseTextTest, AReaderMayAskForASmallerGrid) {
  struct Case {
    const char* area;
    int maxGridLines;
    bool taken;
  };
  const Case cases[] = {
      {"0 0 200 100", 52, true},
      {"0 0 200 100", 51, false},
      {"0 0 100 200", 51, false},
      {"0 0 16384 100", 100000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " within " + std::to_string(c.maxGridLines));
    CourseMaker::MadeCourse course;
    std::string why;
    EXPECT_EQ(CourseMaker::ReadCourseText(WithArea(c.area), course, why, c.maxGridLines), c.taken);
    if (!c.taken) {
      EXPECT_NE(why.find("samples across"), std::string::npos) << why;
    }
  }
}

TEST(CourseTextTest, AFaultyLineIsNamed) {
  CourseMaker::MadeCourse course;
  std::string why;
  EXPECT_FALSE(CourseMaker::ReadCourseText(std::string(kOneHole) + "  bunker 1 2\n", course, why));
  EXPECT_EQ(why, "line 10: bunker takes 3 values");
}

// A whole number too large for an int is refused, not converted (that was
// undefined, and gave the smallest int on this machine).
TEST(CourseTextTest, AWholeNumberBeyondAnIntIsRefused) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"hole 1e38\n", "line 1: '1e38' is out of range"},
      {"spacing -3e9\n", "line 1: '-3e9' is out of range"},
      {"spacing 2147483648\n", "line 1: '2147483648' is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CourseMaker::MadeCourse course;
    std::string why;
    EXPECT_FALSE(CourseMaker::ReadCourseText(c.text, course, why));
    EXPECT_EQ(why, c.why);
  }
}

// The course's trees go to its ini file: the kinds in "Course", each hole's trees in its section.
TEST(CourseTextTest, TreesGoToTheCourseIniByHole) {
  CourseMaker::MadeCourse course;
  std::string why;
  const std::string text =
      "treekinds 2\narea 0 0 200 100\n" + std::string(kOneHole) + "  tree 1 12.5 40\n  tree 0 8 60\n";
  ASSERT_TRUE(CourseMaker::ReadCourseText(text, course, why)) << why;
  const std::string ini = CourseMaker::CourseIniText(course);
  EXPECT_NE(ini.find("[Course]\nName=Test Links\n"), std::string::npos);
  EXPECT_NE(ini.find("TreeKinds=2\n"), std::string::npos);
  EXPECT_NE(ini.find("[Hole 1]\nTree1=1 12.5 40\nTree2=0 8 60\n"), std::string::npos);
}

// The sky the course's render reads: its cloud cover and its panorama go to the ini file's
// "Course" section; a description without them says nothing of either; bad values are refused.
TEST(CourseTextTest, TheSkyGoesToTheCourseIni) {
  struct Case {
    const char* lines;
    const char* why;  // empty: read
    const char* clouds;
    const char* panorama;
  };
  const Case cases[] = {
      {"clouds 30\npanorama 28730\n", "", "Clouds=30\n", "Panorama=28730\n"},
      {"clouds 0\n", "", "Clouds=0\n", nullptr},
      {"", "", nullptr, nullptr},
      {"clouds 101\n", "line 1: the cloud cover is 0 to 100 percent", nullptr, nullptr},
      {"clouds -1\n", "line 1: the cloud cover is 0 to 100 percent", nullptr, nullptr},
      {"panorama 0\n", "line 1: a panorama is a bitmap id, 1 to 65535", nullptr, nullptr},
      {"panorama 70000\n", "line 1: a panorama is a bitmap id, 1 to 65535", nullptr, nullptr},
      {"clouds\n", "line 1: clouds takes 1 values", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    CourseMaker::MadeCourse course;
    std::string why;
    const bool read = CourseMaker::ReadCourseText(std::string(c.lines) + "area 0 0 200 100\n" + kOneHole, course, why);
    EXPECT_EQ(why, c.why);
    if (!read) continue;
    const std::string ini = CourseMaker::CourseIniText(course);
    const std::string section = ini.substr(0, ini.find("\n[Hole"));
    EXPECT_EQ(section.find("Clouds="), c.clouds ? section.find(c.clouds) : std::string::npos);
    EXPECT_EQ(section.find("Panorama="), c.panorama ? section.find(c.panorama) : std::string::npos);
    if (c.clouds) EXPECT_NE(section.find(c.clouds), std::string::npos);
    if (c.panorama) EXPECT_NE(section.find(c.panorama), std::string::npos);
  }
}

// Screens that show a hole without loading its course read its par and its yards from every
// tee set, the front tees first, from the ini file.
TEST(CourseTextTest, EachHoleSectionNamesItsParAndItsYardsFromEveryTee) {
  CourseMaker::MadeCourse course;
  std::string why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(WithArea("0 0 100 100"), course, why)) << why;
  EXPECT_NE(CourseMaker::CourseIniText(course).find("[Hole 1]\nyardage=70,75,80,85,90\npar=3\n"), std::string::npos);
}

// A stand spreads its trees over its circle, each inside it and none on another, the same every
// time the description is read.
TEST(CourseTextTest, AStandSpreadsItsTreesOverItsCircle) {
  const std::string text = "treekinds 3\narea 0 0 200 100\n" + std::string(kOneHole) + "  stand 2 60 50 12 20\n";
  CourseMaker::MadeCourse course, again;
  std::string why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(text, course, why)) << why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(text, again, why)) << why;
  ASSERT_EQ(course.holeTrees.size(), 1u);
  ASSERT_EQ(course.holeTrees[0].size(), 20u);
  EXPECT_EQ(course.holeTrees[0], again.holeTrees[0]);
  std::vector<std::pair<float, float>> spots;
  float farthest = 0.0f;
  for (const std::string& line : course.holeTrees[0]) {
    int kind = -1;
    float x = 0.0f, z = 0.0f;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %f %f", &kind, &x, &z), 3) << line;
    EXPECT_EQ(kind, 2);
    const float out = std::hypot(x - 60.0f, z - 50.0f);
    EXPECT_LE(out, 12.05f) << line;
    farthest = std::max(farthest, out);
    for (const auto& [ox, oz] : spots) EXPECT_GT(std::hypot(x - ox, z - oz), 0.5f) << line;
    spots.emplace_back(x, z);
  }
  // The trees reach out over the circle, not bunched at its middle.
  EXPECT_GT(farthest, 8.0f);
  EXPECT_NE(CourseMaker::CourseIniText(course).find("Tree20=2 "), std::string::npos);
}

TEST(CourseTextTest, ATreeOfAKindTheCourseDoesNotHaveIsRefused) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"treekinds 33\n", "line 1: a course has 0 to 32 kinds of tree"},
      {"treekinds 1\nhole 1\n  tree 1 5 5\n", "line 3: a tree's kind is one of the course's tree kinds"},
      {"hole 1\n  tree 0 5 5\n", "line 2: a tree's kind is one of the course's tree kinds"},
      {"treekinds 1\nhole 1\n  tree 0 5\n", "line 3: tree takes 3 values"},
      {"treekinds 1\nhole 1\n  stand 1 5 5 10 4\n", "line 3: a stand's kind is one of the course's tree kinds"},
      {"treekinds 1\nhole 1\n  stand 0 5 5 0 4\n", "line 3: a stand's radius is above 0 and at most 200 yards"},
      {"treekinds 1\nhole 1\n  stand 0 5 5 10 0\n", "line 3: a stand has 1 to 64 trees"},
      {"treekinds 1\nhole 1\n  stand 0 5 5 10 65\n", "line 3: a stand has 1 to 64 trees"},
      {"treekinds 1\nhole 1\n  stand 0 5 5 10\n", "line 3: stand takes 5 values"},
      {"treekinds 1\nhole 1\n  stand 0 5 5 10 64\n  stand 0 5 5 10 64\n  stand 0 5 5 10 64\n"
       "  stand 0 5 5 10 64\n  tree 0 1 1\n",
       "line 7: a hole has at most 256 trees"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CourseMaker::MadeCourse course;
    std::string why;
    EXPECT_FALSE(CourseMaker::ReadCourseText(c.text, course, why));
    EXPECT_EQ(why, c.why);
  }
}

// A stretch out of bounds marks every sample within it, and only those, out of bounds; the land
// outside it is as it would be without it.
TEST(CourseTextTest, AStretchOutOfBoundsMarksOnlyItsSamples) {
  CourseMaker::MadeCourse plain, marked;
  std::string why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(WithArea("0 0 100 100"), plain, why)) << why;
  ASSERT_TRUE(CourseMaker::ReadCourseText("out 40 60 100 80\n" + WithArea("0 0 100 100"), marked, why)) << why;
  const CourseData::TerrainGrid& a = plain.description.grid;
  const CourseData::TerrainGrid& b = marked.description.grid;
  ASSERT_EQ(a.surfaces.size(), b.surfaces.size());
  int inside = 0;
  for (std::size_t i = 0; i < a.surfaces.size(); ++i) {
    const float x = -0.5f + static_cast<float>(static_cast<int>(i) % a.columns * 4);
    const float z = -0.5f + static_cast<float>(static_cast<int>(i) / a.columns * 4);
    const bool within = x >= 40 && x <= 100 && z >= 60 && z <= 80;
    inside += within ? 1 : 0;
    EXPECT_EQ(b.surfaces[i], within ? BYTE{CourseData::SURFACE_OUT_OF_BOUNDS} : a.surfaces[i]) << x << " " << z;
    EXPECT_EQ(b.heights[i], a.heights[i]);
  }
  EXPECT_GT(inside, 0);
  EXPECT_FALSE(CourseMaker::ReadCourseText("out 40 60 40 80\n" + WithArea("0 0 100 100"), marked, why));
  EXPECT_EQ(why, "line 1: the stretch is empty");
}

// Course-life sections and a hole's sprinklers go to the ini file as the course life reads them;
// a section that would clash with the course's own, a second of one name, an unknown kind or a
// value that is not key=value is refused by its line.
TEST(CourseTextTest, CourseLifeAndSprinklersGoToTheCourseIni) {
  CourseMaker::MadeCourse course;
  std::string why;
  const std::string text = "life \"Rook Flight\" Template Geometry=Rook Path=700\nlife Rook Geometry Max=1,2,0\n" +
                           WithArea("0 0 100 100") + "  sprinkler 12 80.5\n  sprinkler 8 70\n";
  ASSERT_TRUE(CourseMaker::ReadCourseText(text, course, why)) << why;
  const std::string ini = CourseMaker::CourseIniText(course);
  EXPECT_NE(ini.find("[Hole 1]\nSprinkler1=12 80.5\nSprinkler2=8 70\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\n[Rook Flight]\nCourseLife=Template\nGeometry=Rook\nPath=700\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\n[Rook]\nCourseLife=Geometry\nMax=1,2,0\n"), std::string::npos) << ini;
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"life \"hole 2\" Source\n", "line 1: 'hole 2' is the course's own section"},
      {"life Course Source\n", "line 1: 'Course' is the course's own section"},
      {"life A Geometry\nlife a Texture\n", "line 2: a second course-life section a"},
      {"life A Creature\n", "line 1: 'Creature' is not a kind of course life"},
      {"life A Geometry Max\n", "line 1: 'Max' is not <key>=<value>"},
      {"life A Geometry =1\n", "line 1: '=1' is not <key>=<value>"},
      {"life A Geometry CourseLife=Sound\n", "line 1: the kind is given once, after the name"},
      {"life \"[A]\" Geometry\n", "line 1: a course-life section needs a plain name"},
      {"life A\n", "line 1: life \"<section>\" <kind> <key>=<value> ..."},
      {"hole 1\n  sprinkler 5\n", "line 2: sprinkler takes 2 values"},
      {"sprinkler 5 5\n", "line 1: 'sprinkler' belongs to a hole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CourseMaker::MadeCourse refused;
    EXPECT_FALSE(CourseMaker::ReadCourseText(c.line, refused, why));
    EXPECT_EQ(why, c.why);
  }
}

// Scripted runs play Gorsebeck Heath's first four holes stroke by stroke: the fourteen holes laid
// out beyond them must leave every sample of their ground (its height and its lie) and their
// records as the first four alone, in their own area, had them.
TEST(CourseTextTest, TheHeathsFirstFourHolesLieAsTheyDidAlone) {
  std::ifstream file(QUILLON_SOURCE_DIR "/Data/Courses/Source/Gorsebeck.course.txt");
  std::stringstream read;
  read << file.rdbuf();
  const std::string whole = read.str();
  ASSERT_NE(whole.find("\nhole 5\n"), std::string::npos);
  std::string alone = whole.substr(0, whole.find("\nhole 5\n") + 1);
  alone = std::regex_replace(alone, std::regex(R"(\narea +0 0 600 [0-9]+)"), "\narea 0 0 600 400");
  alone = std::regex_replace(alone, std::regex(R"(\nout [^\n]*)"), "");
  ASSERT_NE(alone.find("\narea 0 0 600 400"), std::string::npos);
  CourseMaker::MadeCourse shipped, first;
  std::string why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(whole, shipped, why)) << why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(alone, first, why)) << why;
  ASSERT_EQ(shipped.description.holes.size(), 18u);
  ASSERT_EQ(first.description.holes.size(), 4u);
  const CourseData::TerrainGrid& a = first.description.grid;
  const CourseData::TerrainGrid& b = shipped.description.grid;
  ASSERT_EQ(a.columns, b.columns);
  ASSERT_GT(b.rows, a.rows);
  for (std::size_t i = 0; i < a.heights.size(); ++i) {
    ASSERT_EQ(b.heights[i], a.heights[i]) << i;
    ASSERT_EQ(b.surfaces[i], a.surfaces[i]) << i;
  }
  // Past the first four's northern edge their out of bounds goes on to the stretch's end (480).
  for (int row = a.rows; row < b.rows && -0.5f + static_cast<float>(row * 4) <= 480.0f; ++row)
    for (int column = 0; column < b.columns; ++column)
      EXPECT_EQ(b.surfaces[static_cast<std::size_t>(row * b.columns + column)], CourseData::SURFACE_OUT_OF_BOUNDS);
  for (std::size_t h = 0; h < 4; ++h) {
    const CourseData::HoleRecord& x = first.description.holes[h];
    const CourseData::HoleRecord& y = shipped.description.holes[h];
    EXPECT_EQ(x.par, y.par);
    for (int t = 0; t < CourseData::kTeeSets; ++t) EXPECT_EQ(x.tees[t].y, y.tees[t].y) << h;
    for (int p = 0; p < x.pinCount; ++p) EXPECT_EQ(x.pins[p].y, y.pins[p].y) << h;
  }
  EXPECT_EQ(first.description.min.y, shipped.description.min.y);
  EXPECT_EQ(first.description.max.y, shipped.description.max.y);
}

}  // namespace

namespace {

// The surface of the sample nearest (x, z) of a course made over the area 0 0 200 100.
int SurfaceAt(const CourseMaker::MadeCourse& course, float x, float z) {
  const CourseData::TerrainGrid& grid = course.description.grid;
  const int column = static_cast<int>((x + 0.5f) / static_cast<float>(grid.columnSpacing) + 0.5f);
  const int row = static_cast<int>((z + 0.5f) / static_cast<float>(grid.rowSpacing) + 0.5f);
  return grid.surfaces[static_cast<std::size_t>(row * grid.columns + column)];
}

}  // namespace

// A path is bare ground through the rough; where it crosses the green it stays green.
TEST(CourseTextTest, APathLaysBareGroundThroughTheRoughOnly) {
  CourseMaker::MadeCourse course;
  std::string why;
  ASSERT_TRUE(CourseMaker::ReadCourseText(WithArea("0 0 200 100") + "  path 4 2 90 180 90 180 20\n", course, why))
      << why;
  struct Case {
    float x, z;
    int surface;
  };
  const Case cases[] = {
      {100, 90, CourseData::SURFACE_PATH},   // on its first leg
      {180, 50, CourseData::SURFACE_PATH},   // on its second
      {100, 96, CourseData::SURFACE_ROUGH},  // beyond its half width
      {100, 40, CourseData::SURFACE_ROUGH},  // far from it
      {10, 90, CourseData::SURFACE_GREEN},   // the green holds where the path crosses it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    EXPECT_EQ(SurfaceAt(course, c.x, c.z), c.surface);
  }
}

TEST(CourseTextTest, AFaultyPathIsRefusedByItsLine) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"  path 4 10 60\n", "line 10: path <width> <x z> <x z> ..."},
      {"  path 0 10 60 80 60\n", "line 10: a path needs a positive width"},
      {"  path 4 10 60 80 60 90\n", "line 10: path takes pairs of x and z after its width"},
      {"  path 4 10 60 80 sixty\n", "line 10: 'sixty' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CourseMaker::MadeCourse course;
    std::string why;
    EXPECT_FALSE(CourseMaker::ReadCourseText(std::string(kOneHole) + c.line, course, why));
    EXPECT_EQ(why, c.why);
  }
}
