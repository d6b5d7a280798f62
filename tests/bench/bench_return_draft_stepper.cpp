// A customer return of a 300-line sales order at 1366 x 768: the order's panel on the left, the
// draft panel 400 wide on the right, as the create screen lays them out. The order comes from a
// fake server on 127.0.0.1 through the controller's `selectOrder` (every line of 5, so the stepper
// has room), all lines go into the draft, and the draft body is scrolled to the middle of its
// lines. Then 100 stepper clicks, minus and plus in turn, on rows spread over the visible part of
// the draft list, each timed from the mouse press to the window's painted frame: the controller's
// change, the draft row and the footer, the order panel's rebuild (its rows compared, none
// changed) and the frame. Beside it, in the same run, a bare QListView over a QStandardItemModel
// of the same 300 titles in a window of the same size, where each "click" changes one visible
// row's text through dataChanged, timed the same way; both sides get the same warm-up clicks.
// Median and worst of each and the ratio (target: worst under 16 ms).
// Not a test: scripts/bench-return-draft-stepper builds it and runs it under Xvfb.
#include "bench_app.h"
#include "list_scroll_bench.h"

#include "screens/admin/create_return/create_customer_return_controller.h"
#include "screens/admin/create_return/widgets/customer_return_draft_panel.h"
#include "screens/admin/create_return/widgets/return_order_panel.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <vector>

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

using RdsZone = ReturnDraftLineDelegate::Zone;

constexpr int kRdsLines = 300;
constexpr int kRdsClicks = 100;
constexpr int kRdsWarmUps = 10;
constexpr int kRdsQuantity = 5;
constexpr int kRdsDraftWidth = 400;
const QSize kRdsWindow{1366, 768};

QString rdsTitle(int i) { return QStringLiteral("Product %1 %2").arg(i + 1).arg(i % 3 == 0 ? "Family Pack" : "Regular"); }

Json rdsOrderReply() {
  Json items = Json::array();
  for (int i = 0; i < kRdsLines; ++i) {
    const double price = 25 + (i * 7) % 90;
    Json item{{"id", 9000 + i},
              {"product_id", 100 + i},
              {"product_name", rdsTitle(i).toStdString()},
              {"quantity", kRdsQuantity},
              {"price", price},
              {"total", price * kRdsQuantity}};
    if (i % 2 == 0) item["variant"] = i % 4 == 0 ? "Large" : "500 g";
    items.push_back(std::move(item));
  }
  const Json order{{"id", 42},
                   {"reference", "SO-42"},
                   {"status", "completed"},
                   {"created_at", "2024-03-01T10:00:00Z"},
                   {"payment_method", "Cash"},
                   {"total", 30000},
                   {"customer", Json{{"id", 40}, {"name", "Ana Reyes"}}},
                   {"items", items}};
  return Json{{"data", Json{{"order", order}}}};
}

struct RdsFrames {
  std::vector<double> frames;
  double worstCpuMs = 0;
};

void rdsRecord(RdsFrames& result, const QElapsedTimer& clock, double cpuStart) {
  result.frames.push_back(double(clock.nsecsElapsed()) / 1e6);
  result.worstCpuMs = std::max(result.worstCpuMs, threadCpuMs() - cpuStart);
}

// The rows of `list` whose whole rectangle `rectOf(row)` (in the list's viewport) lies inside
// `clip` (the viewport or one of its ancestors), picked evenly up to `count`.
std::vector<int> rdsSpreadVisible(QAbstractItemView* list, QWidget* clip, int rows, int count,
                                  const std::function<QRect(int)>& rectOf) {
  std::vector<int> visible;
  for (int row = 0; row < rows; ++row) {
    const QRect area = rectOf(row);
    if (!area.isValid()) continue;
    const QRect mapped(list->viewport()->mapTo(clip, area.topLeft()), area.size());
    if (clip->rect().contains(mapped)) visible.push_back(row);
  }
  if (int(visible.size()) <= count) return visible;
  std::vector<int> spread;
  for (int i = 0; i < count; ++i) spread.push_back(visible[size_t(i * int(visible.size()) / count)]);
  return spread;
}

