#pragma once
// The automation object the outside online front end drives: server, user and
// team names, the two settings sub-objects, course and language look-ups, and
// Play and Quit. It lives inside the program only (no class object); the
// online play screen makes it and the host holds its own references.
#include "online/QLGameSettings.h"
#include "online/QLPlayerSettings.h"
#include "online/QuillonLib.h"

class CourseInfoC;

class QLGameInterface : public IDispatchImpl<IGameInterface, &IID_IGameInterface, &LIBID_QuillonLib, 1, 0>,
                        public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<QLGameInterface, &GUID_NULL> {
 public:
  QLGameInterface();
  ~QLGameInterface();
  QLGameInterface(const QLGameInterface&) = delete;
  QLGameInterface& operator=(const QLGameInterface&) = delete;

  HRESULT SetHostIP(BSTR Addresses) override;
  HRESULT SetHostPort(LONG Port) override;
  HRESULT SetIsGameHost(LONG bHost) override;
  HRESULT SetGameType(LONG eType) override;
  HRESULT SetVUSKGameType(LONG eType) override;
  HRESULT SetUserName(BSTR sName) override;
  HRESULT Play() override;
  HRESULT Quit() override;
  HRESULT GetMajorVersion(LONG* pVersion) override;
  HRESULT GetLanguage(LONG* pLanguage) override;
  HRESULT SetAudioCallback(IDispatch* Callback) override;
  HRESULT get_GameSettings(IDispatch** pVal) override;
  HRESULT get_PlayerSettings(IDispatch** pVal) override;
  HRESULT get_GetCourseName(LONG index, BSTR* pCourseName) override;
  HRESULT get_GetCourseGuid(LONG index, BSTR* pCourseGuid) override;
  HRESULT get_GetCourseNameFromGuid(BSTR pCourseGuid, BSTR* pCourseName) override;
  HRESULT get_GetCourseDescriptionFromGuid(BSTR pCourseGuid, BSTR* pDescription) override;
  HRESULT get_GetGameDescriptionFromId(LONG playType, BSTR* pDescription) override;
  HRESULT get_GetCourseImagePath(BSTR pCourseGuid, BSTR* pImagePath) override;
  HRESULT get_IsStockCourse(BSTR pCourseGuid, LONG* pStock) override;
  HRESULT DebugPrint(LONG channel, BSTR message) override;
  HRESULT MusicVolume(LONG* pSound) override;
  HRESULT get_TeamName(BSTR* pVal) override;
  HRESULT put_TeamName(BSTR newVal) override;

  // What the front end set that only this object keeps.
  bool IsGameHost() const { return mGameHost; }
  BSTR UserName() const { return mUserName; }
  IDispatch* AudioCallback() const { return mAudioCallback; }

 private:
  // The course of a GUID text, through the kernel's course manager; E_FAIL
  // without one, E_INVALIDARG for text over its cap.
  HRESULT FindCourse(BSTR guidText, CourseInfoC*& course) const;
  // A text of the course FindCourse finds (field), or the empty text.
  template <class Field>
  HRESULT CourseText(BSTR guidText, BSTR* out, Field field) const;

  // One reference held, released when replaced or at the end.
  IDispatch* mAudioCallback = nullptr;
  BSTR mUserName = nullptr;
  BSTR mTeamName = nullptr;
  bool mGameHost = false;
  CComObject<QLGameSettings>* mGameSettings = nullptr;
  CComObject<QLPlayerSettings>* mPlayerSettings = nullptr;
};
