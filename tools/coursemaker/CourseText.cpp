// The readable course descriptions the course maker turns into courses
// (CourseText.h).
#include "CourseText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Utils/GuidText.h"

namespace CourseMaker {

namespace {

// The refusals in ReadCourseLine and ReadHoleLine spell these three limits out as plain text ("0
// to 32", "1 to 64", "at most 256"), so a changed limit needs its message changed too.
constexpr int kMaxTreeKinds = 32;  // as many as the kernel reads from a course ini
constexpr int kMaxStandTrees = 64;
constexpr std::size_t kMaxHoleTrees = 256;  // as many as the kernel reads for a hole

// The trees of a stand: spread evenly over its circle (each further out by the golden angle), each
// nudged a little, the same for the same stand. Positions to a tenth of a yard.
std::vector<std::string> StandTrees(int kind, float x, float z, float radius, int count) {
  std::vector<std::string> trees;
  // The seed comes from the position in tenths of a yard and the count, without the kind or the
  // radius. Nothing else feeds the nudges, so making a course again from the same text puts its
  // trees in the same places.
  auto seed = static_cast<std::uint32_t>(std::lround(x * 10.0f)) * 73856093u ^
              static_cast<std::uint32_t>(std::lround(z * 10.0f)) * 19349663u ^ static_cast<std::uint32_t>(count);
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Takes 16 bits of the seed as a fraction from 0 to 1, both ends included.
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    // The square root gives equal areas equal numbers of trees; a plain fraction would crowd the
    // centre. For 4 trees the shares are 0.35, 0.61, 0.79 and 0.94 of the radius.
    const float share = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    // The nudge is at most 0.3 radians either way. This call of next() comes before the one for
    // the distance; swapping them would move the trees of existing descriptions.
    const float angle = static_cast<float>(i) * 2.39996323f + (next() - 0.5f) * 0.6f;
    // The distance is scaled by 0.85 to 1.15 and capped at the radius, so a nudge cannot carry an
    // outer tree off the stand: a share of 0.94 times 1.15 would be 1.08 and becomes 1.
    const float out = radius * std::min(1.0f, share * (0.85f + 0.3f * next()));
    std::ostringstream tree;
    tree << kind << ' ' << std::round((x + std::cos(angle) * out) * 10.0f) / 10.0f << ' '
         << std::round((z + std::sin(angle) * out) * 10.0f) / 10.0f;
    trees.push_back(tree.str());
  }
  return trees;
}

using CourseData::HoleRecord;

constexpr float kFringe = 3.0f;
// Describe places the tee sets in steps of kTeeStep along the first leg, and OnTeeBox levels 12
// yards either way of the first line point. The two belong together: a set placed beyond the half
// length would stand on unlevelled ground.
constexpr float kTeeStep = 5.0f;
constexpr float kTeeBoxHalfLength = 12.0f;
constexpr float kTeeBoxHalfWidth = 5.0f;
constexpr float kBunkerDepth = 0.5f;
constexpr float kWaterDepth = 1.0f;

// The edge counts as inside. Points of lines, pins and paths use this type too, with a radius of
// 0.
struct Circle {
  float x = 0, z = 0, radius = 0;
  bool Holds(float px, float pz) const { return std::hypot(px - x, pz - z) <= radius; }
};

struct Hill {
  Circle area;
  float rise = 0;
};

// A cart path: a band of bare ground along its points.
struct Path {
  float width = 0;
  std::vector<Circle> points;  // radius unused
};

// One hole as read. Trees and sprinklers are kept as finished text because they go to the ini file
// as they are, while the other fields feed Describe. A fairwayWidth of 0 means no fairway.
struct Hole {
  int par = 0;
  int handicap = 0;
  std::vector<Circle> line;  // points, radius unused
  float fairwayWidth = 0;
  float fairwayFrom = 0;
  Circle green;
  std::vector<Circle> pins;
  std::vector<Circle> bunkers;
  std::vector<Circle> water;
  std::vector<Path> paths;
  std::vector<std::string> trees;       // "<kind> <x> <z>"
  std::vector<std::string> sprinklers;  // "<x> <z>"
};

struct Stretch {
  float west = 0, south = 0, east = 0, north = 0;
  bool Holds(float x, float z) const { return x >= west && x <= east && z >= south && z <= north; }
};

// The description as read, before any sample is made. The defaults double as "not given": Check
// refuses an empty name, hasGuid false and a spacing of 0, and the keyword ranges keep a given
// value from looking like one of those for the spacing, clouds and panorama.
struct Course {
  std::string name;
  GUID guid{};
  bool hasGuid = false;
  float west = 0, south = 0, east = 0, north = 0;
  int spacing = 0;
  float ground = 0;
  float boundary = 0;
  std::vector<Hill> hills;
  std::vector<Hole> holes;
  int treeKinds = 0;
  // The sky: the cloud cover (percent; -1 unsaid) and the panorama's bitmap id (0: none).
  int clouds = -1;
  int panorama = 0;
  std::vector<Stretch> outs;
  std::vector<MadeCourse::LifeSection> life;
};

// Thrown for a fault in the description and caught in ReadCourseText. Words::Fail puts the line
// number in front; Check, which judges the course as a whole, throws it without one.
struct Failure {
  std::string text;
};

// Distance from a point to a line of points, and how far along the line the nearest point lies.
void NearestOnLine(const std::vector<Circle>& line, float x, float z, float& distance, float& along) {
  // A line of fewer than two points has no leg and leaves the distance infinite, so it passes no
  // width test.
  distance = INFINITY;
  along = 0;
  float walked = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Circle& a = line[i];
    const Circle& b = line[i + 1];
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length = std::hypot(dx, dz);
    // t is the nearest point's place on this leg, held to 0 to 1 so that it cannot leave the leg;
    // a leg without length counts as its first point. For a leg from (0, 0) to (0, 100) and the
    // point (10, 40), t is 0.4, the distance 10 and the way along 40.
    const float t = length > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / (length * length), 0.0f, 1.0f) : 0;
    const float d = std::hypot(x - (a.x + t * dx), z - (a.z + t * dz));
    // With a strict comparison the earlier leg keeps a tie, so a point nearest to a corner gets
    // the way along of the leg that ends there.
    if (d < distance) {
      distance = d;
      along = walked + t * length;
    }
    walked += length;
  }
}

