/*
 * Turns typed or pasted text into a list of serial numbers and sends it through the variant's
 * controller, for one lot or for the variant as a whole. The counters, the validator and the save
 * all run the text through `parse`, so they agree on what counts as one serial. The limit comes
 * from `_maxAllowed`, which follows the chosen lot, and `setChosenStock` keeps the picker, that
 * lot and the counters in step. `open` builds the form inside a modal scaffold and links the two;
 * `show` waits on that route, which `_save` closes with true after a successful add.
 */
#include "screens/admin/inventory/widgets/add_serial_numbers_form.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QColor kAddSerialsGrey = QColor::fromRgba(0xFF757575);
const QColor kAddSerialsRed = QColor::fromRgba(0xFFE53935);

// Only a count of exactly 1 stays singular: 1 gives "1 unit", while 0 gives "0 units" and 3 gives
// "3 units".
QString addSerialsPlural(qint64 count, const QString& word) {
  return QString::number(count) + QLatin1Char(' ') + word + (count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

QStringList AddSerialNumbersForm::parse(const QString& text) {
  // All separators become line breaks first, so one split is enough: "A1, a1;B2" turns into the
  // lines "A1", " a1" and "B2" and yields A1 and B2.
  QString unified = text;
  unified.replace(QLatin1Char(','), QLatin1Char('\n')).replace(QLatin1Char(';'), QLatin1Char('\n'));
  QStringList serials;
  QSet<QString> seen;
  for (const QString& piece : unified.split(QLatin1Char('\n'))) {
    // Trimming also removes the carriage return that pasted text with Windows line ends leaves on
    // a piece.
    const QString serial = piece.trimmed();
    if (serial.isEmpty()) continue;
    // The lower-case form serves only for the comparison; the spelling typed first is what gets
    // sent.
    const QString key = serial.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    serials << serial;
  }
  return serials;
}

std::optional<QString> AddSerialNumbersForm::_validate(const QStringList& parsed, qint64 allowed,
                                                       const std::optional<QString>& lotLabel) {
  if (parsed.isEmpty()) return QStringLiteral("Enter at least one serial number");
  // Reaching the limit exactly is fine: with 3 allowed, 3 serials pass and 4 give "Only 3 more can
  // be recorded for this variant".
  if (parsed.size() > allowed)
    return QStringLiteral("Only ") + QString::number(allowed) + QStringLiteral(" more can be recorded ") +
           (lotLabel ? QStringLiteral("on ") + *lotLabel : QStringLiteral("for this variant"));
  return std::nullopt;
}

QList<ProductStockEntry> AddSerialNumbersForm::_openStocks(const QList<ProductStockEntry>& lots) {
  QList<ProductStockEntry> open;
  for (const ProductStockEntry& lot : lots)
    if (lot.serialRoom() > 0) open << lot;
  return open;
}

QString AddSerialNumbersForm::_stockLabel(const ProductStockEntry& lot) {
  const QString code = lot.code.value_or(QString()).trimmed();
  return code.isEmpty() ? QStringLiteral("Lot") : code;
}

QString AddSerialNumbersForm::_stockSubtitle(const ProductStockEntry& lot) {
  // The larger of the two quantities is taken as the slot count, so a lot that has shrunk keeps
  // its starting size here: quantity 4, initial quantity 10 and room for 2 read "2 of 10 slots
  // open".
  const qint64 capacity = std::max(lot.quantity, lot.initialQuantity);
  QStringList parts{QString::number(lot.serialRoom()) + QStringLiteral(" of ") + addSerialsPlural(capacity, QStringLiteral("slot")) +
                    QStringLiteral(" open")};
  if (lot.createdAt) parts << FormatHelper::date(lot.createdAt);
  if (lot.supplier) {
    const QString supplier = lot.supplier->name.value_or(QString()).trimmed();
    // A blank name is left out altogether, otherwise the joined text would end in a bare
    // separator.
    if (!supplier.isEmpty()) parts << supplier;
  }
  return parts.join(QStringLiteral(" · "));
}

QString AddSerialNumbersForm::_introText(qint64 missingCount) {
  return addSerialsPlural(missingCount, QStringLiteral("unit")) +
         QStringLiteral(" of this variant have no serial number recorded. Enter one serial per line.");
}

std::pair<QString, bool> AddSerialNumbersForm::_roomText(qint64 allowed, qint64 entered) {
  // With 3 allowed, 5 entered gives "2 too many" and the flag, while 3 entered gives "0 remaining"
  // without it.
  if (entered > allowed) return {QString::number(entered - allowed) + QStringLiteral(" too many"), true};
  return {QString::number(allowed - entered) + QStringLiteral(" remaining"), false};
}

AddSerialNumbersForm::AddSerialNumbersForm(ProductVariantDetailsController* controller, qint64 missingCount,
                                           QWidget* parent)
    : QWidget(parent), _controller(controller), _missingCount(missingCount) {
  setObjectName(QStringLiteral("add_serial_numbers_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The label is rich text for the sake of the line height, which is why the sentence is escaped
  // before it goes between the tags.
  column->addWidget(makeLabel(QStringLiteral("<div style=\"line-height:140%\">") + _introText(_missingCount).toHtmlEscaped() +
                                  QStringLiteral("</div>"),
                              LabelStyle(13).coloured(kAddSerialsGrey).wrapped().rich(), this,
                              QStringLiteral("add_serials_intro")));
  column->addSpacing(16);

  _stockPicker = new FormSearchPickerField<AddSerialStockChoice>(this);
  _stockPicker->setSemanticsIdentifier(QStringLiteral("add_serials_stock_picker"));
  _stockPicker->setLabel(QStringLiteral("Stock"));
  _stockPicker->setHint(QStringLiteral("Oldest lots first"));
  _stockPicker->setPickerTitle(QStringLiteral("Select stock"));
  _stockPicker->setRequired(false);
  _stockPicker->setClearable(true);
  _stockPicker->setShowSearch(false);
  QList<AddSerialStockChoice> choices;
  // The lots are read once, while the form is built; a controller that is already gone leaves the
  // picker empty, and the limit is then the missing count.
  for (const ProductStockEntry& lot : _openStocks(_controller ? _controller->stocks() : QList<ProductStockEntry>()))
    choices << AddSerialStockChoice{lot};
  _stockPicker->setItems(choices);
  _stockPicker->setLabelOf([](const AddSerialStockChoice& choice) { return _stockLabel(choice.lot); });
  _stockPicker->setSubLabelOf(
      [](const AddSerialStockChoice& choice) -> std::optional<QString> { return _stockSubtitle(choice.lot); });
  _stockPicker->setOnChanged([this](const std::optional<AddSerialStockChoice>& choice) {
    setChosenStock(choice ? std::optional<ProductStockEntry>(choice->lot) : std::nullopt);
  });
  column->addWidget(_stockPicker);
  column->addSpacing(12);

  _serialsCtrl = new FormInput(QStringLiteral("Serial numbers"), this);
  _serialsCtrl->setSemanticsIdentifier(QStringLiteral("add_serials_text"));
  _serialsCtrl->setHint(QStringLiteral("SN-0001\nSN-0002"));
  _serialsCtrl->setRequired(true);
  _serialsCtrl->setMultiline(true);
  _serialsCtrl->setMaxLines(6);
  _serialsCtrl->setValidator([this](const QString& text) -> std::optional<QString> {
    // The chosen lot and its room are looked up when validation runs, so changing the lot after
    // typing changes the verdict on the same text.
    return _validate(parse(text), _maxAllowed(), _stock ? std::optional<QString>(_stockLabel(*_stock)) : std::nullopt);
  });
  _serialsCtrl->setOnChanged([this](const QString&) { _updateCounters(); });
  column->addWidget(_serialsCtrl);
  column->addSpacing(8);

  auto* counters = new QHBoxLayout();
  counters->setContentsMargins(0, 0, 0, 0);
  _entered = makeLabel(QString(), LabelStyle(12).coloured(kAddSerialsGrey), this, QStringLiteral("add_serials_entered"));
  _remaining = makeLabel(QString(), LabelStyle(12, QFont::DemiBold).coloured(kAddSerialsGrey), this,
                         QStringLiteral("add_serials_remaining"));
  counters->addWidget(_entered, 1);
  counters->addWidget(_remaining);
  column->addLayout(counters);
  column->addStretch(1);
  // Has to come after the input and both labels exist, since it reads the one and writes the
  // others; it sets the opening "0 entered" text.
  _updateCounters();
}

// With a lot chosen its own room is the whole limit and the missing count plays no part; clearing
// the lot brings the missing count back.
qint64 AddSerialNumbersForm::_maxAllowed() const { return _stock ? _stock->serialRoom() : _missingCount; }

void AddSerialNumbersForm::setChosenStock(const std::optional<ProductStockEntry>& lot) {
  _stock = lot;
  // The picker is set as well because callers other than the picker may choose the lot, and both
  // must show the same one.
  _stockPicker->setValue(lot ? std::optional<AddSerialStockChoice>(AddSerialStockChoice{*lot}) : std::nullopt);
  _updateCounters();
}

void AddSerialNumbersForm::_updateCounters() {
  const qint64 entered = parse(_serialsCtrl->text()).size();
  _entered->setText(QString::number(entered) + QStringLiteral(" entered"));
  const auto [text, tooMany] = _roomText(_maxAllowed(), entered);
  _remaining->setText(text);
  // Puts the over-limit state on the label as a property too, so it can be read without comparing
  // colours.
  _remaining->setProperty("tooMany", tooMany);
  QPalette palette = _remaining->palette();
  palette.setColor(QPalette::WindowText, tooMany ? kAddSerialsRed : kAddSerialsGrey);
  _remaining->setPalette(palette);
}

void AddSerialNumbersForm::setScaffold(ResponsiveFormModalScaffold* scaffold) { _scaffold = scaffold; }

void AddSerialNumbersForm::_setBusy(bool busy) {
  _busy = busy;
  if (_scaffold) _scaffold->setBusy(busy);
}

void AddSerialNumbersForm::save() { runDetached(_save(), QStringLiteral("adding serial numbers")); }

QCoro::Task<void> AddSerialNumbersForm::_save() {
  // The form can be destroyed while the request is awaited, so this pointer is checked before any
  // member is touched afterwards.
  QPointer<AddSerialNumbersForm> self{this};
  if (_busy) co_return;
  if (!validateForm(this)) {
    // Validation messages may change the form's height, so the surrounding route lays itself out
    // again.
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  if (!_controller) co_return;
  // Nothing is awaited between the busy check and this line, so a second press of the button
  // cannot start another request.
  _setBusy(true);
  const QStringList serials = parse(_serialsCtrl->text());
  // An empty id stands for no chosen lot, meaning the serials go to the variant as a whole.
  const Id stockId = _stock ? _stock->id : Id();
  const bool added = co_await _controller->addSerialNumbers(serials, stockId);
  if (!self) co_return;
  _setBusy(false);
  // The bool inside the `std::any` must match the `bool` type that `open` registers and `show`
  // waits for. Without success the form stays open with its text, ready for another try.
  if (added) closeRouteOf(this, std::any(true));
}

OverlayRoute* AddSerialNumbersForm::open(QWidget* context, ProductVariantDetailsController* controller,
                                         qint64 missingCount) {
  // The builder lambda holds a guarded pointer, so a controller destroyed before it runs reaches
  // the form as null instead of dangling.
  QPointer<ProductVariantDetailsController> ctrl{controller};
  return ResponsiveFormModal::open(
      context,
      [ctrl, missingCount]() -> QWidget* {
        auto* form = new AddSerialNumbersForm(ctrl, missingCount);
        ResponsiveFormModalScaffoldOptions o;
        o.icon = AppIcon::qrCode;
        o.title = QStringLiteral("Add Serial Numbers");
        o.child = form;
        o.submitLabel = QStringLiteral("Add Serial Numbers");
        o.cancelLabel = QStringLiteral("Cancel");
        o.scrollable = true;
        o.onSubmit = [form] { form->save(); };
        auto* scaffold = new ResponsiveFormModalScaffold(o);
        scaffold->setObjectName(QStringLiteral("add_serial_numbers_dialog"));
        // The link back to the scaffold is what lets `_setBusy` show the running save there; it
        // can only be made once both objects exist.
        form->setScaffold(scaffold);
        return scaffold;
      },
      {}, std::type_index(typeid(bool)));
}

QCoro::Task<std::optional<bool>> AddSerialNumbersForm::show(QWidget* context, ProductVariantDetailsController* controller,
                                                            qint64 missingCount) {
  QPointer<OverlayRoute> route = open(context, controller, missingCount);
  // The value stays empty when the route closes without a result, so a caller can tell a dismissed
  // form from an added batch.
  std::optional<bool> added = co_await awaitOverlayValue<bool>(route);
  co_return added;
}

}  // namespace tavoro
