/*
 * Puts a header with a month title and two arrows above a stack of two pages, the day calendar and
 * a scrollable list of years. The calendar holds the shown month and the bounds; the header and
 * the year list are derived from it. Month changes come back through currentPageChanged into
 * refreshHeader(), while changes that may not emit it call refreshHeader() directly. The title
 * button flips between the pages, and picking a year moves the calendar and returns to the days.
 */
#include "widgets/shared/forms/date_picker_calendar.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QToolButton* calendarArrow(AppIcon icon, const QString& name, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setAutoRaise(true);
  // Taking no focus on a click leaves keyboard focus where it was, for instance in the day grid.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(32, 32);
  button->setIconSize(QSize(20, 20));
  button->setIcon(AppIcons::icon(icon, overlay::muted()));
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 16px; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(overlay::css(ColorsConfig::withAlpha(overlay::muted(), 0.12))));
  return button;
}

}  // namespace

DatePickerCalendar::DatePickerCalendar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("date_picker_calendar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setContentsMargins(4, 0, 0, 0);
  header->setSpacing(0);
  _title = new QToolButton(this);
  _title->setObjectName(QStringLiteral("date_calendar_title"));
  _title->setAutoRaise(true);
  _title->setCursor(Qt::PointingHandCursor);
  _title->setFocusPolicy(Qt::NoFocus);
  _title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Right-to-left direction on this button alone places the chevron to the right of the month
  // text.
  _title->setLayoutDirection(Qt::RightToLeft);
  header->addWidget(_title, 0, Qt::AlignVCenter);
  header->addStretch(1);
  _previous = calendarArrow(AppIcon::chevronLeft, QStringLiteral("date_calendar_previous"),
                            QStringLiteral("Previous month"), this);
  _next = calendarArrow(AppIcon::chevronRight, QStringLiteral("date_calendar_next"), QStringLiteral("Next month"),
                        this);
  header->addWidget(_previous);
  header->addWidget(_next);
  auto* headerHost = new QWidget(this);
  headerHost->setFixedHeight(40);
  // Installing the layout also moves the title and arrows under headerHost. Its fixed height keeps
  // the pages from shifting when the arrows are hidden.
  headerHost->setLayout(header);
  column->addWidget(headerHost);

  _pages = new QStackedWidget(this);
  _calendar = new DateCalendarView(_pages);
  _pages->addWidget(_calendar);
  _years = new QScrollArea(_pages);
  _years->setObjectName(QStringLiteral("date_calendar_years"));
  _years->setFrameShape(QFrame::NoFrame);
  _years->setWidgetResizable(true);
  _pages->addWidget(_years);
  column->addWidget(_pages, 1);

  connect(_calendar, &DateCalendarView::dayPicked, this, &DatePickerCalendar::dayPicked);
  // Covers page changes from the arrows, the keyboard and the year list, so those paths need no
  // header update of their own.
  connect(_calendar, &QCalendarWidget::currentPageChanged, this, [this] { refreshHeader(); });
  connect(_previous, &QToolButton::clicked, this, [this] { _calendar->showPreviousMonth(); });
  connect(_next, &QToolButton::clicked, this, [this] { _calendar->showNextMonth(); });
  connect(_title, &QToolButton::clicked, this, [this] { showYearList(!isYearListShown()); });
  refreshHeader();
  kit::onThemeChange(this, [this] { refreshHeader(); });
}

void DatePickerCalendar::showMonthOf(QDate day) {
  _calendar->showMonthOf(day);
  // Called directly because Qt emits no page change when the month is already the shown one.
  refreshHeader();
}

void DatePickerCalendar::setBounds(QDate first, QDate last) {
  _calendar->setBounds(first, last);
  refreshHeader();
  // The year buttons are built from the bounds, so an open list has to be rebuilt; a closed one is
  // rebuilt when it next opens.
  if (isYearListShown()) rebuildYears();
}

QString DatePickerCalendar::title() const {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(_calendar->shownMonth(), QStringLiteral("MMMM yyyy"));
}

bool DatePickerCalendar::isYearListShown() const {
  return _pages->currentWidget() == _years;
}

// The list is rebuilt before it is shown, and the header is refreshed after the switch because
// isYearListShown() reads the stack's current page.
void DatePickerCalendar::showYearList(bool shown) {
  if (shown) rebuildYears();
  _pages->setCurrentWidget(shown ? static_cast<QWidget*>(_years) : _calendar);
  refreshHeader();
}

