#pragma once
// The outside online front end: its host component, the interface the online
// play screen calls on it, and the two auxiliary components it comes with.
//
// On this platform the host is a served component (Com/ComServer.h): the
// program registered for its class gets the calls of entries 7 to 10 as calls
// by name on its root object: "Attach"(game), "Shutdown"(), "OpenPage"(window
// name, page path, parent window, x, y, width, height) and "ClosePage"(window
// name).
#include <string>

#include "Com/Automation.h"
#include "Win32/WinTypes.h"

inline constexpr CLSID CLSID_QLFrontEndHost = {
    0x6767BCE6, 0xDAB4, 0x4236, {0x86, 0xC6, 0x7F, 0xA8, 0xC9, 0xD0, 0xAF, 0x24}};
inline constexpr IID IID_IQLFrontEndHost = {
    0xEC7B4016, 0xF838, 0x4CB5, {0xB2, 0x4C, 0xBB, 0x6E, 0x27, 0xA8, 0xE2, 0x2D}};
inline constexpr CLSID CLSID_QLFrontEndAuxA = {
    0xD9DBD8A3, 0xA822, 0x43B1, {0xAA, 0x0A, 0xD8, 0x97, 0x4F, 0x1D, 0x19, 0x2A}};
inline constexpr IID IID_IQLFrontEndAuxA = {
    0x8EAFAFC2, 0x9B3A, 0x4890, {0x8F, 0x6C, 0xDC, 0x07, 0x0A, 0x77, 0x71, 0xCD}};
inline constexpr CLSID CLSID_QLFrontEndAuxB = {
    0x513959B7, 0x0759, 0x4740, {0xB3, 0x98, 0x65, 0x3E, 0x65, 0xE4, 0x0D, 0xD2}};
inline constexpr IID IID_IQLFrontEndAuxB = {
    0x6C8B67F6, 0x77BD, 0x4A14, {0xBF, 0x3E, 0x83, 0x9A, 0xBE, 0x3A, 0xEA, 0x1F}};

struct IQLFrontEndHost : IUnknown {
  // Entries 3 to 6: the host's own; the game never calls them.
  virtual HRESULT GetHostState(LONG* state) = 0;
  virtual HRESULT Navigate(BSTR window, BSTR url) = 0;
  virtual HRESULT ShowPage(BSTR window, LONG show) = 0;
  virtual HRESULT MovePage(BSTR window, LONG x, LONG y, LONG width, LONG height) = 0;
  // Entry 7: hands over the automation object.
  virtual HRESULT Attach(IDispatch* game) = 0;
  // Entry 8: ends the host's work.
  virtual HRESULT Shutdown() = 0;
  // Entry 9: opens the page in a window over the parent.
  virtual HRESULT OpenPage(BSTR window, BSTR path, HWND parent, LONG x, LONG y, LONG width, LONG height) = 0;
  // Entry 10: closes the page opened under the window name.
  virtual HRESULT ClosePage(BSTR window) = 0;

 protected:
  ~IQLFrontEndHost() = default;
};

// Lets CoCreateInstance hand a served host out as IQLFrontEndHost.
void RegisterFrontEndHostInterface();
// False once the host's program has closed its connection.
bool IsFrontEndConnected(IQLFrontEndHost* host);

// Registers the program (an absolute path and its arguments) as the host
// component, and the page viewer version it provides; false when the
// registry refuses.
bool RegisterFrontEnd(const std::string& commandLine);
