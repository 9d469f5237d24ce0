// The gallery's layout check: a fixture screen drawn through the renderer, its record written and
// read back, gives exactly the faults it was drawn with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Animator/DrawDispatch.h"
#include "DXWrap/HeldPicture.h"
#include "DXWrap/RenderTarget.h"
#include "DXWrap/TextureCache.h"
#include "Language/Language.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/TestFolders.h"
#include "layoutcheck/LayoutCheck.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "scene/frames/TextInfo.h"

namespace {

using LayoutCheck::Finding;

// The fixture's bitmap table: a panel, a button face, a small square, two pairs of ids with one
// picture each, one pair marked as the same element shown twice and one not, and a scrolling strip.
constexpr const char* kBitmaps =
    "1100\t400\t300\tpanel\n"
    "1101\t100\t30\tbutton face\n"
    "1102\t50\t50\ticon\n"
    "1103\t20\t20\ticon\n"
    "1104\t16\t16\tcheck mark\n"
    "1105\t16\t16\tcheck mark\n"
    "1106\t24\t24\tlogo\n"
    "1107\t24\t24\tlogo, same as 1106\n"
    "1108\t1024\t32\tstrip: scrolling\n"
    "1109\t800\t600\tshade: behind a box\n"
    "1110\t106\t30\tpanel: a box of the heads-up display\n"
    "1111\t24\t24\tarrow: the box's glyph\n";
constexpr UINT kMissingText = 4321;
constexpr UINT kMissingBitmap = 9998;

constexpr COLORREF kWhite = RGB(255, 255, 255);

enum class Fault { TextOutsideBox, OffScreen, Overlap, Stretched, SharedPicture, LowContrast, MissingId };

const char* KindOf(Fault fault) {
  switch (fault) {
    case Fault::TextOutsideBox: return "text-outside-box";
    case Fault::OffScreen: return "off-screen";
    case Fault::Overlap: return "overlap";
    case Fault::Stretched: return "stretched";
    case Fault::SharedPicture: return "shared-picture";
    case Fault::LowContrast: return "low-contrast";
    case Fault::MissingId: return "missing-id";
  }
  return "";
}

Image::Picture Solid(int width, int height, std::uint32_t argb) { return Image::Picture(width, height, argb); }

class LayoutCheckTest : public Support::HeadlessDisplayTest {
 protected:
  LayoutCheckTest() {
    EXPECT_TRUE(Image::LoadBitmapTableFromText(kBitmaps, "fixture bitmaps").ok());
    EXPECT_TRUE(Language::LoadTextTableFromText("100\tOK\n", "fixture texts").ok());
    const std::pair<UINT, Image::Picture> pictures[] = {
        {1100, Solid(400, 300, 0xFF203040)}, {1101, Solid(100, 30, 0xFF808080)}, {1102, Solid(50, 50, 0xFFC0C0C0)},
        {1103, Solid(20, 20, 0xFFC02020)},   {1104, Solid(16, 16, 0xFF20C020)},  {1105, Solid(16, 16, 0xFF20C020)},
        {1106, Solid(24, 24, 0xFFE0E020)},   {1107, Solid(24, 24, 0xFFE0E020)},  {1108, Solid(1024, 32, 0xFF305070)},
        {1109, Solid(800, 600, 0xB0000000)}, {1110, Solid(106, 30, 0xFF102030)}, {1111, Solid(24, 24, 0xFFF0F0F0)}};
    for (const auto& [id, picture] : pictures) EXPECT_TRUE(Support::InstallPicture(id, picture));
    mFolder = std::filesystem::path(Support::TestRoot()) / "install" / "Data" / "Image";
    std::ofstream(mFolder / "fixture-bitmaps.txt") << kBitmaps;
    std::string problem;
    EXPECT_TRUE(mTable.Load((mFolder / "fixture-bitmaps.txt").string(), (mFolder / "Pictures").string(), problem))
        << problem;
    std::string allowed =
        "# the tab bar's buttons lie on one another\n"
        "9-fixture\tbutton 5\tbutton 4\n";
    EXPECT_TRUE(LayoutCheck::ReadAllowedOverlaps(allowed, mAllowed, problem)) << problem;
    gpRenderer->SetDetailedRecord(true);
    Language::TakeMissingTextIds();
    Image::TakeMissingBitmapIds();
  }
  ~LayoutCheckTest() override {
    Language::Reset();
    Image::Reset();
  }

