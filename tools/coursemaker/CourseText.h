#pragma once
// The course maker's readable course descriptions.
//
// A description is lines of keywords and numbers; '#' starts a comment.
// Distances are yards, x to the east, z to the north, heights up.
//   course "<name>"            the course's name
//   guid {...}                 its GUID
//   area <west> <south> <east> <north>
//   spacing <yards>            between terrain samples (whole yards)
//   ground <height>            the height of the land before hills
//   boundary <yards>           out of bounds this far in from the edges
//   hill <x> <z> <radius> <rise>
//                              a smooth rise (negative: a hollow)
//   treekinds <n>              the kinds of tree the course has (0 to 32)
//   clouds <percent>           the sky's cloud cover on a fair day (0 to 100)
//   panorama <bitmap id>       the picture of the distant land round the course
//   out <west> <south> <east> <north>
//                              a stretch out of bounds within the area
//   life "<section>" <kind> <key>=<value> ...
//                              a course-life section of the ini file: its kind (Geometry,
//                              Texture, Sound, Template, Source, WorldSource, GolferSource,
//                              DynamicTreeSource) and values, as the course life reads them
//   hole <n>                   starts hole n (1, 2, ... in order); then:
//     par <3-6>  handicap <1-18>
//     line <x z> ...           2 to 8 points from the tee to the green's centre
//     fairway <width> from <yards along the line>
//     green <x> <z> <radius>   with a 3-yard fringe around it
//     pins <x z> ...           1 to 4 pin placements on the green
//     bunker <x> <z> <radius>  any number of bunkers and ponds
//     water <x> <z> <radius>
//     path <width> <x z> <x z> ...  a cart path through the rough along 2 or more points
//     tree <kind> <x> <z>      a tree of one of the course's kinds (from 0)
//     stand <kind> <x> <z> <radius> <count>
//                              a stand of 1 to 64 trees of a kind spread over a
//                              circle; a hole has at most 256 trees
//     sprinkler <x> <z>        a sprinkler head that runs while the hole is played
// The tee box lies on the first line point, along the first leg; tee set 0
// is its back, each next set 5 yards further forward. Greens and tee boxes
// are levelled at their centre's height, bunkers sunk half a yard and ponds
// held a yard under their centre.
#include <string>
#include <string_view>
#include <vector>

#include "CourseData/CourseLayout.h"

namespace CourseMaker {

struct MadeCourse {
  std::string name;
  CourseData::CourseDescription description;
  // The course's trees, which its ini file lists: the kinds, and per hole "<kind> <x> <z>".
  int treeKinds = 0;
  std::vector<std::vector<std::string>> holeTrees;
  // The sky its ini file gives: the cloud cover in percent (-1: unsaid) and the panorama's bitmap
  // id (0: none).
  int clouds = -1;
  int panorama = 0;
  // Per hole its sprinkler heads, "<x> <z>" in yards.
  std::vector<std::vector<std::string>> holeSprinklers;
  // The course-life sections, each its name and its "key=value" lines (the kind first).
  struct LifeSection {
    std::string name;
    std::vector<std::string> lines;
  };
  std::vector<LifeSection> life;
};

// The course's ini file: its name, GUID, trees, sky and each hole's par and yardages.
std::string CourseIniText(const MadeCourse& course);

// The course of a description; false, with why ("line N: ..." where a line
// is at fault), for a text that is not a whole description. An area needing
// more than maxGridLines samples across is refused before a sample is made
// (a reader that must stay quick asks for fewer than a course may hold).
bool ReadCourseText(std::string_view text, MadeCourse& out, std::string& why,
                    int maxGridLines = CourseData::kMaxGridLines);

}  // namespace CourseMaker
