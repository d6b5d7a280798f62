// The small pieces of the filter and sort sheet: a choice chip (rounded, accent-filled while
// selected), a chip with a coloured dot (tinted in its colour while selected) and the wrap layout
// that flows chips into rows.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QLayout>

#include <functional>

namespace tavoro {

class FilterChoiceChip : public QAbstractButton {
  Q_OBJECT
 public:
  struct Style {
    int verticalPadding = 7;
    // Caption weight while not selected (600 while selected).
    int restingWeight = 400;
  };

  FilterChoiceChip(const QString& text, AppIcon icon, Style style, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return _selected; }
  AppIcon iconKind() const { return _icon; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont() const;

  AppIcon _icon;
  Style _style;
  bool _selected = false;
};

// A chip with a dot in its colour before the label (a status tone, an availability colour).
// Selected, it is tinted in that colour with the label and a border of `selectedBorderWidth` in
// it; else outlined. Without a colour there is no dot and the accent colour stands in. The colour
// is asked at each paint, so a theme change shows.
class DotFilterChip : public QAbstractButton {
  Q_OBJECT
 public:
  using Colour = std::function<QColor()>;

  DotFilterChip(const QString& text, Colour colour, int selectedBorderWidth = 1, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return _selected; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont() const;

  Colour _colour;
  int _selectedBorderWidth;
  bool _selected = false;
};

}  // namespace tavoro
