#pragma once
// The page at "/pos/supplies": the selected store's supply variants over one `SuppliesController`
// (registered by type while the page lives; `init` runs after the first frame). With desktop
// chrome it shows `SuppliesDesktopView` (the table), otherwise `SuppliesPhoneView` (cards); both
// keep only presentation state. The flows both share live here: adding a supply (the list reloads
// after a creation) and opening a supply variant's page.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/supplies/supplies_controller.h"

namespace tavoro {
class ResponsiveHost;
}

namespace tavoro::supplies {

class SuppliesScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/supplies");

  explicit SuppliesScreen(QWidget* parent = nullptr);
  ~SuppliesScreen() override;

  SuppliesController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The company's label of "supplies", else "Supplies".
  static QString title();
  // Admin, manager or inventory clerk: the "Add Supply" actions.
  static bool canManage();

  // The phone search bar (shown after a keyword came back or a letter was picked).
  bool isSearchOpen() const { return _searchOpen; }
  void setSearchOpen(bool open);

  // The add-supply form; a creation reloads the list from page 1.
  QCoro::Task<void> _openAddSupply();
  // Pushes "/pos/supplies/variants/<id>"; nothing without an id.
  void _openVariantById(const Id& variantId);

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void searchOpenChanged(bool open);

 private:
  Locator::Lease<SuppliesController> _lease;
  ResponsiveHost* _host = nullptr;
  bool _searchOpen = false;
};

}  // namespace tavoro::supplies
