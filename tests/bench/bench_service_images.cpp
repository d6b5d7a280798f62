// A service's Images tab at 1366 x 768 with 200 images (320 x 240 pictures) served by a fake server
// on 127.0.0.1, the pictures already decoded in the image loader's memory cache. Measured: from the
// images reply leaving the server to the grid painted with every visible picture, each time the
// tab is opened afresh (a new controller, model and delegate): the run's first open, which makes
// the visible tiles from their pictures, and the median and worst of later opens, which find them
// in the shared tile cache; then the frame times while wheel-scrolling the grid from top to
// bottom, the first pass (the other tiles made as they come into view) and a second one. Beside it, in the
// same run, a bare QListView in icon mode over a QStandardItemModel: the same reply fetched and
// parsed, its 200 items given the same decoded pictures as icons, to its paint, and the same
// scroll. Target: no frame over 16 ms, the first paint within 2x the bare view's.
// Not a test: scripts/bench-service-images builds it and runs it under Xvfb.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QIcon>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

#include "app/helpers/detached_task.h"
#include "app/services/network_image_loader.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "card_list_bench.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_images_delegate.h"
#include "screens/admin/services/service_details/widgets/service_images_model.h"
#include "screens/admin/services/service_details/widgets/service_images_tab.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kSvImgBenchImages = 200;
constexpr int kSvImgBenchOpens = 10;
constexpr int kSvImgBenchWarmUps = 2;

