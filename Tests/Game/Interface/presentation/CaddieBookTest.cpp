// The caddie book over a round of Ann and Bea on Wrenfold Links: its pages,
// the notes it keeps in the user folder, the fly-over, and the overhead view
// with its markers and measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Ground.h"
#include "Engine/OverheadPicture.h"
#include "Game/Interface/hud/HudFixture.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"
#include "model/settings/RenderSettings.h"
#include "presentation/CaddieBookShell.h"
#include "presentation/CourseNotesShell.h"
#include "presentation/NotesOverheadViewShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Animator.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"

namespace {

namespace fs = std::filesystem;

// Plays the caddie book inside a shell tree on a fake clock. Open starts a round and puts the book
// over it, the tests send page commands or move the clock, and they read the result from the page
// texts, the notes file and the recorded message boxes. The overhead renderer and the notes folder
// outlast a test, so both are cleared before and after each one; otherwise notes saved by one test
// would turn up in the next.
class CaddieBookTest : public HudTests::HudTest {
 protected:
  CaddieBookTest() {
    // The page texts are compared as English words, so the text table has to be loaded before a
    // book is built.
    EXPECT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
    Engine::OverheadRender::Instance().Reset();
    fs::remove_all(NotesFolder(), ignored);
  }
  ~CaddieBookTest() override {
    // A test whose book has closed sets the pointer to null, so that the destructor does not
    // remove a shell that has already left the tree.
    if (book) root.RemoveChild(book);
    Engine::OverheadRender::Instance().Reset();
    fs::remove_all(NotesFolder(), ignored);
  }

  static fs::path NotesFolder() { return fs::path(Platform::UserDataFolder().path) / "Course Notes"; }
  static fs::path NotesFile() { return NotesFolder() / "Wrenfold.tcn"; }

  // The book over a round of Ann and Bea on the first hole.
  void Open(bool dynamicCameras = true) {
    // The setting comes before the book is built, because the page has a fly-over button only if
    // dynamic cameras are on by then.
    CSystemCommand().GetRenderSettings()->DynamicCameras(dynamicCameras);
    GUID wrenfold;
    ASSERT_TRUE(Utils::ParseGuid(Support::kWrenfold, wrenfold));
    game = StartRound();
    CSystemCommand().GetGameSettings()->CourseGuid(wrenfold);
    book = new CaddieBookShell(&root);
    // Wherever a book is opened here it learns its round before it joins the tree, and its notes
    // page is asked for afterwards.
    book->SetGameId(game);
    root.AddChild(book);
    notes = book->GetNotes();
    ASSERT_NE(notes, nullptr);
    view = notes->GetOverheadView();
  }
  void Close() {
    notes->ExecuteCommand(CourseNotesShell::kCloseCommand);
    // The command only asks for the close; the pass over the tree carries it out. The book may
    // still be there afterwards, when a save has failed, so tests ask BookIsOpen.
    root.Process();
  }
  bool BookIsOpen() { return !Support::ChildrenOf<CaddieBookShell>(root).empty(); }
  void Type(const char* text) {
    // Setting the text and reporting the edit are two steps, and the command is what brings the
    // new text to the page's attention.
    notes->GetEditor()->SetText(text);
    notes->ExecuteCommand(CourseNotesShell::kNoteEditedCommand);
  }
  std::string EditorText() const {
    CString text;
    notes->GetEditor()->GetTextInfo()->GetText(text);
    return text.GetString();
  }
  static std::string Text(AnimatedText* text) {
    CString out;
    text->GetTextInfo()->GetText(out);
    return out.GetString();
  }
  static std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // One tick of the view after the clock moved on.
  void Tick(DWORD ms) {
    clock->Advance(ms);
    // Only the view is stepped. The rest of the tree does not notice the later time until
    // root.Process runs.
    view->ExecuteCommand(SHELL_IDLE);
  }
  static void SetAlpha(int x, int y, DWORD alpha) {
    CachableTextureC* texture = RenderCommand().GetTexture();
    ASSERT_NE(texture, nullptr);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ((*texture)->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // The pitch counts bytes and may be larger than the visible row, so the row is found in bytes
    // before the pointer is taken as one of 32-bit texels.
    auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    // The alpha fills the top byte: 255 gives 0xFF336633 and 8 gives 0x08336633.
    row[x] = (alpha << 24) | 0x336633;
    (*texture)->UnlockRect(0);
  }
  POINT ScreenOfTexel(int x, int y) const {
    // Rounding up keeps the way back from falling short of the texel. At a scale of 0.5, texel 101
    // lies at 50.5: pixel 51 leads back to 102, pixel 50 to 100. The result can be a little past
    // the texel, so tests paint blocks around it.
    return POINT{view->GetPosition().x + static_cast<LONG>(std::ceil(x * view->GetScale())),
                 view->GetPosition().y + static_cast<LONG>(std::ceil(y * view->GetScale()))};
  }
  bool MoveTo(POINT at) { return view->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, at}); }

