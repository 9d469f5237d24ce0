#pragma once
// The record book's saved games and saved shots pages: the profile's files
// listed, previewed, loaded and deleted. The two pages are one page told
// apart by a table of what differs.
#include "Mfc/CRect.h"
#include "career/SaveRestoreRecord.h"
#include "controls/ListBoxShell.h"
#include "shell/TabShell.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// The saved shots' list: a plain list at scale 1.0 with the usual gap.
class CLineListBoxShell : public CListBoxShell {
 public:
  CLineListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int trackBitmapId,
                    CListBoxShell** selectionGroup);
};

class SavedTab : public TabShell, public SaveRestoreRecord {
 public:
  static constexpr int kListCommand = 26522;
  static constexpr int kLoadCommand = 26536;
  static constexpr int kInfoLines = 4;
  static constexpr int kFirstInfoText = 26531;
  static constexpr int kDeleteQuestion = 29241;
  static constexpr int kCaption = 24000;
  // Told when the file could not be deleted.
  static constexpr int kDeleteFailed = 26548;

  // What tells the two pages apart.
  struct Kind {
    int listHeading;
    int panelHeading;
    CRect listRect;
    int listPoints;
    int listHelp;
    int deleteCommand;
    int deleteHelp;
    int loadCaption;
    int loadHelp;
    // The button labels get the white of the texts explicitly.
    bool whiteLabels;
    const char* extension;
    // The reserved record shots head the list.
    bool recordShotsFirst;
    // A loaded saved game marks the kernel's game as loaded; a shot does not.
    bool marksLoadedGame;
  };
  static const Kind kSavedGames;
  static const Kind kSavedShots;

  SavedTab(CAnimatedDisplayShell* owner, const RECT& rect) : SavedTab(owner, rect, kSavedGames) {}
  ~SavedTab() override;

  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // The load: hands the previewed file to the kernel and closes the book
  // with the load-game screen; false when it goes no further.
  virtual bool OnNext();
  virtual void FillFileList();
  // Describes the game of the settings, or, with null, reports the failed
  // preview and shows the placeholder lines.
  virtual void ShowFileInfo(CGameSettings* settings);
  // Previews the selected file.
  virtual void OnSelectFile();
  // Asks, deletes the selected file and lists the folder again.
  void DeleteSelectedFile();

  const Kind& GetKind() const { return mKind; }
  CListBoxShell* GetFileList() const { return mFileList; }
  CHighlightBtnShell* GetDeleteButton() const { return mDeleteButton; }
  CHighlightBtnShell* GetLoadButton() const { return mLoadButton; }
  AnimatedText* GetListHeading() const { return mTexts[kListHeadingText]; }
  AnimatedText* GetPanelHeading() const { return mTexts[kPanelHeadingText]; }
  AnimatedText* GetInfoLine(int line) const { return mTexts[kFirstLineText + line]; }
  ShowAnimate* GetPanelPicture() const { return mPanel; }

 protected:
  SavedTab(CAnimatedDisplayShell* owner, const RECT& rect, const Kind& kind);

 private:
  enum TextIndex { kListHeadingText, kPanelHeadingText, kFirstLineText, kTextCount = kFirstLineText + kInfoLines };

  CHighlightBtnShell* NewButton(int command, int caption, int x, int help);
  void SetInfoLine(int line, const char* value);
  void BlankInfoLines(const char* courseValue);
  void EnableButtons(bool enabled);
  // The selected line as listed; false when no line is selected.
  bool SelectedName(CString& name) const;

  const Kind& mKind;
  AnimatedText* mTexts[kTextCount];
  CListBoxShell* mFileList;
  ShowAnimate* mPanel;
  CHighlightBtnShell* mDeleteButton;
  CHighlightBtnShell* mLoadButton;
};

class ReplaysTab : public SavedTab {
 public:
  ReplaysTab(CAnimatedDisplayShell* owner, const RECT& rect) : SavedTab(owner, rect, kSavedShots) {}
};
