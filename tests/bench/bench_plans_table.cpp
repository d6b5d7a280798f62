// The membership plans table (the plans page's desktop view) at 1366 x 768 with 1,000 plans
// loaded through infinite scroll (50 pages of 20 through load-more from a fake server on
// 127.0.0.1 in this process, each held back 40 ms so the spinner row comes into view), then:
// - scrolled from top to bottom: each frame one 60 px scroll step and a paint of the whole body
//   (one unmeasured pass first, on both sides), median and worst frame and the frames over 16 ms;
// - scrolled to its end so that the table asks for page 51 itself, and on to page 70: from each
//   page's reply leaving the server to the body's first paint of the strip at the bottom of the
//   viewport showing the new rows.
// Beside it, in the same run, a bare QTableView over a QStandardItemModel that loaded the same
// 1,000 plans through the same 50 pages (decoded into the same `MembershipPlan` rows, their cell
// texts put in the model), scrolled the same way and appending the same pages the same way.
// Target: no frame over 16 ms; the append within one frame; the median within twice the bare
// table's.
// Not a test: scripts/bench-plans-table builds it and runs it under Xvfb.
#include <QDateTime>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "app/pagination/pagination.h"
#include "app/services/theme_service.h"
#include "screens/admin/plans/plans_screen.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "table_append_bench.h"
#include "table_scroll_bench.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kPlPerPage = 20;
constexpr int kPlLoadedPages = 50;
constexpr int kPlAppends = 20;
constexpr int kPlLastPage = kPlLoadedPages + kPlAppends + 1;  // more always follows
constexpr auto kPlHeldBack = std::chrono::milliseconds(40);

// A page of the company's plans as a search row comes: price a number, the derived figures, no
// picture (the initials), an item count on most and only items on some, statuses (one in lower
// case) and intervals mixed, now and then a blank name or no code.
Json benchPlansPage(int page) {
  static const char* intervals[] = {"monthly", "yearly", "weekly", "one_time"};
  static const char* statuses[] = {"Active", "Active", "Inactive", "Archived", "active"};
  static const char* names[] = {"Monthly Access", "Ten Visits", "Annual Access", "Weekly Pass", "Student Pass",
                                "Pilates Eight", "Family Plan"};
  Json rows = Json::array();
  for (int i = 0; i < kPlPerPage; ++i) {
    const int n = (page - 1) * kPlPerPage + i;
    const bool unlimited = n % 3 != 0;
    Json row{{"id", 90000 - n},
             {"name", n % 23 == 0 ? std::string() : std::string(names[n % 7]) + " " + std::to_string(n + 1)},
             {"code", n % 9 == 0 ? Json(nullptr) : Json("MP-" + std::to_string(90000 - n))},
             {"price", 9.5 + (n * 37) % 4000},
             {"currency", "PHP"},
             {"billing_interval", intervals[n % 4]},
             {"duration_days", n % 4 == 3 ? Json(nullptr) : Json(n % 4 == 0 ? 30 : n % 4 == 1 ? 365 : 7)},
             {"sessions", unlimited ? Json(nullptr) : Json(5 + n % 20)},
             {"is_unlimited_sessions", unlimited},
             {"is_membership", n % 2 == 0},
             {"status", statuses[n % 5]},
             {"active_subscribers", (n * 131) % 2500}};
    if (n % 4 != 0) row["item_count"] = n % 6;
    else row["items"] = Json::array({Json{{"id", n}, {"name", "Gym floor"}, {"item_type", "access"}}});
    rows.push_back(std::move(row));
  }
  return Json{{"data", Json{{"data", rows}, {"total", kPlLastPage * kPlPerPage}, {"page", page}, {"last_page", kPlLastPage},
                            {"limit", kPlPerPage}, {"has_next_page", page < kPlLastPage}, {"has_previous_page", page > 1}}}};
}

// The texts of the table's seven cells for a plan, as the bare table shows them.
QList<QStandardItem*> barePlanRow(const MembershipPlan& p) {
  QString name = p.name.value_or(QString()).trimmed();
  if (name.isEmpty()) name = QStringLiteral("Untitled plan");
  const QString code = p.code.value_or(QString()).trimmed();
  if (!code.isEmpty()) name += QLatin1Char('\n') + code;
  const qint64 benefits = p.itemCount ? *p.itemCount : p.items ? qint64(p.items->size()) : 0;
  return {new QStandardItem(name),
          new QStandardItem(p.billingLabel()),
          new QStandardItem(p.priceLabel()),
          new QStandardItem(FormatHelper::number(p.activeSubscribers.value_or(0))),
          new QStandardItem(FormatHelper::number(benefits)),
          new QStandardItem(PlansScreen::_planStatus(p).label()),
          new QStandardItem(QString())};
}

}  // namespace

