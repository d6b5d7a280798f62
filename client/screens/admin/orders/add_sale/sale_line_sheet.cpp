/*
 * Fills in what the ScanLineSheet base leaves to a sale: the product block and its refresh, the
 * check for a match, the subtitle and the remove button. The sheet and its hooks work on one
 * shared line object, so a match cleared through a hook is already on the line when the sheet
 * rebuilds. Options handed to the base name the price member and the texts to use.
 */
#include "screens/admin/orders/add_sale/sale_line_sheet.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_select_box.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/toaster.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

// A line counts as matched by its variant id alone; a product name without an id is still
// unmatched.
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

ScanLineSheetOptions saleLineSheetOptions(const SaleLineSheetHooks& hooks) {
  ScanLineSheetOptions options;
  options.key = QStringLiteral("sale_line");
  options.priceKey = QStringLiteral("price");
  options.priceLabel = QStringLiteral("Price");
  options.addingSubtitle = QStringLiteral("The document missed it");
  options.invalidPrice = QStringLiteral("Enter a valid price.");
  // The pointer to member tells the base which price of the item to work on, here the selling
  // price and not the cost price.
  options.priceField = &ScannedDocumentItem::sellingPrice;
  options.formatNumber = hooks.formatNumber;
  return options;
}

}  // namespace

// The options are made from `hooks` before `_hooks` takes it over: a base is initialised before
// the members, so formatNumber is copied while the parameter is still whole.
SaleLineSheet::SaleLineSheet(ScannedDocumentLine line, SaleLineSheetHooks hooks, bool isNew, QWidget* parent)
    : ScanLineSheet(std::move(line), saleLineSheetOptions(hooks), isNew, parent), _hooks(std::move(hooks)) {
  // Called from this body because virtual calls reach the overrides below only once the base's own
  // constructor has finished.
  build();
  rebuild();
}

// A SKU of blanks counts as none, so "  " shows the line's name instead.
QString SaleLineSheet::editSubtitle() const {
  if (!_line) return QString();
  const QString sku = _line->variantSku.value_or(QString()).trimmed();
  return sku.isEmpty() ? _line->displayName() : sku;
}

// A unit of "kg" gives "Quantity (kg)"; a blank unit, or no line, leaves the plain word.
QString SaleLineSheet::quantityLabel() const {
  const QString unit = _line ? _line->unitLabel().trimmed() : QString();
  return unit.isEmpty() ? QStringLiteral("Quantity") : QStringLiteral("Quantity (") + unit + QLatin1Char(')');
}

void SaleLineSheet::buildBlocks(QVBoxLayout* column) {
  // Both button callbacks hold this guarded pointer and do nothing once the sheet is destroyed.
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
}

QAbstractButton* SaleLineSheet::makeRemoveButton(std::function<void()> onPressed) {
  return saleSheetTextButton(QStringLiteral("Remove item"), AppIcon::deleteBin, kit::destructiveRed,
                             QStringLiteral("sale_line_remove"), std::move(onPressed));
}

// Reads `_line` directly, so a line must be set when this runs.
void SaleLineSheet::refreshBlocks() {
  const bool matched = saleSheetMatched(*_line);
  const QString label = _line->matchedLabel();
  const QString text = label.isEmpty() ? _line->displayName() : label;
  _productBox->setValue(text, QStringLiteral("Select a product"));
  // The red note needs both an unmatched line and some text to show; an unmatched line without
  // text gets the placeholder alone.
  _productBox->setNote(!matched && !text.isEmpty() ? QStringLiteral("Not matched to a product yet") : QString(),
                       kit::destructiveRed);
  _clearButton->setVisible(matched);
}

QCoro::Task<void> SaleLineSheet::_pick() { return runOnLine(_hooks.onPick, true); }

// The hook changes the line first and the rebuild then reads the result. Without a hook or a line
// only the rebuild runs.
void SaleLineSheet::_clear() {
  if (_hooks.onClearMatch && _line) _hooks.onClearMatch(_line);  // gone at once, even if the sheet is dismissed
  rebuild();
}

// A missing line is treated like an unmatched one: an error toast and false.
bool SaleLineSheet::checkBlocks() {
  if (_line && saleSheetMatched(*_line)) return true;
  Toaster::error(QStringLiteral("Match this line to a product first."));
  return false;
}

QCoro::Task<std::optional<ScanLineEdit>> SaleLineSheet::show(QWidget* context, ScannedDocumentLine line,
                                                             SaleLineSheetHooks hooks, bool isNew) {
  // The factory captures copies because this function is no coroutine: it returns as soon as it
  // has the task, and its parameters are gone by then.
  return showSheet(context, [line, hooks, isNew]() -> ScanLineSheet* { return new SaleLineSheet(line, hooks, isNew); });
}

}  // namespace tavoro
