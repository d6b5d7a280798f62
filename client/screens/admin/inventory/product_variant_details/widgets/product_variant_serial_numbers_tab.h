// The variant's serial-number tab, for now only its add action: "Add Serial Numbers" shows while
// the controller allows adding (`canAddSerialNumbers`) and opens `AddSerialNumbersForm` with the
// controller's missing count. The variant stock details page grows it into the full tab.
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace tavoro {

class OverlayRoute;
class ProductVariantDetailsController;

class ProductVariantSerialNumbersTab : public QWidget {
  Q_OBJECT
 public:
  explicit ProductVariantSerialNumbersTab(ProductVariantDetailsController* controller, QWidget* parent = nullptr);

  QAbstractButton* addButton() const { return _add; }
  // Opens the form while adding is allowed; null otherwise.
  OverlayRoute* _openAddSerialNumbers();

 private:
  QPointer<ProductVariantDetailsController> _controller;
  QAbstractButton* _add = nullptr;
};

}  // namespace tavoro
