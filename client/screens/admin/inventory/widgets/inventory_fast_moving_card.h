// The phone card of one "Fast Moving" row: picture with the rank pill, title with the information
// icon, SKU, brand and category, "Total Out: " and the quantity with its unit, and the low /
// out-of-stock ribbon. A tap anywhere but the icon runs the card's action.
#pragma once

#include "screens/admin/inventory/widgets/inventory_thumb_card.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/models/inventory_models.h"

namespace tavoro {

class InventoryFastMovingCard : public InventoryThumbCard {
  Q_OBJECT
 public:
  InventoryFastMovingCard(const FastMovingItem& item, const QColor& accentColor, const QColor& titleColor,
                          const QColor& mutedColor, std::function<void()> onTap = {}, QWidget* parent = nullptr);

  const FastMovingItem& item() const { return _item; }
  QLabel* totalOutLabel() const { return _totalOut; }
  QLabel* rankLabel() const { return _rank; }

  // The product name ("Product" when blank) when it equals the variant name ("Unnamed Variant"
  // when blank), else the product label of both.
  static QString titleFor(const FastMovingItem& item);
  // "Total Out: " + the display quantity in bold + " " + the unit label when there is one.
  static QString totalOutHtml(const FastMovingItem& item);
  // The details sheet's rows (blank ones are dropped by the sheet).
  static CatalogDetailFields detailFields(const FastMovingItem& item);

 protected:
  void tapAt(QPoint pos) override;
  void openDetails() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  FastMovingItem _item;
  std::function<void()> _onTap;
  QLabel* _totalOut = nullptr;
  QLabel* _rank = nullptr;
};

}  // namespace tavoro
