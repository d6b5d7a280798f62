// A 32 x 32 square icon switch for list / grid / calendar views. Selected: tinted in its selected
// colour. Every tap reports, also on the selected one.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QAbstractButton>

#include <functional>

namespace tavoro {

class ViewToggleButton : public QAbstractButton {
  Q_OBJECT
 public:
  ViewToggleButton(AppIcon icon, bool selected, const QColor& selectedColor, const QColor& color,
                   std::function<void()> onTap, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return _selected; }
  QColor fillColor() const;
  QColor iconColor() const;
  QSize sizeHint() const override { return {32, 32}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon _glyph;
  bool _selected;
  QColor _selectedColor;
  QColor _color;
  std::function<void()> _onTap;
};

}  // namespace tavoro