  void Picture(int id, RECT area, float scale = 1.0f) {
    DXWrap::HeldPicture held(id);
    Anim::DrawPicture(area, held.GetTexture(), scale, 1.0f);
  }
  static void Text(const char* text, CRect box, COLORREF color) {
    TextInfo info(text, box, 12, DT_LEFT | DT_SINGLELINE | DT_VCENTER, color, color, true);
    info.DrawTextA();
  }
  void Button(int id, CRect area, const char* caption) {
    Anim::ControlMark mark("button", "button " + std::to_string(id));
    Picture(1101, area);
    Text(caption, area, kWhite);
    mark.End(area);
  }

  // The fixture screen at 800x600: a panel with two buttons, two tab buttons that may overlap, a
  // list of three rows (one chosen, on its bar), a disabled list, the marked logo twice and a strip sliding past both
  // edges; then the faults asked for.
  LayoutCheck::ScreenRecord Draw(const std::set<Fault>& faults) {
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET);
    Picture(1100, RECT{100, 100, 500, 400});
    Button(1, CRect(120, 120, 220, 150), LoadTextOf(100).c_str());
    Button(2, CRect(240, 120, 340, 150), "Back");
    Button(4, CRect(360, 120, 460, 150), "Tab A");
    Button(5, CRect(440, 120, 540, 150), "Tab B");
    {
      Anim::ControlMark list("list", "list 7");
      Text("Anna Birch", CRect(120, 200, 400, 220), kWhite);
      Text("Ben Carr", CRect(120, 220, 400, 240), faults.count(Fault::LowContrast) ? RGB(40, 50, 60) : kWhite);
      // The chosen row: red, which the dark panel alone would not carry, on its pale bar.
      Anim::DrawBar(RECT{120, 240, 400, 260}, RGB(240, 232, 200));
      Text("Cara Dunn", CRect(120, 240, 400, 260), RGB(220, 10, 10));
      list.End(RECT{120, 200, 400, 300});
    }
    {
      // Greyed rows of a disabled list are dim on purpose.
      Anim::ControlMark greyed("list", "list 8", true);
      Text("Not now", CRect(300, 330, 480, 350), RGB(40, 50, 60));
      greyed.End(RECT{300, 330, 480, 390});
    }
    Picture(1106, RECT{120, 320, 144, 344});
    Picture(1107, RECT{150, 320, 174, 344});
    Text("Players", CRect(120, 260, 300, 280), kWhite);
    // A title left blank (a space) in a box lower than its line: no ink, no spill.
    Text(" ", CRect(560, 10, 800, 18), kWhite);
    Picture(1108, RECT{-150, 560, 874, 592});
    // An engine render laid out at 1.5 times its size, its clear margin past the right edge.
    CachableTextureC render;
    render.Adopt(
        DXWrap::TextureCache::FromPixels(DXWrap::PictureInfo{64, 64, {}}, DXWrap::RenderTargetName("fixture")));
    Anim::DrawPicture(RECT{720, 400, 816, 496}, &render, 1.5f, 1.0f);
    {
      // A picture turned about its corner fills the box of its turned corners, at its own size.
      DXWrap::HeldPicture turned(1101);
      Anim::DrawTurnedPicture(turned.GetTexture(), POINT{560, 420}, POINT{0, 0}, 1.0f, 1.0f, 0.6f, 1.0f);
    }
    if (faults.count(Fault::TextOutsideBox))
      Text("A caption far too long for its box", CRect(300, 260, 360, 280), kWhite);
    if (faults.count(Fault::OffScreen)) Picture(1102, RECT{780, 10, 830, 60});
    if (faults.count(Fault::Overlap)) Button(3, CRect(190, 140, 235, 165), "Next");
    if (faults.count(Fault::Stretched)) Picture(1103, RECT{200, 320, 240, 360}, 2.0f);
    if (faults.count(Fault::SharedPicture)) {
      Picture(1104, RECT{250, 320, 266, 336});
      Picture(1105, RECT{270, 320, 286, 336});
    }
    if (faults.count(Fault::MissingId)) {
      LoadText(kMissingText);
      DXWrap::HeldPicture missing(kMissingBitmap);
    }
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    return AsRead();
  }
  // The last frame's record as the check reads it: written as the gallery writes it, and read back.
  static LayoutCheck::ScreenRecord AsRead() {
    const LayoutCheck::ScreenRecord drawn = LayoutCheck::FromFrame(
        gpRenderer->LastFrame(), 800, 600, Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
    LayoutCheck::ScreenRecord read;
    std::string problem;
    EXPECT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(drawn), read, problem)) << problem;
    return read;
  }
  static std::string LoadTextOf(UINT id) { return LoadText(id).GetString(); }

  std::vector<Finding> Check(const LayoutCheck::ScreenRecord& record) {
    return LayoutCheck::CheckScreen("9-fixture-faults-800x600", record, mTable, mAllowed);
  }

  CDisplay mDisplay;
  std::filesystem::path mFolder;
  LayoutCheck::PictureTable mTable;
  std::vector<LayoutCheck::AllowedOverlap> mAllowed;
};

