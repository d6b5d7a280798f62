// The rows of a variant page's Details tab (a product's, an inventory variant's, a supply's): each
// row is kept by its label in the order built, and kept current by an updater, so a tab builds its
// rows once per shape and on every other change only re-reads them (an open editor survives the
// controller's busy flags and the reload after its save). A reader gets the value as text, an
// editor the in-place field. With `placeVariantPicture` the tab sets the picture card beside or
// above its cards.
#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "shared/models/variant_models.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_updater.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"

class QVBoxLayout;
class QWidget;

namespace tavoro {

class VariantInfoRows {
 public:
  static constexpr int labelWidth = 130;

  // Forgets every row and updater (the tab's body is being rebuilt).
  void clear();
  // Runs every updater.
  void update() const;
  // Keeps `updater` running with every update.
  void watch(std::function<void()> updater) { _updaters.push_back(std::move(updater)); }
  // Keeps `row` under `label`.
  QWidget* remember(const QString& label, QWidget* row);

  // A read-only row showing `text()`.
  QWidget* plain(const QString& label, std::function<QString()> text);
  // An in-place text editor for editors, else the read-only text.
  QWidget* text(const QString& label, std::function<EditInPlaceDialogFieldParams()> params,
                std::function<QString()> readOnly, bool canEdit);
  // An in-place search picker (editors only).
  template <typename T>
  QWidget* picker(const QString& label, std::function<EditInPlaceSearchPickerFieldParams<T>()> params) {
    auto first = params();
    const QString firstKey = editInPlaceShownKey(first);
    auto* field = new EditInPlaceSearchPickerField<T>(std::move(first));
    watch(editInPlaceFieldUpdater(field, params, firstKey));
    return remember(label, new EditableDetailRow(label, field, mutedColour(), labelWidth));
  }

  QWidget* row(const QString& label) const { return _rows.value(label); }
  QStringList labels() const { return _order; }
  // The read-only text of a row; empty for an editor row.
  QString plainText(const QString& label) const;

 private:
  static QColor mutedColour();

  std::vector<std::function<void()>> _updaters;
  QMap<QString, QWidget*> _rows;
  QStringList _order;
};

// Lays the picture card and the cards into `outer`: side by side when `beside` (the picture on top
// of its column), else the picture centred above the cards.
void placeVariantPicture(QVBoxLayout* outer, QWidget* picture, QWidget* cards, bool beside);
// A tap on the variant's picture: the zoomed image when it has one, else `upload` (which checks
// the rights itself).
void tapVariantPicture(QWidget* context, const Variant& variant, const std::function<void()>& upload);
// The cards (or rows) one under another in a column without margins.
QWidget* variantInfoStack(const QList<QWidget*>& widgets, int spacing);

}  // namespace tavoro
