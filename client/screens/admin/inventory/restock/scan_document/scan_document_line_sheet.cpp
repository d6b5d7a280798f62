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
    setObjectName(name);
    setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 10px; }")
                      .arg(name, ColorsConfig::dynamicInputBorder().name()));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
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
  font.setPixelSize(int(pixelSize + 0.5));
  font.setItalic(italic);
  font.setWeight(QFont::Normal);
  label->setFont(font);
  setLabelColor(label, ColorsConfig::dynamicTextSecondary());
}

void styleStrong(QLabel* label) {
  QFont font = label->font();
  font.setPixelSize(14);
  font.setItalic(false);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  setLabelColor(label, ColorsConfig::dynamicTextPrimary());
}

}  // namespace

ScanDocumentLineSheet::ScanDocumentLineSheet(ScannedDocumentLine line, RestockLineSheetHooks hooks, bool adding,
                                             QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _hooks(std::move(hooks)), _adding(adding) {
  setObjectName(QStringLiteral("restock_scan_line_form"));
  _build();
  rebuild();
}

QString ScanDocumentLineSheet::titleFor(bool adding) {
  return adding ? QStringLiteral("Add Item") : QStringLiteral("Edit Item");
}

QString ScanDocumentLineSheet::subtitle() const {
  if (_adding) return QStringLiteral("The receipt has it and the list does not");
  return _hooks.caption ? _hooks.caption(_line) : QString();
}

bool ScanDocumentLineSheet::isMatched() const { return _line && !_line->variantId.isNone(); }

bool ScanDocumentLineSheet::needsName() const { return _adding && !isMatched(); }

double ScanDocumentLineSheet::amount() const {
  const double quantity = parseScanPrice(_quantity->text()).value_or(0);
  const double cost = parseScanPrice(_cost->text()).value_or(0);
  return quantity * cost;
}

QString ScanDocumentLineSheet::productText() const {
  if (!_line) return QString();
  if (!isMatched()) return _line->displayName();
  const QString label = _line->matchedLabel();
  return label.isEmpty() ? QStringLiteral("Matched product") : label;
}

std::optional<QString> ScanDocumentLineSheet::toggleText() const {
  if (isMatched()) return QStringLiteral("Add as a new product instead");
  if (_line && !_line->matchedVariantId.isNone()) return QStringLiteral("Use the matched product instead");
  return std::nullopt;
}

void ScanDocumentLineSheet::_build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<ScanDocumentLineSheet> self(this);

  // Item: only while the line needs a name (made on first use, from the line's name then).
  _nameBlock = new QWidget(this);
  auto* nameColumn = new QVBoxLayout(_nameBlock);
  nameColumn->setContentsMargins(0, 0, 0, 0);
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

  // Quantity and Unit Cost.
  auto* numbers = new QHBoxLayout();
  numbers->setSpacing(12);
  _quantity = new FormInput(QStringLiteral("Quantity"), this);
  _quantity->setSemanticsIdentifier(QStringLiteral("restock_scan_line_quantity"));
  _quantity->setRequired(true);
  _quantity->setKeyboardType(FormKeyboardType::decimal);
  _quantity->setUnfocusOnTapOutside(true);
  _quantity->setText(_line ? formatInventoryQty(_line->quantity) : QString());
  _cost = new FormInput(QStringLiteral("Unit Cost"), this);
  _cost->setSemanticsIdentifier(QStringLiteral("restock_scan_line_cost"));
  _cost->setHint(QStringLiteral("0.00"));
  _cost->setKeyboardType(FormKeyboardType::decimal);
  _cost->setUnfocusOnTapOutside(true);
  _cost->setText(_line && _line->costPrice ? formatInventoryQty(*_line->costPrice) : QString());
  numbers->addWidget(_quantity, 1);
  numbers->addWidget(_cost, 1);
  column->addLayout(numbers);
  _quantity->setOnChanged([self](const QString&) {
    if (self) self->rebuild();
  });
  _cost->setOnChanged([self](const QString&) {
    if (self) self->rebuild();
  });

  // Amount.
  column->addSpacing(2);  // 16 px from the fields
  auto* amountBox = new QFrame(this);
  amountBox->setObjectName(QStringLiteral("restock_scan_line_amount_box"));
  amountBox->setAttribute(Qt::WA_StyledBackground, true);
  QColor tint = ColorsConfig::dynamicPrimary();
  tint.setAlphaF(0.08);
  amountBox->setStyleSheet(QStringLiteral("QFrame#restock_scan_line_amount_box { background: rgba(%1,%2,%3,%4); "
                                          "border-radius: 10px; }")
                               .arg(tint.red())
                               .arg(tint.green())
                               .arg(tint.blue())
                               .arg(tint.alphaF()));
  auto* amountRow = new QHBoxLayout(amountBox);
  amountRow->setContentsMargins(14, 12, 14, 12);
  amountRow->addWidget(makeLabel(QStringLiteral("Amount"), LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()),
                                 amountBox));
  amountRow->addStretch(1);
  _amount = makeLabel(QString(), LabelStyle(16, QFont::Bold), amountBox, QStringLiteral("restock_scan_line_amount"));
  amountRow->addWidget(_amount);
  auto* tail = new QVBoxLayout();
  tail->setSpacing(0);
  tail->addWidget(amountBox);
  column->addLayout(tail);

  // Remove item: edit mode only, 8 px below the amount.
  if (!_adding) {
    tail->addSpacing(8);
    auto* remove = textButton(QStringLiteral("Remove item"), kDanger, this, QStringLiteral("restock_scan_line_remove"));
    remove->setIcon(AppIcons::icon(AppIcon::deleteBin, kDanger));
    connect(remove, &QPushButton::clicked, this, [self] {
      if (self) self->_removeLine();
    });
    _remove = remove;
    tail->addWidget(remove, 0, Qt::AlignLeft);
  }
}

