#pragma once
// The wizard's read-only summary beside the step on wide desktop layouts: the product as the
// steps have filled it in so far (identity, details, specifications, variant type, first
// variant). It rebuilds whenever the model notifies.
#include <QFrame>
#include <QPointer>

#include <optional>

#include "screens/admin/products/add_product/add_product_summary_model.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class AddProductSummaryModel;

class AddProductSummaryPanel : public QFrame {
  Q_OBJECT
 public:
  explicit AddProductSummaryPanel(AddProductSummaryModel* model, QWidget* parent = nullptr);

  // The scrolled column.
  QWidget* content() const { return _content; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Rebuilds now when shown, else when next shown.
  void _onChanged();
  // Brings every card up to the model; a card is made again only when what it shows changed,
  // and the identity texts change in place.
  void _rebuild();
  // Puts `card` in the column at `slot`, in place of what stood there (deleted).
  void _replace(QWidget*& slot, QWidget* card, int index);

  QPointer<AddProductSummaryModel> _model;
  QScrollArea* _scroll = nullptr;
  QWidget* _content = nullptr;
  QVBoxLayout* _column = nullptr;
  bool _stale = false;

  QWidget* _identity = nullptr;
  QWidget* _image = nullptr;
  QLabel* _name = nullptr;
  QLabel* _code = nullptr;
  QWidget* _status = nullptr;
  QWidget* _detailsCard = nullptr;
  QWidget* _specsCard = nullptr;
  QWidget* _variantTypeCard = nullptr;
  QWidget* _variantCard = nullptr;
  // What the cards show now.
  std::optional<ProductDetailsDraft> _shownDetails;
  std::optional<ProductImageDraft> _shownImage;
  std::optional<std::optional<QString>> _shownStatus;
  std::optional<QList<ProductSpecDraft>> _shownSpecs;
  std::optional<ProductVariantTypeDraft> _shownVariantType;
  std::optional<ProductVariantDraft> _shownVariant;
};

}  // namespace tavoro
