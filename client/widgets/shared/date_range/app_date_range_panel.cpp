/*
 * Builds the date range picker in one of two layouts: a wide one with the presets listed beside
 * two calendars, and a compact one with a title row, preset chips and one calendar. The mode, the
 * shown months and the draft selection live in _state, and the widgets only mirror them. The
 * handlers for presets, modes, days, months and years hand the change to _state and then call
 * refresh(), which brings the controls in line with it. The result leaves through _onApply with
 * the draft, or through _onCancel; the panel does not close itself.
 */
#include "widgets/shared/date_range/app_date_range_panel.h"

#include "widgets/shared/accessible_parts.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "shared/helpers/text_helper.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/app_segmented_control.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_calendar.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/readable_fill.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QColor rangePanelFooterFill() { return overlay::isDark() ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xF9, 0xFA, 0xFB); }
QColor rangePanelBorder() { return overlay::isDark() ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE5, 0xE7, 0xEB); }
QColor rangePanelTileFill() { return overlay::isDark() ? QColor(255, 255, 255, 20) : QColor(0xF3, 0xF4, 0xF6); }
QColor rangePanelCancelAccent() { return overlay::isDark() ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61); }

// The line is one pixel thick and stretches in the other direction. It is made without a parent:
// the layout it is added to gives it one.
QWidget* rangePanelDivider(bool vertical) {
  auto* line = new QWidget();
  if (vertical) line->setFixedWidth(1); else line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(overlay::css(rangePanelBorder())));
  return line;
}

// An icon button named (and tipped) by what it does.
QToolButton* rangePanelArrow(AppIcon icon, const QString& name, const QString& label) {
  auto* b = new QToolButton();
  b->setObjectName(name);
  b->setToolTip(label);
  b->setAccessibleName(label);
  b->setIcon(AppIcons::icon(icon, overlay::muted()));
  b->setIconSize(QSize(20, 20));
  // Half of 36 is the 18 pixel radius in the style below, so the hover fill is a circle.
  // buildMonthHeader uses the same 36 for its spacers; change them together.
  b->setFixedSize(36, 36);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; }"
                                  "QToolButton:hover { background: %1; }")
                       .arg(overlay::css(rangePanelTileFill())));
  return b;
}

}  // namespace

// The order matters here. The builders fill the widget members that refresh() uses without a null
// check (_modePages, _yearLabel, the year arrows, the month buttons), so refresh() can run only
// after buildBody().
AppDateRangePanel::AppDateRangePanel(const AppDateRange& value, QList<AppDateRangePreset> presets,
                                     QList<AppDateRangeMode> modes, QDate minDate, QDate maxDate, bool compact,
                                     QWidget* parent)
    : QFrame(parent), _compact(compact) {
  setObjectName(QStringLiteral("date_range_panel"));
  // Made before any builder runs, since they read the presets, the mode and the date bounds from
  // it.
  _state = std::make_unique<AppDateRangePanelState>(value, std::move(presets), std::move(modes), minDate, maxDate,
                                                    TextHelper::companyNow().date());
  // The wide panel paints a rounded shape in paintEvent; with a translucent background the corners
  // outside that shape let through what lies behind.
  setAttribute(Qt::WA_TranslucentBackground, !compact);
  auto* column = new QVBoxLayout(this);
  // The wide layout keeps one pixel free on each side, so the children do not cover the outline
  // drawn in paintEvent.
  column->setContentsMargins(compact ? 0 : 1, compact ? 0 : 1, compact ? 0 : 1, compact ? 0 : 1);
  column->setSpacing(0);
  const QString textCss = overlay::css(overlay::text());

  if (compact) {
    auto* handleRow = new QHBoxLayout();
    handleRow->setContentsMargins(0, 10, 0, 2);
    auto* handle = new QWidget();
    handle->setFixedSize(36, 4);
    handle->setStyleSheet(QStringLiteral("background: #BDBDBD; border-radius: 2px;"));
    handleRow->addWidget(handle, 0, Qt::AlignHCenter);
    column->addLayout(handleRow);
    auto* title = new QHBoxLayout();
    title->setContentsMargins(16, 8, 8, 4);
    auto* text = new QLabel(_state->monthOnly() ? QStringLiteral("Select Month") : QStringLiteral("Select Date"));
    text->setObjectName(QStringLiteral("date_range_title"));
    kit::markOverlayTitle(text);
    text->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: %1;").arg(textCss));
    title->addWidget(text, 1);
    _close = rangePanelArrow(AppIcon::close, QStringLiteral("date_range_close"), QStringLiteral("Close"));
    connect(_close, &QToolButton::clicked, this, [this] { cancel(); });
    title->addWidget(_close);
    column->addLayout(title);
    if (!_state->presets().isEmpty()) {
      column->addWidget(buildChipStrip());
      column->addWidget(rangePanelDivider(false));
    }
    column->addWidget(buildBody());
  } else {
    auto* body = new QWidget();
    body->setFixedHeight(_state->monthOnly() ? 320 : 392);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!_state->presets().isEmpty()) {
      row->addWidget(buildPresetList());
      row->addWidget(rangePanelDivider(true));
    }
    row->addWidget(buildBody(), 1);
    column->addWidget(body);
    // Uses the static function, so a caller that needs the width before a panel exists gets the
    // same number.
    setFixedWidth(widthFor(_state->presets(), _state->modes()));
  }
  // A month-only panel has no Apply or Cancel button; there a picked month can reach apply()
  // through pickMonth().
  if (!_state->monthOnly()) column->addWidget(buildFooter());
  refresh();
  // The first reveal jumps to the chip without animation; later ones, after a change of mode or
  // month, scroll to it.
  if (_compact) revealChip(false);
}

