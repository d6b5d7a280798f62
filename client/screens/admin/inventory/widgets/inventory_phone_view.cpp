#include "screens/admin/inventory/widgets/inventory_phone_view.h"

#include "screens/admin/inventory/inventory_screen.h"

namespace tavoro {

InventoryPhoneView::InventoryPhoneView(InventoryScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("inventory_phone_view"));
}

}  // namespace tavoro
