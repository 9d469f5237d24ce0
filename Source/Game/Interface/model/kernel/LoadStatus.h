#pragma once
// The progress interface that long kernel operations report to; the loading box
// implements it.
class LoadStatus {
 public:
  LoadStatus() = default;
  LoadStatus(const LoadStatus&) {}
  LoadStatus& operator=(const LoadStatus&) { return *this; }
  virtual ~LoadStatus() = default;

  // A fraction of 0.0 to 1.0 is a position within the current range; a negative
  // fraction advances the current value by its magnitude. The file and line name
  // the caller. False once the user has cancelled.
  virtual bool Update(float fraction, const char* sourceFile, int sourceLine) = 0;
  // A start of -1.0 means: from the current value.
  virtual void SetRange(float start, float end) = 0;
  virtual bool IsCancelled() = 0;
};