// Defaulted in the source file, where AppDateRangePanelState is a complete type, which the
// unique_ptr needs to delete it.
AppDateRangePanel::~AppDateRangePanel() = default;

// The narrow width needs both conditions: no presets, and a mode list that is exactly {month}.
// With {day, month}, or with {month} and one preset, the result is wideWidth.
int AppDateRangePanel::widthFor(const QList<AppDateRangePreset>& presets, const QList<AppDateRangeMode>& modes) {
  return presets.isEmpty() && modes == QList<AppDateRangeMode>{AppDateRangeMode::month} ? monthOnlyWidth : wideWidth;
}

// Used by the wide layout only, while buildChipStrip serves the compact one. Both fill
// _presetButtons, and as just one of them runs for a panel, each preset has one button there.
QWidget* AppDateRangePanel::buildPresetList() {
  auto* list = new QWidget();
  list->setObjectName(QStringLiteral("date_range_presets"));
  list->setFixedWidth(presetListWidth);
  auto* col = new QVBoxLayout(list);
  col->setContentsMargins(0, 10, 0, 10);
  col->setSpacing(0);
  for (AppDateRangePreset preset : _state->presets()) {
    auto* tile = new QPushButton();
    tile->setObjectName(QStringLiteral("date_range_preset_%1").arg(int(preset)));
    tile->setText(AppDateRangePresetX::label(preset));
    // A click flips the check of a checkable button by itself, so pressing the chosen tile would
    // clear it. The refresh() at the end of choosePreset sets the check again from the state.
    tile->setCheckable(true);
    tile->setFixedHeight(40);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tile->setCursor(Qt::PointingHandCursor);
    // The preset's number travels with the button; refresh() and presetButton() match on this
    // property, not on the button's position.
    tile->setProperty("tavoroPreset", int(preset));
    // The unchecked tile has a transparent left border of the same 3 pixels, so the label does not
    // move when the tile is checked.
    tile->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; outline: none; border: none; border-left: 3px solid transparent; padding-left: 12px;"
        " font-size: 13px; font-weight: 500; color: %1; background: transparent; }"
        "QPushButton:hover { background: %2; }"
        "QPushButton:checked { border-left: 3px solid %3; font-weight: 600; background: %2; }")
                            .arg(overlay::css(overlay::text()), overlay::css(rangePanelTileFill()),
                                 overlay::css(ColorsConfig::dynamicPrimary())));
    connect(tile, &QPushButton::clicked, this, [this, preset] { choosePreset(preset); });
    col->addWidget(tile);
    _presetButtons << tile;
  }
  col->addStretch(1);
  return list;
}

