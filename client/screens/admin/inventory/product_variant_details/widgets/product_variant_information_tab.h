// The variant's details tab over a `ProductVariantDetailsController`, read only here: a skeleton
// while the variant loads, "Variant not found" when none came, else the "Details", "Pricing" and
// "Stock" cards ("Stock Cost" only with `canViewStockCost`). It rebuilds when the controller
// changes. The variant stock details page grows it into the editable tab.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace tavoro {

class ProductVariantDetailsController;

struct ProductVariantInformationTabOptions {
  QColor accent;
  QColor text;
  QColor muted;
  bool canViewStockCost = false;
  bool canManage = false;
  bool showImageCard = false;
};

class ProductVariantInformationTab : public QWidget {
  Q_OBJECT
 public:
  ProductVariantInformationTab(ProductVariantDetailsController* controller, ProductVariantInformationTabOptions options,
                               QWidget* parent = nullptr);

  // "skeleton", "not_found" or "details".
  QString shownState() const { return _state; }

 private:
  void _rebuild();

  QPointer<ProductVariantDetailsController> _controller;
  ProductVariantInformationTabOptions _options;
  QWidget* _content = nullptr;
  QString _state;
};

}  // namespace tavoro
