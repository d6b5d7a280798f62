// The app's own compact on/off switch (a rounded track with a sliding white thumb) and the
// settings row built on it. Both leave the value to the caller: a tap calls `onChanged` with the
// negated value, and the caller sets the new value (the thumb and colour then animate).
// Without `onChanged` the control is disabled.
#pragma once

#include <QColor>
#include <QLabel>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace tavoro {

class AppSwitch : public QWidget {
  Q_OBJECT
 public:
  using OnChanged = std::function<void(bool)>;
  static constexpr double defaultScale = 0.78;
  static constexpr int tapHeight = 40;

  explicit AppSwitch(bool value, OnChanged onChanged = {}, QColor activeColor = {}, double scale = defaultScale,
                     QWidget* parent = nullptr);

  bool value() const { return _value; }
  // The caller's new value; animates the thumb and colour when it differs.
  void setValue(bool value);
  void setOnChanged(OnChanged onChanged);
  bool isInteractive() const { return bool(_onChanged); }
  void setActiveColor(const QColor& color);
  double scale() const { return _scale; }

  QSizeF trackSize() const { return {51 * _scale, 31 * _scale}; }
  // The track colour for the current state at rest.
  QColor trackColor() const;
  // 0 at the left end, 1 at the right end (mid-way while animating).
  double thumbPosition() const { return _position; }
  bool isAnimating() const { return _animation->state() == QAbstractAnimation::Running; }
  // Calls `onChanged` with the negated value (what a tap does); nothing when disabled.
  void toggle();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QColor onColor() const;
  QColor offColor() const;
  void refreshInteraction();

  bool _value;
  OnChanged _onChanged;
  QColor _activeColor;
  double _scale;
  double _position;
  bool _pressed = false;
  QVariantAnimation* _animation;
};

class AppSwitchListTile : public QWidget {
  Q_OBJECT
 public:
  AppSwitchListTile(bool value, AppSwitch::OnChanged onChanged, const QString& title,
                    const QString& subtitle = {}, QMargins padding = {}, QColor activeColor = {},
                    double switchScale = AppSwitch::defaultScale, QWidget* parent = nullptr);

  AppSwitch* switchControl() const { return _switch; }
  bool value() const { return _switch->value(); }
  void setValue(bool value) { _switch->setValue(value); }
  void setOnChanged(AppSwitch::OnChanged onChanged);
  QLabel* titleLabel() const { return _title; }
  QLabel* subtitleLabel() const { return _subtitle; }  // null without a subtitle

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void applyColors();

  AppSwitch* _switch;
  QLabel* _title;
  QLabel* _subtitle = nullptr;
  AppSwitch::OnChanged _onChanged;
  bool _pressed = false;
};

}  // namespace tavoro