// A row of chips that may be wider than the panel. The scroll bars are hidden, but the horizontal
// one still holds the range and position that revealChip() works with.
QWidget* AppDateRangePanel::buildChipStrip() {
  _chipStrip = new QScrollArea();
  _chipStrip->setObjectName(QStringLiteral("date_range_chips"));
  _chipStrip->setFixedHeight(52);
  _chipStrip->setFrameShape(QFrame::NoFrame);
  _chipStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _chipStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row keeps its own width instead of being squeezed into the viewport; that is what leaves
  // something to scroll.
  _chipStrip->setWidgetResizable(false);
  _chipStrip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 6, 16, 6);
  layout->setSpacing(8);
  const QColor primary = ColorsConfig::dynamicPrimary();
  for (AppDateRangePreset preset : _state->presets()) {
    auto* chip = new QPushButton();
    chip->setObjectName(QStringLiteral("date_range_chip_%1").arg(int(preset)));
    chip->setText(AppDateRangePresetX::label(preset));
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("tavoroPreset", int(preset));
    chip->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 9px 14px; outline: none; border-radius: 14px; font-size: 13px; font-weight: 500; color: %1;"
        " border: 1px solid %2; background: transparent; }"
        "QPushButton:checked { background: %3; border: 1.4px solid %4; color: %4; font-weight: 700; }")
                            .arg(overlay::css(overlay::text()), overlay::css(rangePanelBorder()),
                                 overlay::css(ColorsConfig::withAlpha(primary, 0.12)), overlay::css(primary)));
    // Wide enough for the bold label of the chosen chip, so choosing one does not cut it.
    QFont bold = chip->font();
    bold.setPixelSize(13);
    bold.setWeight(QFont::Bold);
    // The text width plus 14 pixels of padding on each side, plus 4 that cover the two 1.4 pixel
    // borders of a checked chip. A bold label 60 pixels wide gives 60 + 28 + 4 = 92.
    chip->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(chip->text()) + 2 * 14 + 4);
    connect(chip, &QPushButton::clicked, this, [this, preset] { choosePreset(preset); });
    layout->addWidget(chip);
    _presetButtons << chip;
  }
  // The scroll area does not resize the row, so it takes its size from the finished chips here.
  row->adjustSize();
  _chipStrip->setWidget(row);
  return _chipStrip;
}

