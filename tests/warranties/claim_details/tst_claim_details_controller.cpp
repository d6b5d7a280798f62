// `ClaimDetailsController` for claim 77 of store 5 against the fake server, signed in as a store
// admin: what each operation sends and in which order, what it keeps on a failure, the changed
// flag, a note answered without its entry or not at all; and the texts of the history tiles.
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/claim_details/widgets/claim_history_list.h"

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/toaster.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kCdcClaim = "/admin/5/warranties/claims/77";
const QByteArray kCdcHistory = "/admin/5/warranties/claims/77/history";
const QByteArray kCdcStatus = "/admin/5/warranties/claims/77/status";

Json cdcClaim(const Json& changes = Json::object()) {
  Json claim{{"id", 77},           {"claim_number", "CLM-0077"}, {"status", "Open"},
             {"product_name", "Kettle"}, {"serial_number", "SN-1"},    {"issue_description", "Leaks"}};
  for (auto it = changes.begin(); it != changes.end(); ++it) claim[it.key()] = it.value();
  return claim;
}
Json cdcClaimReply(const Json& claim) { return Json{{"data", Json{{"claim", claim}}}}; }
Json cdcHistoryReply(const Json& entries) { return Json{{"data", Json{{"histories", entries}}}}; }

// The method and path of every request, in order.
QStringList cdcRoute(const FakeRestServer& server) {
  QStringList lines;
  for (const RecordedRequest& request : server.requests())
    lines << QString::fromLatin1(request.method + ' ' + request.path);
  return lines;
}

}  // namespace

class TstClaimDetailsController : public QObject {
  Q_OBJECT

