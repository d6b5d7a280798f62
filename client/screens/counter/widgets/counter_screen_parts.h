// Pieces of the counter pages' top bars: a tool button with a count badge (saved carts, cart),
// the cart button's pop on every bump, the company-time clock, the cashier's avatar block and the
// chip bars bound to the counter controller.
#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <optional>

#include "widgets/shared/icons/app_icons.h"

class QLabel;
class QTimer;
class QVariantAnimation;

namespace tavoro {

class AlphabetRail;

class CategoryTabBar;
class CounterController;

// An icon button (optionally with text) with a red count badge 8 px from its top and 6 px from
// its right: the count below 100, "99+" from 100, nothing at 0.
class CounterBadgeButton : public QToolButton {
  Q_OBJECT
 public:
  CounterBadgeButton(AppIcon icon, const QColor& iconColor, QWidget* parent = nullptr);

  void setCount(qint64 count);
  void setIconColor(const QColor& color) {
    _iconColor = color;
    update();
  }
  std::optional<QString> badgeText() const { return _badge; }
  // Scale of the icon (the cart button's pop animates it).
  void setIconScale(double scale);
  double iconScale() const { return _iconScale; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon _icon;
  QColor _iconColor;
  std::optional<QString> _badge;
  double _iconScale = 1.0;
};

// Re-colours the alphabet rail after every theme change (it takes its colours when built).
void counterRailFollowsTheme(AlphabetRail* rail);
// Gives the top bar's icon buttons (close, refresh, cart, saved carts) the theme's primary colour
// after every theme change.
void counterBarIconsFollowTheme(QWidget* bar);

// The cart button: `bump` restarts the pop (1.45 → 1.0, ease-out-back, `timings().cartButtonPop`).
class CounterCartButton : public CounterBadgeButton {
  Q_OBJECT
 public:
  explicit CounterCartButton(const QColor& iconColor, QWidget* parent = nullptr);
  void bump();
  bool isPopping() const;

 private:
  QVariantAnimation* _pop;
};

// Two right-aligned lines in company time: "EEE, MMM d" (10 px, 70 %) over "hh:mm a" (13 px
// semi-bold); redrawn every second while shown.
class CounterClockWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CounterClockWidget(const QColor& color, QWidget* parent = nullptr);
  // The time in `color`, the date in it at 70 % (a theme change gives a new one).
  void setColor(const QColor& color);
  QString dateText() const;
  QString timeText() const;
  void tick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* _date;
  QLabel* _time;
  QTimer* _timer;
};

// The signed-in cashier: avatar (radius 16, initials on the name's colour), name and role, each
// one line at most 160 px. Hidden when there is no name to show.
class CounterCashierBlock : public QWidget {
  Q_OBJECT
 public:
  explicit CounterCashierBlock(QWidget* parent = nullptr);
  void setCashier(const QString& fullName, const QString& userName, const QString& roleName);
  QString initials() const { return _initials; }
  QColor avatarColor() const { return _avatarColor; }
  QString nameText() const;
  QString roleText() const;

 private:
  QWidget* _avatar;
  QLabel* _name;
  QLabel* _role;
  QString _initials;
  QColor _avatarColor;
};

// One of the counter's chip bars, rebuilt from the controller whenever its filters change.
class CounterChipBar : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { source, topCategory, bottomCategory, brand };
  CounterChipBar(Kind kind, CounterController* controller, QWidget* parent = nullptr);
  // Whether the bar has tabs to show now.
  bool hasTabs() const;
  QStringList labels() const;
  int selectedIndex() const;
  void rebuild();

 private:
  void _picked(int index);

  Kind _kind;
  QPointer<CounterController> _controller;
  CategoryTabBar* _bar = nullptr;
  QStringList _labels;
  int _selected = 0;
};

}  // namespace tavoro