// Shared by both layouts: the mode control, if the state wants one, above a stack of two pages,
// the calendars and the month grid.
QWidget* AppDateRangePanel::buildBody() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  if (_state->showsModeControl()) {
    std::vector<AppSegmentedOption> options;
    for (AppDateRangeMode m : {AppDateRangeMode::range, AppDateRangeMode::day, AppDateRangeMode::month}) {
      options.push_back({int(m), appDateRangeModeLabel(m)});
    }
    // The control takes a plain callback, not a connection that ends with the panel, so the
    // callback checks that the panel still exists.
    QPointer<AppDateRangePanel> self{this};
    _modeControl = new AppSegmentedControl(std::move(options), int(_state->mode()), [self](const QVariant& v) {
      if (self) self->chooseMode(AppDateRangeMode(v.toInt()));
    });
    _modeControl->setObjectName(QStringLiteral("date_range_modes"));
    auto* holder = new QHBoxLayout();
    holder->setContentsMargins(_compact ? 16 : 12, _compact ? 12 : 10, _compact ? 16 : 12, 4);
    if (!_compact) _modeControl->setFixedWidth(280);
    holder->addWidget(_modeControl, _compact ? 1 : 0, _compact ? Qt::Alignment() : Qt::AlignLeft);
    if (!_compact) holder->addStretch(1);
    col->addLayout(holder);
  }
  _modePages = new QStackedWidget();
  // The wide layout gets its height from the fixed body in the constructor. The compact one has no
  // such frame, so the stack is fixed here and both pages take the same height when the mode
  // changes.
  if (_compact) _modePages->setFixedHeight(364);
  auto* calendars = new QWidget();
  auto* row = new QHBoxLayout(calendars);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const int count = _compact ? 1 : 2;
  for (int i = 0; i < count; ++i) {
    if (i > 0) row->addWidget(rangePanelDivider(true));
    auto* column = new QWidget();
    auto* c = new QVBoxLayout(column);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    // The single compact calendar gets both arrows. In the wide layout the left one gets
    // "previous" and the right one "next", so _prevMonth and _nextMonth are each assigned once.
    c->addWidget(buildMonthHeader(i, _compact || i == 0, _compact || i == 1));
    auto* calendar = new AppDateRangeCalendar();
    calendar->setObjectName(QStringLiteral("date_range_calendar_%1").arg(i));
    calendar->setBounds(_state->minDate(), _state->maxDate());
    calendar->setToday(_state->today());
    // A click does not change the calendar directly: clickDay() passes it to the state, and the
    // new selection comes back through refresh().
    connect(calendar, &DateCalendarView::dayPicked, this, &AppDateRangePanel::clickDay);
    auto* pad = new QVBoxLayout();
    pad->setContentsMargins(8, 0, 8, 8);
    pad->addWidget(calendar);
    c->addLayout(pad, 1);
    row->addWidget(column, 1);
    _calendars << calendar;
  }
  // The order of the pages is fixed: refresh() and showsMonthGrid() take index 0 as the calendars
  // and index 1 as the month grid.
  _modePages->addWidget(calendars);
  _modePages->addWidget(buildMonthGrid());
  col->addWidget(_modePages, 1);
  return body;
}

QWidget* AppDateRangePanel::buildMonthHeader(int calendarIndex, bool previous, bool next) {
  auto* header = new QWidget();
  header->setFixedHeight(44);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(4, 0, 4, 0);
  // Takes the place of a missing arrow with the same width, so the title stays in the middle of
  // its calendar.
  auto spacer = [] {
    auto* w = new QWidget();
    w->setFixedWidth(36);
    return w;
  };
  if (previous) {
    _prevMonth = rangePanelArrow(AppIcon::chevronLeft, QStringLiteral("date_range_previous_month"),
                                 QStringLiteral("Previous month"));
    connect(_prevMonth, &QToolButton::clicked, this, [this] { shiftMonths(-1); });
    row->addWidget(_prevMonth);
  } else {
    row->addWidget(spacer());
  }
  auto* title = new QLabel();
  title->setObjectName(QStringLiteral("date_range_month_title_%1").arg(calendarIndex));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700; color: %1;").arg(overlay::css(overlay::text())));
  row->addWidget(title, 1);
  // Headers are built in calendar order, so a title has the same index here as its calendar in
  // _calendars, which refresh() relies on.
  _monthTitles << title;
  if (next) {
    _nextMonth = rangePanelArrow(AppIcon::chevronRight, QStringLiteral("date_range_next_month"),
                                 QStringLiteral("Next month"));
    connect(_nextMonth, &QToolButton::clicked, this, [this] { shiftMonths(1); });
    row->addWidget(_nextMonth);
  } else {
    row->addWidget(spacer());
  }
  return header;
}

