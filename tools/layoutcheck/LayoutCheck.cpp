/*
 * Turns the draw record of one screen into a list of findings, and lists of findings into
 * tab-separated text. The record is prepared first: ReadUniformColour and ReadUnknownBackgrounds
 * write into it what only the frame's pixels can tell. CheckScreen then takes it as const, so a
 * background or a uniform mark not filled in by then leaves the matching check with nothing to
 * judge. PictureTable supplies each bitmap's role and a digest of its pixels, and
 * ReadAllowedOverlaps the pairs of controls that may overlap. FindingsFile and SummaryFile write
 * out the results.
 */
#include "layoutcheck/LayoutCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "Image/Art.h"
#include "Image/Image.h"
#include "Tables/IdTable.h"

namespace LayoutCheck {
namespace {

// Gives "left,top-right,bottom": a box from (10,20) to (110,40) reads "10,20-110,40". The text
// becomes part of a finding's detail, by which CheckScreen tells repeated findings apart.
std::string BoxText(const Box& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "-" + std::to_string(b.right) + "," +
         std::to_string(b.bottom);
}

// The right and bottom edges are exclusive, so equal edges hold no pixel. A box whose edges are
// the wrong way round counts as empty too.
bool Empty(const Box& b) { return b.right <= b.left || b.bottom <= b.top; }

// Shared edges count as within: a picture that fills the screen exactly is not off it.
bool Within(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The strict comparisons let boxes touch: spans 0-10 and 10-20 give 10 < 10, so they do not
// overlap. An empty box overlaps nothing, for the same reason.
bool Overlap(const Box& a, const Box& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The controls whose overlap hides or steals a click.
bool IsInputControl(const std::string& kind) {
  static const std::set<std::string> kinds = {"button", "check", "list", "combo", "edit", "slider"};
  return kinds.count(kind) != 0;
}

bool IsRowControl(const std::string& kind) { return kind == "list" || kind == "combo"; }

// The heads-up display's subsystem number.
constexpr int kHudSubsystem = 6;

// Undoes the sRGB curve for one channel, giving 0 to 1. Only the low byte is used, so the caller
// may shift an ARGB value and leave the higher channels in place. A channel of 128 comes to about
// 0.22, not 0.5.
double Linear(std::uint32_t channel) {
  const double c = static_cast<double>(channel & 0xFFu) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights sum to 1, so black gives 0 and white 1. Alpha is ignored: a see-through colour has
// to be blended over its background before it comes here.
double Luminance(std::uint32_t argb) {
  return 0.2126 * Linear(argb >> 16) + 0.7152 * Linear(argb >> 8) + 0.0722 * Linear(argb);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The screen must match exactly or be "*"; the two control names match in either order, as the
// caller passes them in the order of the record.
bool Allowed(const std::vector<AllowedOverlap>& allowed, const std::string& screen, const std::string& a,
             const std::string& b) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const AllowedOverlap& rule) {
    return (rule.screen == screen || rule.screen == "*") &&
           ((rule.first == a && rule.second == b) || (rule.first == b && rule.second == a));
  });
}

using AddFinding = std::function<void(const char* kind, std::string detail)>;

// Ids of zero or below belong to no bitmap of the table and get an empty role; the test also keeps
// a negative id from turning into a large unsigned one.
std::string_view RoleOfDrawn(const PictureDraw& drawn, const PictureTable& table) {
  return drawn.id > 0 ? table.Role(static_cast<UINT>(drawn.id)) : std::string_view();
}

// The shade behind a modal box dims all that stands behind it: a strip of the screen left bright
// cuts through the golfer and the panels.
void CheckShades(const ScreenRecord& record, const PictureTable& table, const AddFinding& add) {
  // The test runs the other way round from the off-screen one: the shade must contain the screen.
  // Each shade is judged alone, so two that cover the screen only between them are both told.
  const Box screen{0, 0, record.width, record.height};
  for (const PictureDraw& drawn : record.pictures)
    if (RoleOfDrawn(drawn, table) == "shade" && !Within(screen, drawn.area))
      add("undimmed", "shade " + std::to_string(drawn.id) + " at " + BoxText(drawn.area) + " leaves part of the " +
                          std::to_string(record.width) + "x" + std::to_string(record.height) + " screen bright");
}

// A glyph drawn over a panel belongs on it: one that passes the panel's edge (a wind arrow across
// its box's top) stands half on the course. A glyph may stand on any one of the panels under it.
void CheckGlyphsOnPanels(const ScreenRecord& record, const PictureTable& table, const AddFinding& add) {
  // A panel made at a scale may end a pixel short of where the glyph's own scaling puts it.
  constexpr int kRounding = 1;
  static const std::set<std::string_view> kGlyphs = {"arrow", "icon", "mark"};
  // Only pictures earlier in the record are taken as panels under the glyph, so the record has to
  // keep the order of drawing.
  for (std::size_t i = 0; i < record.pictures.size(); ++i) {
    const PictureDraw& glyph = record.pictures[i];
    if (glyph.inWorld || Empty(glyph.area) || kGlyphs.count(RoleOfDrawn(glyph, table)) == 0) continue;
    // Holds the last panel the glyph overlaps without fitting on it, to be named in the finding.
    // It counts for nothing once some panel holds the glyph whole.
    const PictureDraw* crossed = nullptr;
    bool onOne = false;
    for (std::size_t j = 0; j < i && !onOne; ++j) {
      const PictureDraw& panel = record.pictures[j];
      if (panel.inWorld || RoleOfDrawn(panel, table) != "panel" || !Overlap(glyph.area, panel.area)) continue;
      // A panel from 100 to 200 gives room from 99 to 201: a glyph ending at 201 still fits, one
      // ending at 202 does not.
      const Box room{panel.area.left - kRounding, panel.area.top - kRounding, panel.area.right + kRounding,
                     panel.area.bottom + kRounding};
      if (Within(glyph.area, room))
        onOne = true;
      else
        crossed = &panel;
    }
    // A glyph that touches no panel leaves crossed null and is no finding: it need not stand on a
    // panel at all.
    if (!onOne && crossed != nullptr)
      add("glyph-outside-box", "picture " + std::to_string(glyph.id) + " at " + BoxText(glyph.area) +
                                   " passes the edge of panel " + std::to_string(crossed->id) + " at " +
                                   BoxText(crossed->area));
  }
}

}  // namespace

// Stops at the first faulty line. The output then still holds the lines read before it, so a
// caller must go by the returned value and not by whether the list is empty.
bool ReadAllowedOverlaps(std::string_view text, std::vector<AllowedOverlap>& out, std::string& problem) {
  out.clear();
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted as well, so the number in the problem is the line's
    // place in the file.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline: find then gives npos, the line takes all that is left
    // and the empty remainder ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // This has to come before the test for an empty line, or a blank line of a file with CRLF
    // endings would be refused for its missing fields.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) {
      problem = "line " + std::to_string(number) + ": expected a screen and two controls, tab-separated";
      return false;
    }
    out.push_back(AllowedOverlap{std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
  }
  return true;
}

// Takes each value apart by shifts, lowest byte first, so the digest does not depend on the
// machine's byte order. The size goes in before the pixels, to tell a 2x3 picture from a 3x2 one
// with the same run of pixels.
std::uint64_t PictureTable::Digest(int width, int height, const std::vector<std::uint32_t>& pixels) {
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (value >> shift) & 0xFFu;
      hash *= 1099511628211ull;
    }
  };
  mix(static_cast<std::uint32_t>(width));
  mix(static_cast<std::uint32_t>(height));
  for (std::uint32_t pixel : pixels) mix(pixel);
  // 0 stands for "no picture".
  return hash == 0 ? 1 : hash;
}

