#pragma once
// The page that creates a purchase order by hand, pushed over the window by the list without
// transition: the app bar (back, "New <label>", "Order stock from suppliers") over the form
// without an order. Save sits in the app bar with desktop chrome and in a bottom bar otherwise,
// busy and disabled while the form saves. The page closes with true once the order was created
// (also when the server's answer held no order: it exists all the same); back closes it with none.
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AppBarPrimaryAction;
class OverlayRoute;
class PrimaryButton;
class PurchaseOrderForm;

class CreatePurchaseOrderScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString subtitle = QStringLiteral("Order stock from suppliers");

  // Pushes the page over `context`'s window; completes when it goes, with true after a create.
  static QCoro::Task<std::optional<bool>> open(QWidget* context);
  // The same, giving the route.
  static OverlayRoute* openRoute(QWidget* context);

  explicit CreatePurchaseOrderScreen(QWidget* parent = nullptr);

  // `newModuleItemLabel` of the store's "purchase_orders" label ("New Purchase Order").
  static QString title();

  PurchaseOrderForm* form() const { return _form; }
  AppBarPrimaryAction* appBarSave() const { return _appBarSave; }
  PrimaryButton* bottomSave() const { return _bottomSave; }
  QWidget* bottomBar() const { return _bottomBar; }
  // The Save in force for the window's layout.
  QWidget* saveAction() const;

  QCoro::Task<void> _submit();

 private:
  void _placeSave();
  void _showSaving(bool saving);

  PurchaseOrderForm* _form = nullptr;
  AppBarPrimaryAction* _appBarSave = nullptr;
  PrimaryButton* _bottomSave = nullptr;
  QWidget* _bottomBar = nullptr;
};

}  // namespace tavoro