  std::error_code ignored;
  int game = -1;
  CaddieBookShell* book = nullptr;
  // The page and its view are parts of the book opened last and have to be fetched again for a new
  // one.
  CourseNotesShell* notes = nullptr;
  NotesOverheadViewShell* view = nullptr;
};

TEST_F(CaddieBookTest, TheBookOpensOnTheRoundsHoleAndItsPagesWrap) {
  Open();
  EXPECT_TRUE(book->IsBookFrameShown());
  EXPECT_NE(book->GetFramePicture()->GetAnimator(), nullptr);
  EXPECT_EQ(book->GetCurrentTab(), notes);
  EXPECT_TRUE(notes->IsShown());
  ASSERT_EQ(notes->GetShownHole(), 1);
  // Pages count from 1 and the model's holes from 0, so page 1 is compared with hole 0 and page 18
  // with hole info 17.
  const CHole* first = CGameCommand(game).GetHole(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Text(notes->GetHoleText(0)), "Hole 1");
  EXPECT_EQ(Text(notes->GetHoleText(1)), "Par " + std::to_string(first->Par()));
  EXPECT_EQ(Text(notes->GetHoleText(2)), "Handicap " + std::to_string(first->Handicaps()));
  // The hole's yards become inches, 36 to the yard, before they are turned into the displayed
  // unit. A hole of 400 yards goes in as 14400, and the cast drops any fraction.
  const int backYards =
      static_cast<int>(StandardizeDistance(first->TotalYards(static_cast<TeeType>(0)) * 36.0f, false));
  EXPECT_EQ(Text(notes->GetHoleText(3)), "Back tees: " + std::to_string(backYards));

  // Going back from the first page leads to the last, and going on from there returns to the
  // first. The further step to 2 shows that ordinary paging still works after the wrap.
  notes->ExecuteCommand(CourseNotesShell::kPreviousHoleCommand);
  EXPECT_EQ(notes->GetShownHole(), 18);
  EXPECT_EQ(Text(notes->GetHoleText(0)), "Hole 18");
  // Page pictures are numbered by the shown hole, so hole 18 uses the first number plus 18, not
  // plus 17.
  EXPECT_EQ(notes->GetPagePicture()->GetFrame()->CFrame(), CourseNotesShell::kFirstPagePicture + 18);
  EXPECT_EQ(Text(notes->GetHoleText(1)), "Par " + std::to_string(Engine::LoadedCourse()->GetHoleInfo(17)->par));
  notes->ExecuteCommand(CourseNotesShell::kNextHoleCommand);
  EXPECT_EQ(notes->GetShownHole(), 1);
  notes->ExecuteCommand(CourseNotesShell::kNextHoleCommand);
  EXPECT_EQ(notes->GetShownHole(), 2);
}

