/*
 * Shows the paging strip of a table and reports what the user picks in it. Data comes in through
 * setState, which fills the limit chooser, the range text and the page buttons; choices go out as
 * limitChanged and pageChanged. A choice changes nothing shown here until the owner passes a new
 * state. The last state is kept because the page buttons work out their target from it when
 * clicked.
 */
#include "widgets/desktop/datatable/datatable_footer.h"

#include "app/config/colors_config.h"
#include "widgets/desktop/datatable/datatable_rules.h"
#include "widgets/shared/icons/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace tavoro {

const QList<qint64>& PageLimitButtons::choices() {
  // Built once on first use, so the returned reference stays valid for the life of the program.
  static const QList<qint64> values{10, 20, 30, 40, 50};
  return values;
}

PageLimitButtons::PageLimitButtons(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("datatable_rows_per_page"));
  setAccessibleName(QStringLiteral("Rows per page"));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(36);
}

void PageLimitButtons::setLimit(qint64 limit) {
  if (_limit == limit) return;
  _limit = limit;
  // The width depends on the digits of the limit, so the layout has to ask for sizeHint again; a
  // repaint alone could cut off a longer number.
  updateGeometry();
  update();
}

// Null until the menu is first opened; after that it is the latest menu, even once that has
// closed.
QMenu* PageLimitButtons::menu() const { return _menu; }

QSize PageLimitButtons::sizeHint() const {
  QFont f = font();
  f.setPixelSize(13);
  // Beyond the digits this is 8 px on the left, 18 for the arrow and 8 on the right. The 26 in
  // paintEvent is the arrow plus the right padding, so the two must change together.
  return {QFontMetrics(f).horizontalAdvance(QString::number(_limit)) + 8 + 18 + 8, 36};
}

void PageLimitButtons::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(ColorsConfig::dynamicTextPrimary());
  const QRect textRect = rect().adjusted(8, 0, -26, 0);
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, QString::number(_limit));
  p.drawPixmap(width() - 26, (height() - 18) / 2,
               AppIcons::pixmap(AppIcon::arrowDropDown, 18, ColorsConfig::dynamicTextPrimary(), devicePixelRatioF()));
}

// Accepting the press keeps it from going on to the parent, which the default handler would allow.
void PageLimitButtons::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PageLimitButtons::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openMenu();
}

void PageLimitButtons::openMenu() {
  // The old menu is deleted from the event loop, not on the spot, so a call still running inside
  // it can finish. A fresh menu each time takes its check mark from the current _limit.
  if (_menu) _menu->deleteLater();
  _menu = new QMenu(this);
  _menu->setObjectName(QStringLiteral("datatable_rows_per_page_menu"));
  for (qint64 value : choices()) {
    QAction* action = _menu->addAction(QString::number(value));
    action->setCheckable(true);
    action->setChecked(value == _limit);  // none marked for a limit outside the choices
    // Only reports the value: _limit stays as it is until setLimit brings the new one.
    connect(action, &QAction::triggered, this, [this, value] { emit changed(value); });
  }
  _menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 40px; padding: 0 16px; }"));
  // The chooser is 36 px high, so a menu 45 px below its top leaves a 9 px gap.
  _menu->popup(mapToGlobal(QPoint(0, 45)));
}

DatatableFooter::DatatableFooter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("datatable_footer"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  // The leading stretch takes the spare width and pushes the rest of the row to the right.
  row->addStretch(1);

  const QString secondary = QStringLiteral("color: %1; font-size: 13px;").arg(ColorsConfig::dynamicTextSecondary().name());
  _rowsLabel = new QLabel(QStringLiteral("Rows per page:"), this);
  _rowsLabel->setStyleSheet(secondary);
  _limitButtons = new PageLimitButtons(this);
  _range = new QLabel(this);
  _range->setObjectName(QStringLiteral("datatable_range"));
  _range->setStyleSheet(secondary);

  auto pageButton = [this](const QString& name, const QString& tip, AppIcon icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAccessibleName(tip);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // One icon carries both looks, so setEnabled in setState is enough to dim the chevron to 35 %
    // opacity.
    QIcon both;
    both.addPixmap(AppIcons::pixmap(icon, 20, ColorsConfig::dynamicTextSecondary(), 2.0), QIcon::Normal);
    both.addPixmap(AppIcons::pixmap(icon, 20, ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.35), 2.0),
                   QIcon::Disabled);
    button->setIcon(both);
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    return button;
  };
  _previous = pageButton(QStringLiteral("datatable_prev_page"), QStringLiteral("Previous page"), AppIcon::chevronLeft);
  _next = pageButton(QStringLiteral("datatable_next_page"), QStringLiteral("Next page"), AppIcon::chevronRight);

  row->addWidget(_rowsLabel);
  row->addWidget(_limitButtons);
  row->addSpacing(8);
  row->addWidget(_range);
  row->addWidget(_previous);
  row->addWidget(_next);

  connect(_limitButtons, &PageLimitButtons::changed, this, &DatatableFooter::limitChanged);
  // _state is read at the time of the click, so the target follows the latest setState: on page 3
  // this reports 2. The flag is checked again here so that no page before the first is asked for.
  connect(_previous, &QToolButton::clicked, this, [this] {
    if (_state.hasPreviousPage) emit pageChanged(_state.page - 1);
  });
  connect(_next, &QToolButton::clicked, this, [this] {
    if (_state.hasNextPage) emit pageChanged(_state.page + 1);
  });
  // Applies the default state, so the page buttons start hidden and disabled before the owner's
  // first call.
  setState(_state);
}

void DatatableFooter::setState(const DatatableFooterState& state) {
  _state = state;
  _limitButtons->setLimit(state.limit);
  // Without page buttons the range text is given page 0, whatever state.page holds.
  _range->setText(datatableRangeText(state.rowCount, state.total, state.showPageButtons ? state.page : 0,
                                     state.limit));
  _previous->setVisible(state.showPageButtons);
  _next->setVisible(state.showPageButtons);
  _previous->setEnabled(state.hasPreviousPage);
  _next->setEnabled(state.hasNextPage);
}

QString DatatableFooter::rangeText() const { return _range->text(); }

void DatatableFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorsConfig::dynamicSurface());
  // Drawn after the surface fill, which would otherwise cover the line.
  p.fillRect(QRect(0, 0, width(), 1), ColorsConfig::dynamicBorder());
}

}  // namespace tavoro
