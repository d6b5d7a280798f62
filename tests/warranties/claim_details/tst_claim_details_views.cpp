// Claim 77's page and quick view against the fake server, driven by their object names: what the
// bar, the cards and the history show, the status buttons and their confirmed moves, the editors'
// bodies per view, the inline note, deletes, what each way out hands back, and pictures.
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/claim_details/claim_details_screen.h"
#include "screens/admin/warranties/claim_details/claim_details_sidebar.h"
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"
#include "screens/admin/warranties/claim_details/widgets/claim_history_list.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "accessible_names.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace cdv {

// The history and status paths are appended to the claim path, so this constant has to stay first:
// constants in one file are initialised in the order they are written. The "5" is the signed-in
// admin's store. The same strings script the server's replies and check its recorded requests, so
// a changed path needs changing only here.
const QByteArray kCdvClaim = "/admin/5/warranties/claims/77";
const QByteArray kCdvHistory = kCdvClaim + "/history";
const QByteArray kCdvStatus = kCdvClaim + "/status";
const QStringList kCdvStack{QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/claims/77")};

// Starts from a full open claim and lays `changes` over it key by key, so a test names only what
// differs. A null in `changes` does not remove the key: `{{"claim_number", nullptr}}` yields a
// claim whose number is present and null, which is how pageDelete gets a claim without a number.
Json cdvClaim(const Json& changes = Json::object()) {
  Json claim{{"id", 77},
             {"claim_number", "CLM-0077"},
             {"status", "Open"},
             {"product_name", "Kettle"},
             {"serial_number", "SN-1"},
             {"warranty_registration_code", "WR-5"},
             {"issue_description", "Leaks"},
             {"resolution_notes", "Swap the seal"}};
  for (auto it = changes.begin(); it != changes.end(); ++it) claim[it.key()] = it.value();
  return claim;
}
Json cdvClaimReply(const Json& claim) { return Json{{"data", Json{{"claim", claim}}}}; }
// Two entries of different shape: the first has a target status, a time and an author, the second
// only an event and notes. pageShowsTheClaim expects exactly two rows from it.
Json cdvHistory() {
  return Json{{"data", Json{{"histories", Json::array({Json{{"id", 1}, {"event_type", "Created"}, {"status_to", "Open"},
                                                           {"created_at", "2026-03-03T09:00:00Z"}, {"created_by", "Ana"}},
                                                      Json{{"id", 2}, {"event_type", "Note"}, {"notes", "Customer called"}}})}}}};
}

// One "METHOD path" line per recorded request, oldest first, so a single comparison checks which
// requests went out, their order and that there were no others.
QStringList cdvRoute(const FakeRestServer& server) {
  QStringList lines;
  for (const RecordedRequest& request : server.requests()) lines << QString::fromLatin1(request.method + ' ' + request.path);
  return lines;
}

// Polls while the event loop runs, until the first child of type T is found and visible; an empty
// name matches any name. When the wait runs out, the last lookup's result is returned, so null
// means that no such child was there.
template <typename T>
T* cdvWaitFor(QWidget* root, const QString& name = {}) {
  T* found = nullptr;
  (void)QTest::qWaitFor([&] { return (found = root->findChild<T*>(name)) != nullptr && found->isVisible(); });
  return found;
}

// The question on screen: title and message joined by "|"; then confirmed or not.
QString cdvAnswer(QWidget* root, bool confirm) {
  // Returns "<no question>" instead of failing here, so the caller's comparison shows what went
  // wrong.
  auto* dialog = cdvWaitFor<WarningDialog>(root);
  if (!dialog) return QStringLiteral("<no question>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  // The title is already in the list, so `contains` keeps it from being added twice, and texts
  // shorter than two characters are left out. For the status question this gives `Update
  // Status|Change claim status to "In Review"?`.
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->text().size() > 1 && !texts.contains(label->text())) texts << label->text();
  // The texts are gathered before this click because the answer closes the dialog and its labels
  // go with it. The wait that follows lets a test ask the same question again without cdvWaitFor
  // finding the old dialog.
  QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return root->findChild<WarningDialog*>() == nullptr; });
  return texts.join(QLatin1Char('|'));
}