TEST_F(CaddieBookTest, TeeSetsAreLabelledWithTheirOwnTexts) {
  // The first three ids fall by one, but the fourth skips 25178, so a label cannot be found by
  // subtracting the tee from 25181.
  const int expected[4] = {25181, 25180, 25179, 25177};
  for (int tee = 0; tee < 4; ++tee) EXPECT_EQ(CourseNotesShell::TeeLabelTextId(tee), expected[tee]) << tee;
}

TEST_F(CaddieBookTest, TypedTextSurvivesPagingAndSavingWritesTheFileInItsNewFolder) {
  Open();
  // Opening the book must not create the folder; the first save does.
  EXPECT_FALSE(fs::exists(NotesFolder()));
  Type("abc");
  EXPECT_TRUE(notes->IsModified());
  notes->ExecuteCommand(CourseNotesShell::kNextHoleCommand);
  // The second hole has no note yet, so an empty editor shows that the text of the first did not
  // travel along with the page.
  EXPECT_EQ(EditorText(), "");
  Type("Lay up short of the ditch.");
  notes->ExecuteCommand(CourseNotesShell::kPreviousHoleCommand);
  EXPECT_EQ(EditorText(), "abc");

  notes->ExecuteCommand(CourseNotesShell::kSaveCommand);
  EXPECT_FALSE(notes->IsModified());
  EXPECT_TRUE(booted.sink.Boxes().empty());
  const std::string bytes = FileBytes(NotesFile());
  // The size is 119: 72 bytes ahead of the notes, "abc" with its closing zero, 26 characters with
  // theirs, and one zero for each of the other sixteen holes. One save therefore writes the notes
  // of all the pages, not just the shown one.
  ASSERT_EQ(bytes.size(), 72u + 4u + 27u + 16u);
  // The length is passed because the string would otherwise end before the zero that belongs to
  // the comparison.
  EXPECT_EQ(bytes.substr(72, 4), std::string("abc\0", 4));
  EXPECT_EQ(bytes.substr(76, 27), std::string("Lay up short of the ditch.\0", 27));

  // A book opened later reads them back; closing it unchanged asks nothing.
  Close();
  EXPECT_FALSE(BookIsOpen());
  book = nullptr;
  book = new CaddieBookShell(&root);
  book->SetGameId(game);
  root.AddChild(book);
  notes = book->GetNotes();
  EXPECT_EQ(EditorText(), "abc");
  // The shown page proves only the first note; the second is asked for by its hole number, counted
  // from 1.
  EXPECT_EQ(notes->GetNote(2), "Lay up short of the ditch.");
  Close();
  EXPECT_FALSE(BookIsOpen());
  book = nullptr;
  // No box in the whole test: neither the save nor closing an unchanged book, twice, asks or
  // reports anything.
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(CaddieBookTest, NoToTheSaveQuestionWritesNothingAndCloses) {
  Open();
  Type("abc");
  // The answer has to be waiting before the close, since the question is put while Close runs.
  booted.sink.QueueAnswer(IDNO);
  Close();
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].textId, CaddieBookShell::kSaveQuestionText);
  EXPECT_FALSE(BookIsOpen());
  book = nullptr;
  // The file is looked for after the book has gone, so a late save on closing would be noticed
  // too.
  EXPECT_FALSE(fs::exists(NotesFile()));
}

