/*
 * Sends hand-made drag events to a FileDropZone and counts the signals that come back, with no
 * real drag and no shown window. A fixture owns the panel, the zone and the drag's mime data; its
 * helpers go through QApplication::sendEvent, which returns after handling, so tests compare the
 * counters straight away. The rule under test is that an accepted enter is paired with one exit,
 * whether the pass ends by leaving, dropping or disabling the zone.
 */
#include "test_registry.h"
#include "widgets/desktop/file_drop_zone/file_drop_zone.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace tavoro;

namespace {

// A zone over a plain panel, counting its reports.
struct DropZoneFixture {
  QWidget window;
  FileDropZone* zone = nullptr;
  int entered = 0;
  int exited = 0;
  QList<QList<DroppedFile>> drops;
  QMimeData files;

  // The connections capture this, so a fixture must stay where it was built. An empty path list
  // leaves the mime data without file URLs, which dragWithoutFilesIsRefused relies on.
  explicit DropZoneFixture(const QStringList& paths) {
    zone = new FileDropZone(new QLabel(QStringLiteral("Drag and drop your products CSV here")), &window);
    zone->resize(300, 200);
    QObject::connect(zone, &FileDropZone::dragEntered, [this] { ++entered; });
    QObject::connect(zone, &FileDropZone::dragExited, [this] { ++exited; });
    QObject::connect(zone, &FileDropZone::dropped, [this](const QList<DroppedFile>& f) { drops << f; });
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    files.setUrls(urls);
  }
  bool enter(QPoint at = {50, 50}) {
    QDragEnterEvent event(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(zone, &event);
    // Qt builds drag events as ignored, so true means that a handler accepted this one.
    return event.isAccepted();
  }
  void move(QPoint at) {
    QDragMoveEvent event(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(zone, &event);
  }
  void leave() {
    QDragLeaveEvent event;
    QApplication::sendEvent(zone, &event);
  }
  void drop(QPoint at = {60, 60}) {
    QDropEvent event(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(zone, &event);
  }
};

}  // namespace

class TstFileDropZone : public QObject {
  Q_OBJECT
 private slots:
  void passWithoutDropReportsOneEnterAndOneExit() {
    DropZoneFixture f({QStringLiteral("/tmp/a.csv")});
    QVERIFY(f.enter());
    f.move({80, 80});
    f.move({120, 90});
    f.leave();
    QCOMPARE(f.entered, 1);
    QCOMPARE(f.exited, 1);
    QVERIFY(f.drops.isEmpty());
  }

  void dropHandsAllFilesInOneCallAndReadsThem() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("products.csv"));
    const QString b = dir.filePath(QStringLiteral("photo.png"));
    QFile fa(a);
    QVERIFY(fa.open(QIODevice::WriteOnly));
    fa.write("sku,name\n");
    fa.close();
    QFile fb(b);
    QVERIFY(fb.open(QIODevice::WriteOnly));
    fb.close();
    DropZoneFixture f({a, b});
    // The third URL is remote and must be filtered out: three go in, two come out.
    f.files.setUrls(f.files.urls() << QUrl(QStringLiteral("https://example.com/remote.csv")));
    QVERIFY(f.enter());
    f.drop();
    QCOMPARE(f.drops.size(), 1);
    const QList<DroppedFile> dropped = f.drops.first();
    QCOMPARE(dropped.size(), 2);  // local files only, in the drag's order
    QCOMPARE(dropped[0].name, QStringLiteral("products.csv"));
    QCOMPARE(dropped[1].name, QStringLiteral("photo.png"));
    // The read is asynchronous. Waiting blocks this thread, and dir must outlive the read because
    // its destructor deletes the files.
    QFuture<QByteArray> bytes = dropped[0].readBytes();
    bytes.waitForFinished();
    QCOMPARE(bytes.result(), QByteArray("sku,name\n"));
    QCOMPARE(f.entered, 1);
    QCOMPARE(f.exited, 1);  // the drop ends the pass
  }

  void disabledReportsNothing() {
    DropZoneFixture f({QStringLiteral("/tmp/a.csv")});
    f.zone->setDropEnabled(false);
    QVERIFY(!f.enter());
    // Drop and leave are sent although the enter was refused, to show that they raise no signal by
    // themselves.
    f.drop();
    f.leave();
    QCOMPARE(f.entered, 0);
    QCOMPARE(f.exited, 0);
    QVERIFY(f.drops.isEmpty());
  }

  void disablingMidHoverReportsTheExitAtOnce() {
    DropZoneFixture f({QStringLiteral("/tmp/a.csv")});
    QVERIFY(f.enter());
    f.zone->setDropEnabled(false);
    QCOMPARE(f.exited, 1);
    // The pass is already closed, so these late events must not add a second exit or a drop.
    f.drop();
    f.leave();
    QCOMPARE(f.exited, 1);
    QVERIFY(f.drops.isEmpty());
    // On again: the next pass reports as usual.
    f.zone->setDropEnabled(true);
    QVERIFY(f.enter());
    QCOMPARE(f.entered, 2);
  }

  void dragWithoutFilesIsRefused() {
    DropZoneFixture f({});
    f.files.setText(QStringLiteral("just text"));
    QVERIFY(!f.enter());
    QCOMPARE(f.entered, 0);
  }
};

TAVORO_TEST_MAIN(TstFileDropZone)
#include "tst_file_drop_zone.moc"
