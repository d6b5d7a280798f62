/*
 * Lays out a fixed-width label beside a field widget, which the row adopts and stretches over the
 * remaining width. The label's colour lives in a style sheet apart from its text, so recolouring
 * replaces only the sheet.
 */
#include "widgets/shared/edit_in_place/editable_detail_row.h"

#include "widgets/shared/accessible_parts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace tavoro {

namespace {

// Opacity is written as a fraction with three decimals: red with alpha 128 gives
// rgba(255,0,0,0.502).
QString editableRowCss(const QColor& c) {
  return QStringLiteral("QLabel { color: rgba(%1,%2,%3,%4); background: transparent; }")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alphaF(), 0, 'f', 3);
}

}  // namespace

EditableDetailRow::EditableDetailRow(const QString& label, QWidget* field, const QColor& labelColor,
                                     int labelWidth, QWidget* parent)
    : QWidget(parent), _field(field), _labelText(label), _labelColor(labelColor) {
  setObjectName(QStringLiteral("editable_detail_row"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  // Rich text is the only way a QLabel spaces its lines.
  _label = new QLabel(QStringLiteral("<div style=\"line-height:130%\">%1</div>").arg(label.toHtmlEscaped()), this);
  _label->setObjectName(QStringLiteral("editable_detail_label"));
  // The label's text is markup, so the plain wording is given separately for screen readers.
  _label->setAccessibleName(label);
  _label->setTextFormat(Qt::RichText);
  _label->setWordWrap(true);
  _label->setFixedWidth(labelWidth);
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  _label->setFont(font);
  _label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  _label->setStyleSheet(editableRowCss(labelColor));
  row->addWidget(_label, 0, Qt::AlignVCenter);
  if (_field) {
    // The value inside reads with the row's label ("Paper Size: 80 mm").
    kit::setFieldCaption(_field, label);
    _field->setParent(this);
    // Only the horizontal policy changes; the field keeps its own rule for height.
    _field->setSizePolicy(QSizePolicy::Expanding, _field->sizePolicy().verticalPolicy());
    row->addWidget(_field, 1, Qt::AlignVCenter);
  } else {
    // A null field is allowed: the stretch fills its place and keeps the label at the left.
    row->addStretch(1);
  }
}

void EditableDetailRow::setLabelColor(const QColor& color) {
  _labelColor = color;
  _label->setStyleSheet(editableRowCss(color));
}

}  // namespace tavoro
