// The body of the data table's filter popover: one 180 px control per filter field, flowing left
// to right and wrapping (12 apart in a line, 14 between lines) — a `DatatableDateFilterField`
// ("Any date") for a date field, else a `DatatableSearchSelect` ("All") — and below a line a
// footer with the Apply button (110 × 40) at its right end, always enabled. It shows the values
// it is given: every control reports a whole new map (the given one with its own key set) to
// `onChanged`, and the owner hands the new draft back through `setValues`, which updates the
// controls in place (a control's open panel stays).
//
// Automation identifiers: "datatable_filter_popover", "datatable_filter_apply", controls
// "datatable_filter_<key>".
#pragma once

#include "shared/filters/filter_definitions.h"

#include <QWidget>

#include <functional>

namespace tavoro {

class PrimaryButton;

class DatatableFilterPopover : public QWidget {
  Q_OBJECT
 public:
  static constexpr int controlWidth = 180;

  DatatableFilterPopover(QList<AppFilterField> fields, AppFilterValues values,
                         std::function<void(const AppFilterValues&)> onChanged, std::function<void()> onApply,
                         QString applyLabel, QWidget* parent = nullptr);

  void setValues(const AppFilterValues& values);
  const AppFilterValues& values() const { return _values; }
  const QList<AppFilterField>& fields() const { return _fields; }
  // The control of a field key (a DatatableSearchSelect or DatatableDateFilterField), or null.
  QWidget* control(const QString& key) const;
  PrimaryButton* applyButton() const { return _apply; }

  // The height the popover needs at this width.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setValue(const QString& key, FilterValue value);

  QList<AppFilterField> _fields;
  AppFilterValues _values;
  std::function<void(const AppFilterValues&)> _onChanged;
  QList<QWidget*> _controls;
  QWidget* _footer = nullptr;
  PrimaryButton* _apply = nullptr;
};

}  // namespace tavoro