// Built even if the month mode is not on offer, because refresh() updates the year and the twelve
// cells in every mode.
QWidget* AppDateRangePanel::buildMonthGrid() {
  auto* page = new QWidget();
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* header = new QHBoxLayout();
  header->setContentsMargins(4, 0, 4, 0);
  _prevYear = rangePanelArrow(AppIcon::chevronLeft, QStringLiteral("date_range_previous_year"),
                              QStringLiteral("Previous year"));
  _nextYear = rangePanelArrow(AppIcon::chevronRight, QStringLiteral("date_range_next_year"),
                              QStringLiteral("Next year"));
  connect(_prevYear, &QToolButton::clicked, this, [this] { stepGridYear(-1); });
  connect(_nextYear, &QToolButton::clicked, this, [this] { stepGridYear(1); });
  _yearLabel = new QLabel();
  _yearLabel->setObjectName(QStringLiteral("date_range_grid_year"));
  _yearLabel->setAlignment(Qt::AlignCenter);
  _yearLabel->setFixedHeight(44);
  _yearLabel->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700; color: %1;").arg(overlay::css(overlay::text())));
  // Hidden arrows keep their place so the year stays centred.
  for (QToolButton* b : {_prevYear, _nextYear}) {
    QSizePolicy p = b->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    b->setSizePolicy(p);
  }
  header->addWidget(_prevYear);
  header->addWidget(_yearLabel, 1);
  header->addWidget(_nextYear);
  col->addLayout(header);
  auto* grid = new QGridLayout();
  grid->setContentsMargins(12, 4, 12, 12);
  grid->setSpacing(8);
  for (int m = 1; m <= 12; ++m) {
    auto* cell = new QToolButton();
    cell->setObjectName(QStringLiteral("date_range_month_%1").arg(m));
    // Only the month name is shown, so the year 2000 has no meaning here.
    cell->setText(formatAppDate(QDate(2000, m, 1), QStringLiteral("MMM")));
    cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(cell, &QToolButton::clicked, this, [this, m] { pickMonth(m); });
    // Three months to a row: May (5) lands in row 4 / 3 = 1 and column 4 % 3 = 1, the middle of
    // the second row.
    grid->addWidget(cell, (m - 1) / 3, (m - 1) % 3);
    // Month m sits at index m - 1, which monthButton() and refresh() count on.
    _monthButtons << cell;
  }
  col->addLayout(grid, 1);
  return page;
}

QWidget* AppDateRangePanel::buildFooter() {
  auto* footer = new QWidget();
  footer->setObjectName(QStringLiteral("date_range_footer"));
  footer->setAttribute(Qt::WA_StyledBackground);
  // The selector names the footer itself, so the fill and the top border do not spread to the
  // buttons inside it.
  footer->setStyleSheet(QStringLiteral("#date_range_footer { background: %1; border-top: 1px solid %2; }")
                            .arg(overlay::css(rangePanelFooterFill()), overlay::css(rangePanelBorder())));
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(8);
  QPointer<AppDateRangePanel> self{this};
  _apply = new PrimaryButton(QStringLiteral("Apply"), [self] { if (self) self->apply(); });
  _apply->setObjectName(QStringLiteral("date_range_apply"));
  kit::setDefaultAction(_apply);
  _apply->setTextColor(QColor(Qt::white));
  // The compact footer has Apply alone, over the full width; the close button in the title row
  // does the work of Cancel.
  if (_compact) {
    _apply->setButtonWidth(AppButtonMetrics::fillWidth);
    _apply->setButtonHeight(44);
    row->addWidget(_apply, 1);
  } else {
    _cancel = new OutlineButton(QStringLiteral("Cancel"), [self] { if (self) self->cancel(); });
    _cancel->setObjectName(QStringLiteral("date_range_cancel"));
    _cancel->setButtonWidth(96);
    _cancel->setButtonHeight(40);
    _cancel->setTextColor(rangePanelCancelAccent());
    _cancel->setBorderColor(rangePanelCancelAccent());
    _apply->setButtonWidth(96);
    _apply->setButtonHeight(40);
    row->addStretch(1);
    row->addWidget(_cancel);
    row->addWidget(_apply);
  }
  return footer;
}

// Gives null when no button carries the preset, for example in a panel without presets; callers
// have to check.
QAbstractButton* AppDateRangePanel::presetButton(AppDateRangePreset preset) const {
  for (QAbstractButton* b : _presetButtons) {
    if (b->property("tavoroPreset").toInt() == int(preset)) return b;
  }
  return nullptr;
}

AppDateRangeCalendar* AppDateRangePanel::calendar(int index) const {
  // QList::value() gives null for an index out of range, so calendar(1) is null in the compact
  // layout.
  return _calendars.value(index);
}

bool AppDateRangePanel::showsMonthGrid() const {
  return _modePages && _modePages->currentIndex() == 1;
}

