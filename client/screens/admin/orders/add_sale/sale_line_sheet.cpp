#include "screens/admin/orders/add_sale/sale_line_sheet.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "shared/helpers/format_helper.h"
#include "shared/scan_document/scanned_product_group.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_select_box.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <any>

namespace tavoro {

namespace {

bool saleSheetMatched(const ScannedDocumentItem& line) { return !line.variantId.isNone(); }

// A small text button of the sheet (no fill, no elevation) in `colour`.
PrimaryButton* saleSheetTextButton(const QString& label, AppIcon icon, const QColor& colour, const QString& name,
                                   std::function<void()> onPressed) {
  auto* button = new PrimaryButton(label, std::move(onPressed));
  button->setSemanticsIdentifier(name);
  if (icon != AppIcon::none) button->setLeadingIcon(icon);
  button->setColor(QColor(Qt::transparent));
  button->setTextColor(colour);
  button->setElevation(0);
  button->setFontSize(13);
  button->setButtonHeight(32);
  return button;
}

}  // namespace

SaleLineSheet::SaleLineSheet(ScannedDocumentLine line, SaleLineSheetHooks hooks, bool isNew, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _hooks(std::move(hooks)), _isNew(isNew) {
  setObjectName(QStringLiteral("sale_line_form"));
  _build();
  rebuild();
}

QString SaleLineSheet::titleFor(bool isNew) { return isNew ? QStringLiteral("Add Item") : QStringLiteral("Edit Item"); }

QString SaleLineSheet::saveLabelFor(bool isNew) { return isNew ? QStringLiteral("Add") : QStringLiteral("Save"); }

QString SaleLineSheet::subtitle() const {
  if (_isNew) return QStringLiteral("The document missed it");
  if (!_line) return QString();
  const QString sku = _line->variantSku.value_or(QString()).trimmed();
  return sku.isEmpty() ? _line->displayName() : sku;
}

QString SaleLineSheet::quantityLabel() const {
  const QString unit = _line ? _line->unitLabel().trimmed() : QString();
  return unit.isEmpty() ? QStringLiteral("Quantity") : QStringLiteral("Quantity (") + unit + QLatin1Char(')');
}

QString SaleLineSheet::_number(double value) const {
  return _hooks.formatNumber ? _hooks.formatNumber(value) : QString::number(value, 'g', 17);
}

double SaleLineSheet::_quantityValue() const { return parseScanPrice(_quantity->text()).value_or(0); }

std::optional<double> SaleLineSheet::_priceValue() const { return parseScanPrice(_price->text()); }

double SaleLineSheet::_subtotal() const { return _quantityValue() * _priceValue().value_or(0); }

void SaleLineSheet::_build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<SaleLineSheet> self(this);

  // Product: what the line is matched to; a tap opens the picker.
  auto* productBlock = new QWidget(this);
  auto* productColumn = new QVBoxLayout(productBlock);
  productColumn->setContentsMargins(0, 0, 0, 0);
  productColumn->setSpacing(0);
  productColumn->addWidget(new FieldLabel(QStringLiteral("Product"), true, productBlock));
  productColumn->addSpacing(FieldLabel::spaceBelow);
  _productBox = new FormSelectBox([self] {
    if (self) runDetached(self->_pick(), QStringLiteral("matching a sale line in its sheet"));
  }, productBlock);
  _productBox->setSemanticsIdentifier(QStringLiteral("sale_line_product"));
  productColumn->addWidget(_productBox);
  _clearButton = saleSheetTextButton(QStringLiteral("Clear match"), AppIcon::none, ColorsConfig::dynamicPrimary(),
                                     QStringLiteral("sale_line_clear_match"), [self] {
                                       if (self) self->_clear();
                                     });
  productColumn->addWidget(_clearButton, 0, Qt::AlignLeft);
  column->addWidget(productBlock);

  // Quantity and Price side by side.
  auto* numbers = new QHBoxLayout();
  numbers->setSpacing(12);
  _quantity = new FormInput(quantityLabel(), this);
  _quantity->setSemanticsIdentifier(QStringLiteral("sale_line_quantity"));
  _quantity->setRequired(true);
  _quantity->setKeyboardType(FormKeyboardType::decimal);
  _quantity->setUnfocusOnTapOutside(true);
  _quantity->setText(_line ? _number(_line->quantity) : QString());
  _price = new FormInput(QStringLiteral("Price"), this);
  _price->setSemanticsIdentifier(QStringLiteral("sale_line_price"));
  _price->setHint(QStringLiteral("0.00"));
  _price->setKeyboardType(FormKeyboardType::decimal);
  _price->setUnfocusOnTapOutside(true);
  _price->setText(_line && _line->sellingPrice ? _number(*_line->sellingPrice) : QString());
  numbers->addWidget(_quantity, 1);
  numbers->addWidget(_price, 1);
  column->addLayout(numbers);
  _quantity->setOnChanged([self](const QString&) {
    if (self) self->rebuild();
  });
  _price->setOnChanged([self](const QString&) {
    if (self) self->rebuild();
  });

  // Amount, on every keystroke.
  auto* amountBox = new QFrame(this);
  amountBox->setObjectName(QStringLiteral("sale_line_amount_box"));
  amountBox->setAttribute(Qt::WA_StyledBackground, true);
  const QColor tint = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08);
  amountBox->setStyleSheet(QStringLiteral("QFrame#sale_line_amount_box { background: %1; border-radius: 10px; }")
                               .arg(tint.name(QColor::HexArgb)));
  auto* amountRow = new QHBoxLayout(amountBox);
  amountRow->setContentsMargins(14, 12, 14, 12);
  amountRow->addWidget(makeLabel(QStringLiteral("Amount"),
                                 LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()), amountBox));
  amountRow->addStretch(1);
  _amount = makeLabel(QString(), LabelStyle(16, QFont::Bold), amountBox, QStringLiteral("sale_line_amount"));
  amountRow->addWidget(_amount);
  column->addWidget(amountBox);

  // Remove item: only for a line already on the sale.
  if (!_isNew) {
    _removeButton = saleSheetTextButton(QStringLiteral("Remove item"), AppIcon::deleteBin, kit::destructiveRed,
                                        QStringLiteral("sale_line_remove"), [self] {
                                          if (self) self->_remove();
                                        });
    column->addWidget(_removeButton, 0, Qt::AlignLeft);
  }
}