// Works in two passes: the names are gathered from the table first, then one picture is read for
// each. The old entries go at once, so a table that cannot be read leaves this one empty, and
// CheckScreen then does not look for drawn ids it lacks.
bool PictureTable::Load(const std::string& tablePath, const std::string& pictureFolder, std::string& problem) {
  mEntries.clear();
  std::map<UINT, std::string> names;
  const Tables::LoadResult result = Tables::ReadIdTable(tablePath, [&](UINT id, std::string_view rest) {
    Image::BitmapInfo info;
    // A line with a fault adds no name, and the fault is handed back to the table's reader.
    std::string fault = Image::ParseBitmapEntry(id, rest, info);
    if (fault.empty()) names[id] = info.name;
    return fault;
  });
  if (!result.read) {
    problem = tablePath + ": cannot be read";
    return false;
  }
  for (const auto& [id, name] : names) {
    Image::Picture picture;
    const std::string path = pictureFolder + "/" + std::to_string(id) + ".png";
    const bool read = Image::ReadPictureFile(path.c_str(), picture).empty();
    // An id whose picture cannot be read is still entered, with digest 0, so that Has and Role
    // know it while SharesPicturesWith passes it over.
    Add(id, name, read ? Digest(picture.width, picture.height, picture.pixels) : 0);
  }
  return true;
}

