// The wheel-style time picker of the phone sheets: three wheels (hour 1–12, minute 00–59, AM/PM)
// side by side over one band marking the chosen row. A wheel turns with a mouse drag (it settles
// on the nearest entry when let go), with the mouse wheel (one entry per notch) and with the
// arrow keys; hour and minute run round, AM/PM stops at its ends.
#pragma once

#include <QStringList>
#include <QTime>
#include <QWidget>

class QVariantAnimation;

namespace tavoro {

// One wheel: the entries, the one in the middle row chosen.
class PickerWheel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int rowHeight = 36;

  PickerWheel(QStringList entries, bool looping, QWidget* parent = nullptr);

  int currentIndex() const { return _index; }
  // Moves to the entry at once, without telling (the caller sets what it already knows).
  void setCurrentIndex(int index);
  QString currentText() const { return _entries.value(_index); }
  int count() const { return int(_entries.size()); }
  bool isLooping() const { return _looping; }
  // Where the wheel stands, in entries (fractional while dragged or settling).
  double position() const { return _position; }

  void setTextColor(const QColor& color);
  void setTextPixelSize(int px);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The user settled the wheel on another entry.
  void currentIndexChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The position the wheel may stand at (clamped to the ends unless it runs round).
  double bounded(double position) const;
  int indexAt(double position) const;
  // Settles at the whole position `target` (animated), then reports the entry when it changed.
  void settleAt(double target);
  void setPosition(double position);
  void finishSettling();

  QStringList _entries;
  bool _looping;
  int _index = 0;
  double _position = 0;
  double _target = 0;
  bool _dragging = false;
  double _pressY = 0;
  double _pressPosition = 0;
  int _wheelRemainder = 0;
  QColor _textColor;
  int _textPx = 20;
  QVariantAnimation* _settle = nullptr;
};

class TimeWheelPicker : public QWidget {
  Q_OBJECT
 public:
  explicit TimeWheelPicker(QTime time = QTime(0, 0), QWidget* parent = nullptr);

  QTime time() const;
  // Turns the wheels to the time (seconds dropped), without telling.
  void setTime(QTime time);

  PickerWheel* hourWheel() const { return _hour; }
  PickerWheel* minuteWheel() const { return _minute; }
  PickerWheel* periodWheel() const { return _period; }

 signals:
  // A wheel settled on another entry; the time the three now show.
  void timeChanged(QTime time);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PickerWheel* _hour = nullptr;
  PickerWheel* _minute = nullptr;
  PickerWheel* _period = nullptr;
};

}  // namespace tavoro
