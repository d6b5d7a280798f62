// The range button of list toolbars and report headers ("Date: This Month"). A click opens the
// date range panel: with room for desktop dialogs as a popover 44 below the button's top (to the
// left when the button's left + the panel's width passes the window's width − 12), over a
// transparent layer that takes outside clicks and closes it; otherwise as a bottom sheet. An
// applied period goes to `onChanged` (from the sheet, after it has gone); cancelling reports
// nothing. Bounds come from the machine's local clock at each opening: 1 January ten years back
// to `maxDate`, else 31 December of next year.
#pragma once

#include "shared/date_range/app_date_range.h"

#include "widgets/shared/overlay_route.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tavoro {

class AnchoredPopover;
class AppDateRangePanel;

class AppDateRangePicker : public QWidget {
  Q_OBJECT
 public:
  static constexpr int popoverOffset = 44;
  static constexpr int edgeMargin = 12;

  AppDateRangePicker(QString label, AppDateRange value, QList<AppDateRangePreset> presets,
                     QList<AppDateRangeMode> modes, QWidget* parent = nullptr);
  ~AppDateRangePicker() override;

  // The presets and modes of the list screens ("Date").
  static QList<AppDateRangePreset> listPresets();
  static QList<AppDateRangeMode> allModes();

  void setValue(const AppDateRange& value);
  const AppDateRange& value() const { return _value; }
  void setOnChanged(std::function<void(const AppDateRange&)> onChanged) { _onChanged = std::move(onChanged); }
  void setMaxDate(std::optional<QDate> maxDate) { _maxDate = maxDate; }

  QString text() const;
  bool isActive() const { return _open || _value.isComplete(); }
  bool isOpen() const { return _open; }
  bool isClosing() const;
  QColor fillColor() const;
  QColor borderColor() const;
  QColor foregroundColor() const;

  // A click: closes the popover when open, else opens the popover or the sheet by the layout.
  void activate();
  void closePopover();
  // The panel while it is shown (popover or sheet), else null.
  AppDateRangePanel* panel() const;
  QWidget* popover() const;

  // Bounds for an opening now.
  static QDate defaultMinDate();
  static QDate effectiveMaxDate(std::optional<QDate> maxDate);
  // Whether the popover opens to the left (either size unknown: to the right).
  static bool opensLeftwards(std::optional<int> buttonLeft, std::optional<int> overlayWidth, int panelWidth);
  // The popover's rectangle in the overlay for the button's rectangle there.
  static QRect popoverRect(QRect button, QSize panel, bool leftwards);

  // The same sheet without a button: the applied period, or none when it was closed.
  static OverlayRoute* openSheet(QWidget* context, const AppDateRange& value, std::optional<QDate> maxDate,
                                 QList<AppDateRangeMode> modes, QList<AppDateRangePreset> presets);
  static QCoro::Task<std::optional<AppDateRange>> showSheet(QWidget* context, AppDateRange value,
                                                            std::optional<QDate> maxDate = std::nullopt,
                                                            QList<AppDateRangeMode> modes = allModes(),
                                                            QList<AppDateRangePreset> presets = listPresets());

 signals:
  void changed(const AppDateRange& value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QSize sizeHint() const override;

 private:
  void openPopover();
  void openSheetFromButton();
  void popoverClosed();
  void report(const AppDateRange& value);
  void refreshLook();

  QString _label;
  AppDateRange _value;
  QList<AppDateRangePreset> _presets;
  QList<AppDateRangeMode> _modes;
  std::optional<QDate> _maxDate;
  std::function<void(const AppDateRange&)> _onChanged;
  bool _open = false;  // the popover or the sheet
  bool _leftwards = false;
  qreal _look = 0;  // 0 idle … 1 active
  AnchoredPopover* _popover = nullptr;
  QPointer<AppDateRangePanel> _panel;
  QPointer<OverlayRoute> _sheet;
  QVariantAnimation* _fade = nullptr;
};

// The phone app bar's compact trigger: a calendar icon button (40 × 40, tooltip "Date range")
// with a red 8 × 8 dot 10 from the top and 8 from the right while a complete period is set.
class AppDateRangeIconButton : public QToolButton {
  Q_OBJECT
 public:
  AppDateRangeIconButton(AppDateRange value, std::function<void()> onPressed, QColor color, QWidget* parent = nullptr);
  void setValue(const AppDateRange& value);
  bool showsDot() const { return _value.isComplete(); }
  QRect dotRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppDateRange _value;
};

}  // namespace tavoro
