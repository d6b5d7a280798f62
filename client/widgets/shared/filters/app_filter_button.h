// The app-bar buttons that open the filter and sort sheet: `AppFilterIconButton` (the sliders
// icon with a red dot while anything is active), `AppFilterButton` (filters, and a sort when the
// screen handles one) and `AppSortButton` (a sort only). They keep only what they are given: the
// screen passes the current values and sort, receives an applied change through its callback,
// and sets the new state back.
#pragma once

#include "shared/filters/filter_definitions.h"
#include "widgets/shared/app_bar/compact_icon_button.h"

#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class OverlayRoute;

// The icon button with the optional red 8 × 8 dot, 10 from the top and 8 from the right.
class AppFilterIconButton : public CompactIconButton {
  Q_OBJECT
 public:
  explicit AppFilterIconButton(std::function<void()> onPressed = {}, QColor color = {}, bool active = false,
                               const QString& tooltip = QStringLiteral("Filter"), QWidget* parent = nullptr);

  // None disables the button.
  void setOnPressed(std::function<void()> onPressed);
  void setActive(bool active);
  bool isActive() const { return _active; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> _onPressed;
  bool _active = false;
};

class AppFilterButton : public ChromeSlot {
  Q_OBJECT
 public:
  using ValuesChanged = std::function<void(const AppFilterValues&)>;
  using SortChanged = std::function<void(const AppSortValue&)>;

  AppFilterButton(QList<AppFilterField> fields, AppFilterValues values, ValuesChanged onChanged, QColor color,
                  QString title, QList<AppSortOption> sortOptions = {}, AppSortValue sort = {},
                  SortChanged onSortChanged = {}, QWidget* parent = nullptr);

  void setFields(QList<AppFilterField> fields);
  void setValues(AppFilterValues values);
  void setSortOptions(QList<AppSortOption> options);
  void setSort(AppSortValue sort);
  void setOnChanged(ValuesChanged onChanged) { _onChanged = std::move(onChanged); }
  void setOnSortChanged(SortChanged onSortChanged) { _onSortChanged = std::move(onSortChanged); }

  AppFilterIconButton* button() const { return _button; }
  // The sheet opened by the last press while it is open.
  OverlayRoute* openSheet() const;

 private:
  void refreshLook();
  QCoro::Task<void> open();

  QList<AppFilterField> _fields;
  AppFilterValues _values;
  ValuesChanged _onChanged;
  QString _title;
  QList<AppSortOption> _sortOptions;
  AppSortValue _sort;
  SortChanged _onSortChanged;
  AppFilterIconButton* _button = nullptr;
  QPointer<OverlayRoute> _route;
};

class AppSortButton : public ChromeSlot {
  Q_OBJECT
 public:
  using SortChanged = std::function<void(const AppSortValue&)>;

  AppSortButton(QList<AppSortOption> options, AppSortValue value, SortChanged onChanged, QColor color,
                QString title = QStringLiteral("Sort"), const QString& tooltip = QStringLiteral("Sort"),
                QWidget* parent = nullptr);

  void setOptions(QList<AppSortOption> options);
  void setValue(AppSortValue value);
  void setOnChanged(SortChanged onChanged) { _onChanged = std::move(onChanged); }

  AppFilterIconButton* button() const { return _button; }
  OverlayRoute* openSheet() const;

 private:
  void refreshLook();
  QCoro::Task<void> open();

  QList<AppSortOption> _options;
  AppSortValue _value;
  SortChanged _onChanged;
  QString _title;
  AppFilterIconButton* _button = nullptr;
  QPointer<OverlayRoute> _route;
};

}  // namespace tavoro
