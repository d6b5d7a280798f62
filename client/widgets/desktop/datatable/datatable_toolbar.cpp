/*
 * Lays out the search box, filter button, date-range picker and actions of a table, and runs the
 * filter popover. The owner pushes its whole state in through setOptions(), and user input goes
 * back out through the callbacks in those options. Typing is reported after a pause, Enter at
 * once. Filter edits collect in a draft that exists while the popover does; Apply sends the
 * draft's result to the owner, and closing drops the draft. The active-filter chips sit in a
 * separate bar that this toolbar fills but does not place in its own row.
 */
#include "widgets/desktop/datatable/datatable_toolbar.h"

#include "app/config/colors_config.h"
#include "widgets/desktop/datatable/datatable_anchored_panel.h"
#include "widgets/desktop/datatable/datatable_filter_popover.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tavoro {

namespace {

constexpr int kToolbarControlHeight = 40;
constexpr int kToolbarSearchWidth = 320;
constexpr int kFilterButtonPadding = 14;
constexpr int kFilterButtonIcon = 18;

// Shared by sizeHint() and paintEvent(), so the measured width is that of the text drawn.
QFont filterButtonFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(13);
  f.setWeight(QFont::DemiBold);
  return f;
}

QColor toolbarInputBorder() {
  return overlay::isDark() ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xC8, 0xC8, 0xC8);
}

}  // namespace

DatatableFilterButton::DatatableFilterButton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("datatable_filter_button"));
  setAccessibleName(QStringLiteral("Filter"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(kToolbarControlHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DatatableFilterButton::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  update();
}

QSize DatatableFilterButton::sizeHint() const {
  const QFontMetrics fm(filterButtonFont(font()));
  // Two paddings of 14, the 18 px icon and a gap of 8 make 54, plus the text and 1 px to spare.
  // paintEvent() starts the text at 40 by the same sums, so the two have to change together.
  return {kFilterButtonPadding * 2 + kFilterButtonIcon + 8 + fm.horizontalAdvance(QStringLiteral("Filter")) + 1,
          kToolbarControlHeight};
}

void DatatableFilterButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor fill = _active ? ColorsConfig::withAlpha(primary, overlay::isDark() ? 0.22 : 0.1) : overlay::surface();
  const QColor border = _active ? primary : toolbarInputBorder();
  const QColor fg = _active ? primary : overlay::text();
  QPainterPath path;
  // The half-pixel inset centres the 1 px border on whole pixels; on the bare rectangle half of
  // the line would fall outside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(path, fill);
  p.setPen(QPen(border, 1));
  p.drawPath(path);
  p.drawPixmap(kFilterButtonPadding, (height() - kFilterButtonIcon) / 2,
               AppIcons::pixmap(AppIcon::filter, kFilterButtonIcon, fg, devicePixelRatioF()));
  p.setFont(filterButtonFont(font()));
  p.setPen(fg);
  const int x = kFilterButtonPadding + kFilterButtonIcon + 8;
  p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Filter"));
}

void DatatableFilterButton::mouseReleaseEvent(QMouseEvent* event) {
  // Counts only a release inside the button, so dragging off it before letting go cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void DatatableFilterButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Builds and connects the parts once, then hands over to setOptions(), which has to come last
// because it uses the search box, the button, the chips and the panel.
DatatableToolbar::DatatableToolbar(DatatableToolbarOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("datatable_toolbar"));
  _row = new QHBoxLayout(this);
  _row->setContentsMargins(16, 12, 16, 12);
  _row->setSpacing(0);

  _search = new QLineEdit(this);
  _search->setObjectName(QStringLiteral("datatable_search"));
  _search->setFixedSize(kToolbarSearchWidth, kToolbarControlHeight);
  QFont f = _search->font();
  f.setPixelSize(14);
  _search->setFont(f);
  // The actions' texts name their icon buttons for a screen reader (the field shows icons only).
  _search->addAction(AppIcons::icon(AppIcon::search, overlay::muted()), QLineEdit::LeadingPosition)
      ->setText(QStringLiteral("Search"));
  _clear = _search->addAction(AppIcons::icon(AppIcon::close, overlay::muted()), QLineEdit::TrailingPosition);
  _clear->setObjectName(QStringLiteral("datatable_search_clear"));
  _clear->setText(QStringLiteral("Clear search"));
  _clear->setToolTip(QStringLiteral("Clear"));
  _search->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:10px;"
                                        "padding:0 6px;}QLineEdit:focus{border:1.5px solid %4;}")
                             .arg(overlay::css(overlay::surface()), overlay::css(overlay::text()),
                                  overlay::css(toolbarInputBorder()), overlay::css(ColorsConfig::dynamicPrimary())));
  _debounce = new QTimer(this);
  _debounce->setSingleShot(true);
  // Reads the callback when the timer fires, so options replaced during the wait are the ones
  // used.
  connect(_debounce, &QTimer::timeout, this, [this] {
    if (_options.onSearchChanged) _options.onSearchChanged(_pendingText);
  });
  // textEdited comes only from the user's own edits, so text set by code starts no search.
  // textChanged comes from both and keeps the clear button right in either case.
  connect(_search, &QLineEdit::textEdited, this, &DatatableToolbar::onSearchEdited);
  connect(_search, &QLineEdit::textChanged, this, &DatatableToolbar::syncClearVisibility);
  connect(_search, &QLineEdit::returnPressed, this, [this] {
    // Stops the pending report, or the same text would be sent a second time through
    // onSearchChanged.
    _debounce->stop();
    if (_options.onSearchSubmitted) _options.onSearchSubmitted(_search->text());
  });
  connect(_clear, &QAction::triggered, this, [this] {
    // A report still waiting would bring the old text back after the clear. The field's text is
    // not changed here.
    _debounce->stop();
    if (_options.onSearchCleared) _options.onSearchCleared();
  });
  _row->addWidget(_search);

  _filterButton = new DatatableFilterButton(this);
  connect(_filterButton, &DatatableFilterButton::clicked, this, &DatatableToolbar::togglePopover);
  _row->addWidget(_filterButton);
  _spacer = new QWidget(this);
  _spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _row->addWidget(_spacer, 1);

  // Created without a parent, for the owner to place where it wants the chips.
  _chips = new ActiveFiltersBar();
  _panel = new DatatableAnchoredPanel(_filterButton, kDatatablePopoverOffset, &Timings::datatableFilterPopoverMotion);
  QPointer<DatatableToolbar> self{this};
  // Runs when the panel has closed, for whatever reason, so this is where an unapplied draft is
  // discarded. The button is refreshed afterwards because its look depends on the panel being
  // open.
  _panel->setOnClosed([self] {
    if (!self) return;
    self->_draft.reset();
    self->refreshFilterButton();
  });
  setOptions(std::move(options));
}

