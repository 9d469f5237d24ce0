#pragma once
// The first step of hosting a network game: the host names the game and
// chooses its difficulty and swing control method (and, not shown, whether
// observers may watch). Next stores and applies the choices and goes on to
// the game setup; the session later creates the game under the stored name.
// Back returns to the lobby, cancel to the main menu.
#include <array>
#include <cstdint>

#include "shell/FwdBkScreen.h"

class AnimatedText;
class CEditTextShell;
class ComboBoxShell;
class ShowAnimate;

class CCreateGameShell : public CFwdBkScreen {
 public:
  static constexpr int kNameCommand = 32128;
  static constexpr int kDifficultyCommand = 32130;
  static constexpr int kControlCommand = 32131;
  static constexpr int kObserversCommand = 32133;
  static constexpr DWORD kNoNameText = 29329;
  static constexpr DWORD kNoNameCaption = 27402;
  static constexpr int kMaxName = 32;
  // The stored images: the name and its zero; three little-endian int32.
  static constexpr DWORD kNameImageBytes = 33;
  static constexpr DWORD kOptionsImageBytes = 12;
  static constexpr int kDefaultObserversLine = 1;
  // Back stores nothing in this one combination.
  static constexpr int kUnsavedControlMethod = 2048;

  static constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";
  static constexpr const char* kDefaultGameValue = "DEFAULTGAME";

  CCreateGameShell();
  ~CCreateGameShell() override;

  void Start() override;
  bool Process() override { return CFwdBkScreen::Process(); }
  // Typing anywhere on the screen types into the name.
  bool OnKey(const ShellKeyEvent& event) override;
  UINT GetPriority() override { return 1; }
  int QueryAtPoint(POINT, int) override { return 0; }
  // Stays (false) on an empty or all-space name.
  bool OnNext() override;
  bool OnBack() override;

  void SaveDefaults();
  void LoadDefaults();
  void ApplyOptions();

  const char* GetGameName() const { return mGameName.data(); }
  CEditTextShell* GetNameEdit() const { return mNameEdit; }
  ComboBoxShell* GetDifficultyList() const { return mDifficultyList; }
  ComboBoxShell* GetControlList() const { return mControlList; }
  ComboBoxShell* GetObserversList() const { return mObserversList; }

 private:
  AnimatedText* NewCaption(int textId, const RECT& rect, bool started);
  ComboBoxShell* NewList(int command, const RECT& closed, const RECT& open, bool shown);
  CString NameText() const;
  int DifficultyValue();
  int ControlValue();
  int ObserversLine();

  std::array<char, kNameImageBytes> mGameName;
  ShowAnimate* mPanelPicture;
  CEditTextShell* mNameEdit;
  AnimatedText* mNameCaption;
  AnimatedText* mDifficultyCaption;
  AnimatedText* mControlCaption;
  AnimatedText* mObserversCaption;
  ComboBoxShell* mDifficultyList;
  ComboBoxShell* mControlList;
  ComboBoxShell* mObserversList;
};
