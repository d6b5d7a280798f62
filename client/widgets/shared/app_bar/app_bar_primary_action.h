// Compact text actions for app bars: a filled main action and an outlined secondary one, 32 high
// with desktop chrome and 40 on mobile layouts, radius 14, 12 px text. `busy` only shows a spinner;
// a caller disables the action by giving no callback.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QPushButton>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace tavoro {

class AppBarTextAction : public QPushButton {
  Q_OBJECT
 public:
  void setBusy(bool busy);
  bool isBusy() const { return _busy; }
  void setOnPressed(std::function<void()> onPressed);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  AppBarTextAction(const QString& label, std::function<void()> onPressed, AppIcon icon, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  virtual QColor foreground() const = 0;
  virtual void applyStyle() = 0;
  int barHeight() const;

  std::optional<int> _width;
  bool _styled = false;  // set once the subclass can style itself

 private:
  QString _label;
  AppIcon _icon;
  std::function<void()> _onPressed;
  bool _busy = false;
  QVariantAnimation* _spin = nullptr;
};

class AppBarPrimaryAction : public AppBarTextAction {
  Q_OBJECT
 public:
  AppBarPrimaryAction(const QString& label, std::function<void()> onPressed = {}, AppIcon icon = AppIcon::none,
                      std::optional<int> width = std::nullopt, bool busy = false, QWidget* parent = nullptr);
  // "Submit", 96 wide.
  static AppBarPrimaryAction* submit(std::function<void()> onPressed, bool busy, QWidget* parent = nullptr);
  static constexpr int trailingSpace = 12;

 protected:
  QColor foreground() const override;
  void applyStyle() override;
};

class AppBarSecondaryAction : public AppBarTextAction {
  Q_OBJECT
 public:
  AppBarSecondaryAction(const QString& label, std::function<void()> onPressed = {}, AppIcon icon = AppIcon::none,
                        QColor accentColor = {}, bool busy = false, QWidget* parent = nullptr);
  static constexpr int trailingSpace = 8;

 protected:
  QColor foreground() const override;
  void applyStyle() override;

 private:
  QColor _accent;
};

}  // namespace tavoro
