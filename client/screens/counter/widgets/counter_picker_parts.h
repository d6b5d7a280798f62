// Small pieces the counter's pickers share: a clickable bordered tile or row that paints its own
// highlight, and an icon button.
#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>

#include <functional>

#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// A pressable tile with rounded corners: 1 px border, or 1.5 px primary border and an 8 %
// primary tint while highlighted; a flat row with `setFramed(false)` (tint only).
class CounterPickerTile : public PressArea {
  Q_OBJECT
 public:
  explicit CounterPickerTile(QWidget* parent = nullptr);

  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return _highlighted; }
  void setFramed(bool framed);
  void setRadius(qreal radius);

 signals:
  // The pointer entered the tile.
  void hovered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  bool _highlighted = false;
  bool _framed = true;
  qreal _radius = 14;
};

// A flat icon button in `color` with a tool tip, `objectName` set.
QToolButton* makeCounterIconButton(AppIcon icon, const QColor& color, const QString& toolTip,
                                   const QString& objectName, std::function<void()> onClick,
                                   QWidget* parent = nullptr);

}  // namespace tavoro