struct RdsOurs {
  RdsFrames frames;
  int rows = 0;
  int draftChanges = 0;  // rows signalled changed by the draft model over the timed clicks
  int sourceChanges = 0;
  int resets = 0;
  double loadMs = 0;
  double addAllMs = 0;
  bool complete = false;
};

RdsOurs measurePanels(const QString& orderPath) {
  RdsOurs result;
  CreateCustomerReturnController controller;
  QWidget* window = benchWindow("return draft stepper", kRdsWindow);
  auto* screen = new QWidget;
  auto* split = new QHBoxLayout(screen);
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(0);
  auto* source = new ReturnOrderPanel(
      &controller, [&controller](const OrderItem& item, std::optional<QRect>) { controller.addOrderItem(item); },
      [&controller] { controller.addAllEligibleItems(); });
  auto* draft = new CustomerReturnDraftPanel(&controller, [] {});
  draft->setFixedWidth(kRdsDraftWidth);
  split->addWidget(source, 1);
  split->addWidget(draft);
  window->layout()->addWidget(screen);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(10);

  QElapsedTimer load;
  load.start();
  const CustomerReturnOrderOption option{
      .id = Id::ofInteger(42), .label = QStringLiteral("SO-42"), .subtitle = {}, .status = {}, .total = {}};
  const auto loaded = test::awaitTask(controller.selectOrder(draft, option));
  result.loadMs = double(load.nsecsElapsed()) / 1e6;
  if (!loaded.finished || !controller.selectedOrder()) {
    std::fprintf(stderr, "the order did not load from %s\n", qPrintable(orderPath));
    delete window;
    return result;
  }
  QElapsedTimer addAll;
  addAll.start();
  controller.addAllEligibleItems();
  settle(10);
  window->repaint();
  result.addAllMs = double(addAll.nsecsElapsed()) / 1e6;
  if (controller.draftLines().size() != kRdsLines) {
    std::fprintf(stderr, "%lld draft lines instead of %d\n", qlonglong(controller.draftLines().size()), kRdsLines);
    delete window;
    return result;
  }

  ReturnDraftLineList* list = draft->lineList();
  auto* body = draft->findChild<QScrollArea*>(QStringLiteral("draft_body"));
  if (!body) {
    std::fprintf(stderr, "no draft body\n");
    delete window;
    return result;
  }
  // The middle of the draft's lines in view.
  const int middle = list->mapTo(body->widget(), list->visualRect(list->lineModel()->index(kRdsLines / 2)).topLeft()).y();
  body->verticalScrollBar()->setValue(middle);
  settle(10);
  window->repaint();
  const std::vector<int> rows = rdsSpreadVisible(list, body->viewport(), kRdsLines, 8, [list](int row) {
    return list->zoneRect(row, RdsZone::minus).united(list->zoneRect(row, RdsZone::plus));
  });
  result.rows = int(rows.size());
  if (rows.empty()) {
    std::fprintf(stderr, "no stepper in view\n");
    delete window;
    return result;
  }

  QSignalSpy draftChanged(list->lineModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy sourceChanged(source->rowList()->rowModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy draftReset(list->lineModel(), &QAbstractItemModel::modelReset);
  QSignalSpy sourceReset(source->rowList()->rowModel(), &QAbstractItemModel::modelReset);
  auto* footerTotal = draft->findChild<QLabel*>(QStringLiteral("draft_footer_total"));
  for (int i = 0; i < kRdsWarmUps + kRdsClicks; ++i) {
    if (i == kRdsWarmUps) {
      draftChanged.clear();
      sourceChanged.clear();
    }
    // Each row goes 5 -> 4 on a minus and back on the next plus.
    const int row = rows[size_t((i / 2) % int(rows.size()))];
    const bool minus = i % 2 == 0;
    const QPoint at = list->zoneRect(row, minus ? RdsZone::minus : RdsZone::plus).center();
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    settle(3);
    window->repaint();
    if (i >= kRdsWarmUps) rdsRecord(result.frames, clock, cpuStart);
    const double expected = minus ? kRdsQuantity - 1 : kRdsQuantity;
    const ReturnDraftLineView* shown = list->lineModel()->lineAt(row);
    if (controller.draftLines()[row].quantity != expected || !shown || shown->quantity != expected ||
        !footerTotal || footerTotal->text() != FormatHelper::currency(controller.draftTotal())) {
      std::fprintf(stderr, "click %d on row %d did not reach the draft\n", i, row);
      delete window;
      return result;
    }
  }
  result.draftChanges = int(draftChanged.size());
  result.sourceChanges = int(sourceChanged.size());
  result.resets = int(draftReset.size() + sourceReset.size());
  result.complete = true;
  delete window;
  return result;
}

struct RdsBare {
  RdsFrames frames;
  int rows = 0;
};

RdsBare measureBareList() {
  RdsBare result;
  QStandardItemModel model(kRdsLines, 1);
  for (int i = 0; i < kRdsLines; ++i) model.setItem(i, 0, new QStandardItem(rdsTitle(i)));
  QWidget* window = benchWindow("bare list", kRdsWindow);
  auto* view = new QListView();
  view->setModel(&model);
  window->layout()->addWidget(view);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(10);
  view->scrollTo(model.index(kRdsLines / 2, 0), QAbstractItemView::PositionAtTop);
  settle(10);
  window->repaint();
  const std::vector<int> rows = rdsSpreadVisible(view, view->viewport(), kRdsLines, 8,
                                                 [&](int row) { return view->visualRect(model.index(row, 0)); });
  result.rows = int(rows.size());
  for (int i = 0; i < kRdsWarmUps + kRdsClicks && !rows.empty(); ++i) {
    const int row = rows[size_t((i / 2) % int(rows.size()))];
    const bool minus = i % 2 == 0;
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    model.setData(model.index(row, 0), minus ? rdsTitle(row) + QStringLiteral(" x4") : rdsTitle(row));
    settle(3);
    window->repaint();
    if (i >= kRdsWarmUps) rdsRecord(result.frames, clock, cpuStart);
  }
  delete window;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  signInBenchAdmin();
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  const QString orderPath = QStringLiteral("/admin/7/customer-returns/orders/42");
  server.on("GET", orderPath.toLatin1()).reply(200, rdsOrderReply());

  const RdsOurs ours = measurePanels(orderPath);
  if (!ours.complete) return 1;
  const RdsBare bare = measureBareList();
  const FrameStats o = frameStatsOf(ours.frames.frames);
  const FrameStats b = frameStatsOf(bare.frames.frames);
  std::printf("customer return, a %d-line order beside its %d-line draft at %dx%d; %d clicks after %d warm-ups,\n", kRdsLines,
              kRdsLines, kRdsWindow.width(), kRdsWindow.height(), kRdsClicks, kRdsWarmUps);
  std::printf("minus and plus in turn on %d draft rows in view (bare: %d rows in view)\n", ours.rows, bare.rows);
  std::printf("setup: order loaded %.1f ms, all %d lines added and painted %.1f ms\n", ours.loadMs, kRdsLines, ours.addAllMs);
  std::printf("click -> frame painted          median ms   worst ms   UI CPU worst   over 16 ms\n");
  std::printf("  %-30s%10.2f%11.2f%15.2f%10d/%d\n", "stepper, both panels", o.medianMs, o.worstMs, ours.frames.worstCpuMs,
              o.over16, o.count);
  std::printf("  %-30s%10.2f%11.2f%15.2f%10d/%d\n", "bare QListView dataChanged", b.medianMs, b.worstMs,
              bare.frames.worstCpuMs, b.over16, b.count);
  std::printf("  %-30s%9.2fx%10.2fx   (target: worst under 16 ms)\n", "ratio", b.medianMs > 0 ? o.medianMs / b.medianMs : 0,
              b.worstMs > 0 ? o.worstMs / b.worstMs : 0);
  std::printf("rows signalled over the timed clicks: draft %d, order %d, resets %d\n", ours.draftChanges, ours.sourceChanges,
              ours.resets);
  return 0;
}
