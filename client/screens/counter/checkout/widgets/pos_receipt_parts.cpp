/*
 * Supplies the building blocks of a receipt: tinted banners, a bordered card with thin rules, and
 * rows for details, totals and items. The rows and banners are plain functions that return a
 * finished widget, and a caller stacks them in a card's row layout with addRule() between them.
 * Text goes through one label helper, so sizes, weight and colour are set the same way throughout.
 * Colours are read while a part is being built. Object names serve as style selectors for the
 * banners and the card, so renaming one there means changing its style rule as well.
 */
#include "screens/counter/checkout/widgets/pos_receipt_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

namespace {

// Changes only the text colour in a copy of the label's palette and leaves its other colours
// alone.
void posReceiptTint(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

// Plain text format matters because names and values from an order pass through here: a "<b>" in
// one is shown as typed, not read as markup. The label has no parent until a layout takes it.
QLabel* posReceiptLabel(const QString& text, int pixelSize, bool bold, const QColor& color) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  posReceiptTint(label, color);
  return label;
}

QFrame* posReceiptBanner(const QColor& tint, double fill, double border, const QString& objectName) {
  auto* box = new QFrame();
  box->setObjectName(objectName);
  // The selector names this one frame. QLabel derives from QFrame, so a bare "QFrame" rule would
  // put the border and background on the labels inside the banner too. HexArgb keeps the alpha,
  // which plain hex would lose.
  box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                         .arg(objectName, ColorsConfig::withAlpha(tint, fill).name(QColor::HexArgb),
                              ColorsConfig::withAlpha(tint, border).name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  return box;
}

}  // namespace

// Opaque, and the same in the light and the dark theme.
QColor posReceiptGreen() { return QColor::fromRgba(0xFF2E7D32); }

QFrame* makePosSuccessBanner(QWidget* parent) {
  QFrame* box = posReceiptBanner(posReceiptGreen(), 0.10, 0.25, QStringLiteral("pos_receipt_success"));
  box->setParent(parent);
  // The cast relies on posReceiptBanner() having installed a QHBoxLayout; a different layout there
  // would break both banners.
  auto* row = static_cast<QHBoxLayout*>(box->layout());
  auto* icon = new AppIconView(AppIcon::checkCircle, 22);
  icon->setColor(posReceiptGreen());
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(posReceiptLabel(QStringLiteral("Success"), 14, true, posReceiptGreen()));
  texts->addWidget(posReceiptLabel(QStringLiteral("Order placed successfully"), 12, false,
                                   ColorsConfig::dynamicTextSecondary()));
  row->addLayout(texts, 1);
  return box;
}

QFrame* makePosPrintingBanner(QWidget* parent) {
  const QColor accent = ColorsConfig::dynamicPrimary();
  QFrame* box = posReceiptBanner(accent, 0.08, 0.22, QStringLiteral("pos_receipt_printing"));
  box->setParent(parent);
  auto* row = static_cast<QHBoxLayout*>(box->layout());
  row->addWidget(new FieldSpinner(16), 0, Qt::AlignVCenter);
  // Shares the accent with the frame, so the text and the tint around it match.
  QLabel* text = posReceiptLabel(QStringLiteral("Printing…"), 13, true, accent);
  text->setObjectName(QStringLiteral("pos_receipt_printing_text"));
  row->addWidget(text, 1);
  return box;
}

PosReceiptCard::PosReceiptCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pos_receipt_card"));
  // Limited to the card by its object name, for the same reason as the banners: the labels in the
  // rows are frames as well.
  setStyleSheet(QStringLiteral("QFrame#pos_receipt_card { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(ColorsConfig::dynamicSurface().name(QColor::HexArgb),
                         ColorsConfig::dynamicBorder().name(QColor::HexArgb)));
  _rows = new QVBoxLayout(this);
  _rows->setContentsMargins(14, 6, 14, 6);
  // No spacing, because the rows bring their own padding (8 above and below for details and items,
  // 5 for totals) and a rule should sit directly between them.
  _rows->setSpacing(0);
}

// Appends at the current end of the card, so it has to be called before the row it is to stand
// above.
void PosReceiptCard::addRule() {
  auto* rule = new QFrame();
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(ColorsConfig::dynamicBorder().name(QColor::HexArgb)));
  _rows->addWidget(rule);
}

