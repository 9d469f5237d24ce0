#pragma once
// What a screen drew, as the layout check reads it: the renderer's record of one frame turned into
// a text file of its own (one line per control, picture and text, tab-separated), so a gallery run
// writes it beside the frame's picture and the check reads it back later.
//
//   screen   width height
//   control  index kind name left top right bottom
//   picture  id source-width source-height scale left top right bottom owner [flat|world] [turn [label]]
//   text     left top right bottom  box-left box-top box-right box-bottom  font-size colour stands-on owner text
//   missing  text|bitmap id
//   camera   pitch view
//   shape    label left top right bottom [column-x top bottom]...
//   script   name
//   presented ms eye-x eye-y eye-z ahead-x ahead-y ahead-z golfer-x golfer-y golfer-z ball-x ball-y ball-z
//            flying cuts view
//   own      ms
//   uniform  colour
//   blank    reason
//   seen     label alone [row from to marks]...
//   partner  label bearing yards
//
// Colours are eight hex digits (ARGB); stands-on is "-" when it is not known. An owner is the
// index of the control the draw was made in (-1: none). A picture laid on the course ("world", a
// quad seen in perspective) has its shown box as its rectangle; records written before the mark
// existed lack the column, and their pictures are flat. Rectangles of texts are their glyphs'
// extent and the box they were laid out in.
//
// A frame of the course has its camera: how far it looks up (degrees, down negative) and the name
// of the view the round sent it to ("-": none). Its 3-D things by their labels (the ball, the
// golfer, the terrain, the panorama ...) each have a shape: the box they show in (not cut to the
// screen) and, at columns spread across the screen, the first and last row they cover there.
//
// A frame of the round film also has the camera script the round loaded, and the camera of every
// frame presented since the film kept the frame before it: the program's time, where the eye
// stood and the way it looked, where the viewed golfer stood and his ball was, whether the ball
// flew, how many cuts the camera had made, and the view's name. Those from the "own" time on are
// the frame's own, the ones before it the context a check across frames reads. Positions are the
// course's inches.
//
// A picture of one colour says so ("uniform"), and a state that shows such a picture on purpose
// says why ("blank").
//
// A film frame's ball and tracer are measured in its pixels (the frame drawn again without them): the
// pixels each covers when drawn alone (-1: not measured) and the runs of a row where it shows, from
// one column to before another, each run with its marks: 1 where its pixels stand out from what lies
// behind them (kThingContrast or more), 2 where the screen's own pictures and texts drew there too
// (the heads-up display, a box over the course), 0 for neither. A golfer's partners are placed by the
// bearing from the player's ball off the shot's line (degrees, right positive; 0 straight ahead)
// and their distance from it in yards, named as their shapes are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/WinTypes.h"

struct RenderFrame;

namespace LayoutCheck {

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Box&) const = default;
};

struct ControlDraw {
  int index = -1;
  std::string kind;
  std::string name;
  Box area;
  bool disabled = false;  // greyed: its texts are dim on purpose
};

// The id of a picture the engine renders into (its texture's size is the render's): drawn at
// its layout's scale, with its clear margin free to pass the screen's edge.
constexpr int kRenderTargetId = -2;

struct PictureDraw {
  int id = -1;  // -1: no bitmap (a surface drawn in memory); kRenderTargetId: an engine render
  int sourceWidth = 0;
  int sourceHeight = 0;
  float scale = 1.0f;
  Box area;
  int owner = -1;
  bool inWorld = false;  // laid on the course: its box is where a perspective quad shows
  float turn = 0.0f;     // turned about a point (radians): `area` is the box of its turned corners
  std::string label{};   // what the scene was drawing (the ball, a shadow); empty: nothing named
};

struct TextDraw {
  Box extent;
  Box box;
  int fontSize = 0;
  std::uint32_t color = 0;
  bool standsOnKnown = false;
  std::uint32_t standsOn = 0;
  int owner = -1;
  std::string text;
};

// A column of the screen a 3-D thing covers from `top` to `bottom` (rows, both in).
struct ColumnSpan {
  int x = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const ColumnSpan&) const = default;
};

struct ShapeDraw {
  std::string label;
  Box area;
  std::vector<ColumnSpan> columns;  // only those it covers
  // Its span at the column of that x; null where it covers none.
  const ColumnSpan* At(int x) const;
};

struct WorldPoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool operator==(const WorldPoint&) const = default;
};

// The camera of one frame a player saw.
struct PresentedCamera {
  std::uint64_t ms = 0;
  WorldPoint eye;
  WorldPoint ahead;  // the way it looks, of length 1
  WorldPoint golfer;
  WorldPoint ball;
  bool flying = false;
  int cuts = 0;         // the camera's cuts so far (Camera::GetCutCount)
  std::string view;     // empty: not known
  int ballAcross = -1;  // pixels across the ball is drawn in the view; -1 outside it
  bool operator==(const PresentedCamera&) const = default;
};

// The contrast a thing of the course must have against what lies behind it to be followed.
constexpr double kThingContrast = 3.0;

struct PixelRun {
  int y = 0;
  int from = 0;
  int to = 0;  // one past the last column
  bool standsOut = false;
  bool onScreenInk = false;
  bool operator==(const PixelRun&) const = default;
};

struct SeenThing {
  std::string label;
  int alone = -1;
  std::vector<PixelRun> runs;
  int Visible() const;
};

struct PartnerPlace {
  std::string label;
  float bearing = 0.0f;
  float yards = 0.0f;
};

struct ScreenRecord {
  int width = 0;
  int height = 0;
  std::vector<ControlDraw> controls;
  std::vector<PictureDraw> pictures;
  std::vector<TextDraw> texts;
  std::vector<UINT> missingTexts;
  std::vector<UINT> missingBitmaps;
  // The camera of a frame of the course (`threeD` false: the frame drew no 3-D).
  bool threeD = false;
  float pitch = 0.0f;  // degrees, looking up positive
  std::string view;    // empty: not known
  std::vector<ShapeDraw> shapes;
  // A film frame's camera script and presented cameras; its own start from `ownSinceMs`.
  std::string cameraScript;  // empty: not a film frame
  std::vector<PresentedCamera> presented;
  std::uint64_t ownSinceMs = 0;
  // All the picture's pixels are one colour; a blank state's reason (empty: not meant).
  bool uniform = false;
  std::uint32_t uniformColor = 0;
  std::string meantBlank;
  // The film's measures (none in other records).
  std::vector<SeenThing> seen;
  std::vector<PartnerPlace> partners;

  // The control of that record index; null when there is none.
  const ControlDraw* Control(int index) const;
  // The shape of that label; null when the frame drew none.
  const ShapeDraw* Shape(std::string_view label) const;
  // The measure of that label; null when it was not measured.
  const SeenThing* Seen(std::string_view label) const;
};

// The frame's controls, pictures and texts (clears, lines and 3-D draws are left out) on a screen of
// that size, with the ids the screen asked for and the tables lack.
ScreenRecord FromFrame(const RenderFrame& frame, int width, int height, std::vector<UINT> missingTexts,
                       std::vector<UINT> missingBitmaps);

// A line's tab-separated fields.
std::vector<std::string_view> SplitFields(std::string_view line);

std::string WriteRecord(const ScreenRecord& record);
// False and the line's number and fault for text that is no record.
bool ReadRecord(std::string_view text, ScreenRecord& record, std::string& problem);

}  // namespace LayoutCheck