QToolButton* AppDateRangePanel::monthButton(int month) const {
  // Months count from 1. Numbers outside 1 to 12 give null, since value() accepts any index.
  return _monthButtons.value(month - 1);
}

QWidget* AppDateRangePanel::applyButton() const { return _apply; }
// The cast gives both branches one type, as the two buttons are of different classes.
QWidget* AppDateRangePanel::cancelButton() const { return _compact ? static_cast<QWidget*>(_close) : _cancel; }

// The pattern of all the handlers: change the state first, then let refresh() read it back. A
// widget changed directly would lose that change at the next refresh().
void AppDateRangePanel::choosePreset(AppDateRangePreset preset) {
  _state->applyPreset(preset);
  refresh();
}

void AppDateRangePanel::chooseMode(AppDateRangeMode mode) {
  _state->switchMode(mode);
  refresh();
  // The chosen preset may differ after the change, so its chip is brought into view. If the state
  // has no preset, revealChip() leaves the strip where it is.
  if (_compact) revealChip(true);
}

void AppDateRangePanel::clickDay(QDate day) {
  _state->clickDay(day);
  refresh();
}

void AppDateRangePanel::shiftMonths(int months) {
  _state->shiftMonths(months);
  refresh();
  if (_compact) revealChip(true);
}

void AppDateRangePanel::stepGridYear(int years) {
  _state->stepGridYear(years);
  refresh();
}

void AppDateRangePanel::pickMonth(int month) {
  // Checked here as well as through the disabled button, so a direct call with a disabled month
  // changes nothing either.
  if (_state->monthCell(month).disabled) return;
  // The state decides whether the pick is final. If it is not, the month stays in the draft until
  // Apply.
  const bool applyNow = _state->pickMonth(month);
  refresh();
  if (applyNow) {
    // Comes after refresh() and is the last step, so the panel is not used again once the _onApply
    // handler has run; that handler may close it.
    apply();
  } else if (_compact) {
    revealChip(true);
  }
}

// Hands over the draft as it stands; without a handler nothing happens. The state is not changed,
// so a second call would report the same draft.
void AppDateRangePanel::apply() {
  if (_onApply) _onApply(_state->draft());
}

void AppDateRangePanel::cancel() {
  if (_onCancel) _onCancel();
}

// Brings the controls in line with the state and changes nothing in the state itself, so it can be
// called again at any time once the widgets are built. It is not meant to be called from the
// builders, which leave captions, checks and cell styles to it.
void AppDateRangePanel::refresh() {
  const AppDateRangePanelState& s = *_state;
  for (QAbstractButton* b : _presetButtons) {
    // setChecked() does not emit clicked, so this does not lead back into choosePreset(). With no
    // preset in the state all buttons end up unchecked.
    b->setChecked(s.preset() && int(*s.preset()) == b->property("tavoroPreset").toInt());
  }
  if (_modeControl) _modeControl->setValue(int(s.mode()));
  // Range and day modes share the calendar page; only month mode shows the grid.
  const bool grid = s.mode() == AppDateRangeMode::month;
  _modePages->setCurrentIndex(grid ? 1 : 0);
  // The calendars show the state's months and selection; the grid its year and cells. The
  // grid changes only the draft and the shown month: the calendars follow at the next sync.
  const QList<QDate> months{s.leftMonth(), s.rightMonth()};
  // Runs over the calendars that exist: the compact layout has one and shows the left month only,
  // while the right month stays unused.
  for (int i = 0; i < _calendars.size(); ++i) {
    _calendars[i]->showMonthOf(months[i]);
    _calendars[i]->setSelection(s.calendarSelection());
    _monthTitles[i]->setText(formatAppDate(months[i], QStringLiteral("MMM yyyy")));
  }
  _yearLabel->setText(QString::number(s.gridYear()));
  _prevYear->setVisible(s.canShowPreviousYear());
  _nextYear->setVisible(s.canShowNextYear());
  const QColor primary = ColorsConfig::dynamicPrimary();
  for (int m = 1; m <= 12; ++m) {
    const AppDateRangePanelState::MonthCell cell = s.monthCell(m);
    // Later lines win: disabled beats selected, and selected beats current. A disabled cell for
    // the current month thus has faded text, not the primary colour.
    QColor text = overlay::text();
    if (cell.current) text = primary;
    if (cell.selected) text = Qt::white;
    if (cell.disabled) text = ColorsConfig::withAlpha(overlay::muted(), 0.4);
    QColor border = rangePanelBorder();
    // The border follows another order than the text: a disabled current month gets the plain
    // border, but a selected month keeps its filled border even when disabled.
    if (cell.current && !cell.disabled) border = ColorsConfig::withAlpha(primary, 0.55);
    if (cell.selected) border = kit::primaryFillUnder();
    QToolButton* b = _monthButtons[m - 1];
    b->setEnabled(!cell.disabled);
    b->setCursor(cell.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The cells are not checkable, so the selected state is also kept as a property that can be
    // read from outside; the style below does not use it.
    b->setProperty("tavoroSelected", cell.selected);
    // The first arg() puts the weight into %1. The second takes three strings at once for %2 to
    // %4, so a colour text is never searched for place markers.
    b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 14px; font-size: 13px; font-weight: %1;"
                                    " color: %2; background: %3; border: 1px solid %4; }")
                         .arg(cell.selected || cell.current ? 700 : 500)
                         .arg(overlay::css(text), cell.selected ? overlay::css(kit::primaryFillUnder()) : QStringLiteral("transparent"),
                              overlay::css(border)));
  }
}

