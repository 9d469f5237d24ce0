#pragma once
// What the golfer creator shares with its pages for the whole process: the thumbnail archive of
// the item lists (open exactly while a creator screen exists), the table of the creator's golfer
// motions, and the catalogue rule of which subcategories the lists show.
#include <map>
#include <string>

class BigFile;

// Relative to the install folder.
constexpr const char* kMaleThumbnailArchive = "\\Data\\Images\\Intro\\CreatePlayer\\thumbnails.tbf";
constexpr const char* kFemaleThumbnailArchive = "\\Data\\Images\\Intro\\CreatePlayer\\fthumbnails.tbf";

// Opens the archive at the install folder + path; an archive already open is not closed (the
// caller closes first). A missing or damaged file leaves an open archive without members.
void OpenThumbnailArchive(const char* path);
void CloseThumbnailArchive();
// Null while closed.
BigFile* GetThumbnailArchive();

// Motion number -> motion file name, 0 to 23 (feature animations take 24 and up).
constexpr int kCreatorMotions = 24;
std::map<int, std::string>& CreatorMotionFiles();
// The table afresh: the men's names, or the women's.
void FillCreatorMotionFiles(bool male);

// The first subcategory the item lists show of a catalogue category (1 for 0, 1, 2, 7, 8, 19 and
// 20, else 0).
int FirstListedSubcategory(short category);

// The creator's golfer in the viewer's spread-arms pose, or out of it.
void EnableOrlanPose(bool on);

// A fresh process: no archive, an empty motion table.
void ResetCreatorResources();
