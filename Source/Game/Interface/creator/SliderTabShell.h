#pragma once
// The creator's slider pages (head, body, face): every slider drives one morph feature of the
// golfer and keeps its position as one byte, per cent of its travel, in the page's block of the
// creator file. The pages lay out their sliders in groups; each group's features take consecutive
// bytes from the group's first byte.
#include <cstdint>
#include <span>
#include <vector>

#include "Mfc/CRect.h"
#include "creator/CharacterViewTabShell.h"

class CButtonShell;
class CPlayerScrollBarShell;
class CRadioButtonShell;

// p moved by a random amount of at most 10 either way, kept to 0..100.
int JitterPercent(int percent);
// One of 0, 0.01, ... (limit - 1) / 100.
float RandomFraction(int limit);
// Half the time below split / 100, half from there up to 0.99; 1.0 never.
float RandomSplitFraction(int split);

namespace CreatorSliders {

// The byte of the far end of a slider.
constexpr std::uint8_t kHighestByte = 100;

// A slider position as its byte: rounded on the single-precision value as it stands.
std::uint8_t ByteOfPosition(float position);
// A byte as a position; bytes above 100 (a damaged or foreign file) stand for 1.
float PositionOfByte(std::uint8_t byte);
// A value the golfer's body gives (0 to 1), truncated.
std::uint8_t ByteOfBodyValue(float value);

struct SliderGroup {
  int firstFeature;
  int count;
  int firstByte;
  int firstLabel;
  int firstHelp;
};

}  // namespace CreatorSliders

class SliderTabShell : public CharacterViewTabShell {
 public:
  static constexpr int kSubPageOwn = 31780;
  static constexpr int kSubPageSecond = 31781;

  SliderTabShell(CAnimatedDisplayShell* owner, const RECT& rect, std::span<const CreatorSliders::SliderGroup> groups);

  // 2110 and 1043 from a slider go on to the creator at once; 1042 does nothing.
  bool Process() override;
  // 1 stores every slider's byte; 2 reads the golfer's body, lets the page replace some bytes,
  // then sets the thumbs; kKeepLook reads the body and sets the thumbs; anything else sets the
  // thumbs from the block (the golfer is not changed).
  void SerializeBlock(int mode, unsigned char* block) override;
  // Every slider's byte is a position, 0 to 100.
  bool HoldsValidBlock(const unsigned char* block) const override;

  // The slider of a feature of the page; null for another feature.
  CPlayerScrollBarShell* SliderOf(int feature) const;
  const std::vector<CPlayerScrollBarShell*>& GetSliders() const { return mSliders; }
  int GetCurrentPage() const { return mCurrentPage; }
  CRadioButtonShell* GetSubPageButton(int id) const { return id == kSubPageSecond ? mSecondSub : mOwnSub; }

 protected:
  // The page's replacements of a first edit (the bytes already hold the body's values).
  virtual void AdjustFirstEdit(unsigned char* /*block*/) {}
  // For a woman the row does not advance after this feature's slider.
  virtual bool SharesNextRow(int /*feature*/) const { return false; }

  bool IsMale();
  // The panel picture beside the viewer.
  void BuildPanel();
  CRadioButtonShell* NewPageButton(int id, CPoint at, bool selected, int help, CButtonShell** group);
  // The two sub-page buttons, the own one selected.
  void BuildSubPageButtons();
  void ShowSubPageButtons(bool shown);
  // Every group's sliders, hidden at 0.5 as children of the screen.
  void BuildSliders();
  void SetRandomizeHelp(int help);
  // The group's first shown sliders shown, the rest hidden, then the removed ones taken off
  // the screen.
  void ShowGroup(int group, int shown, std::span<const int> removed = {});
  void HideGroup(int group);
  void HideAllSliders();
  // The group's sliders by their index within it.
  CPlayerScrollBarShell* GroupSlider(int group, int index) const;
  int GroupSize(int group) const { return mGroups[static_cast<std::size_t>(group)].count; }
  void PostToScreen(int command);

  int mCurrentPage = 0;
  CRadioButtonShell* mOwnSub = nullptr;
  CRadioButtonShell* mSecondSub = nullptr;
  CButtonShell* mSelectedSub = nullptr;

 private:
  std::span<const CreatorSliders::SliderGroup> mGroups;
  std::vector<CPlayerScrollBarShell*> mSliders;
  // Index of each group's first slider in mSliders.
  std::vector<std::size_t> mGroupStart;
};