// The first leg's direction, as a unit vector.
void TeeDirection(const Hole& hole, float& dx, float& dz) {
  // Reads the first two points unasked; Check has made sure of them before Describe gets here.
  dx = hole.line[1].x - hole.line[0].x;
  dz = hole.line[1].z - hole.line[0].z;
  const float length = std::hypot(dx, dz);
  dx /= length;
  dz /= length;
}

// Turns the offset from the first line point into yards along and across the first leg, so the box
// of 24 by 10 yards turns with the hole. On a leg due north, along is the offset in z and across
// the negated offset in x.
bool OnTeeBox(const Hole& hole, float x, float z) {
  float dx, dz;
  TeeDirection(hole, dx, dz);
  const float along = (x - hole.line[0].x) * dx + (z - hole.line[0].z) * dz;
  const float across = -(x - hole.line[0].x) * dz + (z - hole.line[0].z) * dx;
  return std::fabs(along) <= kTeeBoxHalfLength && std::fabs(across) <= kTeeBoxHalfWidth;
}

// Answers height and surface for a point from the shapes of the course, without storing anything.
// It keeps a reference, so the course must outlive it and be fully read first.
class Land {
 public:
  explicit Land(const Course& course) : mCourse(course) {}

  // The land before levelling.
  float Natural(float x, float z) const {
    float height = mCourse.ground;
    for (const Hill& hill : mCourse.hills) {
      const float d = std::hypot(x - hill.area.x, z - hill.area.z);
      // A cosine slope: the full rise at the centre, half of it at half the radius and nothing at
      // the edge, where it meets the land without a step. Beyond the radius the cosine would climb
      // again, hence the test. Overlapping hills add up.
      if (d < hill.area.radius) height += hill.rise * 0.5f * (1.0f + std::cos(3.14159265f * d / hill.area.radius));
    }
    return height;
  }

