/*
 * Allocates a course's bytes as one owned array, either zeroed with a new header constructed in
 * place at its start or copied from the caller.
 */
#include "CourseData/CourseBlock.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace CourseData {

CourseBlock::CourseBlock(std::size_t size)
    : data_(new BYTE[std::max<std::size_t>(size, tagCourse::kSize)]()),
      size_(std::max<std::size_t>(size, tagCourse::kSize)) {
  new (data_.get()) tagCourse();
}

CourseBlock::CourseBlock(const BYTE* data, std::size_t size) : data_(new BYTE[size ? size : 1]), size_(size) {
  if (size) std::memcpy(data_.get(), data, size);
}

}  // namespace CourseData
