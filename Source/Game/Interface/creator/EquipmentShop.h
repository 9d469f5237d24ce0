#pragma once
// The pro shop of a career golfer: four modal pop-ups over the creator, one per kind of goods
// (shafts, club heads, balls, clubs). Each lists what the golfer does not own yet, with its price;
// buying takes the price from the purse at once, sets the item's ownership bit and closes with a
// result that the Equipment page receives as a command.
#include <memory>
#include <span>
#include <vector>

#include "model/players/CareerPlayer.h"
#include "shell/DialogScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;
class ComboBoxShell;
class TextInfo;

// One row of a pop-up's list. The name text id is also what a purchase finds the item's bit by.
struct EquipmentShopItem {
  int nameTextId;
  int price;  // whole dollars
  int descriptionTextId;
};

// The exit code a pop-up closes with; its parent receives it as a command.
enum EquipmentShopResult : int {
  SHOP_SHAFT_CANCELLED = 101,
  SHOP_SHAFT_BOUGHT = 102,
  SHOP_HEAD_CANCELLED = 103,
  SHOP_HEAD_BOUGHT = 104,
  SHOP_BALL_CANCELLED = 105,
  SHOP_BALL_BOUGHT = 106,
  SHOP_CLUB_BOUGHT = 107,
};

// One item for sale and the ownership bit it sets.
struct EquipmentShopEntry {
  EquipmentShopItem item;
  EquipmentOwnershipFlags bit;
};

// What a pop-up sells: its catalogue, the text of its category and the results it closes with
// (0: none).
struct EquipmentShopGoods {
  std::span<const EquipmentShopEntry> catalogue;
  int categoryTextId = 0;
  int cancelledResult = 0;
  int boughtResult = 0;
};

class CBuyEquipmentPopup : public CDialogScreen {
 public:
  static constexpr int kListCommand = 29411;
  static constexpr int kCancelCommand = 29412;
  static constexpr int kBuyCommand = 29413;
  static constexpr int kRowFormat = 32169;
  static constexpr int kNoMoneyText = 31678;

  explicit CBuyEquipmentPopup(CShell* owner, const EquipmentShopGoods& goods = {});
  ~CBuyEquipmentPopup() override;

  void Start() override;
  bool Process() override;
  bool OnCancel() override;

  // Takes the selected item's price from the purse, marks it owned and closes. False, the pop-up
  // left open and nothing bought, when the purse is short or no item is selected.
  virtual bool Buy();
  virtual void FillItems() { FillFrom(mGoods.catalogue); }
  virtual void MarkOwned() { MarkOwnedFrom(mGoods.catalogue); }
  virtual void AddItem(int nameTextId, int price, int descriptionTextId);

  // The description of that row; no row (or one past the list) leaves it as it is.
  void ShowDescription(int row);

  const std::vector<std::unique_ptr<EquipmentShopItem>>& GetItems() const { return mItems; }
  ComboBoxShell* GetList() const { return mList; }
  AnimatedText* GetDescription() const { return mDescription; }
  AnimatedText* GetCategoryLabel() const { return mCategoryLabel; }
  CHighlightBtnShell* GetBuyButton() const { return mBuyButton; }
  CHighlightBtnShell* GetCancelButton() const { return mCancelButton; }

 protected:
  // The subclasses' FillItems and MarkOwned over their part of the catalogue.
  void FillFrom(std::span<const EquipmentShopEntry> catalogue);
  void MarkOwnedFrom(std::span<const EquipmentShopEntry> catalogue);
  void SetCategory(int textId);
  // The item of the list's selected row; null without one.
  const EquipmentShopItem* SelectedItem();

  std::vector<std::unique_ptr<EquipmentShopItem>> mItems;
  CareerPlayer* mCareer = nullptr;
  Animate* mPanel = nullptr;
  AnimatedText* mTitle = nullptr;
  AnimatedText* mCategoryLabel = nullptr;
  AnimatedText* mDescription = nullptr;
  CHighlightBtnShell* mCancelButton = nullptr;
  CHighlightBtnShell* mBuyButton = nullptr;
  ComboBoxShell* mList = nullptr;

 private:
  AnimatedText* AddText(TextInfo* info);

  EquipmentShopGoods mGoods;
  CHighlightBtnShell* AddButton(int command, int x);
};

class CBuyShaftPopup : public CBuyEquipmentPopup {
 public:
  static const EquipmentShopEntry kCatalogue[2];
  explicit CBuyShaftPopup(CShell* owner);
};

class CBuyClubHeadPopup : public CBuyEquipmentPopup {
 public:
  static const EquipmentShopEntry kCatalogue[2];
  explicit CBuyClubHeadPopup(CShell* owner);
};

class CBuyBallPopup : public CBuyEquipmentPopup {
 public:
  static const EquipmentShopEntry kCatalogue[2];
  explicit CBuyBallPopup(CShell* owner);
};

// Its cancel sets no result: the page merely refreshes the club boxes on a 107 left by a refused
// purchase.
class CBuyClubPopup : public CBuyEquipmentPopup {
 public:
  static const EquipmentShopEntry kCatalogue[9];
  explicit CBuyClubPopup(CShell* owner);
};