  float Height(float x, float z) const {
    // The first shape that holds the point decides, so the order matters: a pond or bunker cut
    // into a green must be found before the green's level. A pond takes the height of its centre
    // throughout and is flat, while a bunker follows the land under each point.
    for (const Hole& hole : mCourse.holes) {
      for (const Circle& pond : hole.water)
        if (pond.Holds(x, z)) return Natural(pond.x, pond.z) - kWaterDepth;
      for (const Circle& bunker : hole.bunkers)
        if (bunker.Holds(x, z)) return Natural(x, z) - kBunkerDepth;
      // The fringe is levelled with the green, so there is no step between the two.
      if (std::hypot(x - hole.green.x, z - hole.green.z) <= hole.green.radius + kFringe)
        return Natural(hole.green.x, hole.green.z);
      if (OnTeeBox(hole, x, z)) return Natural(hole.line[0].x, hole.line[0].z);
    }
    return Natural(x, z);
  }

  BYTE Surface(float x, float z) const {
    // Out of bounds returns at once and outranks whatever a hole has there, even a green or a
    // pond.
    const float b = mCourse.boundary;
    if (x < mCourse.west + b || x > mCourse.east - b || z < mCourse.south + b || z > mCourse.north - b)
      return CourseData::SURFACE_OUT_OF_BOUNDS;
    for (const Stretch& out : mCourse.outs)
      if (out.Holds(x, z)) return CourseData::SURFACE_OUT_OF_BOUNDS;
    // From here a later assignment replaces an earlier one, so the order of the tests is the order
    // of rank. The fringe test also holds on the green and must come before the green's own, and
    // bunkers come after the ground they are cut into.
    BYTE surface = CourseData::SURFACE_ROUGH;
    for (const Hole& hole : mCourse.holes) {
      float distance, along;
      NearestOnLine(hole.line, x, z, distance, along);
      const float greenDistance = std::hypot(x - hole.green.x, z - hole.green.z);
      // With "fairway 30 from 120", a point 14 yards off the line and 150 along it is fairway; one
      // 16 yards off, or only 100 along, is not.
      if (hole.fairwayWidth > 0 && distance <= hole.fairwayWidth / 2 && along >= hole.fairwayFrom)
        surface = CourseData::SURFACE_FAIRWAY;
      if (greenDistance <= hole.green.radius + kFringe) surface = CourseData::SURFACE_FRINGE;
      if (greenDistance <= hole.green.radius) surface = CourseData::SURFACE_GREEN;
      if (OnTeeBox(hole, x, z)) surface = CourseData::SURFACE_TEE;
      for (const Circle& bunker : hole.bunkers)
        if (bunker.Holds(x, z)) surface = CourseData::SURFACE_BUNKER;
    }
    // Ponds get a loop of their own after the holes are done, so that a later hole's fairway or
    // green cannot cover an earlier hole's water.
    for (const Hole& hole : mCourse.holes)
      for (const Circle& pond : hole.water)
        if (pond.Holds(x, z)) surface = CourseData::SURFACE_WATER;
    // Paths run through the rough only: where they cross kept ground, that ground holds.
    if (surface == CourseData::SURFACE_ROUGH)
      for (const Hole& hole : mCourse.holes)
        for (const Path& path : hole.paths) {
          float distance, along;
          NearestOnLine(path.points, x, z, distance, along);
          if (distance <= path.width / 2) return CourseData::SURFACE_PATH;
        }
    return surface;
  }

 private:
  const Course& mCourse;
};

