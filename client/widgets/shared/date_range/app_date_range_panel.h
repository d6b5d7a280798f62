// The panel in which a period is chosen: presets, the Range / Day / Month control, two month
// calendars (one in the compact layout) or a grid of months, and Apply / Cancel. It edits a draft
// (`AppDateRangePanelState`) and hands it back only through `onApply`; `onCancel` leaves. It
// never closes itself: its host does.
//
// Wide (popover) layout: 760 wide (360 for a month-only chooser), a 148-wide preset list, two
// calendars side by side. Compact (sheet) layout: a handle, "Select Date" / "Select Month" with a
// close button, a strip of preset chips that scrolls to the chosen one, one calendar.
#pragma once

#include "shared/date_range/app_date_range_panel_state.h"

#include <QFrame>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace tavoro {

class AppDateRangeCalendar;
class AppSegmentedControl;
class PrimaryButton;
class OutlineButton;

class AppDateRangePanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int wideWidth = 760;
  static constexpr int monthOnlyWidth = 360;
  static constexpr int presetListWidth = 148;

  AppDateRangePanel(const AppDateRange& value, QList<AppDateRangePreset> presets, QList<AppDateRangeMode> modes,
                    QDate minDate, QDate maxDate, bool compact, QWidget* parent = nullptr);
  ~AppDateRangePanel() override;

  // The wide panel's width for these lists.
  static int widthFor(const QList<AppDateRangePreset>& presets, const QList<AppDateRangeMode>& modes);

  void setOnApply(std::function<void(const AppDateRange&)> onApply) { _onApply = std::move(onApply); }
  void setOnCancel(std::function<void()> onCancel) { _onCancel = std::move(onCancel); }

  const AppDateRangePanelState& state() const { return *_state; }
  bool isCompact() const { return _compact; }

  // Parts, for the host and tests ------------------------------------------------------------------
  QAbstractButton* presetButton(AppDateRangePreset preset) const;
  AppSegmentedControl* modeControl() const { return _modeControl; }
  AppDateRangeCalendar* calendar(int index) const;
  bool showsMonthGrid() const;
  QToolButton* monthButton(int month) const;
  QToolButton* previousYearButton() const { return _prevYear; }
  QToolButton* nextYearButton() const { return _nextYear; }
  QLabel* gridYearLabel() const { return _yearLabel; }
  QToolButton* previousMonthButton() const { return _prevMonth; }
  QToolButton* nextMonthButton() const { return _nextMonth; }
  QWidget* applyButton() const;
  QWidget* cancelButton() const;
  QScrollArea* chipStrip() const { return _chipStrip; }

  // The user's actions (also what the parts call).
  void choosePreset(AppDateRangePreset preset);
  void chooseMode(AppDateRangeMode mode);
  void clickDay(QDate day);
  void shiftMonths(int months);
  void stepGridYear(int years);
  void pickMonth(int month);
  void apply();
  void cancel();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildPresetList();
  QWidget* buildChipStrip();
  QWidget* buildBody();
  QWidget* buildMonthGrid();
  QWidget* buildMonthHeader(int calendarIndex, bool previous, bool next);
  QWidget* buildFooter();
  void refresh();
  void revealChip(bool animated);

  std::unique_ptr<AppDateRangePanelState> _state;
  bool _compact = false;
  std::function<void(const AppDateRange&)> _onApply;
  std::function<void()> _onCancel;

  QList<QAbstractButton*> _presetButtons;
  AppSegmentedControl* _modeControl = nullptr;
  QStackedWidget* _modePages = nullptr;
  QList<AppDateRangeCalendar*> _calendars;
  QList<QLabel*> _monthTitles;
  QList<QToolButton*> _monthButtons;
  QToolButton* _prevYear = nullptr;
  QToolButton* _nextYear = nullptr;
  QLabel* _yearLabel = nullptr;
  QToolButton* _prevMonth = nullptr;
  QToolButton* _nextMonth = nullptr;
  PrimaryButton* _apply = nullptr;
  OutlineButton* _cancel = nullptr;
  QToolButton* _close = nullptr;
  QScrollArea* _chipStrip = nullptr;
  QPropertyAnimation* _chipScroll = nullptr;
};

}  // namespace tavoro