QWidget* makePosMetaRow(const QString& label, const QString& value, const std::optional<QString>& secondLine,
                        QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("pos_receipt_meta_row"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 8, 0, 8);
  line->setSpacing(12);
  QLabel* name = posReceiptLabel(label, 13, false, ColorsConfig::dynamicTextSecondary());
  name->setObjectName(QStringLiteral("pos_receipt_meta_label"));
  // Aligned to the top, so the label stays level with the first line when the value wraps.
  line->addWidget(name, 0, Qt::AlignTop);
  auto* values = new QVBoxLayout();
  values->setSpacing(2);
  QLabel* shown = posReceiptLabel(value, 13, true, ColorsConfig::dynamicTextPrimary());
  shown->setObjectName(QStringLiteral("pos_receipt_meta_value"));
  shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
  shown->setWordWrap(true);
  // Caps a long value at four lines: with a line spacing of 16 the label stops at 64 pixels and
  // the rest is cut off. The metrics come from the label's own font, so this has to follow the
  // font set in posReceiptLabel().
  shown->setMaximumHeight(shown->fontMetrics().lineSpacing() * 4);
  values->addWidget(shown);
  if (secondLine) {
    QLabel* small = posReceiptLabel(*secondLine, 11, false, ColorsConfig::dynamicTextSecondary());
    small->setObjectName(QStringLiteral("pos_receipt_meta_second"));
    small->setAlignment(Qt::AlignRight | Qt::AlignTop);
    small->setWordWrap(true);
    // Same cap as for the value, but at two lines of the smaller font.
    small->setMaximumHeight(small->fontMetrics().lineSpacing() * 2);
    values->addWidget(small);
  }
  line->addLayout(values, 1);
  return row;
}

QWidget* makePosTotalRow(const QString& label, const QString& amount, bool emphasised, int size,
                         std::optional<QColor> amountColor, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("pos_receipt_total_row"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 5, 0, 5);
  // The label takes the given colour only when the row is emphasised as well. A green discount
  // without emphasis therefore has a green amount beside a secondary label, while emphasis without
  // a colour shows both in the primary text colour.
  const QColor labelColor =
      emphasised && amountColor ? *amountColor
                                : (emphasised ? ColorsConfig::dynamicTextPrimary() : ColorsConfig::dynamicTextSecondary());
  QLabel* name = posReceiptLabel(label, size, emphasised, labelColor);
  name->setObjectName(QStringLiteral("pos_receipt_total_label"));
  QLabel* value = posReceiptLabel(amount, size, emphasised, amountColor.value_or(ColorsConfig::dynamicTextPrimary()));
  value->setObjectName(QStringLiteral("pos_receipt_total_amount"));
  line->addWidget(name);
  line->addStretch(1);
  line->addWidget(value);
  return row;
}

// A returned line stays on the receipt but is toned down: name and amount in the secondary colour,
// the name struck through and a badge beside it. The unit line and the quantity column exclude
// each other, so a row has exactly one of them.
QWidget* makePosItemRow(const PosReceiptLineValues& lineValues, bool withUnitLine, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("pos_receipt_item_row"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 8, 0, 8);
  line->setSpacing(10);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* nameRow = new QHBoxLayout();
  nameRow->setSpacing(6);
  QLabel* name = posReceiptLabel(lineValues.name, 13, true,
                                 lineValues.returned ? ColorsConfig::dynamicTextSecondary()
                                                     : ColorsConfig::dynamicTextPrimary());
  name->setObjectName(QStringLiteral("pos_receipt_item_name"));
  if (lineValues.returned) {
    // font() hands out a copy, so the strike-out takes effect only once the font is set back.
    QFont struck = name->font();
    struck.setStrikeOut(true);
    name->setFont(struck);
  }
  // The name takes the spare width, which pushes the badge to the right end of the text column.
  nameRow->addWidget(name, 1);
  if (lineValues.returned) {
    QLabel* badge = posReceiptLabel(QStringLiteral("RETURNED"), 10, true, QColor(0xE6, 0x51, 0x00));
    badge->setObjectName(QStringLiteral("pos_receipt_item_returned"));
    nameRow->addWidget(badge);
  }
  texts->addLayout(nameRow);
  // Without a variant no label is added, so the unit line moves up and no empty line remains.
  if (lineValues.variant) {
    QLabel* variant = posReceiptLabel(*lineValues.variant, 12, false, ColorsConfig::dynamicTextSecondary());
    variant->setObjectName(QStringLiteral("pos_receipt_item_variant"));
    texts->addWidget(variant);
  }
  if (withUnitLine) {
    QLabel* unit = posReceiptLabel(lineValues.unitLine, 11, false, ColorsConfig::dynamicTextSecondary());
    unit->setObjectName(QStringLiteral("pos_receipt_item_unit"));
    texts->addWidget(unit);
  }
  // The texts stretch, so quantity and amount keep their own width at the right; both are aligned
  // to the top, level with the name.
  line->addLayout(texts, 1);
  if (!withUnitLine) {
    QLabel* quantity = posReceiptLabel(lineValues.quantity, 13, false, ColorsConfig::dynamicTextSecondary());
    quantity->setObjectName(QStringLiteral("pos_receipt_item_quantity"));
    line->addWidget(quantity, 0, Qt::AlignTop);
  }
  QLabel* amount = posReceiptLabel(lineValues.amount, 13, true,
                                   lineValues.returned ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicPrimary());
  amount->setObjectName(QStringLiteral("pos_receipt_item_amount"));
  line->addWidget(amount, 0, Qt::AlignTop);
  return row;
}

}  // namespace tavoro
