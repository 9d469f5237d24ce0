/*
 * Turns one frame's draw records into a ScreenRecord, writes that as lines of tab-separated
 * fields, and reads such text back. FromFrame fills what a frame itself knows and leaves the rest
 * at its defaults. WriteRecord and ReadRecord are a pair: the first field of a line names its
 * kind, and ReadLine picks the fields by position, so a column changed in the writer must change
 * in the reader too. ReadRecord cuts the text into lines, SplitFields cuts a line into views, and
 * the first line that does not fit ends the reading with its number and fault.
 */
#include "layoutcheck/DrawRecordFile.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "DXWrap/RenderTarget.h"
#include "model/device/Render3D.h"

namespace LayoutCheck {
namespace {

Box BoxOf(const RECT& r) {
  return Box{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// A text keeps its tabs, line breaks and backslashes as escapes, so one draw stays one line.
std::string Escaped(std::string_view text) {
  // The backslash has to be escaped as well, or a text holding a real backslash followed by t
  // would come back as a tab.
  std::string out;
  for (char c : text) {
    if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

// Undoes Escaped in one pass from left to right, so an escaped backslash followed by t gives a
// backslash and a t, not a tab. A lone backslash at the end is kept, and an unknown escape gives
// just its second character.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// Always eight digits, padded with zeros, because HexNumber refuses any other length; the ninth
// char holds the terminating null.
std::string Hex(std::uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

// The order left, top, right, bottom is the one BoxAt reads. There is no tab at either end, so the
// caller adds its own.
std::string BoxFields(const Box& b) {
  return std::to_string(b.left) + '\t' + std::to_string(b.top) + '\t' + std::to_string(b.right) + '\t' +
         std::to_string(b.bottom);
}

// The whole field must be the number: "12x", an empty field, a leading space or plus sign, and a
// value too large for an int all fail. On false, `out` may still have changed, as "12x" stores 12
// first.
bool Number(std::string_view field, int& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  return error == std::errc() && end == field.data() + field.size();
}

// As Number, but for ids without a sign: "-1" fails here instead of wrapping to a huge id.
bool Unsigned(std::string_view field, UINT& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  return error == std::errc() && end == field.data() + field.size();
}

// The length test makes "FF" fail although it is valid hex. A 0x prefix fails too, since
// from_chars stops at the x.
bool HexNumber(std::string_view field, std::uint32_t& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out, 16);
  return error == std::errc() && end == field.data() + field.size() && field.size() == 8;
}

// Takes exponents as well, which the writer's %g gives for very small or large values, such as
// 1e-05.
bool Decimal(std::string_view field, float& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  return error == std::errc() && end == field.data() + field.size();
}

bool Milliseconds(std::string_view field, std::uint64_t& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  return error == std::errc() && end == field.data() + field.size();
}

// Reads three fields from `first` without a bounds check, so callers test the field count earlier
// in the same && chain.
bool PointAt(const std::vector<std::string_view>& fields, std::size_t first, WorldPoint& point) {
  return Decimal(fields[first], point.x) && Decimal(fields[first + 1], point.y) && Decimal(fields[first + 2], point.z);
}

// Rounds to a tenth, so a position of 12.34 is read back as 12.3; compare positions from a file
// with that much tolerance.
std::string PointFields(const WorldPoint& point) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f\t%.1f\t%.1f", static_cast<double>(point.x), static_cast<double>(point.y),
                static_cast<double>(point.z));
  return text;
}

// A direction of length 1 needs more digits than a position: with one decimal its parts would move
// in steps of 0.1, which is several degrees.
std::string AheadFields(const WorldPoint& way) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f\t%.5f\t%.5f", static_cast<double>(way.x), static_cast<double>(way.y),
                static_cast<double>(way.z));
  return text;
}

// The film's lines: its camera script, its presented cameras and where its own begin.
bool ReadFilmLine(const std::vector<std::string_view>& f, ScreenRecord& record, std::string& fault) {
  // For a kind that is none of these three it returns false with an empty fault, so ReadLine
  // passes on just the kinds handled here.
  const std::string_view kind = f[0];
  if (kind == "script") {
    if (f.size() == 2 && !f[1].empty()) {
      record.cameraScript = Unescaped(f[1]);
      return true;
    }
    fault = "expected the camera script's name";
  } else if (kind == "presented") {
    // The 18 fields are the kind, the time, four points of three fields (2 to 13), the flight, the
    // cuts, the view and the ball's pixels. The camera is filled locally, so a line that fails
    // halfway adds nothing to the record.
    PresentedCamera camera;
    if (f.size() == 18 && Milliseconds(f[1], camera.ms) && PointAt(f, 2, camera.eye) && PointAt(f, 5, camera.ahead) &&
        PointAt(f, 8, camera.golfer) && PointAt(f, 11, camera.ball) && (f[14] == "0" || f[14] == "1") &&
        Number(f[15], camera.cuts) && !f[16].empty() && Number(f[17], camera.ballAcross) && camera.ballAcross >= -1) {
      camera.flying = f[14] == "1";
      camera.view = f[16] == "-" ? std::string() : Unescaped(f[16]);
      record.presented.push_back(std::move(camera));
      return true;
    }
    fault =
        "expected a presented frame's time, eye, way, golfer, ball, flight (0 or 1), cuts, view (or \"-\") and the "
        "ball's pixels across (-1 outside the view)";
  } else if (kind == "own") {
    if (f.size() == 2 && Milliseconds(f[1], record.ownSinceMs)) return true;
    fault = "expected the time the frame's own presented cameras begin";
  }
  return false;
}

// A blank picture's lines: its one colour, and why its state shows it.
bool ReadBlankLine(const std::vector<std::string_view>& f, ScreenRecord& record, std::string& fault) {
  // The `uniform` flag is set only once the colour has parsed, and it alone tells that a colour
  // was given, since 00000000 is a valid value too.
  if (f[0] == "uniform") {
    if (f.size() == 2 && HexNumber(f[1], record.uniformColor)) {
      record.uniform = true;
      return true;
    }
    fault = "expected the picture's one colour";
  } else if (f[0] == "blank") {
    if (f.size() == 2 && !f[1].empty()) {
      record.meantBlank = Unescaped(f[1]);
      return true;
    }
    fault = "expected why the state is blank";
  }
  return false;
}

// Like PointAt it relies on the caller's count check, here for four fields. It does not ask that
// left lies before right or top above bottom.
bool BoxAt(const std::vector<std::string_view>& fields, std::size_t first, Box& box) {
  return Number(fields[first], box.left) && Number(fields[first + 1], box.top) &&
         Number(fields[first + 2], box.right) && Number(fields[first + 3], box.bottom);
}

// One line into the record; false with the fault.
bool ReadLine(const std::vector<std::string_view>& f, ScreenRecord& record, std::string& fault) {
  // Taking the first field is sound because SplitFields returns at least one, though it may be
  // empty, as for a line that starts with a tab.
  const std::string_view kind = f[0];
  if (kind == "screen") {
    if (f.size() == 3 && Number(f[1], record.width) && Number(f[2], record.height)) return true;
    fault = "expected the screen's width and height";
  } else if (kind == "control") {
    ControlDraw control;
    if (f.size() == 9 && Number(f[1], control.index) && BoxAt(f, 4, control.area) &&
        (f[8] == "enabled" || f[8] == "disabled")) {
      control.kind = f[2];
      control.name = f[3];
      control.disabled = f[8] == "disabled";
      record.controls.push_back(std::move(control));
      return true;
    }
    fault = "expected a control's index, kind, name, rectangle and \"enabled\" or \"disabled\"";
  } else if (kind == "picture") {
    PictureDraw picture;
    // Later columns came later: without the eleventh the picture is flat; a turned picture carries
    // its turn as a twelfth, a named one its turn and then its label.
    const bool marked = f.size() >= 11 && f.size() <= 13 && (f[10] == "flat" || f[10] == "world");
    // The && chain guards the optional columns: f[11] is read only from 12 fields on and f[12]
    // only with 13. Since 12 or 13 fields pass only when `marked`, a turn or label cannot come
    // without "flat" or "world" before it.
    if ((f.size() == 10 || marked) && Number(f[1], picture.id) && Number(f[2], picture.sourceWidth) &&
        Number(f[3], picture.sourceHeight) && Decimal(f[4], picture.scale) && BoxAt(f, 5, picture.area) &&
        Number(f[9], picture.owner) && (f.size() < 12 || Decimal(f[11], picture.turn)) &&
        (f.size() < 13 || !f[12].empty())) {
      picture.inWorld = marked && f[10] == "world";
      if (f.size() == 13) picture.label = Unescaped(f[12]);
      record.pictures.push_back(picture);
      return true;
    }
    fault = "expected a picture's id, size, scale, rectangle, owner, \"flat\" or \"world\" and maybe its turn";
  } else if (kind == "text") {
    TextDraw text;
    // The characters are the last of 14 fields and may be empty. Escaping keeps tabs inside them
    // from raising the count.
    if (f.size() == 14 && BoxAt(f, 1, text.extent) && BoxAt(f, 5, text.box) && Number(f[9], text.fontSize) &&
        HexNumber(f[10], text.color) && (f[11] == "-" || HexNumber(f[11], text.standsOn)) &&
        Number(f[12], text.owner)) {
      text.standsOnKnown = f[11] != "-";
      text.text = Unescaped(f[13]);
      record.texts.push_back(std::move(text));
      return true;
    }
    fault = "expected a text's extent, box, font size, colours, owner and characters";
  } else if (kind == "camera") {
    if (f.size() == 3 && Decimal(f[1], record.pitch) && !f[2].empty()) {
      // The presence of a camera line is what marks the frame as 3-D; the writer leaves the line
      // out otherwise.
      record.threeD = true;
      record.view = f[2] == "-" ? std::string() : Unescaped(f[2]);
      return true;
    }
    fault = "expected the camera's pitch and its view's name (or \"-\")";
  } else if (kind == "shape") {
    ShapeDraw shape;
    // Six fixed fields, then three for each column: 12 fields make two columns, 11 are refused.
    // The size >= 6 test must come first, as the unsigned subtraction would wrap below it.
    bool read = f.size() >= 6 && (f.size() - 6) % 3 == 0 && !f[1].empty() && BoxAt(f, 2, shape.area);
    for (std::size_t i = 6; read && i < f.size(); i += 3) {
      ColumnSpan span;
      read = Number(f[i], span.x) && Number(f[i + 1], span.top) && Number(f[i + 2], span.bottom) &&
             span.top <= span.bottom;
      // A span that failed is pushed too, but that ends the loop and the local shape is then
      // dropped.
      shape.columns.push_back(span);
    }
    if (read) {
      shape.label = Unescaped(f[1]);
      record.shapes.push_back(std::move(shape));
      return true;
    }
    fault = "expected a shape's label, rectangle and columns (x, top and bottom each)";
  } else if (kind == "seen") {
    SeenThing thing;
    // Three fixed fields, then four for each run: 11 fields make two runs. A thing without runs is
    // valid, and so is -1 for its pixels alone.
    bool read = f.size() >= 3 && (f.size() - 3) % 4 == 0 && !f[1].empty() && Number(f[2], thing.alone);
    for (std::size_t i = 3; read && i < f.size(); i += 4) {
      PixelRun run;
      int marks = 0;
      // `to` is one past the last column, so from < to refuses an empty run; a single pixel at
      // column 7 is 7 to 8.
      read = Number(f[i], run.y) && Number(f[i + 1], run.from) && Number(f[i + 2], run.to) && run.from < run.to &&
             Number(f[i + 3], marks) && marks >= 0 && marks <= 3;
      // The marks are two bits added up: 1 sets standsOut, 2 sets onScreenInk, and 3 sets both.
      run.standsOut = (marks & 1) != 0;
      run.onScreenInk = (marks & 2) != 0;
      thing.runs.push_back(run);
    }
    if (read) {
      thing.label = Unescaped(f[1]);
      record.seen.push_back(std::move(thing));
      return true;
    }
    fault = "expected a measured thing's label, pixels drawn alone and runs (row, from, to and marks 0 to 3 each)";
  } else if (kind == "partner") {
    PartnerPlace partner;
    // The label must not be empty, since Seen, Shape and partner lines are matched by such names.
    if (f.size() == 4 && !f[1].empty() && Decimal(f[2], partner.bearing) && Decimal(f[3], partner.yards)) {
      partner.label = Unescaped(f[1]);
      record.partners.push_back(std::move(partner));
      return true;
    }
    fault = "expected a partner's label, bearing and yards";
  } else if (kind == "missing") {
    // The word in f[1] picks the list the id joins, so text and bitmap ids with the same number
    // stay apart.
    UINT id = 0;
    if (f.size() == 3 && (f[1] == "text" || f[1] == "bitmap") && Unsigned(f[2], id)) {
      (f[1] == "text" ? record.missingTexts : record.missingBitmaps).push_back(id);
      return true;
    }
    fault = "expected \"text\" or \"bitmap\" and an id";
  } else if (kind == "script" || kind == "presented" || kind == "own") {
    return ReadFilmLine(f, record, fault);
  } else if (kind == "uniform" || kind == "blank") {
    return ReadBlankLine(f, record, fault);
  } else {
    fault = "unknown kind of line \"" + std::string(kind) + "\"";
  }
  return false;
}

// Writes the fields in the order ReadFilmLine indexes them. An empty script name gets no line,
// because the reader refuses one.
std::string FilmLines(const ScreenRecord& record) {
  std::string out;
  if (!record.cameraScript.empty()) out += "script\t" + Escaped(record.cameraScript) + '\n';
  for (const PresentedCamera& camera : record.presented)
    out += "presented\t" + std::to_string(camera.ms) + '\t' + PointFields(camera.eye) + '\t' +
           AheadFields(camera.ahead) + '\t' + PointFields(camera.golfer) + '\t' + PointFields(camera.ball) +
           (camera.flying ? "\t1\t" : "\t0\t") + std::to_string(camera.cuts) + '\t' +
           (camera.view.empty() ? "-" : Escaped(camera.view)) + '\t' + std::to_string(camera.ballAcross) + '\n';
  // The start time goes out only along with presented cameras; without them it is read back as 0.
  if (!record.presented.empty()) out += "own\t" + std::to_string(record.ownSinceMs) + '\n';
  return out;
}

std::string BlankLines(const ScreenRecord& record) {
  std::string out;
  if (record.uniform) out += "uniform\t" + Hex(record.uniformColor) + '\n';
  if (!record.meantBlank.empty()) out += "blank\t" + Escaped(record.meantBlank) + '\n';
  return out;
}

}  // namespace

// Keeps empty fields, so n tabs always give n + 1 fields: "a", two tabs and "b" give "a", "" and
// "b". The views point into `line`, whose characters must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Looks for the stored index, not the place in `controls`. Indices count all the frame's draws, so
// they have gaps: a picture, a control, a text and a control give controls 1 and 3. The pointer
// holds until `controls` changes.
const ControlDraw* ScreenRecord::Control(int index) const {
  for (const ControlDraw& control : controls)
    if (control.index == index) return &control;
  return nullptr;
}

// Matches the exact x and does not take the nearest column, so ask for an x that was sampled.
const ColumnSpan* ShapeDraw::At(int x) const {
  for (const ColumnSpan& span : columns)
    if (span.x == x) return &span;
  return nullptr;
}

// With several shapes of one label the first drawn is returned.
const ShapeDraw* ScreenRecord::Shape(std::string_view label) const {
  for (const ShapeDraw& shape : shapes)
    if (shape.label == label) return &shape;
  return nullptr;
}

// Null differs from a thing found without runs: that one was measured and its Visible() is 0.
const SeenThing* ScreenRecord::Seen(std::string_view label) const {
  for (const SeenThing& thing : seen)
    if (thing.label == label) return &thing;
  return nullptr;
}

// Adds the runs' lengths, `to` being exclusive: columns 10 to 14 and 20 to 21 give 4 + 1 = 5. Runs
// that overlapped would count twice.
int SeenThing::Visible() const {
  int pixels = 0;
  for (const PixelRun& run : runs) pixels += run.to - run.from;
  return pixels;
}

// FromFrame copies picture ids unchanged, so the header's own constant must equal the renderer's
// or engine renders would not be recognised; a mismatch stops the build.
static_assert(kRenderTargetId == DXWrap::kRenderTargetId);

// The view's name, the film's cameras and measures, the partners and the blank state are not set
// here; a caller that has them fills them in afterwards.
ScreenRecord FromFrame(const RenderFrame& frame, int width, int height, std::vector<UINT> missingTexts,
                       std::vector<UINT> missingBitmaps) {
  ScreenRecord record;
  record.width = width;
  record.height = height;
  for (std::size_t i = 0; i < frame.draws.size(); ++i) {
    const DrawRecord& draw = frame.draws[i];
    switch (draw.kind) {
      case DrawKind::Control:
        // The index is the place in frame.draws, not in `controls`, so that skipped draws do not
        // shift the numbers that owners refer to.
        record.controls.push_back(
            ControlDraw{static_cast<int>(i), draw.control, draw.name, BoxOf(draw.area), draw.disabled});
        break;
      case DrawKind::Blt:
        record.pictures.push_back(PictureDraw{draw.pictureId, static_cast<int>(draw.source.cx),
                                              static_cast<int>(draw.source.cy), draw.scale, BoxOf(draw.area),
                                              draw.owner, draw.inWorld, draw.turn, draw.label});
        break;
      case DrawKind::Text:
        record.texts.push_back(TextDraw{BoxOf(draw.extent), BoxOf(draw.box), draw.fontSize, draw.color,
                                        draw.standsOnKnown, draw.standsOn, draw.owner, draw.text});
        break;
      default: break;
    }
  }
  record.missingTexts = std::move(missingTexts);
  record.missingBitmaps = std::move(missingBitmaps);
  record.threeD = frame.threeD;
  // Radians to degrees with the sign kept: a pitch of -0.1 becomes about -5.73.
  record.pitch = static_cast<float>(frame.pitch * 180.0 / 3.14159265358979323846);
  for (const SceneShape& drawn : frame.shapes) {
    ShapeDraw shape{drawn.label, BoxOf(drawn.box), {}};
    // A negative top marks a column the thing does not cover, and it is left out. The sample's
    // number becomes a screen x for this width, which is the x that At() looks up.
    for (int column = 0; column < SceneShape::kColumns; ++column)
      if (drawn.top[column] >= 0)
        shape.columns.push_back({SceneShape::ColumnX(column, width), drawn.top[column], drawn.bottom[column]});
    record.shapes.push_back(std::move(shape));
  }
  return record;
}

// The reader takes the kinds in any order, but the order of lines within a kind becomes the order
// of its vector. Most decimals are rounded, so a record read back can differ slightly from the one
// written.
std::string WriteRecord(const ScreenRecord& record) {
  std::string out = "screen\t" + std::to_string(record.width) + '\t' + std::to_string(record.height) + '\n';
  for (const ControlDraw& c : record.controls)
    out += "control\t" + std::to_string(c.index) + '\t' + Escaped(c.kind) + '\t' + Escaped(c.name) + '\t' +
           BoxFields(c.area) + (c.disabled ? "\tdisabled\n" : "\tenabled\n");
  for (const PictureDraw& p : record.pictures) {
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(p.scale));
    out += "picture\t" + std::to_string(p.id) + '\t' + std::to_string(p.sourceWidth) + '\t' +
           std::to_string(p.sourceHeight) + '\t' + scale + '\t' + BoxFields(p.area) + '\t' + std::to_string(p.owner) +
           (p.inWorld ? "\tworld" : "\tflat");
    // Columns are known by position, so a label needs a turn before it: a named picture that is
    // not turned gets a turn of 0.
    if (p.turn != 0.0f || !p.label.empty()) {
      char turn[32];
      // Nine significant digits are enough to bring a float back exactly, unlike the scale's %g,
      // which keeps six.
      std::snprintf(turn, sizeof turn, "%.9g", static_cast<double>(p.turn));
      out += std::string("\t") + turn;
    }
    if (!p.label.empty()) out += '\t' + Escaped(p.label);
    out += '\n';
  }
  for (const TextDraw& t : record.texts)
    out += "text\t" + BoxFields(t.extent) + '\t' + BoxFields(t.box) + '\t' + std::to_string(t.fontSize) + '\t' +
           Hex(t.color) + '\t' + (t.standsOnKnown ? Hex(t.standsOn) : "-") + '\t' + std::to_string(t.owner) + '\t' +
           Escaped(t.text) + '\n';
  if (record.threeD) {
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%.2f", static_cast<double>(record.pitch));
    out += std::string("camera\t") + pitch + '\t' + (record.view.empty() ? "-" : Escaped(record.view)) + '\n';
  }
  for (const ShapeDraw& shape : record.shapes) {
    // A shape that covers no sampled column still gets its line, with just the six fixed fields.
    out += "shape\t" + Escaped(shape.label) + '\t' + BoxFields(shape.area);
    for (const ColumnSpan& span : shape.columns)
      out += '\t' + std::to_string(span.x) + '\t' + std::to_string(span.top) + '\t' + std::to_string(span.bottom);
    out += '\n';
  }
  for (const SeenThing& thing : record.seen) {
    out += "seen\t" + Escaped(thing.label) + '\t' + std::to_string(thing.alone);
    for (const PixelRun& run : thing.runs)
      out += '\t' + std::to_string(run.y) + '\t' + std::to_string(run.from) + '\t' + std::to_string(run.to) + '\t' +
             std::to_string((run.standsOut ? 1 : 0) | (run.onScreenInk ? 2 : 0));
    out += '\n';
  }
  for (const PartnerPlace& partner : record.partners) {
    char place[64];
    std::snprintf(place, sizeof place, "%.1f\t%.1f", static_cast<double>(partner.bearing),
                  static_cast<double>(partner.yards));
    out += "partner\t" + Escaped(partner.label) + '\t' + place + '\n';
  }
  for (UINT id : record.missingTexts) out += "missing\ttext\t" + std::to_string(id) + '\n';
  for (UINT id : record.missingBitmaps) out += "missing\tbitmap\t" + std::to_string(id) + '\n';
  out += FilmLines(record);
  out += BlankLines(record);
  return out;
}

// Starts from a fresh record, so nothing of an earlier one remains. On false the record holds the
// lines read before the fault, and `problem` is set only then.
bool ReadRecord(std::string_view text, ScreenRecord& record, std::string& problem) {
  record = ScreenRecord{};
  int number = 0;
  while (!text.empty()) {
    // Counts empty lines as well, so the number in `problem` matches the line in the file.
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a line break is read too: substr takes the rest, and the emptied view
    // ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    std::string fault;
    if (!ReadLine(SplitFields(line), record, fault)) {
      problem = "line " + std::to_string(number) + ": " + fault;
      return false;
    }
  }
  // Both sizes start at 0, so a size above 0 shows that a screen line was read. A screen line with
  // a zero or negative size ends in the same message.
  if (record.width > 0 && record.height > 0) return true;
  problem = "no screen line";
  return false;
}

}  // namespace LayoutCheck
