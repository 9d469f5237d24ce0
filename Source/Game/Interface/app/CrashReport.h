#pragma once
// The crash report: when the program fails, one plain-text report is appended
// to errorlog.txt in the user data folder (owner-only), at most once per
// process. What it says about the program and the machine is gathered when
// the hook is installed; writing it only formats into fixed buffers and
// writes, so it still works while the process is failing.
#include <cstddef>
#include <cstdint>

#include "Host/FatalSignals.h"
#include "Win32/WinTypes.h"

struct CrashReportContext {
  // The program's file name without its extension; its full path ("Unknown").
  char programName[MAX_PATH] = {};
  char programPath[MAX_PATH] = {};
  char userName[201] = {};
  // Bin\Quillon.ini's [Quillon] Version, at most 100 characters.
  char version[101] = {};
  DWORD processors = 0;
  DWORD processorType = 0;
  std::uint64_t memoryMBytes = 0;
  // Local time is UTC plus this.
  long utcOffsetSeconds = 0;
  // The host path of the report; empty: none can be written.
  char reportPath[4096] = {};
  // The failure to open the report also goes to the debugger output.
  bool debugOutput = false;
};

// The context the next report uses.
CrashReportContext& ExceptionReportContext();
// Gathers it for this process: program, user, version, processors, memory,
// time zone and the report's place in the user data folder.
void PrepareExceptionReport();

// Writes the report of the fault for the thread; at most one per process.
// Always answers 0 (go on searching: the process ends).
int WriteExceptionReport(const Platform::FaultRecord& record, const char* threadName);
// The name of an exception code, "Unknown exception type" when it has none.
const char* GetExceptionName(DWORD code);

// The filter of the main loop's crash frame: the report for "main thread".
int MainThreadExceptionFilter(const Platform::FaultRecord& record);

// The crash frame: while one lives, a fatal signal writes the report for the
// main thread and then ends the process. A frame inside another adds nothing.
class CrashFrame {
 public:
  CrashFrame();
  ~CrashFrame();
  CrashFrame(const CrashFrame&) = delete;
  CrashFrame& operator=(const CrashFrame&) = delete;
};

// Back to a fresh process: no report written yet, an empty context.
void ResetExceptionReport();