// One line of the description, as words.
class Words {
 public:
  Words(const std::string& line, int number) : mNumber(number) {
    // The comment is cut off before quotes are looked at, so a '#' ends the line inside a quoted
    // text as well.
    std::string text = line.substr(0, line.find('#'));
    std::size_t at = 0;
    while (at < text.size()) {
      if (std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
      } else if (text[at] == '"') {
        // A quote opens a text only at the start of a word. A value with spaces is therefore
        // quoted together with its key: "Key=two words" is one word, while Key="two words" falls
        // into two.
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) throw Fail("a quoted text is not closed");
        mWords.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
      } else {
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        mWords.push_back(text.substr(at, end - at));
        at = end;
      }
    }
  }

  bool Empty() const { return mWords.empty(); }
  // Needs a line with words, so Empty is asked first. Count and the indexes of Text and Number
  // leave the keyword out: in "ground 5", Count is 1 and Number(0) is 5.
  const std::string& Keyword() const { return mWords[0]; }
  std::size_t Count() const { return mWords.size() - 1; }
  // A missing word throws std::out_of_range here, which ReadCourseText does not catch. Callers
  // check the count first, with Expect or Count.
  const std::string& Text(std::size_t i) const { return mWords.at(i + 1); }

  float Number(std::size_t i) const {
    if (i + 1 >= mWords.size()) throw Fail(Keyword() + " needs more numbers");
    char* end = nullptr;
    const float value = std::strtof(mWords[i + 1].c_str(), &end);
    // The whole word must be used up, so "12yd" is refused, and so are "inf" and "nan", which
    // strtof reads as numbers.
    if (*end || !std::isfinite(value)) throw Fail("'" + mWords[i + 1] + "' is not a number");
    return value;
  }
  int Whole(std::size_t i) const {
    // Every float from -2^31 up to (not including) 2^31 converts to an int; a larger one has no int.
    constexpr float kIntLimit = 2147483648.0f;
    const float value = Number(i);
    if (value != std::floor(value)) throw Fail("'" + mWords[i + 1] + "' is not a whole number");
    // Tested before the cast, because converting a float that does not fit an int is undefined.
    if (value < -kIntLimit || value >= kIntLimit) throw Fail("'" + mWords[i + 1] + "' is out of range");
    return static_cast<int>(value);
  }
  void Expect(std::size_t count) const {
    if (Count() != count) throw Fail(Keyword() + " takes " + std::to_string(count) + " values");
  }
  std::vector<Circle> Points() const {
    if (Count() % 2) throw Fail(Keyword() + " takes pairs of x and z");
    std::vector<Circle> points;
    for (std::size_t i = 0; i < Count(); i += 2) points.push_back({Number(i), Number(i + 1), 0});
    return points;
  }
  Circle Round() const {
    Expect(3);
    Circle c{Number(0), Number(1), Number(2)};
    if (c.radius <= 0) throw Fail(Keyword() + " needs a positive radius");
    return c;
  }

  Failure Fail(const std::string& text) const { return {"line " + std::to_string(mNumber) + ": " + text}; }

 private:
  std::vector<std::string> mWords;
  int mNumber;
};

// A course-life section: its name, kind and values. The course's own sections and a second
// section of the same name are refused, as are values the ini file could not hold.
void ReadLife(const Words& w, Course& course) {
  // Matched without regard to case, but the kind goes to the ini file as the description spells
  // it.
  static const char* const kKinds[] = {"Geometry", "Texture",     "Sound",        "Template",
                                       "Source",   "WorldSource", "GolferSource", "DynamicTreeSource"};
  if (w.Count() < 2) throw w.Fail("life \"<section>\" <kind> <key>=<value> ...");
  const std::string& name = w.Text(0);
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const auto plain = [](const std::string& text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '[' || c == ']' || c == '\n' || c == '\r'; });
  };
  if (name.empty() || !plain(name) || name.front() == ' ' || name.back() == ' ')
    throw w.Fail("a course-life section needs a plain name");
  // The course's own sections are written by CourseIniText. The space belongs to the test: "Hole
  // 3" is refused, "Holes" is not.
  if (lower(name) == "course" || lower(name).rfind("hole ", 0) == 0)
    throw w.Fail("'" + name + "' is the course's own section");
  for (const MadeCourse::LifeSection& section : course.life)
    if (lower(section.name) == lower(name)) throw w.Fail("a second course-life section " + name);
  const std::string& kind = w.Text(1);
  if (std::none_of(std::begin(kKinds), std::end(kKinds),
                   [&](const char* known) { return lower(known) == lower(kind); }))
    throw w.Fail("'" + kind + "' is not a kind of course life");
  // The kind becomes the section's first line. For example, life "Birds" Sound Volume=5 gives the
  // section Birds with the lines CourseLife=Sound and Volume=5; a CourseLife among the values
  // would name the kind twice and is refused below.
  MadeCourse::LifeSection section{name, {"CourseLife=" + kind}};
  for (std::size_t i = 2; i < w.Count(); ++i) {
    const std::string& pair = w.Text(i);
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0 || !plain(pair)) throw w.Fail("'" + pair + "' is not <key>=<value>");
    if (lower(pair.substr(0, equals)) == "courselife") throw w.Fail("the kind is given once, after the name");
    section.lines.push_back(pair);
  }
  course.life.push_back(std::move(section));
}

