#pragma once
// A loaded course: one block of memory with the course header at its start
// and everything the header refers to behind it (see CourseFile.h).
#include <cstddef>
#include <memory>

#include "Win32/WinTypes.h"
#include "model/course/tagCourse.h"

namespace CourseData {

// The largest block a course file may hold.
constexpr std::size_t kMaxCourseBlockSize = std::size_t{256} << 20;

class CourseBlock {
 public:
  CourseBlock() = default;
  // size zeroed bytes (at least a header's) holding a new course header.
  explicit CourseBlock(std::size_t size);
  // A copy of size bytes.
  CourseBlock(const BYTE* data, std::size_t size);

  CourseBlock(CourseBlock&&) noexcept = default;
  CourseBlock& operator=(CourseBlock&&) noexcept = default;

  bool IsEmpty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  BYTE* Data() { return data_.get(); }
  const BYTE* Data() const { return data_.get(); }
  tagCourse* Header() { return size_ ? reinterpret_cast<tagCourse*>(data_.get()) : nullptr; }
  const tagCourse* Header() const { return size_ ? reinterpret_cast<const tagCourse*>(data_.get()) : nullptr; }

  // The record of type T at offset, for building a course; null unless it
  // lies wholly inside the block.
  template <typename T>
  T* At(std::size_t offset) {
    return offset <= size_ && sizeof(T) <= size_ - offset ? reinterpret_cast<T*>(data_.get() + offset) : nullptr;
  }

 private:
  std::unique_ptr<BYTE[]> data_;
  std::size_t size_ = 0;
};

}  // namespace CourseData
