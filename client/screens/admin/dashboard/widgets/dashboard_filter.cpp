/*
 * Lets the user pick a year and perhaps a month, and applies the pick to the dashboard in one
 * step. A chip tap goes through the form's callback to `_pick()`, which stores the pick, updates
 * the highlight and has the subclass refresh its button. The button starts `_applyFilters()`,
 * which writes to the controller, closes the overlay and then reloads. The base class holds the
 * pick and the applying flag, while the side panel and the phone sheet add the layout and their
 * own `_refreshApply()`. Each subclass builds the form first, then its button, then refreshes
 * once.
 */
#include "screens/admin/dashboard/widgets/dashboard_filter.h"

#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/filters/filter_sheet_parts.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

const QString kDashboardFilterTitle = QStringLiteral("Filter Dashboard");

// The chips of one section, each calling `onTap` with its value.
QList<FilterChoiceChip*> dashboardFilterChips(const FilterChipSection& section, const QList<int>& values,
                                              const std::function<QString(int)>& label, const QString& namePrefix,
                                              const std::function<void(int)>& onTap) {
  QList<FilterChoiceChip*> chips;
  for (int value : values) {
    // The chip belongs to the section's chip container through its parent; the returned list only
    // points to it.
    auto* chip = new FilterChoiceChip(label(value), AppIcon::none, FilterChoiceChip::Style{}, section.chips);
    // The value completes the name, so the prefix "dashboard_filter_month_" and 3 give
    // "dashboard_filter_month_3".
    chip->setObjectName(namePrefix + QString::number(value));
    chip->setAccessibleName(label(value));
    chip->setCursor(Qt::PointingHandCursor);
    // The lambda keeps its own copy of `onTap`, since the reference ends with this call. With the
    // chip as context object, the connection ends with the chip. An empty callback makes the tap
    // do nothing.
    QObject::connect(chip, &QAbstractButton::clicked, chip, [onTap, value] {
      if (onTap) onTap(value);
    });
    section.wrap->addWidget(chip);
    chips << chip;
  }
  return chips;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The form

DashboardFilterForm::DashboardFilterForm(Options options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_filter_form"));
  // Kept because `setSelection()` matches chips to years by index: `_years` and `_yearChips` must
  // stay the same length and in the same order.
  _years = dashboardYearOptions();

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("dashboard_filter_content"));
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(options.padding);
  sections->setSpacing(0);

  const FilterChipSection years = makeFilterChipSection(content, QStringLiteral("dashboard_filter_section_year"),
                                                        QStringLiteral("Year"),
                                                        QStringLiteral("dashboard_filter_caption"));
  _yearChips = dashboardFilterChips(years, _years, [](int year) { return QString::number(year); },
                                    QStringLiteral("dashboard_filter_year_"), options.onYearSelected);
  sections->addWidget(years.box);

  // Without the month section `_monthChips` stays empty, and `setSelection()` simply has no month
  // to highlight.
  if (options.showMonth) {
    addFilterSectionGap(sections, content, QStringLiteral("dashboard_filter_divider"));
    const FilterChipSection months = makeFilterChipSection(content, QStringLiteral("dashboard_filter_section_month"),
                                                           QStringLiteral("Month"),
                                                           QStringLiteral("dashboard_filter_caption"));
    QList<int> numbers;
    // Ascending from 1 without gaps, which is what lets `setSelection()` take index + 1 as the
    // month.
    for (int month = 1; month <= 12; ++month) numbers << month;
    _monthChips = dashboardFilterChips(months, numbers, [](int month) { return dashboardMonthLabel(month); },
                                       QStringLiteral("dashboard_filter_month_"), options.onMonthSelected);
    sections->addWidget(months.box);
  }
  // Takes up spare height, so the sections stay at the top when the form is taller than they are.
  sections->addStretch(1);

  _scroll = new FitScrollArea(content, this);
  _scroll->setObjectName(QStringLiteral("dashboard_filter_scroll"));
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kit::setSeeThroughContent(_scroll, content);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_scroll);
  // Comes last because it works on the chips created above.
  setSelection(options.year, options.month);
}

// Exactly the matching chips are selected and the others cleared. With the years 2022, 2023 and
// 2024, `setSelection(2023, 5)` selects year index 1 and month index 4. A year that isn't offered
// leaves no year chip selected. No callback is called from here, so `_pick()` can use it without
// looping.
void DashboardFilterForm::setSelection(int year, int month) {
  for (int i = 0; i < _yearChips.size(); ++i) _yearChips.at(i)->setSelected(_years.at(i) == year);
  for (int i = 0; i < _monthChips.size(); ++i) _monthChips.at(i)->setSelected(i + 1 == month);
}

