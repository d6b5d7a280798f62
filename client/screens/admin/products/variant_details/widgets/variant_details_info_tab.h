#pragma once
// The variant page's "Details" tab: a "Details" card (name, SKU, bar code, description, base unit
// and one option row per active variant type), a "Pricing" card (price, installment, wholesale
// with the store's setting, the read-only cost) and the timestamps; with desktop chrome a picture
// card comes first (beside the cards from 820 px of tab width, above them below that). Admins and
// managers edit every field but the cost in place, one key per PATCH; everyone else reads the same
// rows as text. The tab holds no data: it shows the controller's values and calls its writes.
//
// The rows are built once per shape (layout, rights, wholesale, the variant types) and updated in
// place on every other change, so an editor that is open (or waiting for its save) survives the
// controller's busy flags and the reload after a save.
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "screens/admin/variant_details_common/widgets/variant_info_rows.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/catalog/variant_picture_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

class QLabel;
class QScrollArea;

namespace tavoro {

class VariantDetailsController;

class VariantDetailsInfoTab : public QWidget {
  Q_OBJECT
 public:
  enum class View { skeleton, error, notFound, content };

  explicit VariantDetailsInfoTab(VariantDetailsController* controller, QWidget* parent = nullptr);
  ~VariantDetailsInfoTab() override;

  static constexpr int labelWidth = 130;
  static constexpr int sideBySideWidth = 820;

  static QString _money(std::optional<double> amount);
  static std::optional<QString> _validatePrice(const QString& text);
  static std::optional<QString> _validateOptionalPrice(const QString& text);
  // The variant's current value of `type` (the first option pointing to a live value of it).
  static std::optional<ProductVariantValue> _selectedOptionValue(const ProductVariantType& type,
                                                                 const std::optional<Variant>& variant);
  // The type's live values whose text holds the trimmed, lower-cased query. No request.
  static QList<ProductVariantValue> _searchTypeValues(const ProductVariantType& type, const QString& query);
  // "Option" for a type without a name.
  static QString _typeLabel(const ProductVariantType& type);

  View view() const { return _view; }
  // The row of that label (an EditableDetailRow for editors, a LabeledDetailRow for readers).
  QWidget* row(const QString& label) const;
  QStringList rowLabels() const;
  // Desktop chrome only (null otherwise).
  QWidget* pictureCard() const { return _pictureCard; }
  QWidget* cardsColumn() const { return _cards; }
  bool pictureBesideCards() const { return _besideCards; }
  QWidget* pictureDeleteButton() const { return _pictureCard ? _pictureCard->deleteButton() : nullptr; }
  QWidget* pictureCameraButton() const { return _pictureCard ? _pictureCard->cameraButton() : nullptr; }
  QLabel* pictureHint() const { return _pictureCard ? _pictureCard->hintLabel() : nullptr; }

 public slots:
  // Re-reads the controller: a new shape rebuilds, otherwise the rows are updated in place.
  void refreshView();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Shape {
    View view = View::skeleton;
    bool desktop = false;
    bool wide = false;
    bool canManage = false;
    bool wholesale = false;
    QStringList typeIds;
    bool operator==(const Shape&) const = default;
  };
  Shape _currentShape() const;
  void _rebuild(const Shape& shape);
  void _update();
  QWidget* _buildContent(const Shape& shape);
  QWidget* _buildDetailsCard(const Shape& shape);
  QWidget* _buildPricingCard(const Shape& shape);
  QWidget* _buildTimesCard();
  void _buildPictureCard(const Shape& shape);
  void _updatePicture();
  void _tapPicture();
  bool _editorsEnabled() const;
  QCoro::Task<void> _patch(Json fields);

  QPointer<VariantDetailsController> _ctrl;
  QWidget* _body = nullptr;
  std::optional<Shape> _shape;
  View _view = View::skeleton;
  VariantInfoRows _rows;
  VariantPictureCard* _pictureCard = nullptr;
  QWidget* _cards = nullptr;
  bool _besideCards = false;
  bool _refreshQueued = false;
};

}  // namespace tavoro
