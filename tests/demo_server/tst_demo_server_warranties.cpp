// A store's warranties as the built demo server answers the client's own WarrantiesApi, on a
// machine far ahead of the company (+14:00 against UTC): the seeded policies, warranty items and
// claims with their filters, sorts and pages; the item's calendar days; policies created, changed
// (one default among them) and deleted; items one by one and in a batch that is stored whole or
// not at all; a claim raised against an item's code, moved only as the state machine allows, each
// move and note in its history; and the forms' order and customer lookups. Last, the calls of the
// warranties screens as they build them: the items list, the order picker, an order's lines
// registered under the active policies, and the quick view's edits of the customer and policy.
#include <QtTest>

#include "demo_client_session.h"
#include "demo_server_process.h"
#include "shared/helpers/warranty_rules.h"
#include "screens/admin/warranties/create_registration/create_warranty_from_order_controller.h"
#include "screens/admin/warranties/registration_details/registration_details_controller.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/widgets/select_warranty_order_dialog.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Builds a search body in the client's shape. Without sortBy neither sort key is sent, orderBy is
// ignored and the server's own order applies, so callers that check positions must name a sort.
Json wdemoBody(const QString& keyword = {}, const Json& filters = Json::object(), const QString& sortBy = {},
               const QString& orderBy = QStringLiteral("ASC"), int page = 1, int limit = 20) {
  Json body{{"keyword", keyword.toStdString()}, {"page", page}, {"limit", limit}};
  if (!sortBy.isEmpty()) {
    body["sort_by"] = sortBy.toStdString();
    body["order_by"] = orderBy.toStdString();
  }
  // Both a null value, which a caller's {} gives, and an empty object count as empty here, so
  // "filters" is left out in either case.
  if (!filters.empty()) body["filters"] = filters;
  return body;
}

template <typename T>
QStringList wdemoTexts(const PaginationResponse<T>& page, std::optional<QString> T::*field) {
  QStringList texts;
  for (const T& row : page.data.value_or(QList<T>{})) texts << (row.*field).value_or(QStringLiteral("<none>"));
  return texts;
}

// Turns history entries into one line each, so that a whole history can be compared at once. A
// move from open to in review reads "StatusChanged Open → In Review", and an entry with notes
// alone reads "Note: Sent to the maker".
QStringList wdemoHistoryLines(const QList<WarrantyClaimHistory>& entries) {
  QStringList lines;
  for (const WarrantyClaimHistory& entry : entries) {
    QString line = entry.eventType.value_or(QStringLiteral("?"));
    // One side is enough: the "Created" entry has no former status, and its missing side is shown
    // with the label "—".
    if (entry.statusFrom || entry.statusTo) {
      line += QLatin1Char(' ') + claimStatusInfo(entry.statusFrom).label + QStringLiteral(" → ") +
              claimStatusInfo(entry.statusTo).label;
    }
    if (entry.notes) line += QStringLiteral(": ") + *entry.notes;
    lines << line;
  }
  return lines;
}

// Gives the message of a failed call for comparison. A call that unexpectedly succeeded gives "<no
// error>", so the failed check shows plainly what happened.
template <typename T>
QString wdemoThrown(const TaskOutcome<T>& outcome) {
  return outcome.error ? thrownMessage(outcome.error) : QStringLiteral("<no error>");
}

}  // namespace

// The slots share one server and its data, and Qt Test runs them in the order they are declared.
// The exact counts of the lists therefore hold only while the slots that add records come later or
// remove what they made.
class DemoServerWarrantiesTest : public QObject {
  Q_OBJECT

 private:
  // Declared before _env, so it is destroyed after it: members go in reverse order, and the client
  // environment ends before its server does.
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  // Handed to startSignedInClient(), and the place where policies() looks for the message of a
  // successful write.
  QStringList _toasts;