TEST_F(CaddieBookTest, AFailedSaveIsReportedAndKeepsTheBookOpenWithItsEdits) {
  // A file where the folder should be: nothing can be written.
  fs::create_directories(NotesFolder().parent_path());
  { std::ofstream(NotesFolder()) << "in the way"; }
  // The premise of the test: with the folder's name taken by a plain file, the folder cannot be
  // made and the save has to fail.
  ASSERT_TRUE(fs::is_regular_file(NotesFolder()));
  Open();
  Type("abc");
  notes->ExecuteCommand(CourseNotesShell::kSaveCommand);
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].textId, CourseNotesShell::kSaveFailedText);
  // A failed save must leave the note marked as changed, or the close below would not ask and the
  // text would be lost.
  EXPECT_TRUE(notes->IsModified());

  booted.sink.QueueAnswer(IDYES);
  Close();
  // The boxes add up over the test: one from the failed save, then the question and a second
  // failure from the close.
  ASSERT_EQ(booted.sink.Boxes().size(), 3u);
  EXPECT_EQ(booted.sink.Boxes()[1].textId, CaddieBookShell::kSaveQuestionText);
  EXPECT_EQ(booted.sink.Boxes()[2].textId, CourseNotesShell::kSaveFailedText);
  EXPECT_TRUE(BookIsOpen());
  // The request to close is withdrawn as well, so the book does not leave on a later pass.
  EXPECT_FALSE(book->IsClosedBack());
  EXPECT_EQ(EditorText(), "abc");
  EXPECT_TRUE(notes->IsModified());

  // Once the way is clear the same close saves and closes.
  fs::remove(NotesFolder(), ignored);
  booted.sink.QueueAnswer(IDYES);
  Close();
  EXPECT_FALSE(BookIsOpen());
  book = nullptr;
  EXPECT_EQ(FileBytes(NotesFile()).substr(72, 4), std::string("abc\0", 4));
}

TEST_F(CaddieBookTest, TheFlyOverIsOnlyForTheRoundsHoleWithDynamicCameras) {
  Open(false);
  // Without dynamic cameras the button is not made at all, which differs from the disabled button
  // on another hole's page.
  EXPECT_EQ(notes->GetButton(CourseNotesShell::kFlyOverCommand), nullptr);
  // The first book is taken out by hand, because the next Open overwrites the pointer.
  root.RemoveChild(book);
  book = nullptr;

  Open(true);
  CHighlightBtnShell* fly = notes->GetButton(CourseNotesShell::kFlyOverCommand);
  ASSERT_NE(fly, nullptr);
  EXPECT_FALSE(fly->IsDisabled());
  EXPECT_TRUE(view->IsEnabled());
  notes->ExecuteCommand(CourseNotesShell::kNextHoleCommand);
  // Away from the round's hole the button stays but is disabled, and the overhead picture of the
  // hole is taken off with its view. Paging back restores both.
  EXPECT_TRUE(fly->IsDisabled());
  EXPECT_FALSE(view->IsEnabled());
  EXPECT_EQ(view->GetHolePicture()->GetAnimator(), nullptr);
  notes->ExecuteCommand(CourseNotesShell::kPreviousHoleCommand);
  EXPECT_FALSE(fly->IsDisabled());
  EXPECT_TRUE(view->IsEnabled());
}