QStringList cdvButtonTexts(ClaimDetailsCards* cards) {
  QStringList texts;
  for (OutlineButton* button : cards->statusButtons()) texts << button->label();
  return texts;
}

// Opens the desktop editor of `field`, puts `text` in it and saves.
bool cdvEdit(QWidget* root, EditInPlaceDialogField* field, const QString& text) {
  // Gives up when the field has no desktop editor, so this helper suits only windows wide enough
  // for the desktop layout.
  if (!field->desktopField()) return false;
  QTest::mouseClick(field->desktopField()->display()->textLabel(), Qt::LeftButton);
  auto* popover = cdvWaitFor<EditInPlaceInputPopover>(root);
  if (!popover) return false;
  popover->input()->setText(text);
  popover->submit();
  // True means that the popover has closed. Callers still wait for the request or the changed flag
  // themselves, with QTRY_COMPARE or QTRY_VERIFY, before they check what was sent.
  return QTest::qWaitFor([&] { return root->findChild<EditInPlaceInputPopover*>() == nullptr; });
}

// Everything one test needs, built afresh for each case. Members are destroyed in reverse order,
// so the window with its page or panel goes first, then the sign-in, then the server: no widget
// outlives the server it talks to. `page` is only a pointer to a child of `window` and stays null
// until open() has built it.
struct CdvEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ClaimDetailsScreen* page = nullptr;

  // The API base is set before the sign-in, and both reads have a reply before any page exists. A
  // test that needs another reply calls `server.on` again for the same path before it opens the
  // page or panel; the later reply then counts.
  explicit CdvEnv(const Json& claim = cdvClaim(), const Json& history = cdvHistory()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    server.on("GET", kCdvClaim).reply(200, cdvClaimReply(claim));
    server.on("GET", kCdvHistory).reply(200, history);
    Toaster::clearHistory();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  // Sized before it is shown, so the first layout already has the wanted width. Showing is needed
  // as well: `isVisible()` is false for every child of a hidden window, and cdvWaitFor and several
  // checks rely on it.
  void showWindow(QSize size) {
    window->resize(size);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  // Builds the page from a route through the registry, not by its constructor, so the "claimId"
  // parameter and the query are read as they are in the app. Returns null if the registry gives no
  // ClaimDetailsScreen; callers check this with QVERIFY.
  ClaimDetailsScreen* open(QSize size = {1366, 768}, RouteQuery query = {}) {
    PageRoute route;
    route.pageType = QStringLiteral("ClaimDetailsScreen");
    route.params.insert(QStringLiteral("claimId"), QStringLiteral("77"));
    route.query = std::move(query);
    page = qobject_cast<ClaimDetailsScreen*>(PageRegistry::build(route, window.get()));
    if (!page) return nullptr;
    window->layout()->addWidget(page);
    showWindow(size);
    (void)QTest::qWaitFor([&] { return !page->controller()->isLoading(); });
    // The loading flag is cleared by now; a few more milliseconds of event loop let queued updates
    // reach the widgets before a test reads them.
    QTest::qWait(20);
    return page;
  }
  // Opens the panel and returns its body while the panel is still open. `answer` stays empty until
  // the panel closes and then holds its result, so a test can tell "still open" from "closed with
  // false". The pointer must stay valid until then.
  ClaimDetailsSidebarBody* openQuickView(std::optional<WarrantyClaim> row, Id id = Id::ofInteger(77),
                                         std::optional<bool>* answer = nullptr, QSize size = {1366, 768}) {
    showWindow(size);
    QWidget* context = window.get();
    // `show` finishes only when the panel closes, so it is awaited in a detached task while the
    // test goes on. The lambda captures nothing and takes all it needs as parameters: parameters
    // are copied into the coroutine's frame, while captures would be lost with the temporary
    // lambda at the end of this statement.
    runDetached([](QWidget* ctx, Id id, std::optional<WarrantyClaim> row, std::optional<bool>* answer) -> QCoro::Task<void> {
      const bool result = co_await ClaimDetailsSidebar::show(ctx, id, row);
      if (answer) *answer = result;
    }(context, id, row, answer), QStringLiteral("test panel"));
    auto* body = cdvWaitFor<ClaimDetailsSidebarBody>(window.get());
    if (body) (void)QTest::qWaitFor([&] { return !body->controller()->isLoading(); });
    QTest::qWait(20);
    return body;
  }
};

}  // namespace cdv

