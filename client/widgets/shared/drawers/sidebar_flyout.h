// A menu group on the compact sidebar rail: one icon (the anchor) whose entries open in a small
// floating panel beside the rail while the pointer rests on the anchor or the panel, or after a tap
// on the anchor. Leaving both closes it after a short grace delay, so the pointer can cross the gap.
#pragma once

#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/drawers/sidebar_menu.h"

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QScrollArea;

namespace tavoro {

class SidebarFlyoutPanel;

// Where the flyout goes: beside the anchor's right edge, pushed up to stay 8 px above the bottom
// inset, but never above the top inset + 8. `anchor` is in overlay coordinates.
QRect sidebarFlyoutGeometry(const QRect& anchor, QSize flyoutSize, QSize overlaySize, int topInset, int bottomInset);
// The tallest the flyout may be in the overlay.
int sidebarFlyoutMaxHeight(QSize overlaySize, int topInset, int bottomInset);

// A button (click, Space, Enter): a press toggles the flyout.
class CollapsedNavGroup : public PressArea {
  Q_OBJECT
 public:
  using Matcher = std::function<bool(const QString& path, const SidebarNavChild& child)>;
  using Choose = std::function<void(const SidebarNavChild& child)>;

  // `choose` runs a chosen entry (navigates, or starts the sign-out); `rail` is the scrolling list
  // the anchor sits in, followed while the flyout is open.
  CollapsedNavGroup(AppIcon icon, QString label, QList<SidebarNavChild> children, Matcher matcher, Choose choose,
                    QScrollArea* rail, QWidget* parent = nullptr);
  ~CollapsedNavGroup() override;

  bool isOpen() const { return _flyout != nullptr; }
  SidebarFlyoutPanel* flyout() const { return _flyout; }
  const QString& label() const { return _label; }

  QSize sizeHint() const override;

  // Pointer over the anchor / the flyout (also fed by the events).
  void anchorEntered();
  void anchorLeft();
  void flyoutEntered();
  void flyoutLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void _syncOverlay();
  void _showOverlay();
  void _removeOverlay();
  void _placeFlyout();
  void _onOutsidePress();
  bool _active() const;

  AppIcon _icon;
  QString _label;
  QList<SidebarNavChild> _children;
  Matcher _matcher;
  Choose _choose;
  QPointer<QScrollArea> _rail;
  QPointer<SidebarFlyoutPanel> _flyout;
  bool _anchorHovered = false;
  bool _flyoutHovered = false;
  bool _pressedOnAnchor = false;
};

// The flyout itself: a raised panel with the group's title and one row per entry.
class SidebarFlyoutPanel : public QWidget {
  Q_OBJECT
 public:
  SidebarFlyoutPanel(const QString& title, const QList<SidebarNavChild>& children, const QString& currentPath,
                     const CollapsedNavGroup::Matcher& matcher, QWidget* parent = nullptr);

 signals:
  void chosen(int index);
  void hovered(bool inside);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace tavoro
