#pragma once
// The inventory page with desktop chrome: the app bar, the tab bar, the table of the current tab
// and the breadcrumb, rebuilt from the controller whenever what it shows changes.
#include <QPointer>
#include <QWidget>

namespace tavoro {

class InventoryController;
class InventoryScreen;

class InventoryDesktopView : public QWidget {
  Q_OBJECT
 public:
  explicit InventoryDesktopView(InventoryScreen* screen, QWidget* parent = nullptr);

 private:
  QPointer<InventoryScreen> _screen;
  QPointer<InventoryController> _ctrl;
};

}  // namespace tavoro
