#pragma once
// The layout check: what is wrong with a screen, read from its draw record (not its pixels).
//
// A picture of the gallery is named "<subsystem>-<screen>-<state>-<size>"; its findings carry the
// subsystem number. The kinds of finding:
//   text-outside-box  a text's glyphs pass the box it was laid out in (clipped or spilling)
//   off-screen        a control, text or picture reaches beyond the screen (a picture whose role
//                     is "strip" slides past the edges on purpose and is left out)
//   undimmed          a shade (role "shade": the dimming behind a modal box) that leaves part of the
//                     screen bright
//   glyph-outside-box a glyph (role "arrow", "icon" or "mark") drawn over a panel and passing its
//                     edge, on no panel under it whole
//   overlap           two controls of the screen (buttons, check boxes, lists, combos, edits,
//                     sliders) overlap, and the allowed-overlaps file does not list them
//   stretched         a picture drawn at another size than its own (a picture laid on the course,
//                     seen in perspective, has no size of its own on the screen and is left out)
//   shared-picture    a bitmap id whose picture has the same pixels as another id's, and the
//                     bitmap table does not mark one "same as" the other
//   low-contrast      a list or combo row whose text has a contrast below 3:1 on what is behind it
//                     (a disabled control's rows are greyed on purpose and left out); on the
//                     heads-up display (subsystem 6) any text, over the course as over its box
//   missing-id        a text or bitmap id the screen asked for and its table lacks
//   blank-screen      the picture is all one colour and its record holds no draw, and its state
//                     does not say it shows such a picture on purpose
// (and, from the gallery's list of states it could not open, "unsettled").
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Image/Image.h"
#include "Win32/WinTypes.h"
#include "layoutcheck/DrawRecordFile.h"

namespace LayoutCheck {

struct Finding {
  std::string picture;
  int subsystem = 0;
  std::string kind;
  std::string detail;
  bool operator==(const Finding&) const = default;
};

// One line of the allowed-overlaps file: "<subsystem>-<screen>" (or "*": every screen) and the
// two controls' names, as the record names them ("button 1034"), in either order.
struct AllowedOverlap {
  std::string screen;
  std::string first;
  std::string second;
};
// Tab-separated lines; empty lines and lines from '#' are left out. False with the line's fault.
bool ReadAllowedOverlaps(std::string_view text, std::vector<AllowedOverlap>& out, std::string& problem);

// The bitmap table's ids, their names and what their pictures hold.
class PictureTable {
 public:
  // The table file and the folder of its pictures (<id>.png), host paths. False with the problem
  // when the table cannot be read; an id without a readable picture has no pixels to compare.
  bool Load(const std::string& tablePath, const std::string& pictureFolder, std::string& problem);
  // An entry as the table would give it, with a digest of its picture's pixels (0: none).
  void Add(UINT id, std::string name, std::uint64_t pixels);
  bool Has(UINT id) const { return mEntries.count(id) != 0; }
  // The table's role for the id is "strip": a picture wider than its place that scrolls through it.
  bool IsStrip(UINT id) const;
  // The table's role for the id (Image::PictureRoles); empty for an id it lacks.
  std::string_view Role(UINT id) const;
  // Another id whose picture has the same pixels and is not tied to this one by a "same as <id>"
  // mark (either names the other, or both name one third id); 0 when there is none.
  UINT SharesPicturesWith(UINT id) const;
  std::size_t Size() const { return mEntries.size(); }

  // A digest of a picture's size and pixels.
  static std::uint64_t Digest(int width, int height, const std::vector<std::uint32_t>& pixels);

 private:
  struct Entry {
    std::string name;
    std::uint64_t pixels = 0;
  };
  // The id a "same as <id>" mark names in the entry's name; the id itself without one.
  UINT Canonical(UINT id) const;

  std::map<UINT, Entry> mEntries;
};

// A text whose background the record does not know (it stands on the course, whose pixels only the
// device holds, or on a see-through panel over it) takes the mean colour of the frame's pixels in
// a ring just outside its ink: what the reader sees it against. The frame is the record's own.
void ReadUnknownBackgrounds(ScreenRecord& record, const Image::Picture& frame);

// Marks the record uniform, with its colour, when every pixel of its frame is that one colour.
void ReadUniformColour(ScreenRecord& record, const Image::Picture& frame);

// The contrast ratio of two opaque colours (ARGB), 1 to 21.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

// "<subsystem>-<screen>-..." gives the subsystem (0 when the name has no number first) and the
// screen, "<subsystem>-<screen>".
int SubsystemOf(std::string_view picture);
std::string ScreenOf(std::string_view picture);

// The findings of one screen state, in the order of the kinds above.
std::vector<Finding> CheckScreen(const std::string& picture, const ScreenRecord& record, const PictureTable& table,
                                 const std::vector<AllowedOverlap>& allowed);

// findings.tsv: "picture subsystem kind detail" a line each; summary.tsv: "subsystem pictures
// findings" a line for each subsystem with pictures, and the number of allowed overlaps.
std::string FindingsFile(const std::vector<Finding>& findings);
std::string SummaryFile(const std::vector<std::string>& pictures, const std::vector<Finding>& findings,
                        std::size_t allowedOverlaps);

}  // namespace LayoutCheck
