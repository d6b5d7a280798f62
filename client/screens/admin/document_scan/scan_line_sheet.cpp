/*
 * Builds the form for one document line, keeps its amount current while the user types, and hands
 * the answer back through the route that shows it. showSheet() wraps the form in a FormSheet and
 * waits; _save() and _removeLine() both end in _close(), which completes that wait. build()
 * creates the inputs once and rebuild() refreshes what depends on them, so build() has to run
 * first. Typed quantity and price are not written to the line here but travel in the ScanLineEdit.
 */
#include "screens/admin/document_scan/scan_line_sheet.h"

#include "app/config/colors_config.h"
#include "shared/helpers/format_helper.h"
#include "shared/scan_document/scanned_product_group.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <any>

namespace tavoro {

ScanLineSheet::ScanLineSheet(ScannedDocumentLine line, ScanLineSheetOptions options, bool adding, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _options(std::move(options)), _adding(adding) {
  // Reads the member, since the parameter has been moved from by now.
  setObjectName(_options.key + QStringLiteral("_form"));
}

QString ScanLineSheet::titleFor(bool adding) { return adding ? QStringLiteral("Add Item") : QStringLiteral("Edit Item"); }

QString ScanLineSheet::saveLabelFor(bool adding) { return adding ? QStringLiteral("Add") : QStringLiteral("Save"); }

QString ScanLineSheet::quantityLabel() const { return QStringLiteral("Quantity"); }

QString ScanLineSheet::number(double value) const {
  // 17 significant digits are enough to tell any two doubles apart.
  return _options.formatNumber ? _options.formatNumber(value) : QString::number(value, 'g', 17);
}

double ScanLineSheet::_quantityValue() const { return parseScanPrice(_quantity->text()).value_or(0); }

std::optional<double> ScanLineSheet::_priceValue() const { return parseScanPrice(_price->text()); }

// Not called from this class's own constructor: buildBlocks() is pure virtual and can only reach
// the subclass once its part of the object is under construction.
void ScanLineSheet::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<ScanLineSheet> self(this);
  buildBlocks(column);

  // Quantity and the price side by side.
  auto* numbers = new QHBoxLayout();
  numbers->setSpacing(12);
  _quantity = new FormInput(quantityLabel(), this);
  _quantity->setSemanticsIdentifier(_options.key + QStringLiteral("_quantity"));
  _quantity->setRequired(true);
  _quantity->setKeyboardType(FormKeyboardType::decimal);
  _quantity->setUnfocusOnTapOutside(true);
  _quantity->setText(_line ? number(_line->quantity) : QString());
  _price = new FormInput(_options.priceLabel, this);
  _price->setSemanticsIdentifier(_options.key + QLatin1Char('_') + _options.priceKey);
  _price->setHint(QStringLiteral("0.00"));
  _price->setKeyboardType(FormKeyboardType::decimal);
  _price->setUnfocusOnTapOutside(true);
  // Without a line or a priceField the input starts blank.
  const std::optional<double> price = _line && _options.priceField ? (*_line).*_options.priceField : std::nullopt;
  _price->setText(price ? number(*price) : QString());
  numbers->addWidget(_quantity, 1);
  numbers->addWidget(_price, 1);
  column->addLayout(numbers);
  // Attached after the start texts are set, so filling them cannot reach rebuild() while _amount
  // is still null.
  _quantity->setOnChanged([self](const QString&) {
    if (self) self->rebuild();
  });
  _price->setOnChanged([self](const QString&) {
    if (self) self->rebuild();
  });

  // Amount, on every keystroke.
  if (_options.amountGap > 0) column->addSpacing(_options.amountGap);
  const QString boxName = _options.key + QStringLiteral("_amount_box");
  auto* amountBox = new QFrame(this);
  amountBox->setObjectName(boxName);
  amountBox->setAttribute(Qt::WA_StyledBackground, true);
  const QColor tint = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08);
  // The rule names this one frame because QLabel is a QFrame too: a bare QFrame rule would also
  // paint the labels inside.
  amountBox->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }")
                               .arg(boxName, tint.name(QColor::HexArgb)));
  auto* amountRow = new QHBoxLayout(amountBox);
  amountRow->setContentsMargins(14, 12, 14, 12);
  amountRow->addWidget(makeLabel(QStringLiteral("Amount"),
                                 LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()), amountBox));
  amountRow->addStretch(1);
  _amount = makeLabel(QString(), LabelStyle(16, QFont::Bold), amountBox, _options.key + QStringLiteral("_amount"));
  amountRow->addWidget(_amount);
  // A nested layout without spacing, so that removeGap alone separates the box from the button;
  // directly in the column its spacing of 14 would be added on top.
  auto* tail = new QVBoxLayout();
  tail->setSpacing(0);
  tail->addWidget(amountBox);
  column->addLayout(tail);

  // Remove item: edit mode only.
  if (!_adding) {
    tail->addSpacing(_options.removeGap);
    _removeButton = makeRemoveButton([self] {
      if (self) self->_removeLine();
    });
    _removeButton->setParent(this);
    tail->addWidget(_removeButton, 0, Qt::AlignLeft);
  }
}

