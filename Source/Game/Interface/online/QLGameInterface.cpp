/*
 * Carries out the calls the front end makes on the game. Setters pass their values to the network
 * command or the game settings, or keep them in members; look-ups read the course manager, the
 * text tables, the registry and the machine settings. Questions about a course by GUID go through
 * FindCourse, and those with a text answer through CourseText as well. Texts are returned as new
 * BSTRs that belong to the caller. Play and Quit only send a message, which OnlinePlayShell turns
 * into its own states.
 */
#include "online/QLGameInterface.h"

#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Win32/DebugOutput.h"
#include "Win32/Registry.h"
#include "controls/TextIds.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/MachineSettings.h"
#include "shell/Shell.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr const char* kProgramKey = "Software\\Halvane\\Brackenfall";
// Windows language identifiers in decimal: 0x409, 0x407 and 0x40C.
constexpr DWORD kEnglish = 1033;
constexpr DWORD kGerman = 1031;
constexpr DWORD kFrench = 1036;

CCourseManager* Catalogue() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager() : nullptr;
}

DWORD InstalledLanguage() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProgramKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return kEnglish;
  DWORD value = kEnglish;
  DWORD type = 0;
  DWORD size = sizeof value;
  // A value of another type may already have written its bytes into value, so English is put back
  // and not merely left from the start.
  if (RegQueryValueExA(key, "Language", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    value = kEnglish;
  RegCloseKey(key);
  return value;
}

// The description file as text mode reads it: line breaks as "\n".
std::string ReadDescription(const char* path) {
  std::string text;
  if (!path || !*path || Utils::ReadWholeFile(path, text, kMaxAutomationText) != 0) return {};
  std::string out;
  out.reserve(text.size());
  // Drops a "\r" only when "\n" follows: "a\r\nb\rc" becomes "a\nb\rc", and a "\r" at the very end
  // stays.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  if (out.size() > kMaxAutomationText) out.resize(kMaxAutomationText);
  return out;
}

// Writes through out without a test, so each caller checks its pointer first. A null BSTR from
// AutomationResult is reported as lack of memory.
HRESULT Answer(BSTR* out, const char* text) {
  *out = AutomationResult(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

QLGameInterface::QLGameInterface() {
  CComObject<QLGameSettings>::CreateInstance(&mGameSettings);
  // CreateInstance returns a count of zero; this reference keeps the sub-object alive as long as
  // its owner, and a caller's own reference may keep it longer.
  mGameSettings->AddRef();
  CComObject<QLPlayerSettings>::CreateInstance(&mPlayerSettings);
  mPlayerSettings->AddRef();
}

QLGameInterface::~QLGameInterface() {
  mGameSettings->Release();
  mPlayerSettings->Release();
  if (mAudioCallback) mAudioCallback->Release();
  // SysFreeString accepts null, so names that were never set need no test.
  SysFreeString(mTeamName);
  SysFreeString(mUserName);
}

HRESULT QLGameInterface::SetHostIP(BSTR Addresses) {
  std::string address;
  if (!AutomationText(Addresses, kMaxHostAddress, address)) return E_INVALIDARG;
  NetworkCommand().SetServerAddress(address.c_str());
  return S_OK;
}

HRESULT QLGameInterface::SetHostPort(LONG Port) {
  // Stored as given, 70000 or -1 would quietly become the ini's port at the connect.
  if (Port < 1 || Port > 65535) return E_INVALIDARG;
  // The range check comes first, so the cast to unsigned cannot change the number.
  NetworkCommand().SetServerPort(static_cast<unsigned>(Port));
  return S_OK;
}

HRESULT QLGameInterface::SetIsGameHost(LONG bHost) {
  // Exactly 1 makes this machine the host; 0, 2 or any other value clears the flag.
  mGameHost = bHost == 1;
  return S_OK;
}

// The argument has no effect: OnlinePlayShell::OnPlay sets PLAYGOLF_INTERNET itself when the game
// starts.
HRESULT QLGameInterface::SetGameType(LONG) { return S_OK; }

HRESULT QLGameInterface::SetVUSKGameType(LONG eType) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return E_FAIL;
  // 2 turns the tournament on and every other value turns it off.
  settings->Tournament(eType == 2);
  return S_OK;
}

HRESULT QLGameInterface::SetUserName(BSTR sName) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return E_FAIL;
  std::string name;
  if (!AutomationText(sName, kMaxAutomationName, name) || !IsAutomationName(name)) return E_INVALIDARG;
  // Copied by length, so a zero inside the text does not shorten it. The old name is freed only
  // after the copy exists, so a failed call leaves both the stored name and the login as they
  // were.
  BSTR copy = SysAllocStringLen(sName, SysStringLen(sName));
  if (!copy) return E_OUTOFMEMORY;
  SysFreeString(mUserName);
  mUserName = copy;
  // An empty name that passes the checks is kept in this object but does not replace the login in
  // the settings.
  if (!name.empty()) settings->Login(name);
  return S_OK;
}

// Returning S_OK means only that the message was sent; the page is closed later, from
// OnlinePlayShell::Process.
HRESULT QLGameInterface::Play() {
  SendToRootShell(GM_AUTOMATIONPLAY, 0);
  return S_OK;
}

HRESULT QLGameInterface::Quit() {
  SendToRootShell(GM_AUTOMATIONQUIT, 0);
  return S_OK;
}

HRESULT QLGameInterface::GetMajorVersion(LONG* pVersion) {
  if (!pVersion) return E_POINTER;
  *pVersion = 1;
  return S_OK;
}

HRESULT QLGameInterface::GetLanguage(LONG* pLanguage) {
  if (!pLanguage) return E_POINTER;
  // French gives 2 and German 1; English and any other installed language, such as 1034, give 0.
  const DWORD language = InstalledLanguage();
  *pLanguage = language == kFrench ? 2 : language == kGerman ? 1 : 0;
  return S_OK;
}

HRESULT QLGameInterface::SetAudioCallback(IDispatch* Callback) {
  // The new reference is taken before the old one is dropped, so setting the same callback again
  // cannot destroy it in between. Null just clears the callback.
  if (Callback) Callback->AddRef();
  if (mAudioCallback) mAudioCallback->Release();
  mAudioCallback = Callback;
  return S_OK;
}

HRESULT QLGameInterface::get_GameSettings(IDispatch** pVal) {
  // QueryInterface adds a reference for the caller, who must release it.
  return mGameSettings->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
}

HRESULT QLGameInterface::get_PlayerSettings(IDispatch** pVal) {
  return mPlayerSettings->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
}

HRESULT QLGameInterface::get_GetCourseName(LONG index, BSTR* pCourseName) {
  if (!pCourseName) return E_POINTER;
  CCourseManager* catalogue = Catalogue();
  if (!catalogue) return E_FAIL;
  const CourseInfoC* course = catalogue->GetCourseInfo(static_cast<int>(index));
  // When the manager has no course for the index, the answer is an empty text with S_OK, not an
  // error.
  return Answer(pCourseName, course ? course->GetName() : "");
}

HRESULT QLGameInterface::get_GetCourseGuid(LONG index, BSTR* pCourseGuid) {
  if (!pCourseGuid) return E_POINTER;
  CCourseManager* catalogue = Catalogue();
  if (!catalogue) return E_FAIL;
  const CourseInfoC* course = catalogue->GetCourseInfo(static_cast<int>(index));
  // Answer makes its BSTR within this statement, while the string behind c_str() still exists.
  return Answer(pCourseGuid, course ? CGUIDUtils::StringFromGUID(course->GetGuid()).c_str() : "");
}

// Keeps two outcomes apart: an error when the question cannot be asked, and S_OK with a null
// course when the text is no GUID or no course has it. Callers must therefore test course even
// after success.
HRESULT QLGameInterface::FindCourse(BSTR guidText, CourseInfoC*& course) const {
  course = nullptr;
  CCourseManager* catalogue = Catalogue();
  if (!catalogue) return E_FAIL;
  std::string text;
  if (!AutomationText(guidText, kMaxGuidText, text)) return E_INVALIDARG;
  GUID guid{};
  if (Utils::ParseGuid(text.c_str(), guid)) course = catalogue->GetCourseInfo(guid);
  return S_OK;
}

template <class Field>
HRESULT QLGameInterface::CourseText(BSTR guidText, BSTR* out, Field field) const {
  if (!out) return E_POINTER;
  CourseInfoC* course = nullptr;
  const HRESULT hr = FindCourse(guidText, course);
  if (FAILED(hr)) return hr;
  // The std::string wrapper lets field return either a C string or a std::string and keeps the
  // text alive until Answer has copied it.
  return Answer(out, course ? std::string(field(*course)).c_str() : "");
}

HRESULT QLGameInterface::get_GetCourseNameFromGuid(BSTR pCourseGuid, BSTR* pCourseName) {
  return CourseText(pCourseGuid, pCourseName, [](const CourseInfoC& course) { return course.GetName(); });
}

HRESULT QLGameInterface::get_GetCourseDescriptionFromGuid(BSTR pCourseGuid, BSTR* pDescription) {
  // A course whose description file is missing or unreadable gives the same empty text as an
  // unknown course.
  return CourseText(pCourseGuid, pDescription,
                    [](const CourseInfoC& course) { return ReadDescription(course.GetTextFile()); });
}

HRESULT QLGameInterface::get_GetGameDescriptionFromId(LONG playType, BSTR* pDescription) {
  if (!pDescription) return E_POINTER;
  // The settings are not used for the text; without them the call fails as the setters do.
  if (!CSystemCommand().GetGameSettings()) return E_FAIL;
  CString text;
  GetString(static_cast<UINT>(GameDescriptionTextId(static_cast<int>(playType))), text);
  return Answer(pDescription, text.GetString());
}

HRESULT QLGameInterface::get_GetCourseImagePath(BSTR pCourseGuid, BSTR* pImagePath) {
  return CourseText(pCourseGuid, pImagePath, [](const CourseInfoC& course) { return course.GetPictureFile(); });
}

HRESULT QLGameInterface::get_IsStockCourse(BSTR pCourseGuid, LONG* pStock) {
  if (!pStock) return E_POINTER;
  CourseInfoC* course = nullptr;
  const HRESULT hr = FindCourse(pCourseGuid, course);
  // Only errors end here; a GUID without a course goes on and is answered with 0, like an
  // installed course that is not in-house.
  if (FAILED(hr)) return hr;
  *pStock = course && course->InHouseCourse() ? 1 : 0;
  return S_OK;
}

HRESULT QLGameInterface::DebugPrint(LONG, BSTR message) {
  if (!message) return S_OK;
  std::string text = Platform::AnsiFromBstr(message);
  // A long message is cut to the cap and still printed, not refused.
  if (text.size() > kMaxDebugPrint) text.resize(kMaxDebugPrint);
  OutputDebugStringA(text.c_str());
  return S_OK;
}

HRESULT QLGameInterface::MusicVolume(LONG* pSound) {
  if (!pSound) return E_POINTER;
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  if (!machine) return E_FAIL;
  *pSound = machine->MusicVolume();
  return S_OK;
}

HRESULT QLGameInterface::get_TeamName(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  // A copy: the stored name stays for the next read.
  *pVal = mTeamName ? SysAllocStringLen(mTeamName, SysStringLen(mTeamName)) : nullptr;
  // A name that was never set is answered with a null BSTR and S_OK, since COM reads null as the
  // empty string. Only a failed copy of a stored name is an error.
  return !mTeamName || *pVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT QLGameInterface::put_TeamName(BSTR newVal) {
  std::string text;
  if (!AutomationText(newVal, kMaxTeamName, text)) return E_INVALIDARG;
  // Made before the old name is freed, so running out of memory keeps the old one. A null newVal
  // that passes the check above is stored as null.
  BSTR copy = newVal ? SysAllocStringLen(newVal, SysStringLen(newVal)) : nullptr;
  if (newVal && !copy) return E_OUTOFMEMORY;
  SysFreeString(mTeamName);
  mTeamName = copy;
  return S_OK;
}
