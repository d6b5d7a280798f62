// The one way screens make their text labels: size, weight, alignment, wrapping, letter spacing,
// colour and text format in one call. Text is plain unless the style asks for rich text.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace tavoro {

// Size and weight first; the rest chained: LabelStyle(30, QFont::Bold).centred().wrapped().
struct LabelStyle {
  explicit LabelStyle(int pixelSize = 14, QFont::Weight weight = QFont::Normal)
      : pixelSize(pixelSize), weight(weight) {}

  LabelStyle& aligned(Qt::Alignment value) { alignment = value; return *this; }
  LabelStyle& centred() { return aligned(Qt::AlignHCenter); }
  LabelStyle& wrapped() { wrap = true; return *this; }
  LabelStyle& spaced(qreal pixels) { letterSpacing = pixels; return *this; }
  LabelStyle& coloured(const QColor& value) { color = value; return *this; }
  LabelStyle& rich() { richText = true; return *this; }

  int pixelSize;
  QFont::Weight weight;
  // None: the label's own (left, vertically centred).
  Qt::Alignment alignment = {};
  bool wrap = false;
  // Absolute, in pixels; may be negative.
  qreal letterSpacing = 0;
  // The palette's window text; none: inherited from the parent.
  std::optional<QColor> color;
  // Rich text (line breaks and line heights in markup) instead of plain text.
  bool richText = false;
};

QLabel* makeLabel(const QString& text, const LabelStyle& style, QWidget* parent = nullptr,
                  const QString& objectName = {});

// Gives a label made by `makeLabel` another colour (a theme change).
void setLabelColor(QLabel* label, const QColor& color);

}  // namespace tavoro