// Safe to call repeatedly: it derives everything from the calendar and the current page. Colours
// are set again here so that a theme change reaches the title.
void DatePickerCalendar::refreshHeader() {
  QFont f = _title->font();
  f.setPixelSize(14);
  f.setWeight(QFont::Bold);
  _title->setFont(f);
  _title->setText(title());
  _title->setIcon(AppIcons::icon(isYearListShown() ? AppIcon::chevronUp : AppIcon::chevronDown, overlay::muted()));
  _title->setIconSize(QSize(18, 18));
  _title->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; background: transparent; padding: 4px; }")
                            .arg(overlay::css(overlay::text())));
  const QDate month = _calendar->shownMonth();
  const bool days = !isYearListShown();
  _previous->setVisible(days && month > QDate(_calendar->minimumDate().year(), _calendar->minimumDate().month(), 1));
  // shownMonth() is the first of a month, so the bound is reduced to its first day too. With a
  // maximum of 15 March, comparing 1 March against the raw date would leave the arrow visible on
  // the last allowed month.
  _next->setVisible(days && month < QDate(_calendar->maximumDate().year(), _calendar->maximumDate().month(), 1));
}

// Builds a fresh grid with one button per year between the bounds, so the cost grows with the
// range passed to setBounds().
void DatePickerCalendar::rebuildYears() {
  auto* grid = new QWidget();
  grid->setObjectName(QStringLiteral("date_calendar_year_grid"));
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  const int first = _calendar->minimumDate().year();
  const int last = _calendar->maximumDate().year();
  const int shown = _calendar->yearShown();
  const int current = _calendar->today().year();
  const QColor primary = ColorsConfig::dynamicPrimary();
  QToolButton* shownButton = nullptr;
  for (int year = first; year <= last; ++year) {
    auto* button = new QToolButton(grid);
    button->setObjectName(QStringLiteral("date_calendar_year_%1").arg(year));
    button->setText(QString::number(year));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(36);
    const bool isShown = year == shown;
    // The shown year takes priority over the current one: white on the primary colour, against
    // primary-coloured text. Both are bold.
    const QColor text = isShown ? QColor(Qt::white) : year == current ? primary : overlay::text();
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 14px; color: %1; background: %2;"
                                         " font-size: 14px; font-weight: %3; }"
                                         "QToolButton:hover { background: %4; }")
                              .arg(overlay::css(text), isShown ? overlay::css(primary) : QStringLiteral("transparent"),
                                   isShown || year == current ? QStringLiteral("700") : QStringLiteral("400"),
                                   isShown ? overlay::css(primary)
                                           : overlay::css(ColorsConfig::withAlpha(overlay::muted(), 0.12))));
    connect(button, &QToolButton::clicked, this, [this, year] {
      const QDate month = _calendar->shownMonth();
      QDate target(year, month.month(), 1);
      // Keeps the month inside the bounds. With bounds of 15 March 2024 to 10 June 2026, picking
      // 2026 while November is shown gives 1 November 2026, which is clamped to June 2026. The
      // lower limit is the first of its month, so that month itself stays reachable.
      target = std::clamp(target, QDate(_calendar->minimumDate().year(), _calendar->minimumDate().month(), 1),
                          _calendar->maximumDate());
      _calendar->setCurrentPage(target.year(), target.month());
      // Passing false skips rebuildYears(), so the grid is not replaced while one of its buttons
      // is still handling its click.
      showYearList(false);
    });
    // Fills three columns row by row: with 2020 first, 2024 has index 4 and lands in row 1, column
    // 1.
    layout->addWidget(button, (year - first) / 3, (year - first) % 3);
    if (isShown) shownButton = button;
  }
  kit::setSeeThroughContent(_years, grid);
  if (shownButton) {
    // The new grid has not been laid out yet; sizing it now gives the button a real position to
    // scroll to. The 60 px margin leaves about one and a half rows of 36 px plus 4 px spacing in
    // view around it. If the shown year is outside the bounds there is no button and no scrolling.
    grid->adjustSize();
    _years->ensureWidgetVisible(shownButton, 0, 60);
  }
}

}  // namespace tavoro
