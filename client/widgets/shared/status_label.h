// Labels of a status value: the tinted `LightLabel` and the solid `DarkLabel`, and `StatusLabel`,
// which shows a status enumeration's label as the tinted look in the light theme and the solid
// look in the dark theme, switching when the theme changes.
#pragma once

#include "shared/models/all_status.h"

#include <QColor>
#include <QLabel>

namespace tavoro {

// Fill: the colour at 0.10; text in the colour; radius 5; 12 px semi-bold; one line.
class LightLabel : public QLabel {
  Q_OBJECT
 public:
  LightLabel(const QString& label, const QColor& color, QWidget* parent = nullptr);
  QColor color() const { return _color; }

 private:
  QColor _color;
};

// Solid fill in the colour, white text; otherwise as LightLabel.
class DarkLabel : public QLabel {
  Q_OBJECT
 public:
  DarkLabel(const QString& label, const QColor& color, QWidget* parent = nullptr);
  QColor color() const { return _color; }

 private:
  QColor _color;
};

class StatusLabel : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLabel(const AllStatus& status, QWidget* parent = nullptr);
  QString label() const { return _label; }
  // The look shown now: a LightLabel or a DarkLabel.
  QLabel* shown() const { return _shown; }
  bool isSolid() const;

 private:
  void rebuild();

  QString _label;
  StatusTone _tone;
  QLabel* _shown = nullptr;
};

}  // namespace tavoro
