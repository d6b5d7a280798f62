/*
 * Draws a filter control's box by hand, with its border, one line of text and trailing mark, and
 * keeps a real child button for clearing. The setters only store what to show and ask for a
 * repaint. A click or an activating key emits a signal and changes nothing here, so the owner has
 * to answer by calling the setters.
 */
#include "widgets/desktop/datatable/datatable_filter_trigger.h"

#include "app/config/colors_config.h"
#include "widgets/shared/overlay_colors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace tavoro {

namespace {

constexpr int kFilterBoxHeight = 40;
constexpr int kFilterBoxPadding = 12;

QColor filterBoxBorder() {
  return overlay::isDark() ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xC8, 0xC8, 0xC8);
}

}  // namespace

DatatableFilterBox::DatatableFilterBox(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kFilterBoxHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  _clear = new QToolButton(this);
  _clear->setAutoRaise(true);
  _clear->setCursor(Qt::PointingHandCursor);
  _clear->setFixedSize(24, 24);
  _clear->setIconSize(QSize(16, 16));
  _clear->setIcon(AppIcons::icon(AppIcon::close, overlay::muted()));
  _clear->hide();
  connect(_clear, &QToolButton::clicked, this, &DatatableFilterBox::clearClicked);
}

void DatatableFilterBox::setText(const QString& text) {
  _text = text;
  // The text is painted and no child widget holds it, so the accessible name has to carry it to
  // assistive tools.
  setAccessibleName(text);
  update();
}

void DatatableFilterBox::setMark(AppIcon mark, int size) {
  _mark = mark;
  _markSize = size;
  update();
}

void DatatableFilterBox::setOpen(bool open) {
  _open = open;
  update();
}

void DatatableFilterBox::setClearable(bool clearable, const QString& toolTip) {
  _clear->setToolTip(toolTip);
  _clear->setVisible(clearable);
  update();
}

void DatatableFilterBox::resizeEvent(QResizeEvent* event) {
  // The button reaches 4 px into the right padding because its 16 px icon sits 4 px inside the 24
  // px button. In a 180 px box it starts at 148 and ends at 172, which puts the icon's edge at
  // 168, where the mark ends too.
  _clear->move(width() - kFilterBoxPadding + 4 - _clear->width(), (height() - _clear->height()) / 2);
  QWidget::resizeEvent(event);
}

void DatatableFilterBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(path, overlay::surface());
  p.setPen(QPen(_open ? ColorsConfig::dynamicPrimary() : filterBoxBorder(), _open ? 1.5 : 1));
  p.drawPath(path);
  const int markRight = width() - kFilterBoxPadding;
  // In a 180 px box with a 20 px mark the text may run to 168 - 20 - 6 = 142; with the clear
  // button shown it stops at 148 - 4 = 144.
  int textRight = markRight - _markSize - 6;
  if (_clear->isVisible()) {
    textRight = _clear->x() - 4;
  } else {
    QPixmap mark = AppIcons::pixmap(_mark, _markSize, overlay::muted(), devicePixelRatioF());
    // Only the drop-down arrow turns over while open; another mark, such as a calendar, is drawn
    // upright.
    if (_open && _mark == AppIcon::arrowDropDown) mark = mark.transformed(QTransform().rotate(180));
    p.drawPixmap(markRight - _markSize, (height() - _markSize) / 2, mark);
  }
  QFont f = font();
  f.setPixelSize(14);
  p.setFont(f);
  p.setPen(overlay::text());
  // A box narrower than its padding and mark would give a negative width, hence the floor of 0.
  const QRect textRect(kFilterBoxPadding, 0, std::max(0, textRight - kFilterBoxPadding), height());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(f).elidedText(_text, Qt::ElideRight, textRect.width()));
}

void DatatableFilterBox::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the box cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void DatatableFilterBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Returning before the base handler leaves the event accepted, so the key does not travel on
    // to the parent as well.
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

QLabel* makeDatatableFilterLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(13);
  f.setWeight(QFont::Medium);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, overlay::text());
  label->setPalette(pal);
  return label;
}

}  // namespace tavoro
