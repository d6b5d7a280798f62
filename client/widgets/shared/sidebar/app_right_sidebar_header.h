// The title bar of a right sidebar: optional icon, a one-line title, the caller's actions and the
// close mark, over a 1 px bottom border.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QFrame>
#include <QList>

class QToolButton;

namespace tavoro {

class ElidedLabel;

class AppRightSidebarHeader : public QFrame {
  Q_OBJECT
 public:
  AppRightSidebarHeader(const QString& title, AppIcon icon = AppIcon::none, QList<QWidget*> actions = {},
                        bool showClose = true, QWidget* parent = nullptr);

  ElidedLabel* titleLabel() const { return _title; }
  QToolButton* closeButton() const { return _close; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ElidedLabel* _title = nullptr;
  QToolButton* _close = nullptr;
};

// The close mark of overlay headers: a cross icon button with a 20 px hover radius and a hand
// cursor.
QToolButton* makeOverlayCloseButton(const QColor& color, QWidget* parent, const QString& objectName);

}  // namespace tavoro
