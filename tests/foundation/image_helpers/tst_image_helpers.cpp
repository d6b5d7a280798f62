/*
 * Checks how images are cropped, prepared for scanning, picked and saved through ImageHelper. The
 * crop and scan tests work on pictures generated in memory, whose colours or byte sizes show which
 * path was taken. The pick and save tests use the file dialog that appears under the view of the
 * engine started in initTestCase. They queue the answer to the dialog first and only then await
 * the helper, because the answer is given while that wait runs the event loop. Their files live in
 * one temporary directory.
 */
#include <QtTest>

#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "app/helpers/app_clock.h"
#include "app/helpers/image_helper.h"
#include "app/platform/app_messenger.h"
#include "await_task.h"
#include "file_selector/file_selector_plugin.h"
#include "tavoro/engine/engine.h"
#include "test_registry.h"

using namespace tavoro;
using tavoro::test::awaitTask;

namespace {

// A quality of -1 leaves the choice to Qt's default for the format. The result is empty if the
// image could not be written.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

// Green where the crop should land, red outside it.
QImage marked(QSize size, QRect keep) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::red);
  // The painter is a temporary that ends with this statement, so the image is no longer being
  // painted on when it is returned.
  QPainter(&image).fillRect(keep, Qt::green);
  return image;
}

// Samples the corners, the centre and the middle of the top and left edges. A crop that is off by
// some pixels brings red to an edge. The limits of 200 and 60 leave room for JPEG, which does not
// keep pure green exactly.
bool allGreenAtEdges(const QImage& image) {
  const int w = image.width() - 1, h = image.height() - 1;
  for (QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(w / 2, h / 2),
                   QPoint(w / 2, 0), QPoint(0, h / 2)}) {
    const QColor c = image.pixelColor(p);
    if (c.green() < 200 || c.red() > 60) return false;
  }
  return true;
}

// Fills raw bytes rather than pixels, so it works for any format, including 1 bit per pixel.
// Random data barely compresses, which keeps the encoded file large. The values differ from run to
// run; only the size matters.
QImage noise(QSize size, QImage::Format format) {
  QImage image(size, format);
  auto* rng = QRandomGenerator::global();
  for (int y = 0; y < size.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (qsizetype i = 0; i < image.bytesPerLine(); ++i) line[i] = uchar(rng->generate());
  }
  return image;
}

}  // namespace

// Holds the engine whose view the dialogs open in and the directory for their files. Both are
// shared by all tests here, so file names have to differ between tests.
class ImageHelpersTest : public QObject {
  Q_OBJECT

  std::unique_ptr<engine::EngineViewController> _controller;
  QTemporaryDir _dir;

  // Looks the dialog up by object name, anew on each poll, for up to 5 s while events keep
  // running. Visibility is checked again at the end because the wait may time out with a hidden
  // dialog found; the caller then gets null.
  QFileDialog* waitForDialog() {
    QFileDialog* dialog = nullptr;
    QTest::qWaitFor(
        [&] {
          dialog = _controller->engine()->view()->findChild<QFileDialog*>(
              QStringLiteral("file_selector_dialog"));
          return dialog && dialog->isVisible();
        },
        5000);
    return dialog && dialog->isVisible() ? dialog : nullptr;
  }

