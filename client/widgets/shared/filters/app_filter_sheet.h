// The one filter and sort sheet of the list screens: a "Sort by" section (when sort options are
// given), one section per filter (chips, or a searchable list for long option lists), "Clear All"
// while anything is set and "Apply Filters" while something changed. A centred dialog (at most
// 480 wide) where the window has room for one, else a bottom sheet. Only "Apply Filters" hands
// the sort and values back; every other way out gives none.
//
// Automation identifiers: "filter_dialog" / "filter_sheet" (the body), "filter_clear_all",
// "filter_apply", "filter_section_<key>", chips "filter_chip_<key>_all" and
// "filter_chip_<key>_<option index>", the searchable list "filter_search_<key>" (its box) over
// "filter_list_<key>" (rows "filter_row_<key>_all", "filter_row_<key>_<option index>") or
// "filter_no_matches_<key>"; the sort section "sort_section" with "sort_chip_default",
// "sort_chip_<key>", "sort_direction_ascending" and "sort_direction_descending".
#pragma once

#include "shared/filters/filter_definitions.h"
#include "widgets/shared/overlay_route.h"

#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QListView;
class QPushButton;

namespace tavoro {

class FilterChoiceChip;
class PrimaryButton;

// The "Sort by" chips: the default chip, one chip per option and, for the chosen option, its two
// direction chips. It keeps no value of its own beyond the one it was last given: a tap reports
// the new value and the owner sets it back. Renders nothing without options.
class AppSortSection : public QWidget {
  Q_OBJECT
 public:
  using Changed = std::function<void(const AppSortValue&)>;

  AppSortSection(QList<AppSortOption> options, AppSortValue value, Changed onChanged,
                 const QString& title = QStringLiteral("Sort by"), const QString& defaultLabel = QStringLiteral("Default"),
                 QWidget* parent = nullptr);

  void setValue(const AppSortValue& value);
  const AppSortValue& value() const { return _value; }

 private:
  void report(const AppSortValue& value);
  void refresh();

  QList<AppSortOption> _options;
  AppSortValue _value;
  Changed _onChanged;
  FilterChoiceChip* _defaultChip = nullptr;
  QList<FilterChoiceChip*> _optionChips;
  QWidget* _directions = nullptr;
  FilterChoiceChip* _ascending = nullptr;
  FilterChoiceChip* _descending = nullptr;
};

class FilterOptionListModel;

// The content of the open sheet or dialog; closes its route with an `AppFilterResult` on apply.
class AppFilterSheetBody : public QWidget {
  Q_OBJECT
 public:
  AppFilterSheetBody(QList<AppFilterField> fields, AppSortValue sort, QList<AppSortOption> sortOptions,
                     const QString& title, AppFilterValues values, bool dialog, int windowHeight,
                     QWidget* parent = nullptr);

  const AppFilterSheetState& state() const { return _state; }

 private:
  struct Section {
    AppFilterField field;
    QList<FilterChoiceChip*> chips;  // all chip first; empty for a searchable list
    QLineEdit* search = nullptr;
    QListView* list = nullptr;
    FilterOptionListModel* model = nullptr;
    QWidget* listBox = nullptr;
    QWidget* noMatches = nullptr;
  };

  QWidget* buildSection(int index, QWidget* parent);
  void updateSearch(int sectionIndex);
  void refresh();
  void apply();

  AppFilterSheetState _state;
  QList<Section> _sections;
  AppSortSection* _sortSection = nullptr;
  QPushButton* _clearAll = nullptr;
  PrimaryButton* _apply = nullptr;
};

class AppFilters {
 public:
  // The dialog where `AppLayout::hasRoomForDialog` holds for the context's window, else the sheet.
  static OverlayRoute* open(QWidget* context, QList<AppFilterField> fields, AppSortValue sort,
                            QList<AppSortOption> sortOptions, const QString& title, AppFilterValues values);
  // Opens the sheet and waits: the applied sort and values, or none when it was dismissed.
  static QCoro::Task<std::optional<AppFilterResult>> showWithSort(QWidget* context, QList<AppFilterField> fields,
                                                                  AppSortValue sort, QList<AppSortOption> sortOptions,
                                                                  QString title, AppFilterValues values);
};

}  // namespace tavoro
