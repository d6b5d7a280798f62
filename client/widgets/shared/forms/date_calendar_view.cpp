/*
 * Adapts Qt's calendar widget by taking over its cell painting and filtering the events of its
 * inner table view. dayLook() is the central decision: painting, click filtering and the dayPicked
 * signal all ask it whether a day is visible, selectable or selected. The selected day and today
 * are stored here, apart from Qt's own current date, and their setters repaint the table's
 * viewport. Mapping between points and dates is worked out from the table's rows and day numbers.
 */
#include "widgets/shared/forms/date_calendar_view.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/readable_fill.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>

namespace tavoro {

namespace {

constexpr int kCalendarWeekdayRowHeight = 30;
constexpr int kCalendarDayPx = 13;

}  // namespace

DateCalendarView::DateCalendarView(QWidget* parent) : QCalendarWidget(parent) {
  setObjectName(QStringLiteral("date_calendar"));
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  setNavigationBarVisible(false);
  setFirstDayOfWeek(Qt::Sunday);
  setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setGridVisible(false);
  setSelectionMode(QCalendarWidget::SingleSelection);
  setCursor(Qt::PointingHandCursor);
  // Converted to local time before the date is taken, because near midnight the local day can
  // differ from the day in another zone. It is read once here and then stays until setToday().
  _today = AppClock::now().toLocalTime().date();
  // Looks up Qt's inner table by its object name. If the lookup fails, _view stays null, so code
  // that uses it has to check first.
  _view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  if (_view) {
    _view->viewport()->installEventFilter(this);
    _view->installEventFilter(this);
    _view->setFrameShape(QFrame::NoFrame);
    _view->viewport()->setAutoFillBackground(false);
    _view->viewport()->setCursor(Qt::PointingHandCursor);
    // A screen reader hears the grid by the month it shows ("March 2025").
    const auto nameGrid = [this] {
      _view->setAccessibleName(QLocale(QLocale::English).toString(shownMonth(), QStringLiteral("MMMM yyyy")));
    };
    nameGrid();
    connect(this, &QCalendarWidget::currentPageChanged, this, nameGrid);
  }
  connect(this, &QCalendarWidget::clicked, this, [this](QDate day) {
    // dayLook() is virtual and this runs after construction, so a subclass that narrows which days
    // are selectable also limits what gets reported.
    if (dayLook(day).visible && dayLook(day).selectable) emit dayPicked(day);
  });
  connect(this, &QCalendarWidget::activated, this, [this](QDate day) {
    if (dayLook(day).visible && dayLook(day).selectable) emit dayPicked(day);
  });
  applyLook();
  kit::onThemeChange(this, [this] { applyLook(); });
}

// Runs again on each theme change and weekday size change, since the colours and font are copied
// into the palette and text formats.
void DateCalendarView::applyLook() {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Window, Qt::transparent);
  pal.setColor(QPalette::AlternateBase, Qt::transparent);
  // Qt's own highlight follows its current date, not _selected, so it is made invisible and
  // paintCell() draws the selection instead.
  pal.setColor(QPalette::Highlight, Qt::transparent);
  setPalette(pal);
  setAutoFillBackground(false);
  if (_view) {
    _view->setPalette(pal);
  }
  // The weekday row: "Sun" … "Sat" at the weekday size, weight 600, in the muted colour, with
  // no red weekend.
  QTextCharFormat weekday;
  QFont f = font();
  f.setPixelSize(_weekdayPx);
  f.setWeight(QFont::DemiBold);
  weekday.setFont(f);
  weekday.setForeground(overlay::muted());
  weekday.setBackground(Qt::transparent);
  setHeaderTextFormat(weekday);
  for (int d = Qt::Monday; d <= Qt::Sunday; ++d) setWeekdayTextFormat(Qt::DayOfWeek(d), weekday);
  if (_view) {
    QHeaderView* rows = _view->verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call that stretches all rows, which would otherwise overwrite it. Row 0
    // holds the weekday names; the week rows share the remaining height.
    rows->setSectionResizeMode(0, QHeaderView::Fixed);
    rows->resizeSection(0, kCalendarWeekdayRowHeight);
  }
  update();
}

void DateCalendarView::setSelectedDay(std::optional<QDate> day) {
  // An invalid date counts as no selection, so _selected holds either a valid day or nothing.
  if (day && !day->isValid()) day.reset();
  _selected = day;
  if (_view) _view->viewport()->update();
}

void DateCalendarView::showMonthOf(QDate day) {
  if (!day.isValid()) return;
  setCurrentPage(day.year(), day.month());
}

void DateCalendarView::setBounds(QDate first, QDate last) {
  // Both ends are inclusive; dayLook() reads them back through minimumDate() and maximumDate().
  setDateRange(first, last);
}

void DateCalendarView::setToday(QDate today) {
  _today = today;
  if (_view) _view->viewport()->update();
}

void DateCalendarView::setNeighbourDaysShown(bool shown) {
  _neighboursShown = shown;
  if (_view) _view->viewport()->update();
}

void DateCalendarView::setWeekdayPixelSize(int px) {
  _weekdayPx = px;
  applyLook();
}