void ScanLineSheet::rebuild() {
  if (!_line) return;
  refreshBlocks();
  _quantity->setLabel(quantityLabel());
  // A blank or unreadable price counts as 0: quantity 3 at 2.5 shows 7.5 as currency, quantity 3
  // without a price shows 0.
  _amount->setText(FormatHelper::currency(amount()));
  // The header's subtitle follows the line while it is edited.
  if (!_adding && _sheet) {
    if (auto* label = _sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"))) label->setText(subtitle());
  }
  emit rebuilt();
}

QCoro::Task<void> ScanLineSheet::runOnLine(std::function<QCoro::Task<void>(ScannedDocumentLine)> operation,
                                           bool refillPrice) {
  QPointer<ScanLineSheet> self(this);
  // A call made while another operation runs is dropped, not queued.
  if (_busy || !operation || !_line) co_return;
  _busy = true;
  ScannedDocumentLine line = _line;
  co_await operation(line);
  // The form may have been destroyed during the wait, so no member is touched before this check.
  if (!self) co_return;
  _busy = false;
  // Read after the operation, so a price it has just put on the line is the one filled in: a blank
  // input takes 4.2, a typed 5 stays.
  const std::optional<double> price = _options.priceField ? (*_line).*_options.priceField : std::nullopt;
  if (refillPrice && _price->text().trimmed().isEmpty() && price) _price->setText(number(*price));
  rebuild();
}

void ScanLineSheet::_save() {
  if (!checkBlocks()) return;
  // Written as a negated comparison so that NaN fails as well; unreadable text arrives here as 0.
  if (!(_quantityValue() > 0)) {
    Toaster::error(QStringLiteral("Quantity must be more than zero."));
    return;
  }
  const QString price = _price->text().trimmed();
  // A blank price is accepted and returned as an empty text, and 0 passes too; only an unreadable
  // or negative one is refused.
  if (!price.isEmpty()) {
    const std::optional<double> value = _priceValue();
    if (!value || *value < 0) {
      Toaster::error(_options.invalidPrice);
      return;
    }
  }
  _close(ScanLineEdit{typedName(), _quantity->text().trimmed(), price, false});
}

void ScanLineSheet::_removeLine() { _close(ScanLineEdit{QString(), QString(), QString(), true}); }

// std::any returns its content only as the exact type stored, so this has to stay the ScanLineEdit
// that showSheet() waits for.
void ScanLineSheet::_close(const ScanLineEdit& edit) { closeRouteOf(this, std::any(edit)); }

QCoro::Task<std::optional<ScanLineEdit>> ScanLineSheet::showSheet(QWidget* context, std::function<ScanLineSheet*()> make) {
  // Named before the wait: a lambda built inside a co_await expression is destroyed twice by this compiler.
  std::function<FormSheet*()> builder = [make]() -> FormSheet* {
    ScanLineSheet* form = make();
    FormSheetOptions options;
    options.title = titleFor(form->_adding);
    options.subtitle = form->subtitle();
    options.child = form;
    options.saveLabel = saveLabelFor(form->_adding);
    QPointer<ScanLineSheet> guard(form);
    options.onSave = [guard] {
      if (guard) guard->_save();
    };
    auto* sheet = new FormSheet(options);
    sheet->setObjectName(form->_options.key + QStringLiteral("_sheet"));
    // Lets rebuild() find the header's subtitle. Earlier rebuilds skip that step, which loses
    // nothing because the options above took the current subtitle.
    form->_sheet = sheet;
    return sheet;
  };
  std::optional<ScanLineEdit> edit = co_await FormSheet::show<ScanLineEdit>(context, std::move(builder));
  co_return edit;
}

}  // namespace tavoro
