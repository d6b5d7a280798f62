// The supplier list on a phone (390 x 844) with 1,000 loaded supplier cards (50 pages of 20
// through load-more, from a fake server on 127.0.0.1), wheel-scrolled from the top to just short
// of the load-more distance, then one more wheel step that asks for page 51: the frame times while
// scrolling and the time of the append (the rows arriving in the list until they are painted, and
// the whole road from the wheel step), beside a bare QListView in the same run whose delegate
// paints the same names and card texts in rows of the same height.
// Not a test: scripts/bench-suppliers-list builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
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
constexpr int kSuplWheelPixels = 60;  // one wheel notch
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
  const int last = kSuplPages + 1;
  return Json{{"data", Json{{"data", rows}, {"total", last * kSuplPerPage}, {"page", page}, {"last_page", last},
                            {"limit", kSuplPerPage}, {"has_next_page", page < last}, {"has_previous_page", page > 1}}}};
}

// Paints the card texts of a row (the name, the two detail lines and the address) with fonts made once: what a list would cost without the kit's card.
class BareCardDelegate : public QStyledItemDelegate {
 public:
  BareCardDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), _rowHeight(rowHeight) {
    _title.setPixelSize(15);
    _title.setWeight(QFont::DemiBold);
    _small.setPixelSize(12);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), _rowHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect.adjusted(16 + 84 + 12, 12, -28, -12);
    painter->setFont(_title);
    painter->drawText(QRect(r.left(), r.top(), r.width(), 40), Qt::TextWordWrap,
                      index.data(Qt::DisplayRole).toString());
    painter->setFont(_small);
    painter->drawText(QRect(r.left(), r.top() + 42, r.width(), 16), Qt::AlignLeft,
                      index.data(Qt::UserRole + 1).toString());
    painter->drawText(QRect(r.left(), r.top() + 58, r.width(), 16), Qt::AlignLeft,
                      index.data(Qt::UserRole + 2).toString());
    painter->drawText(QRect(r.left(), r.bottom() - 16, r.width(), 16), Qt::AlignLeft,
                      index.data(Qt::UserRole + 3).toString());
  }

 private:
  int _rowHeight;
  QFont _title;
  QFont _small;
};

QList<QStandardItem*> bareRow(const CatalogListItemCardData& card) {
  auto* item = new QStandardItem(card.title);
  item->setData(card.subtitle.value_or(QString()), Qt::UserRole + 1);
  item->setData(card.secondSubtitle.value_or(QString()), Qt::UserRole + 2);
  item->setData(card.amount.value_or(QString()), Qt::UserRole + 3);
  return {item};
}

void wheelOnce(QAbstractItemView* view) {
  const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
  QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(0, 0), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &event);
}