// The camera goes back by what it followed: the golfer's ball, moved while it
// flew (a marked or dropped ball), carries it along.
TEST_F(CaddieBookTest, AFlyOverPutsTheCameraBackByTheBallItFollowedAndTheBookReturns) {
  Open(true);
  CCameraCommand camera;
  // The camera needs its slot, round and player chosen before its data can be read as the place to
  // return to.
  ASSERT_TRUE(camera.Select(0));
  camera.SelectGame(game);
  camera.SelectPlayer(0);
  CameraData before;
  ASSERT_TRUE(camera.GetLastCameraData(before));
  PlayerCommand ann;
  ASSERT_TRUE(ann.Select(game, 0));
  // A copy is taken, because the ball is moved while the camera is away and the shift is measured
  // from this place.
  const Position from = *ann.GetBallPosition();

  notes->ExecuteCommand(CourseNotesShell::kFlyOverCommand);
  const CourseData::HoleRecord& hole = *Engine::LoadedCourse()->GetHoleInfo(0);
  ASSERT_TRUE(ann.FollowLastShot(Position(hole.line[1].x, 0.0f, hole.line[1].z)));
  const Position to = *ann.GetBallPosition();
  // The ball must have moved well over the tolerance used below, or a camera put back in its old
  // place would pass too.
  ASSERT_GT(std::hypot(to.x - from.x, to.z - from.z), 100.0f);
  EXPECT_FALSE(notes->IsShown());
  EXPECT_FALSE(book->IsBookFrameShown());
  EXPECT_FALSE(view->IsEnabled());
  ASSERT_TRUE(camera.IsTransition());
  int waits = 0;
  // The wait is limited to 200 steps of 100 ms, twenty seconds, so a fly-over that never ends
  // fails the test instead of hanging it.
  for (; waits < 200 && !notes->IsShown(); ++waits) {
    clock->Advance(100);
    root.Process();
  }
  // More than five steps shows that the camera really flew and the page did not simply come back
  // at once.
  EXPECT_GT(waits, 5);
  EXPECT_TRUE(notes->IsShown());
  EXPECT_TRUE(book->IsBookFrameShown());
  EXPECT_TRUE(view->IsEnabled());
  CameraData after;
  ASSERT_TRUE(camera.GetLastCameraData(after));
  // Each axis is shifted by as much as the ball moved, while pan and pitch stay the same: the
  // camera keeps its place relative to the ball.
  EXPECT_NEAR(after.position.x, before.position.x + (to.x - from.x), 1e-2f);
  EXPECT_NEAR(after.position.y, before.position.y + (to.y - from.y), 1e-2f);
  EXPECT_NEAR(after.position.z, before.position.z + (to.z - from.z), 1e-2f);
  EXPECT_NEAR(after.pan, before.pan, 1e-4f);
  EXPECT_NEAR(after.pitch, before.pitch, 1e-4f);
}

// The fly-over shows the hole: it rises high over it and looks ahead down it at a slant the whole
// way, never straight down at the ground under the camera nor back at the tee, and ends looking at
// the pin.
TEST_F(CaddieBookTest, TheFlyOverLooksAheadDownTheHoleFromHighAboveIt) {
  constexpr float kSteepestDown = 45.0f * 3.14159265f / 180.0f;
  constexpr float kLeastRise = 1200.0f;  // inches over where the camera started
  Open(true);
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  camera.SelectGame(game);
  camera.SelectPlayer(0);
  CameraData start;
  ASSERT_TRUE(camera.GetLastCameraData(start));
  const CourseData::HoleRecord& hole = *Engine::LoadedCourse()->GetHoleInfo(0);
  // The direction of the hole over the ground, from tee to pin, against which each view direction
  // is held.
  const float holeX = hole.pins[0].x - hole.tees[0].x, holeZ = hole.pins[0].z - hole.tees[0].z;

  notes->ExecuteCommand(CourseNotesShell::kFlyOverCommand);
  ASSERT_TRUE(camera.IsTransition());
  float steepest = 0.0f, highest = start.position.y;
  int samples = 0;
  CameraData at;
  for (; samples < 200 && camera.IsTransition(); ++samples) {
    ASSERT_TRUE(camera.GetLastCameraData(at));
    const float wayX = at.target.x - at.position.x, wayZ = at.target.z - at.position.z;
    // The angle below the horizontal: a camera 1000 inches above its target and 2000 away looks
    // down at about 27 degrees, and one straight above it at 90.
    const float down = std::atan2(at.position.y - at.target.y, std::hypot(wayX, wayZ));
    steepest = std::max(steepest, down);
    highest = std::max(highest, at.position.y);
    // A dot product above zero means that the view and the hole point less than 90 degrees apart,
    // so the camera looks forward.
    EXPECT_GT(wayX * holeX + wayZ * holeZ, 0.0f) << "the view looks back at " << samples * 100 << " ms";
    // The clock moves after the sample, so the very first view of the flight is checked as well.
    clock->Advance(100);
    root.Process();
  }
  // Without a few samples the limits below would hold for a flight that never took place.
  EXPECT_GT(samples, 5);
  EXPECT_LE(steepest, kSteepestDown);
  EXPECT_GE(highest - start.position.y, kLeastRise);
}