// Scrolls the strip so that the chosen preset's chip is centred, as far as the scroll range
// allows. Without a strip, as in the wide layout or with no presets, it does nothing.
void AppDateRangePanel::revealChip(bool animated) {
  if (!_chipStrip) return;
  QPointer<AppDateRangePanel> self{this};
  // After the next layout pass, so the chips have their sizes.
  QTimer::singleShot(0, this, [self, animated] {
    // The preset is read when the timer fires, not when the reveal was asked for, so after several
    // quick changes the latest one counts.
    if (!self || !self->_chipStrip || !self->_state->preset()) return;
    QAbstractButton* chip = self->presetButton(*self->_state->preset());
    if (!chip) return;
    QScrollBar* bar = self->_chipStrip->horizontalScrollBar();
    const int centre = chip->geometry().center().x() - self->_chipStrip->viewport()->width() / 2;
    // A chip centred at x = 350 in a viewport 360 wide wants position 170; if the bar ends at 140,
    // it stops there. A first chip centred at 50 wants -130 and gets the minimum, 0.
    const int target = std::clamp(centre, bar->minimum(), bar->maximum());
    const auto duration = timings().dateRangeChipReveal;
    // A configured duration of zero turns the animation off, and the bar jumps as in the first
    // reveal.
    if (!animated || duration.count() <= 0) {
      bar->setValue(target);
      return;
    }
    // Made at the first animated reveal and then reused; the panel owns it.
    if (!self->_chipScroll) self->_chipScroll = new QPropertyAnimation(bar, "value", self);
    // A running scroll is stopped before its values change. The new one starts from the bar's
    // present position, so an interrupted scroll goes on from where it was.
    self->_chipScroll->stop();
    self->_chipScroll->setDuration(int(duration.count()));
    self->_chipScroll->setEasingCurve(QEasingCurve::OutCubic);
    self->_chipScroll->setStartValue(bar->value());
    self->_chipScroll->setEndValue(target);
    self->_chipScroll->start();
  });
}

void AppDateRangePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The compact panel fills its whole rectangle, with no outline or rounded corners of its own.
  if (_compact) {
    p.fillRect(rect(), overlay::surface());
    return;
  }
  QPainterPath path;
  // The half pixel inset puts the one pixel pen on pixel centres: at a width of 600 the outline
  // runs from 0.5 to 599.5, so it stays sharp and inside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p.fillPath(path, overlay::surface());
  p.setPen(QPen(rangePanelBorder(), 1));
  p.drawPath(path);
}

}  // namespace tavoro