void SaleLineSheet::rebuild() {
  if (!_line) return;
  const bool matched = saleSheetMatched(*_line);
  const QString label = _line->matchedLabel();
  const QString text = label.isEmpty() ? _line->displayName() : label;
  _productBox->setValue(text, QStringLiteral("Select a product"));
  _productBox->setNote(!matched && !text.isEmpty() ? QStringLiteral("Not matched to a product yet") : QString(),
                       kit::destructiveRed);
  _clearButton->setVisible(matched);
  _quantity->setLabel(quantityLabel());
  _amount->setText(FormatHelper::currency(_subtotal()));
  // The header's subtitle follows the line's match while it is edited.
  if (!_isNew && _sheet) {
    if (auto* subtitleLabel = _sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"))) {
      subtitleLabel->setText(subtitle());
    }
  }
  emit rebuilt();
}

QCoro::Task<void> SaleLineSheet::_pick() {
  QPointer<SaleLineSheet> self(this);
  if (_picking || !_hooks.onPick || !_line) co_return;
  _picking = true;
  ScannedDocumentLine line = _line;
  co_await _hooks.onPick(line);
  if (!self) co_return;
  _picking = false;
  // A line without a price took the variant's: it fills a blank input, never a typed price.
  if (_price->text().trimmed().isEmpty() && _line->sellingPrice) _price->setText(_number(*_line->sellingPrice));
  rebuild();
}

void SaleLineSheet::_clear() {
  if (_hooks.onClearMatch && _line) _hooks.onClearMatch(_line);  // gone at once, even if the sheet is dismissed
  rebuild();
}

void SaleLineSheet::_save() {
  if (!_line || !saleSheetMatched(*_line)) {
    Toaster::error(QStringLiteral("Match this line to a product first."));
    return;
  }
  if (!(_quantityValue() > 0)) {
    Toaster::error(QStringLiteral("Quantity must be more than zero."));
    return;
  }
  const QString price = _price->text().trimmed();
  if (!price.isEmpty()) {
    const std::optional<double> value = _priceValue();
    if (!value || *value < 0) {
      Toaster::error(QStringLiteral("Enter a valid price."));
      return;
    }
  }
  _close(SaleLineEdit{_quantity->text().trimmed(), price, false});
}

void SaleLineSheet::_remove() { _close(SaleLineEdit{QString(), QString(), true}); }

void SaleLineSheet::_close(const SaleLineEdit& edit) { closeRouteOf(this, std::any(edit)); }

QCoro::Task<std::optional<SaleLineEdit>> SaleLineSheet::show(QWidget* context, ScannedDocumentLine line,
                                                             SaleLineSheetHooks hooks, bool isNew) {
  // Named before the wait: a lambda built inside a co_await expression is destroyed twice by this compiler.
  std::function<FormSheet*()> builder = [line, hooks, isNew]() -> FormSheet* {
    auto* form = new SaleLineSheet(line, hooks, isNew);
    FormSheetOptions options;
    options.title = titleFor(isNew);
    options.subtitle = form->subtitle();
    options.child = form;
    options.saveLabel = saveLabelFor(isNew);
    QPointer<SaleLineSheet> guard(form);
    options.onSave = [guard] {
      if (guard) guard->_save();
    };
    auto* sheet = new FormSheet(options);
    sheet->setObjectName(QStringLiteral("sale_line_sheet"));
    form->_sheet = sheet;
    return sheet;
  };
  std::optional<SaleLineEdit> edit = co_await FormSheet::show<SaleLineEdit>(context, std::move(builder));
  co_return edit;
}

}  // namespace tavoro
