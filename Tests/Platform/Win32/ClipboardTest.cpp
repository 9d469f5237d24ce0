/*
 * Checks the clipboard calls and the global memory blocks they pass around. PutText and GetText
 * follow the sequence a program uses: fill or read a locked block, with the clipboard open around
 * the transfer. The fixture tests cover round trips, emptying, the need to open first, and a host
 * reset; the last test covers lock counts and freeing. Ownership runs through it all: a block
 * belongs to the caller until SetClipboardData accepts it.
 */
#include <cstring>
#include <string>

#include "Platform/Win32/HostFixture.h"

using namespace HostTest;

namespace {

class ClipboardTest : public HostFixture {
 protected:
  // Puts text on the clipboard as the program's controls do: movable,
  // shareable memory, opened on the main window, not emptied first.
  static bool PutText(HWND owner, const std::string& text) {
    // One byte more than the text, for the terminating zero that CF_TEXT needs.
    HGLOBAL memory = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return false;
    char* p = static_cast<char*>(GlobalLock(memory));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // The block was never handed over, so it is freed here.
    if (!OpenClipboard(owner)) return GlobalFree(memory), false;
    // Once accepted, the block is the clipboard's and must not be freed by this function.
    const bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    return put;
  }
  // Reads the clipboard's text into out when it offers text.
  static void GetText(HWND owner, std::string& out) {
    // The format is asked for first, so this exit leaves the clipboard closed and the output
    // untouched.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner)) return;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
      if (const char* p = static_cast<const char*>(GlobalLock(memory))) {
        // The block's size bounds the search for the terminating zero, so text without one is not
        // read past its end.
        out.assign(p, strnlen(p, GlobalSize(memory)));
        GlobalUnlock(memory);
      }
    }
    CloseClipboard();
  }
};

TEST_F(ClipboardTest, TextRoundTrip) {
  HWND main = MakeMainWindow();
  ASSERT_TRUE(PutText(main, "Ann Lee"));
  std::string out;
  GetText(main, out);
  EXPECT_EQ(out, "Ann Lee");
  // Putting again replaces the text (the old block is the clipboard's to free).
  ASSERT_TRUE(PutText(main, "Bo"));
  GetText(main, out);
  EXPECT_EQ(out, "Bo");
}

TEST_F(ClipboardTest, EmptyClipboardLeavesTheOutputUnchanged) {
  HWND main = MakeMainWindow();
  std::string out = "unchanged";
  GetText(main, out);
  EXPECT_EQ(out, "unchanged");
  ASSERT_TRUE(PutText(main, "text"));
  ASSERT_TRUE(OpenClipboard(main));
  ASSERT_TRUE(EmptyClipboard());
  // The clipboard is still open here, so null means that the data is gone, not that the call was
  // refused.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  GetText(main, out);
  EXPECT_EQ(out, "unchanged");
}

TEST_F(ClipboardTest, CallsNeedAnOpenClipboardAndOneOpenerAtATime) {
  HWND main = MakeMainWindow();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
  SetLastError(0);
  EXPECT_EQ(SetClipboardData(CF_TEXT, memory), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(main));
  EXPECT_FALSE(OpenClipboard(main));
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x99)), nullptr);  // not a global block
  EXPECT_TRUE(CloseClipboard());
  // Both attempts to hand over data failed, so the block is still the caller's and can be freed.
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST_F(ClipboardTest, ResetEmptiesTheClipboard) {
  HWND main = MakeMainWindow();
  ASSERT_TRUE(PutText(main, "left over"));
  ASSERT_TRUE(OpenClipboard(main));
  // The reset comes while the clipboard is open; that it can be opened again below shows that the
  // reset closed it as well.
  Platform::ResetHostState();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
}

TEST(GlobalMemoryTest, MovableBlocksCountLocksAndFixedBlocksAreTheirAddress) {
  HGLOBAL movable = GlobalAlloc(GHND, 16);
  ASSERT_NE(movable, nullptr);
  EXPECT_EQ(GlobalSize(movable), 16u);
  unsigned char* p = static_cast<unsigned char*>(GlobalLock(movable));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);  // zero-filled
  // A second lock returns the same address and raises the count to 2, which the unlocks below take
  // down again.
  EXPECT_EQ(GlobalLock(movable), p);
  EXPECT_TRUE(GlobalUnlock(movable));   // one lock left
  EXPECT_FALSE(GlobalUnlock(movable));  // the last one went
  // GlobalUnlock returns false both when the count reaches 0 and when the block was not locked;
  // the last error tells the two apart.
  EXPECT_EQ(GetLastError(), NO_ERROR);
  EXPECT_FALSE(GlobalUnlock(movable));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_EQ(GlobalFree(movable), nullptr);
  // GlobalFree returns null on success and the handle itself on failure, as here for a block
  // already freed.
  EXPECT_EQ(GlobalFree(movable), movable);
  EXPECT_EQ(GlobalSize(movable), 0u);

  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 100000000);  // the start-up memory probe
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  EXPECT_EQ(GlobalFree(fixed), nullptr);
}

}  // namespace