// A line of the course's own keywords; false when the keyword is not one of them.
bool ReadCourseLine(const Words& w, Course& course) {
  // Read tries this on each line with words, also after a hole has begun, so course keywords may
  // stand between hole lines and still go to the course. A repeated single value replaces the
  // earlier one; hills, stretches and life sections add up.
  const std::string& k = w.Keyword();
  if (k == "course") {
    w.Expect(1);
    course.name = w.Text(0);
  } else if (k == "guid") {
    w.Expect(1);
    if (!Utils::ParseGuid(w.Text(0).c_str(), course.guid)) throw w.Fail("not a GUID");
    course.hasGuid = true;
  } else if (k == "area") {
    w.Expect(4);
    course.west = w.Number(0), course.south = w.Number(1), course.east = w.Number(2), course.north = w.Number(3);
    if (course.east <= course.west || course.north <= course.south) throw w.Fail("the area is empty");
  } else if (k == "spacing") {
    w.Expect(1);
    course.spacing = w.Whole(0);
    // Refusing 0 keeps it free to mean "no spacing given" in Check.
    if (course.spacing < 1 || course.spacing > CourseData::kMaxGridSpacing) throw w.Fail("spacing out of range");
  } else if (k == "ground") {
    w.Expect(1);
    course.ground = w.Number(0);
  } else if (k == "boundary") {
    w.Expect(1);
    course.boundary = w.Number(0);
  } else if (k == "hill") {
    w.Expect(4);
    Hill hill{{w.Number(0), w.Number(1), w.Number(2)}, w.Number(3)};
    if (hill.area.radius <= 0) throw w.Fail("a hill needs a positive radius");
    course.hills.push_back(hill);
  } else if (k == "treekinds") {
    w.Expect(1);
    course.treeKinds = w.Whole(0);
    if (course.treeKinds < 0 || course.treeKinds > kMaxTreeKinds) throw w.Fail("a course has 0 to 32 kinds of tree");
  } else if (k == "clouds") {
    w.Expect(1);
    course.clouds = w.Whole(0);
    if (course.clouds < 0 || course.clouds > 100) throw w.Fail("the cloud cover is 0 to 100 percent");
  } else if (k == "panorama") {
    w.Expect(1);
    course.panorama = w.Whole(0);
    if (course.panorama < 1 || course.panorama > 65535) throw w.Fail("a panorama is a bitmap id, 1 to 65535");
  } else if (k == "out") {
    w.Expect(4);
    const Stretch out{w.Number(0), w.Number(1), w.Number(2), w.Number(3)};
    if (out.east <= out.west || out.north <= out.south) throw w.Fail("the stretch is empty");
    course.outs.push_back(out);
  } else if (k == "life") {
    ReadLife(w, course);
  } else {
    return false;
  }
  return true;
}

