// The icon buttons of app bars: no inner padding, a round 20-px hover and press splash, at least
// 40 × 40, the pointing hand, kept out of text selection. Without a set colour the icon takes the
// theme's primary text colour. `ChromeSlot` is the frame the self-deciding app-bar controls live
// in: when the control decides not to show it takes no room at all.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QToolButton>
#include <QVariantAnimation>

namespace tavoro {

class CompactIconButton;

// A side panel header's button: 22 px icon, 40 px square, named, its tip also its accessible name.
CompactIconButton* makePanelIconButton(AppIcon icon, const QString& name, const QString& tip, QWidget* parent);

class CompactIconButton : public QToolButton {
  Q_OBJECT
 public:
  explicit CompactIconButton(AppIcon icon, int iconSize = 24, int minSide = 40, QWidget* parent = nullptr);

  AppIcon iconKind() const { return _icon; }
  void setIconKind(AppIcon icon);
  void setIconColor(const QColor& color);  // invalid: the theme's text colour
  QColor iconColor() const;
  // Shows a spinning 18 × 18 ring (stroke 2) in place of the icon.
  void setBusy(bool busy);
  bool isBusy() const { return _busy; }
  int splashRadius() const { return 20; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon _icon;
  int _iconSize;
  int _minSide;
  QColor _color;
  bool _busy = false;
  QVariantAnimation* _spin = nullptr;
};

// Paints an indeterminate ring: a 270° arc starting at `angle` degrees.
void paintSpinner(QPainter& painter, const QRectF& box, const QColor& color, qreal angle, qreal stroke = 2);

class ChromeSlot : public QWidget {
  Q_OBJECT
 public:
  explicit ChromeSlot(QWidget* parent = nullptr);
  // Whether the control shows; false collapses the slot to zero size.
  bool rendersContent() const { return _renders; }

 signals:
  // The control started or stopped showing.
  void rendersChanged(bool renders);

 protected:
  void setContent(QWidget* content);
  void setRenders(bool renders);

 private:
  QWidget* _content = nullptr;
  bool _renders = true;
};

}  // namespace tavoro