// ---------------------------------------------------------------------------------------------
// What both presentations share

DashboardFilterPresentation::DashboardFilterPresentation(DashboardController* controller, QWidget* context,
                                                         QWidget* parent)
    : QWidget(parent), _controller(controller), _context(context) {
  // The pick starts as the controller's current choice, so there is nothing to apply at first.
  // Without a controller the defaults of the fields remain.
  if (_controller) {
    _pickedYear = _controller->selectedYear();
    _pickedMonth = _controller->selectedMonth();
  }
}

// The callbacks read the other half of the pick when tapped, not when built: with 2023 and month 5
// picked, tapping 2024 calls `_pick(2024, 5)`. They capture `this`, which is fine because the form
// is its child.
DashboardFilterForm* DashboardFilterPresentation::_buildForm(QMargins padding) {
  DashboardFilterForm::Options options;
  options.year = _pickedYear;
  options.month = _pickedMonth;
  options.showMonth = _controller && _controller->showMonthFilter();
  options.onYearSelected = [this](int year) { _pick(year, _pickedMonth); };
  options.onMonthSelected = [this](int month) { _pick(_pickedYear, month); };
  options.padding = padding;
  _form = new DashboardFilterForm(std::move(options), this);
  return _form;
}

// Compares with the controller's present values on each call, so tapping back to the original year
// takes the change away again. If the controller has been destroyed there is nothing to apply to,
// and the answer is false.
bool DashboardFilterPresentation::_hasChanges() const {
  if (!_controller) return false;
  return dashboard::dashboardFilterHasChanges(_pickedYear, _pickedMonth, _controller->selectedYear(),
                                              _controller->selectedMonth(), _controller->showMonthFilter());
}

void DashboardFilterPresentation::_pick(int year, int month) {
  // From the moment an apply starts the pick is frozen, so the chips can't drift from what was
  // written.
  if (_applying) return;
  _pickedYear = year;
  _pickedMonth = month;
  if (_form) _form->setSelection(year, month);
  // Must follow the assignments, because the subclasses decide through `_hasChanges()`, which
  // reads the stored pick.
  _refreshApply();
}

// Buttons need a plain callback, so the coroutine is started here without anyone awaiting it.
void DashboardFilterPresentation::_startApply() {
  runDetached(_applyFilters(), QStringLiteral("applying the dashboard filter"));
}

QCoro::Task<void> DashboardFilterPresentation::_applyFilters() {
  // Stops a second tap during an apply. `_hasChanges()` is also false without a controller, so the
  // pointer is set once this line is passed.
  if (_applying || !_hasChanges()) co_return;
  // Set before anything can suspend, and not reset in this code: one presentation applies at most
  // once and is then closed.
  _applying = true;
  _refreshApply();
  // Written before the reload starts, so they stay chosen (and in the title) even when it fails.
  QPointer<DashboardController> controller = _controller;
  // Like `controller` above, a local copy that lives in the coroutine. After the close `this` may
  // be gone, so the reload may use locals only.
  const QPointer<QObject> context(_context.data());
  controller->setSelectedYear(_pickedYear);
  // Without the month filter the controller's month is left as it was.
  if (controller->showMonthFilter()) controller->setSelectedMonth(_pickedMonth);
  // Nothing of this presentation is touched after it closes.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->maybeClose({});
  // Tested again because the QPointer turns null if the controller was destroyed meanwhile; the
  // reload is then skipped.
  if (controller) co_await controller->load(context);
}

// ---------------------------------------------------------------------------------------------
// The side panel