// Wheel notches from the top until the view is within `stopShortPx` of its end, one per frame.
void wheelScroll(QAbstractItemView* view, int stopShortPx, ScrollResult& result) {
  QScrollBar* bar = view->verticalScrollBar();
  bar->setValue(0);
  settle();
  std::vector<double> frames;
  QElapsedTimer clock;
  while (bar->value() < bar->maximum() - stopShortPx - kSuplWheelPixels) {
    const double cpuStart = threadCpuMs();
    clock.start();
    wheelOnce(view);
    view->viewport()->repaint();
    QApplication::processEvents();
    frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    result.worstCpuMs = std::max(result.worstCpuMs, threadCpuMs() - cpuStart);
  }
  std::sort(frames.begin(), frames.end());
  result.frames = int(frames.size());
  result.medianMs = frames.empty() ? 0 : frames[frames.size() / 2];
  result.worstMs = frames.empty() ? 0 : frames.back();
  result.over16 = int(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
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
  while ((ctrl->items().isEmpty() || ctrl->isLoading()) && loading.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  while (ctrl->items().size() < kSuplPages * kSuplPerPage && loading.elapsed() < 300000) {
    if (!ctrl->isLoading() && !ctrl->isLoadingMore()) runDetached(ctrl->loadMore(screen), QStringLiteral("bench load more"));
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
  auto* phone = qobject_cast<SuppliersPhoneView*>(screen->host()->phoneView());
  if (!phone || ctrl->items().size() != kSuplPages * kSuplPerPage) {
    std::fprintf(stderr, "the page loaded %d suppliers\n", int(ctrl->items().size()));
    return 1;
  }
  CardListView* list = phone->list()->view();
  list->verticalScrollBar()->setSingleStep(kSuplWheelPixels / QApplication::wheelScrollLines());
  const QSize viewSize = list->viewport()->size();
  const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
  // A warm-up pass (glyphs and layouts cached), then the measured one; both stop before the list's
  // load-more distance.
  const int stopShort = list->loadMoreDistance() + 40;
  ScrollResult warm{"warm-up"};
  wheelScroll(list, stopShort, warm);
  settle(40);
  ScrollResult cards{"supplier cards"};
  wheelScroll(list, stopShort, cards);

  // Page 51: the next wheel notch comes within the distance and asks for it.
  QElapsedTimer road;
  QElapsedTimer append;
  double appendMs = -1;
  bool appended = false;
  // From the model starting to take the new rows (the controller has appended them) to the
  // painted frame.
  QObject::connect(list->model(), &QAbstractItemModel::rowsAboutToBeInserted, &app, [&] {
    append.start();
    appended = true;
  });
  road.start();
  while (!ctrl->isLoadingMore() && !appended && road.elapsed() < 5000) {
    wheelOnce(list);
    list->viewport()->repaint();
    QApplication::processEvents();
  }
  while (!appended && road.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 1);
  QApplication::processEvents();
  list->viewport()->repaint();
  appendMs = double(append.nsecsElapsed()) / 1e6;
  const double roadMs = double(road.nsecsElapsed()) / 1e6;
  if (!appended || ctrl->items().size() != (kSuplPages + 1) * kSuplPerPage) {
    std::fprintf(stderr, "page 51 did not arrive (%d suppliers)\n", int(ctrl->items().size()));
    return 1;
  }
  window->hide();

  // The bare view: the same texts and row height, its own model; the append is 20 rows more.
  auto* model = new QStandardItemModel(&app);
  for (int i = 0; i < kSuplPages * kSuplPerPage; ++i)
    model->appendRow(bareRow(supplierCardData(ctrl->items().at(i))));
  QWidget* bareWindow = benchWindow("bare list", QSize(390, 844));
  auto* bareView = new QListView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->setUniformItemSizes(true);
  bareView->setItemDelegate(new BareCardDelegate(rowHeight, bareView));
  bareView->setModel(model);
  bareView->setFixedSize(viewSize);
  bareView->verticalScrollBar()->setSingleStep(kSuplWheelPixels / QApplication::wheelScrollLines());
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  settle(20);
  ScrollResult bare{"bare QListView"};
  wheelScroll(bareView, stopShort, bare);
  QElapsedTimer bareAppend;
  bareAppend.start();
  for (int i = kSuplPages * kSuplPerPage; i < (kSuplPages + 1) * kSuplPerPage; ++i)
    model->appendRow(bareRow(supplierCardData(ctrl->items().at(i))));
  QApplication::processEvents();
  bareView->viewport()->repaint();
  const double bareAppendMs = double(bareAppend.nsecsElapsed()) / 1e6;

  std::printf("%d supplier cards (%d pages through load-more, loaded in %lld ms), list %dx%d (rows %d px), %d px per "
              "wheel notch\n",
              kSuplPages * kSuplPerPage, kSuplPages, loading.elapsed(), viewSize.width(), viewSize.height(), rowHeight,
              kSuplWheelPixels);
  printTableScrollComparison(cards, bare);
  std::printf("append of page 51: rows in -> painted %.2f ms (bare: %.2f ms, %.2fx); wheel notch -> request -> "
              "painted %.1f ms   (target: within one 16 ms frame)\n",
              appendMs, bareAppendMs, bareAppendMs > 0 ? appendMs / bareAppendMs : 0.0, roadMs);
  delete window;
  delete bareWindow;
  return 0;
}
