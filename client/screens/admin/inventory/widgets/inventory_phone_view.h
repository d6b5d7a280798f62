#pragma once
// The inventory page without desktop chrome: the app bar, the tab strip, the chips and the card list
// of the current tab with the floating action, rebuilt from the controller whenever what it shows changes.
#include <QPointer>
#include <QWidget>

namespace tavoro {

class InventoryController;
class InventoryScreen;

class InventoryPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit InventoryPhoneView(InventoryScreen* screen, QWidget* parent = nullptr);

 private:
  QPointer<InventoryScreen> _screen;
  QPointer<InventoryController> _ctrl;
};

}  // namespace tavoro
