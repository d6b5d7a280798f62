/*
 * Makes rows whose text comes from closures instead of stored values: the first read fills the
 * widget, and an updater kept for it repeats the read when `update` runs. The row makers go
 * through `watch` and then `remember`, so updaters, label lookup and label order fill up together
 * and `clear` empties all three. Nothing here deletes a row; the map holds bare pointers, so a
 * lookup is good only while the widgets of the last build live.
 */
#include "screens/admin/variant_page/widgets/variant_info_rows.h"

#include "app/config/colors_config.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavoro {

QColor VariantInfoRows::mutedColour() { return ColorsConfig::dynamicTextSecondary(); }

void VariantInfoRows::clear() {
  _updaters.clear();
  _rows.clear();
  _order.clear();
}

void VariantInfoRows::update() const {
  for (const auto& updater : _updaters) updater();
}

QWidget* VariantInfoRows::remember(const QString& label, QWidget* row) {
  // Two rows of one label (two variant types of one name) both stay; the lookup finds the first.
  if (!_rows.contains(label)) _rows.insert(label, row);
  _order << label;
  return row;
}

QWidget* VariantInfoRows::plain(const QString& label, std::function<QString()> text) {
  auto* plain = new LabeledDetailRow(label, text(), ColorsConfig::dynamicTextPrimary(), mutedColour(),
                                     LabeledDetailRowOptions{.labelWidth = labelWidth});
  QPointer<LabeledDetailRow> guard(plain);
  // The updater can outlive its row until `clear` runs; the guard then turns it into a no-op.
  watch([guard, text] {
    if (guard) guard->valueView()->setText(text());
  });
  return remember(label, plain);
}

QWidget* VariantInfoRows::text(const QString& label, std::function<EditInPlaceDialogFieldParams()> params,
                               std::function<QString()> readOnly, bool canEdit) {
  if (!canEdit) return plain(label, std::move(readOnly));
  EditInPlaceDialogFieldParams first = params();
  // Read before `first` is moved into the field, since afterwards its contents can't be relied on.
  const QString firstKey = editInPlaceShownKey(first);
  auto* field = new EditInPlaceDialogField(std::move(first));
  watch(editInPlaceFieldUpdater(field, params, firstKey));
  return remember(label, new EditableDetailRow(label, field, mutedColour(), labelWidth));
}

QString VariantInfoRows::plainText(const QString& label) const {
  // The cast gives null for an unknown label as well as for an editor row.
  auto* plain = qobject_cast<LabeledDetailRow*>(_rows.value(label));
  return plain ? plain->valueView()->text() : QString();
}

void placeVariantPicture(QVBoxLayout* outer, QWidget* picture, QWidget* cards, bool beside) {
  if (beside) {
    auto* row = new QHBoxLayout();
    row->setSpacing(16);
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(cards, 1);
    outer->addLayout(row);
  } else {
    outer->addWidget(picture, 0, Qt::AlignHCenter);
    outer->addWidget(cards);
  }
}

void tapVariantPicture(QWidget* context, const Variant& variant, const std::function<void()>& upload) {
  const QString url = variant.completeThumbnailUrl();
  // A URL of blanks only counts as no picture and leads to `upload`.
  if (!url.trimmed().isEmpty()) showZoomableImageViewer(context, url, variant.name.value_or(QString()));
  else if (upload) upload();
}

QWidget* variantInfoStack(const QList<QWidget*>& widgets, int spacing) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  for (QWidget* w : widgets) column->addWidget(w);
  return box;
}

}  // namespace tavoro
