// The titled card that frames each block of a checkout screen: a bordered card on the surface
// colour (a soft shadow in the light theme only), a top row of icon and title in the accent
// colour with an optional trailing view at its right end, and the content below. Without a title
// and an icon the card frames only its content.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "widgets/shared/icons/app_icons.h"

class QLabel;

namespace tavoro {

class CheckoutSectionCard : public QWidget {
  Q_OBJECT
 public:
  // `trailing` and `child` are reparented into the card; either may be null. An invalid accent
  // follows the dynamic primary colour.
  CheckoutSectionCard(const QString& title, AppIcon icon, const QColor& accentColor, QWidget* child,
                      QWidget* trailing = nullptr, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return _title; }
  AppIconView* iconView() const { return _icon; }
  QWidget* trailing() const { return _trailing; }
  QWidget* child() const { return _child; }
  QColor accentColor() const;
  bool hasShadow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void _applyTheme();

  QColor _accent;
  AppIconView* _icon = nullptr;
  QLabel* _title = nullptr;
  QPointer<QWidget> _trailing;
  QPointer<QWidget> _child;
};

}  // namespace tavoro