// A second entry for the same id replaces the first.
void PictureTable::Add(UINT id, std::string name, std::uint64_t pixels) {
  mEntries[id] = Entry{std::move(name), pixels};
}

bool PictureTable::IsStrip(UINT id) const { return Role(id) == "strip"; }

std::string_view PictureTable::Role(UINT id) const {
  const auto found = mEntries.find(id);
  return found == mEntries.end() ? std::string_view() : Image::RoleOf(found->second.name);
}

// Follows "same as" marks from name to name. If 12 is marked "same as 11" and 11 "same as 10",
// both come to 10 and so count as tied. An id the table lacks is returned as it is, so two bitmaps
// that name the same absent third still agree. The bound on the steps makes the walk end whatever
// the marks say.
UINT PictureTable::Canonical(UINT id) const {
  // Marks may chain; a loop ends where it began.
  for (std::size_t steps = 0; steps <= mEntries.size(); ++steps) {
    const auto found = mEntries.find(id);
    if (found == mEntries.end()) return id;
    const std::string& name = found->second.name;
    const std::size_t mark = name.find("same as ");
    if (mark == std::string::npos) return id;
    // The 8 is the length of "same as ". Reading stops at the first character that is no digit, so
    // more words may follow the number.
    const char* digits = name.c_str() + mark + 8;
    UINT next = 0;
    const auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), next);
    // A mark without a number, with one too large for the type, or naming its own id ends the walk
    // at the present id.
    if (error != std::errc() || end == digits || next == id) return id;
    id = next;
  }
  return id;
}

// Compares digests, not the pixels themselves. Digest 0 is turned away first, or all bitmaps
// without a readable picture would seem to be the same. The map is ordered, so of several matches
// the lowest id is given.
UINT PictureTable::SharesPicturesWith(UINT id) const {
  const auto found = mEntries.find(id);
  if (found == mEntries.end() || found->second.pixels == 0) return 0;
  const UINT own = Canonical(id);
  for (const auto& [other, entry] : mEntries)
    if (other != id && entry.pixels == found->second.pixels && Canonical(other) != own) return other;
  return 0;
}

// The mark is cleared first, so an empty frame or one of several colours leaves the record not
// uniform. Whole ARGB values are compared: pixels that differ only in alpha are different.
void ReadUniformColour(ScreenRecord& record, const Image::Picture& frame) {
  record.uniform = false;
  if (frame.pixels.empty()) return;
  const std::uint32_t first = frame.pixels.front();
  if (std::any_of(frame.pixels.begin(), frame.pixels.end(), [first](std::uint32_t pixel) { return pixel != first; }))
    return;
  record.uniform = true;
  record.uniformColor = first;
}

