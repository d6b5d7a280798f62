// The customer list page's table with 5,000 loaded customers (250 pages of 20 through load-more,
// from a fake server on 127.0.0.1 that also serves their avatars), opened through the router as a
// signed-in admin at 1366 x 768 and scrolled from top to bottom, beside a bare QTableView of the
// same size over a QStandardItemModel of the same texts, row height, column widths and pictures:
// the median and worst frame and the frames over 16 ms of each (both sides get one unmeasured pass
// first). A frame is one scroll step of 60 px and a paint of the whole body as it then stands.
// Not a test: scripts/bench-customers-table builds it and runs it under Xvfb.
#include <QApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

#include "app/router/app_router.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "screens/admin/customers/customers_rules.h"
#include "screens/admin/customers/customers_screen.h"
#include "screens/admin/customers/widgets/customer_card.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "table_scroll_bench.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kCustomersPages = 250;
constexpr int kCustomersPerPage = 20;
constexpr int kCustomersTotal = kCustomersPages * kCustomersPerPage;
constexpr int kCustomersAvatars = 24;
constexpr int kAvatarSide = 32;  // the table's avatar

Json benchCustomersPage(FakeRestServer& server, int page) {
  Json rows = Json::array();
  for (int i = 0; i < kCustomersPerPage; ++i) {
    const int id = (page - 1) * kCustomersPerPage + i + 1;
    const std::string n = std::to_string(id);
    rows.push_back(Json{
        {"id", id},
        {"code", QStringLiteral("C%1").arg(id, 8, 10, QLatin1Char('0')).toStdString()},
        {"name", "Customer " + n + " Dela Cruz"},
        {"email", "customer" + n + "@example.com"},
        {"phone", "0917 555 " + std::to_string(1000 + id % 9000)},
        {"total_orders", (id * 7) % 500},
        {"total_spent", 250.5 * (id % 80)},
        {"is_member", id % 3 == 0},
        {"orvel", Json{{"username", "customer" + n},
                       {"avatar_url", (server.apiUrl() + QStringLiteral("/images/c%1.png").arg(id % kCustomersAvatars))
                                          .toStdString()}}}});
  }
  return benchPageReply(std::move(rows), page, kCustomersPages, kCustomersPerPage);
}

// The avatars at `urls` as the bare table shows them: each fetched once and cut to the avatar's
// square.
QHash<QString, QPixmap> customersAvatars(const QList<QString>& urls) {
  QNetworkAccessManager network;
  QHash<QString, QPixmap> avatars;
  int waiting = 0;
  for (const QString& url : urls) {
    if (avatars.contains(url)) continue;
    avatars.insert(url, QPixmap());
    ++waiting;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    QObject::connect(reply, &QNetworkReply::finished, &network, [&avatars, &waiting, reply, url] {
      reply->deleteLater();
      QPixmap picture;
      picture.loadFromData(reply->readAll());
      avatars[url] = picture.scaled(kAvatarSide, kAvatarSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      --waiting;
    });
  }
  QElapsedTimer clock;
  clock.start();
  waitUntil([&waiting] { return waiting == 0; }, 30'000'000'000LL, clock);
  return avatars;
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
  server.on("POST", "/admin/customers/search").respond([&server](const RecordedRequest& request) {
    return std::pair<int, Json>(200, benchCustomersPage(server, request.json().value("page", 1)));
  });
  for (int i = 0; i < kCustomersAvatars; ++i)
    server.on("GET", QStringLiteral("/images/c%1.png").arg(i).toUtf8()).replyRaw(200, benchThumbnailPng(i), "image/png");

  AuthState& auth = signInBenchAdmin();
  settle();

  // The page through the router, as the app opens it; it loads page 1 by itself, the other 249
  // come through load-more.
  QWidget* window = benchWindow("customers table", QSize(1366, 768));
  auto* router = new AppRouter(auth);
  window->layout()->addWidget(router->rootNavigator());
  window->show();
  router->go(CustomersScreen::basePath);
  QElapsedTimer loading;
  loading.start();
  CustomersScreen* screen = nullptr;
  waitUntil([&] { return (screen = window->findChild<CustomersScreen*>()) != nullptr; }, 30'000'000'000LL, loading);
  if (!screen) {
    std::fprintf(stderr, "the router did not open the customer list\n");
    return 1;
  }
  const auto view = [screen] { return qobject_cast<CustomersTableView*>(screen->host()->desktopView()); };
  loadEveryPage(screen->controller(), screen, kCustomersTotal,
                [&view] { return view() ? view()->table()->body()->tableModel()->dataRowCount() : 0; });
  const QList<Customer>& customers = screen->controller()->items();
  if (!view() || customers.size() < kCustomersTotal) {
    std::fprintf(stderr, "the page loaded %d customers\n", int(customers.size()));
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();
  ScrollResult ours{"customer table"};
  const TableGeometry geometry = scrollDataTable(view()->table(), ours);
  window->hide();

  // The bare side: the cells' texts, the avatar as the name's decoration.
  QList<QString> urls;
  for (const Customer& c : customers) urls << customerAvatarUrl(c).value_or(QString());
  const QHash<QString, QPixmap> avatars = customersAvatars(urls);
  auto* model = new QStandardItemModel(&app);
  model->setHorizontalHeaderLabels({"Name", "Contact", "Orders", "Total Spent", "Membership", ""});
  for (const Customer& c : customers) {
    auto* name = new QStandardItem(c.name.value_or(QString()) + QLatin1Char('\n') + c.code.value_or(QString()));
    name->setData(avatars.value(customerAvatarUrl(c).value_or(QString())), Qt::DecorationRole);
    model->appendRow({name, new QStandardItem(c.email.value_or(QString()) + QLatin1Char('\n') + c.phone.value_or(QString())),
                      new QStandardItem(FormatHelper::number(c.totalOrders.value_or(0))),
                      new QStandardItem(FormatHelper::currency(c.totalSpent.value_or(0))),
                      new QStandardItem(customerIsMember(c) ? QStringLiteral("Member") : QStringLiteral("Non-member")),
                      new QStandardItem(QString())});
  }
  QWidget* bareWindow = nullptr;
  const ScrollResult bare = scrollBareTable(model, geometry.viewSize, geometry.rowHeight, geometry.widths, &bareWindow);

  std::printf("%d customers (%d pages through load-more, loaded in %lld ms), body %dx%d (rows %d px), %d px per frame\n",
              int(customers.size()), kCustomersPages, loadedMs, geometry.viewSize.width(), geometry.viewSize.height(),
              geometry.rowHeight, kScrollStep);
  printTableScrollComparison(ours, bare, "median within 2x, no frame over 16 ms");
  delete router;
  delete window;
  delete bareWindow;
  return 0;
}