  using View = ClaimDetailsController::View;

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
    _server->on("GET", kCdcClaim).reply(200, cdcClaimReply(cdcClaim()));
    _server->on("GET", kCdcHistory)
        .reply(200, cdcHistoryReply(Json::array({Json{{"id", 1}, {"event_type", "Created"}, {"status_to", "Open"}}})));
  }
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // The claim first, the history after its reply; both stored, the loading flag cleared.
  void loadReadsClaimThenHistory() {
    ClaimDetailsController ctrl(View::page, Id::ofText(QStringLiteral("77")));
    ctrl.bind(_context.get());
    QVERIFY(ctrl.isLoading());
    QVERIFY(awaitTask(ctrl.load()).finished);
    QCOMPARE(cdcRoute(*_server), (QStringList{"GET " + kCdcClaim, "GET " + kCdcHistory}));
    QCOMPARE(ctrl.claim()->claimNumber, std::optional<QString>(QStringLiteral("CLM-0077")));
    QCOMPARE(ctrl.history().size(), 1);
    QVERIFY(!ctrl.isLoading());
    QVERIFY(!ctrl.hasChanged());
  }

  // A reply without a claim: the page stores none, the quick view keeps the row it was given.
  // A failed read keeps what either showed.
  void missingClaimPerView_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("quickView");
    QTest::addColumn<bool>("kept");
    QTest::newRow("page, no claim") << 200 << false << false;
    QTest::newRow("quick view, no claim") << 200 << true << true;
    QTest::newRow("page, refused") << 500 << false << true;
    QTest::newRow("quick view, refused") << 500 << true << true;
  }
  void missingClaimPerView() {
    QFETCH(int, status);
    QFETCH(bool, quickView);
    QFETCH(bool, kept);
    WarrantyClaim row = WarrantyClaim::fromJson(cdcClaim({{"claim_number", "ROW"}}));
    ClaimDetailsController ctrl(quickView ? View::quickView : View::page, Id::ofInteger(77), row);
    ctrl.bind(_context.get());
    _server->on("GET", kCdcClaim).reply(status, status == 200 ? Json{{"data", Json{{"id", 77}}}} : Json{{"message", "Down"}});
    awaitTask(ctrl.load());
    QCOMPARE(ctrl.claim().has_value(), kept);
    if (kept) QCOMPARE(ctrl.claim()->claimNumber, std::optional<QString>(QStringLiteral("ROW")));
    QVERIFY(!ctrl.isLoading());
    // A refused claim read stops the load before the history.
    QCOMPARE(_server->hits("GET", kCdcHistory), status == 200 ? 1 : 0);
  }

  // The quick view opened without any id requests nothing.
  void quickViewWithoutIdRequestsNothing() {
    ClaimDetailsController ctrl(View::quickView, Id(), std::nullopt);
    ctrl.bind(_context.get());
    awaitTask(ctrl.load());
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!ctrl.isLoading());
  }

  // Each editor's one-key body per view, as the server records it.
  void fieldBodies_data() {
    QTest::addColumn<bool>("quickView");
    QTest::addColumn<bool>("issue");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("page issue trimmed") << false << true << " Cracked lid " << QByteArray(R"({"issue_description":"Cracked lid"})");
    QTest::newRow("page issue blank") << false << true << "  " << QByteArray(R"({"issue_description":""})");
    QTest::newRow("quick view issue") << true << true << "Cracked\n" << QByteArray(R"({"issue_description":"Cracked"})");
    QTest::newRow("page resolution") << false << false << " Replaced " << QByteArray(R"({"resolution_notes":"Replaced"})");
    QTest::newRow("page resolution blank") << false << false << " " << QByteArray(R"({"resolution_notes":""})");
    QTest::newRow("quick view resolution blank") << true << false << " \n" << QByteArray(R"({"resolution_notes":null})");
    QTest::newRow("quick view resolution") << true << false << "Done" << QByteArray(R"({"resolution_notes":"Done"})");
  }
  void fieldBodies() {
    QFETCH(bool, quickView);
    QFETCH(bool, issue);
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);
    ClaimDetailsController ctrl(quickView ? View::quickView : View::page, Id::ofInteger(77));
    ctrl.bind(_context.get());
    awaitTask(ctrl.load());
    _server->clearRequests();
    _server->on("PATCH", kCdcClaim).reply(200, cdcClaimReply(cdcClaim({{"issue_description", "Saved"}})));
    const TaskOutcome<void> outcome = issue ? awaitTask(ctrl.saveIssue(typed)) : awaitTask(ctrl.saveResolution(typed));
    QVERIFY(outcome.finished && !outcome.error);
    // One PATCH and no reread: the reply is the claim shown.
    QCOMPARE(cdcRoute(*_server), (QStringList{"PATCH " + kCdcClaim}));
    QCOMPARE(_server->lastRequest().body, body);
    QCOMPARE(ctrl.claim()->issueDescription, std::optional<QString>(QStringLiteral("Saved")));
    QVERIFY(ctrl.hasChanged());
    QVERIFY(!ctrl.isSaving());
  }

  // The issue check lives in the quick view only.
  void issueCheckPerView() {
    QCOMPARE(ClaimDetailsController::issueError(View::quickView, QStringLiteral("  ")),
             std::optional<QString>(QStringLiteral("Issue is required")));
    QCOMPARE(ClaimDetailsController::issueError(View::quickView, QStringLiteral("x")), std::nullopt);
    QCOMPARE(ClaimDetailsController::issueError(View::page, QStringLiteral("  ")), std::nullopt);
  }

  // A failed save reaches the editor and changes nothing; a reply without a claim changes
  // nothing either; a second save while one runs is refused, not dropped.
  void failedAndOverlappingSaves() {
    ClaimDetailsController ctrl(View::page, Id::ofInteger(77));
    ctrl.bind(_context.get());
    awaitTask(ctrl.load());
    _server->on("PATCH", kCdcClaim).reply(422, Json{{"message", "Too long"}});
    TaskOutcome<void> failed = awaitTask(ctrl.saveIssue(QStringLiteral("x")));
    QVERIFY(failed.error);
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Too long"));
    QCOMPARE(ctrl.claim()->issueDescription, std::optional<QString>(QStringLiteral("Leaks")));
    QVERIFY(!ctrl.hasChanged() && !ctrl.isSaving());

    _server->on("PATCH", kCdcClaim).reply(200, Json{{"data", Json::object()}});
    QVERIFY(!awaitTask(ctrl.saveIssue(QStringLiteral("y"))).error);
    QVERIFY(!ctrl.hasChanged());

    _server->on("PATCH", kCdcClaim).reply(200, cdcClaimReply(cdcClaim())).delay(std::chrono::milliseconds(200));
    QCoro::Task<void> first = ctrl.saveIssue(QStringLiteral("a"));
    QVERIFY(ctrl.isSaving());
    TaskOutcome<void> second = awaitTask(ctrl.saveResolution(QStringLiteral("b")));
    bool refused = false;
    try {
      std::rethrow_exception(second.error);
    } catch (const SaveInProgress&) {
      refused = true;
    } catch (...) {
    }
    QVERIFY(refused);
    QVERIFY(!awaitTask(std::move(first)).error);
    QCOMPARE(_server->hits("PATCH", kCdcClaim), 3);
  }

  // In Review goes out as its wire word; a claim back sets the flag and reads claim and history
  // again. No claim back: no reread, no flag.
  void statusMove() {
    ClaimDetailsController ctrl(View::page, Id::ofInteger(77));
    ctrl.bind(_context.get());
    awaitTask(ctrl.load());
    _server->clearRequests();
    _server->on("PATCH", kCdcStatus).reply(200, cdcClaimReply(cdcClaim({{"status", "InReview"}})));
    _server->on("GET", kCdcClaim).reply(200, cdcClaimReply(cdcClaim({{"status", "InReview"}})));
    QCOMPARE(awaitTask(ctrl.moveTo(WarrantyClaimStatus::inReview)).value, std::optional(true));
    QCOMPARE(cdcRoute(*_server), (QStringList{"PATCH " + kCdcStatus, "GET " + kCdcClaim, "GET " + kCdcHistory}));
    QCOMPARE(_server->requests().first().body, QByteArray(R"({"status":"InReview"})"));
    QCOMPARE(ctrl.claim()->status, std::optional(WarrantyClaimStatus::inReview));
    QVERIFY(ctrl.hasChanged());
    QVERIFY(!ctrl.isUpdatingStatus());

    ClaimDetailsController other(View::quickView, Id::ofInteger(77));
    other.bind(_context.get());
    _server->clearRequests();
    _server->on("PATCH", kCdcStatus).reply(422, Json{{"message", "Not allowed"}});
    QCOMPARE(awaitTask(other.moveTo(WarrantyClaimStatus::approved)).value, std::optional(false));
    QCOMPARE(cdcRoute(*_server), (QStringList{"PATCH " + kCdcStatus}));
    QVERIFY(!other.hasChanged() && !other.isUpdatingStatus());
  }

  // A note goes out trimmed as a "Note" event and loads everything again; a blank one sends
  // nothing; a refused one leaves the flag as it was.
  void notes() {
    ClaimDetailsController ctrl(View::page, Id::ofInteger(77));
    ctrl.bind(_context.get());
    _server->on("POST", kCdcHistory).reply(200, Json{{"data", Json{{"history", Json{{"id", 9}, {"event_type", "Note"}}}}}});
    QCOMPARE(awaitTask(ctrl.addNote(QStringLiteral(" \n "))).value, std::optional(false));
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(awaitTask(ctrl.addNote(QStringLiteral("  Called the customer "))).value, std::optional(true));
    QCOMPARE(cdcRoute(*_server), (QStringList{"POST " + kCdcHistory, "GET " + kCdcClaim, "GET " + kCdcHistory}));
    QCOMPARE(_server->requests().first().body, QByteArray(R"({"event_type":"Note","notes":"Called the customer"})"));
    QVERIFY(ctrl.hasChanged());

    ClaimDetailsController refused(View::quickView, Id::ofInteger(77));
    refused.bind(_context.get());
    _server->on("POST", kCdcHistory).reply(422, Json{{"message", "No"}});
    QCOMPARE(awaitTask(refused.addNote(QStringLiteral("x"))).value, std::optional(false));
    QVERIFY(!refused.hasChanged() && !refused.isAddingNote());
  }

  // A note the server took without an entry in its answer counts as added (the field is emptied,
  // everything loads again); one sent without an answer loads everything again before the note
  // can be sent again, keeps it typed (no `noteAdded`) and is not a change. One request each.
  void aNoteWithoutItsEntry_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("taken without an entry") << true;
    QTest::newRow("no answer") << false;
  }
  void aNoteWithoutItsEntry() {
    QFETCH(bool, answered);
    ClaimDetailsController ctrl(View::page, Id::ofInteger(77));
    ctrl.bind(_context.get());
    if (answered) _server->on("POST", kCdcHistory).reply(201, Json{{"message", "ok"}});
    else _server->on("POST", kCdcHistory).closeBeforeReply();
    QSignalSpy added(&ctrl, &ClaimDetailsController::noteAdded);
    QCOMPARE(awaitTask(ctrl.addNote(QStringLiteral("Called"))).value, std::optional(answered));
    QCOMPARE(cdcRoute(*_server), (QStringList{"POST " + kCdcHistory, "GET " + kCdcClaim, "GET " + kCdcHistory}));
    QCOMPARE(added.count(), answered ? 1 : 0);
    QCOMPARE(ctrl.hasChanged(), answered);
    QVERIFY(!ctrl.isAddingNote());
  }

  // True only when the server confirmed; a refusal is false, with the flag cleared.
  void deletes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("confirmed") << 200 << true;
    QTest::newRow("refused") << 422 << false;
  }
  void deletes() {
    QFETCH(int, status);
    QFETCH(bool, deleted);
    ClaimDetailsController ctrl(View::page, Id::ofInteger(77));
    ctrl.bind(_context.get());
    _server->on("DELETE", kCdcClaim).reply(status, status == 200 ? Json{{"data", Json::object()}} : Json{{"message", "No"}});
    QCOMPARE(awaitTask(ctrl.deleteClaim()).value, std::optional(deleted));
    QCOMPARE(_server->hits("DELETE", kCdcClaim), 1);
    QVERIFY(!ctrl.isDeleting());
  }

  // The tile texts: the event or "Event", the status line only with a side ("—" for the missing
  // one; an unknown word such as "In-Review" is no side), the notes when not blank, the time in
  // company time (the signed-in company is eight hours ahead; a date alone is that day; "N/A"
  // without one) and the author.
  void historyLines_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("meta");
    const QString none = QStringLiteral("<none>");
    QTest::newRow("full") << QByteArray(R"({"event_type":" Status Changed ","status_from":"Open","status_to":"InReview","notes":"Checked","created_at":"2026-03-03T14:05:00Z","created_by":"Ana"})")
                          << "Status Changed" << "Open → In Review" << "Checked" << "Mar 3, 2026 10:05 PM · Ana";
    QTest::newRow("from only") << QByteArray(R"({"event_type":"Moved","status_from":"Open"})") << "Moved" << "Open → —" << none << "N/A";
    QTest::newRow("to only") << QByteArray(R"({"status_to":"Resolved","created_by":" "})") << "Event" << "— → Resolved" << none << "N/A";
    QTest::newRow("unknown word") << QByteArray(R"({"event_type":"Note","status_from":"In-Review","notes":"  "})") << "Note" << none << none << "N/A";
    QTest::newRow("a day without a time") << QByteArray(R"({"event_type":"Note","created_at":"2026-03-03","created_by":"Ana"})") << "Note" << none << none << "Mar 3, 2026 · Ana";
    QTest::newRow("blank event") << QByteArray(R"({"event_type":"  ","created_at":"2026-03-03T09:00:00Z"})") << "Event" << none << none << "Mar 3, 2026 5:00 PM";
  }
  void historyLines() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QString, notes);
    QFETCH(QString, meta);
    const ClaimHistoryLines lines = claimHistoryLines(WarrantyClaimHistory::fromJson(Json::parse(entry.toStdString())));
    const QString none = QStringLiteral("<none>");
    QCOMPARE(lines.title, title);
    QCOMPARE(lines.statusLine.value_or(none), status);
    QCOMPARE(lines.notes.value_or(none), notes);
    QCOMPARE(lines.meta, meta);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstClaimDetailsController)
#include "tst_claim_details_controller.moc"