void ReadUnknownBackgrounds(ScreenRecord& record, const Image::Picture& frame) {
  // Wide enough to pass a glyph's soft edge, near enough to be what the text stands on.
  constexpr int kNear = 1, kFar = 3;
  // The boxes of the record are in its own screen's pixels; a frame of another size would be
  // sampled in the wrong places, so its texts keep their unknown background and the contrast check
  // passes them over.
  if (frame.width != record.width || frame.height != record.height) return;
  for (TextDraw& text : record.texts) {
    if (text.standsOnKnown || Empty(text.extent)) continue;
    std::uint64_t sums[3] = {0, 0, 0}, count = 0;
    const Box& ink = text.extent;
    // The ring is two pixels wide and is cut to the frame. For ink spanning columns 10 to 20 (20
    // exclusive), it takes columns 7 and 8 on the left and 21 and 22 on the right.
    for (int y = std::max(0, ink.top - kFar); y < std::min(frame.height, ink.bottom + kFar); ++y)
      for (int x = std::max(0, ink.left - kFar); x < std::min(frame.width, ink.right + kFar); ++x) {
        if (x >= ink.left - kNear && x < ink.right + kNear && y >= ink.top - kNear && y < ink.bottom + kNear) continue;
        const std::uint32_t at = frame.At(x, y);
        sums[0] += (at >> 16) & 0xFFu;
        sums[1] += (at >> 8) & 0xFFu;
        sums[2] += at & 0xFFu;
        ++count;
      }
    // Ink that lies far enough off the screen has no ring pixel in the frame; leaving here avoids
    // a division by zero.
    if (count == 0) continue;
    text.standsOn = 0xFF000000u | static_cast<std::uint32_t>(sums[0] / count) << 16 |
                    static_cast<std::uint32_t>(sums[1] / count) << 8 | static_cast<std::uint32_t>(sums[2] / count);
    text.standsOnKnown = true;
  }
}

