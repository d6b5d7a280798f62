// The kitchen order's sidebar and sheet over a shown window and the fake server: what they show of
// the queue's copy and of the fetched order; a line completed by the sidebar's check (no question
// while two are left, busy meanwhile) and by a drag on the sheet (a refusal leaves it to do); the
// last line's question, "Cancel" sending nothing, and the view closing with the order; "Complete
// Order"; read-only views sending nothing; and a complete-order reply that comes after the view
// closed still reaching the queue.
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sheet.h"
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sidebar.h"

#include "kitchen_detail_test_env.h"
#include "screens/admin/kitchen/kitchen_rules.h"
#include "shared/helpers/format_helper.h"
#include "support/accessible_names.h"
#include "support/log_capture.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

enum class DetailKind { sidebar, sheet };

// One view opened through its entry point, the task kept running until it closes.
struct OpenedDetail {
  TaskOutcome<std::optional<Order>> outcome;
  QCoro::Task<> runner;
  QPointer<KitchenOrderDetailView> view;

  // A view still open is closed, and its task waited for, before the outcome goes.
  ~OpenedDetail() {
    if (view && !outcome.finished) closeRouteOf(view);
    if (!QTest::qWaitFor([this] { return outcome.finished; })) qFatal("the kitchen order view did not close");
  }
};

std::unique_ptr<OpenedDetail> openDetail(KitchenDetailEnv& env, DetailKind kind, const Json& order, bool readOnly = false) {
  QWidget* window = env.open(kind == DetailKind::sidebar ? QSize(1366, 768) : QSize(390, 844));
  auto opened = std::make_unique<OpenedDetail>();
  const Order copy = Order::fromJson(order);
  opened->runner = kind == DetailKind::sidebar
                       ? captureTask(KitchenOrderDetailSidebar::show(window, copy, env.onUpdate(), readOnly), &opened->outcome)
                       : captureTask(KitchenOrderDetailSheet::show(window, copy, env.onUpdate(), readOnly), &opened->outcome);
  if (!QTest::qWaitFor([&] {
        opened->view = window->findChild<KitchenOrderDetailView*>();
        return opened->view && opened->view->isVisible();
      }))
    qWarning("the kitchen order view did not open");
  return opened;
}

QModelIndex detailRowOf(KitchenItemList* list, int line) {
  return list->tileModel()->index(list->tileModel()->rowOf(Id::ofInteger(line)));
}

QStringList detailRowIds(KitchenItemList* list) {
  QStringList ids;
  for (int row = 0; row < list->tileModel()->rowCount(); ++row)
    ids << list->tileModel()->index(row).data(ListRoles::automationId).toString();
  return ids;
}

// A click on the line's "Complete item" check (its click zone); false without one.
bool clickCompleteZone(KitchenItemList* list, int line) {
  const QModelIndex index = detailRowOf(list, line);
  const QVariantMap zones = index.data(ListRoles::clickZones).toMap();
  if (!zones.contains(KitchenItemTileModel::completeZone)) return false;
  const QRect zone = zones.value(KitchenItemTileModel::completeZone).toRect().translated(list->visualRect(index).topLeft());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, zone.center());
  return true;
}

// A mouse drag on the line from near its end towards the start by `distance`.
void dragLine(KitchenItemList* list, int line, int distance) {
  const QRect rect = list->visualRect(detailRowOf(list, line));
  drag(list->viewport(), QPoint(rect.right() - 30, rect.center().y()), QPoint(-distance, 0), 10);
}

// The warning's title, message and the answer pressed, joined by "|"; "<no dialog>" without one.
QString answerKitchenWarning(QWidget* window, bool proceed) {
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; }, 2000))
    return QStringLiteral("<no dialog>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  QAbstractButton* answer = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  texts << answer->text();
  QTest::mouseClick(answer, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) texts << QStringLiteral("<still open>");
  return texts.join(QLatin1Char('|'));
}

QString lastLineQuestion(const QString& answer) {
  return KitchenOrderDetailView::kCompleteTitle + QLatin1Char('|') + KitchenOrderDetailView::kLastItemMessage +
         QLatin1Char('|') + answer;
}

