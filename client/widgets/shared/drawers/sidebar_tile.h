// One row of the navigation sidebar: an entry, a group header or a flyout entry. It paints itself
// in the sidebar's colours (selected fill when active, a hover and press highlight otherwise).
#pragma once

#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/icons/app_icons.h"

#include <QColor>

#include <optional>

class QVariantAnimation;

namespace tavoro {

// Sizes of the docked column, the rail and the flyouts.
struct RailMetrics {
  static constexpr int tileHeight = 38;
  static constexpr int iconSize = 18;
  static constexpr int labelSize = 14;
  static constexpr int flyoutTileHeight = 36;
  static constexpr int flyoutIconSize = 17;
  static constexpr int flyoutLabelSize = 14;
  static constexpr int compactBelow = 148;
  static constexpr int modalTileHeight = 48;
};

class SidebarTile : public PressArea {
  Q_OBJECT
 public:
  struct Look {
    int height = RailMetrics::tileHeight;
    int iconSize = RailMetrics::iconSize;
    int labelSize = RailMetrics::labelSize;
    int leftPadding = 12;
    int rightPadding = 12;
    int gap = 12;
    int radius = 14;
    bool iconOnly = false;     // compact rail: the icon centred
    bool chevron = false;      // group header
    bool activeFillIsHover = false;  // a collapsed active group: hover fill instead of selected
  };

  SidebarTile(AppIcon icon, QString label, Look look, QWidget* parent = nullptr);

  void setActive(bool active);
  bool isActive() const { return _active; }
  // An action entry's own colour (sign-out); never active.
  void setOwnColor(std::optional<QColor> color);
  // Group header: the chevron turns half a turn when expanded (animated over
  // `timings().sidebarChevronTurn` when asked).
  void setExpanded(bool expanded, bool animate = false);
  bool isExpanded() const { return _expanded; }
  // The chevron's turn in degrees: 0 folded, 180 unfolded.
  qreal chevronAngle() const { return _chevronAngle; }
  const QString& label() const { return _label; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  AppIcon _icon;
  QString _label;
  Look _look;
  bool _active = false;
  bool _expanded = false;
  qreal _chevronAngle = 0;
  QVariantAnimation* _turn = nullptr;
  bool _hovered = false;
  std::optional<QColor> _ownColor;
};

}  // namespace tavoro