// The order of the colours does not matter. The 0.05 keeps the division defined for black: white
// on black gives 1.05 / 0.05 = 21, and two equal colours give 1.
double ContrastRatio(std::uint32_t first, std::uint32_t second) {
  const double a = Luminance(first), b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The number must be followed by a dash or the end of the name: "6-hud" gives 6 and "12" gives 12,
// but "6a-hud" gives 0, as does a number too large for an int.
int SubsystemOf(std::string_view picture) {
  int number = 0;
  const auto [end, error] = std::from_chars(picture.data(), picture.data() + picture.size(), number);
  if (error != std::errc() || end == picture.data() || (end != picture.data() + picture.size() && *end != '-'))
    return 0;
  return number;
}

// Cuts the name before its second dash: "6-hud-start-800x600" becomes "6-hud". A name with fewer
// dashes is returned whole. The result must be spelled as the screen field of the allowed-overlaps
// file is.
std::string ScreenOf(std::string_view picture) {
  const std::size_t first = picture.find('-');
  if (first == std::string_view::npos) return std::string(picture);
  const std::size_t second = picture.find('-', first + 1);
  return std::string(picture.substr(0, second));
}

std::vector<Finding> CheckScreen(const std::string& picture, const ScreenRecord& record, const PictureTable& table,
                                 const std::vector<AllowedOverlap>& allowed) {
  std::vector<Finding> findings;
  // The key is the kind and the whole detail. As the detail mostly names the place, the same thing
  // wrong at two places is still told twice.
  std::set<std::string> told;
  const int subsystem = SubsystemOf(picture);
  const auto add = [&](const char* kind, std::string detail) {
    // A frame draws some things twice (a shadow, a repeated row); each fault is told once.
    if (told.insert(std::string(kind) + '\t' + detail).second)
      findings.push_back(Finding{picture, subsystem, kind, std::move(detail)});
  };
  const Box screen{0, 0, record.width, record.height};

  // A glyph's ink may stand a pixel beside its pen (a "T" at a box's edge): that is no spill.
  constexpr int kBearing = 1;
  for (const TextDraw& text : record.texts)
    // A text of spaces leaves no ink to spill, whatever its line's height.
    if (!Empty(text.extent) && text.text.find_first_not_of(" \t") != std::string::npos &&
        !Within(text.extent, Box{text.box.left - kBearing, text.box.top - kBearing, text.box.right + kBearing,
                                 text.box.bottom + kBearing}))
      add("text-outside-box",
          Quoted(text.text) + " drawn at " + BoxText(text.extent) + " passes its box " + BoxText(text.box));

  const std::string size = std::to_string(record.width) + "x" + std::to_string(record.height);
  for (const ControlDraw& control : record.controls)
    if (!Empty(control.area) && !Within(control.area, screen))
      add("off-screen", control.name + " at " + BoxText(control.area) + " reaches beyond the " + size + " screen");
  // The render target is no bitmap of the table, and strips slide past the edges as part of their
  // work, so neither is told here.
  for (const PictureDraw& drawn : record.pictures)
    if (!Empty(drawn.area) && !Within(drawn.area, screen) && drawn.id != kRenderTargetId &&
        !table.IsStrip(static_cast<UINT>(drawn.id)))
      add("off-screen", "picture " + std::to_string(drawn.id) + " at " + BoxText(drawn.area) + " reaches beyond the " +
                            size + " screen");
  for (const TextDraw& text : record.texts)
    if (!Empty(text.extent) && !Within(text.extent, screen))
      add("off-screen", Quoted(text.text) + " at " + BoxText(text.extent) + " reaches beyond the " + size + " screen");

  CheckShades(record, table, add);
  CheckGlyphsOnPanels(record, table, add);
  // A picture of one colour that drew nothing shows the player nothing: a screen that never came,
  // unless its state shows such a picture on purpose.
  if (record.uniform && record.controls.empty() && record.pictures.empty() && record.texts.empty() && !record.threeD &&
      record.meantBlank.empty()) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%08X", record.uniformColor);
    add("blank-screen", std::string("the picture is all ") + colour + " and its record holds no draw");
  }

  const std::string screenName = ScreenOf(picture);
  // Starting j after i tests each pair once and never a control against itself; the finding names
  // the two in the order of the record.
  for (std::size_t i = 0; i < record.controls.size(); ++i)
    for (std::size_t j = i + 1; j < record.controls.size(); ++j) {
      const ControlDraw& a = record.controls[i];
      const ControlDraw& b = record.controls[j];
      if (!IsInputControl(a.kind) || !IsInputControl(b.kind) || !Overlap(a.area, b.area)) continue;
      if (Allowed(allowed, screenName, a.name, b.name)) continue;
      add("overlap", a.name + " at " + BoxText(a.area) + " overlaps " + b.name + " at " + BoxText(b.area));
    }

  for (const PictureDraw& drawn : record.pictures) {
    // A quad laid on the course grows and leans with its distance: it has no size of its own on the screen.
    if (drawn.id == kRenderTargetId || drawn.inWorld) continue;
    const int width = drawn.area.Width(), height = drawn.area.Height();
    // A picture may be cut to its place, never drawn larger or smaller than itself; a turned one
    // fills the box of its turned corners (a pixel more where they fall between pixels).
    const bool scaled = std::fabs(drawn.scale - 1.0f) > 0.001f;
    // A turned picture is allowed the box round its turned corners. One of 40x20 turned by 45
    // degrees needs 42.4 pixels each way, which rounds up to 43 and with the spare pixel gives
    // 44x44. A drawn size below the limit passes as a cut picture, so only the scale reveals one
    // that was shrunk.
    int mostWidth = drawn.sourceWidth, mostHeight = drawn.sourceHeight;
    if (drawn.turn != 0.0f) {
      const double c = std::fabs(std::cos(drawn.turn)), s = std::fabs(std::sin(drawn.turn));
      mostWidth = static_cast<int>(std::ceil(drawn.sourceWidth * c + drawn.sourceHeight * s)) + 1;
      mostHeight = static_cast<int>(std::ceil(drawn.sourceWidth * s + drawn.sourceHeight * c)) + 1;
    }
    if (scaled || width > mostWidth || height > mostHeight)
      add("stretched", "picture " + std::to_string(drawn.id) + " of " + std::to_string(drawn.sourceWidth) + "x" +
                           std::to_string(drawn.sourceHeight) + " drawn at " + std::to_string(width) + "x" +
                           std::to_string(height) + (scaled ? " (scale " + std::to_string(drawn.scale) + ")" : ""));
  }

  // Each bitmap once, however often it was drawn. The set serves both the shared-picture check and
  // the search for ids the table lacks.
  std::set<int> ids;
  for (const PictureDraw& drawn : record.pictures)
    if (drawn.id > 0) ids.insert(drawn.id);
  for (int id : ids)
    if (const UINT other = table.SharesPicturesWith(static_cast<UINT>(id)); other != 0)
      add("shared-picture", "bitmap " + std::to_string(id) + " has the same pixels as bitmap " + std::to_string(other));

  // The heads-up display's texts stand on the course: each of them is there to be read.
  const bool everyText = subsystem == kHudSubsystem;
  for (std::size_t i = 0; i < record.texts.size(); ++i) {
    const TextDraw& text = record.texts[i];
    // May be null, for a text that belongs to no control of the record. Such a text is judged on
    // the heads-up display only; elsewhere just the rows of lists and combos are.
    const ControlDraw* owner = record.Control(text.owner);
    // A disabled control's rows are greyed on purpose: they are not there to be read.
    if ((owner != nullptr && owner->disabled) || !text.standsOnKnown || (text.color >> 24) == 0 ||
        text.text.find_first_not_of(" \t") == std::string::npos)
      continue;
    if (!everyText && (owner == nullptr || !IsRowControl(owner->kind))) continue;
    // A text drawn again over itself (its shadow under it) is read as the one on top.
    if (everyText && std::any_of(record.texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, record.texts.end(),
                                 [&](const TextDraw& later) {
                                   return later.text == text.text && Overlap(later.extent, text.extent);
                                 }))
      continue;
    // ContrastRatio ignores alpha, so the text's colour is first blended over its background, made
    // opaque for this: a faint text is judged by the colour it shows.
    const std::uint32_t behind = text.standsOn | 0xFF000000u;
    const std::uint32_t drawn = Image::BlendOver(behind, text.color);
    const double ratio = ContrastRatio(drawn, behind);
    // The unrounded ratio decides: 2.996 is a finding although its detail reads "3.00:1", while
    // exactly 3 passes.
    if (ratio < 3.0) {
      char figure[16];
      std::snprintf(figure, sizeof figure, "%.2f", ratio);
      add("low-contrast",
          (owner != nullptr && IsRowControl(owner->kind) ? owner->name + " row " : std::string("text ")) +
              Quoted(text.text) + " at " + BoxText(text.extent) + " has a contrast of " + figure + ":1");
    }
  }

  for (UINT id : record.missingTexts) add("missing-id", "text " + std::to_string(id) + " is not in the text table");
  // Joins the ids the record lists as missing with the drawn ones the table lacks, so an id found
  // both ways is told once. An empty table is not asked, as every bitmap drawn would be missing
  // from it.
  std::set<UINT> missing(record.missingBitmaps.begin(), record.missingBitmaps.end());
  if (table.Size() != 0)
    for (int id : ids)
      if (!table.Has(static_cast<UINT>(id))) missing.insert(static_cast<UINT>(id));
  for (UINT id : missing) add("missing-id", "bitmap " + std::to_string(id) + " is not in the bitmap table");
  return findings;
}

