/*
 * Exercises the cursor calls of the Win32 layer: the display count, loading by id, the current
 * cursor and the default answer to mouse movement. The tests share the state that HostFixture
 * resets around them, so the count starts at 0 and the arrow is current until a test sets
 * something else.
 */
#include "Platform/Win32/HostFixture.h"

using namespace HostTest;

namespace {

class CursorTest : public HostFixture {};

TEST_F(CursorTest, ShowCursorKeepsItsDisplayCount) {
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 0);
  EXPECT_EQ(ShowCursor(FALSE), -1);  // hidden, as a movie screen does
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);  // shown again only after as many shows
  EXPECT_EQ(ShowCursor(TRUE), 1);
  // The count stands at 1 here, so the reset has something to undo.
  Platform::ResetHostState();
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 0);
}

TEST_F(CursorTest, SystemAndProgramCursors) {
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  const HCURSOR sizeNs = LoadCursorA(nullptr, IDC_SIZENS);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_NE(wait, sizeNs);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  // The handle leads back to the id it was loaded with; 32645 is the value of IDC_SIZENS.
  const Platform::CursorInfo info = Platform::DescribeCursor(sizeNs);
  EXPECT_TRUE(info.valid);
  EXPECT_TRUE(info.system);
  EXPECT_EQ(info.id, 32645);

  const HCURSOR own = LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(11007));
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(Platform::DescribeCursor(own).system);
  EXPECT_EQ(Platform::DescribeCursor(own).id, 11007);

  SetLastError(0);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(11007)), nullptr);  // not a system cursor
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(LoadCursorA(Platform::ProgramInstance(), "NAMED"), nullptr);
  EXPECT_FALSE(Platform::DescribeCursor(nullptr).valid);
}

TEST_F(CursorTest, SetCursorAnswersThePreviousOne) {
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(SetCursor(nullptr), wait);
  EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(CursorTest, DefaultHandlingShowsTheClassCursorOverTheClientArea) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = "With Cursor";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(RegisterClassA(&wc), 0);
  MakeMainWindow("With Cursor");
  PumpWaiting();
  // Another cursor is made current first, so the class cursor found at the end must come from the
  // mouse move.
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  Platform::ScopedFakeClock clock;
  RunScript("mouse move 100 100");
  EXPECT_EQ(GetCursor(), wc.hCursor);
}

}  // namespace
