/*
 * Connects toolbar buttons to a sheet and reports what the user applied there. A press starts
 * open() as a detached coroutine, which copies the current state, opens the sheet, waits for its
 * result and calls back only for what differs from those copies. The stored values aren't changed
 * by a result: the owner passes the new state through the setters, and these refresh the dot. The
 * wait can outlast the button, so open() checks that the button still exists before it touches a
 * member again.
 */
#include "widgets/shared/filters/app_filter_button.h"

#include "app/helpers/detached_task.h"
#include "widgets/shared/filters/app_filter_sheet.h"
#include "widgets/shared/overlay_route.h"

#include <QPainter>

namespace tavoro {

AppFilterIconButton::AppFilterIconButton(std::function<void()> onPressed, QColor color, bool active,
                                         const QString& tooltip, QWidget* parent)
    : CompactIconButton(AppIcon::tune, 24, 40, parent) {
  setObjectName(QStringLiteral("filter_button"));
  setIconColor(color);
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setActive(active);
  setOnPressed(std::move(onPressed));
  // Connected once and reads `_onPressed` at each click, so a later setOnPressed() needs no new
  // connection.
  connect(this, &QToolButton::clicked, this, [this] {
    if (_onPressed) _onPressed();
  });
}

void AppFilterIconButton::setOnPressed(std::function<void()> onPressed) {
  _onPressed = std::move(onPressed);
  setEnabled(bool(_onPressed));
}

void AppFilterIconButton::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  update();
}

void AppFilterIconButton::paintEvent(QPaintEvent* event) {
  CompactIconButton::paintEvent(event);
  if (!_active) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF4, 0x43, 0x36));
  // In a button 40 wide the dot covers x from 24 to 32, which leaves 8 px at the right.
  p.drawEllipse(QRectF(width() - 8 - 8, 10, 8, 8));
}

AppFilterButton::AppFilterButton(QList<AppFilterField> fields, AppFilterValues values, ValuesChanged onChanged,
                                 QColor color, QString title, QList<AppSortOption> sortOptions, AppSortValue sort,
                                 SortChanged onSortChanged, QWidget* parent)
    : ChromeSlot(parent), _fields(std::move(fields)), _values(std::move(values)), _onChanged(std::move(onChanged)),
      _title(std::move(title)), _sortOptions(std::move(sortOptions)), _sort(std::move(sort)),
      _onSortChanged(std::move(onSortChanged)) {
  setObjectName(QStringLiteral("filter_button_slot"));
  // The button has to exist before refreshLook(), which sets its dot.
  _button = new AppFilterIconButton(
      [this] { runDetached(open(), QStringLiteral("the filter sheet")); }, color, false, QStringLiteral("Filter"),
      this);
  setContent(_button);
  refreshLook();
}

void AppFilterButton::setFields(QList<AppFilterField> fields) {
  _fields = std::move(fields);
  refreshLook();
}

void AppFilterButton::setValues(AppFilterValues values) {
  _values = std::move(values);
  refreshLook();
}

void AppFilterButton::setSortOptions(QList<AppSortOption> options) {
  _sortOptions = std::move(options);
  refreshLook();
}

void AppFilterButton::setSort(AppSortValue sort) {
  _sort = std::move(sort);
  refreshLook();
}

OverlayRoute* AppFilterButton::openSheet() const {
  // A sheet that is already closing counts as none, so a press during that time opens a new one.
  return _route && !_route->isClosing() ? _route.data() : nullptr;
}

void AppFilterButton::refreshLook() {
  // With neither fields nor sort options there is nothing to open, so the slot doesn't render.
  setRenders(!_fields.isEmpty() || !_sortOptions.isEmpty());
  _button->setActive(activeFilterCount(_values) >= 1 || _sort.isActive());
}

QCoro::Task<void> AppFilterButton::open() {
  // Taken before the wait, because the screen may destroy this button while the sheet is open.
  QPointer<AppFilterButton> self{this};
  if (openSheet()) co_return;
  // What the sheet is compared with when it closes: the state given when it opened.
  const QList<AppFilterField> fields = _fields;
  const AppFilterValues values = _values;
  const AppSortValue sort = _sort;
  // Without a sort callback the sheet gets no sort options and so shows no sort section, as a
  // choice made there could not be reported.
  const bool handlesSort = bool(_onSortChanged);
  _route = AppFilters::open(this, fields, sort, handlesSort ? _sortOptions : QList<AppSortOption>{}, _title, values);
  const std::optional<AppFilterResult> result = co_await awaitOverlayValue<AppFilterResult>(_route);
  // No result means that the sheet closed without one, which leaves everything as it was.
  if (!self || !result) co_return;
  if (result->sort != sort && _onSortChanged) {
    // A copy, since the callback may replace `_onSortChanged` or destroy this button while it
    // runs. The sort is reported before the values, and one result can trigger both.
    const SortChanged onSortChanged = _onSortChanged;
    onSortChanged(result->sort);
    // The sort callback may have destroyed the button, so `_onChanged` may be read only after this
    // check.
    if (!self) co_return;
  }
  if (!sameFilterValues(fields, result->values, values) && _onChanged) {
    const ValuesChanged onChanged = _onChanged;
    onChanged(result->values);
  }
}

AppSortButton::AppSortButton(QList<AppSortOption> options, AppSortValue value, SortChanged onChanged, QColor color,
                             QString title, const QString& tooltip, QWidget* parent)
    : ChromeSlot(parent), _options(std::move(options)), _value(std::move(value)), _onChanged(std::move(onChanged)),
      _title(std::move(title)) {
  setObjectName(QStringLiteral("sort_button_slot"));
  _button = new AppFilterIconButton([this] { runDetached(open(), QStringLiteral("the sort sheet")); }, color, false,
                                    tooltip, this);
  // Replaces the name and icon that the shared button class sets for filtering.
  _button->setObjectName(QStringLiteral("sort_button"));
  _button->setIconKind(AppIcon::swapVertical);
  setContent(_button);
  refreshLook();
}

void AppSortButton::setOptions(QList<AppSortOption> options) {
  _options = std::move(options);
  refreshLook();
}

void AppSortButton::setValue(AppSortValue value) {
  _value = std::move(value);
  refreshLook();
}

OverlayRoute* AppSortButton::openSheet() const {
  return _route && !_route->isClosing() ? _route.data() : nullptr;
}

void AppSortButton::refreshLook() {
  setRenders(!_options.isEmpty());
  _button->setActive(_value.isActive());
}

QCoro::Task<void> AppSortButton::open() {
  QPointer<AppSortButton> self{this};
  if (openSheet()) co_return;
  const AppSortValue value = _value;
  // No fields and empty values leave a sheet with the sort section only.
  _route = AppFilters::open(this, {}, value, _options, _title, AppFilterValues{});
  const std::optional<AppFilterResult> result = co_await awaitOverlayValue<AppFilterResult>(_route);
  // `self` is tested first, because `_onChanged` is a member; choosing the same sort again reports
  // nothing.
  if (!self || !result || result->sort == value || !_onChanged) co_return;
  const SortChanged onChanged = _onChanged;
  onChanged(result->sort);
}

}  // namespace tavoro
