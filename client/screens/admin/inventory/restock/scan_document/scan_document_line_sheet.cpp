/*
 * Fills the shared line sheet with the restock blocks: a name field, a product box with a match
 * switch, and a receive unit box. The constructor builds the blocks once, and refreshBlocks() then
 * derives texts and visibility from the shared line, so no copy of the match state is kept here.
 * Taps run the review's hooks through runOnLine(). What is shown follows from variantId (the
 * product in use), matchedVariantId (the match that can be returned to) and whether the line is
 * being added.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_line_sheet.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/scan_document/scanned_product_group.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>

namespace tavoro {

namespace {

const QColor kDanger{0xE9, 0x55, 0x54};

// A bordered box that runs an action when tapped.
class TapBox : public QFrame {
 public:
  explicit TapBox(std::function<void()> onTap, QWidget* parent = nullptr) : QFrame(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground, true);
  }

  void setBoxName(const QString& name) {
    // The rule names this one frame, because QLabel is a QFrame too: a plain QFrame rule would
    // draw the border around the texts inside the box as well.
    setObjectName(name);
    setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 10px; }")
                      .arg(name, ColorsConfig::dynamicInputBorder().name()));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // Dragging off the box before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

 private:
  std::function<void()> _onTap;
};

QPushButton* textButton(const QString& text, const QColor& colour, QWidget* parent, const QString& name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 4px 0; "
                                       "text-align: left; font-size: 13px; font-weight: 600; }")
                            .arg(colour.name()));
  return button;
}

void styleMuted(QLabel* label, double pixelSize, bool italic) {
  QFont font = label->font();
  // Pixel sizes are whole numbers, so halves round up: 11.5 gives int(12.0) = 12, while 14 gives
  // int(14.5) = 14.
  font.setPixelSize(int(pixelSize + 0.5));
  font.setItalic(italic);
  font.setWeight(QFont::Normal);
  label->setFont(font);
  setLabelColor(label, ColorsConfig::dynamicTextSecondary());
}

void styleStrong(QLabel* label) {
  QFont font = label->font();
  font.setPixelSize(14);
  // Labels move between this style and the muted one, so italic and weight are set back
  // explicitly.
  font.setItalic(false);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  setLabelColor(label, ColorsConfig::dynamicTextPrimary());
}

}  // namespace

static ScanLineSheetOptions restockLineSheetOptions() {
  ScanLineSheetOptions options;
  options.key = QStringLiteral("restock_scan_line");
  options.priceKey = QStringLiteral("cost");
  options.priceLabel = QStringLiteral("Unit Cost");
  options.addingSubtitle = QStringLiteral("The receipt has it and the list does not");
  options.invalidPrice = QStringLiteral("Enter a valid cost.");
  // A pointer to member tells the shared sheet which field its price input stands for, here the
  // cost and not the selling price.
  options.priceField = &ScannedDocumentItem::costPrice;
  options.formatNumber = [](double value) { return formatInventoryQty(value); };
  options.amountGap = 2;  // 16 px from the fields
  options.removeGap = 8;
  return options;
}

ScanDocumentLineSheet::ScanDocumentLineSheet(ScannedDocumentLine line, RestockLineSheetHooks hooks, bool adding,
                                             QWidget* parent)
    : ScanLineSheet(std::move(line), restockLineSheetOptions(), adding, parent), _hooks(std::move(hooks)) {
  // Virtual calls made while the base constructor runs do not reach this class's overrides, so
  // building starts here, after _hooks is set.
  build();
  rebuild();
}

// Calling an empty std::function throws, so a missing caption hook gives an empty subtitle.
QString ScanDocumentLineSheet::editSubtitle() const { return _hooks.caption ? _hooks.caption(_line) : QString(); }

// Judged by variantId alone: matchedVariantId may be set while variantId is none, which is the
// state where toggleText() offers the way back.
bool ScanDocumentLineSheet::isMatched() const { return _line && !_line->variantId.isNone(); }

// An edited line is never asked for a name, and an added one stops needing it once it is matched.
bool ScanDocumentLineSheet::needsName() const { return _adding && !isMatched(); }

QString ScanDocumentLineSheet::productText() const {
  if (!_line) return QString();
  if (!isMatched()) return _line->displayName();
  // A match without a label still gets a text, since an empty one would make refreshBlocks() show
  // the unmatched prompt.
  const QString label = _line->matchedLabel();
  return label.isEmpty() ? QStringLiteral("Matched product") : label;
}

std::optional<QString> ScanDocumentLineSheet::toggleText() const {
  // Example: with matchedVariantId 7 and variantId 7 the switch offers a new product; with
  // variantId none it offers the match again; with both none there is no switch.
  if (isMatched()) return QStringLiteral("Add as a new product instead");
  if (_line && !_line->matchedVariantId.isNone()) return QStringLiteral("Use the matched product instead");
  return std::nullopt;
}

void ScanDocumentLineSheet::buildBlocks(QVBoxLayout* column) {
  // The tap handlers hold the sheet weakly, so a tap that outlives it does nothing.
  QPointer<ScanDocumentLineSheet> self(this);

  // Item: only while the line needs a name (made on first use, from the line's name then).
  _nameBlock = new QWidget(this);
  auto* nameColumn = new QVBoxLayout(_nameBlock);
  nameColumn->setContentsMargins(0, 0, 0, 0);
  // Made for an added line even when it is matched already; refreshBlocks() just hides the block,
  // so a typed name survives matching and unmatching. For an edited line _name stays null.
  if (_adding) {
    _name = new FormInput(QStringLiteral("Item"), _nameBlock);
    _name->setSemanticsIdentifier(QStringLiteral("restock_scan_line_name"));
    _name->setRequired(true);
    _name->setHint(QStringLiteral("As the receipt wrote it"));
    _name->setUnfocusOnTapOutside(true);
    _name->setText(_line ? _line->displayName() : QString());
    nameColumn->addWidget(_name);
  }
  column->addWidget(_nameBlock);

  // Product: what the line is matched to; a tap matches it.
  auto* productBlock = new QWidget(this);
  auto* productColumn = new QVBoxLayout(productBlock);
  productColumn->setContentsMargins(0, 0, 0, 0);
  productColumn->setSpacing(0);
  productColumn->addWidget(new FieldLabel(QStringLiteral("Product"), false, productBlock));
  productColumn->addSpacing(FieldLabel::spaceBelow);
  auto* productBox = new TapBox([self] {
    if (self) runDetached(self->_pick(), QStringLiteral("matching a scanned line in its sheet"));
  }, productBlock);
  productBox->setBoxName(QStringLiteral("restock_scan_line_product"));
  auto* productRow = new QHBoxLayout(productBox);
  productRow->setContentsMargins(12, 10, 10, 10);
  auto* productTexts = new QVBoxLayout();
  productTexts->setSpacing(2);
  _productLabel = new QLabel(productBox);
  _productLabel->setObjectName(QStringLiteral("restock_scan_line_product_text"));
  _productLabel->setWordWrap(true);
  _productNote = new QLabel(productBox);
  _productNote->setObjectName(QStringLiteral("restock_scan_line_product_note"));
  _productNote->setWordWrap(true);
  productTexts->addWidget(_productLabel);
  productTexts->addWidget(_productNote);
  productRow->addLayout(productTexts, 1);
  auto* productIcon = new AppIconView(AppIcon::chevronDown, 20, productBox);
  productIcon->setColor(ColorsConfig::dynamicTextSecondary());
  productRow->addWidget(productIcon, 0, Qt::AlignVCenter);
  _productBox = productBox;
  productColumn->addWidget(productBox);
  // Text and visibility are left to refreshBlocks(), as they change with the match.
  _toggle = textButton(QString(), ColorsConfig::dynamicPrimary(), productBlock, QStringLiteral("restock_scan_line_toggle"));
  connect(_toggle, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->_toggleMatch(), QStringLiteral("switching a scanned line's match in its sheet"));
  });
  productColumn->addWidget(_toggle, 0, Qt::AlignLeft);
  column->addWidget(productBlock);

  // Receive In: matched lines only.
  _unitBlock = new QWidget(this);
  auto* unitColumn = new QVBoxLayout(_unitBlock);
  unitColumn->setContentsMargins(0, 0, 0, 0);
  unitColumn->setSpacing(0);
  unitColumn->addWidget(new FieldLabel(QStringLiteral("Receive In"), false, _unitBlock));
  unitColumn->addSpacing(FieldLabel::spaceBelow);
  auto* unitBox = new TapBox([self] {
    if (self) runDetached(self->_pickUnit(), QStringLiteral("choosing a scanned line's receive unit in its sheet"));
  }, _unitBlock);
  unitBox->setBoxName(QStringLiteral("restock_scan_line_unit"));
  auto* unitRow = new QHBoxLayout(unitBox);
  unitRow->setContentsMargins(12, 10, 10, 10);
  _unitLabel = new QLabel(unitBox);
  _unitLabel->setObjectName(QStringLiteral("restock_scan_line_unit_text"));
  unitRow->addWidget(_unitLabel, 1);
  auto* unitIcon = new AppIconView(AppIcon::chevronDown, 20, unitBox);
  unitIcon->setColor(ColorsConfig::dynamicTextSecondary());
  unitRow->addWidget(unitIcon, 0, Qt::AlignVCenter);
  _unitBox = unitBox;
  unitColumn->addWidget(unitBox);
  column->addWidget(_unitBlock);
}

QAbstractButton* ScanDocumentLineSheet::makeRemoveButton(std::function<void()> onPressed) {
  // The button is made and wired here but put in no layout; placing it is left to the caller.
  auto* remove = textButton(QStringLiteral("Remove item"), kDanger, this, QStringLiteral("restock_scan_line_remove"));
  remove->setIcon(AppIcons::icon(AppIcon::deleteBin, kDanger));
  connect(remove, &QPushButton::clicked, this, std::move(onPressed));
  return remove;
}

void ScanDocumentLineSheet::refreshBlocks() {
  _nameBlock->setVisible(_name && needsName());

  const QString product = productText();
  if (product.isEmpty()) {
    _productLabel->setText(QStringLiteral("Match to a product"));
    styleMuted(_productLabel, 14, true);
  } else {
    _productLabel->setText(product);
    styleStrong(_productLabel);
  }
  QString note;
  bool noteItalic = false;
  // A matched line shows its SKU, or no note without one; an unmatched line with a name is
  // announced as a new product; one with neither match nor name shows no note.
  if (isMatched()) {
    note = _line->variantSku.value_or(QString()).trimmed();
  } else if (!product.isEmpty()) {
    note = QStringLiteral("Will be created as a new product");
    noteItalic = true;
  }
  _productNote->setText(note);
  _productNote->setVisible(!note.isEmpty());
  styleMuted(_productNote, 11.5, noteItalic);

  const std::optional<QString> toggle = toggleText();
  _toggle->setText(toggle.value_or(QString()));
  _toggle->setVisible(toggle.has_value());

  _unitBlock->setVisible(isMatched());
  const QString unit = _line->unitLabel().trimmed();
  if (unit.isEmpty()) {
    _unitLabel->setText(QStringLiteral("Select a unit"));
    styleMuted(_unitLabel, 14, true);
  } else {
    _unitLabel->setText(unit);
    QFont font = _unitLabel->font();
    font.setPixelSize(14);
    // Clears the italic of the empty state but, unlike styleStrong(), leaves the weight as it is.
    font.setItalic(false);
    _unitLabel->setFont(font);
    setLabelColor(_unitLabel, ColorsConfig::dynamicTextPrimary());
  }
}

// The three actions hand their hook to the base sheet's runOnLine(), which supplies the line.
QCoro::Task<void> ScanDocumentLineSheet::_pick() { return runOnLine(_hooks.pickProduct, true); }

QCoro::Task<void> ScanDocumentLineSheet::_toggleMatch() { return runOnLine(_hooks.toggle, false); }

QCoro::Task<void> ScanDocumentLineSheet::_pickUnit() { return runOnLine(_hooks.pickReceiveUnit, false); }

bool ScanDocumentLineSheet::checkBlocks() {
  // typedName() trims, so spaces alone count as no name; a matched line passes without one.
  if (!needsName() || !typedName().isEmpty()) return true;
  Toaster::error(QStringLiteral("Name the item, or match it to a product."));
  return false;
}

// Empty for an edited line, which has no name field.
QString ScanDocumentLineSheet::typedName() const { return _name ? _name->text().trimmed() : QString(); }

QCoro::Task<std::optional<ScanLineEdit>> ScanDocumentLineSheet::show(QWidget* context, ScannedDocumentLine line,
                                                                     RestockLineSheetHooks hooks, bool adding) {
  // show() is not a coroutine, so its parameters end when it returns; the factory holds copies and
  // can be run later.
  return showSheet(context,
                   [line, hooks, adding]() -> ScanLineSheet* { return new ScanDocumentLineSheet(line, hooks, adding); });
}

}  // namespace tavoro
