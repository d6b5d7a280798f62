#pragma once
// The warranties page's data: one list per tab (warranty items, claims, policies), each a page at
// a time in its own default order until the user sorts, and the current tab. One instance lives
// while the page is open, registered by type; its lists go with it.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

enum class WarrantiesTab { registrations = 0, claims = 1, policies = 2 };

// Tab index 1 is claims, 2 policies, anything else warranty items.
WarrantiesTab warrantiesTabFromIndex(int index);

// The search body of one list: "keyword", "page", "limit", "sort_by", "order_by" (the list's own
// order without a sort field), and "filters" only when the map holds something.
Json warrantiesSearchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                          bool sortAscending, const QString& defaultSort, bool defaultAscending,
                          const std::optional<Json>& filters);

// Newest purchase first.
class WarrantyRegistrationsController : public PaginatedListController<WarrantyRegistration> {
  Q_OBJECT
 public:
  using PaginatedListController<WarrantyRegistration>::PaginatedListController;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;
};

// Newest claim first.
class WarrantyClaimsController : public PaginatedListController<WarrantyClaim> {
  Q_OBJECT
 public:
  using PaginatedListController<WarrantyClaim>::PaginatedListController;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;
};

// By name, A to Z.
class WarrantyPoliciesController : public PaginatedListController<WarrantyPolicy> {
  Q_OBJECT
 public:
  using PaginatedListController<WarrantyPolicy>::PaginatedListController;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;
};

class WarrantiesController : public QObject {
  Q_OBJECT
 public:
  explicit WarrantiesController(QObject* parent = nullptr);

  WarrantyRegistrationsController* registrations() const { return _registrations; }
  WarrantyClaimsController* claims() const { return _claims; }
  WarrantyPoliciesController* policies() const { return _policies; }
  PaginatedListControllerBase* list(WarrantiesTab tab) const;

  WarrantiesTab tab() const { return _tab; }
  void setTab(WarrantiesTab tab);

  // The current tab's list from page 1.
  QCoro::Task<void> loadCurrent(QPointer<QObject> context);
  // Page 1 of `tab` when it holds no rows and is not loading; otherwise nothing.
  QCoro::Task<void> ensureLoaded(QPointer<QObject> context, WarrantiesTab tab);
  // `search` on the current tab's list.
  QCoro::Task<void> searchCurrent(QPointer<QObject> context, QString keyword);
  // `tab`'s list from page 1.
  QCoro::Task<void> reload(QPointer<QObject> context, WarrantiesTab tab);
  // `tab`'s list of the warranties page open under a form, from page 1 (nothing when none is
  // open), so a record the server took, or may have taken, shows there before the same one can be
  // sent again.
  static QCoro::Task<void> reloadOpenList(WarrantiesTab tab);

 signals:
  void tabChanged();

 private:
  WarrantyRegistrationsController* _registrations;
  WarrantyClaimsController* _claims;
  WarrantyPoliciesController* _policies;
  WarrantiesTab _tab = WarrantiesTab::registrations;
};

}  // namespace tavoro
