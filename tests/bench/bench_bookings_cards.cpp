// The bookings list on a phone (390 x 844) with 1,000 loaded booking cards (50 pages of 20 through
// load-more, from a fake server on 127.0.0.1), wheel-scrolled from the top to just short of the
// load-more distance, then one more wheel step that asks for page 51: the frame times while
// scrolling and the time of the append (the rows arriving in the list until they are painted, and
// the whole road from the wheel step), beside a bare QListView in the same run whose delegate
// paints the same names and card texts in rows of the same height.
// Not a test: scripts/bench-bookings-cards builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "card_list_bench.h"
#include "locator.h"
#include "screens/admin/bookings/bookings_controller.h"
#include "screens/admin/bookings/bookings_screen.h"
#include "screens/admin/bookings/widgets/booking_card.h"
#include "screens/admin/shared/card_list_view.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "table_scroll_bench.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kBkPages = 50;
constexpr int kBkPerPage = 20;
const QByteArray kBkSearch = "/admin/7/bookings/search";

const char* const kBkStatuses[] = {"pending", "approved", "completed", "cancelled", "no-show"};
const char* const kBkServices[] = {"Deep Tissue Massage", "Haircut & Style", "Yoga Private Session",
                                   "Dental Cleaning", "Manicure"};

Json benchBookingPage(int page) {
  // The count search asks for one row.
  Json rows = Json::array();
  for (int i = 0; i < kBkPerPage; ++i) {
    const int id = (page - 1) * kBkPerPage + i + 1;
    const int day = 1 + id % 28;
    const int hour = 9 + id % 8;
    char start[32];
    char end[32];
    std::snprintf(start, sizeof start, "2026-12-%02dT%02d:00:00Z", day, hour - 8);
    std::snprintf(end, sizeof end, "2026-12-%02dT%02d:00:00Z", day, hour - 7);
    Json row{{"id", id},
             {"reference", "BK-" + std::to_string(100000 + id)},
             {"customer_name", "Customer " + std::to_string(id) + " Dela Cruz"},
             {"starts_at", start},
             {"ends_at", end},
             {"status", kBkStatuses[id % 5]},
             {"payment_status", id % 2 ? "paid" : "unpaid"},
             {"amount", 500 + (id % 7) * 150},
             {"service", Json{{"id", 1 + id % 5}, {"name", kBkServices[id % 5]}}}};
    if (id % 3 == 0) row["member_code"] = "M-" + std::to_string(2000 + id);
    else row["customer_email"] = "guest" + std::to_string(id) + "@mail.example";
    rows.push_back(row);
  }
  return benchPageReply(std::move(rows), page, kBkPages + 1, kBkPerPage);
}

QList<QStandardItem*> bareRow(const CatalogListItemCardData& card) {
  return bareCardRow(card.title, card.subtitle.value_or(QString()), card.secondSubtitle.value_or(QString()),
                     card.amount.value_or(QString()));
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
  server.on("POST", kBkSearch).respond([](const RecordedRequest& request) {
    const Json body = request.json();
    if (body.value("limit", 20) == 1) {
      return std::pair<int, Json>(200, benchPageReply(Json::array(), 1, 42, 1));
    }
    return std::pair<int, Json>(200, benchBookingPage(body.value("page", 1)));
  });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("reservations")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("bookings phone list", QSize(390, 844));
  auto* screen = new BookingsScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  BookingsController* ctrl = screen->controller();
  QElapsedTimer loading;
  loading.start();
  loadCardPages(ctrl, kBkPages * kBkPerPage, loading,
                [ctrl, screen] { runDetached(ctrl->loadMore(screen), QStringLiteral("bench load more")); });
  auto* phone = qobject_cast<BookingsPhoneView*>(screen->host()->phoneView());
  if (!phone || ctrl->items().size() != kBkPages * kBkPerPage) {
    std::fprintf(stderr, "the page loaded %d bookings\n", int(ctrl->items().size()));
    return 1;
  }
  CardListView* list = phone->list()->view();
  ScrollResult cards{"booking cards"};
  const CardListGeometry geometry = wheelScrollCardList(list, cards);

  // Page 51: the next wheel notch comes within the distance and asks for it.
  const WheelAppend append = appendByWheel(list, [ctrl] { return ctrl->isLoadingMore(); });
  if (!append.appended || ctrl->items().size() != (kBkPages + 1) * kBkPerPage) {
    std::fprintf(stderr, "page 51 did not arrive (%d bookings)\n", int(ctrl->items().size()));
    return 1;
  }
  window->hide();

  // The bare view: the same texts and row height, its own model; the append is 20 rows more.
  const BareListRun bare = runBareCardList({Qt::AlignLeft, false}, geometry, kBkPages * kBkPerPage, kBkPerPage,
                                           [ctrl](int i) { return bareRow(BookingCard::data(ctrl->items().at(i))); });

  printCardListReport("booking cards", kBkPages * kBkPerPage, kBkPages, loading.elapsed(), geometry, cards, append,
                      bare, kBkPages + 1);
  delete window;
  return 0;
}
