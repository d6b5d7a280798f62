// The strip under a list's toolbar that shows what the list is filtered and sorted by: a
// horizontally scrolling row of chips (each with its remove mark when it can be removed) and a
// "Clear" link when the screen offers one. Renders nothing without chips.
//
// Automation identifiers: "active_filters_bar", chips "active_filter_chip_<i>" with their
// remove marks "active_filter_remove_<i>", and "active_filters_clear".
#pragma once

#include "shared/filters/active_filters.h"

#include <QWidget>

class QHBoxLayout;
class QScrollArea;

namespace tavoro {

class ActiveFilterChipView : public QWidget {
  Q_OBJECT
 public:
  ActiveFilterChipView(const ActiveFilter& filter, int index, QWidget* parent = nullptr);
  QString label() const { return _label; }
  // The remove mark, or null without a remove action.
  QWidget* removeMark() const { return _remove; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _label;
  QWidget* _remove = nullptr;
};

class ActiveFiltersBar : public QWidget {
  Q_OBJECT
 public:
  explicit ActiveFiltersBar(QList<ActiveFilter> filters = {}, std::function<void()> onClearAll = {},
                            bool showTopBorder = false, QWidget* parent = nullptr);

  void setFilters(QList<ActiveFilter> filters);
  void setOnClearAll(std::function<void()> onClearAll);
  void setShowTopBorder(bool show);

  const QList<ActiveFilter>& filters() const { return _filters; }
  QList<ActiveFilterChipView*> chipViews() const { return _chips; }
  // The "Clear" link; shown only with chips and a clear action.
  QWidget* clearLink() const { return _clear; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  QList<ActiveFilter> _filters;
  std::function<void()> _onClearAll;
  bool _showTopBorder = false;
  QScrollArea* _scroll = nullptr;
  QWidget* _row = nullptr;
  QHBoxLayout* _rowLayout = nullptr;
  QList<ActiveFilterChipView*> _chips;
  QWidget* _clearGap = nullptr;
  QWidget* _clear = nullptr;
};

}  // namespace tavoro
