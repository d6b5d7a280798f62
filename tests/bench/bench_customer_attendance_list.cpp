// A customer's check-in cards on the phone at 390 x 844: 1,000 check-ins (50 pages of 20 through
// load-more from a fake server on 127.0.0.1, read by a `CustomerDetailsController`), scrolled from
// top to bottom, beside a bare QListView of the same size over a QStandardItemModel of the same
// texts and row heights: the median and worst frame and the frames over 16 ms of each. A frame is
// one scroll step of 60 px (its clock starts at the step) and a paint of the whole list as it then
// stands; neither side gets a pass before the measured one.
// Not a test: scripts/bench-customer-attendance-list builds it and runs it under Xvfb.
#include <QApplication>
#include <QListView>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "screens/admin/customers/customer_details/widgets/customer_attendance_list_item.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "table_scroll_bench.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kAttendancePages = 50;
constexpr int kAttendancePerPage = 20;
constexpr int kAttendanceTotal = kAttendancePages * kAttendancePerPage;
const QByteArray kAttendanceCustomer = "5";

// Newest first, one check-in every 7 hours; every fifth without an active subscription, every
// seventh without a plan.
Json benchAttendancePage(int page) {
  Json rows = Json::array();
  const QDateTime newest = QDateTime(QDate(2026, 12, 18), QTime(18, 30), Qt::UTC);
  for (int i = 0; i < kAttendancePerPage; ++i) {
    const int id = (page - 1) * kAttendancePerPage + i + 1;
    Json row{{"id", id},
             {"member_code", "M-" + std::to_string(100000 + id % 37)},
             {"has_active_subscription", id % 5 != 0},
             {"attended_at", newest.addSecs(-qint64(id) * 7 * 3600).toString(Qt::ISODate).toStdString()},
             {"store", Json{{"id", 7}, {"name", "Main Branch"}}},
             {"recorded_by", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}}};
    if (id % 7 != 0)
      row["subscription"] = Json{{"id", id}, {"plan", Json{{"id", "p"}, {"name", id % 2 ? "Gold Monthly" : "Day Pass"}}}};
    rows.push_back(std::move(row));
  }
  return benchPageReply(std::move(rows), page, kAttendancePages, kAttendancePerPage);
}

// The phone list of the check-ins as the tab shows it: the kit's paged painted list over the
// controller's list, the tab's delegate and colours.
PagedPaintedListView* attendancePhoneList(CustomerDetailsController& controller, QWidget* window) {
  auto* view = new PagedPaintedListView(window);
  auto* model = new CustomerAttendanceListModel(&controller.attendanceList(), view);
  auto* delegate = new CustomerAttendanceListDelegate(
      {ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary(), ColorsConfig::dynamicPrimary(), {}},
      view);
  delegate->setHandlesClicks(false);
  QPointer<CustomerDetailsController> guarded(&controller);
  PagedPaintedListView::Hooks hooks;
  hooks.showsSkeleton = [guarded] { return guarded && guarded->isLoadingAttendance() && guarded->attendance().isEmpty(); };
  hooks.isLoadingMore = [guarded] { return guarded && guarded->isLoadingMoreAttendance(); };
  hooks.canLoadMore = [guarded] {
    return guarded && guarded->attendancePage() < guarded->attendanceLastPage() && !guarded->isLoadingAttendance() &&
           !guarded->isLoadingMoreAttendance();
  };
  hooks.loadMore = [guarded] {
    if (guarded) runDetached(guarded->loadMoreAttendance(), QStringLiteral("loading more check-ins"));
  };
  const CustomerAttendanceCardColors colors = delegate->colors();
  hooks.paintSkeleton = [colors](QPainter& painter, int width, qreal phase, const QRectF& sweep) {
    CustomerAttendanceListItem::paintPlaceholders(painter, width, 0, 4, colors, {390, 844}, phase, sweep);
  };
  hooks.empty = [] { return PagedPaintedListView::EmptyState{AppIcon::none, QStringLiteral("No attendance records yet")}; };
  hooks.activate = [delegate](const QModelIndex& index) { delegate->activate(index); };
  view->setUp(model, delegate, std::move(hooks), {}, QString(),
              {customer_card::radius, QMargins(customer_card::marginX, customer_card::marginY, customer_card::marginX,
                                               customer_card::marginY)});
  for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged})
    QObject::connect(&controller.attendanceList(), signal, view, &PagedPaintedListView::stateChanged);
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  server.on("GET", "/admin/customers/" + kAttendanceCustomer)
      .respond([](const RecordedRequest&) {
        return std::pair<int, Json>(200, Json{{"data", Json{{"customer", Json{{"id", 5}, {"name", "Ana Cruz"}}}}}});
      });
  server.on("POST", "/admin/customers/" + kAttendanceCustomer + "/attendance/search")
      .respond([](const RecordedRequest& request) {
        return std::pair<int, Json>(200, benchAttendancePage(request.json().value("page", 1)));
      });
  signInBenchAdmin();
  settle();

  QWidget* window = benchWindow("customer attendance", QSize(390, 844));
  CustomerDetailsController controller(QString::fromLatin1(kAttendanceCustomer));
  PagedPaintedListView* view = attendancePhoneList(controller, window);
  window->layout()->addWidget(view);
  window->show();
  controller.init(window);
  runDetached(controller.loadTab(CustomerDetailsTab::attendance), QStringLiteral("loading the check-ins"));
  QElapsedTimer loading;
  loading.start();
  const int shown = loadEveryPage(&controller.attendanceList(), window, kAttendanceTotal,
                                  [view] { return view->model()->rowCount(); });
  if (shown < kAttendanceTotal) {
    std::fprintf(stderr, "the list shows %d check-ins\n", shown);
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();
  const QSize viewSize = view->size();
  const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
  ScrollResult ours{"attendance list"};
  scroll(view, ours);
  window->hide();

  // The bare side: the cards' texts, one item a card, of the card's height.
  auto* model = new QStandardItemModel(&app);
  for (const MemberAttendance& attendance : controller.attendance()) {
    const CustomerAttendanceCardData card = CustomerAttendanceCardData::fromAttendance(attendance);
    auto* item = new QStandardItem(card.date + QLatin1Char('\n') + card.secondary + QLatin1Char('\n') + card.time);
    item->setSizeHint(QSize(viewSize.width(), rowHeight));
    model->appendRow(item);
  }
  QWidget* bareWindow = benchWindow("bare list", QSize(390, 844));
  auto* bareView = new QListView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->setUniformItemSizes(view->uniformItemSizes());
  bareView->setModel(model);
  bareView->setFixedSize(viewSize);
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  settle(20);
  ScrollResult bare{"bare QListView"};
  scroll(bareView, bare);

  std::printf("%d check-ins (%d pages through load-more, loaded in %lld ms), list %dx%d (rows %d px), %d px per frame\n",
              int(controller.attendance().size()), kAttendancePages, loadedMs, viewSize.width(), viewSize.height(),
              rowHeight, kScrollStep);
  printTableScrollComparison(ours, bare, "median within 2x, no frame over 16 ms");
  // The UI thread's own share of a frame; the rest of the wall clock waits for the display.
  std::printf("median CPU ms: %.3f beside %.3f (%.2fx)\n", ours.medianCpuMs, bare.medianCpuMs,
              ours.medianCpuMs / bare.medianCpuMs);
  delete window;
  delete bareWindow;
  return 0;
}
