/*
 * Turns a list of filters into a row of chips that scrolls sideways, with a link beside it that
 * clears them. Each setter stores its value and runs rebuild(), which replaces the chips, then
 * shows or hides the link and fixes the bar's height from the measured row. The bar changes no
 * filter itself: a click runs the caller's callback, and the chips change once the caller passes a
 * new list. Callbacks may therefore re-enter the bar while a chip or the link is still handling
 * its click.
 */
#include "widgets/shared/filters/active_filters_bar.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace tavoro {

namespace {

QFont activeChipFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(12);
  f.setWeight(QFont::Medium);
  return f;
}

// The 18 × 18 tap target with the 14 px close mark, nudged half a pixel down.
class ActiveFilterRemoveMark : public QAbstractButton {
 public:
  explicit ActiveFilterRemoveMark(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(18, 18);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Remove"));
    setAccessibleName(QStringLiteral("Remove"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPixmap mark = AppIcons::pixmap(AppIcon::close, 14, ColorsConfig::dynamicPrimary(), devicePixelRatioF());
    p.drawPixmap(QPointF(2, 2.5), mark);
  }
};

// The chip row: a vertical wheel scrolls it sideways.
class ActiveFiltersScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const QPoint delta = event->angleDelta();
    // A sideways delta wins over a vertical one, so a trackpad or tilt wheel scrolls in its own
    // direction.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    // One ordinary wheel notch of 120 moves the row by 60 px; a positive delta goes back towards
    // the start. The scroll bar clamps the value at both ends.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    // Accepted even at either end of the row, so the wheel doesn't pass on to a scrolling parent.
    event->accept();
  }
};