TEST_F(CaddieBookTest, TheNextPlayersBallHasTheStillMarkerAndBallsInTheCupOrOnTheTeeNone) {
  Open();
  PlayerCommand ann, bea;
  ASSERT_TRUE(ann.Select(game, 0));
  ASSERT_TRUE(bea.Select(game, 1));
  ASSERT_TRUE(ann.IsNextToPlay());
  const CourseData::HoleRecord& hole = *Engine::LoadedCourse()->GetHoleInfo(0);
  // Ann plays next from the fairway; Bea is on the tee.
  ASSERT_TRUE(ann.FollowLastShot(Position(hole.line[1].x, 0.0f, hole.line[1].z)));
  view->PlaceMarkers();
  // There is a marker for each player, whether it is placed or not.
  ASSERT_EQ(view->GetMarkerCount(), 2);
  // Ann has none of the blinking markers because the next player's ball is shown by the separate
  // still one; Bea has none because she is on the tee.
  EXPECT_FALSE(view->IsMarkerPlaced(0));
  EXPECT_FALSE(view->IsMarkerPlaced(1));
  int x = 0, y = 0;
  RenderCommand().GetXYCoordinate(*ann.GetBallPosition(), view->GetScale(), x, y);
  // The picture's corner lies 3.5 scaled texels left of and above the ball, cut to whole pixels:
  // at a scale of 0.5 that is 1.75, so 1.
  const int d = static_cast<int>(3.5f * view->GetScale());
  EXPECT_EQ(static_cast<int>(view->GetCurrentMarker()->CPos().x), view->GetPosition().x + x - d);
  EXPECT_EQ(static_cast<int>(view->GetCurrentMarker()->CPos().y), view->GetPosition().y + y - d);

  // Bea's ball off the tee gets her marker; in the cup it goes again.
  ASSERT_TRUE(bea.FollowLastShot(Position(hole.line[1].x + 360.0f, 0.0f, hole.line[1].z)));
  view->PlaceMarkers();
  EXPECT_TRUE(view->IsMarkerPlaced(1));
  EXPECT_NE(view->GetMarker(1)->GetAnimator(), nullptr);
  Position inCup(bea.GetBallPosition());
  inCup.SetAttribute(LIE_IN_THE_HOLE);
  bea.GetPlayer()->UpdateBallPosition(inCup);
  // Moving a ball does not touch the markers; they follow only when they are placed again.
  view->PlaceMarkers();
  EXPECT_FALSE(view->IsMarkerPlaced(1));
  EXPECT_EQ(view->GetMarker(1)->GetAnimator(), nullptr);
}

TEST_F(CaddieBookTest, PlacedMarkersBlinkOnForOverASecondAndOffForOverThreeTenths) {
  Open();
  PlayerCommand bea;
  ASSERT_TRUE(bea.Select(game, 1));
  const CourseData::HoleRecord& hole = *Engine::LoadedCourse()->GetHoleInfo(0);
  ASSERT_TRUE(bea.FollowLastShot(Position(hole.line[1].x, 0.0f, hole.line[1].z)));
  view->PlaceMarkers();
  ASSERT_TRUE(view->IsMarkerPlaced(1));
  // The clock has not moved since the view was enabled.
  Tick(1000);
  // Both limits are passed, not reached: at exactly 1000 ms the markers are still on and at 1001
  // they go, then at 300 they are still off and at 301 they return.
  EXPECT_TRUE(view->AreMarkersShown());
  Tick(1);
  EXPECT_FALSE(view->AreMarkersShown());
  EXPECT_EQ(view->GetMarker(1)->GetAnimator(), nullptr);
  // The next player's marker does not blink and stays while the others are off.
  EXPECT_NE(view->GetCurrentMarker()->GetAnimator(), nullptr);
  Tick(300);
  EXPECT_FALSE(view->AreMarkersShown());
  Tick(1);
  EXPECT_TRUE(view->AreMarkersShown());
  EXPECT_NE(view->GetMarker(1)->GetAnimator(), nullptr);
}

