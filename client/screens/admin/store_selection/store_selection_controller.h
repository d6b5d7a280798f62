// The store selection page's state: the stores offered, the load and its failure, and the store
// being entered. Owned by the page (nothing is registered); `storeEntered` asks the page to hand
// over to the router's post-entry navigation.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/lists/paginated_list_controller.h"
#include "shared/models/auth_models.h"

namespace tavoro {

class StoreSelectionController : public QObject {
  Q_OBJECT

 public:
  explicit StoreSelectionController(QObject* parent = nullptr);

  bool loading() const { return _loading; }
  const QList<AuthStoreOption>& storeList() const { return _stores.items(); }
  // The stores offered, as a list the page's view shows (one page: the list does not page).
  FixedListController<AuthStoreOption>& stores() { return _stores; }
  std::optional<QString> loadError() const { return _loadError; }
  const std::optional<AuthStoreOption>& selectingOption() const { return _selectingOption; }

  // The stores of the sign-in when the state holds them, else one request; a single store is
  // entered at once. `context` is the page.
  QCoro::Task<void> loadStores(QPointer<QObject> context);
  // Enters the store through the sign-in state's store entry; a second call while one runs does
  // nothing.
  QCoro::Task<void> selectStore(QPointer<QObject> context, AuthStoreOption option);
  // The confirmed "Logout": the sign-in state's sign-out on the user's request (the server is
  // told, any failure of that ignored, then the local sign-out).
  QCoro::Task<void> logout();

 signals:
  void changed();
  // The store is selected and its modules applied: time for the post-entry navigation.
  void storeEntered();

 private:
  bool _loading = true;
  FixedListController<AuthStoreOption> _stores;
  // Counts the loads started; an answer for an older one (overtaken by "Retry") is dropped.
  quint64 _loadGeneration = 0;
  std::optional<QString> _loadError;
  std::optional<AuthStoreOption> _selectingOption;
};

}  // namespace tavoro
