// The supplier list on a phone (390 x 844) with 1,000 loaded supplier cards (50 pages of 20
// through load-more, from a fake server on 127.0.0.1), wheel-scrolled from the top to just short
// of the load-more distance, then one more wheel step that asks for page 51: the frame times while
// scrolling and the time of the append (the rows arriving in the list until they are painted, and
// the whole road from the wheel step), beside a bare QListView in the same run whose delegate
// paints the same names and card texts in rows of the same height.
// Not a test: scripts/bench-suppliers-list builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "card_list_bench.h"
#include "locator.h"
#include "screens/admin/shared/card_list_view.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/suppliers/suppliers/suppliers_screen.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "table_scroll_bench.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kSuplPages = 50;
constexpr int kSuplPerPage = 20;
const QByteArray kSuplSearch = "/admin/7/suppliers/search";

Json benchSupplierPage(int page) {
  Json rows = Json::array();
  for (int i = 0; i < kSuplPerPage; ++i) {
    const int id = (page - 1) * kSuplPerPage + i + 1;
    Json row{{"id", id},
             {"name", "Supplier " + std::to_string(id) + " Trading Co."},
             {"email", "orders" + std::to_string(id) + "@supplier.example"},
             {"address", std::to_string(1 + id % 200) + " Harbor Road, Pier " + std::to_string(id % 9)},
             {"store", Json{{"id", 7}, {"name", "Main Branch"}}}};
    if (id % 3 != 0) row["phone"] = "+1 555 " + std::to_string(1000 + id);
    rows.push_back(row);
  }
  return benchPageReply(std::move(rows), page, kSuplPages + 1, kSuplPerPage);
}

// The card texts of a row: the name, the two detail lines and the address (left-aligned at the
// bottom); no tag.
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
  server.on("POST", kSuplSearch).respond([](const RecordedRequest& request) {
    return std::pair<int, Json>(200, benchSupplierPage(request.json().value("page", 1)));
  });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("suppliers")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("supplier phone list", QSize(390, 844));
  auto* screen = new SuppliersScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  SuppliersController* ctrl = screen->controller();
  QElapsedTimer loading;
  loading.start();
  loadCardPages(ctrl, kSuplPages * kSuplPerPage, loading,
                [ctrl, screen] { runDetached(ctrl->loadMore(screen), QStringLiteral("bench load more")); });
  auto* phone = qobject_cast<SuppliersPhoneView*>(screen->host()->phoneView());
  if (!phone || ctrl->items().size() != kSuplPages * kSuplPerPage) {
    std::fprintf(stderr, "the page loaded %d suppliers\n", int(ctrl->items().size()));
    return 1;
  }
  CardListView* list = phone->list()->view();
  ScrollResult cards{"supplier cards"};
  const CardListGeometry geometry = wheelScrollCardList(list, cards);

  // Page 51: the next wheel notch comes within the distance and asks for it.
  const WheelAppend append = appendByWheel(list, [ctrl] { return ctrl->isLoadingMore(); });
  if (!append.appended || ctrl->items().size() != (kSuplPages + 1) * kSuplPerPage) {
    std::fprintf(stderr, "page 51 did not arrive (%d suppliers)\n", int(ctrl->items().size()));
    return 1;
  }
  window->hide();

  // The bare view: the same texts and row height, its own model; the append is 20 rows more.
  const BareListRun bare = runBareCardList({Qt::AlignLeft, false}, geometry, kSuplPages * kSuplPerPage, kSuplPerPage,
                                           [ctrl](int i) { return bareRow(supplierCardData(ctrl->items().at(i))); });

  printCardListReport("supplier cards", kSuplPages * kSuplPerPage, kSuplPages, loading.elapsed(), geometry, cards, append,
                      bare, kSuplPages + 1);
  delete window;
  return 0;
}
