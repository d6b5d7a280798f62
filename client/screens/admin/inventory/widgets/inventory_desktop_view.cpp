#include "screens/admin/inventory/widgets/inventory_desktop_view.h"

#include "screens/admin/inventory/inventory_screen.h"

namespace tavoro {

InventoryDesktopView::InventoryDesktopView(InventoryScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("inventory_desktop_view"));
}

}  // namespace tavoro