// A line of a hole's keywords, read into the hole.
void ReadHoleLine(const Words& w, const Course& course, Hole& hole) {
  // Repeating par, handicap, line, fairway, green or pins replaces the earlier value; bunkers,
  // ponds, paths, trees, stands and sprinklers add up.
  const std::string& k = w.Keyword();
  if (k == "par") {
    w.Expect(1);
    hole.par = w.Whole(0);
  } else if (k == "handicap") {
    w.Expect(1);
    hole.handicap = w.Whole(0);
  } else if (k == "line") {
    hole.line = w.Points();
  } else if (k == "fairway") {
    w.Expect(3);
    if (w.Text(1) != "from") throw w.Fail("fairway <width> from <yards>");
    hole.fairwayWidth = w.Number(0);
    hole.fairwayFrom = w.Number(2);
  } else if (k == "green") {
    hole.green = w.Round();
  } else if (k == "pins") {
    hole.pins = w.Points();
  } else if (k == "bunker") {
    hole.bunkers.push_back(w.Round());
  } else if (k == "water") {
    hole.water.push_back(w.Round());
  } else if (k == "path") {
    // The width and two points make five values, the least a path can have; after that each
    // further point adds two, so the count stays odd.
    if (w.Count() < 5) throw w.Fail("path <width> <x z> <x z> ...");
    Path path;
    path.width = w.Number(0);
    if (path.width <= 0) throw w.Fail("a path needs a positive width");
    if (w.Count() % 2 == 0) throw w.Fail("path takes pairs of x and z after its width");
    for (std::size_t i = 1; i < w.Count(); i += 2) path.points.push_back({w.Number(i), w.Number(i + 1), 0});
    hole.paths.push_back(std::move(path));
  } else if (k == "tree") {
    w.Expect(3);
    const int kind = w.Whole(0);
    // Compared with the kinds read so far, so treekinds must stand above the first tree or stand.
    // With "treekinds 3" the kinds are 0, 1 and 2.
    if (kind < 0 || kind >= course.treeKinds) throw w.Fail("a tree's kind is one of the course's tree kinds");
    std::ostringstream tree;
    tree << kind << ' ' << w.Number(1) << ' ' << w.Number(2);
    hole.trees.push_back(tree.str());
    if (hole.trees.size() > kMaxHoleTrees) throw w.Fail("a hole has at most 256 trees");
  } else if (k == "stand") {
    w.Expect(5);
    const int kind = w.Whole(0);
    if (kind < 0 || kind >= course.treeKinds) throw w.Fail("a stand's kind is one of the course's tree kinds");
    const float radius = w.Number(3);
    const int count = w.Whole(4);
    if (!(radius > 0.0f) || radius > 200.0f) throw w.Fail("a stand's radius is above 0 and at most 200 yards");
    if (count < 1 || count > kMaxStandTrees) throw w.Fail("a stand has 1 to 64 trees");
    for (const std::string& tree : StandTrees(kind, w.Number(1), w.Number(2), radius, count))
      hole.trees.push_back(tree);
    // A stand is added whole and counted afterwards. Going over the limit throws, which drops the
    // course being read, so the surplus trees go nowhere.
    if (hole.trees.size() > kMaxHoleTrees) throw w.Fail("a hole has at most 256 trees");
  } else if (k == "sprinkler") {
    w.Expect(2);
    std::ostringstream head;
    head << w.Number(0) << ' ' << w.Number(1);
    hole.sprinklers.push_back(head.str());
  } else {
    throw w.Fail("'" + k + "' is not a keyword");
  }
}

Course Read(std::istream& in) {
  Course course;
  std::string line;
  int number = 0;
  Hole* hole = nullptr;
  while (std::getline(in, line)) {
    // The number goes up for blank and comment lines too, so messages match the lines of the text.
    // A '\r' left by getline is white space to Words.
    const Words w(line, ++number);
    if (w.Empty() || ReadCourseLine(w, course)) continue;
    const std::string& k = w.Keyword();
    if (k == "hole") {
      w.Expect(1);
      if (w.Whole(0) != static_cast<int>(course.holes.size()) + 1)
        throw w.Fail("holes are numbered 1, 2, ... in order");
      course.holes.emplace_back();
      // Adding a hole may move the others in memory, so the pointer is taken anew right after each
      // one.
      hole = &course.holes.back();
    } else if (hole == nullptr) {
      throw w.Fail("'" + k + "' belongs to a hole");
    } else {
      ReadHoleLine(w, course, *hole);
    }
  }
  return course;
}

