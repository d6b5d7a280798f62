// A service's Images tab against the fake REST server, through the real details controller.
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_images_delegate.h"
#include "screens/admin/services/service_details/widgets/service_images_model.h"
#include "screens/admin/services/service_details/widgets/service_images_tab.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/file_picker.h"
#include "app/services/network_image_loader.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/toaster.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Drives the Images tab of a service details screen end to end: HTTP replies are scripted on a
// fake server, the tab runs on its real controller, and the results are read back from the model,
// the painted tiles and the recorded requests. Each test builds its own SvImgEnv, scripts the
// image search reply, and only then calls open(), which creates the controller and the tab and
// starts the load. Registering a route again later changes the reply for the next request, while
// the hit count for that route keeps growing. The file picker, image loader and toaster are shared
// by the whole process, so the tests set or reset them explicitly.
const QByteArray kSvImgService = "/admin/5/services/9";
const QByteArray kSvImgSearch = "/admin/5/services/9/images/search";
const QByteArray kSvImgUpload = "/admin/5/services/9/images";

// Encodes a plain one-colour picture in memory. The bytes are real PNG data, so they work both as
// a served body and as the content of a file to upload.
QByteArray svImgPng(QColor color, QSize size = {40, 30}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Wraps the images in a single-page reply: three images give total 3 on page 1 of 1. The list sits
// under data inside an outer data object, and both page flags are false, so nothing announces a
// further page.
Json svImgPage(const Json& images) {
  return Json{{"data", Json{{"data", images}, {"total", images.size()}, {"page", 1}, {"last_page", 1}, {"limit", 200},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Stands in for the system file dialog. An empty path acts as a cancelled dialog, and the counter
// goes up on a cancel too, so a test can tell "asked and cancelled" from "never asked".
class SvImgPicker : public FilePicker {
 public:
  QString path;
  int asked = 0;
  QCoro::Task<std::optional<QString>> openImageFile() override {
    ++asked;
    const QString chosen = path;
    if (chosen.isEmpty()) co_return std::nullopt;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

// A signed-in role with store 5, the fake server with service 9, a fresh image cache, and a shown
// window holding the tab over its own controller.
struct SvImgEnv {
  // Member order matters: members are destroyed in reverse, so the window goes first and takes its
  // children, the tab and the controller, with it while the server, the sign-in and the cache
  // folder still exist.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QTemporaryDir cache;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Both pointers stay null until open() runs, and the window owns the objects as their parent.
  // The helpers below that go through the tab must not be called before open().
  ServiceDetailsController* ctrl = nullptr;
  ServiceImagesTab* tab = nullptr;

  explicit SvImgEnv(const QString& role = QStringLiteral("admin")) {
    // The API address is switched to the fake server before the sign-in and the controller are
    // created, so they do not start out with another one.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    // Id 5 has to match the 5 in the request paths at the top of the file, and the service id 9
    // given to the controller has to match the 9.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // The loader is one shared instance and the tests reuse names such as /files/1.png. A new disk
    // folder and an emptied memory cache keep a picture from an earlier test from being shown in
    // this one.
    NetworkImageLoader::instance()->setCacheDirectory(cache.path());
    NetworkImageLoader::instance()->clearMemoryCache();
    // The history is shared too; without this a test reading the last toast could find one left by
    // an earlier test.
    Toaster::clearHistory();
    // Every test needs this reply because open() loads the service details first; a test only has
    // to script the images.
    server.on("GET", kSvImgService).reply(200, Json{{"data", Json{{"service", Json{{"id", 9}, {"name", "Haircut"}}}}}});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }

  // An image served by the fake server ("" url: none), its picture at "/files/<id>.png".
  Json image(int id, const QString& name, bool thumbnail = false, bool withUrl = true) {
    Json json{{"id", id}, {"name", name.toStdString()}, {"is_thumbnail", thumbnail}};
    // Without a URL the key is left out of the object altogether. The address is built from the
    // id, so image(2, ...) points at the path that servePicture(2, ...) answers.
    if (withUrl) json["url"] = (server.apiUrl() + QStringLiteral("/files/%1.png").arg(id)).toStdString();
    return json;
  }
  void servePicture(int id, const QByteArray& body) {
    server.on("GET", "/files/" + QByteArray::number(id) + ".png").replyRaw(200, body, "image/png");
  }

  // Opens the tab and loads the details and the images (waiting when `wait`).
  void open(bool editor, QSize size = {800, 600}, bool wait = true) {
    // The size is set before the window is shown, so the first layout already uses the width under
    // test.
    window->resize(size);
    ctrl = new ServiceDetailsController(QStringLiteral("9"), window.get());
    tab = new ServiceImagesTab(ctrl, editor, window.get());
    window->layout()->addWidget(tab);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
    // The details must be loaded before the images are requested. The image load then runs
    // detached, which lets open() return while it is still in progress when wait is false.
    QVERIFY(awaitTask(ctrl->init(tab)).finished);
    runDetached(ctrl->loadTab(ServiceDetailsController::imagesTab), QStringLiteral("test images"));
    if (wait) QTRY_VERIFY(!ctrl->isLoadingImages());
    // Lets the event loop run briefly so that pending layout and paint events are handled before a
    // test reads geometry or clicks.
    QTest::qWait(20);
  }
  ServiceImagesModel* model() const { return tab->model(); }
  // The rectangle is in viewport coordinates, as mouse events sent to the viewport need. It moves
  // with scrolling, so fetch it again after a scroll.
  QRect tileRect(int row) const { return tab->view()->visualRect(model()->index(row)); }
  void clickTile(int row) const {
    // Clicks 20 px in from the corner, which is inside a tile because the layout test requires a
    // side above 40.
    const QRect rect = tileRect(row);
    QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(20, 20));
  }
  // Null when no viewer is open, which the tap test uses as its proof that nothing happened.
  ZoomableImageViewer* viewer() const { return window->findChild<ZoomableImageViewer*>(); }
  // Turns the rows into a short readable list: "+" for the add tile, otherwise the name, with "*"
  // after a thumbnail. An add tile followed by the thumbnail front.png gives {"+", "front.png*"},
  // so one comparison covers order, kind and badge flag.
  QStringList names() const {
    QStringList all;
    for (int row = 0; row < model()->rowCount(); ++row)
      all << (model()->kindAt(row) == ServiceImagesModel::Kind::add
                  ? QStringLiteral("+")
                  : model()->index(row).data(ServiceImagesModel::nameRole).toString() +
                        (model()->index(row).data(ServiceImagesModel::thumbnailRole).toBool() ? QStringLiteral("*")
                                                                                               : QString()));
    return all;
  }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TstServiceImagesTab : public QObject {
  Q_OBJECT

 private slots:
  void skeletonWhileTheFirstLoadRuns() {
    SvImgEnv env;
    // The 400 ms delay keeps the load running long enough to inspect the skeleton and tap a tile
    // before the images arrive.
    env.server.on("POST", kSvImgSearch).reply(200, svImgPage(Json::array({env.image(1, "front.png")})))
        .delay(std::chrono::milliseconds(400));
    // Passing false for wait is essential here: otherwise open() would return only after the load
    // had ended and the skeleton was gone.
    env.open(true, {800, 600}, false);
    QTRY_COMPARE(env.tab->shownState(), QStringLiteral("skeleton"));
    // An exact count also shows that the add tile is not there yet, although the tab is opened for
    // an editor.
    QCOMPARE(env.model()->rowCount(), ServiceImagesModel::placeholderCount);
    QCOMPARE(env.model()->kindAt(0), ServiceImagesModel::Kind::placeholder);
    QVERIFY(!env.tab->gridPull()->isEnabled());
    // A placeholder tile is no add tile: a tap asks for no file.
    SvImgPicker picker;
    FilePicker::setCurrent(&picker);
    env.clickTile(0);
    // That nothing happens cannot be polled for, so the test gives a wrongly started picker a
    // moment to be asked before it checks the count.
    QTest::qWait(20);
    QCOMPARE(picker.asked, 0);
    FilePicker::setCurrent(nullptr);
    QTRY_COMPARE(env.tab->shownState(), QStringLiteral("grid"));
    QCOMPARE(env.names(), (QStringList{"+", "front.png"}));
    QVERIFY(env.tab->gridPull()->isEnabled());
  }

  // A failed load must show the error block, and its retry button must send a second request that
  // leads to the grid.
  void errorBlockRetriesWithANewRequest() {
    SvImgEnv env;
    env.server.on("POST", kSvImgSearch).reply(500, Json{{"message", "Boom"}});
    env.open(true);
    QCOMPARE(env.tab->shownState(), QStringLiteral("error"));
    QWidget* error = env.tab->errorBlock();
    QVERIFY(error && error->isVisible());
    QStringList texts;
    for (QLabel* label : error->findChildren<QLabel*>()) texts << label->text();
    QVERIFY2(texts.contains(ServiceDetailsController::kImagesFailed), qPrintable(texts.join('|')));
    // One hit shows that the failure was not retried on its own; the second hit below can then
    // only come from the button.
    QCOMPARE(env.server.hits("POST", kSvImgSearch), 1);

    // The good reply has to be in place before the click, since the retry sends its request from
    // there.
    env.server.on("POST", kSvImgSearch).reply(200, svImgPage(Json::array({env.image(1, "front.png")})));
    auto* retry = error->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(env.tab->shownState(), QStringLiteral("grid"));
    QCOMPARE(env.server.hits("POST", kSvImgSearch), 2);
    QCOMPARE(env.names(), (QStringList{"+", "front.png"}));
    // Polled because the block may outlive the switch to the grid for a moment; the pointer has to
    // become null, not just hidden.
    QTRY_VERIFY(!env.tab->errorBlock());
  }

  // The role decides who is signed in, while editor is handed to the tab separately, so a new row
  // has to set both consistently.
  void tilesByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("withImages");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("tiles");
    // This is the order in which the reply lists the images, with ids 3, 1, 2. The thumbnail is in
    // the middle, so moving it to the front or sorting by id would fail the comparison.
    const QStringList served{"back.png", "front.png*", "side.png"};
    QTest::newRow("reader, no images") << "cashier" << false << false << "empty" << QStringList{};
    QTest::newRow("editor, no images") << "admin" << true << false << "grid" << QStringList{"+"};
    QTest::newRow("reader, images") << "cashier" << false << true << "grid" << served;
    QTest::newRow("editor, images") << "manager" << true << true << "grid" << (QStringList{"+"} + served);
  }
  void tilesByRole() {
    QFETCH(QString, role);
    QFETCH(bool, editor);
    QFETCH(bool, withImages);
    QFETCH(QString, state);
    QFETCH(QStringList, tiles);
    SvImgEnv env(role);
    const Json images = withImages ? Json::array({env.image(3, "back.png"), env.image(1, "front.png", true),
                                                  env.image(2, "side.png")})
                                   : Json::array();
    env.server.on("POST", kSvImgSearch).reply(200, svImgPage(images));
    env.open(editor);
    QCOMPARE(env.tab->shownState(), state);
    // Only a reader gets the empty text. An editor without images still has the add tile, so that
    // case stays in the grid state with one tile.
    if (state == QStringLiteral("empty")) {
      auto* text = env.tab->findChild<QLabel*>(QStringLiteral("service_images_empty_text"));
      QVERIFY(text && text->isVisible());
      QCOMPARE(text->text(), QStringLiteral("No images found."));
      QVERIFY(env.tab->emptyPull()->isEnabled());
      return;
    }
    QCOMPARE(env.names(), tiles);
  }

  void tilesAreSquareAtMost120AndTwelveApart_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("desktop") << 800;
    QTest::newRow("phone") << 390;
    QTest::newRow("narrow") << 200;
  }
  // Checks the grid by comparing each tile with the one before it, so no column count is written
  // down for the three widths. As an example of the sums, six tiles of 118 px and five gaps of 12
  // take 768 px, exactly what 800 px leaves between two insets of 16.
  void tilesAreSquareAtMost120AndTwelveApart() {
    QFETCH(int, width);
    SvImgEnv env;
    Json images = Json::array();
    // Thirty images and the add tile make 31 rows, enough to wrap at each width and to overflow a
    // height of 500.
    for (int id = 1; id <= 30; ++id) images.push_back(env.image(id, QStringLiteral("p%1.png").arg(id), id == 1));
    env.server.on("POST", kSvImgSearch).reply(200, svImgPage(images));
    env.open(true, {width, 500});
    ServiceImagesView* view = env.tab->view();
    const int side = env.tab->delegate()->tileSide();
    QVERIFY2(side <= 120 && side > 40, qPrintable(QString::number(side)));
    // The first tile 16 px in from the tab's top left; the rest 12 px apart in both directions.
    const QRect first = env.tileRect(0);
    // Mapped into the tab's coordinates because the inset is measured from the tab's edge,
    // wherever the viewport itself begins.
    QCOMPARE(view->viewport()->mapTo(env.tab, first.topLeft()), QPoint(16, 16));
    int columns = 0;
    for (int row = 1; row < env.model()->rowCount(); ++row) {
      const QRect prev = env.tileRect(row - 1);
      const QRect rect = env.tileRect(row);
      // An equal top means the same line, so only the horizontal step is checked. A new top means
      // the line wrapped: the tile must return to the first column and sit one step lower.
      if (rect.top() == prev.top()) {
        QCOMPARE(rect.left() - prev.left(), side + 12);
      } else {
        // Recorded at the first wrap only. Rows count from 0, so if row 6 is the first on the
        // second line, the first line held rows 0 to 5, which is 6 columns.
        if (!columns) columns = row;
        QCOMPARE(rect.left(), first.left());
        QCOMPARE(rect.top() - prev.top(), side + 12);
      }
    }
    // Zero would mean the tiles never wrapped, and the next step would then ask for row -1.
    QVERIFY(columns > 0);
    // The last column ends within the right inset, and a wider tile would not have fitted more.
    const int lastRight = view->viewport()->mapTo(env.tab, env.tileRect(columns - 1).topLeft()).x() + side;
    QVERIFY2(lastRight <= env.tab->width() - 16, qPrintable(QStringLiteral("%1 of %2").arg(lastRight).arg(env.tab->width())));
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    // Wheel scroll reaches the end.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QVERIFY(view->viewport()->rect().intersects(env.tileRect(env.model()->rowCount() - 1)));
  }

  void picturesBadgeAndBrokenImagePainted() {
    SvImgEnv env;
    // Three times as wide as high: red, green, blue thirds; the tile shows the middle square.
    QImage thirds(600, 200, QImage::Format_RGB32);
    thirds.fill(Qt::red);
    for (int y = 0; y < 200; ++y)
      for (int x = 200; x < 600; ++x) thirds.setPixelColor(x, y, x < 400 ? QColor(Qt::green) : QColor(Qt::blue));
    QByteArray thirdsPng;
    QBuffer thirdsBuffer(&thirdsPng);
    thirdsBuffer.open(QIODevice::WriteOnly);
    thirds.save(&thirdsBuffer, "PNG");
    env.servePicture(1, thirdsPng);
    // The status and content type claim a good picture but the body cannot be decoded, so the
    // failed state has to come from decoding and not from the HTTP reply.
    env.server.on("GET", "/files/2.png").replyRaw(200, "not a picture", "image/png");
    env.server.on("POST", kSvImgSearch)
        .reply(200, svImgPage(Json::array({env.image(1, "front.png", true), env.image(2, "broken.png"),
                                           env.image(4, "none.png", false, false)})));
    env.open(false);
    ServiceImagesDelegate* delegate = env.tab->delegate();
    // The addresses are read from the model, so the state is looked up under the same string the
    // tiles use.
    const QString good = env.model()->index(0).data(ServiceImagesModel::urlRole).toString();
    const QString bad = env.model()->index(1).data(ServiceImagesModel::urlRole).toString();
    QTRY_COMPARE(delegate->pictureState(good), ServiceImagesDelegate::Picture::shown);
    QTRY_COMPARE(delegate->pictureState(bad), ServiceImagesDelegate::Picture::failed);
    QCOMPARE(delegate->pictureState(QString()), ServiceImagesDelegate::Picture::none);
    env.tab->view()->clearFocus();  // no focus ring over the tiles' corners
    QTest::qWait(50);
    const QImage shot = env.tab->view()->viewport()->grab().toImage();
    // A grab is in device pixels while tile rectangles are in logical ones. At a ratio of 2 the
    // point (10, 10) is read from pixel (20, 20).
    const qreal dpr = shot.devicePixelRatio();
    const auto pixel = [&](QPoint at) { return shot.pixelColor((QPointF(at) * dpr).toPoint()); };
    const QRect goodTile = env.tileRect(0);
    const QRect badTile = env.tileRect(1);
    // The picture's middle square covers its tile, edge to edge; the badge sits at its top left in
    // the primary colour.
    QCOMPARE(pixel(goodTile.center() + QPoint(0, goodTile.height() / 4)), QColor(Qt::green));
    QCOMPARE(pixel(QPoint(goodTile.left() + 1, goodTile.center().y())), QColor(Qt::green));
    QCOMPARE(pixel(QPoint(goodTile.left() + goodTile.width() - 2, goodTile.center().y())), QColor(Qt::green));
    const QRect badge = delegate->badgeRect(QRectF(goodTile)).toRect();
    QCOMPARE(badge.topLeft() - goodTile.topLeft(), QPoint(6, 6));
    QVERIFY(pixel(badge.topLeft() + QPoint(3, badge.height() / 2)).red() < 128);
    // The broken one stays grey, the no-URL one too, and neither carries a badge.
    QVERIFY(pixel(badTile.topLeft() + QPoint(16, 16)) != QColor(Qt::green));
    // Compares the same spot near the bottom left of both tiles, so a failed picture and a missing
    // address must look alike there without the test naming a colour.
    QCOMPARE(pixel(badTile.topLeft() + QPoint(10, badTile.height() - 10)),
             pixel(env.tileRect(2).topLeft() + QPoint(10, env.tileRect(2).height() - 10)));
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    Screenshots{QStringLiteral("service-images")}.grab(env.window.get(), QStringLiteral("tiles"), {800, 600}, false);

    // A pull asks again for the pictures that failed.
    env.servePicture(2, svImgPng(Qt::blue));
    QVERIFY(awaitTask(env.tab->gridPull()->run()).finished);
    // Polled separately because the picture may still be loading when the pull itself has
    // finished.
    QTRY_COMPARE(delegate->pictureState(bad), ServiceImagesDelegate::Picture::shown);
  }

  // Follows one upload from the tap on the add tile to the reloaded list, and checks that further
  // taps during the upload are ignored.
  void addTileUploadsAndReloadsBothTabs() {
    QTemporaryDir dir;
    // The picker hands back only a path, so a real file with real picture data has to exist for
    // the upload to read.
    const QString path = dir.filePath(QStringLiteral("cut.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(svImgPng(Qt::blue));
    file.close();
    SvImgPicker picker;
    picker.path = path;
    FilePicker::setCurrent(&picker);
    SvImgEnv env;
    env.server.on("POST", kSvImgSearch).reply(200, svImgPage(Json::array({env.image(1, "front.png", true)})));
    env.open(true);
    // The 300 ms delay holds the upload open while the test tries a second tap and a key press.
    env.server.on("POST", kSvImgUpload)
        .reply(200, Json{{"data", Json{{"image", env.image(5, "cut.png", true)}}}})
        .delay(std::chrono::milliseconds(300));
    // Registered after open() has loaded the old list, so only the reload gets this one. The
    // thumbnail flag moves from front.png to cut.png in it, which makes the reload visible in the
    // names.
    env.server.on("POST", kSvImgSearch)
        .reply(200, svImgPage(Json::array({env.image(1, "front.png"), env.image(5, "cut.png", true)})));
    env.clickTile(0);
    // While it uploads the add tile spins and takes no tap.
    QTRY_VERIFY(env.model()->index(0).data(ServiceImagesModel::uploadingRole).toBool());
    env.clickTile(0);
    QTest::keyClick(env.tab->view(), Qt::Key_Space);
    QTRY_VERIFY(!env.ctrl->isUploadingImage());
    // Three attempts were made, two taps and one Space, yet the picker was asked once and one
    // upload was sent.
    QCOMPARE(picker.asked, 1);
    QCOMPARE(env.server.hits("POST", kSvImgUpload), 1);
    RecordedRequest upload;
    for (const RecordedRequest& request : env.server.requests())
      if (request.path == kSvImgUpload) upload = request;
    const QList<RecordedRequest::Part> parts = upload.multipartParts();
    QStringList fields;
    // A file part is listed by its file name and a plain part by its body, giving entries such as
    // "image=cut.png" and "is_thumbnail=true" without binary data in a failure message.
    for (const auto& part : parts) fields << part.name + '=' + (part.fileName.isEmpty() ? QString(part.body) : part.fileName);
    QVERIFY2(fields.contains("is_thumbnail=true") && fields.contains("image=cut.png"), qPrintable(fields.join('|')));
    // Two hits on each route: the first from open(), the second from the reload after the upload.
    QCOMPARE(env.server.hits("GET", kSvImgService), 2);
    QCOMPARE(env.server.hits("POST", kSvImgSearch), 2);
    QCOMPARE(env.names(), (QStringList{"+", "front.png", "cut.png*"}));
    QVERIFY(!env.model()->index(0).data(ServiceImagesModel::uploadingRole).toBool());
    // Checked first because calling last() on an empty list is not allowed.
    QVERIFY(Toaster::history().size() >= 1);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Service image updated"));
    FilePicker::setCurrent(nullptr);
  }

  void tapsOpenTheViewerOnlyForTilesWithAnAddress() {
    SvImgEnv env;
    env.servePicture(1, svImgPng(Qt::red));
    env.server.on("POST", kSvImgSearch)
        .reply(200, svImgPage(Json::array({env.image(1, "front.png"), env.image(4, "none.png", false, false)})));
    env.open(false);
    QCOMPARE(env.names(), (QStringList{"front.png", "none.png"}));
    QWidget* viewport = env.tab->view()->viewport();
    // The pointer: a hand over a picture, the plain one over the tile without an address.
    QTest::mouseMove(viewport, env.tileRect(0).center());
    QTRY_COMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(viewport, env.tileRect(1).center());
    QTRY_COMPARE(viewport->cursor().shape(), Qt::ArrowCursor);

    // The tile without an address is tapped first, while no viewer exists, so finding none
    // afterwards is proof that the tap did nothing.
    env.clickTile(1);
    QTest::qWait(50);
    QVERIFY(!env.viewer());
    env.clickTile(0);
    QTRY_VERIFY(env.viewer());
    QCOMPARE(env.viewer()->title(), QStringLiteral("front.png"));
  }

  // Space on the add tile must ask for a file and Return on a picture must open the viewer, just
  // as a click does. The arrow key moves between the two.
  void keyboardActsAsATap() {
    SvImgPicker picker;  // cancelled: the add tile asks and nothing is sent
    FilePicker::setCurrent(&picker);
    SvImgEnv env;
    env.servePicture(1, svImgPng(Qt::red));
    env.server.on("POST", kSvImgSearch).reply(200, svImgPage(Json::array({env.image(1, "front.png")})));
    env.open(true);
    QCOMPARE(env.tab->accessibleName(), QStringLiteral("Service images"));
    ServiceImagesView* view = env.tab->findChild<ServiceImagesView*>(QStringLiteral("service_images_view"));
    QVERIFY(view);
    // Keyboard focus needs an active window, so the test waits for activation before it gives the
    // view focus.
    env.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(env.window.get()));
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    // Starts from the add tile explicitly, whatever focusing the view made current; the Right key
    // below then has to land on row 1.
    view->setCurrentIndex(env.model()->index(0));
    QTest::keyClick(view, Qt::Key_Space);
    QTRY_COMPARE(picker.asked, 1);
    // The picker has no path here and reports a cancel, which must end the action without a
    // request.
    QCOMPARE(env.server.hits("POST", kSvImgUpload), 0);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex().row(), 1);
    // Waits for the picture so that the screenshot shows it loaded and not a tile still waiting.
    QTRY_COMPARE(env.tab->delegate()->pictureState(env.model()->index(1).data(ServiceImagesModel::urlRole).toString()),
                 ServiceImagesDelegate::Picture::shown);
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    Screenshots{QStringLiteral("service-images")}.grab(env.window.get(), QStringLiteral("editor"), {800, 600}, false);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(env.viewer());
    QCOMPARE(env.viewer()->title(), QStringLiteral("front.png"));
    FilePicker::setCurrent(nullptr);
  }
};

// The test class is declared in this source file and uses Q_OBJECT, so its generated moc code has
// to be included here, after the class.
TAVORO_TEST_MAIN(TstServiceImagesTab)
#include "tst_service_images_tab.moc"
