// The small pieces of the filter and sort sheet: a choice chip (rounded, accent-filled while
// selected) and the wrap layout that flows chips into rows.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QAbstractButton>
#include <QLayout>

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

}  // namespace tavoro
