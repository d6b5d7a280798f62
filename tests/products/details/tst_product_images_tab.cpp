// The product page's "Images" tab against the fake backend: the grid after an upload picked
// through the file picker (a second tap while it runs does nothing), the thumbnail badge and the
// delete confirmation, the skeleton sizes, the error block, and what other roles see.
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "products/details/product_tab_test_env.h"
#include "test_registry.h"

#include "app/helpers/file_picker.h"
#include "screens/admin/products/product_details/widgets/product_images_tab.h"
#include "widgets/shared/skeleton_placeholder.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Listing posts to this path, uploading posts to the one below, and deleting adds the image id to
// the upload path, as in ".../images/5".
const QByteArray kImagesSearch = kProductTabBase + "/images/search";
const QByteArray kImagesUpload = kProductTabBase + "/images";

Json imagesRow(int id, const char* url, bool thumbnail = false) {
  return Json{{"id", id}, {"name", "photo"}, {"url", url}, {"is_thumbnail", thumbnail}};
}

// Hands out the one file it was given.
class ImagesTabFilePicker : public FilePicker {
 public:
  QString path;
  // Counts the openings, so a test can prove that a refused upload did not even ask for a file.
  int opened = 0;
  QCoro::Task<std::optional<QString>> openImageFile() override {
    ++opened;
    const QString chosen = path;
    co_return chosen;
  }
  // An empty result is what a cancelled dialog gives; no test here saves a file.
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

}  // namespace

class ProductImagesTabTest : public QObject {
  Q_OBJECT

 private slots:
  // The picker registered by the upload test is a local variable. Clearing it here, after the test
  // function has returned, also covers an early return from a failed check, so no pointer to a
  // dead picker remains.
  void cleanup() { FilePicker::setCurrent(nullptr); }

  void anUploadShowsTheNewImageAndASecondTapDoesNothing() {
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    env.server.on("POST", kImagesSearch).reply(200, productTabPage(Json::array({imagesRow(5, "https://cdn.test/a.png", true)})));
    // The delay keeps the upload running long enough for the second tap and the direct call to
    // meet it.
    env.server.on("POST", kImagesUpload)
        .reply(200, Json{{"data", Json{{"image", imagesRow(6, "https://cdn.test/b.png", true)}}}})
        .delay(std::chrono::milliseconds(400));
    QTemporaryDir folder;
    ImagesTabFilePicker picker;
    // A real file is written because the upload reads it, and its name is expected again in the
    // multipart body.
    picker.path = folder.filePath(QStringLiteral("back.png"));
    QFile file(picker.path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    file.close();
    FilePicker::setCurrent(&picker);

    auto* tab = env.open(new ProductImagesTab(env.controller), ProductDetailsController::imagesTab);
    QTRY_COMPARE(tab->shownState(), QStringLiteral("grid"));
    QCOMPARE(tab->imageTiles().size(), 1);
    QVERIFY(tab->addTile());
    QVERIFY(tab->grid()->tileSide() <= 120);
    QVERIFY(tab->imageTiles().first()->badge());
    QVERIFY(tab->imageTiles().first()->deleteButton());
    // On a 120 px tile the badge and the delete button both show whole, once the tile's layout
    // has settled (on a busy machine it lands a few turns after the tile gets its width).
    QTRY_VERIFY(tab->imageTiles().first()->width() > 0);
    QTRY_VERIFY(!tab->imageTiles().first()->badge()->geometry().intersects(
        tab->imageTiles().first()->deleteButton()->geometry()));
    QTRY_VERIFY(tab->imageTiles().first()->rect().contains(tab->imageTiles().first()->badge()->geometry()));

    // The server lists both images once the upload is in.
    env.server.on("POST", kImagesSearch)
        .reply(200, productTabPage(Json::array({imagesRow(5, "https://cdn.test/a.png"),
                                                imagesRow(6, "https://cdn.test/b.png", true)})));
    QTest::mouseClick(tab->addTile(), Qt::LeftButton);
    QTRY_VERIFY(env.controller->isUploadingImage());
    // The add tile is fetched again on each try, because the grid may rebuild its tiles when the
    // upload state changes.
    QTRY_VERIFY(tab->addTile() && !tab->addTile()->isEnabled());
    QTest::mouseClick(tab->addTile(), Qt::LeftButton);
    // Also past the hidden tile: the controller refuses a second upload.
    awaitTask(env.controller->pickAndUploadProductImage(QPointer<QWidget>(tab)), std::chrono::milliseconds(50));
    QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isUploadingImage(), 5000);
    // One upload and one opened dialog after three attempts: the second call is turned down before
    // the picker is reached.
    QCOMPARE(env.server.hits("POST", kImagesUpload), 1);
    QCOMPARE(picker.opened, 1);
    const QList<RecordedRequest::Part> parts = env.sentTo("POST", kImagesUpload).first().multipartParts();
    // The file is the second part and carries the field name "image" together with its file name
    // without the folder.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[1].name, QStringLiteral("image"));
    QCOMPARE(parts[1].fileName, QStringLiteral("back.png"));

    QTRY_COMPARE(tab->imageTiles().size(), 2);
    // The badge follows the reloaded list: image 5 had it before and has lost it to image 6.
    QVERIFY(!tab->imageTiles().at(0)->badge());
    QVERIFY(tab->imageTiles().at(1)->badge());
    QVERIFY(tab->addTile()->isEnabled());
  }

