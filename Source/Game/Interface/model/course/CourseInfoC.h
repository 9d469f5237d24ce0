#pragma once
// One course (or course library) of the catalogue: its name, its files and
// its GUID.
//
// Installed courses are described in the install folder's "Courses" folder:
// <stem>.ini beside the course file <stem>.tcr, section "Course":
//   Name     the course's name
//   Guid     its GUID, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
//   Picture, Flag, Music, Movie, Text, Audio, Logo
//            optional file names in that folder (the picture, flag, music,
//            AVI and text files, the audio path and the course logo)
//   InHouse  1 for a course made in house
// A course library is described the same way in a "Library" section, its
// file being <stem>.tcl.
// User courses (composite courses, .tcc) are registered instead, one key
// each below the catalogue's registry key (see CCourseManager).
#include <cstddef>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/files/CGUID.h"

class CourseRegEntry;

class CourseInfoC {
 public:
  CourseInfoC();
  CourseInfoC(const CourseInfoC&) = default;
  CourseInfoC& operator=(const CourseInfoC&) = default;
  virtual ~CourseInfoC() = default;

  // A registered course: the key's "Filename" (required) and "Name" values;
  // a .tcc file makes it a composite course. False, with the info as it was,
  // when the key has no file name.
  virtual bool Init(CourseRegEntry& entry, GUID guid);
  // The installed course of that GUID; false, with the info as it was, when
  // none is described.
  virtual bool Init(GUID guid);
  // Takes the description in that ini file; false, with the info as it was,
  // unless it describes this kind of entry with a GUID.
  bool InitFromDescription(const char* iniPath);

  // Never null: empty when the course has none.
  const char* GetName() const { return mName; }
  const char* GetFileName() const { return mFileName; }
  const char* GetPictureFile() const { return mPictureFile; }
  const char* GetFlagFile() const { return mFlagFile; }
  const char* GetMusicFile() const { return mMusicFile; }
  const char* GetAviFile() const { return mAviFile; }
  const char* GetTextFile() const { return mTextFile; }
  const char* GetAudioPath() const { return mAudioPath; }
  const char* GetCourseLogoPath() const { return mCourseLogoPath; }
  const GUID& GetGuid() const { return mGuid; }
  DWORD IsFullSwap() const { return mFullSwap; }
  DWORD SwapSize() const { return mSwapSize; }

  bool IsCompositeCourse() const { return mComposite != 0; }
  void SetCompositeCourse(bool composite) { mComposite = composite ? 1 : 0; }
  // Marked composite and its file a composite course's (a ".tcc" file of hole settings): only
  // then is the course read as one. The mark alone (the demonstration game sets it on the course
  // it plays) does not make a plain course's file one.
  bool ReadsAsComposite() const;
  bool InHouseCourse() const { return mInHouse != 0; }

  // The path of the course's statistics file in the user data folder:
  // "Course Stats\<GUID>.sta". Empty when it does not fit size characters.
  static char* GetStatsFile(char* buffer, const GUID* guid, std::size_t size = MAX_PATH);

  // The folder of the installed course descriptions, without a trailing separator.
  static CString InstalledFolder();

 protected:
  // The ini section and the file extension of this kind of entry.
  virtual const char* DescriptionSection() const { return "Course"; }
  virtual const char* FileExtension() const { return ".tcr"; }

 private:
  // Reads a description of the section's kind into info (a fresh one).
  static bool ReadDescription(const char* iniPath, const char* section, const char* extension, CourseInfoC& info);

  CString mName;
  CString mFileName;
  CString mPictureFile;
  CString mFlagFile;
  CString mMusicFile;
  CString mAviFile;
  CString mTextFile;
  CString mAudioPath;
  CString mCourseLogoPath;
  CGUID mGuid;
  DWORD mFullSwap;
  BYTE mComposite;
  BYTE mInHouse;
  DWORD mSwapSize;
};

// A course library: initialised as a course is, from its own kind of description.
class LibraryInfoC : public CourseInfoC {
 public:
  LibraryInfoC() = default;
  LibraryInfoC(const LibraryInfoC&) = default;
  LibraryInfoC& operator=(const LibraryInfoC&) = default;
  ~LibraryInfoC() override = default;

 protected:
  const char* DescriptionSection() const override { return "Library"; }
  const char* FileExtension() const override { return ".tcl"; }
};
