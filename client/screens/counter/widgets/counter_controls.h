// The small controls around the counter's catalogue and cart: the source segments (products,
// services, plans), the search field's input-mode menu and the cart's "Wholesale" switch. Each
// shows the controller's state and reports a choice; none keeps state of its own.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "screens/counter/counter_tile_rules.h"
#include "widgets/shared/icons/app_icons.h"

class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QVariantAnimation;

namespace tavoro {

class AppSwitch;
class CounterController;

// One segment per source tab; hidden unless the controller shows the source group.
class CounterSourceButtonGroup : public QWidget {
  Q_OBJECT
 public:
  static constexpr int segmentHeight = 32;
  static constexpr int iconSize = 16;
  static constexpr int segmentGap = 2;
  static constexpr int trailingSpace = 4;

  explicit CounterSourceButtonGroup(CounterController* controller, bool compact = false, QWidget* parent = nullptr);

  bool isCompact() const { return _compact; }
  void setCompact(bool compact);
  // "counter_source_products", "…_services", "…_plans", in tab order.
  QList<QToolButton*> segments() const { return _segments; }
  static AppIcon iconFor(CounterSource source);
  // How far segment `index` is drawn as selected: 0 plain, 1 selected; a new selection moves
  // there over `timings().counterSourceSegmentMotion`, ease-out.
  qreal selectionAmount(int index) const;

 private:
  void _rebuild();
  void _applyLook(int index);

  QPointer<CounterController> _controller;
  bool _compact;
  QHBoxLayout* _row;
  QList<QToolButton*> _segments;
  // What the segments were built for: the same tabs only move the selection.
  QList<CounterSource> _builtSources;
  QStringList _builtLabels;
  bool _builtCompact = false;
  QList<qreal> _from, _to;
  qreal _progress = 1;
  QVariantAnimation* _motion = nullptr;
};

// The search field's mode button ("counter_input_mode") and its two-entry menu.
class CounterInputModeMenu : public QWidget {
  Q_OBJECT
 public:
  using OnSelected = std::function<void(CounterInputMode)>;

  CounterInputModeMenu(CounterInputMode mode, QColor idleColor, OnSelected onSelected, QWidget* parent = nullptr);

  CounterInputMode mode() const { return _mode; }
  void setMode(CounterInputMode mode);
  QToolButton* button() const { return _button; }
  // The colour the current mode's icon is drawn in: primary for barcode, idle for search.
  QColor iconColor() const;
  // The menu as it opens (4 px under the button); null while closed.
  QMenu* openMenu();

 private:
  void _refresh();

  CounterInputMode _mode;
  QColor _idle;
  OnSelected _onSelected;
  QToolButton* _button;
  QPointer<QMenu> _menu;
};

// "Wholesale" with an AppSwitch; hidden unless the setting `show_wholesale_price` is on.
class CounterWholesaleToggle : public QWidget {
  Q_OBJECT
 public:
  explicit CounterWholesaleToggle(CounterController* controller, QColor textColor = {}, QWidget* parent = nullptr);

  AppSwitch* switchControl() const { return _switch; }
  QLabel* label() const { return _label; }

 private:
  void _refresh();

  QPointer<CounterController> _controller;
  AppSwitch* _switch;
  QLabel* _label;
};

}  // namespace tavoro