int main(int argc, char** argv) {
  AppendPaintApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  app.clock.start();
  qint64 replyLeftNs = -1;
  auto answer = [](const RecordedRequest& request) {
    return std::pair<int, Json>(200, benchPlansPage(request.json().value("page", 1)));
  };
  server.on("POST", "/admin/membership-plans/search").respond(answer).delay(kPlHeldBack);
  server.on("POST", "/bare/membership-plans/search").respond(answer).delay(kPlHeldBack);
  QObject::connect(&server, &FakeRestServer::answered, &app, [&] { replyLeftNs = app.clock.nsecsElapsed(); });

  signInBenchAdmin();
  settle();

  // Ours: the page loads page 1 by itself, the next 49 through load-more.
  QWidget* window = benchWindow("plans table", QSize(1366, 768));
  auto* screen = new PlansScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  PlansController* ctrl = screen->controller();
  PlansTableView* tableView = screen->findChild<PlansTableView*>();
  if (!tableView) {
    std::fprintf(stderr, "no desktop table\n");
    return 1;
  }
  DatatableBody* body = tableView->table()->body();
  const auto shown = [body] { return body->tableModel()->dataRowCount(); };
  QElapsedTimer loading;
  loading.start();
  if (loadEveryPage(ctrl, screen, kPlLoadedPages * kPlPerPage, shown) != kPlLoadedPages * kPlPerPage) {
    std::fprintf(stderr, "the table shows %d plans\n", shown());
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();

  ScrollResult oursScroll{"plans"};
  const TableGeometry geometry = scrollDataTable(tableView->table(), oursScroll);
  AppendSamples ours;
  if (!appendTablePages(app, replyLeftNs, server, "/admin/membership-plans/search", ctrl, screen, body, kPlPerPage, 0,
                        kPlAppends, ours))
    return 1;
  window->hide();

  // The bare table: the same pages from the same server, decoded the same way, as texts.
  BareAppendTable bareTable(
      server.apiUrl() + QStringLiteral("/bare/membership-plans/search"), kPlPerPage,
      [](const Json& data) {
        const auto decoded =
            PaginationResponse<MembershipPlan>::fromJson(data, [](const Json& item) { return MembershipPlan::fromJson(item); });
        QList<QList<QStandardItem*>> rows;
        for (const MembershipPlan& record : decoded.data.value_or(QList<MembershipPlan>())) rows << barePlanRow(record);
        return rows;
      },
      {"Plan", "Billing", "Price", "Subscribers", "Benefits", "Status", ""}, geometry.viewSize,
      geometry.rowHeight, geometry.widths);
  bareTable.loadPages(kPlLoadedPages);
  ScrollResult bareWarm{"warm-up"};
  scroll(bareTable.view, bareWarm);
  settle(40);
  ScrollResult bareScroll{"bare QTableView"};
  scroll(bareTable.view, bareScroll);
  AppendSamples bare;
  if (!bareTable.appendPages(app, replyLeftNs, kPlLoadedPages + 1, 0, kPlAppends, bare)) return 1;

  std::printf("plans table, 1366x768 window, body %dx%d (rows %d px): %d plans loaded through %d pages in %lld ms\n",
              geometry.viewSize.width(), geometry.viewSize.height(), geometry.rowHeight, kPlLoadedPages * kPlPerPage,
              kPlLoadedPages, loadedMs);
  std::printf("scrolled top to bottom, %d px per frame:\n", kScrollStep);
  printTableScrollComparison(oursScroll, bareScroll);
  std::printf("\nthen pages %d to %d appended, the table scrolled to its end each time (%d asked by the table itself)\n",
              kPlLoadedPages + 1, kPlLoadedPages + kPlAppends, ours.askedByTheView);
  std::printf("page %d: table %.2f ms, bare %.2f ms (reply -> new rows painted)\n", kPlLoadedPages + 1,
              ours.toPaint.ms.front(), bare.toPaint.ms.front());
  printAppendComparison("plans table", ours, bare, "within one 16 ms frame");
  delete window;
  return 0;
}
