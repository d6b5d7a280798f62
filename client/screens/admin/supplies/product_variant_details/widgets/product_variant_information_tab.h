#pragma once
// The supply variant page's "Details" tab: a "Details" card (name, supply, supply code, SKU,
// description, base unit, the status pill), a "Cost" card (the stock cost; not for cashiers) and a
// "Stock" card (availability, quantity, reserved, available); with desktop chrome a picture card
// too (beside the cards from 820 px of tab width, above them below that). Editors change the name,
// SKU, description and base unit in place, one key per PATCH; everyone else reads the same rows
// as text. The tab holds no data: it shows the controller's values and calls its writes.
//
// The rows are built once per shape (view, layout, rights) and updated in place otherwise, so an
// open editor survives the controller's busy flags and the reload after its save. A save that did
// not go through keeps its editor open with the typed text.
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "screens/admin/variant_details_common/widgets/variant_info_rows.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/catalog/variant_picture_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

class QLabel;

namespace tavoro::supplies {

class ProductVariantDetailsController;

class ProductVariantInformationTab : public QWidget {
  Q_OBJECT
 public:
  enum class View { loading, notFound, content };

  explicit ProductVariantInformationTab(ProductVariantDetailsController* controller, QWidget* parent = nullptr);
  ~ProductVariantInformationTab() override;

  static constexpr int labelWidth = 130;
  static constexpr int sideBySideWidth = 820;
  static constexpr int besideCardWidth = 300;
  static constexpr int aboveCardWidth = 320;

  // What stands in while the first load runs: SKU "SKU-000", "Loading variant", "Active".
  static Variant placeholderVariant();
  // The currency text of an amount, "-" without one.
  static QString _money(std::optional<double> amount);

  View view() const { return _view; }
  // The row of that label (an EditableDetailRow for editors, a LabeledDetailRow for readers).
  QWidget* row(const QString& label) const { return _rows.row(label); }
  QStringList rowLabels() const { return _rows.labels(); }
  // The read-only text of a row (readers, or the rows nobody edits); empty for an editor row.
  QString rowText(const QString& label) const;
  QWidget* costCard() const { return _costCard; }
  // With desktop chrome only (null otherwise).
  QWidget* pictureCard() const { return _pictureCard; }
  QWidget* pictureCameraButton() const { return _pictureCard ? _pictureCard->cameraButton() : nullptr; }
  QLabel* pictureHint() const { return _pictureCard ? _pictureCard->hintLabel() : nullptr; }
  bool pictureBesideCards() const { return _besideCards; }

 public slots:
  // Re-reads the controller: a new shape rebuilds, otherwise the rows are updated in place.
  void refreshView();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Shape {
    View view = View::loading;
    bool desktop = false;
    bool wide = false;
    bool canEdit = false;
    bool showCost = false;
    bool operator==(const Shape&) const = default;
  };
  Shape _currentShape() const;
  void _rebuild(const Shape& shape);
  void _update();
  QWidget* _buildContent(const Shape& shape);
  QWidget* _buildDetailsCard(const Shape& shape);
  QWidget* _buildCostCard();
  QWidget* _buildStockCard();
  void _buildPictureCard(const Shape& shape);
  void _updatePicture();
  void _tapPicture();
  void _startUpload();
  bool _editorsEnabled() const;
  // The variant the rows show: the loaded one, the placeholder while loading.
  const Variant& _shown() const;
  // A field save for an editor: refused while another runs, failed when nothing was saved.
  QCoro::Task<void> _save(Json body);

  QPointer<ProductVariantDetailsController> _ctrl;
  QWidget* _body = nullptr;
  std::optional<Shape> _shape;
  View _view = View::loading;
  Variant _placeholder;
  VariantInfoRows _rows;
  QWidget* _costCard = nullptr;
  VariantPictureCard* _pictureCard = nullptr;
  bool _besideCards = false;
  bool _refreshQueued = false;
  bool _stale = false;
};

}  // namespace tavoro::supplies
