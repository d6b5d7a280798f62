/*
 * Feeds the three lists of the warranties page and sends each page action to the list of the right
 * tab. A list's fetchPage turns its sort state into a search body through warrantiesSearchBody and
 * awaits the matching WarrantiesApi search; the three differ only in default order and endpoint.
 * WarrantiesController owns the lists, keeps the current tab and forwards loads and searches to
 * them.
 */
#include "screens/admin/warranties/warranties_controller.h"

#include <utility>

#include "locator.h"
#include "screens/admin/warranties/warranties_api.h"

namespace tavoro {

WarrantiesTab warrantiesTabFromIndex(int index) {
  if (index == 1) return WarrantiesTab::claims;
  if (index == 2) return WarrantiesTab::policies;
  return WarrantiesTab::registrations;
}

Json warrantiesSearchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                          bool sortAscending, const QString& defaultSort, bool defaultAscending,
                          const std::optional<Json>& filters) {
  // An empty field name counts as unsorted. Field and direction then fall back together, so a
  // leftover direction is never paired with the default field: without a field, `sortAscending`
  // true still gives "purchase_date" with "DESC" for warranty items.
  const bool sorted = sortBy && !sortBy->isEmpty();
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = (sorted ? *sortBy : defaultSort).toStdString();
  body["order_by"] = (sorted ? sortAscending : defaultAscending) ? "ASC" : "DESC";
  if (filters && filters->is_object() && !filters->empty()) body["filters"] = *filters;
  return body;
}

QCoro::Task<WarrantyRegistrationsController::Page> WarrantyRegistrationsController::fetchPage(
    QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit, qint64 page) {
  // The sort fields are read into the body before the request is awaited, so a sort changed
  // meanwhile does not alter the request already under way.
  Json body = warrantiesSearchBody(keyword, page, limit, _sortBy, _sortAscending, QStringLiteral("purchase_date"),
                                   false, filters);
  co_return co_await WarrantiesApi::searchRegistrations(std::move(context), std::move(body));
}

QCoro::Task<WarrantyClaimsController::Page> WarrantyClaimsController::fetchPage(
    QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit, qint64 page) {
  Json body = warrantiesSearchBody(keyword, page, limit, _sortBy, _sortAscending, QStringLiteral("created_at"), false,
                                   filters);
  co_return co_await WarrantiesApi::searchClaims(std::move(context), std::move(body));
}

QCoro::Task<WarrantyPoliciesController::Page> WarrantyPoliciesController::fetchPage(
    QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit, qint64 page) {
  Json body = warrantiesSearchBody(keyword, page, limit, _sortBy, _sortAscending, QStringLiteral("name"), true, filters);
  co_return co_await WarrantiesApi::searchPolicies(std::move(context), std::move(body));
}

// The lists are children of this object, which deletes them, so the raw pointers are never null
// and must not be deleted elsewhere.
WarrantiesController::WarrantiesController(QObject* parent)
    : QObject(parent),
      _registrations(new WarrantyRegistrationsController(this)),
      _claims(new WarrantyClaimsController(this)),
      _policies(new WarrantyPoliciesController(this)) {}

PaginatedListControllerBase* WarrantiesController::list(WarrantiesTab tab) const {
  switch (tab) {
    case WarrantiesTab::claims: return _claims;
    case WarrantiesTab::policies: return _policies;
    case WarrantiesTab::registrations: break;
  }
  return _registrations;
}

void WarrantiesController::setTab(WarrantiesTab tab) {
  // Setting the current tab again emits nothing, so a slot that sets the same tab in reply cannot
  // start a loop. The field is changed before the signal, so slots already read the new tab.
  if (tab == _tab) return;
  _tab = tab;
  emit tabChanged();
}

QCoro::Task<void> WarrantiesController::reload(QPointer<QObject> context, WarrantiesTab tab) {
  switch (tab) {
    case WarrantiesTab::claims: co_await _claims->load(context, std::nullopt, true); co_return;
    case WarrantiesTab::policies: co_await _policies->load(context, std::nullopt, true); co_return;
    case WarrantiesTab::registrations: break;
  }
  co_await _registrations->load(context, std::nullopt, true);
}

QCoro::Task<void> WarrantiesController::reloadOpenList(WarrantiesTab tab) {
  QPointer<WarrantiesController> open = Locator::instance().find<WarrantiesController>();
  // The page's controller is its own context here, so the reload does not depend on the form that
  // asked for it.
  if (open) co_await open->reload(QPointer<QObject>(open.data()), tab);
}

QCoro::Task<void> WarrantiesController::loadCurrent(QPointer<QObject> context) { co_await reload(context, _tab); }

QCoro::Task<void> WarrantiesController::ensureLoaded(QPointer<QObject> context, WarrantiesTab tab) {
  const PaginatedListControllerBase* target = list(tab);
  // A list that loaded with no rows still counts as not loaded and is fetched again on the next
  // call; one with rows stays as it is, even if they are old.
  if (target->itemCount() > 0 || target->isLoading()) co_return;
  co_await reload(context, tab);
}

QCoro::Task<void> WarrantiesController::searchCurrent(QPointer<QObject> context, QString keyword) {
  // The tab is read when the search starts, so its rows go to that tab's list even if the user
  // switches before they arrive.
  switch (_tab) {
    case WarrantiesTab::claims: co_await _claims->search(context, std::move(keyword)); co_return;
    case WarrantiesTab::policies: co_await _policies->search(context, std::move(keyword)); co_return;
    case WarrantiesTab::registrations: break;
  }
  co_await _registrations->search(context, std::move(keyword));
}

}  // namespace tavoro
