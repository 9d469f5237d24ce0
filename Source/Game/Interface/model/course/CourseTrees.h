#pragma once
// A tree line of a course ini ("<kind> <x> <z>", yards): the tree it stands for, with a kind below
// the course's count of kinds and its place in inches (y left 0); false for anything else.
#include "model/course/tagTree.h"

bool ReadCourseTreeLine(const char* text, int kinds, tagTreeS& tree);
