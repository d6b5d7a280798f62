// The supplies page on a phone (390 x 844) with 1,000 loaded supply cards (50 pages of 20 through
// load-more, from a fake server on 127.0.0.1 that also serves the thumbnails), wheel-scrolled
// from the top to just short of the load-more distance, then one more wheel step that asks for
// page 51: the frame times while scrolling and the time of the append (the rows arriving in the
// list until they are painted, and the whole road from the wheel step), beside a bare QListView
// in the same run whose delegate paints the same card texts in rows of the same height.
// Not a test: scripts/bench-supplies-list builds it and runs it under Xvfb.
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
#include "screens/admin/supplies/supplies_controller.h"
#include "screens/admin/supplies/supplies_screen.h"
#include "screens/admin/supplies/widgets/supplies_phone_list.h"
#include "screens/admin/supplies/widgets/supplies_phone_view.h"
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

constexpr int kSupPages = 50;
constexpr int kSupPerPage = 20;
constexpr int kSupThumbnails = 24;
const QByteArray kSupPrefix = "/admin/7/supplies/";

Json benchSupplyPage(FakeRestServer& server, int page) {
  static const char* availability[] = {"IN_STOCK", "LOW_STOCK", "OUT_OF_STOCK", "IN_STOCK", "PRE_ORDER"};
  Json rows = Json::array();
  for (int i = 0; i < kSupPerPage; ++i) {
    const int id = (page - 1) * kSupPerPage + i + 1;
    Json row{{"id", id},
             {"name", id % 3 == 0 ? "Default" : "Pack " + std::to_string(id % 9)},
             {"sku", "SUP-" + std::to_string(id)},
             {"availability", availability[id % 5]},
             {"status", "Active"},
             {"total_quantity", (id * 7) % 500},
             {"base_unit", Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
             {"product", Json{{"id", id},
                              {"name", "Supply " + std::to_string(id) + " Bread Flour"},
                              {"category", Json{{"id", 1 + id % 5}, {"name", "Ingredients " + std::to_string(1 + id % 5)}}}}}};
    if (id % 4 != 0) row["product"]["brand"] = Json{{"id", 1 + id % 7}, {"name", "Brand " + std::to_string(1 + id % 7)}};
    if (id % 2 == 0)
      row["thumbnail_url"] = (server.apiUrl() + QStringLiteral("/images/s%1.png").arg(id % kSupThumbnails)).toStdString();
    rows.push_back(row);
  }
  return benchPageReply(std::move(rows), page, kSupPages + 1, kSupPerPage);
}

// The card texts of a row: the title, the two detail lines, the stock (right-aligned at the
// bottom) and the ribbon tag.
QList<QStandardItem*> bareRow(const CatalogListItemCardData& card) {
  return bareCardRow(card.title, card.subtitle.value_or(QString()), card.secondSubtitle.value_or(QString()),
                     card.meta.value_or(QString()), card.ribbon ? card.ribbon->label : QString());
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
  server.on("POST", kSupPrefix + "categories/search").reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
  server.on("POST", kSupPrefix + "brands/search").reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
  server.on("GET", "/admin/7/counter/settings").reply(200, Json{{"data", Json{{"counter_setting", Json::object()}}}});
  server.on("POST", kSupPrefix + "products/search").respond([&server](const RecordedRequest& request) {
    return std::pair<int, Json>(200, benchSupplyPage(server, request.json().value("page", 1)));
  });
  for (int i = 0; i < kSupThumbnails; ++i)
    server.on("GET", QStringLiteral("/images/s%1.png").arg(i).toUtf8()).replyRaw(200, benchThumbnailPng(i), "image/png");

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("supplies")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("supplies phone list", QSize(390, 844));
  auto* screen = new supplies::SuppliesScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  supplies::SuppliesController* ctrl = screen->controller();
  QElapsedTimer loading;
  loading.start();
  loadCardPages(ctrl, kSupPages * kSupPerPage, loading,
                [ctrl] { runDetached(ctrl->loadMore(), QStringLiteral("bench load more")); });
  auto* phone = qobject_cast<supplies::SuppliesPhoneView*>(screen->host()->phoneView());
  if (!phone || ctrl->items().size() != kSupPages * kSupPerPage) {
    std::fprintf(stderr, "the page loaded %d supplies\n", int(ctrl->items().size()));
    return 1;
  }
  CardListView* list = phone->list();
  ScrollResult cards{"supply cards"};
  const CardListGeometry geometry = wheelScrollCardList(list, cards);

  // Page 51: the next wheel notch comes within the distance and asks for it.
  const WheelAppend append = appendByWheel(list, [ctrl] { return ctrl->isLoadingMore(); });
  if (!append.appended || ctrl->items().size() != (kSupPages + 1) * kSupPerPage) {
    std::fprintf(stderr, "page 51 did not arrive (%d supplies)\n", int(ctrl->items().size()));
    return 1;
  }
  window->hide();

  // The bare view: the same texts and row height, its own model; the append is 20 rows more.
  const BareListRun bare =
      runBareCardList({Qt::AlignRight, true}, geometry, kSupPages * kSupPerPage, kSupPerPage,
                      [ctrl](int i) { return bareRow(supplies::SuppliesVariantCard::dataFor(ctrl->items().at(i))); });

  printCardListReport("supply cards", kSupPages * kSupPerPage, kSupPages, loading.elapsed(), geometry, cards, append, bare,
                      kSupPages + 1);
  delete window;
  return 0;
}