// The order of the branches sets the priority. A selected day keeps its white text and fill even
// outside the bounds, and being out of bounds outranks being in a neighbouring month or being
// today. A hidden neighbour day does not count as selected.
DateCalendarView::DayLook DateCalendarView::dayLook(QDate date) const {
  DayLook look;
  look.inShownMonth = date.year() == yearShown() && date.month() == monthShown();
  look.visible = look.inShownMonth || _neighboursShown;
  look.selectable = date >= minimumDate() && date <= maximumDate();
  look.selected = look.visible && _selected && *_selected == date;
  look.today = date == _today;
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (look.selected) {
    look.fill = kit::primaryFillUnder();
    look.text = Qt::white;
    look.bold = look.today;
  } else if (!look.selectable) {
    look.text = ColorsConfig::withAlpha(overlay::muted(), 0.4);
  } else if (!look.inShownMonth) {
    look.text = ColorsConfig::withAlpha(overlay::muted(), 0.45);
  } else if (look.today) {
    look.text = primary;
    look.bold = true;
  } else {
    look.text = overlay::text();
  }
  return look;
}

void DateCalendarView::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  const DayLook look = dayLook(date);
  // Hidden days also skip paintDayBackground(), so a subclass's band does not appear behind them.
  if (!look.visible) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  paintDayBackground(painter, QRectF(rect), date);
  if (look.fill.isValid()) {
    const qreal d = std::min(rect.width(), rect.height()) - 4;
    // QRect::center() is a whole pixel: a 41 px wide cell starting at 0 gives 20, and adding 0.5
    // reaches the true middle, 20.5.
    const QRectF circle(rect.center().x() + 0.5 - d / 2, rect.center().y() + 0.5 - d / 2, d, d);
    painter->setPen(Qt::NoPen);
    painter->setBrush(look.fill);
    // Reached when today is selectable but not selected, even in a shown neighbouring month, where
    // the number itself is muted.
    painter->drawEllipse(circle);
  } else if (look.today && look.selectable) {
    // Today keeps a thin ring in the primary colour.
    const qreal d = std::min(rect.width(), rect.height()) - 4;
    const QRectF circle(rect.center().x() + 0.5 - d / 2, rect.center().y() + 0.5 - d / 2, d, d);
    painter->setPen(QPen(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.6), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
  }
  QFont f = font();
  f.setPixelSize(kCalendarDayPx);
  f.setWeight(look.bold ? QFont::Bold : QFont::Normal);
  painter->setFont(f);
  painter->setPen(look.text);
  painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
  painter->restore();
}

void DateCalendarView::paintDayBackground(QPainter*, const QRectF&, QDate) const {}

std::optional<QDate> DateCalendarView::dayAtViewport(QPoint viewportPos) const {
  if (!_view) return std::nullopt;
  const QModelIndex index = _view->indexAt(viewportPos);
  // Row 0 is the weekday header, so week rows start at 1.
  if (!index.isValid() || index.row() < 1) return std::nullopt;
  const int day = index.data(Qt::DisplayRole).toInt();
  if (day < 1) return std::nullopt;
  // The first rows may start with the end of the month before, the last ones end with the start
  // of the month after.
  QDate month = shownMonth();
  // The model gives just the day number, so the month is inferred from the row. In rows 1 and 2
  // the shown month's own days stay below 15, and from row 4 on they are at least 15, so neither
  // test misreads them. For March 2025, "23" in row 1 is 23 February and "5" in row 6 is 5 April.
  if (index.row() <= 2 && day > 20) month = month.addMonths(-1);
  if (index.row() >= 4 && day < 15) month = month.addMonths(1);
  const QDate date(month.year(), month.month(), day);
  return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDate> DateCalendarView::dayAt(QPoint pos) const {
  if (!_view) return std::nullopt;
  return dayAtViewport(_view->viewport()->mapFrom(this, pos));
}

QRect DateCalendarView::dayRect(QDate date) const {
  if (!_view || !_view->model()) return {};
  QAbstractItemModel* model = _view->model();
  for (int r = 1; r < model->rowCount(); ++r) {
    for (int c = 0; c < model->columnCount(); ++c) {
      const QRect cell = _view->visualRect(model->index(r, c));
      // Searches the cells by asking which day lies at each centre. Visibility is not checked, so
      // a hidden neighbour day still yields its rectangle.
      if (dayAtViewport(cell.center()) == date) {
        return QRect(_view->viewport()->mapTo(this, cell.topLeft()), cell.size());
      }
    }
  }
  return {};
}

bool DateCalendarView::eventFilter(QObject* watched, QEvent* event) {
  if (_view && watched == _view->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        // Hidden days of the neighbouring months are not there to click.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::optional<QDate> day = dayAtViewport(mouse->position().toPoint());
        // Returning true stops the event before Qt's view can act on it. Moves are included
        // because dragging can change Qt's current date as well.
        if (day && !dayLook(*day).visible) return true;
        break;
      }
      default: break;
    }
  }
  if (_view && watched == _view && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Holding Enter would otherwise activate the day over and over; the first press still passes.
    if (key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) return true;
  }
  return QCalendarWidget::eventFilter(watched, event);
}

}  // namespace tavoro
