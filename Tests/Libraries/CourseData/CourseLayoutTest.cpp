/*
 * Takes a course through its binary form and checks both good and bad input. A good description
 * must survive the whole path, from BuildCourseBlock through WriteCourseFile and ReadCourseFile to
 * the hole and grid readers. A bad description must give an empty block with a reason, and a
 * damaged block must be refused as kBadLayout. The last two tests start from a good small course
 * and spoil one thing per case, so a failure points at one rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CourseData/CourseFile.h"
#include "CourseData/CourseLayout.h"
#include "Host/ByteOrder.h"
#include "Support/CourseFixtures.h"
#include "Support/TestFolders.h"
#include "model/course/tagCourse.h"

namespace {

using CourseData::CourseBlock;
using CourseData::CourseDescription;
using CourseData::CourseFileStatus;

const GUID kGuid = {0xCAFE0001, 0x0002, 0x0003, {4, 5, 6, 7, 8, 9, 10, 11}};

// Compares exactly, with no tolerance: a coordinate that comes back even slightly rounded fails.
void ExpectSamePosition(const APosition& a, const APosition& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

TEST(CourseLayoutTest, HolesAndTerrainReadBackFromACourseFile) {
  const CourseDescription course = Support::SmallCourse(kGuid, 3);
  std::string why;
  const CourseBlock built = CourseData::BuildCourseBlock(course, &why);
  ASSERT_FALSE(built.IsEmpty()) << why;
  EXPECT_EQ(built.Header()->GetNumHoles(), 3u);
  // These offsets pin the stored layout: the holes start at byte 804 and the grid follows the
  // third record with no gap. A change to either moves the data that readers look for.
  EXPECT_EQ(built.Header()->GetOffset(tagCourse::kHoleTable), 804u);
  EXPECT_EQ(built.Header()->GetOffset(tagCourse::kTerrainGrid), 804u + 3 * CourseData::kHoleRecordSize);

  const std::string path = Support::MakeTempFolder("layout") + "/small.tcr";
  ASSERT_TRUE(CourseData::WriteCourseFile(path.c_str(), built).ok());
  CourseBlock loaded;
  ASSERT_TRUE(CourseData::ReadCourseFile(path.c_str(), loaded).ok());

  const std::vector<CourseData::HoleRecord> holes = CourseData::ReadHoles(*loaded.Header());
  // Must stop the test on a mismatch, because the loop indexes course.holes by this count.
  ASSERT_EQ(holes.size(), 3u);
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const CourseData::HoleRecord& want = course.holes[i];
    EXPECT_EQ(holes[i].par, want.par);
    EXPECT_EQ(holes[i].handicap, want.handicap);
    EXPECT_EQ(holes[i].pinCount, 2);
    EXPECT_EQ(holes[i].linePoints, 2);
    for (int t = 0; t < CourseData::kTeeSets; ++t) ExpectSamePosition(holes[i].tees[t], want.tees[t]);
    // Index 1 is the last used pin, and below it the last used line point, so a wrong stride
    // between entries shows here.
    ExpectSamePosition(holes[i].pins[1], want.pins[1]);
    ExpectSamePosition(holes[i].line[1], want.line[1]);
  }
  const CourseData::TerrainGrid grid = CourseData::ReadTerrainGrid(*loaded.Header());
  EXPECT_EQ(grid.columns, 11);
  EXPECT_EQ(grid.rows, 11);
  EXPECT_EQ(grid.columnSpacing, 10);
  EXPECT_EQ(grid.heights, course.grid.heights);
  EXPECT_EQ(grid.surfaces, course.grid.surfaces);
}

TEST(CourseLayoutTest, DescriptionsThatWouldNotLoadAreNotBuilt) {
  // The par must be checked at full width: 259 is 0x103, whose low byte is 3, so a check made
  // after narrowing would accept it as a par 3.
  const std::vector<std::pair<const char*, std::function<void(CourseDescription&)>>> spoils = {
      {"19 holes", [](CourseDescription& d) { d.holes.resize(19, d.holes[0]); }},
      {"par 7", [](CourseDescription& d) { d.holes[0].par = 7; }},
      {"par 259 (3 in a byte)", [](CourseDescription& d) { d.holes[0].par = 259; }},
      {"no pins", [](CourseDescription& d) { d.holes[0].pinCount = 0; }},
      {"a one-point hole line", [](CourseDescription& d) { d.holes[0].linePoints = 1; }},
      {"a tee off the course", [](CourseDescription& d) { d.holes[1].tees[4].x = 101.0f; }},
      {"a pin below the course", [](CourseDescription& d) { d.holes[0].pins[1].y = -1.0f; }},
      {"a pin that is not a number", [](CourseDescription& d) { d.holes[0].pins[0].z = NAN; }},
      {"a height above the course", [](CourseDescription& d) { d.grid.heights[5] = 11.0f; }},
      {"an unknown surface", [](CourseDescription& d) { d.grid.surfaces[7] = CourseData::kSurfaceCount; }},
      {"a grid of one column",
       [](CourseDescription& d) {
         // One column by 11 rows needs 11 samples. Trimming both arrays keeps their counts right,
         // so the refusal has to come from the column count and not from missing data.
         d.grid.columns = 1;
         d.grid.heights.resize(11);
         d.grid.surfaces.resize(11);
       }},
      {"a spacing of zero", [](CourseDescription& d) { d.grid.rowSpacing = 0; }},
      {"heights missing", [](CourseDescription& d) { d.grid.heights.pop_back(); }},
      {"extents out of order", [](CourseDescription& d) { std::swap(d.min.z, d.max.z); }},
  };
  for (const auto& [what, spoil] : spoils) {
    // The spoiling function changes the course in place, so each round builds a new one. It needs
    // two holes because one case edits holes[1].
    CourseDescription course = Support::SmallCourse(kGuid, 2);
    spoil(course);
    std::string why;
    EXPECT_TRUE(CourseData::BuildCourseBlock(course, &why).IsEmpty()) << what;
    EXPECT_FALSE(why.empty()) << what;
  }
}

// A loaded block whose hole table or grid was changed afterwards, as a file
// from elsewhere may hold it: the loader's check refuses it.
TEST(CourseLayoutTest, BlocksWithBadHolesOrGridAreRefusedByTheLoader) {
  const CourseBlock good = CourseData::BuildCourseBlock(Support::SmallCourse(kGuid, 2));
  ASSERT_FALSE(good.IsEmpty());
  const DWORD holes = good.Header()->GetOffset(tagCourse::kHoleTable);
  const DWORD grid = good.Header()->GetOffset(tagCourse::kTerrainGrid);
  const std::size_t samples = 11 * 11;
  // Some changes write straight to byte offsets. In a hole record the handicap is at +1, the pin
  // count at +2 and the tees start at +4. The grid keeps columns at +0, rows at +4 and a spacing
  // at +8, then 4-byte heights from +16 and one surface byte per sample. With 121 samples, height
  // 60 lies at 16 + 240 = 256 and surface 3 at 16 + 484 + 3 = 503.
  const std::vector<std::pair<const char*, std::function<void(CourseBlock&)>>> spoils = {
      {"a hole count past the table", [](CourseBlock& b) { b.Header()->SetNumHoles(3); }},
      {"19 holes", [](CourseBlock& b) { b.Header()->SetNumHoles(19); }},
      {"holes without a table", [](CourseBlock& b) { b.Header()->SetOffset(tagCourse::kHoleTable, 0); }},
      {"a hole table inside the header", [](CourseBlock& b) { b.Header()->SetOffset(tagCourse::kHoleTable, 100); }},
      {"a handicap of 0", [=](CourseBlock& b) { b.Data()[holes + 1] = 0; }},
      {"five pins", [=](CourseBlock& b) { b.Data()[holes + 2] = 5; }},
      {"a tee past the course", [=](CourseBlock& b) { Platform::StoreLE(b.Data() + holes + 4, 1000.0f); }},
      {"a grid reference past the block",
       [](CourseBlock& b) { b.Header()->SetOffset(tagCourse::kTerrainGrid, static_cast<DWORD>(b.Size())); }},
      {"a grid larger than the block", [=](CourseBlock& b) { Platform::StoreLE<std::int32_t>(b.Data() + grid, 12); }},
      {"a grid of 5000 rows", [=](CourseBlock& b) { Platform::StoreLE<std::int32_t>(b.Data() + grid + 4, 5000); }},
      {"a negative spacing", [=](CourseBlock& b) { Platform::StoreLE<std::int32_t>(b.Data() + grid + 8, -10); }},
      {"a height that is not a number", [=](CourseBlock& b) { Platform::StoreLE(b.Data() + grid + 16 + 4 * 60, NAN); }},
      {"an unknown surface", [=](CourseBlock& b) { b.Data()[grid + 16 + 4 * samples + 3] = 200; }},
      {"a grid reference into the hole table",
       [=](CourseBlock& b) { b.Header()->SetOffset(tagCourse::kTerrainGrid, holes); }},
      {"extents that are not numbers", [](CourseBlock& b) { b.Header()->SetMax(NAN, 10.0f, 100.0f); }},
  };
  for (const auto& [what, spoil] : spoils) {
    CourseBlock block(good.Data(), good.Size());
    spoil(block);
    const CourseData::CourseFileResult checked = CourseData::CheckCourseBlock(block.Data(), block.Size());
    EXPECT_EQ(checked.status, CourseFileStatus::kBadLayout) << what;
    EXPECT_FALSE(checked.detail.empty()) << what;
  }
  // The starting block still passes, so each refusal above was caused by its one change.
  EXPECT_TRUE(CourseData::CheckCourseBlock(good.Data(), good.Size()).ok());
}

}  // namespace