// Grid lines across a span: nodes lie half a yard before its start and cover it to its far edge.
double GridLines(float low, float high, int spacing) {
  // From 0 to 100 at a spacing of 10: 100.5 / 10 rounds up to 11 steps, so 12 lines, from -0.5 to
  // 109.5. The result stays a double so that Check can compare a vast area before Describe casts
  // it to int.
  return std::ceil((static_cast<double>(high) - low + 0.5) / spacing) + 1;
}

// Describe relies on what passes here: a spacing to divide by, two line points for the tee's
// direction, and pins and line points that fit the fixed limits of a hole's record.
void Check(const Course& course, int maxGridLines) {
  if (course.name.empty()) throw Failure{"the course has no name"};
  if (!course.hasGuid) throw Failure{"the course has no GUID"};
  if (!course.spacing) throw Failure{"the course has no spacing"};
  // Checked before a sample is made: a vast area would ask for more than a course holds.
  if (GridLines(course.west, course.east, course.spacing) > maxGridLines ||
      GridLines(course.south, course.north, course.spacing) > maxGridLines)
    throw Failure{"the area needs more than " + std::to_string(maxGridLines) + " samples across at this spacing"};
  if (course.holes.empty() || course.holes.size() > static_cast<std::size_t>(CourseData::kMaxHoles))
    throw Failure{"a course has 1 to 18 holes"};
  for (std::size_t i = 0; i < course.holes.size(); ++i) {
    const Hole& h = course.holes[i];
    const std::string which = "hole " + std::to_string(i + 1) + ": ";
    if (h.line.size() < 2 || h.line.size() > static_cast<std::size_t>(CourseData::kMaxHoleLinePoints))
      throw Failure{which + "its line has 2 to 8 points"};
    // Round refuses a radius of 0 or less, so one here means that no green was given.
    if (h.green.radius <= 0) throw Failure{which + "it has no green"};
    if (!h.green.Holds(h.line.back().x, h.line.back().z)) throw Failure{which + "its line does not end on its green"};
    if (h.pins.empty() || h.pins.size() > static_cast<std::size_t>(CourseData::kMaxPins))
      throw Failure{which + "it has 1 to 4 pins"};
    // On a green with a radius of 10 a pin lies at most 8 yards from the centre.
    for (const Circle& pin : h.pins)
      if (std::hypot(pin.x - h.green.x, pin.z - h.green.z) > h.green.radius - 2)
        throw Failure{which + "a pin is not two yards inside its green"};
  }
}

CourseData::CourseDescription Describe(const Course& course) {
  const Land land(course);
  CourseData::CourseDescription d;
  d.guid = course.guid;
  CourseData::TerrainGrid& grid = d.grid;
  grid.columnSpacing = grid.rowSpacing = course.spacing;
  grid.columns = static_cast<int>(GridLines(course.west, course.east, course.spacing));
  grid.rows = static_cast<int>(GridLines(course.south, course.north, course.spacing));
  float low = INFINITY, high = -INFINITY;
  // Samples go row by row from the south, each row from west to east, so heights and surfaces
  // share the index r * columns + c. Both pushes must stay in the same loop.
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      const float x = course.west - 0.5f + static_cast<float>(c * course.spacing);
      const float z = course.south - 0.5f + static_cast<float>(r * course.spacing);
      const float height = land.Height(x, z);
      grid.heights.push_back(height);
      grid.surfaces.push_back(land.Surface(x, z));
      low = std::min(low, height);
      high = std::max(high, height);
    }
  }
  // Room above and below for points between the samples.
  d.min = APosition(course.west, low - 10.0f, course.south);
  d.max = APosition(course.east, high + 10.0f, course.north);

  // Tees, pins and line points take their height from the same Land as the samples, so they get
  // the levelled ground of greens and tee boxes.
  const auto at = [&](float x, float z) { return APosition(x, land.Height(x, z), z); };
  for (const Hole& h : course.holes) {
    HoleRecord record;
    record.par = h.par;
    record.handicap = h.handicap;
    float dx, dz;
    TeeDirection(h, dx, dz);
    // Tee sets count from the front: the first stands nearest the hole, the last farthest back.
    for (int t = 0; t < CourseData::kTeeSets; ++t) {
      // Set 0 stands 10 yards ahead of the first line point, set 1 5 yards ahead, set 2 on it, and
      // each further set 5 yards farther back.
      const float along = (2.0f - static_cast<float>(t)) * kTeeStep;
      record.tees[t] = at(h.line[0].x + along * dx, h.line[0].z + along * dz);
    }
    record.pinCount = static_cast<int>(h.pins.size());
    for (std::size_t p = 0; p < h.pins.size(); ++p) record.pins[p] = at(h.pins[p].x, h.pins[p].z);
    record.linePoints = static_cast<int>(h.line.size());
    for (std::size_t p = 0; p < h.line.size(); ++p) record.line[p] = at(h.line[p].x, h.line[p].z);
    d.holes.push_back(record);
  }
  return d;
}

}  // namespace

