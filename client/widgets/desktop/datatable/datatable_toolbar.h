// The data table's toolbar, on one line: the search box (320 × 40, hint "Search" unless given,
// a clear mark while the owner says it has search text or the box holds some), the "Filter"
// button when there are filter fields, the owner's date-range picker, free space and the owner's
// trailing actions. It holds no list state: the owner passes its options on every rebuild
// (`setOptions`) and the toolbar reports to their callbacks.
//
// - Search: each edit restarts the debounce (`searchDebounce`, else `timings()`' 400 ms); when it
//   runs out `onSearchChanged` gets the text of the last edit. Enter and the clear mark cancel a
//   pending report and call `onSearchSubmitted` (the text) or `onSearchCleared`; the toolbar never
//   empties the box itself (the owner does, through `searchInput()`).
// - Filter button: highlighted while the popover is open or any applied value is a non-empty
//   text. A click opens the popover (only with fields and `onFilterValuesChanged`) or closes it.
// - Popover: on the overlay 44 below the button's top-left corner, as wide as the window − 48
//   within 320…720, over a transparent layer that takes outside presses and closes it; grows and
//   fades in over 300 ms and plays that backwards before it goes. It edits a draft, opened as the
//   normalised applied values; Apply hands `onFilterValuesChanged` the normalised draft and
//   closes; any other close reports nothing. A rebuild with applied values that changed since the
//   draft last took them replaces the draft after the frame (edits are lost); a rebuild with the
//   same applied values keeps the user's edits.
// - Chips (`chipsBar()`, placed by the table under its header): `extraActiveFilters` first, then
//   "<label>: <value>" per field with a non-empty value, with "Clear" as `onClearFilters`; shown
//   only with chips and `onClearFilters`.
//
// Automation identifiers: "datatable_search", "datatable_filter_button", and those of
// `DatatableFilterPopover`.
#pragma once

#include "app/config/timings.h"
#include "shared/filters/datatable_filters.h"
#include "widgets/shared/filters/active_filters_bar.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QTimer;

namespace tavoro {

class DatatableAnchoredPanel;
class DatatableFilterPopover;

struct DatatableToolbarOptions {
  QString searchHint;  // empty: "Search"
  bool hasSearchText = false;
  bool showSearch = true;
  std::optional<Milliseconds> searchDebounce;
  std::function<void(const QString&)> onSearchChanged;
  std::function<void(const QString&)> onSearchSubmitted;
  std::function<void()> onSearchCleared;
  QList<AppFilterField> filterFields;
  AppFilterValues filterValues;
  FilterValuesChanged onFilterValuesChanged;
  std::function<void()> onClearFilters;
  QList<ActiveFilter> extraActiveFilters;
  // Placed as given; the toolbar takes them over and deletes those a later rebuild drops.
  QPointer<QWidget> dateRangePicker;
  QList<QPointer<QWidget>> toolbarActions;
};

// The filter button: lines icon and "Filter", 40 high.
class DatatableFilterButton : public QWidget {
  Q_OBJECT
 public:
  explicit DatatableFilterButton(QWidget* parent = nullptr);
  void setActive(bool active);
  bool isActive() const { return _active; }
  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool _active = false;
};

class DatatableToolbar : public QWidget {
  Q_OBJECT
 public:
  explicit DatatableToolbar(DatatableToolbarOptions options = {}, QWidget* parent = nullptr);
  ~DatatableToolbar() override;

  // The owner's rebuild.
  void setOptions(DatatableToolbarOptions options);
  const DatatableToolbarOptions& options() const { return _options; }

  // Whether the table shows the toolbar at all.
  bool shouldShow() const;

  QLineEdit* searchInput() const { return _search; }
  QAction* clearAction() const { return _clear; }
  bool showsClear() const;
  DatatableFilterButton* filterButton() const { return _filterButton; }
  bool isFilterActive() const;

  void togglePopover();
  void openPopover();
  void closePopover();
  bool isPopoverOpen() const;
  bool isPopoverClosing() const;
  DatatableFilterPopover* popover() const;
  QWidget* popoverItem() const;
  // The popover's draft while it is shown.
  std::optional<AppFilterValues> draft() const;
  // The popover's rectangle for a filter button rectangle in a window this wide.
  static QRect popoverRect(const QRect& filterButton, int windowWidth, int height);

  QList<ActiveFilter> activeFilters() const;
  bool showsChips() const;
  // The chips bar, kept up to date on every rebuild; the table places it.
  ActiveFiltersBar* chipsBar() const { return _chips; }

 private:
  void onSearchEdited(const QString& text);
  void syncClearVisibility();
  void refreshFilterButton();
  void refreshChips();
  void placeTrailing();
  void changeDraft(const AppFilterValues& edited);
  void apply();
  void scheduleResync();

  DatatableToolbarOptions _options;
  QHBoxLayout* _row = nullptr;
  QLineEdit* _search = nullptr;
  QAction* _clear = nullptr;
  QTimer* _debounce = nullptr;
  QString _pendingText;
  DatatableFilterButton* _filterButton = nullptr;
  QWidget* _spacer = nullptr;
  QPointer<ActiveFiltersBar> _chips;
  DatatableAnchoredPanel* _panel = nullptr;
  std::unique_ptr<DatatableFilterDraft> _draft;
  bool _resyncPending = false;
  QList<QPointer<QWidget>> _placed;
};

// The toolbar by the name of the table's layout.
using DatatableActions = DatatableToolbar;

}  // namespace tavoro