using namespace cdv;

// Qt Test runs the private slots one by one and feeds each `_data` slot's rows to the slot of the
// same name. There is no init() or cleanup(): each case makes its own CdvEnv on the stack, so
// replies, recorded requests and widgets end with its scope.
class TstClaimDetailsViews : public QObject {
  Q_OBJECT

 private slots:
  // The page reads claim then history and shows them: title, product subtitle, pill, rows,
  // buttons, history tiles; the breadcrumb names it.
  void pageShowsTheClaim() {
    CdvEnv env;
    RecordingNavigation nav(kCdvStack);
    QVERIFY(env.open());
    QCOMPARE(cdvRoute(env.server), (QStringList{"GET " + kCdvClaim, "GET " + kCdvHistory}));
    QCOMPARE(env.page->titleBlock()->titleLabel()->text(), QStringLiteral("CLM-0077"));
    QCOMPARE(env.page->titleBlock()->subtitleLabel()->text(), QStringLiteral("Kettle"));
    QCOMPARE(env.page->body()->currentWidget(), env.page->cards());
    QVERIFY(env.page->noteAction());
    QVERIFY(env.page->deleteAction());
    // At this width adding a note is an action in the bar, so there is no floating button.
    // emptyHistoryAndPhone checks the reverse at 390 pixels.
    QVERIFY(!env.page->fab());
    auto* pill = env.page->findChild<StatusPill*>(QStringLiteral("claim_details_pill"));
    QVERIFY(pill);
    QCOMPARE(cdvButtonTexts(env.page->cards()), (QStringList{"Mark In Review", "Mark Cancelled"}));
    ClaimHistoryView* history = env.page->cards()->historyView();
    QCOMPARE(history->model()->rowCount(), 2);
    QVERIFY(history->list()->isVisible());
    // A list squeezed to almost nothing still counts as visible, so its height is checked too.
    QVERIFY(history->height() > 40);
    QStringList crumbs;
    for (BreadcrumbSegment* segment : env.page->breadcrumbSlot()->breadcrumb()->segments()) crumbs << segment->text();
    QCOMPARE(crumbs, (QStringList{"Warranties", "CLM-0077"}));
  }

  // Title fallbacks and the missing claim: the route's title, then "Claim Details"; a reply
  // without a claim shows "Claim not found" and no claim actions.
  void notFoundAndTitles() {
    for (const bool withTitle : {true, false}) {
      CdvEnv env;
      // A successful reply with no claim in it, not a failed read: the page then holds no claim,
      // and neither a claim number nor a product can supply the title.
      env.server.on("GET", kCdvClaim).reply(200, Json{{"data", Json::object()}});
      RouteQuery query;
      if (withTitle) query.append({QStringLiteral("title"), QStringLiteral("CLM-FROM-LIST")});
      QVERIFY(env.open({1366, 768}, query));
      QCOMPARE(env.page->titleBlock()->titleLabel()->text(),
               withTitle ? QStringLiteral("CLM-FROM-LIST") : QStringLiteral("Claim Details"));
      QCOMPARE(env.page->body()->currentWidget(), env.page->notFoundLabel());
      QCOMPARE(env.page->notFoundLabel()->text(), QStringLiteral("Claim not found"));
      // The actions are absent, not merely hidden or disabled: both accessors return null.
      QVERIFY(!env.page->deleteAction());
      QVERIFY(!env.page->noteAction());
    }
  }

