/*
 * Draws a column of letters and reports the one that is clicked. The inner widget handles
 * painting, hover and presses; the outer one owns the colours, the current letter and the scroll
 * area. Row numbers are indexes into `letters()`, and painting, hit testing and `letterRect` all
 * rely on that same mapping. A click runs from press to release to `_select`, which tells
 * listeners but leaves the current letter alone, so the owner has to call `setCurrentLetter` for
 * the highlight to move.
 */
#include "widgets/shared/catalog/alphabet_rail.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tavoro {

// The scrolled content. It holds only the pressed and hovered rows (-1 for none) and asks the rail
// for geometry, weight and colour while painting, so a change in the rail needs just an `update()`
// here.
class AlphabetRail::Letters : public QWidget {
 public:
  explicit Letters(AlphabetRail* rail) : QWidget(rail), _rail(rail) {
    setObjectName(QStringLiteral("alphabet_rail_letters"));
    // Fixed size: 41 px wide, and 2 * 8 + 26 * 34 = 900 px high. The scroll area scrolls whenever
    // it is shorter than that.
    setFixedSize(railWidth - 1, 2 * padding + int(letters().size()) * rowHeight);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
  }

  int rowAt(const QPoint& at) const {
    const int row = (at.y() - padding) / rowHeight;
    // The test against `padding` is needed because integer division rounds toward zero: y = 3
    // gives -5 / 34 = 0, which would count as the first row. With it, y = 8 to 41 is row 0, and y
    // = 892 gives 26, past the end, so -1.
    if (at.y() < padding || row < 0 || row >= letters().size()) return -1;
    return row;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QApplication::font();
    font.setPixelSize(letterSize);
    const QRect dirty = event->rect();
    for (int row = 0; row < letters().size(); ++row) {
      const QString& letter = letters().at(row);
      const QRect box = _rail->letterRect(letter);
      // Rows outside the exposed area are skipped, so scrolling repaints only the letters that
      // come into view.
      if (!box.intersects(dirty)) continue;
      // The pressed tint wins over the hover tint, as the pressed row is normally hovered too.
      if (row == _pressed) painter.fillRect(box, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.12));
      else if (row == _hovered) painter.fillRect(box, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.06));
      font.setWeight(_rail->isHighlighted(letter) ? QFont::ExtraBold : QFont::DemiBold);
      painter.setFont(font);
      painter.setPen(_rail->colorOf(letter));
      painter.drawText(box, Qt::AlignCenter, letter);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // A press with another button, or in the padding, clears the pressed row, so the following
    // release selects nothing.
    _pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int row = rowAt(event->position().toPoint());
    // Both ends of the click must fall on the same row; dragging to another letter cancels it.
    // This is worked out before `_pressed` is reset below.
    const bool hit = event->button() == Qt::LeftButton && row >= 0 && row == _pressed;
    _pressed = -1;
    update();
    if (hit) _rail->_select(letters().at(row));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const int row = rowAt(event->position().toPoint());
    if (row != _hovered) {
      _hovered = row;
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    _hovered = -1;
    update();
  }

 private:
  // Kept separately because `setWidget` reparents this widget to the scroll area's viewport, so
  // its parent is no longer the rail.
  AlphabetRail* _rail;
  int _pressed = -1;
  int _hovered = -1;
};

AlphabetRail::AlphabetRail(QWidget* parent)
    : QWidget(parent),
      _scroll(new QScrollArea(this)),
      _letter(ColorsConfig::dynamicTextSecondary()),
      _border(ColorsConfig::dynamicBorder()),
      _background(ColorsConfig::dynamicSurface()),
      _fade(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("alphabet_rail"));
  setAccessibleName(QStringLiteral("Jump to letter"));
  setFixedWidth(railWidth);
  // The strip is tapped, not typed into: its scroll area is no stop of the Tab order (a screen
  // reader would land on an unnamed pane there that does nothing).
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->setWidget(new Letters(this));
  // Must follow `setWidget`, which turns automatic background filling on; left on, it would cover
  // the colour the rail paints underneath.
  _scroll->widget()->setAutoFillBackground(false);
  // Each animation step overwrites `_background`, so during a fade `backgroundColor()` returns an
  // intermediate colour, not the target.
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _background = value.value<QColor>();
    update();
  });
}

const QStringList& AlphabetRail::letters() {
  static const QStringList all = [] {
    QStringList out;
    for (char c = 'A'; c <= 'Z'; ++c) out << QString(QChar(c));
    return out;
  }();
  return all;
}

// An empty optional removes the highlight.
void AlphabetRail::setCurrentLetter(std::optional<QString> letter) {
  if (letter == _current) return;
  _current = std::move(letter);
  lettersWidget()->update();
}

bool AlphabetRail::isHighlighted(const QString& letter) const { return _current && *_current == letter; }

QColor AlphabetRail::colorOf(const QString& letter) const {
  return isHighlighted(letter) ? ColorsConfig::dynamicPrimary() : _letter;
}

void AlphabetRail::setLetterColor(const QColor& color) {
  _letter = color;
  lettersWidget()->update();
}

void AlphabetRail::setBorderColor(const QColor& color) {
  _border = color;
  update();
}

void AlphabetRail::setBackgroundColor(const QColor& color) {
  // While a fade runs, `_background` may happen to equal the requested colour on its way
  // elsewhere, so equality counts only when nothing is running.
  if (color == _background && _fade->state() != QAbstractAnimation::Running) return;
  // Stopping first keeps an old fade from overwriting the new colour. `_background` stays at the
  // last step, and the new fade starts from there without a jump.
  _fade->stop();
  const int duration = int(timings().alphabetRailFade.count());
  if (duration <= 0 || !isVisible()) {
    _background = color;
    update();
    return;
  }
  _fade->setDuration(duration);
  _fade->setStartValue(_background);
  _fade->setEndValue(color);
  _fade->start();
}

// "C" is row 2, so its box starts at y = 8 + 2 * 34 = 76. Text that is not one of the letters
// gives a null rectangle.
QRect AlphabetRail::letterRect(const QString& letter) const {
  const int row = int(letters().indexOf(letter));
  if (row < 0) return {};
  return {0, padding + row * rowHeight, railWidth - 1, rowHeight};
}

// The signal goes out before the callback, and both fire when both are in use.
void AlphabetRail::_select(const QString& letter) {
  emit letterSelected(letter);
  if (_onSelect) _onSelect(letter);
}

QWidget* AlphabetRail::lettersWidget() const { return _scroll->widget(); }

void AlphabetRail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _scroll->setGeometry(1, 0, width() - 1, height());  // right of the border line
}

void AlphabetRail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Shows through the transparent scroll area, so the fade needs to repaint only the rail itself.
  painter.fillRect(rect(), _background);
  painter.fillRect(QRect(0, 0, 1, height()), _border);
}

}  // namespace tavoro
