// Tab strips. `AppTabBar` is driven by a TabController the page owns and fits an app bar's bottom;
// `CategoryTabBar` owns its controller and reports settled indexes. Both scroll always with desktop
// chrome and otherwise only when their labels do not fit the width they are given.
#pragma once

#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/navigation/tab_strip.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

struct AppTabBarOptions {
  TabStrip::LabelBuilder labelBuilder;
  int height = 46;
  bool showBottomBorder = false;
  std::optional<QColor> labelColor;  // none: the dynamic primary
  std::optional<QColor> indicatorColor;  // none: the label colour
  std::optional<QColor> unselectedLabelColor;  // none: white 54 % (dark) / black 45 % (light)
};

class AppTabBar : public QWidget {
  Q_OBJECT
 public:
  using Options = AppTabBarOptions;

  AppTabBar(TabController* controller, const QStringList& tabs, const Options& options = {}, QWidget* parent = nullptr);

  // Whether labels measured at 13 px semi-bold (through `textScale`) need more than `available`:
  // (widest + 32) x count. False without labels.
  static bool tabsOverflow(const QFont& base, const QStringList& labels, double textScale, double available);

  TabStrip* strip() const { return _strip; }
  bool isScrollable() const { return _strip->isScrollable(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void applyLook();

  QPointer<TabController> _controller;
  QStringList _tabs;
  Options _options;
  TabStrip* _strip;
};

struct CategoryTabBarOptions {
  QColor indicatorColor;
  QColor selectedColor;
  QColor unselectedColor;
  QColor dividerColor = Qt::transparent;
  std::optional<bool> scrollable;  // none: by the width
};

class CategoryTabBar : public QWidget {
  Q_OBJECT
 public:
  using Options = CategoryTabBarOptions;
  using OnChanged = std::function<void(int index)>;

  CategoryTabBar(const QStringList& labels, int selectedIndex, const Options& options, OnChanged onChanged,
                 QWidget* parent = nullptr);
  ~CategoryTabBar() override;

  // Labels at 13 px semi-bold, unscaled: sum of (width + 48) exceeds `available`. False without labels.
  static bool tabsNeedScroll(const QStringList& labels, double available);

  // Rebuilt with new parameters: the same number of labels keeps the controller (and moves it to
  // `selectedIndex` at once); another number makes a new one.
  void setParameters(const QStringList& labels, int selectedIndex);
  TabController* controller() const { return _controller; }
  // The labels shown: "All" alone when none are given.
  QStringList shownLabels() const;
  TabStrip* strip() const { return _strip; }
  bool isScrollable() const { return _strip->isScrollable(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createController();
  void onTabChanged(int index);
  void refresh();

  QStringList _labels;
  int _selectedIndex;
  Options _options;
  OnChanged _onChanged;
  TabController* _controller = nullptr;
  TabStrip* _strip;
};

}  // namespace tavoro
