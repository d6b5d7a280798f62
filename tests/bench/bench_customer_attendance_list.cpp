// A customer's Attendance tab on the phone at 390 x 844: 1,000 check-ins (50 pages of 20 through
// load-more from a fake server on 127.0.0.1, read by a `CustomerDetailsController`), scrolled from
// top to bottom, beside a bare QListView of the same size over a QStandardItemModel of the same
// texts and row heights: the median and worst frame and the frames over 16 ms of each. A frame is
// one scroll step of 60 px (its clock starts at the step) and a paint of the whole list as it then
// stands; neither side gets a pass before the measured one, and `--bare-first` scrolls the bare
// list first.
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
#include "screens/admin/customers/customer_details/customer_attendance_tab.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool bareFirst = app.arguments().contains(QStringLiteral("--bare-first"));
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

  // The tab in its phone layout over the page's controller; the first page comes from the tab
  // switch (`loadTab`), the other 49 through load-more.
  QWidget* window = benchWindow("customer attendance", QSize(390, 844));
  CustomerDetailsController controller(QString::fromLatin1(kAttendanceCustomer));
  auto* tab = new CustomerAttendanceTab(&controller, ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                                        ColorsConfig::dynamicTextSecondary());
  window->layout()->addWidget(tab);
  window->show();
  settle(20);
  controller.init(window);
  runDetached(controller.loadTab(CustomerDetailsTab::attendance), QStringLiteral("loading the check-ins"));
  QElapsedTimer loading;
  loading.start();
  PagedPaintedListView* view = nullptr;
  const int shown = loadEveryPage(&controller.attendanceList(), window, kAttendanceTotal, [&] {
    if (!view) view = tab->findChild<PagedPaintedListView*>();
    return view && view->isVisible() ? int(controller.attendance().size()) : 0;
  });
  if (!view || shown < kAttendanceTotal || view->model()->rowCount() < kAttendanceTotal) {
    std::fprintf(stderr, "the tab shows %d check-ins\n", view ? view->model()->rowCount() : 0);
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();
  const QSize viewSize = view->size();
  const int rowHeight = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0)).height();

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

  // The side scrolled second meets the glyphs the first one drew already cached: the script
  // takes turns (`--bare-first` on every other run).
  ScrollResult ours{"attendance list"};
  ScrollResult bare{"bare QListView"};
  // Both windows stay shown side by side, so neither scroll starts right after a window appeared.
  window->move(0, 0);
  bareWindow->move(window->frameGeometry().right() + 10, 0);
  bareWindow->show();
  settle(40);
  if (bareFirst) scroll(bareView, bare);
  scroll(view, ours);
  if (!bareFirst) scroll(bareView, bare);

  std::printf("%d check-ins (%d pages through load-more, loaded in %lld ms), list %dx%d (rows %d px), %d px per frame, "
              "%s first\n",
              int(controller.attendance().size()), kAttendancePages, loadedMs, viewSize.width(), viewSize.height(),
              rowHeight, kScrollStep, bareFirst ? "bare list" : "tab");
  printTableScrollComparison(ours, bare, "median within 2x, no frame over 16 ms");
  // The UI thread's own share of a frame; the rest of the wall clock waits for the display.
  std::printf("median CPU ms: %.3f beside %.3f (%.2fx)\n", ours.medianCpuMs, bare.medianCpuMs,
              ours.medianCpuMs / bare.medianCpuMs);
  delete window;  // the tab before the controller it reads
  delete bareWindow;
  return 0;
}
