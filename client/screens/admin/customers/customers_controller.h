#pragma once
// The company's customers a page at a time, for the customer list: the shared list state (first
// page 1, 20 a page, no sort, no filters) with the customer search as its page fetch, the
// membership filter and sort choices the list offers, and the create the add-customer form asks
// for (views never call `CustomersApi` themselves).
//
// Each page sends {"keyword", "page", "limit", "sort_by", "order_by", "filters"?}: by name A to Z
// until a sort is chosen, and "filters" only when the list holds a non-empty map.
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/filters/filter_definitions.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"

namespace tavoro {

// The five texts of the add-customer form, as typed.
struct NewCustomerEntry {
  QString name;
  QString email;
  QString phone;
  QString address;
  QString note;
};

// How a create ended. `saved`: the server took the customer (a failed call throws instead, and a
// reply without a record after which the session ended is not saved). `customer`: the created
// record, none when the server's reply held none — the customer exists all the same, so the form
// must not offer to create it again; the list reloads to show it.
struct CustomerCreateResult {
  bool saved = false;
  std::optional<Customer> customer;
};

class CustomersController : public PaginatedListController<Customer> {
  Q_OBJECT

 public:
  using PaginatedListController<Customer>::PaginatedListController;

  // The membership filter's choices, as the list shows them.
  static inline const QString kMemberChoice = QStringLiteral("Member");
  static inline const QString kNonMemberChoice = QStringLiteral("Non-member");

  // The request body for a page with these list values.
  Json searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const;

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;

  // A membership module is on ("membership_plans" or "subscriptions"): only then is there a
  // membership filter.
  static bool hasMembershipModule();
  // The filters map for a chosen membership value: {"membership": "member"} for "Member",
  // {"membership": "non_member"} for "Non-member", empty for none, anything else, or without a
  // membership module.
  static Json membershipFilters(const std::optional<QString>& chosen, bool membershipModule);
  // By name, then by contact (e-mail), each "A to Z" / "Z to A".
  static QList<AppSortOption> sortOptions();

  // Creates the customer from the form's texts as typed (the API trims them and leaves out the
  // blank optional ones). Throws the failed call's error (already toasted).
  static QCoro::Task<CustomerCreateResult> createCustomer(QPointer<QObject> context, NewCustomerEntry entry);
};

}  // namespace tavoro

// A page's route result (QVariant) once the add-customer page saved.
Q_DECLARE_METATYPE(tavoro::CustomerCreateResult)
