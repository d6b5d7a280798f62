/*
 * Turns columns of text entries like wheels and reads three of them together as a time of day. A
 * wheel's state is a fractional position counted in entries; the chosen index follows it only when
 * a turn ends. Drags, clicks, wheel notches and arrow keys all lead to settleAt, which animates or
 * jumps to a whole position, and then to finishSettling, the one place that emits
 * currentIndexChanged. setCurrentIndex bypasses that path, so setting a time from code sends no
 * signal back. The time itself is not stored but computed from the three indices on request.
 */
#include "widgets/shared/forms/time_wheel_picker.h"

#include "app/config/timings.h"
#include "widgets/shared/overlay_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace tavoro {

namespace {

// Rows drawn on each side of the chosen one.
constexpr int kWheelSideRows = 3;
// A press and release closer than this is a click on a row, not a drag.
constexpr double kWheelClickSlop = 4;

// Folds any whole position into 0..count-1; count must not be 0. C++ keeps the sign of the
// dividend in a remainder, hence the correction: with 60 entries, -1 gives -1 and then 59, while
// 61 gives 1.
int wrapWheelIndex(long value, int count) {
  const long r = value % count;
  return int(r < 0 ? r + count : r);
}

}  // namespace

PickerWheel::PickerWheel(QStringList entries, bool looping, QWidget* parent)
    : QWidget(parent), _entries(std::move(entries)), _looping(looping && !_entries.isEmpty()) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  _textColor = overlay::text();
}

// Stopping the running turn first keeps its later steps from overwriting the new position.
void PickerWheel::setCurrentIndex(int index) {
  if (_entries.isEmpty()) return;
  if (_settle) _settle->stop();
  _index = _looping ? wrapWheelIndex(index, count()) : std::clamp(index, 0, count() - 1);
  _position = _target = _index;
  update();
}

void PickerWheel::setTextColor(const QColor& color) {
  _textColor = color;
  update();
}

void PickerWheel::setTextPixelSize(int px) {
  _textPx = px;
  // The size hint depends on the text size, so the layout has to ask for it again.
  updateGeometry();
  update();
}

QSize PickerWheel::sizeHint() const {
  QFont f = font();
  f.setPixelSize(_textPx);
  const QFontMetrics fm(f);
  int widest = 0;
  for (const QString& entry : _entries) widest = std::max(widest, fm.horizontalAdvance(entry));
  // Five rows high, 180 pixels, though painting reaches further so that rows can slide in at the
  // edges.
  return {std::max(56, widest + 28), rowHeight * (2 * kWheelSideRows - 1)};
}

QSize PickerWheel::minimumSizeHint() const {
  return {sizeHint().width(), rowHeight * 3};
}

// A looping wheel may leave 0..count-1 while it turns: going from 59 on to 60 moves one row, where
// folding at once would send it back across the whole wheel.
double PickerWheel::bounded(double position) const {
  if (_entries.isEmpty()) return 0;
  if (_looping) return position;
  return std::clamp(position, 0.0, double(count() - 1));
}

int PickerWheel::indexAt(double position) const {
  if (_entries.isEmpty()) return 0;
  const long nearest = std::lround(position);
  if (_looping) return wrapWheelIndex(nearest, count());
  return int(std::clamp<long>(nearest, 0, count() - 1));
}

void PickerWheel::setPosition(double position) {
  _position = position;
  update();
}

void PickerWheel::settleAt(double target) {
  _target = bounded(std::round(target));
  const auto duration = timings().timeWheelSnap;
  // With no duration or no distance left there is nothing to animate, yet the turn must still end
  // in finishSettling so that a changed entry is reported.
  if (duration.count() <= 0 || std::abs(_target - _position) < 1e-6) {
    if (_settle) _settle->stop();
    setPosition(_target);
    finishSettling();
    return;
  }
  if (!_settle) {
    _settle = new QVariantAnimation(this);
    _settle->setEasingCurve(QEasingCurve::OutCubic);
    connect(_settle, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPosition(v.toDouble()); });
    connect(_settle, &QVariantAnimation::finished, this, [this] {
      setPosition(_target);
      finishSettling();
    });
  }
  _settle->stop();
  _settle->setDuration(int(duration.count()));
  _settle->setStartValue(_position);
  _settle->setEndValue(_target);
  _settle->start();
}

void PickerWheel::finishSettling() {
  if (_entries.isEmpty()) return;
  const int index = indexAt(_position);
  // A wheel that runs round keeps its position within one turn.
  _position = _target = index;
  update();
  // Coming back to the same entry stays silent. Otherwise the index is stored before the signal,
  // so a listener that reads currentIndex() gets the new entry.
  if (index == _index) return;
  _index = index;
  emit currentIndexChanged(index);
}

