// The variant's "Details" tab over a `ProductVariantDetailsController`: a skeleton of the cards
// while the variant loads, "Variant not found" when none came, else the "Details" card (with the
// status pill), "Pricing" ("Wholesale" only with the store's wholesale prices, "Stock Cost" only
// with `canViewStockCost`) and "Stock" (quantities in base units). With `canManage` the name,
// codes and prices are edited in place, one key per PATCH through `patchField` (blank codes and
// optional prices are sent as null); everyone else reads the same rows as text. With
// `showImageCard` (the page with desktop chrome) the picture card comes first: beside the cards
// from 820 px of width, centred above them below that.
//
// The rows are built once per shape (state, rights, wholesale, picture card and width class) and
// updated in place on every other change, so an open editor survives the controller's busy flags
// and the reload that follows a save. The variant page and the inventory sidebar both host it.
#pragma once

#include "screens/admin/variant_details_common/widgets/variant_info_rows.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace tavoro {

class ProductVariantDetailsController;
class VariantPictureCard;
struct EditInPlaceDialogFieldParams;

struct ProductVariantInformationTabOptions {
  QColor accent;
  QColor text;
  QColor muted;
  bool canViewStockCost = false;
  bool canManage = false;
  bool showImageCard = false;
  // The tab scrolls its cards itself and pulls to refresh (the page); a host that scrolls the tab
  // as a whole (the sidebar) leaves it off.
  bool scrollable = false;
};

class ProductVariantInformationTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;
  static constexpr int sideBySideWidth = 820;

  ProductVariantInformationTab(ProductVariantDetailsController* controller, ProductVariantInformationTabOptions options,
                               QWidget* parent = nullptr);

  // "skeleton", "not_found" or "details".
  QString shownState() const { return _state; }
  // The row of that label (an EditableDetailRow for editors, else a LabeledDetailRow), or null.
  QWidget* row(const QString& label) const { return _rows.row(label); }
  QStringList rowLabels() const { return _rows.labels(); }
  // The read-only text of a row (the editor's shown value for editable rows).
  QString rowText(const QString& label) const;
  QWidget* pictureCard() const;
  QLabel* pictureHint() const;
  QWidget* pictureCameraButton() const;
  bool pictureBesideCards() const { return _besideCards; }
  QScrollArea* scrollArea() const { return _scroll; }

  static std::optional<QString> _validatePrice(const QString& text);
  static std::optional<QString> _validateOptionalPrice(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Shape {
    QString state;
    bool wholesale = false;
    bool wide = false;
    bool operator==(const Shape&) const = default;
  };
  Shape _currentShape() const;
  void _refresh();
  void _rebuild(const Shape& shape);
  void _update();
  QWidget* _buildCards(bool skeleton);
  QWidget* _buildPictureCard();
  void _updatePicture();
  void _tapPicture();
  void _upload();
  QWidget* _readOnlyRow(const QString& label, std::function<QString()> value);
  QWidget* _editorRow(const QString& label, std::function<EditInPlaceDialogFieldParams()> params,
                      std::function<QString()> readOnly);

  QPointer<ProductVariantDetailsController> _controller;
  ProductVariantInformationTabOptions _options;
  QWidget* _content = nullptr;
  QScrollArea* _scroll = nullptr;
  std::optional<Shape> _shape;
  QString _state;
  bool _skeletonRows = false;
  VariantInfoRows _rows;
  VariantPictureCard* _pictureCard = nullptr;
  bool _besideCards = false;
  bool _refreshQueued = false;
};

}  // namespace tavoro
