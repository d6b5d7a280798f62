// What the primary and outline buttons share: a label with an optional leading icon, the busy
// spinner, the press action (none disables the button), the height and corner radius resolved by
// AppButtonMetrics for the window the button is shown in, and the content row they paint.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tavoro {

class AppButtonBase : public QAbstractButton {
  Q_OBJECT
 public:
  using Action = std::function<void()>;

  void setLabel(const QString& label);
  QString label() const { return _label; }
  void setLeadingIcon(AppIcon icon);
  AppIcon leadingIcon() const { return _icon; }
  // None disables the button.
  void setOnPressed(Action action);
  bool hasAction() const { return bool(_onPressed); }
  // The busy look: a small spinner before the label. A busy button does not run its action.
  void setLoading(bool loading);
  bool isLoading() const { return _loading; }
  // None: as wide as the content (with the button's minimum); AppButtonMetrics::fillWidth fills
  // the row.
  void setButtonWidth(std::optional<double> width);
  void setButtonHeight(std::optional<int> height);
  void setBorderRadius(std::optional<int> radius);
  void setFontSize(std::optional<int> pixelSize);
  void setTextColor(std::optional<QColor> color);
  void setBorderColor(std::optional<QColor> color);
  // The automation identifier ("form_submit", ...): the object name, exposed to accessibility.
  void setSemanticsIdentifier(const QString& identifier);

  int resolvedHeight() const;
  int resolvedRadius() const;
  int labelPixelSize() const;
  // Whether a press would run the action (enabled, an action, not busy).
  bool isClickable() const;
  // The colours and weights as painted now (they follow the theme and the enabled state).
  virtual QColor fillColor() const = 0;
  virtual QColor foregroundColor() const = 0;
  virtual std::optional<QColor> outlineColor() const = 0;
  virtual double outlineWidth() const = 0;
  virtual bool labelIsBold() const = 0;
  // Horizontal inner padding and minimum width when no width is given.
  virtual int horizontalPadding() const = 0;
  virtual int minimumContentWidth() const = 0;
  virtual int iconPixelSize() const = 0;
  // The content row's width (spinner, icon, label and their gaps), unelided.
  int contentWidth() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  explicit AppButtonBase(const QString& label, Action onPressed, QWidget* parent);
  // Subclasses call this at the end of their constructor: from then on the look follows changes.
  void ready();
  // Re-reads the window's size class and the theme: size, cursor and repaint.
  void refreshLook();
  bool hitButton(const QPoint& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Drawn under the content (shadow, fill, outline).
  virtual void paintFrame(QPainter& painter, const QRectF& rect) const;

  std::optional<QColor> _textColor;
  std::optional<QColor> _borderColor;

 private:
  void runAction();
  QFont labelFont() const;
  void updateSpinner();

  QString _label;
  AppIcon _icon = AppIcon::none;
  Action _onPressed;
  bool _loading = false;
  bool _ready = false;
  std::optional<double> _width;
  std::optional<int> _height;
  std::optional<int> _radius;
  std::optional<int> _fontSize;
  QVariantAnimation* _spin = nullptr;
  int _spinAngle = 0;
};

}  // namespace tavoro