QByteArray svImgBenchPicture(int i) {
  QImage image(320, 240, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QString svImgBenchUrl(const QString& api, int i) { return api + QStringLiteral("/files/%1.png").arg(i); }

// Names change with `round`, so each reply really gives the model new tiles.
Json svImgBenchPage(const QString& api, int round) {
  Json rows = Json::array();
  for (int i = 1; i <= kSvImgBenchImages; ++i)
    rows.push_back(Json{{"id", i},
                        {"name", "Photo " + std::to_string(i) + " (" + std::to_string(round) + ").png"},
                        {"url", svImgBenchUrl(api, i).toStdString()},
                        {"is_thumbnail", i == 1}});
  return Json{{"data", Json{{"data", rows}, {"total", kSvImgBenchImages}, {"page", 1}, {"last_page", 1},
                            {"limit", 200}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

class SvImgBenchBareView : public QListView {
 public:
  using QListView::QListView;
  using QAbstractScrollArea::setViewportMargins;
};

void svImgBenchFrames(const char* name, const ScrollResult& r) {
  std::printf("  %-34s %3d frames  median %6.2f ms  worst %6.2f ms (cpu %6.2f)  over 16 ms: %d\n", name, r.frames,
              r.medianMs, r.worstMs, r.worstCpuMs, r.over16);
}

}  // namespace

int main(int argc, char** argv) {
  PaintWatchApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  NetworkImageLoader::instance()->setCacheDirectory(folder.filePath(QStringLiteral("images")));
  QElapsedTimer clock;
  clock.start();
  app.clock = &clock;
  qint64 replyLeftNs = -1;
  int served = 0;
  const QString api = server.apiUrl();
  auto answer = [&](const RecordedRequest&) {
    Json page = svImgBenchPage(api, served++);
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, std::move(page));
  };
  server.on("POST", "/admin/7/services/9/images/search").respond(answer);
  server.on("POST", "/bare/images/search").respond(answer);
  server.on("GET", "/admin/7/services/9").reply(200, Json{{"data", Json{{"service", Json{{"id", 9}, {"name", "Haircut"}}}}}});
  for (int i = 1; i <= kSvImgBenchImages; ++i)
    server.on("GET", "/files/" + QByteArray::number(i) + ".png").replyRaw(200, svImgBenchPicture(i), "image/png");
  signInBenchAdmin(7);
  settle();

  // The warm image cache: every picture downloaded and decoded once.
  QObject warm;
  int decoded = 0;
  for (int i = 1; i <= kSvImgBenchImages; ++i)
    NetworkImageLoader::instance()->load(QUrl(svImgBenchUrl(api, i)), &warm, [&](const QImage& image) {
      if (!image.isNull()) ++decoded;
    });
  if (!waitUntil([&] { return decoded == kSvImgBenchImages; }, 30'000'000'000LL, clock)) {
    std::fprintf(stderr, "only %d of the pictures arrived\n", decoded);
    return 1;
  }
  const int downloads = NetworkImageLoader::instance()->requestsStarted();

  QWidget* window = benchWindow("service images tab", QSize(1366, 768));
  window->show();
  MsSamples opens;
  MsSamples toModel;
  double firstOpenMs = -1;  // the run's first open: every visible tile made from its picture
  ServiceImagesTab* tab = nullptr;
  for (int i = -kSvImgBenchWarmUps; i < kSvImgBenchOpens; ++i) {
    if (tab) delete tab->findChild<ServiceDetailsController*>(QString(), Qt::FindDirectChildrenOnly);
    delete tab;
    auto* ctrl = new ServiceDetailsController(QStringLiteral("9"));
    tab = new ServiceImagesTab(ctrl, true, window);
    ctrl->setParent(tab);
    window->layout()->addWidget(tab);
    tab->show();
    runDetached(ctrl->init(QPointer<QObject>(tab)), QStringLiteral("bench details"));
    if (!waitUntil([&] { return ctrl->service().has_value(); }, 10'000'000'000LL, clock)) {
      std::fprintf(stderr, "the service did not load\n");
      return 1;
    }
    settle(10);
    replyLeftNs = -1;
    double modelMs = 0;
    const double ms = measureReplyToPaint(app, replyLeftNs, tab->view(), kSvImgBenchImages + 1, [&] {
      runDetached(ctrl->loadTab(ServiceDetailsController::imagesTab), QStringLiteral("bench images"));
    }, &modelMs);
    if (ms < 0 || tab->shownState() != QStringLiteral("grid")) {
      std::fprintf(stderr, "open %d was not painted after its reply\n", i);
      return 1;
    }
    if (firstOpenMs < 0) firstOpenMs = ms;
    if (i >= 0) {
      opens.ms.push_back(ms);
      toModel.ms.push_back(modelMs);
    }
    settle(5);
  }
  ServiceImagesView* view = tab->view();
  setWheelNotch(view);
  ScrollResult firstPass{"first pass"};
  wheelScroll(view, 0, firstPass);
  ScrollResult secondPass{"second pass"};
  wheelScroll(view, 0, secondPass);
  const int side = tab->delegate()->tileSide();
  const auto repaintMs = [](QAbstractItemView* v) {
    QElapsedTimer paint;
    paint.start();
    for (int i = 0; i < 20; ++i) v->viewport()->repaint();
    return double(paint.nsecsElapsed()) / 20e6;
  };
  const double tabRepaintMs = repaintMs(view);
  const QSize viewSize = view->size();
  // The tab's insets (icon mode centres each tile in its cell).
  const QMargins margins(ServiceImagesView::inset - ServiceImagesView::gap / 2, ServiceImagesView::inset,
                         ServiceImagesView::inset - ServiceImagesView::gap / 2,
                         ServiceImagesView::inset - ServiceImagesView::gap);
  const bool noNewDownloads = NetworkImageLoader::instance()->requestsStarted() == downloads;
  window->hide();

  // The bare view: the same reply fetched and parsed, the same decoded pictures as icons.
  QWidget* bareWindow = benchWindow("bare icon view", QSize(1366, 768));
  auto* bare = new SvImgBenchBareView(bareWindow);
  bare->setViewMode(QListView::IconMode);
  bare->setMovement(QListView::Static);
  bare->setResizeMode(QListView::Adjust);
  bare->setUniformItemSizes(true);
  bare->setFrameShape(QFrame::NoFrame);
  bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bare->setViewportMargins(margins);
  bare->setIconSize(QSize(side, side));
  bare->setGridSize(QSize(side + ServiceImagesView::gap, side + ServiceImagesView::gap));
  auto* model = new QStandardItemModel(bare);
  bare->setModel(model);
  bareWindow->layout()->addWidget(bare);
  bareWindow->show();
  settle(10);
  QNetworkAccessManager network;
  MsSamples bareOpens;
  for (int i = -kSvImgBenchWarmUps; i < kSvImgBenchOpens; ++i) {
    replyLeftNs = -1;
    const double ms = measureReplyToPaint(app, replyLeftNs, bare, kSvImgBenchImages + 1, [&] {
      QNetworkRequest request(QUrl(api + QStringLiteral("/bare/images/search")));
      request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
      QNetworkReply* reply = network.post(request, QByteArray(R"({"page":1,"limit":200})"));
      QObject::connect(reply, &QNetworkReply::finished, model, [reply, model] {
        reply->deleteLater();
        const Json page = Json::parse(reply->readAll().toStdString());
        QList<QStandardItem*> items{new QStandardItem(QStringLiteral("Add Image"))};
        for (const Json& row : page["data"]["data"]) {
          const ProductImage image = ProductImage::fromJson(row);
          const QImage picture = NetworkImageLoader::instance()->cached(QUrl(image.completeUrl()));
          items << new QStandardItem(QIcon(QPixmap::fromImage(picture)), QString());
        }
        model->clear();
        for (QStandardItem* item : items) model->appendRow(item);
      });
    });
    if (ms < 0) {
      std::fprintf(stderr, "bare open %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) bareOpens.ms.push_back(ms);
    settle(5);
  }
  const double bareRepaintMs = repaintMs(bare);
  setWheelNotch(bare);
  ScrollResult bareFirst{"bare first pass"};
  wheelScroll(bare, 0, bareFirst);
  ScrollResult bareSecond{"bare second pass"};
  wheelScroll(bare, 0, bareSecond);
  bareWindow->hide();

  std::printf("Images tab, %d images (+ the add tile) at %dx%d, tiles %d px, warm image cache%s\n", kSvImgBenchImages,
              viewSize.width(), viewSize.height(), side, noNewDownloads ? "" : " (BUT pictures were fetched again)");
  std::printf("  reply -> painted grid, first open:  %6.2f ms  (the visible tiles made from their pictures)\n",
              firstOpenMs);
  std::printf("  reply -> painted grid, %d opens:   median %6.2f ms  worst %6.2f ms  (to the model %6.2f ms;"
              " tiles made before)\n",
              kSvImgBenchOpens, opens.median(), opens.worst(), toModel.median());
  std::printf("  bare icon view, %d opens:          median %6.2f ms  worst %6.2f ms\n", kSvImgBenchOpens,
              bareOpens.median(), bareOpens.worst());
  const double ratio = bareOpens.median() > 0 ? opens.median() / bareOpens.median() : 0;
  std::printf("  first paint %.2fx the bare view's (target within 2x)\n", ratio);
  std::printf("  one repaint of the whole viewport:  tab %6.2f ms  bare %6.2f ms\n", tabRepaintMs, bareRepaintMs);
  svImgBenchFrames("tab, wheel scroll, first pass", firstPass);
  svImgBenchFrames("tab, wheel scroll, second pass", secondPass);
  svImgBenchFrames("bare, wheel scroll, first pass", bareFirst);
  svImgBenchFrames("bare, wheel scroll, second pass", bareSecond);
  std::printf("  first open %.2fx the bare view's median\n", bareOpens.median() > 0 ? firstOpenMs / bareOpens.median() : 0);
  const bool met = ratio <= 2.0 && firstPass.over16 == 0 && secondPass.over16 == 0;
  std::printf("  target %s\n", met ? "met" : "NOT met");
  delete window;
  delete bareWindow;
  return 0;
}
