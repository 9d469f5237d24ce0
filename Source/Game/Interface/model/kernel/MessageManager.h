#pragma once
// The message sink of the kernel: every message box that the kernel raises, and
// every box the front end raises through CErrorCommand, is shown by the sink
// handed to CGolfKernel::BootStrap. The program's sink overrides every form.
//
// Texts are C strings, text ids and flags are 32-bit; flags are MessageBoxFlags
// (the low 4 bits choose the buttons) and every form answers the pressed button
// (IDOK, IDCANCEL, IDRETRY, IDYES, IDNO).
//
// This base has no screen: it raises its boxes through the text library
// without a sink (Language::RaiseWithoutSink), which answers from the test
// queue or writes the box to the standard error stream and answers its default
// button, so a box raised before the program's sink exists is never lost.
#include "Win32/WinTypes.h"

class CMessageManager {
 public:
  explicit CMessageManager(HINSTANCE instance = nullptr) : mInstance(instance) {}
  CMessageManager(const CMessageManager&) = default;
  CMessageManager& operator=(const CMessageManager&) = default;
  virtual ~CMessageManager() = default;

  virtual int Show(const char* text, const char* caption, DWORD flags);
  virtual int Show(const char* text, DWORD captionId, DWORD flags);
  virtual int Show(DWORD textId, const char* caption, DWORD flags);
  virtual int Show(DWORD textId, DWORD captionId, DWORD flags);
  virtual int ShowBig(const char* text, const char* caption, DWORD flags);
  virtual int ShowBig(const char* text, DWORD captionId, DWORD flags);
  virtual int ShowBig(DWORD textId, const char* caption, DWORD flags);
  virtual int ShowBig(DWORD textId, DWORD captionId, DWORD flags);
  virtual int ShowBlocked(const char* text, DWORD captionId, DWORD flags);
  virtual int ShowBlocked(DWORD textId, DWORD captionId, DWORD flags);
  virtual int ShowBlocked(const char* text, const char* caption, DWORD flags);

  HINSTANCE GetInstance() const { return mInstance; }

 private:
  HINSTANCE mInstance;
};