bool detailControllerRegistered() {
  return Locator::instance().isRegistered<KitchenOrderDetailSheetController>(QStringLiteral("kitchen-order-77"));
}

}  // namespace

class TstKitchenOrderDetailViews : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The panel (520 wide, at least 400, no header of its own) shows the queue's copy and then the
  // fetched order: the header's texts and pill, the lines without the returned one ("x1" for a line
  // without a quantity), a check on each line to prepare, the footer; every control named. The
  // controller is registered under the order's tag while it is open.
  void sidebarShowsTheCopyThenTheFetchedOrder() {
    KitchenDetailEnv env;
    Json fresh = kitchenQueueLines();
    fresh.push_back(kitchenLine(9, "Leche Flan", 3));
    env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(fresh))).delay(200ms);
    auto opened = openDetail(env, DetailKind::sidebar, kitchenOrder(kitchenQueueLines()));
    auto* body = qobject_cast<KitchenOrderDetailSidebarBody*>(opened->view.data());
    QVERIFY(body);
    QVERIFY(detailControllerRegistered());
    AppRightSidebarPanel* panel = AppRightSidebarScope::maybeOf(body);
    QVERIFY(panel && !panel->options().includeHeader);
    QCOMPARE(panel->options().initialWidth, 520.0);
    QCOMPARE(panel->options().minWidth, 400.0);

    KitchenItemList* list = body->itemList();
    QCOMPARE(detailRowIds(list), QStringList({"kitchen-item-5", "kitchen-item-6", "kitchen-item-8"}));
    QTRY_COMPARE(detailRowIds(list), QStringList({"kitchen-item-5", "kitchen-item-6", "kitchen-item-8", "kitchen-item-9"}));
    QCOMPARE(env.hits("GET", kKitchenOrderPath), 1);

    QuickViewSidebarHeader* header = body->header();
    QCOMPARE(header->iconView()->iconKind(), AppIcon::flame);
    QCOMPARE(header->titleBlock()->titleLabel()->text(), QStringLiteral("KIT-0077"));
    const Order shown = *body->controller()->order();
    QCOMPARE(header->titleBlock()->subtitleLabel()->text(),
             QStringLiteral("Ana Cruz \u00B7 ") + FormatHelper::dateTimeDetail(shown.createdAt));
    QCOMPARE(qobject_cast<StatusPill*>(header->status())->label(), QStringLiteral("Pending"));

    KitchenItemTileModel* tiles = list->tileModel();
    QCOMPARE(detailRowOf(list, 5).data(KitchenItemTileModel::quantityRole).toString(), QStringLiteral("x2"));
    QCOMPARE(detailRowOf(list, 6).data(KitchenItemTileModel::quantityRole).toString(), QStringLiteral("x1"));
    QCOMPARE(detailRowOf(list, 5).data(KitchenItemTileModel::variantRole).toString(), QStringLiteral("Large"));
    QCOMPARE(detailRowOf(list, 5).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Chicken Adobo, Large, x2, Pending"));
    QCOMPARE(detailRowOf(list, 8).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Halo-Halo, x1, Completed"));
    QVERIFY(detailRowOf(list, 5).data(ListRoles::clickZones).toMap().contains(KitchenItemTileModel::completeZone));
    QVERIFY(!detailRowOf(list, 8).data(ListRoles::clickZones).isValid());
    QVERIFY(!(tiles->flags(detailRowOf(list, 8)) & Qt::ItemIsEnabled));
    QVERIFY(body->footer()->isVisible());
    QCOMPARE(body->completeOrderButton()->label(), QStringLiteral("Complete Order"));
    QVERIFY(!body->emptyLabel()->isVisible());
    QCOMPARE(unnamedControls(body), QStringList());

    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(opened->outcome.finished);
    QVERIFY(opened->outcome.value && !*opened->outcome.value);
    QTRY_VERIFY(!opened->view);
    QVERIFY(!detailControllerRegistered());
  }

  // What the panel shows by the order's lines: only returned lines read "No pending items" with
  // no footer; lines that turn out all done still offer "Complete Order" under "Completed".
  void sidebarByTheOrdersLines_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<QString>("status");
    QTest::newRow("only returned lines") << QByteArray(R"([{"id":7,"product_name":"Iced Tea","is_returned":true}])") << true
                                         << false << QStringLiteral("Completed");
    QTest::newRow("all done") << QByteArray::fromStdString(kitchenLinesDone(kitchenQueueLines(), {5, 6}).dump()) << false
                              << true << QStringLiteral("Completed");
  }
  void sidebarByTheOrdersLines() {
    QFETCH(QByteArray, lines);
    QFETCH(bool, empty);
    QFETCH(bool, footer);
    QFETCH(QString, status);
    KitchenDetailEnv env;
    const Json order = kitchenOrder(Json::parse(lines.toStdString()));
    env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(order));
    auto opened = openDetail(env, DetailKind::sidebar, order);
    auto* body = qobject_cast<KitchenOrderDetailSidebarBody*>(opened->view.data());
    QVERIFY(body);
    QTRY_COMPARE(env.hits("GET", kKitchenOrderPath), 1);
    QTRY_VERIFY(!body->controller()->isLoading());
    QCOMPARE(body->emptyLabel()->isVisible(), empty);
    QCOMPARE(body->itemList()->isVisible(), !empty);
    QCOMPARE(body->footer()->isVisible(), footer);
    QCOMPARE(qobject_cast<StatusPill*>(body->header()->status())->label(), status);
  }

  // The sidebar's check completes a line without asking while two are left: busy meanwhile, the
  // POST of that line, the order passed on, the view open. The last line asks; "Cancel" sends
  // nothing; "Proceed" completes it and the view closes with the order. No reply is logged.
  void sidebarCompletesLinesAndClosesAfterTheLast() {
    KitchenDetailEnv env;
    LogCapture log;
    const Json queue = kitchenQueueLines();
    env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(queue)));
    env.server.on("POST", kitchenCompleteLinePath(5)).reply(200, kitchenReply(kitchenOrder(kitchenLinesDone(queue, {5})))).delay(250ms);
    env.server.on("POST", kitchenCompleteLinePath(6)).reply(200, kitchenReply(kitchenOrder(kitchenLinesDone(queue, {5, 6}))));
    auto opened = openDetail(env, DetailKind::sidebar, kitchenOrder(queue));
    QVERIFY(opened->view);
    QTRY_VERIFY(!opened->view->controller()->isLoading());
    KitchenItemList* list = opened->view->itemList();

    QVERIFY(clickCompleteZone(list, 5));
    QTRY_VERIFY(detailRowOf(list, 5).data(KitchenItemTileModel::completingRole).toBool());
    QVERIFY(!env.window->findChild<WarningDialog*>());
    QVERIFY(!detailRowOf(list, 5).data(ListRoles::clickZones).isValid());
    QVERIFY(!clickCompleteZone(list, 5));
    QTRY_COMPARE(env.updates.size(), 1);
    QCOMPARE(env.hits("POST", kitchenCompleteLinePath(5)), 1);
    QCOMPARE(env.server.lastRequest().json().dump(), std::string("{}"));
    QTRY_VERIFY(detailRowOf(list, 5).data(KitchenItemTileModel::completedRole).toBool());
    QVERIFY(!detailRowOf(list, 5).data(KitchenItemTileModel::completingRole).toBool());
    QVERIFY(opened->view && !opened->outcome.finished);

    QVERIFY(clickCompleteZone(list, 6));
    QCOMPARE(answerKitchenWarning(env.window.get(), false), lastLineQuestion(QStringLiteral("Cancel")));
    QTest::qWait(50);
    QCOMPARE(env.hits("POST", kitchenCompleteLinePath(6)), 0);
    QVERIFY(clickCompleteZone(list, 6));
    QCOMPARE(answerKitchenWarning(env.window.get(), true), lastLineQuestion(QStringLiteral("Proceed")));
    QTRY_VERIFY(opened->outcome.finished);
    QCOMPARE(env.hits("POST", kitchenCompleteLinePath(6)), 1);
    QVERIFY(opened->outcome.value && *opened->outcome.value);
    QCOMPARE((*opened->outcome.value)->id, Id::ofInteger(77));
    QCOMPARE(env.updates.size(), 2);
    for (const LogCapture::Line& line : log.lines()) QVERIFY2(!line.text.contains(QStringLiteral("Chicken Adobo")), qPrintable(line.text));
  }

  // "Complete Order" asks; "Cancel" sends nothing; "Proceed" sends the order's POST, passes the
  // order on and closes the view with it.
  void completeOrderAsksThenCloses_data() {
    QTest::addColumn<bool>("sheet");
    QTest::newRow("sidebar") << false;
    QTest::newRow("sheet") << true;
  }
  void completeOrderAsksThenCloses() {
    QFETCH(bool, sheet);
    const DetailKind kind = sheet ? DetailKind::sheet : DetailKind::sidebar;
    KitchenDetailEnv env;
    const Json queue = kitchenQueueLines();
    env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(queue)));
    env.server.on("POST", kKitchenCompleteOrderPath).reply(200, kitchenReply(kitchenOrder(kitchenLinesDone(queue, {5, 6})))).delay(150ms);
    auto opened = openDetail(env, kind, kitchenOrder(queue));
    QVERIFY(opened->view);
    PrimaryButton* button = opened->view->completeOrderButton();
    QVERIFY(button->isVisible());
    const QString question = KitchenOrderDetailView::kCompleteTitle + QLatin1Char('|') + KitchenOrderDetailView::kCompleteOrderMessage;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(answerKitchenWarning(env.window.get(), false), question + QStringLiteral("|Cancel"));
    QTest::qWait(50);
    QCOMPARE(env.hits("POST", kKitchenCompleteOrderPath), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(answerKitchenWarning(env.window.get(), true), question + QStringLiteral("|Proceed"));
    QTRY_VERIFY(opened->view->controller()->isCompletingOrder());
    QVERIFY(button->isLoading() && !button->isClickable());
    QTRY_VERIFY(opened->outcome.finished);
    QCOMPARE(env.hits("POST", kKitchenCompleteOrderPath), 1);
    QVERIFY(opened->outcome.value && *opened->outcome.value);
    QCOMPARE(env.updates.size(), 1);
    QVERIFY(!kitchenOrderIsPending(env.updates.first()));
  }

  // A view of a Completed-list order fetches nothing and sends nothing: no footer, no checks, no
  // line that swipes or answers the keys; the sidebar's pill reads "Completed".
  void readOnlyViewsSendNothing_data() { completeOrderAsksThenCloses_data(); }
  void readOnlyViewsSendNothing() {
    QFETCH(bool, sheet);
    const DetailKind kind = sheet ? DetailKind::sheet : DetailKind::sidebar;
    KitchenDetailEnv env;
    auto opened = openDetail(env, kind, kitchenOrder(kitchenQueueLines()), true);
    QVERIFY(opened->view);
    KitchenItemList* list = opened->view->itemList();
    QCOMPARE(detailRowIds(list), QStringList({"kitchen-item-5", "kitchen-item-6", "kitchen-item-8"}));
    QVERIFY(!opened->view->completeOrderButton()->isVisible());
    QVERIFY(!clickCompleteZone(list, 5));
    QVERIFY(!(list->tileModel()->flags(detailRowOf(list, 5)) & Qt::ItemIsEnabled));
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    dragLine(list, 5, 250);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(detailRowOf(list, 6)).center());
    if (auto* body = qobject_cast<KitchenOrderDetailSidebarBody*>(opened->view.data()))
      QCOMPARE(qobject_cast<StatusPill*>(body->header()->status())->label(), QStringLiteral("Completed"));
    QTest::qWait(100);
    QVERIFY(!env.window->findChild<WarningDialog*>());
    QCOMPARE(env.server.requests().size(), 0);
  }

  // The sheet: 0.72 of the window (0.4 to 0.92), the header's texts without a pill; a drag on a
  // line past a third completes it, a short one does not; a refused one leaves it to do.
  void sheetCompletesALineByDrag() {
    KitchenDetailEnv env;
    const Json queue = kitchenQueueLines();
    env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(queue)));
    env.server.on("POST", kitchenCompleteLinePath(6)).reply(500, Json{{"message", "Printer jam in the kitchen"}});
    env.server.on("POST", kitchenCompleteLinePath(5)).reply(200, kitchenReply(kitchenOrder(kitchenLinesDone(queue, {5}))));
    auto opened = openDetail(env, DetailKind::sheet, kitchenOrder(queue));
    auto* content = qobject_cast<KitchenOrderDetailSheet*>(opened->view.data());
    QVERIFY(content);
    auto* sheet = qobject_cast<AppDraggableSheet*>(content->parentWidget());
    QVERIFY(sheet);
    QCOMPARE(sheet->sheetSize(), 0.72);
    QCOMPARE(sheet->minSize(), 0.4);
    QCOMPARE(sheet->maxSize(), 0.92);
    QCOMPARE(content->titleLabel()->text(), QStringLiteral("KIT-0077"));
    QCOMPARE(content->customerLabel()->text(), QStringLiteral("Ana Cruz"));
    QCOMPARE(content->createdLabel()->text(), FormatHelper::dateTimeDetail(content->controller()->order()->createdAt));
    QVERIFY(!content->findChild<DatatableStatusPill*>());
    QVERIFY(content->footer()->isVisible());
    QCOMPARE(unnamedControls(content), QStringList());
    QTRY_VERIFY(!content->controller()->isLoading());
    KitchenItemList* list = content->itemList();
    QVERIFY(!detailRowOf(list, 5).data(ListRoles::clickZones).isValid());

    dragLine(list, 5, 60);
    QTest::qWait(50);
    QCOMPARE(env.server.requests().size(), 1);  // the fetch

    dragLine(list, 6, 250);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Printer jam in the kitchen")));
    QCOMPARE(env.hits("POST", kitchenCompleteLinePath(6)), 1);
    QTRY_VERIFY(detailRowOf(list, 6).data(KitchenItemTileModel::actionableRole).toBool());
    QCOMPARE(env.updates.size(), 0);

    dragLine(list, 5, 250);
    QTRY_COMPARE(env.updates.size(), 1);
    QCOMPARE(env.hits("POST", kitchenCompleteLinePath(5)), 1);
    QTRY_VERIFY(detailRowOf(list, 5).data(KitchenItemTileModel::completedRole).toBool());
    QVERIFY(opened->view && !opened->outcome.finished);
  }

  // A complete-order reply that comes after the view was closed still reaches the queue; nothing
  // is closed then (the view had closed with none).
  void aLateCompleteOrderReplyReachesTheQueue() {
    KitchenDetailEnv env;
    const Json queue = kitchenQueueLines();
    env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(queue)));
    env.server.on("POST", kKitchenCompleteOrderPath).reply(200, kitchenReply(kitchenOrder(kitchenLinesDone(queue, {5, 6})))).delay(400ms);
    auto opened = openDetail(env, DetailKind::sheet, kitchenOrder(queue));
    auto* content = qobject_cast<KitchenOrderDetailSheet*>(opened->view.data());
    QVERIFY(content);
    QTest::mouseClick(content->completeOrderButton(), Qt::LeftButton);
    QVERIFY(answerKitchenWarning(env.window.get(), true).endsWith(QStringLiteral("|Proceed")));
    QVERIFY(env.server.waitForRequests(2));
    QTest::mouseClick(content->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(opened->outcome.finished);
    QVERIFY(opened->outcome.value && !*opened->outcome.value);
    QTRY_VERIFY(!opened->view);
    QVERIFY(!detailControllerRegistered());
    QCOMPARE(env.updates.size(), 0);

    QTRY_COMPARE(env.updates.size(), 1);
    QCOMPARE(env.updates.first().id, Id::ofInteger(77));
    QVERIFY(!kitchenOrderIsPending(env.updates.first()));
    QVERIFY(!OverlayHost::find(env.window.get()) || OverlayHost::find(env.window.get())->items().isEmpty());
  }
};

TAVORO_TEST_MAIN(TstKitchenOrderDetailViews)
#include "tst_kitchen_order_detail_views.moc"