 private slots:
  void initTestCase() {
    // The offset is in seconds, 14 * 3600 = 50400. The run stops here if the machine's zone is
    // different, because the day checks would then prove less: at +14:00 the local date is already
    // the next one from 10:00 UTC on.
    QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 14 * 3600);
    // Starts the server and signs the client in. It reports by text, where an empty string means
    // success.
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }
  // Runs before each test slot, so a slot that counts toasts sees only its own.
  void init() { _toasts.clear(); }

  // The seeded items: the status filter, the claim picker's sort by code, the keyword over the
  // product and the customer, and pages.
  void itemsList() {
    // AWAIT_OK is used where the call must succeed and names the result; calls expected to fail go
    // through awaitTask() so that their error can be examined.
    AWAIT_OK(active, WarrantiesApi::searchRegistrations(&_context, wdemoBody({}, Json{{"status", "Active"}},
                                                                            QStringLiteral("code"))));
    // This exact count needs the slot to run before itemWrites(), which leaves two more items
    // behind.
    QCOMPARE(active.total, 9);
    QCOMPARE(wdemoTexts(active, &WarrantyRegistration::code).first(), QStringLiteral("WR-0001"));
    AWAIT_OK(expired, WarrantiesApi::searchRegistrations(&_context, wdemoBody({}, Json{{"status", "Expired"}})));
    QCOMPARE(expired.total, 2);
    AWAIT_OK(earbuds, WarrantiesApi::searchRegistrations(&_context, wdemoBody(QStringLiteral("earbuds"), {},
                                                                             QStringLiteral("code"))));
    QCOMPARE(wdemoTexts(earbuds, &WarrantyRegistration::code),
             (QStringList{"WR-0001", "WR-0005", "WR-0008", "WR-0011", "WR-0012"}));
    // Descending with 5 a page, page 1 holds WR-0012 to WR-0008 and page 2 holds WR-0007 to
    // WR-0003. WR-0001 is still to come, so there must be a next page.
    AWAIT_OK(second, WarrantiesApi::searchRegistrations(&_context, wdemoBody({}, Json::object(), QStringLiteral("code"),
                                                                            QStringLiteral("DESC"), 2, 5)));
    QCOMPARE(wdemoTexts(second, &WarrantyRegistration::code),
             (QStringList{"WR-0007", "WR-0006", "WR-0005", "WR-0004", "WR-0003"}));
    QVERIFY(second.hasNextPage);
  }

  // One item with its nested records; its days are calendar days, shown as such here too.
  void oneItem() {
    AWAIT_OK(item, WarrantiesApi::getRegistrationById(&_context, Id::ofInteger(1)));
    // The check comes before the first dereference: QVERIFY leaves the slot on failure, so the
    // lines below can rely on a value.
    QVERIFY(item);
    QCOMPARE(item->policyDisplayName(), QStringLiteral("12-month manufacturer warranty"));
    QCOMPARE(item->customerDisplayName(), QStringLiteral("Jordan Rivera"));
    // "—" is what is shown when there is no order reference, so this proves that the nested order
    // came along.
    QVERIFY(item->orderDisplayReference() != QStringLiteral("—"));
    QCOMPARE(item->productName, QStringLiteral("Wireless Earbuds"));
    QCOMPARE(item->sku, QStringLiteral("SKU-025-1"));
    // The expected days are counted from the UTC date, not from the machine's own, which can be a
    // day ahead.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    QCOMPARE(item->purchaseDate->companyDate(), today.addDays(-13));
    QCOMPARE(item->startsAt->companyDate(), today.addDays(-13));
    // The months are added to the purchase day, not to today. Bought on 2026-03-01, the item
    // expires on 2027-03-01. addMonths() falls back to the month's last day where needed, so
    // 2028-02-29 gives 2029-02-28.
    QCOMPARE(item->expiresAt->companyDate(), today.addDays(-13).addMonths(12));
    // The English locale is named so that the expected month does not change with the machine's
    // language.
    QCOMPARE(warrantyDateLabel(item->purchaseDate),
             QLocale(QLocale::English).toString(today.addDays(-13), QStringLiteral("MMM d, yyyy")));
    auto missing = awaitTask(WarrantiesApi::getRegistrationById(&_context, Id::ofInteger(999)));
    QCOMPARE(wdemoThrown(missing), QStringLiteral("Warranty item not found."));
  }

  // Policies: the list, a new default that takes the flag from the seeded one, a change as the
  // page sends it (the length as text, notes ""), the refused lengths and the delete.
  void policies() {
    // "month" is in the name of the 12-month policy but not in "30-day store exchange", so one
    // name is expected.
    AWAIT_OK(seeded, WarrantiesApi::searchPolicies(&_context, wdemoBody(QStringLiteral("month"), {}, QStringLiteral("name"))));
    QCOMPARE(wdemoTexts(seeded, &WarrantyPolicy::name), QStringList{"12-month manufacturer warranty"});

    const Json body{{"name", "Two-year extended cover"}, {"duration_value", 2}, {"duration_unit", "Year"},
                    {"coverage_type", "Extended"}, {"status", "Active"}, {"is_default", true}};
    AWAIT_OK(created, WarrantiesApi::createPolicy(&_context, body));
    QVERIFY(created && created->isDefault);
    QCOMPARE(created->durationLabel(), QStringLiteral("2 Years"));
    // init() emptied the list, so a count of 1 also shows that the search before the create added
    // no toast.
    QCOMPARE(_toasts.size(), 1);  // the server's message on success
    // Policy 1 was not part of the create call. Reading it again shows that the server cleared its
    // flag, which keeps two policies from being default at once.
    AWAIT_OK(former, WarrantiesApi::getPolicyById(&_context, Id::ofInteger(1)));
    QVERIFY(former && !former->isDefault);

    const Json change{{"duration_value", "18"}, {"duration_unit", "Month"}, {"notes", ""}};
    AWAIT_OK(changed, WarrantiesApi::updatePolicy(&_context, created->id, change));
    QVERIFY(changed);
    QCOMPARE(changed->durationLabel(), QStringLiteral("18 Months"));
    // The empty text that was sent comes back as no notes at all, not as an empty string.
    QVERIFY(!changed->notes);

    // Three ways to miss the rule: 0 is below the minimum, "1.5" is not whole and "twelve" is no
    // number. Each must give the same message, although "18" as text was accepted above.
    for (const Json& length : {Json(0), Json("1.5"), Json("twelve")}) {
      const Json bad{{"duration_value", length}};
      auto refused = awaitTask(WarrantiesApi::updatePolicy(&_context, created->id, bad));
      QCOMPARE(wdemoThrown(refused), QStringLiteral("The duration value must be a whole number of at least 1."));
    }
    // The same body was accepted once and the policy it made still exists under that name, so the
    // repeat has to be refused.
    auto twice = awaitTask(WarrantiesApi::createPolicy(&_context, body));
    QVERIFY(twice.error);

    // The delete also matters to theScreensCalls(), which expects two active policies and no match
    // for "cover".
    AWAIT_OK(deleted, WarrantiesApi::deletePolicy(&_context, created->id));
    QVERIFY(deleted);
    auto gone = awaitTask(WarrantiesApi::getPolicyById(&_context, created->id));
    QVERIFY(gone.error);
  }

  // Items one by one and in a batch: codes given, the expiry from the policy; a batch with one
  // bad item stores none; an item with claims is not deleted.
  void itemWrites() {
    // Neither a code, a coverage type nor an expiry is sent; the checks below show that the server
    // fills them in.
    const Json one{{"warranty_policy_id", 2}, {"customer_id", 2}, {"variant_id", 36}, {"product_name", "Phone Case"},
                   {"purchase_date", "2026-03-03"}};
    AWAIT_OK(created, WarrantiesApi::createRegistration(&_context, one));
    QVERIFY(created);
    QVERIFY(created->code && created->code->startsWith(QStringLiteral("WR-")));
    QCOMPARE(created->coverageType, WarrantyCoverageType::store);
    // Thirty days after 2026-03-03: 28 days reach March 31 and 2 more give April 2.
    QCOMPARE(created->expiresAt->companyDate(), QDate(2026, 4, 2));
    QCOMPARE(created->purchaseDate->label(), QStringLiteral("Mar 3, 2026"));

    AWAIT_OK(before, WarrantiesApi::searchRegistrations(&_context, wdemoBody()));
    const Json good{{"warranty_policy_id", 1}, {"order_id", 29}, {"variant_id", 39}};
    // The bad entry stands second on purpose for the check: a server that stored entries as it
    // went would already have kept the good one, and the total would have grown by 1.
    const Json bad{{"warranty_policy_id", 99}};
    auto refused = awaitTask(WarrantiesApi::createRegistrations(&_context, std::vector<Json>{good, bad}));
    QCOMPARE(wdemoThrown(refused), QStringLiteral("The selected warranty policy is invalid."));
    AWAIT_OK(unchanged, WarrantiesApi::searchRegistrations(&_context, wdemoBody()));
    QCOMPARE(unchanged.total, before.total);
    // The same body twice is accepted and makes two items, so order and variant together need not
    // be unique. These two are not deleted here and stay for the later slots.
    AWAIT_OK(batch, WarrantiesApi::createRegistrations(&_context, std::vector<Json>{good, good}));
    QVERIFY(batch);
    AWAIT_OK(after, WarrantiesApi::searchRegistrations(&_context, wdemoBody()));
    QCOMPARE(after.total, before.total + 2);

    const Json voided{{"status", "Voided"}, {"notes", "Returned"}};
    AWAIT_OK(patched, WarrantiesApi::updateRegistration(&_context, created->id, voided));
    QCOMPARE(patched->status, WarrantyRegistrationStatus::voided);
    // Item 1 has a seeded claim, while the item made above has none and can be deleted below.
    auto withClaims = awaitTask(WarrantiesApi::deleteRegistration(&_context, Id::ofInteger(1)));
    QCOMPARE(wdemoThrown(withClaims), QStringLiteral("This warranty item has claims and cannot be deleted."));
    AWAIT_OK(deleted, WarrantiesApi::deleteRegistration(&_context, created->id));
    QVERIFY(deleted);
  }

  // The seeded claims across the statuses, by status and keyword.
  void claimsList() {
    // Sorted by number, the six seeded claims show one status each, which gives the label list a
    // fixed order.
    AWAIT_OK(all, WarrantiesApi::searchClaims(&_context, wdemoBody({}, Json::object(), QStringLiteral("claim_number"))));
    QStringList labels;
    for (const WarrantyClaim& claim : *all.data) labels << claimStatusInfo(claim.status).label;
    QCOMPARE(labels, (QStringList{"Open", "In Review", "Approved", "Rejected", "Resolved", "Cancelled"}));
    QCOMPARE(all.data->first().registrationCodeDisplay(), QStringLiteral("WR-0001"));
    // The wire word is "InReview" without a space; "In Review" is only the label for display.
    AWAIT_OK(inReview, WarrantiesApi::searchClaims(&_context, wdemoBody({}, Json{{"status", "InReview"}})));
    QCOMPARE(wdemoTexts(inReview, &WarrantyClaim::claimNumber), QStringList{"CLM-0002"});
    AWAIT_OK(speaker, WarrantiesApi::searchClaims(&_context, wdemoBody(QStringLiteral("speaker"))));
    QCOMPARE(wdemoTexts(speaker, &WarrantyClaim::claimNumber), QStringList{"CLM-0002"});
    // Claim 5 is the resolved one, so its history runs through each step from creation to the end,
    // oldest entry first.
    AWAIT_OK(history, WarrantiesApi::getClaimHistory(&_context, Id::ofInteger(5)));
    QCOMPARE(wdemoHistoryLines(history),
             (QStringList{"Created — → Open", "StatusChanged Open → In Review", "StatusChanged In Review → Approved",
                          "StatusChanged Approved → Resolved"}));
  }

  // A claim's life: raised against an item's code (any case; an unknown or voided one refused),
  // moved as the machine allows and refused otherwise, annotated, edited and deleted.
  void claimLifecycle() {
    // The three refused claims each break one rule: a code that does not exist, an item that is
    // not active, and a description of spaces only.
    auto unknown = awaitTask(WarrantiesApi::createClaim(
        &_context, Json{{"warranty_registration_code", "WR-9999"}, {"issue_description", "Broken"}}));
    QCOMPARE(wdemoThrown(unknown), QStringLiteral("The selected warranty registration code is invalid."));
    auto voided = awaitTask(WarrantiesApi::createClaim(
        &_context, Json{{"warranty_registration_code", "WR-0007"}, {"issue_description", "Flickers"}}));
    QCOMPARE(wdemoThrown(voided), QStringLiteral("Only an active warranty item can be claimed."));
    auto blank = awaitTask(WarrantiesApi::createClaim(
        &_context, Json{{"warranty_registration_code", "WR-0003"}, {"issue_description", "  "}}));
    QVERIFY(blank.error);

    // The code is sent in lower case, and the claim must come back with the item's own spelling,
    // WR-0003.
    AWAIT_OK(claim, WarrantiesApi::createClaim(
                        &_context, Json{{"warranty_registration_code", "wr-0003"}, {"issue_description", "Won't charge"}}));
    QVERIFY(claim);
    QCOMPARE(claim->status, WarrantyClaimStatus::open);
    // The seeded claims end at CLM-0006. Getting 0007 also shows that the three refused attempts
    // used up no number.
    QCOMPARE(claim->claimNumber, QStringLiteral("CLM-0007"));
    QCOMPARE(claim->registrationCode, QStringLiteral("WR-0003"));
    QCOMPARE(claim->productName, QStringLiteral("Power Bank"));
    const Id id = claim->id;

    // "Resolved" is a real status that Open cannot reach directly, while "Closed" below is no
    // status at all, hence the two different messages.
    auto early = awaitTask(WarrantiesApi::updateClaimStatus(&_context, id, QStringLiteral("Resolved")));
    QCOMPARE(wdemoThrown(early), QStringLiteral("A claim in status Open cannot move to Resolved."));
    auto odd = awaitTask(WarrantiesApi::updateClaimStatus(&_context, id, QStringLiteral("Closed")));
    QCOMPARE(wdemoThrown(odd), QStringLiteral("The selected status is invalid."));
    // Walks Open → In Review → Approved. Each move needs the one before it, so the order of this
    // list matters.
    for (WarrantyClaimStatus next : {WarrantyClaimStatus::inReview, WarrantyClaimStatus::approved}) {
      const QString word = warrantyWireWord(next);
      AWAIT_OK(moved, WarrantiesApi::updateClaimStatus(&_context, id, word));
      QCOMPARE(moved->status, next);
      // The client's own rules must still offer a next step after each move, since Approved can go
      // on to Resolved.
      QVERIFY(nextClaimStatuses(moved->status).size() >= 1);
    }
    // Cancelling is no longer allowed once a claim is approved.
    auto back = awaitTask(WarrantiesApi::updateClaimStatus(&_context, id, QStringLiteral("Cancelled")));
    QVERIFY(back.error);

    // The spaces around the note are there to be trimmed: the history below reads "Note: Sent to
    // the maker". The author is the signed-in user and is not sent in the body.
    AWAIT_OK(note, WarrantiesApi::addClaimHistory(&_context, id, Json{{"event_type", "Note"}, {"notes", " Sent to the maker "}}));
    QVERIFY(note);
    QCOMPARE(note->createdBy, QStringLiteral("Alex Admin"));
    auto emptyNote = awaitTask(WarrantiesApi::addClaimHistory(&_context, id, Json{{"event_type", "Note"}, {"notes", ""}}));
    QCOMPARE(wdemoThrown(emptyNote), QStringLiteral("The notes field is required."));
    // A status entry may not be written by hand. Otherwise the history could tell of a move to
    // Resolved while the claim itself stayed Approved.
    auto forged = awaitTask(WarrantiesApi::addClaimHistory(
        &_context, id, Json{{"event_type", "StatusChanged"}, {"status_to", "Resolved"}}));
    QVERIFY(forged.error);
    AWAIT_OK(history, WarrantiesApi::getClaimHistory(&_context, id));
    // Exactly four lines: creation, two moves and one note. The refused moves and notes have left
    // no trace.
    QCOMPARE(wdemoHistoryLines(history),
             (QStringList{"Created — → Open", "StatusChanged Open → In Review", "StatusChanged In Review → Approved",
                          "Note: Sent to the maker"}));

    AWAIT_OK(edited, WarrantiesApi::updateClaim(&_context, id, Json{{"resolution_notes", "Replaced"}}));
    QCOMPARE(edited->resolutionNotes, QStringLiteral("Replaced"));
    // A general edit may not change the status; that goes through updateClaimStatus(), which
    // checks the move and adds it to the history.
    auto sneaky = awaitTask(WarrantiesApi::updateClaim(&_context, id, Json{{"status", "Resolved"}}));
    QVERIFY(sneaky.error);
    // An explicit null clears the field that the edit above had set.
    AWAIT_OK(cleared, WarrantiesApi::updateClaim(&_context, id, Json{{"resolution_notes", nullptr}}));
    QVERIFY(!cleared->resolutionNotes);

    // Removing the claim brings the list back to the six seeded ones, and its history can no
    // longer be read either.
    AWAIT_OK(deleted, WarrantiesApi::deleteClaim(&_context, id));
    QVERIFY(deleted);
    auto gone = awaitTask(WarrantiesApi::getClaimById(&_context, id));
    QCOMPARE(wdemoThrown(gone), QStringLiteral("Warranty claim not found."));
    auto goneHistory = awaitTask(WarrantiesApi::getClaimHistory(&_context, id));
    QVERIFY(goneHistory.error);
  }

  // The forms' lookups: the store's sales and one of them, its customers by name.
  void lookups() {
    // The total counts all matching sales, so it can be compared with a plain call to the orders
    // list that asks for one row only.
    AWAIT_OK(orders, WarrantiesApi::searchOrders(&_context, wdemoBody()));
    // The same sales as the orders list's, the year of them.
    QCOMPARE(qint64(orders.total), _server.call("POST", QStringLiteral("/admin/1/orders/search"), Json{{"page", 1}, {"limit", 1}})
                                       .data()["total"]
                                       .get<qint64>());
    const Order first = orders.data->first();
    AWAIT_OK(order, WarrantiesApi::getOrderById(&_context, first.id.toText()));
    QVERIFY(order && order->reference == first.reference);
    // The match is anywhere in the name and ignores case: "ri" is found in "Rivera" and in
    // "Priya".
    AWAIT_OK(customers, WarrantiesApi::searchCustomers(&_context, QStringLiteral("ri")));
    QStringList names;
    for (const WarrantyRegistrationCustomer& customer : customers) names << customer.name.value_or(QString());
    QCOMPARE(names, (QStringList{"Jordan Rivera", "Priya Nair"}));
    // An empty keyword does not filter, so all three customers of the store come back.
    AWAIT_OK(everyone, WarrantiesApi::searchCustomers(&_context, QString()));
    QCOMPARE(everyone.size(), 3);
  }

  // The screens' own bodies: the items list newest purchase first (its keyword over the
  // customer), the picker's newest orders, a seeded order's lines under the active policies in one
  // batch that the list then finds by the order's reference, and the quick view's edits: the
  // customer and the policy (two keys) change what the item shows; an unknown customer or another
  // store's is refused.
  void theScreensCalls() {
    const Json listBody{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "purchase_date"}, {"order_by", "DESC"}};
    AWAIT_OK(items, WarrantiesApi::searchRegistrations(&_context, listBody));
    // A lower bound, not an exact count, because itemWrites() has added items by now.
    QVERIFY(items.total >= 10);
    // Compares each row with the one before it; equal days are allowed, as several items can share
    // a purchase day.
    for (int i = 1; i < items.data->size(); ++i)
      QVERIFY(items.data->at(i - 1).purchaseDate->companyDate() >= items.data->at(i).purchaseDate->companyDate());
    Json byCustomer = listBody;
    byCustomer["keyword"] = "rivera";
    AWAIT_OK(rivera, WarrantiesApi::searchRegistrations(&_context, byCustomer));
    QVERIFY(rivera.total >= 1);
    for (const WarrantyRegistration& item : *rivera.data) QCOMPARE(item.customerDisplayName(), QStringLiteral("Jordan Rivera"));

    // This policy exists to be left out: its name contains "cover", so only its inactive status
    // can keep it from both policy searches below.
    const Json inactive{{"name", "Retired cover"}, {"duration_value", 1}, {"duration_unit", "Year"},
                        {"coverage_type", "Store"}, {"status", "Inactive"}};
    AWAIT_OK(retired, WarrantiesApi::createPolicy(&_context, inactive));
    QVERIFY(retired);
    AWAIT_OK(active, WarrantiesApi::searchPolicies(&_context, CreateWarrantyFromOrderController::policiesBody()));
    QCOMPARE(wdemoTexts(active, &WarrantyPolicy::name),
             (QStringList{"12-month manufacturer warranty", "30-day store exchange"}));
    AWAIT_OK(panelPolicies,
             WarrantiesApi::searchPolicies(&_context, RegistrationDetailsController::policiesSearchBody(QStringLiteral("cover"))));
    QVERIFY(panelPolicies.data->isEmpty());  // the retired one only
    AWAIT_OK(dropped, WarrantiesApi::deletePolicy(&_context, retired->id));
    QVERIFY(dropped);

    AWAIT_OK(orders, WarrantiesApi::searchOrders(&_context, WarrantyOrderSearch::searchBody(QString())));
    // A full page of 20, so the order check below compares 19 pairs.
    QCOMPARE(orders.data->size(), 20);
    for (int i = 1; i < orders.data->size(); ++i) QVERIFY(*orders.data->at(i - 1).createdAt >= *orders.data->at(i).createdAt);
    AWAIT_OK(order, WarrantiesApi::getOrderById(&_context, QStringLiteral("15")));
    QVERIFY(order);
    const std::vector<OrderItem> lines = warrantyEligibleItems(*order);
    QCOMPARE(lines.size(), std::size_t(1));
    // One inner list per order line, holding the policies chosen for that line. One line with two
    // policies gives the two bodies checked below.
    QList<QList<WarrantyPolicy>> chosen{*active.data};
    const QDate start = orderWarrantyRegistrationDate(*order, QDateTime::currentDateTimeUtc());
    const std::vector<Json> bodies = CreateWarrantyFromOrderController::registrationBodies(*order, lines, chosen, start);
    QCOMPARE(bodies.size(), std::size_t(2));
    Json byOrder = listBody;
    byOrder["keyword"] = order->reference->toStdString();
    // The order may already have seeded items. Their ids are noted before the batch is stored, so
    // that the new ones can be told apart afterwards.
    AWAIT_OK(seeded, WarrantiesApi::searchRegistrations(&_context, byOrder));
    QSet<QString> seededIds;
    for (const WarrantyRegistration& item : *seeded.data) seededIds << item.id.toText();
    AWAIT_OK(registered, WarrantiesApi::createRegistrations(&_context, bodies));
    QVERIFY(registered);
    AWAIT_OK(withOrder, WarrantiesApi::searchRegistrations(&_context, byOrder));
    QList<WarrantyRegistration> made;
    for (const WarrantyRegistration& item : *withOrder.data) {
      // What the second search finds and the first did not is what the batch made.
      if (!seededIds.contains(item.id.toText())) made << item;
    }
    QCOMPARE(made.size(), 2);
    for (const WarrantyRegistration& item : made) {
      QCOMPARE(item.purchaseDate->companyDate(), start);
      // Both bodies come from the same order line, so the first one's product name fits both
      // items.
      QCOMPARE(item.productName, QString::fromStdString(bodies.front()["product_name"].get<std::string>()));
    }

    const WarrantyRegistration first = made.first();
    // Only the id is filled in; the name checked below must therefore come from the server's own
    // record.
    WarrantyRegistrationCustomer customer;
    customer.id = Id::ofInteger(3);
    AWAIT_OK(moved, WarrantiesApi::updateRegistration(&_context, first.id, RegistrationDetailsController::customerBody(customer)));
    QVERIFY(moved);
    QCOMPARE(moved->customerDisplayName(), QStringLiteral("Priya Nair"));
    // Takes whichever active policy the item does not have, so the edit is a real change. An item
    // under the first policy gets index 1, otherwise index 0.
    const WarrantyPolicy other = active.data->at(first.policyDisplayName() == active.data->at(0).name ? 1 : 0);
    AWAIT_OK(recovered, WarrantiesApi::updateRegistration(&_context, first.id, RegistrationDetailsController::policyBody(other)));
    QCOMPARE(recovered->policyDisplayName(), *other.name);
    QVERIFY(recovered->coverageType == other.coverageType);
    // Changing the policy must not undo the customer set by the edit before it.
    QCOMPARE(recovered->customerDisplayName(), QStringLiteral("Priya Nair"));
    for (qint64 stranger : {999, 4}) {  // none, and another store's
      customer.id = Id::ofInteger(stranger);
      auto refused = awaitTask(
          WarrantiesApi::updateRegistration(&_context, first.id, RegistrationDetailsController::customerBody(customer)));
      QCOMPARE(wdemoThrown(refused), QStringLiteral("The selected customer is invalid."));
    }
    // Read again from the server, to show that the two refused edits left the stored customer as
    // it was.
    AWAIT_OK(kept, WarrantiesApi::getRegistrationById(&_context, first.id));
    QCOMPARE(kept->customerDisplayName(), QStringLiteral("Priya Nair"));
    // Removes both items again. No claim was raised against them, so the rule tested in
    // itemWrites() does not stop the delete.
    for (const WarrantyRegistration& item : made) {
      AWAIT_OK(deleted, WarrantiesApi::deleteRegistration(&_context, item.id));
      QVERIFY(deleted);
    }
  }
};

// The Q_OBJECT class is defined in a .cpp, so the generated .moc has to be included after it or
// the program does not link.
TAVORO_TEST_MAIN(DemoServerWarrantiesTest)
#include "tst_demo_server_warranties.moc"
