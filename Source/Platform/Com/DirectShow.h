#pragma once
// The part of the media streaming interfaces the program plays movies with:
// a filter graph made by CoCreateInstance renders one movie file of our own
// container (Video/MovieFile.h), runs it on the program clock and reports its
// end as an event. Nothing here blocks: waiting for the end answers at once
// whether the movie has ended. A real window shows the playing frame full
// screen through the video window's position; headless, the frames are only
// timed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Com/ComServer.h"
#include "Com/Unknown.h"
#include "Win32/WinTypes.h"

using OAHWND = LONG_PTR;
using OAEVENT = LONG_PTR;
constexpr LONG OATRUE = -1;
constexpr LONG OAFALSE = 0;

// The event a graph raises when its movie has played to the end.
constexpr LONG EC_COMPLETE = 0x01;

constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT VFW_E_NOT_FOUND = static_cast<HRESULT>(0x80040216u);
constexpr HRESULT VFW_E_WRONG_STATE = static_cast<HRESULT>(0x80040227u);
constexpr HRESULT VFW_E_INVALID_FILE_FORMAT = static_cast<HRESULT>(0x8004022Fu);

inline constexpr CLSID CLSID_FilterGraph = {
    0xE436EBB3, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
inline constexpr IID IID_IGraphBuilder = {0x56A868A9, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
inline constexpr IID IID_IMediaControl = {0x56A868B1, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
inline constexpr IID IID_IMediaEvent = {0x56A868B6, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
inline constexpr IID IID_IVideoWindow = {0x56A868B4, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

struct IGraphBuilder : IUnknown {
  // Opens and checks the movie file (a program path); a missing file fails
  // with VFW_E_NOT_FOUND, a damaged one with VFW_E_INVALID_FILE_FORMAT.
  virtual HRESULT RenderFile(LPCWSTR file, LPCWSTR playList) = 0;
};

struct IMediaControl : IUnknown {
  // Starts (or resumes) the rendered movie; VFW_E_WRONG_STATE without one.
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Stop() = 0;
};

struct IMediaEvent : IUnknown {
  // The next event (its code and parameters); E_ABORT when there is none.
  // Never blocks, whatever the timeout.
  virtual HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) = 0;
  // EC_COMPLETE and S_OK once the running movie has ended; otherwise 0 and
  // E_ABORT at once (the timeout is not waited out).
  virtual HRESULT WaitForCompletion(LONG timeout, LONG* code) = 0;
  virtual HRESULT FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) = 0;
};

struct IVideoWindow : IUnknown {
  virtual HRESULT put_Owner(OAHWND owner) = 0;
  virtual HRESULT put_WindowStyle(LONG style) = 0;
  virtual HRESULT put_MessageDrain(OAHWND drain) = 0;
  virtual HRESULT SetWindowPosition(LONG left, LONG top, LONG width, LONG height) = 0;
  virtual HRESULT put_Visible(LONG visible) = 0;
  virtual HRESULT get_Visible(LONG* visible) = 0;
};

namespace Platform::Video {

// CoCreateInstance of CLSID_FilterGraph (in-process): only after CoInitialize
// on this thread.
HRESULT CreateFilterGraph(REFIID iid, void** object);

// What a graph shows at present, for the window that draws it and for tests.
struct PlayingMovie {
  bool rendered = false;
  bool running = false;
  bool visible = false;
  bool ended = false;
  std::uint32_t frame = 0;  // the frame on screen
  std::uint32_t frames = 0;
  std::uint64_t durationMs = 0;
  RECT position{};
};
// Graphs made from now on do not offer the interface, as a system whose movie
// runtime lacks that part; nullptr offers every one again.
void WithholdGraphInterface(const IID* iid);
// The graph playing most recently created and still alive, or nothing
// (rendered false).
PlayingMovie CurrentMovie();
// Graphs alive in the process (tests check that every one is released).
int LiveGraphs();

// Turns a frame (a whole PNG file) into ARGB pixels, rows from the top, of exactly the movie's
// size; false when it cannot. The picture library installs it: the platform decodes no PNG itself.
using FrameDecoder = bool (*)(const unsigned char* png, std::size_t size, int width, int height,
                              std::vector<std::uint32_t>& argb);
void SetFrameDecoder(FrameDecoder decoder);

// The picture a window shows for the movie, opaque.
struct MoviePicture {
  std::uint64_t revision = 0;  // which movie and frame the pixels are; 0 for none
  bool decoded = false;        // false: the frame could not be decoded
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  RECT position{};  // the video window's position; empty for the whole screen
};
// Brings `picture` to the frame the visible movie shows now, decoding only when the frame changed
// (a frame that fails is not tried again). False when no movie shows or its frame cannot be decoded.
bool UpdateMoviePicture(MoviePicture& picture);

}  // namespace Platform::Video