void ScanDocumentLineSheet::rebuild() {
  if (!_line) return;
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
    font.setItalic(false);
    _unitLabel->setFont(font);
    setLabelColor(_unitLabel, ColorsConfig::dynamicTextPrimary());
  }

  _amount->setText(FormatHelper::currency(amount()));

  // The header's subtitle follows the caption in edit mode.
  if (!_adding && _sheet) {
    if (auto* label = _sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"))) label->setText(subtitle());
  }
  emit rebuilt();
}

QCoro::Task<void> ScanDocumentLineSheet::_runHook(std::function<QCoro::Task<void>(ScannedDocumentLine)> hook,
                                                  bool refillCost) {
  QPointer<ScanDocumentLineSheet> self(this);
  if (_busy || !hook) co_return;
  _busy = true;
  ScannedDocumentLine line = _line;
  co_await hook(line);
  if (!self) co_return;
  _busy = false;
  // A pick proposes the line's cost when none is typed.
  if (refillCost && _cost->text().trimmed().isEmpty() && _line->costPrice) {
    _cost->setText(formatInventoryQty(*_line->costPrice));
  }
  rebuild();
}

QCoro::Task<void> ScanDocumentLineSheet::_pick() { return _runHook(_hooks.pickProduct, true); }

QCoro::Task<void> ScanDocumentLineSheet::_toggleMatch() { return _runHook(_hooks.toggle, false); }

QCoro::Task<void> ScanDocumentLineSheet::_pickUnit() { return _runHook(_hooks.pickReceiveUnit, false); }

void ScanDocumentLineSheet::_save() {
  const QString name = _name ? _name->text().trimmed() : QString();
  if (needsName() && name.isEmpty()) {
    Toaster::error(QStringLiteral("Name the item, or match it to a product."));
    return;
  }
  const double quantity = parseScanPrice(_quantity->text()).value_or(0);
  if (!(quantity > 0)) {
    Toaster::error(QStringLiteral("Quantity must be more than zero."));
    return;
  }
  const QString cost = _cost->text().trimmed();
  if (!cost.isEmpty()) {
    const std::optional<double> value = parseScanPrice(cost);
    if (!value || *value < 0) {
      Toaster::error(QStringLiteral("Enter a valid cost."));
      return;
    }
  }
  _close(RestockLineEdit{name, _quantity->text().trimmed(), cost, false});
}

void ScanDocumentLineSheet::_removeLine() { _close(RestockLineEdit{QString(), QString(), QString(), true}); }

void ScanDocumentLineSheet::_close(const RestockLineEdit& edit) { closeRouteOf(this, std::any(edit)); }

QCoro::Task<std::optional<RestockLineEdit>> ScanDocumentLineSheet::show(QWidget* context, ScannedDocumentLine line,
                                                                        RestockLineSheetHooks hooks, bool adding) {
  // Named before the wait: a lambda built inside a co_await expression is destroyed twice by this compiler.
  std::function<FormSheet*()> builder = [line, hooks, adding]() -> FormSheet* {
    auto* form = new ScanDocumentLineSheet(line, hooks, adding);
    FormSheetOptions options;
    options.title = titleFor(adding);
    options.subtitle = form->subtitle();
    options.child = form;
    options.saveLabel = adding ? QStringLiteral("Add") : QStringLiteral("Save");
    QPointer<ScanDocumentLineSheet> guard(form);
    options.onSave = [guard] {
      if (guard) guard->_save();
    };
    auto* sheet = new FormSheet(options);
    sheet->setObjectName(QStringLiteral("restock_scan_line_sheet"));
    form->_sheet = sheet;
    return sheet;
  };
  std::optional<RestockLineEdit> edit = co_await FormSheet::show<RestockLineEdit>(context, std::move(builder));
  co_return edit;
}

}  // namespace tavoro