// The "Clear" link: 12 px, weight 600, grey.
class ActiveFiltersClearLink : public QAbstractButton {
 public:
  explicit ActiveFiltersClearLink(QWidget* parent) : QAbstractButton(parent) {
    setText(QStringLiteral("Clear"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    setFont(f);
  }
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2, fm.height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(kit::isDark() ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x6B, 0x72, 0x80));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

}  // namespace

ActiveFilterChipView::ActiveFilterChipView(const ActiveFilter& filter, int index, QWidget* parent)
    : QWidget(parent), _label(filter.label) {
  setObjectName(QStringLiteral("active_filter_chip_%1").arg(index));
  setAccessibleName(filter.label);
  // The font is set before measuring, since the fixed size below and the painting must both use
  // the same one.
  setFont(activeChipFont(font()));
  const QFontMetrics fm(font());
  const int textWidth = fm.horizontalAdvance(_label) + 1;
  const int lineHeight = fm.height();
  if (filter.onRemove) {
    auto* remove = new ActiveFilterRemoveMark(this);
    remove->setObjectName(QStringLiteral("active_filter_remove_%1").arg(index));
    // A copy, because `filter` is a reference that the chip doesn't keep beyond the constructor.
    const std::function<void()> onRemove = filter.onRemove;
    connect(remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
    _remove = remove;
    // The taller of text and mark sets the height. Text 15 high gives 4 + 18 + 4 = 26, with the
    // mark at y = 4; a `textWidth` of 41 gives a width of 75, with the mark at x = 53.
    const int h = 4 + std::max(lineHeight, 18) + 4;
    setFixedSize(10 + textWidth + 2 + 18 + 4, h);
    remove->move(10 + textWidth + 2, (h - 18) / 2);
  } else {
    setFixedSize(10 + textWidth + 10, 5 + lineHeight + 5);
  }
}

void ActiveFilterChipView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor accent = ColorsConfig::dynamicPrimary();
  QPainterPath path;
  // The half pixel inset centres the 1 px outline on whole pixels and keeps it inside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p.fillPath(path, ColorsConfig::withAlpha(accent, 0.12));
  p.setPen(QPen(ColorsConfig::withAlpha(accent, 0.30), 1));
  p.drawPath(path);
  p.setPen(accent);
  p.setFont(font());
  // Undoes the sums of the constructor: a mark at x = 53 ends the text at 51, which leaves exactly
  // the 41 px measured from x = 10.
  const int textRight = _remove ? _remove->x() - 2 : width() - 10;
  p.drawText(QRect(10, 0, textRight - 10, height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
}

ActiveFiltersBar::ActiveFiltersBar(QList<ActiveFilter> filters, std::function<void()> onClearAll, bool showTopBorder,
                                   QWidget* parent)
    : QWidget(parent), _filters(std::move(filters)), _onClearAll(std::move(onClearAll)), _showTopBorder(showTopBorder) {
  setObjectName(QStringLiteral("active_filters_bar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  _scroll = new ActiveFiltersScroll(this);
  _scroll->setObjectName(QStringLiteral("active_filters_scroll"));
  // A Tab stop whose arrows scroll the chips into view.
  _scroll->setAccessibleName(QStringLiteral("Active filters"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(false);
  _row = new QWidget();
  _rowLayout = new QHBoxLayout(_row);
  _rowLayout->setContentsMargins(0, 0, 0, 0);
  _rowLayout->setSpacing(6);
  // The scroll area doesn't resize its content, so the row has to take its size from the chips.
  _rowLayout->setSizeConstraint(QLayout::SetFixedSize);
  kit::setSeeThroughContent(_scroll, _row);
  layout->addWidget(_scroll, 1);
  // The gap is a widget rather than layout spacing so that it can be hidden together with the
  // link.
  _clearGap = new QWidget(this);
  _clearGap->setFixedSize(10, 1);
  layout->addWidget(_clearGap);
  auto* link = new ActiveFiltersClearLink(this);
  link->setObjectName(QStringLiteral("active_filters_clear"));
  connect(link, &QAbstractButton::clicked, this, [this] {
    // A local copy keeps the function alive if it calls setOnClearAll() and so replaces
    // `_onClearAll` while it runs.
    const std::function<void()> onClearAll = _onClearAll;
    if (onClearAll) onClearAll();
  });
  layout->addWidget(link, 0, Qt::AlignVCenter);
  _clear = link;
  rebuild();
  NonSelectable::apply(this, false);
  kit::onThemeChange(this, [this] { rebuild(); });
}

void ActiveFiltersBar::setFilters(QList<ActiveFilter> filters) {
  _filters = std::move(filters);
  rebuild();
}

void ActiveFiltersBar::setOnClearAll(std::function<void()> onClearAll) {
  _onClearAll = std::move(onClearAll);
  rebuild();
}

void ActiveFiltersBar::setShowTopBorder(bool show) {
  _showTopBorder = show;
  rebuild();
}

void ActiveFiltersBar::rebuild() {
  // A chip may be the one whose remove mark is being pressed: it goes once that press is done.
  for (ActiveFilterChipView* chip : _chips) {
    chip->hide();
    // The old chips outlive this call, so their names are cleared to keep a lookup by name from
    // finding one instead of its successor.
    chip->setObjectName(QString());
    chip->deleteLater();
  }
  // The loop below frees only the layout items; the chip widgets stay children of `_row` until
  // their deferred deletion.
  _chips.clear();
  while (QLayoutItem* item = _rowLayout->takeAt(0)) delete item;
  for (int i = 0; i < _filters.size(); ++i) {
    auto* chip = new ActiveFilterChipView(_filters[i], i, _row);
    _rowLayout->addWidget(chip);
    // Shown at once: a new child of a shown row counts as hidden, and the row would measure 0 high.
    chip->show();
    _chips.append(chip);
  }
  _row->adjustSize();
  auto* layout = static_cast<QHBoxLayout*>(this->layout());
  const bool renders = !_filters.isEmpty();
  _scroll->setVisible(renders);
  _clear->setVisible(renders && bool(_onClearAll));
  _clearGap->setVisible(renders && bool(_onClearAll));
  const int top = _showTopBorder ? 1 : 0;
  // The margins leave room for the lines drawn in paintEvent(): 1 px at the bottom, and 1 px more
  // at the top when that border is on.
  layout->setContentsMargins(16, 10 + top, 16, 10 + 1);
  if (renders) {
    const int h = _row->sizeHint().height();
    _scroll->setFixedHeight(h);
    // Must agree with the margins above: chips 26 high give 26 + 20 + 1 = 47, or 48 with the top
    // border.
    setFixedHeight(h + 20 + top + 1);
  } else {
    // The bar stays in its parent's layout but takes no height.
    setFixedHeight(0);
  }
  update();
}

void ActiveFiltersBar::paintEvent(QPaintEvent*) {
  if (_filters.isEmpty()) return;
  QPainter p(this);
  const bool dark = kit::isDark();
  p.fillRect(rect(), dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white));
  const QColor line = dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE5, 0xE7, 0xEB);
  p.fillRect(QRect(0, height() - 1, width(), 1), line);
  if (_showTopBorder) p.fillRect(QRect(0, 0, width(), 1), line);
}

}  // namespace tavoro