DatatableToolbar::~DatatableToolbar() {
  // The panel's content is taken down with the toolbar, since its size function and callbacks
  // refer back to it.
  _panel->remove();
  // A bar that was given a parent belongs to that parent; one that was not is deleted here.
  if (_chips && !_chips->parent()) delete _chips;
}

// Replaces all options at once and brings each part in line with them. The options are stored
// first because the helpers below read them from the member. With a popover open, the draft gets
// the new fields immediately, and its values follow later if the applied ones changed.
void DatatableToolbar::setOptions(DatatableToolbarOptions options) {
  _options = std::move(options);
  _search->setVisible(_options.showSearch);
  // The hint is the box's only label, so screen readers read its words as the name too (without
  // the trailing dots: "Search orders...", "Search orders").
  const QString hint = _options.searchHint.isEmpty() ? QStringLiteral("Search") : _options.searchHint;
  _search->setPlaceholderText(hint);
  QString name = hint.trimmed();
  while (name.endsWith(QLatin1Char('.')) || name.endsWith(QChar(0x2026))) name.chop(1);
  _search->setAccessibleName(name);
  _filterButton->setVisible(!_options.filterFields.isEmpty());
  syncClearVisibility();
  placeTrailing();
  refreshFilterButton();
  refreshChips();
  if (_draft) {
    _draft->setFields(_options.filterFields);
    if (_draft->appliedChanged(_options.filterValues)) scheduleResync();
  }
}