  // Buttons and pill per status; without next statuses the card goes.
  void statusButtons_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("pill");
    QTest::newRow("open") << "Open" << QStringList{"Mark In Review", "Mark Cancelled"} << "Open";
    QTest::newRow("in review") << "InReview" << QStringList{"Mark Approved", "Mark Rejected", "Mark Cancelled"} << "In Review";
    QTest::newRow("approved") << "Approved" << QStringList{"Mark Resolved"} << "Approved";
    QTest::newRow("resolved") << "Resolved" << QStringList{} << "Resolved";
    // The server's word is "InReview". With the hyphen it matches no status, so the claim has
    // none: the pill shows the dash and there is no status to move on to.
    QTest::newRow("unknown") << "In-Review" << QStringList{} << "—";
  }
  void statusButtons() {
    QFETCH(QString, status);
    QFETCH(QStringList, buttons);
    QFETCH(QString, pill);
    CdvEnv env(cdvClaim({{"status", status.toStdString()}}));
    RecordingNavigation nav(kCdvStack);
    QVERIFY(env.open());
    QCOMPARE(cdvButtonTexts(env.page->cards()), buttons);
    // Follows from the row: "Approved" offers one button, so the card must show; "Resolved" offers
    // none, so it must be hidden.
    QCOMPARE(env.page->cards()->statusCard()->isVisible(), !buttons.isEmpty());
    auto* shown = env.page->findChild<StatusPill*>(QStringLiteral("claim_details_pill"));
    QVERIFY(shown);
    QCOMPARE(shown->label(), pill);
  }

  // 'Mark In Review' asks first; cancelled sends nothing; confirmed sends "InReview", reads
  // both again, and back then hands over true.
  void statusMoveAndBack() {
    CdvEnv env;
    RecordingNavigation nav(kCdvStack);
    QVERIFY(env.open());
    // Drops the two reads of the first load, so that the route checked further down starts with
    // the PATCH.
    env.server.clearRequests();
    QTest::mouseClick(env.page->cards()->statusButtons().first(), Qt::LeftButton);
    QCOMPARE(cdvAnswer(env.window.get(), false), QStringLiteral("Update Status|Change claim status to \"In Review\"?"));
    // Gives a request sent by mistake time to arrive. Checked at once, the list would be empty
    // even with one on its way.
    QTest::qWait(50);
    QVERIFY(env.server.requests().isEmpty());

    env.server.on("PATCH", kCdvStatus).reply(200, cdvClaimReply(cdvClaim({{"status", "InReview"}})));
    // The read has to change along with the PATCH reply, because the page loads the claim again
    // after the move. With the old reply it would go back to "Open" and the buttons would not
    // change.
    env.server.on("GET", kCdvClaim).reply(200, cdvClaimReply(cdvClaim({{"status", "InReview"}})));
    QTest::mouseClick(env.page->cards()->statusButtons().first(), Qt::LeftButton);
    cdvAnswer(env.window.get(), true);
    QTRY_COMPARE(cdvRoute(env.server), (QStringList{"PATCH " + kCdvStatus, "GET " + kCdvClaim, "GET " + kCdvHistory}));
    QCOMPARE(env.server.requests().first().body, QByteArray(R"({"status":"InReview"})"));
    // Waits once more: the server records a request before the page has handled its reply, so a
    // complete route does not yet mean that the new buttons are there.
    QTRY_COMPARE(cdvButtonTexts(env.page->cards()), (QStringList{"Mark Approved", "Mark Rejected", "Mark Cancelled"}));
    env.page->_popWithResult();
    QCOMPARE(nav.pops, (QList<QVariant>{QVariant(true)}));
  }

  // Back without a change hands false; the breadcrumb after a change hands nothing.
  void waysOut() {
    {
      CdvEnv env;
      RecordingNavigation nav(kCdvStack);
      QVERIFY(env.open());
      QTest::keyClick(env.page, Qt::Key_Escape);
      QTRY_COMPARE(nav.pops, (QList<QVariant>{QVariant(false)}));
    }
    {
      CdvEnv env;
      RecordingNavigation nav(kCdvStack);
      QVERIFY(env.open());
      env.server.on("PATCH", kCdvClaim).reply(200, cdvClaimReply(cdvClaim({{"issue_description", "Cracked"}})));
      QVERIFY(cdvEdit(env.window.get(), env.page->cards()->issueField(), QStringLiteral("Cracked")));
      // The save has to be answered before the page is left, or the breadcrumb would be tried on a
      // claim that has not changed yet.
      QTRY_VERIFY(env.page->controller()->hasChanged());
      QTest::mouseClick(env.page->breadcrumbSlot()->breadcrumb()->segments().first(), Qt::LeftButton);
      QTRY_COMPARE(nav.pops.size(), 1);
      // An invalid QVariant, which equals neither `QVariant(true)` nor `QVariant(false)`: the
      // breadcrumb gives no result even though the claim has changed, while the back route would
      // give true.
      QCOMPARE(nav.pops.first(), QVariant());
    }
  }

  // The editors' bodies as typed in each view: the page sends "" for cleared notes and accepts
  // a blank issue; the quick view sends null, refuses a blank issue with its message, and after
  // the save answers true however it closes.
  void editorBodies() {
    {
      CdvEnv env;
      RecordingNavigation nav(kCdvStack);
      QVERIFY(env.open());
      env.server.on("PATCH", kCdvClaim).reply(200, cdvClaimReply(cdvClaim({{"resolution_notes", nullptr}})));
      env.server.clearRequests();
      // Three spaces are trimmed to an empty text, which the page sends as "". The reply carries
      // null notes, so the field then has nothing to show but its placeholder.
      QVERIFY(cdvEdit(env.window.get(), env.page->cards()->resolutionField(), QStringLiteral("   ")));
      QTRY_COMPARE(env.server.requests().size(), 1);
      QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"resolution_notes":""})"));
      QCOMPARE(env.page->cards()->resolutionField()->params().title, QStringLiteral("Edit Resolution Notes"));
      QCOMPARE(env.page->cards()->resolutionField()->params().emptyDisplayText, std::optional<QString>("No resolution notes"));
      QVERIFY(cdvEdit(env.window.get(), env.page->cards()->issueField(), QStringLiteral(" ")));
      // The count goes from one to two, one PATCH for each save: a field save takes the claim from
      // its reply and reads nothing again.
      QTRY_COMPARE(env.server.requests().size(), 2);
      QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"issue_description":""})"));
    }
    {
      CdvEnv env;
      std::optional<bool> answer;
      ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt, Id::ofInteger(77), &answer);
      QVERIFY(body);
      env.server.on("PATCH", kCdvClaim).reply(200, cdvClaimReply(cdvClaim({{"resolution_notes", nullptr}})));
      env.server.clearRequests();
      // The same cleared notes as on the page, but here the body carries null instead of "".
      QVERIFY(cdvEdit(env.window.get(), body->cards()->resolutionField(), QString()));
      QTRY_COMPARE(env.server.requests().size(), 1);
      QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"resolution_notes":null})"));
      QCOMPARE(body->cards()->resolutionField()->params().title, QStringLiteral("Edit Resolution"));
      const auto& validator = body->cards()->issueField()->params().validator;
      QVERIFY(validator);
      QCOMPARE(validator(QStringLiteral("  ")), std::optional<QString>(QStringLiteral("Issue is required")));
      // Closed by the panel's own means after a field save: true.
      AppRightSidebar::dismiss(body);
      QTRY_COMPARE(answer, std::optional<bool>(true));
    }
  }

  // Delete names the claim (or "this claim"); cancelled sends nothing; confirmed pops true.
  void pageDelete() {
    for (const bool numbered : {true, false}) {
      // A null number makes the question fall back to "this claim", so both wordings go through
      // the same steps.
      CdvEnv env(numbered ? cdvClaim() : cdvClaim({{"claim_number", nullptr}}));
      RecordingNavigation nav(kCdvStack);
      QVERIFY(env.open());
      env.server.on("DELETE", kCdvClaim).reply(200, Json{{"data", Json::object()}});
      QTest::mouseClick(env.page->deleteAction(), Qt::LeftButton);
      const QString name = numbered ? QStringLiteral("CLM-0077") : QStringLiteral("this claim");
      QCOMPARE(cdvAnswer(env.window.get(), false),
               QStringLiteral("Delete Claim|Are you sure you want to delete \"%1\"?").arg(name));
      QTest::qWait(50);
      QCOMPARE(env.server.hits("DELETE", kCdvClaim), 0);
      QTest::mouseClick(env.page->deleteAction(), Qt::LeftButton);
      cdvAnswer(env.window.get(), true);
      QTRY_COMPARE(nav.pops, (QList<QVariant>{QVariant(true)}));
      // One DELETE after two questions: the cancelled one sent nothing, and the confirmed one was
      // sent once.
      QCOMPARE(env.server.hits("DELETE", kCdvClaim), 1);
    }
  }

  // The quick view shows its row at once, keeps it when the reply has none, and reads "Claim not
  // found" without a row. Its inline note: blank sends nothing; a note is sent trimmed, the field
  // empties, everything is read again, and the close mark answers true.
  void quickView() {
    {
      CdvEnv env;
      env.server.on("GET", kCdvClaim).reply(200, Json{{"data", Json::object()}});
      std::optional<bool> answer;
      // The id is left empty and the row is given, so the id to read can come only from the row.
      // "ROW-1" differs from the number in the scripted claims, which shows that the title is the
      // row's.
      ClaimDetailsSidebarBody* body = env.openQuickView(WarrantyClaim::fromJson(cdvClaim({{"claim_number", "ROW-1"}})),
                                                        Id(), &answer);
      QVERIFY(body);
      QCOMPARE(body->_title(), QStringLiteral("ROW-1"));
      QCOMPARE(body->shownBody(), body->cards());
      QCOMPARE(body->header()->titleBlock()->titleLabel()->text(), QStringLiteral("ROW-1"));
      QVERIFY(body->header()->findChild<StatusPill*>(QStringLiteral("claim_details_sidebar_pill")));
      // The row's id was used.
      QCOMPARE(env.server.hits("GET", kCdvClaim), 1);
      AppRightSidebar::dismiss(body);
      // The detached task writes to `answer` when the panel closes, and `answer` and `env` both
      // end with this block, so the panel gets time to finish closing first.
      QTest::qWait(300);
    }
    {
      CdvEnv env;
      env.server.on("GET", kCdvClaim).reply(200, Json{{"data", Json::object()}});
      ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt);
      QVERIFY(body);
      // With neither a row nor a claim in the reply there is nothing to show, so the error body
      // takes the place of the cards and the header has no pill.
      QVERIFY(qobject_cast<QuickViewSidebarError*>(body->shownBody()));
      QVERIFY(!body->header()->findChild<StatusPill*>());
      AppRightSidebar::dismiss(body);
      QTest::qWait(300);
    }
    CdvEnv env;
    std::optional<bool> answer;
    ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt, Id::ofInteger(77), &answer);
    QVERIFY(body);
    env.server.on("POST", kCdvHistory).reply(200, Json{{"data", Json{{"history", Json{{"id", 3}, {"event_type", "Note"}}}}}});
    env.server.clearRequests();
    // Only spaces and a line break, so nothing is left after trimming and the click must not send
    // a request.
    body->cards()->noteField()->setText(QStringLiteral("  \n"));
    QTest::mouseClick(body->cards()->noteButton(), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(env.server.requests().isEmpty());
    body->cards()->noteField()->setText(QStringLiteral(" Sent for repair "));
    QTest::mouseClick(body->cards()->noteButton(), Qt::LeftButton);
    QTRY_COMPARE(cdvRoute(env.server), (QStringList{"POST " + kCdvHistory, "GET " + kCdvClaim, "GET " + kCdvHistory}));
    QCOMPARE(env.server.requests().first().body, QByteArray(R"({"event_type":"Note","notes":"Sent for repair"})"));
    QCOMPARE(body->cards()->noteField()->text(), QString());
    QTest::mouseClick(body->header()->closeButton(), Qt::LeftButton);
    // The added note counts as a change, so the close button, which answers false on an untouched
    // panel, answers true here.
    QTRY_COMPARE(answer, std::optional<bool>(true));
  }

  // The delete bin says what it deletes, on the page and in the quick view, and no control of
  // either is left without a name.
  void controlsAreNamed() {
    {
      CdvEnv env;
      RecordingNavigation nav(kCdvStack);
      QVERIFY(env.open());
      QCOMPARE(spokenName(env.page->deleteAction()), QStringLiteral("Delete claim"));
      // The second argument lists the unnamed controls, so a failure says which ones they are.
      QVERIFY2(unnamedControls(env.page).isEmpty(), qPrintable(unnamedControls(env.page).join(QStringLiteral("; "))));
    }
    CdvEnv env;
    std::optional<bool> answer;
    ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt, Id::ofInteger(77), &answer);
    QVERIFY(body);
    QCOMPARE(spokenName(body->header()->findChild<CompactIconButton*>(QStringLiteral("claim_details_sidebar_delete"))),
             QStringLiteral("Delete claim"));
    QVERIFY2(unnamedControls(body).isEmpty(), qPrintable(unnamedControls(body).join(QStringLiteral("; "))));
  }

  // The quick view's delete closes it with true; closing untouched answers false.
  void quickViewDeleteAndClose() {
    {
      CdvEnv env;
      std::optional<bool> answer;
      ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt, Id::ofInteger(77), &answer);
      QVERIFY(body);
      QTest::mouseClick(body->header()->closeButton(), Qt::LeftButton);
      // Compared with an optional that holds false: an empty one would mean that the panel has not
      // closed yet.
      QTRY_COMPARE(answer, std::optional<bool>(false));
    }
    CdvEnv env;
    std::optional<bool> answer;
    ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt, Id::ofInteger(77), &answer);
    QVERIFY(body);
    env.server.on("DELETE", kCdvClaim).reply(200, Json{{"data", Json::object()}});
    auto* bin = body->header()->findChild<CompactIconButton*>(QStringLiteral("claim_details_sidebar_delete"));
    QVERIFY(bin);
    QTest::mouseClick(bin, Qt::LeftButton);
    QCOMPARE(cdvAnswer(env.window.get(), true), QStringLiteral("Delete Claim|Are you sure you want to delete \"CLM-0077\"?"));
    // cdvAnswer returns as soon as the question is gone, while the DELETE may still be running, so
    // the result is waited for.
    QTRY_COMPARE(answer, std::optional<bool>(true));
    QCOMPARE(env.server.hits("DELETE", kCdvClaim), 1);
  }

  // An empty history reads "No history yet."; the phone page has the floating "Add Note".
  void emptyHistoryAndPhone() {
    // The list is there but empty, unlike a reply that lacks it.
    CdvEnv env(cdvClaim(), Json{{"data", Json{{"histories", Json::array()}}}});
    RecordingNavigation nav(kCdvStack);
    QVERIFY(env.open({390, 844}));
    QVERIFY(!env.page->usesDesktopChrome());
    QVERIFY(env.page->cards()->historyView()->emptyLabel()->isVisible());
    QCOMPARE(env.page->cards()->historyView()->emptyLabel()->text(), QStringLiteral("No history yet."));
    QVERIFY(env.page->fab() && env.page->fab()->isVisible());
    // On the phone the floating button replaces the bar action, and the breadcrumb slot is not
    // there at all.
    QVERIFY(!env.page->noteAction());
    QVERIFY(!env.page->breadcrumbSlot());
  }

  // Pictures of the page and the quick view, 1366×768 and 390×844, light and dark.
  void screenshots() {
    const Screenshots shots{QStringLiteral("claim-details")};
    // A failing QVERIFY in here leaves only the lambda, not the test, so the later sizes and
    // themes still run and the light theme is still put back at the end.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      // Set before any widget is made, so that the page and the panel are built in the theme of
      // the picture.
      useScreenshotTheme(theme, dark);
      {
        // The inner block ends the page's window, sign-in and server before the quick view makes
        // its own, so the two never share the API base or the signed-in user.
        CdvEnv env;
        RecordingNavigation nav(kCdvStack);
        QVERIFY(env.open(size));
        shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
      }
      CdvEnv env;
      ClaimDetailsSidebarBody* body = env.openQuickView(std::nullopt, Id::ofInteger(77), nullptr, size);
      QVERIFY(body);
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("quick-view"), size, dark);
      // The inline note at the end.
      QScrollBar* scroll = body->cards()->scrollArea()->verticalScrollBar();
      // At the small sizes the inline note lies below the visible part, so the cards are scrolled
      // to their end for one more picture.
      scroll->setValue(scroll->maximum());
      shots.grab(env.window.get(), QStringLiteral("quick-view-end"), size, dark);
      AppRightSidebar::dismiss(body);
      QTest::qWait(300);
    });
    // Each case's theme object is gone by now, so a new one puts the light theme back, whichever
    // case ran last.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

// The class has Q_OBJECT in a .cpp file, so its generated moc code has to be included after it, as
// the last line does; without that the test would not link.
TAVORO_TEST_MAIN(TstClaimDetailsViews)
#include "tst_claim_details_views.moc"
