#include "Image/PictureWrites.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace Image {
namespace {

struct Waiting {
  std::string path;
  Picture picture;
};

struct Writes {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Waiting> waiting;
  bool writing = false;  // a writer thread runs
};

Writes& State() {
  static Writes* writes = new Writes;  // never destroyed: the writer may still be ending at exit
  return *writes;
}

// The writer runs while there is work and ends with the queue, so no idle thread stands in a
// process that forks (the tests' child processes).
void WriteAll() {
  Writes& w = State();
  std::unique_lock<std::mutex> lock(w.mutex);
  while (!w.waiting.empty()) {
    Waiting next = std::move(w.waiting.front());
    w.waiting.pop_front();
    w.changed.notify_all();
    lock.unlock();
    if (WritePictureFileQuickly(next.path.c_str(), next.picture) != 0)
      std::fprintf(stderr, "quillon: the frame cannot be written to %s\n", next.path.c_str());
    lock.lock();
  }
  w.writing = false;
  w.changed.notify_all();
}

// Whatever is still waiting when the program ends is written first.
struct FinishAtExit {
  ~FinishAtExit() { FinishPictureWrites(); }
};

}  // namespace

void WritePictureFileLater(std::string path, Picture picture) {
  static FinishAtExit finish;
  Writes& w = State();
  std::unique_lock<std::mutex> lock(w.mutex);
  w.changed.wait(lock, [&w] { return w.waiting.size() < kMostWaitingPictures; });
  w.waiting.push_back(Waiting{std::move(path), std::move(picture)});
  if (!w.writing) {
    w.writing = true;
    std::thread(WriteAll).detach();
  }
}

void FinishPictureWrites() {
  Writes& w = State();
  std::unique_lock<std::mutex> lock(w.mutex);
  w.changed.wait(lock, [&w] { return !w.writing; });
}

}  // namespace Image