bool DatatableToolbar::shouldShow() const {
  int actions = 0;
  // An action widget destroyed elsewhere leaves a null pointer in the list and does not count.
  for (const QPointer<QWidget>& w : _options.toolbarActions) actions += w ? 1 : 0;
  return datatableShowsToolbar(_options.showSearch, !_options.filterFields.isEmpty(), actions > 0,
                               !_options.dateRangePicker.isNull());
}

// Takes over the picker and the actions it is given: those missing from the next options are
// deleted. With A and B placed and B and C wanted, A goes, B is kept and C is added.
void DatatableToolbar::placeTrailing() {
  QList<QPointer<QWidget>> wanted;
  if (_options.dateRangePicker) wanted << _options.dateRangePicker;
  for (const QPointer<QWidget>& w : _options.toolbarActions) {
    if (w) wanted << w;
  }
  for (const QPointer<QWidget>& old : _placed) {
    // Deleted later, not at once, because the new options may arrive from within a signal of that
    // very widget.
    if (old && !wanted.contains(old)) old->deleteLater();
  }
  _placed = wanted;
  // Rebuild the row after the search box and the filter button: gaps, picker, spacer, actions.
  // Widgets stay children of the toolbar; only the layout items go.
  while (_row->count() > 0) delete _row->takeAt(0);
  QWidget* previous = nullptr;
  // The row's own spacing is 0, so gaps come from here and only between two leading widgets:
  // without a search box, the filter button starts at the margin with no gap before it.
  auto addLead = [&](QWidget* w) {
    if (previous) _row->addSpacing(12);
    _row->addWidget(w);
    previous = w;
  };
  if (_options.showSearch) addLead(_search);
  if (!_options.filterFields.isEmpty()) addLead(_filterButton);
  if (_options.dateRangePicker) {
    _options.dateRangePicker->setParent(this);
    // Changing a widget's parent hides it, so it has to be shown again.
    _options.dateRangePicker->show();
    addLead(_options.dateRangePicker);
  }
  _row->addWidget(_spacer, 1);
  bool first = true;
  for (const QPointer<QWidget>& w : _options.toolbarActions) {
    if (!w) continue;
    w->setParent(this);
    w->show();
    // Three actions get gaps of 12, 8 and 8.
    _row->addSpacing(first ? 12 : 8);
    _row->addWidget(w);
    first = false;
  }
}

void DatatableToolbar::onSearchEdited(const QString& text) {
  _pendingText = text;
  const Milliseconds debounce = _options.searchDebounce.value_or(timings().datatableSearchDebounce);
  // Starting a running timer restarts it, so a quick run of keystrokes ends in one report with the
  // last text.
  _debounce->start(int(debounce.count()));
}

bool DatatableToolbar::showsClear() const {
  // The owner can hold a search text that the field does not show, and the clear button has to be
  // there for it too.
  return _options.hasSearchText || !_search->text().isEmpty();
}

void DatatableToolbar::syncClearVisibility() {
  const bool shown = showsClear();
  if (_clear->isVisible() != shown) _clear->setVisible(shown);
}

bool DatatableToolbar::isFilterActive() const {
  // An open popover marks the button even when no filter is applied, so this has to be asked again
  // on opening and closing.
  return _panel->isOpen() || hasActiveDatatableFilters(_options.filterValues);
}

void DatatableToolbar::refreshFilterButton() {
  _filterButton->setActive(isFilterActive());
}

QList<ActiveFilter> DatatableToolbar::activeFilters() const {
  return datatableActiveFilters(_options.extraActiveFilters, _options.filterFields, _options.filterValues,
                                _options.onFilterValuesChanged);
}

bool DatatableToolbar::showsChips() const {
  // Without a clear-all callback no chips are shown, even when filters are active.
  return _options.onClearFilters && !activeFilters().isEmpty();
}

void DatatableToolbar::refreshChips() {
  if (!_chips) return;
  if (!_options.onClearFilters) {
    // The old chips and their callback are removed as well as hidden, so nothing from earlier
    // options stays in the bar.
    _chips->setFilters({});
    _chips->setOnClearAll({});
    _chips->hide();
    return;
  }
  const QList<ActiveFilter> chips = activeFilters();
  _chips->setOnClearAll(_options.onClearFilters);
  _chips->setFilters(chips);
  _chips->setVisible(!chips.isEmpty());
}

