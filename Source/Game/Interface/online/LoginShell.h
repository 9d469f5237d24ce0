#pragma once
// The screen on which the player names himself for a network game and picks
// a LAN or a direct-IP game; for direct IP he also joins a typed host address
// or hosts the game himself. Next stores the name in the game settings, sets
// the game type, remembers the name and the address in the registry and asks
// the root for the session; Back returns to the main menu.
#include <string>
#include <string_view>

#include "shell/FwdBkScreen.h"

class AnimatedText;
class CButtonShell;
class CEditTextShell;
class CheckBoxShell;

class CLoginShell : public CFwdBkScreen {
 public:
  // Commands: the two fields (notified when editing ends) and the four boxes.
  static constexpr int kUserNameCommand = 32019;
  static constexpr int kHostAddressCommand = 32010;
  static constexpr int kLanMode = 32018;
  static constexpr int kDirectIPMode = 32011;
  static constexpr int kJoinCommand = 32008;
  static constexpr int kHostCommand = 32009;

  static constexpr DWORD kCaptionText = 32017;
  static constexpr DWORD kNoNameText = 27515;
  static constexpr DWORD kNoAddressText = 27526;
  static constexpr DWORD kBadAddressText = 27527;

  static constexpr int kMaxUserName = 25;
  static constexpr int kMaxHostAddress = 22;
  // The stored name: its characters, a zero, zero fill.
  static constexpr DWORD kUserImageBytes = 26;
  static constexpr DWORD kLastAddressReadBytes = 50;

  static constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";
  static constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
  static constexpr const char* kUserValue = "DEFAULTUSER";
  static constexpr const char* kHostAddressValue = "HostIPAddress";
  static constexpr const char* kLastHostAddressValue = "LastHostIPAddress";

  // On the root shell.
  CLoginShell();
  ~CLoginShell() override;

  void Start() override;
  // The fields and boxes, then the dialog commands.
  bool Process() override;
  // Stays (false) on a refused name or address.
  bool OnNext() override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;

  // Enables the address and the join/host boxes for direct IP only.
  void SelectMode(int mode);
  // Four dot-separated parts of one to three digits, each at most 255.
  static bool IsValidHostAddress(std::string_view address);

  int GetMode() const { return mMode; }
  const std::string& GetUserName() const { return mUserName; }
  const std::string& GetHostAddress() const { return mHostAddress; }
  CEditTextShell* GetUserNameField() const { return mUserNameField; }
  CEditTextShell* GetHostAddressField() const { return mHostAddressField; }
  AnimatedText* GetHostAddressLabel() const { return mHostAddressLabel; }
  // One of the four boxes by its command; null for any other.
  CheckBoxShell* GetBox(int command) const;

 private:
  CheckBoxShell* AddBox(int command, const RECT& rect, bool selected, CButtonShell** group, int helpTextId);
  AnimatedText* AddLabel(int textId, const RECT& rect);
  CEditTextShell* AddField(const RECT& rect, int maxLength, int command, int helpTextId);
  // The join box decides whether the address may be typed.
  void EnableAddressForJoin();
  void SetAddressEnabled(bool enabled);
  bool IsSelected(const CheckBoxShell* box) const;
  void LoadDefaultUser();
  void SaveDefaultUser() const;
  void LoadLastHostAddress();
  void SaveHostAddresses() const;
  static std::string FieldText(const CEditTextShell* field);

  AnimatedText* mUserNameLabel;
  AnimatedText* mHostAddressLabel;
  Animate* mUserNameFrame;
  Animate* mHostAddressFrame;
  Animate* mLogo;
  // Children of the screen.
  CEditTextShell* mUserNameField;
  CEditTextShell* mHostAddressField;
  CheckBoxShell* mLanBox;
  CheckBoxShell* mDirectIPBox;
  CheckBoxShell* mJoinBox;
  CheckBoxShell* mHostBox;
  CButtonShell* mModeGroup;
  CButtonShell* mJoinHostGroup;
  int mMode;
  std::string mUserName;
  std::string mHostAddress;
};