  // Answers the next dialog with the path, or cancels it.
  void answerDialog(const QString& path) {
    // Only queues the answer, so it has to be called before the helper that opens the dialog. The
    // timer fires once the test waits in awaitTask, and waitForDialog then polls from inside that
    // wait.
    QTimer::singleShot(0, this, [this, path] {
      QFileDialog* dialog = waitForDialog();
      if (!dialog) return;
      if (path.isEmpty()) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
      }
      // The directory is set first, so that the bare file name is selected in the right place.
      dialog->setDirectory(QFileInfo(path).path());
      dialog->selectFile(QFileInfo(path).fileName());
      // Invoked by name because accept is protected in QFileDialog.
      QMetaObject::invokeMethod(dialog, "accept");
    });
  }

  // An empty return means the file could not be opened; passed on to answerDialog, it would cancel
  // the dialog. The file is closed, and so flushed, when the function returns.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return file.fileName();
  }

 private slots:
  void initTestCase() {
    QVERIFY(_dir.isValid());
    engine::EngineProject project;
    project.appCodePath = QStringLiteral(TAVORO_PLUGINS_TEST_APP).toStdWString();
    _controller = std::make_unique<engine::EngineViewController>(800, 600, project);
    QVERIFY2(_controller->engine(), qPrintable(_controller->errorString()));
    // The plugin is registered by hand on this engine, and AppMessenger is pointed at the engine's
    // messenger. Both need the engine, hence the check for null before them.
    FileSelectorPluginRegisterWithRegistrar(
        _controller->engine()->pluginRegistry().registrarForPlugin(kFileSelectorPluginName));
    AppMessenger::set(&_controller->engine()->appMessenger());
  }

  // Clears the global pointer while the engine still exists, since the controller that owns the
  // messenger goes away with this object.
  void cleanupTestCase() { AppMessenger::set(nullptr); }

  void cropsCentredAndCapped_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("keep");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("maxEdge");
    QTest::addColumn<QSize>("result");
    // The largest square is 3000 wide, leaving 500 on each side, and is then scaled down to 1024.
    QTest::newRow("wide photo, square") << QSize(4000, 3000) << QRect(500, 0, 3000, 3000)
                                        << int(ImageCropShape::square) << 1024 << QSize(1024, 1024);
    // A 3:1 strip of 3000 x 1000 leaves 1500 above and below. At 2048 wide the height is 682.67,
    // rounded to 683.
    QTest::newRow("tall photo, banner") << QSize(3000, 4000) << QRect(0, 1500, 3000, 1000)
                                        << int(ImageCropShape::banner) << 2048 << QSize(2048, 683);
    // Already 3:1 and below the limit: nothing is cut, and a small picture is not scaled up.
    QTest::newRow("banner already") << QSize(600, 200) << QRect(0, 0, 600, 200)
                                    << int(ImageCropShape::banner) << 2048 << QSize(600, 200);
    // A 2 x 2 crop of 5 x 2 leaves 3 columns, so the left margin of 1.5 rounds to 2.
    QTest::newRow("odd margins round") << QSize(5, 2) << QRect(2, 0, 2, 2)
                                       << int(ImageCropShape::square) << 1024 << QSize(2, 2);
  }

  void cropsCentredAndCapped() {
    QFETCH(QSize, size);
    QFETCH(QRect, keep);
    QFETCH(int, shape);
    QFETCH(int, maxEdge);
    QFETCH(QSize, result);
    // The source is a PNG, which is lossless, so a trace of red in the result comes from a wrong
    // crop and not from the input.
    const QByteArray jpeg = ImageHelper::cropToJpeg(
        encode(marked(size, keep), "PNG"), ImageHelper::aspectRatio(ImageCropShape(shape)), maxEdge);
    QImage out;
    QVERIFY(out.loadFromData(jpeg, "JPEG"));
    QCOMPARE(out.size(), result);
    QVERIFY(allGreenAtEdges(out));
  }

  void cropOfUndecodableOrSliverGivesNothing() {
    QVERIFY(ImageHelper::cropToJpeg("not an image", 1, 1024).isEmpty());
    // 1 × 1 as a 3:1 banner would be zero pixels high.
    QVERIFY(ImageHelper::cropToJpeg(encode(QImage(1, 1, QImage::Format_RGB32), "PNG"), 3, 2048)
                .isEmpty());
  }

  void prepareScanImage() {
    // Up to the limit: unchanged, even when it is no image.
    const QByteArray atLimit(ImageHelper::scanUnchangedUpTo, 'x');
    // The limit itself still counts as small, so these bytes are never decoded; they would not
    // decode anyway.
    auto small = awaitTask(ImageHelper::prepareScanImage(atLimit, "image/png"));
    QVERIFY(small.value);
    QCOMPARE(small.value->bytes, atLimit);
    QCOMPARE(small.value->mimeType, "image/png");

    // Over the limit and undecodable: unchanged.
    const QByteArray junk(ImageHelper::scanUnchangedUpTo + 1, 'x');
    auto bad = awaitTask(ImageHelper::prepareScanImage(junk, "image/jpeg"));
    QCOMPARE(bad.value->bytes, junk);

    // A 1-bit noise PNG over the limit re-encodes larger as JPEG: the PNG goes as it is.
    const QByteArray png = encode(noise({2000, 1700}, QImage::Format_Mono), "PNG");
    // Makes sure the picture gets past the size check; below the limit it would come back
    // unchanged for another reason and the test would prove nothing. 2000 x 1700 bits are 425,000
    // bytes of noise.
    QVERIFY(png.size() > ImageHelper::scanUnchangedUpTo);
    auto larger = awaitTask(ImageHelper::prepareScanImage(png, "image/png"));
    QCOMPARE(larger.value->bytes, png);
    QCOMPARE(larger.value->mimeType, "image/png");

    // A large photo: scaled to 2000 on the longer side, sent as JPEG.
    QImage photo(5000, 2000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 5000, 2000);
    gradient.setColorAt(0, Qt::blue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(photo.rect(), gradient);
    // Painting has to end before the image is encoded.
    painter.end();
    // Quality 100 keeps the smooth gradient over the limit, which the next line confirms.
    const QByteArray big = encode(photo, "JPEG", 100);
    QVERIFY(big.size() > ImageHelper::scanUnchangedUpTo);
    auto scaled = awaitTask(ImageHelper::prepareScanImage(big, "image/jpeg"));
    QCOMPARE(scaled.value->mimeType, "image/jpeg");
    QVERIFY(scaled.value->bytes.size() < big.size());
    QImage out;
    QVERIFY(out.loadFromData(scaled.value->bytes, "JPEG"));
    // The scale is 2000 / 5000 = 0.4, so the height of 2000 becomes 800.
    QCOMPARE(out.size(), QSize(2000, 800));
  }

  void readsScanImages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isScan");
    QTest::addColumn<QString>("mime");  // empty: none
    QTest::addColumn<QString>("error");
    const QString heic = "HEIC images can only be read on macOS. Save this one as JPEG first.";
    const QString other = "That image could not be read. Try saving it as JPEG.";
    // Spaces around the name and capitals in the extension must not matter.
    QTest::newRow("png") << " Receipt.PNG " << true << "image/png" << other;
    QTest::newRow("jpeg") << "a.jpeg" << true << "image/jpeg" << other;
    // HEIC counts as a scan image but gives nothing when read, so these rows hold where it cannot
    // be decoded. The user then sees the message about macOS instead of the general one.
    QTest::newRow("heic upper") << "IMG_1.HEIC" << true << "" << heic;
    QTest::newRow("heif") << "x.heif" << true << "" << heic;
    // The reader does not refuse by type: an extension it does not know is labelled image/jpeg.
    // Keeping such files out is the task of isScanImageFile.
    QTest::newRow("pdf") << "doc.pdf" << false << "image/jpeg" << other;
  }

  void readsScanImages() {
    QFETCH(QString, name);
    QFETCH(bool, isScan);
    QFETCH(QString, mime);
    QFETCH(QString, error);
    QCOMPARE(ImageHelper::isScanImageFile(name), isScan);
    QCOMPARE(ImageHelper::scanImageReadError(name), error);
    // The content is no image at all, so the type can only come from the name.
    const auto read = ImageHelper::readScanImage("bytes", name);
    QCOMPARE(read ? read->mimeType : QString(), mime);
    // Empty content gives nothing, whatever the name.
    QVERIFY(!ImageHelper::readScanImage({}, name));
  }

  void picksThroughTheFileSelector() {
    const QByteArray png = encode(marked({40, 30}, {5, 0, 30, 30}), "PNG");
    const QString path = writeFile("shop.png", png);
    answerDialog(path);
    auto picked = awaitTask(ImageHelper::pickImageFile());
    // Two levels: the outer value says the task delivered a result, the inner one whether a
    // picture was picked.
    QVERIFY(picked.value && *picked.value);
    QCOMPARE((*picked.value)->bytes, png);
    QCOMPARE((*picked.value)->fileName, "shop.png");

    answerDialog({});
    auto cancelled = awaitTask(ImageHelper::pickImageWithSource());
    // Cancelling is a normal end: the task finishes with a result, and that result holds no
    // picture.
    QVERIFY(cancelled.finished && cancelled.value && !*cancelled.value);

    // An empty file is treated like a cancelled dialog.
    answerDialog(writeFile("empty.png", {}));
    auto empty = awaitTask(ImageHelper::pickImageFile());
    QVERIFY(empty.finished && !*empty.value);

    // Cropped on the worker and renamed by shape and time.
    const ClockOverride clock(QDateTime::fromMSecsSinceEpoch(1714550400123, Qt::UTC));
    answerDialog(path);
    auto cropped = awaitTask(ImageHelper::pickAndCropImage(1024, ImageCropShape::square));
    QVERIFY(cropped.value && *cropped.value);
    QCOMPARE((*cropped.value)->fileName, "square_1714550400123.jpg");
    QImage out;
    QVERIFY(out.loadFromData((*cropped.value)->bytes, "JPEG"));
    // The square cut from 40 x 30 is 30 wide with margins of 5, and being below 1024 it keeps its
    // size.
    QCOMPARE(out.size(), QSize(30, 30));
    QVERIFY(allGreenAtEdges(out));

    // A picture that does not decode comes back as picked.
    const QString broken = writeFile("broken.jpg", "not really a jpeg");
    answerDialog(broken);
    auto kept = awaitTask(ImageHelper::pickAndCropImage(2048, ImageCropShape::banner));
    QVERIFY(kept.value && *kept.value);
    // The name is kept as well, since no JPEG was made that the new name would fit.
    QCOMPARE((*kept.value)->fileName, "broken.jpg");
    QCOMPARE((*kept.value)->bytes, QByteArray("not really a jpeg"));
  }

  void savesThroughTheFileSelector() {
    const QString path = _dir.filePath("export.csv");
    answerDialog(path);
    // The name comes from the dialog alone; the helper is given only the content.
    auto saved = awaitTask(ImageHelper::saveFileToDevice("id,name\n1,Milk\n"));
    QVERIFY(saved.value && *saved.value);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("id,name\n1,Milk\n"));

    answerDialog({});
    auto cancelled = awaitTask(ImageHelper::saveFileToDevice("x"));
    // The inner value is false when the user cancels, which is not reported as an error.
    QVERIFY(cancelled.finished && !*cancelled.value);
  }
};

TAVORO_TEST_MAIN(ImageHelpersTest)
#include "tst_image_helpers.moc"
