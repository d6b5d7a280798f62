/*
 * Builds a QLabel from a LabelStyle and colours it through its palette. Alignment, letter spacing
 * and colour are touched only when the style sets them.
 */
#include "widgets/shared/label_factory.h"

#include <QLabel>

namespace tavoro {

QLabel* makeLabel(const QString& text, const LabelStyle& style, QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(parent);
  if (!objectName.isEmpty()) label->setObjectName(objectName);
  // Set before the text, so QLabel does not first guess the format from the content.
  label->setTextFormat(style.richText ? Qt::RichText : Qt::PlainText);
  label->setText(text);
  if (style.alignment.toInt() != 0) label->setAlignment(style.alignment);
  label->setWordWrap(style.wrap);
  QFont font = label->font();
  font.setPixelSize(style.pixelSize);
  font.setWeight(style.weight);
  if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
  label->setFont(font);
  if (style.color) setLabelColor(label, *style.color);
  return label;
}

void setLabelColor(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  // All three groups, so the colour also holds in an inactive window and on a disabled label.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace tavoro