std::multiset<std::string> Kinds(const std::vector<Finding>& findings) {
  std::multiset<std::string> kinds;
  for (const Finding& f : findings) kinds.insert(f.kind);
  return kinds;
}

}  // namespace

TEST_F(LayoutCheckTest, ACleanScreenHasNoFindings) {
  const std::vector<Finding> findings = Check(Draw({}));
  for (const Finding& f : findings) ADD_FAILURE() << f.kind << ": " << f.detail;
}

TEST_F(LayoutCheckTest, EachFaultGivesExactlyItsFinding) {
  const struct {
    Fault fault;
    std::multiset<std::string> kinds;
    const char* detail;  // a part of the first finding's detail
  } cases[] = {
      {Fault::TextOutsideBox, {"text-outside-box"}, "\"A caption far too long for its box\""},
      {Fault::OffScreen, {"off-screen"}, "picture 1102 at 780,10-830,60 reaches beyond the 800x600 screen"},
      {Fault::Overlap, {"overlap"}, "button 1 at 120,120-220,150 overlaps button 3 at 190,140-235,165"},
      {Fault::Stretched, {"stretched"}, "picture 1103 of 20x20 drawn at 40x40"},
      // Each of the two ids is told.
      {Fault::SharedPicture, {"shared-picture", "shared-picture"}, "bitmap 1104 has the same pixels as bitmap 1105"},
      {Fault::LowContrast, {"low-contrast"}, "list 7 row \"Ben Carr\""},
      {Fault::MissingId, {"missing-id", "missing-id"}, "text 4321 is not in the text table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KindOf(c.fault));
    const std::vector<Finding> findings = Check(Draw({c.fault}));
    EXPECT_EQ(Kinds(findings), c.kinds);
    ASSERT_FALSE(findings.empty());
    EXPECT_NE(findings.front().detail.find(c.detail), std::string::npos) << findings.front().detail;
    EXPECT_EQ(findings.front().subsystem, 9);
    EXPECT_EQ(findings.front().picture, "9-fixture-faults-800x600");
  }
}

TEST_F(LayoutCheckTest, AllFaultsTogetherGiveOneFindingOfEachKindAndTheFilesCountThem) {
  const std::set<Fault> all = {Fault::TextOutsideBox, Fault::OffScreen,   Fault::Overlap,  Fault::Stretched,
                               Fault::SharedPicture,  Fault::LowContrast, Fault::MissingId};
  const std::vector<Finding> findings = Check(Draw(all));
  std::set<std::string> kinds;
  for (const Finding& f : findings) kinds.insert(f.kind);
  std::set<std::string> expected;
  for (Fault fault : all) expected.insert(KindOf(fault));
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(findings.size(), 9u);
  const std::string summary = LayoutCheck::SummaryFile(
      {"9-fixture-faults-800x600", "9-fixture-clean-800x600", "14-login-empty-800x600"}, findings, mAllowed.size());
  EXPECT_EQ(summary, "# 1 allowed overlaps\nsubsystem\tpictures\tfindings\n9\t2\t9\n14\t1\t0\n");
  const std::string file = LayoutCheck::FindingsFile(findings);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
  EXPECT_NE(file.find("9-fixture-faults-800x600\t9\tmissing-id\tbitmap 9998 is not in the bitmap table\n"),
            std::string::npos);
}

// The aiming arrow is a picture laid on the course: seen in perspective it is drawn larger than its
// bitmap, which is right for it and wrong for the same picture laid flat on the screen. Either
// way it must stay on the screen.
TEST_F(LayoutCheckTest, APictureLaidOnTheCourseIsNotStretchedWhereTheSameFlatPictureIs) {
  // Back-left, back-right, front-right, front-left: a yard and a half wide, eight yards long.
  const CVector3 corners[4] = {
      {-27.0f, 0.0f, 288.0f}, {27.0f, 0.0f, 288.0f}, {27.0f, 0.0f, 0.0f}, {-27.0f, 0.0f, 0.0f}};
  const struct {
    const char* what;
    bool onCourse;
    RECT area;
    std::multiset<std::string> kinds;
  } cases[] = {
      {"on the course, larger than its bitmap", true, RECT{319, 385, 482, 504}, {}},
      {"on the course, leaning narrower than its bitmap", true, RECT{390, 300, 400, 420}, {}},
      {"flat, larger than its bitmap", false, RECT{319, 385, 482, 504}, {"stretched"}},
      {"on the course, its box past the screen's edge", true, RECT{700, 385, 863, 504}, {"off-screen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DXWrap::HeldPicture arrow(1103);
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET);
    if (c.onCourse)
      Anim::DrawWorldPicture(c.area, arrow.GetTexture(), corners, 1.0f);
    else
      Anim::DrawPicture(c.area, arrow.GetTexture(), 1.0f, 1.0f);
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    const LayoutCheck::ScreenRecord record = AsRead();
    ASSERT_EQ(record.pictures.size(), 1u);
    EXPECT_EQ(record.pictures[0].inWorld, c.onCourse);
    EXPECT_EQ(Kinds(Check(record)), c.kinds);
  }
}

TEST(LayoutCheckFiles, APicturesPlaceOnTheCourseIsKeptAndOlderRecordsWithoutItReadAsFlat) {
  LayoutCheck::ScreenRecord record;
  record.width = 800;
  record.height = 600;
  record.pictures.push_back(LayoutCheck::PictureDraw{12019, 32, 64, 1.0f, {319, 385, 482, 504}, -1, true});
  record.pictures.push_back(LayoutCheck::PictureDraw{12033, 46, 23, 1.0f, {2, 575, 48, 598}, 3, false});
  // A turned flat picture keeps its turn after the mark.
  record.pictures.push_back(LayoutCheck::PictureDraw{12564, 4, 60, 1.0f, {100, 200, 160, 220}, 5, false, -1.25f});
  LayoutCheck::ScreenRecord read;
  std::string problem;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  ASSERT_EQ(read.pictures.size(), 3u);
  EXPECT_TRUE(read.pictures[0].inWorld);
  EXPECT_EQ(read.pictures[0].area, (LayoutCheck::Box{319, 385, 482, 504}));
  EXPECT_EQ(read.pictures[0].turn, 0.0f);
  EXPECT_FALSE(read.pictures[1].inWorld);
  EXPECT_EQ(read.pictures[1].owner, 3);
  EXPECT_FALSE(read.pictures[2].inWorld);
  EXPECT_FLOAT_EQ(read.pictures[2].turn, -1.25f);
  EXPECT_EQ(read.pictures[2].area, (LayoutCheck::Box{100, 200, 160, 220}));

  // A gallery folder written before the mark: its pictures have one column less.
  const char* older =
      "screen\t800\t600\n"
      "picture\t12019\t32\t64\t1\t319\t385\t482\t504\t-1\n";
  ASSERT_TRUE(LayoutCheck::ReadRecord(older, read, problem)) << problem;
  ASSERT_EQ(read.pictures.size(), 1u);
  EXPECT_FALSE(read.pictures[0].inWorld);
  EXPECT_EQ(read.pictures[0].sourceHeight, 64);
  EXPECT_EQ(read.pictures[0].area, (LayoutCheck::Box{319, 385, 482, 504}));
}

TEST(LayoutCheckFiles, DamagedRecordsAndOverlapFilesAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* problem;
  } records[] = {
      {"", "no screen line"},
      {"screen\t800\n", "line 1: expected the screen's width and height"},
      {"screen\t800\t600\npicture\t12\t10\t10\tx\t0\t0\t10\t10\t-1\n", "line 2: expected a picture's"},
      {"screen\t800\t600\npicture\t12\t10\t10\t1\t0\t0\t10\t10\t-1\tsideways\n", "line 2: expected a picture's"},
      {"screen\t800\t600\npicture\t12\t10\t10\t1\t0\t0\t10\t10\t-1\tworld\tflat\n", "line 2: expected a picture's"},
      {"screen\t800\t600\ntext\t0\t0\t1\t1\t0\t0\t1\t1\t12\tFFFFFF\t-\t-1\tHi\n", "line 2: expected a text's"},
      {"screen\t800\t600\nsprite\t1\n", "line 2: unknown kind of line \"sprite\""},
      {"screen\t800\t600\ncontrol\t1\tlist\tlist 1\t0\t0\t9\t9\n", "line 2: expected a control's"},
      {"screen\t800\t600\ncontrol\t1\tlist\tlist 1\t0\t0\t9\t9\tgrey\n", "line 2: expected a control's"},
      {"screen\t800\t600\nmissing\tsound\t3\n", "line 2: expected \"text\" or \"bitmap\""},
  };
  for (const auto& c : records) {
    LayoutCheck::ScreenRecord record;
    std::string problem;
    EXPECT_FALSE(LayoutCheck::ReadRecord(c.text, record, problem)) << c.text;
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
  }
  std::vector<LayoutCheck::AllowedOverlap> allowed;
  std::string problem;
  EXPECT_FALSE(LayoutCheck::ReadAllowedOverlaps("# ok\n\n9-main\tbutton 1\n", allowed, problem));
  EXPECT_EQ(problem, "line 3: expected a screen and two controls, tab-separated");
}

TEST(LayoutCheckFiles, ATextKeepsItsTabsAndBackslashesThroughTheRecord) {
  LayoutCheck::ScreenRecord record;
  record.width = 800;
  record.height = 600;
  record.texts.push_back(
      LayoutCheck::TextDraw{{1, 2, 3, 4}, {0, 0, 9, 9}, 12, 0xFF102030, true, 0xFF000000, 5, "C:\\golf\tname\nnext"});
  LayoutCheck::ScreenRecord read;
  std::string problem;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  ASSERT_EQ(read.texts.size(), 1u);
  EXPECT_EQ(read.texts[0].text, "C:\\golf\tname\nnext");
  EXPECT_EQ(read.texts[0].extent, (LayoutCheck::Box{1, 2, 3, 4}));
  EXPECT_EQ(read.texts[0].standsOn, 0xFF000000u);
  EXPECT_EQ(read.texts[0].owner, 5);
}

TEST(LayoutCheckContrast, RatiosFollowTheUsualLuminanceFormula) {
  EXPECT_NEAR(LayoutCheck::ContrastRatio(0xFF000000, 0xFFFFFFFF), 21.0, 0.01);
  EXPECT_NEAR(LayoutCheck::ContrastRatio(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
  EXPECT_NEAR(LayoutCheck::ContrastRatio(0xFF203040, 0xFF203040), 1.0, 0.001);
}

// The heads-up display over the course: the record knows nothing of what lies under its texts, so
// each is read against the frame's pixels around its ink; every text is checked, not only rows.
TEST(LayoutCheckContrast, HeadsUpTextsAreReadAgainstTheCourseAroundTheirInk) {
  constexpr std::uint32_t kSky = 0xFFB0D0F0, kFairway = 0xFF205020, kInk = 0xFFFFFFFF;
  // Sky on the left half, fairway on the right, and each text's ink drawn in white.
  Image::Picture frame(200, 100, kFairway);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) frame.At(x, y) = kSky;
  LayoutCheck::ScreenRecord record;
  record.width = 200;
  record.height = 100;
  record.controls.push_back({0, "button", "button 3", {150, 70, 190, 90}, true});
  const auto text = [&](const char* words, LayoutCheck::Box ink, std::uint32_t color, int owner = -1) {
    LayoutCheck::TextDraw drawn;
    drawn.extent = ink;
    drawn.box = LayoutCheck::Box{ink.left - 4, ink.top - 4, ink.right + 4, ink.bottom + 4};
    drawn.color = color;
    drawn.owner = owner;
    drawn.text = words;
    record.texts.push_back(drawn);
    for (int y = ink.top; y < ink.bottom; ++y)
      for (int x = ink.left; x < ink.right; ++x) frame.At(x, y) = color | 0xFF000000u;
  };
  text("Wind 5 mph", {10, 10, 60, 20}, kInk);
  text("Lie: Fairway", {120, 10, 180, 20}, kInk);
  // Drawn twice: a black shadow a pixel down and right, the white text over it.
  text("Hole 1", {121, 41, 171, 51}, 0xFF000000);
  text("Hole 1", {120, 40, 170, 50}, kInk);
  // A disabled control's caption is dim on purpose.
  text("Mulligan", {155, 75, 185, 85}, 0xFF304030, 0);

  LayoutCheck::ReadUnknownBackgrounds(record, frame);
  ASSERT_TRUE(record.texts[0].standsOnKnown);
  EXPECT_EQ(record.texts[0].standsOn, kSky);  // its own ink is not what it stands on
  EXPECT_EQ(record.texts[1].standsOn, kFairway);

  const LayoutCheck::PictureTable table;
  const struct {
    const char* picture;
    std::vector<std::string> findings;
  } cases[] = {
      {"6-contrast-sky-noon-800x600", {"text \"Wind 5 mph\" at 10,10-60,20"}},
      // Off the heads-up display only the rows of lists and combos are read so.
      {"9-mainmenu-first-800x600", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    std::vector<std::string> found;
    for (const Finding& f : LayoutCheck::CheckScreen(c.picture, record, table, {})) {
      EXPECT_EQ(f.kind, "low-contrast");
      found.push_back(f.detail.substr(0, f.detail.find(" has a contrast")));
    }
    EXPECT_EQ(found, c.findings);
  }
}

// A box's shade laid out for 800x600 dims all of that screen and leaves a bright L of a larger one
// (a box over a 1024x768 round); made at the larger screen's size it dims all of it again.
TEST_F(LayoutCheckTest, AShadeThatLeavesPartOfTheScreenBrightIsFound) {
  const struct {
    const char* what;
    CSize made;
    int screenWidth, screenHeight;
    std::multiset<std::string> kinds;
  } cases[] = {
      {"its own size on its own screen", CSize(0, 0), 800, 600, {}},
      {"its own size on a larger screen", CSize(0, 0), 1024, 768, {"undimmed"}},
      {"made at the larger screen's size", CSize(1024, 768), 1024, 768, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DXWrap::HeldPicture shade;
    ASSERT_TRUE(shade.LoadSized(1109, c.made));
    const CSize size = shade.GetSize();
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    Anim::DrawPicture(RECT{0, 0, size.cx, size.cy}, shade.GetTexture(), 1.0f, 1.0f);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    const LayoutCheck::ScreenRecord record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), c.screenWidth,
                                                                    c.screenHeight, Language::TakeMissingTextIds(), {});
    const std::vector<Finding> findings = LayoutCheck::CheckScreen("1-fixture-box-1024x768", record, mTable, mAllowed);
    EXPECT_EQ(Kinds(findings), c.kinds);
    if (!findings.empty())
      EXPECT_EQ(findings.front().detail, "shade 1109 at 0,0-800,600 leaves part of the 1024x768 screen bright");
  }
}

// A glyph drawn over a box's panel stands inside it: across the panel's top edge (the wind box's
// arrow as it was) it is found; inside, free of every panel, or whole on the larger panel under
// both, it is not.
TEST_F(LayoutCheckTest, AGlyphPassingTheEdgeOfThePanelItIsDrawnOnIsFound) {
  const struct {
    const char* what;
    RECT glyph;
    std::multiset<std::string> kinds;
  } cases[] = {
      {"inside its panel", RECT{641, 23, 665, 47}, {}},
      {"across its panel's top edge", RECT{641, 10, 665, 34}, {"glyph-outside-box"}},
      {"on the screen, on no panel", RECT{700, 500, 724, 524}, {}},
      {"on the larger panel, across the small one's edge", RECT{380, 110, 404, 134}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    Picture(1110, RECT{600, 20, 706, 50});
    Picture(1100, RECT{100, 100, 500, 400});
    Picture(1110, RECT{300, 120, 406, 150});
    Picture(1111, c.glyph);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    const std::vector<Finding> findings = Check(AsRead());
    EXPECT_EQ(Kinds(findings), c.kinds);
    if (!findings.empty())
      EXPECT_EQ(findings.front().detail,
                "picture 1111 at 641,10-665,34 passes the edge of panel 1110 at 600,20-706,50");
  }
}

// A picture of one colour that drew nothing is a screen that never came, unless its state says it
// shows one on purpose; a picture with a draw, or of two colours, is no such screen.
TEST(LayoutCheckBlank, AOneColourPictureWithAnEmptyRecordIsAFinding) {
  LayoutCheck::PictureTable table;
  Image::Picture black;
  black.width = 8;
  black.height = 6;
  black.pixels.assign(48, 0xFF000000u);
  const auto check = [&](const Image::Picture& picture, const std::function<void(LayoutCheck::ScreenRecord&)>& add) {
    LayoutCheck::ScreenRecord record;
    record.width = picture.width;
    record.height = picture.height;
    LayoutCheck::ReadUniformColour(record, picture);
    add(record);
    return Kinds(LayoutCheck::CheckScreen("14-onlineplay-first-800x600", record, table, {}));
  };
  const auto nothing = [](LayoutCheck::ScreenRecord&) {};
  EXPECT_EQ(check(black, nothing), std::multiset<std::string>{"blank-screen"});
  EXPECT_EQ(check(black, [](LayoutCheck::ScreenRecord& r) { r.meantBlank = "a page of its own stands over it"; }),
            std::multiset<std::string>{});
  EXPECT_EQ(check(black,
                  [](LayoutCheck::ScreenRecord& r) {
                    r.controls.push_back(LayoutCheck::ControlDraw{0, "button", "button 1", {0, 0, 4, 4}});
                  }),
            std::multiset<std::string>{});
  Image::Picture two = black;
  two.pixels[47] = 0xFF102030u;
  EXPECT_EQ(check(two, nothing), std::multiset<std::string>{});
  LayoutCheck::ScreenRecord record;
  LayoutCheck::ReadUniformColour(record, black);
  EXPECT_TRUE(record.uniform);
  EXPECT_EQ(record.uniformColor, 0xFF000000u);
}