void PickerWheel::paintEvent(QPaintEvent*) {
  if (_entries.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double centre = height() / 2.0;
  const long first = long(std::floor(_position)) - kWheelSideRows;
  const long last = long(std::ceil(_position)) + kWheelSideRows;
  for (long i = first; i <= last; ++i) {
    if (!_looping && (i < 0 || i >= count())) continue;
    const double distance = double(i) - _position;
    const double y = centre + distance * rowHeight;
    const double away = std::min(std::abs(distance), double(kWheelSideRows));
    QColor c = _textColor;
    // Rows fade and shrink with distance from the middle: at three rows away the alpha is 0.3 of
    // the full colour, and 20 pixel text becomes 17.6, rounded to 18.
    c.setAlphaF(c.alphaF() * (1.0 - 0.7 * away / kWheelSideRows));
    QFont f = font();
    f.setPixelSize(std::max(10, int(std::lround(_textPx * (1.0 - 0.12 * away / kWheelSideRows)))));
    p.setFont(f);
    p.setPen(c);
    const QRectF row(0, y - rowHeight / 2.0, width(), rowHeight);
    p.drawText(row, Qt::AlignCenter, _entries[_looping ? wrapWheelIndex(i, count()) : int(i)]);
  }
}

void PickerWheel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _entries.isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
  // A press catches a turning wheel where it stands; the release then settles it again, so it
  // doesn't rest between two entries.
  if (_settle) _settle->stop();
  _dragging = true;
  _pressY = event->position().y();
  _pressPosition = _position;
  setCursor(Qt::ClosedHandCursor);
}

void PickerWheel::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) {
    event->ignore();
    return;
  }
  event->accept();
  // Dragging down brings earlier entries: from position 5, 36 pixels down gives 4.
  setPosition(bounded(_pressPosition - (event->position().y() - _pressY) / rowHeight));
}

void PickerWheel::mouseReleaseEvent(QMouseEvent* event) {
  if (!_dragging || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  _dragging = false;
  setCursor(Qt::OpenHandCursor);
  const double moved = event->position().y() - _pressY;
  if (std::abs(moved) < kWheelClickSlop) {
    // A click on a row above or below the middle turns that row to the middle.
    settleAt(_pressPosition + std::round((event->position().y() - height() / 2.0) / rowHeight));
    return;
  }
  settleAt(_position);
}

void PickerWheel::wheelEvent(QWheelEvent* event) {
  if (_entries.isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
  // Fine-grained devices send parts of a notch, which add up here: two deltas of 60 turn one
  // entry, and 150 turns one and leaves 30.
  _wheelRemainder += event->angleDelta().y();
  const int notches = _wheelRemainder / 120;
  if (notches == 0) return;
  _wheelRemainder -= notches * 120;
  const bool settling = _settle && _settle->state() == QAbstractAnimation::Running;
  // Turning the wheel up shows the earlier entries.
  settleAt((settling ? _target : std::round(_position)) - notches);
}

void PickerWheel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    event->accept();
    settleAt(std::round(_position) + (event->key() == Qt::Key_Up ? -1 : 1));
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

TimeWheelPicker::TimeWheelPicker(QTime time, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("time_wheel_picker"));
  QStringList hours;
  for (int h = 1; h <= 12; ++h) hours << QString::number(h);
  QStringList minutes;
  for (int m = 0; m < 60; ++m) minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
  _hour = new PickerWheel(hours, true, this);
  _hour->setObjectName(QStringLiteral("time_wheel_hour"));
  _minute = new PickerWheel(minutes, true, this);
  _minute->setObjectName(QStringLiteral("time_wheel_minute"));
  _period = new PickerWheel({QStringLiteral("AM"), QStringLiteral("PM")}, false, this);
  _period->setObjectName(QStringLiteral("time_wheel_period"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addStretch(1);
  for (PickerWheel* wheel : {_hour, _minute, _period}) {
    wheel->setTextPixelSize(20);
    wheel->setTextColor(overlay::text());
    row->addWidget(wheel);
    // Reads all three wheels, so one still turning counts with its last settled entry. `this->` is
    // needed because the constructor's parameter hides the method.
    connect(wheel, &PickerWheel::currentIndexChanged, this, [this] { emit timeChanged(this->time()); });
  }
  row->addStretch(1);
  setTime(time);
}

QTime TimeWheelPicker::time() const {
  const int hour12 = _hour->currentIndex() + 1;
  const bool pm = _period->currentIndex() == 1;
  // The remainder turns 12 into 0 before the afternoon is added: 12 AM is hour 0, 12 PM is 12 and
  // 11 PM is 23.
  return QTime(hour12 % 12 + (pm ? 12 : 0), _minute->currentIndex());
}

void TimeWheelPicker::setTime(QTime time) {
  if (!time.isValid()) time = QTime(0, 0);
  // The reverse of time(): 13:05 becomes hour 1 (index 0), minute 5, PM, and hour 0 becomes 12
  // (index 11), AM. An invalid time shows as midnight.
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  _hour->setCurrentIndex(hour12 - 1);
  _minute->setCurrentIndex(time.minute());
  _period->setCurrentIndex(time.hour() >= 12 ? 1 : 0);
}

void TimeWheelPicker::paintEvent(QPaintEvent*) {
  // The band behind the middle row, across the three wheels.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int left = _hour->geometry().left() - 8;
  const int right = _period->geometry().right() + 8;
  // Centred on half the height, as each wheel centres its chosen row; the two line up because the
  // layout has no margins. The wheels are children and paint after this, so their text lies over
  // the band.
  const QRectF band(left, height() / 2.0 - PickerWheel::rowHeight / 2.0, right - left, PickerWheel::rowHeight);
  QPainterPath path;
  path.addRoundedRect(band, 8, 8);
  p.fillPath(path, ColorsConfig::withAlpha(overlay::text(), overlay::isDark() ? 0.12 : 0.06));
}

}  // namespace tavoro