// A detail may quote a screen's text, which can hold tabs or line breaks. They become spaces,
// since either would break the row's columns.
std::string FindingsFile(const std::vector<Finding>& findings) {
  std::string out = "picture\tsubsystem\tkind\tdetail\n";
  for (const Finding& f : findings) {
    std::string detail = f.detail;
    std::replace(detail.begin(), detail.end(), '\t', ' ');
    std::replace(detail.begin(), detail.end(), '\n', ' ');
    out += f.picture + '\t' + std::to_string(f.subsystem) + '\t' + f.kind + '\t' + detail + '\n';
  }
  return out;
}

std::string SummaryFile(const std::vector<std::string>& pictures, const std::vector<Finding>& findings,
                        std::size_t allowedOverlaps) {
  // Pictures are counted first in the pair and findings second, both from zero. A subsystem that
  // has findings but no picture in the list still gets its line, with 0 pictures; the map puts the
  // lines in order of subsystem.
  std::map<int, std::pair<int, int>> counts;
  for (const std::string& picture : pictures) ++counts[SubsystemOf(picture)].first;
  for (const Finding& f : findings) ++counts[f.subsystem].second;
  std::string out = "# " + std::to_string(allowedOverlaps) + " allowed overlaps\nsubsystem\tpictures\tfindings\n";
  for (const auto& [subsystem, count] : counts)
    out += std::to_string(subsystem) + '\t' + std::to_string(count.first) + '\t' + std::to_string(count.second) + '\n';
  return out;
}

}  // namespace LayoutCheck