TEST_F(CaddieBookTest, NinePlayersShareEightMarkerPictures) {
  std::vector<std::unique_ptr<CPlayer>> golfers;
  for (int i = 0; i < 9; ++i) golfers.push_back(std::make_unique<HumanPlayer>(("P" + std::to_string(i)).c_str()));
  game = StartRoundOf(std::move(golfers));
  book = new CaddieBookShell(&root);
  book->SetGameId(game);
  root.AddChild(book);
  view = book->GetNotes()->GetOverheadView();
  ASSERT_EQ(view->GetMarkerCount(), 9);
  // Markers are compared by the name of the texture behind their frame, since two frames can share
  // one picture.
  const auto picture = [this](int i) {
    return (*dynamic_cast<PassedSurfaceFrame*>(view->GetMarker(i)->GetFrame())->GetSurface())->GetName();
  };
  // The ninth player starts the pictures over: index 8 uses the same one as index 0. The line
  // below rules out that all of them share one.
  EXPECT_EQ(picture(8), picture(0));
  EXPECT_NE(picture(1), picture(0));
}

TEST_F(CaddieBookTest, MeasuringShowsValuesUpToJustUnderAThousandYardsAndATransparentTexelClearsThem) {
  Open();
  // The answer says whether anything changed, so it is false on a view that is already enabled.
  EXPECT_FALSE(view->EnableMarkers());
  PlayerCommand ann;
  ASSERT_TRUE(ann.Select(game, 0));
  const Position ball = *ann.GetBallPosition();
  // 999 yards are 35964 inches and still get a value; at 1000 yards, 36000 inches, the cells show
  // dashes.
  notes->MeasurePoint(APosition(ball.x + 999.0f * 36.0f, ball.y, ball.z));
  EXPECT_NE(Text(notes->GetMeasureValue(0)), "---");
  EXPECT_NE(Text(notes->GetMeasureValue(0)), "");
  notes->MeasurePoint(APosition(ball.x + 1000.0f * 36.0f, ball.y, ball.z));
  EXPECT_EQ(Text(notes->GetMeasureValue(0)), "---");
  EXPECT_EQ(Text(notes->GetMeasureValue(2)), "---");

  // The pointer over the drawn hole measures; onto a transparent texel it clears the cells.
  const int x = (RenderCommand().GetOverheadLeftBuffer() + RenderCommand().GetOverheadRightBuffer()) / 2;
  // Blocks of texels, so that the screen point's truncation stays inside them.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      SetAlpha(x + dx, 100 + dy, 255);
      // An alpha of 8 is not zero, yet it has to count as transparent.
      SetAlpha(x + dx, 120 + dy, 8);
    }
  MoveTo(ScreenOfTexel(x, 100));
  EXPECT_TRUE(view->IsMeasuring());
  EXPECT_NE(Text(notes->GetMeasureValue(4)), "");
  MoveTo(ScreenOfTexel(x, 120));
  EXPECT_FALSE(view->IsMeasuring());
  // All five cells are emptied, which is not the same as the dashes of a point too far away.
  for (int cell = 0; cell < 5; ++cell) EXPECT_EQ(Text(notes->GetMeasureValue(cell)), "") << cell;

  // A disabled view measures nothing.
  EXPECT_TRUE(view->DisableMarkers());
  EXPECT_FALSE(view->DisableMarkers());
  MoveTo(ScreenOfTexel(x, 100));
  EXPECT_FALSE(view->IsMeasuring());
}

}  // namespace
