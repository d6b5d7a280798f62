/*
 * Builds the serial entry dialog and opens it as an awaitable overlay. show() wraps the sheet in a
 * dialog surface and suspends until the route closes. While it is open, edits to the field run
 * _refresh(), which parses the text and rewrites the note and the counter. Save parses the same
 * text once more and closes the route with the list, while Cancel and the close mark close it with
 * no value. The sheet works on its own copy of the line and changes no stock data itself.
 */
#include "screens/admin/inventory/restock/widgets/restock_serials_sheet.h"

#include "app/config/colors_config.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/label_factory.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

// A given count of 0 or less is treated like a missing one, so a caller that passes 0 still gets
// the figure worked out from the line.
qint64 restockSerialsExpected(std::optional<qint64> given, const RestockItem& line) {
  if (given && *given > 0) return *given;
  return line.expectedSerialCount();
}

// Below 1 there is no count worth quoting, so the wording drops the "(currently ...)" part instead
// of showing a zero.
QString restockSerialsNote(qint64 expected) {
  if (expected < 1) {
    return QStringLiteral(
        "Optional. One serial per line. Saving with serials updates quantity to the serial count. Clear the field to skip.");
  }
  return QStringLiteral(
             "Optional. One serial per line. Saving with serials updates quantity to the serial count (currently %1). "
             "Clear the field to skip.")
      .arg(expected);
}

// With 3 typed and 5 expected this gives "3 serials · qty will become 3"; with 5 and 5 just "5
// serials". An expected count of 0 means unknown, so no change of quantity is announced then.
QString restockSerialsCounter(int count, qint64 expected) {
  if (count < 1) return QStringLiteral("Leave empty to skip serials");
  QString text = QString::number(count) + (count == 1 ? QStringLiteral(" serial") : QStringLiteral(" serials"));
  if (expected >= 1 && expected != count) text += QStringLiteral(" \u00b7 qty will become ") + QString::number(count);
  return text;
}

RestockSerialsSheet::RestockSerialsSheet(std::optional<qint64> expectedCount, const RestockItem& line, QWidget* parent)
    : QWidget(parent), _given(expectedCount), _line(line) {
  setObjectName(QStringLiteral("restock_serials_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(12);

  auto* header = new QHBoxLayout();
  _title = makeLabel(line.serialNumbers.isEmpty() ? QStringLiteral("Add serials") : QStringLiteral("Edit serials"),
                     LabelStyle(17, QFont::Bold), this, QStringLiteral("restock_serials_title"));
  header->addWidget(_title, 1);
  QToolButton* close = makeSheetCloseButton(this, QStringLiteral("restock_serials_close"));
  // Closing without a value is what lets the awaiting caller tell "leave the serials alone" from
  // Save on an empty field, which hands over an empty list.
  connect(close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  header->addWidget(close);
  column->addLayout(header);

  // The line: picture, product and variant.
  auto* item = new QHBoxLayout();
  item->setSpacing(10);
  const QString url = line.variant.completeThumbnailUrl();
  auto* thumb = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url), line.productName(),
                                     QVariant(line.variantId()), 40.0, 8);
  thumb->setFixedSize(40, 40);
  item->addWidget(thumb);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(makeLabel(line.productName(), LabelStyle(14, QFont::DemiBold), this, QStringLiteral("restock_serials_product")));
  QString second = line.variantLineLabel();
  const QString sku = line.variant.sku.value_or(QString()).trimmed();
  // The SKU is left out when the variant label is already that same text, so it does not appear
  // twice on the line.
  if (!sku.isEmpty() && sku != second) second += QStringLiteral(" \u00b7 SKU: ") + sku;
  texts->addWidget(makeLabel(second, LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), this,
                             QStringLiteral("restock_serials_variant")));
  item->addLayout(texts, 1);
  column->addLayout(item);

  _note = makeLabel(QString(), LabelStyle(12).wrapped(), this, QStringLiteral("restock_serials_note"));
  _note->setContentsMargins(10, 8, 10, 8);
  // The tint set on the Window role shows only because the label is told to fill its own
  // background.
  _note->setAutoFillBackground(true);
  QPalette tinted = _note->palette();
  tinted.setColor(QPalette::Window, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08));
  _note->setPalette(tinted);
  column->addWidget(_note);

  _field = new FormInput(QStringLiteral("Serial numbers"), this);
  _field->setSemanticsIdentifier(QStringLiteral("restock_serials_field"));
  _field->setHint(QStringLiteral("One per line (or comma-separated)"));
  _field->setMultiline(true);
  _field->setMaxLines(8);
  // The stored serials go in before the change callback is attached. _refresh() writes to
  // _counter, which is still null at this point.
  _field->setText(line.serialNumbers.join(u'\n'));
  _field->setOnChanged([this](const QString&) { _refresh(); });
  column->addWidget(_field, 1);

  _counter = makeLabel(QString(), LabelStyle(12, QFont::DemiBold), this, QStringLiteral("restock_serials_counter"));
  column->addWidget(_counter);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { closeRouteOf(this); }, this);
  cancel->setObjectName(QStringLiteral("restock_serials_cancel"));
  cancel->setButtonWidth(AppButtonMetrics::fillWidth);
  _save = new PrimaryButton(QStringLiteral("Save"), [this] { _submit(); }, this);
  kit::setDefaultAction(_save);
  _save->setSemanticsIdentifier(QStringLiteral("restock_serials_save"));
  _save->setButtonWidth(AppButtonMetrics::fillWidth);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(_save, 1);
  column->addLayout(buttons);
  // The note and the counter were made with empty text, so this first call fills them, once the
  // widgets it touches exist.
  _refresh();
}

// Runs on each edit and once at the end of construction. The expected count does not depend on the
// typing; only the parsed count moves.
void RestockSerialsSheet::_refresh() {
  const qint64 expected = restockSerialsExpected(_given, _line);
  _note->setText(restockSerialsNote(expected));
  // Counted with the parser that _submit() uses, so the number shown is the size of the list that
  // Save would hand over.
  const int count = int(parseSerialNumbersText(_field->text()).size());
  _counter->setText(restockSerialsCounter(count, expected));
  setLabelColor(_counter, count < 1 ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicPrimary());
}

// The type held in the std::any has to match the QStringList that show() registers with the route
// and awaits.
void RestockSerialsSheet::_submit() { closeRouteOf(this, std::any(parseSerialNumbersText(_field->text()))); }

// The line is taken by value, so the coroutine owns its copy whatever the caller does with the
// original while the dialog is being opened.
QCoro::Task<std::optional<QStringList>> RestockSerialsSheet::show(QWidget* context, std::optional<qint64> expectedCount,
                                                                  RestockItem line) {
  auto* surface = new DialogSurface();
  auto* layout = new QVBoxLayout(surface);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RestockSerialsSheet(expectedCount, line, surface));
  // Held through a QPointer because the route is a QObject that can be destroyed on its own, and a
  // raw pointer would then dangle.
  QPointer<OverlayRoute> route = openCenteredDialog(
      context, surface,
      DialogSize{.width = dialogWidth, .maxHeight = dialogMaxHeight, .windowMargin = 24, .barrierDismissible = false},
      std::type_index(typeid(QStringList)));
  co_return co_await awaitOverlayValue<QStringList>(route);
}

}  // namespace tavoro