DashboardFilterSidebar::DashboardFilterSidebar(DashboardController* controller, QWidget* context, QWidget* parent)
    : DashboardFilterPresentation(controller, context, parent) {
  setObjectName(QStringLiteral("dashboard_filter_sidebar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The stretch of 1 gives the form all spare height and keeps the footer at the bottom.
  column->addWidget(_buildForm(QMargins(20, 16, 20, 16)), 1);

  DialogFooterOptions footer;
  footer.primaryLabel = QStringLiteral("Apply Filters");
  footer.secondaryLabel = QStringLiteral("Cancel");
  footer.onPrimary = [this] { _startApply(); };
  footer.bottomRadius = 0;
  _footer = new DialogFooter(std::move(footer), this);
  _footer->setObjectName(QStringLiteral("dashboard_filter_footer"));
  applyButton()->setSemanticsIdentifier(QStringLiteral("dashboard_filter_apply"));
  if (auto* cancel = qobject_cast<AppButtonBase*>(_footer->secondaryButton()))
    cancel->setSemanticsIdentifier(QStringLiteral("dashboard_filter_cancel"));
  column->addWidget(_footer);
  // Called here and not in the base constructor, where the override would not yet be reachable.
  // The pick still equals the controller's choice, so the button starts without an action.
  _refreshApply();
}

// The cast is unchecked: it relies on the footer's primary button being a `PrimaryButton`, and on
// `_footer` being set.
PrimaryButton* DashboardFilterSidebar::applyButton() const {
  return static_cast<PrimaryButton*>(_footer->primaryButton());
}

void DashboardFilterSidebar::_refreshApply() {
  if (!_footer) return;  // still being built
  // Has to come before the change test: once the pick is written, `_hasChanges()` is false and
  // would only clear the action instead of showing the footer as busy.
  if (isApplying()) {
    _footer->setBusy(true);
    return;
  }
  // An empty action means there is nothing to apply.
  applyButton()->setOnPressed(_hasChanges() ? PrimaryButton::Action([this] { _startApply(); })
                                            : PrimaryButton::Action());
}

// The content gets `context` as the page for the reload, not as its parent. The task stays
// suspended until the panel closes, and its result isn't used.
QCoro::Task<void> DashboardFilterSidebar::show(QWidget* context, DashboardController* controller) {
  AppRightSidebarOptions options;
  options.title = kDashboardFilterTitle;
  options.icon = AppIcon::filter;
  options.initialWidth = 420;
  options.minWidth = 360;
  auto* content = new DashboardFilterSidebar(controller, context);
  co_await AppRightSidebar::show<bool>(context, content, std::move(options));
}

// ---------------------------------------------------------------------------------------------
// The phone sheet

DashboardFilterSheet::DashboardFilterSheet(DashboardController* controller, QWidget* context, int windowHeight,
                                           QWidget* parent)
    : DashboardFilterPresentation(controller, context, parent) {
  setObjectName(QStringLiteral("dashboard_filter_sheet"));
  auto* column = new QVBoxLayout(this);
  // The bottom inset keeps the button clear of the system's own area at the screen edge.
  column->setContentsMargins(0, 0, 0, SystemInsets::bottom());
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(overlay::border(), 12, 4, this));

  auto* title = new QLabel(kDashboardFilterTitle, this);
  title->setObjectName(QStringLiteral("dashboard_filter_title"));
  QFont font = title->font();
  font.setPixelSize(17);
  font.setBold(true);
  title->setFont(font);
  title->setContentsMargins(20, 8, 20, 12);
  column->addWidget(title);
  column->addWidget(makeDividerLine(this, QStringLiteral("dashboard_filter_divider")));

  DashboardFilterForm* form = _buildForm(QMargins(20, 16, 20, 16));
  // 55 % of the window, but at least 120: a height of 800 allows 440, while 200 would give 110 and
  // is raised to 120. `windowHeight` is read once when opening, so the limit doesn't follow a
  // later resize.
  form->setMaximumHeight(std::max(120, int(windowHeight * 0.55)));
  column->addWidget(form);
  column->addWidget(makeDividerLine(this, QStringLiteral("dashboard_filter_divider")));
  _apply = addFilterApplyFooter(column, this, QStringLiteral("dashboard_filter_apply"));
  _refreshApply();
}

// There is no busy look here, unlike in the side panel: during an apply the button just loses its
// action.
void DashboardFilterSheet::_refreshApply() {
  if (!_apply) return;  // still being built
  _apply->setOnPressed(_hasChanges() && !isApplying() ? PrimaryButton::Action([this] { _startApply(); })
                                                      : PrimaryButton::Action());
}

// Returns the route at once instead of waiting for the close, so the caller can hold on to it.
OverlayRoute* DashboardFilterSheet::open(QWidget* context, DashboardController* controller) {
  const int height = int(AppLayout::viewSize(context).height());
  return FittedBottomSheet::open(context, new DashboardFilterSheet(controller, context, height));
}

}  // namespace tavoro