std::string CourseIniText(const MadeCourse& course) {
  std::string ini =
      "[Course]\nName=" + course.name + "\nGuid=" + Utils::FormatGuid(course.description.guid) + "\nInHouse=1\n";
  // Values not given are left out. Cloud cover of 0 is a real value and is written, which is why
  // "not given" is -1 there.
  if (course.treeKinds > 0) ini += "TreeKinds=" + std::to_string(course.treeKinds) + "\n";
  if (course.clouds >= 0) ini += "Clouds=" + std::to_string(course.clouds) + "\n";
  if (course.panorama > 0) ini += "Panorama=" + std::to_string(course.panorama) + "\n";
  const std::vector<CourseData::HoleRecord>& holes = course.description.holes;
  // A hole gets its section if it has a record or a tree list, whichever list is longer, and the
  // tests inside keep each list within its own length. Trees and sprinklers are numbered from 1,
  // unlike the tree kinds.
  for (std::size_t h = 0; h < std::max(holes.size(), course.holeTrees.size()); ++h) {
    ini += "\n[Hole " + std::to_string(h + 1) + "]\n";
    if (h < course.holeTrees.size())
      for (std::size_t t = 0; t < course.holeTrees[h].size(); ++t)
        ini += "Tree" + std::to_string(t + 1) + "=" + course.holeTrees[h][t] + "\n";
    if (h < course.holeSprinklers.size())
      for (std::size_t s = 0; s < course.holeSprinklers[h].size(); ++s)
        ini += "Sprinkler" + std::to_string(s + 1) + "=" + course.holeSprinklers[h][s] + "\n";
    if (h < holes.size()) ini += CourseData::HoleIniLines(holes[h]);
  }
  for (const MadeCourse::LifeSection& section : course.life) {
    ini += "\n[" + section.name + "]\n";
    for (const std::string& line : section.lines) ini += line + "\n";
  }
  return ini;
}

bool ReadCourseText(std::string_view text, MadeCourse& out, std::string& why, int maxGridLines) {
  try {
    std::istringstream in{std::string(text)};
    const Course course = Read(in);
    // The caller can lower the limit but not raise it above what a course holds.
    Check(course, std::min(maxGridLines, CourseData::kMaxGridLines));
    // The values follow the order of MadeCourse's fields, so a new field there must find its place
    // here too. Nothing is assigned until Read and Check have passed: a refused text leaves out as
    // it was. The two empty lists are filled below, one entry per hole, even for a hole without
    // trees or sprinklers.
    out = {course.name, Describe(course), course.treeKinds, {}, course.clouds, course.panorama, {}, course.life};
    for (const Hole& hole : course.holes) {
      out.holeTrees.push_back(hole.trees);
      out.holeSprinklers.push_back(hole.sprinklers);
    }
    return true;
  } catch (const Failure& failure) {
    why = failure.text;
    return false;
  }
}

}  // namespace CourseMaker
