#pragma once
// The common ground of the pop-ups that save a running game or its last shot
// and of the record book's pages of saved games and shots: a panel with a name
// field, the list of the files already in the profile's save folder and four
// lines that describe one game. Construction shows nothing; the layout is
// built by the pop-up's Start.
#include "Mfc/CString.h"
#include "career/SaveRestoreRecord.h"
#include "shell/GameScreen.h"

class AnimatedText;
class Animate;
class CEditTextShell;
class CListBoxShell;
class InterfaceControlShell;

class SaveRestoreShell : public CGameScreen, public SaveRestoreRecord {
 public:
  // The pop-ups' own commands, the text ids of their captions.
  static constexpr int kSelectFileCommand = 29452;
  static constexpr int kSaveCommand = 29455;
  static constexpr int kCancelCommand = 29468;
  // The exit code of a record-book page.
  static constexpr int kRecordBookExit = 104;

  SaveRestoreShell(CShell* parent, bool fromRecordBook);
  ~SaveRestoreShell() override;

  // The pop-up's commands while they are enabled, then the dialog commands.
  bool Process() override;
  // Nothing of the round beneath answers through the pop-up.
  int QueryAtPoint(POINT, int) override { return 0; }
  // Closes the pop-up when the preview names a file; answers whether it does.
  bool OnNext() override;
  // Leaves the save-shot hold, shows the round's HUD again (or, in the record
  // book, exits with 104) and closes back.
  bool OnCancel() override;

  // The round's HUD root, or null when no round runs.
  static InterfaceControlShell* RunningHud();

  CShell* GetParentShell() const { return mParentShell; }
  CEditTextShell* GetNameField() const { return mNameField; }
  CListBoxShell* GetFileList() const { return mFileList; }
  AnimatedText* GetInfoLine(int line) const { return mInfoLines[line]; }
  AnimatedText* GetTitle() const { return mCaptions[0]; }
  AnimatedText* GetInfoTitle() const { return mCaptions[3]; }
  bool AreCommandsEnabled() const { return commandsEnabled; }
  bool IsFromRecordBook() const { return fromRecordBook; }

  // The name in the field, blanks trimmed at both ends and written back.
  CString TakeName();
  // The lines of the list, top to bottom.
  std::vector<CString> ListedNames();

 protected:
  // The panel, captions, name field, list and information lines; hides the
  // round's HUD.
  void BuildLayout(int titleTextId);
  // The saved games of the save folder.
  virtual void FillFileList();
  // Describes the game of the settings, or, with null, says that the previewed
  // file cannot be used and shows the placeholder lines.
  virtual void ShowFileInfo(CGameSettings* settings);
  // Preview of the selected saved game.
  virtual void OnSelectFile();
  // The two buttons: left cancels, right saves.
  void AddButtons(int top);

  // Lists the files of the save folder with that extension (".tsg"), less the
  // extension, leaving out those the filter refuses.
  void ListSaveFolder(const char* extension, bool (*keep)(const CString& name));
  // Copies the selected line into the name field; answers the name.
  CString CopySelectionToName();
  // Reads the named file of the save folder into the preview and describes it.
  void PreviewFile(const CString& name, const char* extension);
  // The save folder + "\" + name, with the extension unless it ends in it in any case.
  static CString SavePath(const CString& name, const char* extension);
  // The failed save leaves the pop-up working.
  void EnableCommands() { commandsEnabled = true; }
  void DisableCommands() { commandsEnabled = false; }

 private:
  CRect LayoutRect(int left, int top, int right, int bottom) const;
  int FontSize(int size) const;
  AnimatedText* AddCaption(TextInfo* info);
  void SetInfoLine(int line, const char* value);

  // Title, name label, list label, information title.
  AnimatedText* mCaptions[4];
  // Course, hole, type of play, players.
  AnimatedText* mInfoLines[4];
  Animate* mPanel;
  CEditTextShell* mNameField;
  CListBoxShell* mFileList;
  bool fromRecordBook;
  float scale;
  CPoint origin;
  bool commandsEnabled;
};