bool DatatableToolbar::isPopoverOpen() const { return _panel->isOpen(); }
bool DatatableToolbar::isPopoverClosing() const { return _panel->isClosing(); }
QWidget* DatatableToolbar::popoverItem() const { return _panel->item(); }

DatatableFilterPopover* DatatableToolbar::popover() const {
  return qobject_cast<DatatableFilterPopover*>(_panel->content());
}

std::optional<AppFilterValues> DatatableToolbar::draft() const {
  if (!_draft) return std::nullopt;
  return _draft->values();
}

QRect DatatableToolbar::popoverRect(const QRect& filterButton, int windowWidth, int height) {
  return QRect(datatableFilterPopoverTopLeft(filterButton), QSize(datatableFilterPopoverWidth(windowWidth), height));
}

void DatatableToolbar::togglePopover() {
  // Clicks during the closing motion are ignored, so the closed callback of the old popover cannot
  // discard the draft of a new one.
  if (_panel->isClosing()) return;
  if (_panel->isOpen()) {
    closePopover();
  } else {
    openPopover();
  }
}

// Needs at least one field and a callback to receive the result; otherwise the button does
// nothing. The draft is made first because the popover starts from its values, and the applied
// values stay untouched until Apply.
void DatatableToolbar::openPopover() {
  if (_options.filterFields.isEmpty() || !_options.onFilterValuesChanged) return;
  if (_panel->isOpen() || _panel->isClosing()) return;
  _draft = std::make_unique<DatatableFilterDraft>(_options.filterFields, _options.filterValues);
  QPointer<DatatableToolbar> self{this};
  auto* popover = new DatatableFilterPopover(
      _options.filterFields, _draft->values(),
      [self](const AppFilterValues& edited) {
        if (self) self->changeDraft(edited);
      },
      [self] {
        if (self) self->apply();
      },
      QStringLiteral("Apply"));
  const bool opened = _panel->open(popover, [self](QWidget* content) {
    auto* body = qobject_cast<DatatableFilterPopover*>(content);
    if (!self || !body) return QSize();
    // The width comes from the overlay, or from the window when there is no overlay host, and the
    // height is what the popover needs at that width.
    const OverlayHost* host = OverlayHost::find(self);
    const int width = datatableFilterPopoverWidth(host ? host->width() : self->window()->width());
    return QSize(width, body->heightForWidth(width));
  });
  if (!opened) {
    // Without an open popover a leftover draft would still be reported by draft() and resynced by
    // setOptions().
    _draft.reset();
    return;
  }
  refreshFilterButton();
}

void DatatableToolbar::closePopover() {
  _panel->close();
}

void DatatableToolbar::changeDraft(const AppFilterValues& edited) {
  if (!_draft) return;
  _draft->change(edited);
  // The popover is given the draft's values, not the raw edit, so it shows what Apply would work
  // from.
  if (DatatableFilterPopover* body = popover()) body->setValues(_draft->values());
}

void DatatableToolbar::apply() {
  if (!_draft) return;
  // The result is copied before the callback, which may call setOptions() and alter the draft, or
  // destroy the toolbar; hence the check before closing. The draft itself goes when the panel
  // reports closed.
  const AppFilterValues result = _draft->applyResult();
  QPointer<DatatableToolbar> self{this};
  if (_options.onFilterValuesChanged) _options.onFilterValuesChanged(result);
  if (self) closePopover();
}

// Brings newly applied values into an open draft on the next turn of the event loop. Several
// setOptions() calls in one turn lead to a single resync, which reads the options as they are by
// then.
void DatatableToolbar::scheduleResync() {
  if (_resyncPending) return;
  _resyncPending = true;
  QPointer<DatatableToolbar> self{this};
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->_resyncPending = false;
    // The popover may have closed in the meantime and taken the draft with it. The popover is
    // rewritten only when the resync reports a change.
    if (!self->_draft || !self->_draft->resync(self->_options.filterValues)) return;
    if (DatatableFilterPopover* body = self->popover()) body->setValues(self->_draft->values());
  });
}

}  // namespace tavoro
