#pragma once
// The art descriptions the build paints the interface pictures from (tools/artmaker, Data/Art).
// One statement a line; '#' starts a comment line. Colours are named once and used by name:
//
//   colour <name> #RRGGBB | #AARRGGBB
//   style <name>                    a named list of strokes, up to "end"
//   end
//   picture <ids> <width>x<height>  a picture for each id (1030 or 1030-1033, comma separated);
//                                   the strokes that follow paint it, in order, up to the next
//                                   picture or style
//
// Strokes (an area "X Y W H" is optional and defaults to the whole picture):
//   fill <colour> [area]
//   gradient vertical|horizontal <from> <to> [area]
//   frame <thickness> <colour> [area]          an outline
//   bevel <thickness> <light> <dark> [area]    lit top and left, shaded bottom and right
//   corners <radius>                           rounds the picture's corners off (transparent)
//   tiles <side> <colour> <colour> [area]      a chequer
//   stripes <width> <colour> [area]            diagonal stripes over what is there
//   grain <percent> <seed> [area]             pixels lighter or darker by up to the percent, in
//                                              speckle and clumps that repeat with the area
//   skyline <colour> <low> <high> <seed>      land up to a ridge between the rows low and high
//                                              (from the top), wrapping round the width
//   disc <x> <y> <radius> <colour>
//   ring <x> <y> <radius> <thickness> <colour>   a disc's outline, inward from the radius
//   arrow up|down|left|right <colour> <margin> [area]   a filled triangle inside the margin
//   wedge <colour> <margin>                    a triangle pointing up inside the margin, its edges
//                                              smoothed (for a picture drawn at any size)
//   check <colour> <margin>                    a check mark inside the margin
//   pointer <degrees> <colour>                 an arrow through the centre pointing at the angle
//                                              (0 up, clockwise; decimals allowed)
//   caption <size> <colour> regular|bold <text...>         centred in the picture
//   text <x> <y> <size> <colour> regular|bold <text...>    its line's top-left at (x, y)
//   use <style>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Image/Image.h"
#include "Tables/IdTable.h"

namespace Image {

struct ArtPicture {
  UINT id = 0;
  int line = 0;  // the picture statement's line
  Picture picture;
};

struct ArtBook {
  std::vector<ArtPicture> pictures;
  std::vector<Tables::Problem> problems;  // by line; a bad line paints nothing
};

// Paints descriptions one after another: the colours and styles one names are known to those
// after it (the palette comes first). Captions are set in the bundled font (Animator).
class ArtPainter {
 public:
  ArtPainter();
  ~ArtPainter();
  ArtPainter(const ArtPainter&) = delete;
  ArtPainter& operator=(const ArtPainter&) = delete;

  // Every picture of the description, and its problems by line.
  ArtBook Paint(std::string_view description);

  struct Shared;

 private:
  std::unique_ptr<Shared> mShared;
};

// What each picture of a table is drawn as: a name starts with its role, alone or followed by
// ": " and details ("button: main menu entry, selected"). A picture shown in two places names
// the other id ("... same as 1553") and may be left undescribed: it is painted as that one.
const std::vector<std::string_view>& PictureRoles();
// The role a name starts with; empty when it starts with none.
std::string_view RoleOf(std::string_view name);
// The id a "same as <id>" mark names; 0 without one.
UINT SameAsMark(std::string_view name);
// Empty when an entry's name gives a role, else what is wrong (for the table's line).
std::string CheckRole(const BitmapInfo& info);

// Every id of the table with a picture: pictures with the same pixels are one element shown in
// two places, so one must be marked the same as the other (or both as a third); a marked id's
// picture must equal the one it names, which must be in the table with the same size. The
// problems, one a line, by id.
std::vector<std::string> CheckDistinct(const std::map<UINT, BitmapInfo>& table,
                                       const std::map<UINT, const Picture*>& pictures);

}  // namespace Image
