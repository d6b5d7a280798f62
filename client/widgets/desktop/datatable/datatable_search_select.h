// A select control of the table filter popover: its label above a trigger box showing the value
// ("All" for none). A click toggles the option list on the overlay, 46 below the trigger's top,
// as wide as the control within 160…320 and at most 280 high: a search box ("Search...") when
// `showSearch`, "All" first, then the options containing the trimmed query (ignoring case), and
// "No results" when a non-blank query matches nothing. The current value's entry shows selected.
// Picking an entry reports its text (none for "All") and closes the list; a press outside the
// list closes only the list.
//
// Automation identifiers: "datatable_select_<key>" (trigger), "datatable_select_list",
// "datatable_select_search", and the entries' "datatable_select_option_<text>" ("…_all" for "All").
#pragma once

#include "shared/filters/filter_definitions.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tavoro {

class DatatableAnchoredPanel;
class DatatableFilterBox;

class DatatableSearchSelect : public QWidget {
  Q_OBJECT
 public:
  DatatableSearchSelect(QString label, FilterValue value, QStringList options, QString allLabel, bool showSearch,
                        std::function<void(FilterValue)> onChanged, QWidget* parent = nullptr);
  ~DatatableSearchSelect() override;

  void setValue(FilterValue value);
  FilterValue value() const { return _value; }
  DatatableFilterBox* box() const { return _box; }

  void toggle();
  void openList();
  void closeList();
  bool isOpen() const;
  bool isClosing() const;
  // While the list shows.
  QListWidget* list() const { return _list; }
  QLineEdit* searchBox() const { return _search; }
  QWidget* panel() const;

 private:
  void refill();
  QSize panelSize() const;

  QLabel* _label = nullptr;
  DatatableFilterBox* _box = nullptr;
  FilterValue _value;
  QStringList _options;
  QString _allLabel;
  bool _showSearch = false;
  std::function<void(FilterValue)> _onChanged;
  DatatableAnchoredPanel* _panel = nullptr;
  QListWidget* _list = nullptr;
  QLineEdit* _search = nullptr;
  int _panelWidth = 180;
};

}  // namespace tavoro