  void deletingAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
  }
  void deletingAsksFirst() {
    QFETCH(bool, confirm);
    ProductTabEnv env(QStringLiteral("manager"), kProductTabPhone);
    env.server.on("POST", kImagesSearch).reply(200, productTabPage(Json::array({imagesRow(5, "https://cdn.test/a.png")})));
    env.server.on("DELETE", kImagesUpload + "/5").reply(200, Json{{"message", "Image deleted"}});
    auto* tab = env.open(new ProductImagesTab(env.controller), ProductDetailsController::imagesTab);
    QTRY_COMPARE(tab->imageTiles().size(), 1);
    QCOMPARE(tab->grid()->columnCount(), 2);
    // Registered before the click so the reload after a delete finds no images. When the user
    // cancels there is no reload, and the old tile has to stay.
    env.server.on("POST", kImagesSearch).reply(200, productTabPage(Json::array()));
    QTest::mouseClick(tab->imageTiles().first()->deleteButton(), Qt::LeftButton);
    QVERIFY(env.answerWarning(confirm));
    if (confirm) {
      QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("DELETE", kImagesUpload + "/5"), 1, 5000);
      // A manager's empty product shows the add tile alone (once the reload has answered: the
      // skeleton in between has no tiles either).
      QTRY_VERIFY_WITH_TIMEOUT(
          tab->shownState() == QStringLiteral("grid") && tab->addTile() && tab->imageTiles().isEmpty(), 5000);
    } else {
      // Gives a delete that ignored the answer time to reach the server before the count is
      // checked.
      QTest::qWait(100);
      QCOMPARE(env.server.hits("DELETE", kImagesUpload + "/5"), 0);
      QCOMPARE(tab->imageTiles().size(), 1);
    }
  }

  void theSkeletonHoldsEightTilesOnDesktopAndFourOnPhones_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("tiles");
    QTest::newRow("desktop") << kProductTabDesktop << 8;
    QTest::newRow("phone") << kProductTabPhone << 4;
  }
  void theSkeletonHoldsEightTilesOnDesktopAndFourOnPhones() {
    QFETCH(QSize, size);
    QFETCH(int, tiles);
    ProductTabEnv env(QStringLiteral("admin"), size);
    // Long enough to examine the skeleton while the list request is still open.
    env.server.on("POST", kImagesSearch).reply(200, productTabPage(Json::array())).delay(std::chrono::milliseconds(600));
    auto* tab = new ProductImagesTab(env.controller);
    env.window->layout()->addWidget(tab);
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    // The steps of opening are spelled out here so the test holds the load's task itself and can
    // look at the tab before it ends. The controller is given its window before the load starts.
    env.controller->init(env.window.get());
    TaskOutcome<void> load;
    auto running = captureTask(env.controller->loadTab(ProductDetailsController::imagesTab), &load);
    QTRY_COMPARE(tab->shownState(), QStringLiteral("skeleton"));
    auto* skeleton = tab->findChild<SkeletonPlaceholder*>(QStringLiteral("images_skeleton"));
    QVERIFY(skeleton);
    // The skeleton draws a sample widget, here the same kind of grid the loaded tab uses, so its
    // placeholder tiles can be counted: 8 on desktop, 4 on the phone.
    auto* grid = qobject_cast<ProductImageTileGrid*>(skeleton->sample());
    QVERIFY(grid);
    QCOMPARE(grid->tiles().size(), tiles);
    // The load has to end before the test returns, since `load` and the environment are destroyed
    // there.
    QTRY_VERIFY_WITH_TIMEOUT(load.finished, 5000);
  }

  void otherRolesAndAFailedReload_data() {
    QTest::addColumn<QString>("role");
    // A super admin is treated like a cashier on this tab: the images are shown, but there is no
    // add tile and no delete button.
    QTest::newRow("super admin") << "super admin";
    QTest::newRow("cashier") << "cashier";
  }
  void otherRolesAndAFailedReload() {
    QFETCH(QString, role);
    ProductTabEnv env(role, kProductTabDesktop);
    env.server.on("POST", kImagesSearch).reply(200, productTabPage(Json::array({imagesRow(5, "")})));
    auto* tab = env.open(new ProductImagesTab(env.controller), ProductDetailsController::imagesTab);
    QTRY_COMPARE(tab->imageTiles().size(), 1);
    QVERIFY(!tab->addTile());
    QVERIFY(!tab->imageTiles().first()->deleteButton());

    env.server.on("POST", kImagesSearch).reply(200, productTabPage(Json::array()));
    awaitTask(env.controller->refreshTab(ProductDetailsController::imagesTab));
    // Without an add tile an empty list has its own state. A manager's empty list stays a "grid"
    // instead, because the add tile is in it.
    QTRY_COMPARE(tab->shownState(), QStringLiteral("empty"));

    env.server.on("POST", kImagesSearch).reply(500, Json{{"message", "Down"}});
    awaitTask(env.controller->refreshTab(ProductDetailsController::imagesTab));
    // The failed reload replaces the empty state with the error block.
    QTRY_COMPARE(tab->shownState(), QStringLiteral("error"));
  }
};

TAVORO_TEST_MAIN(ProductImagesTabTest)
#include "tst_product_images_tab.moc"
