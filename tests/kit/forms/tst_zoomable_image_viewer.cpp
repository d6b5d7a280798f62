/*
 * Drives the zoomable image viewer with key, mouse and wheel events in an 800 by 600 window and
 * checks how it opens, closes, zooms, pans and shows its title. init() shortens the fades and
 * shows a fresh window for each test; openBytes() then puts a viewer over it and waits out the
 * fade-in. The checks read the viewer's scale and transformation, or watch a QPointer turn null
 * once the viewer has closed. Some steps call the tap handler or set the transformation directly,
 * to reach exact values that input events would not give.
 */
#include "app/config/timings.h"
#include "test_registry.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QBuffer>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace tavoro;

namespace {

QByteArray pngBytes() {
  QImage image(QSize(40, 30), QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Fades of 10 ms end well within the 30 ms that openBytes() waits, so a test starts from the shown
// state.
Timings quick() {
  Timings t;
  t.imageViewerFadeIn = std::chrono::milliseconds(10);
  t.imageViewerFadeOut = std::chrono::milliseconds(10);
  return t;
}

// `at` is in the widget's own coordinates, and a delta of 120 is one notch of a common wheel.
// sendEvent() delivers before it returns, so the result can be checked at once.
void wheel(QWidget* to, QPointF at, int delta) {
  QWheelEvent event(at, to->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(to, &event);
}

}  // namespace

class TestZoomableImageViewer : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> _window;
  std::unique_ptr<TimingsOverride> _timings;

  // The close callback keeps the bare pointer, so a counter passed in must outlive the viewer.
  ZoomableImageViewer* openBytes(int* closedCount = nullptr) {
    auto* viewer = showZoomableImageBytesViewer(_window.get(), pngBytes(), [closedCount] {
      if (closedCount) ++*closedCount;
    });
    if (viewer) QTest::qWait(30);
    return viewer;
  }

 private slots:
  void init() {
    _timings = std::make_unique<TimingsOverride>(quick());
    _window = std::make_unique<QWidget>();
    _window->resize(800, 600);
    _window->show();
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
  }
  // The window goes first, so whatever is still open in it is destroyed while the short timings
  // apply.
  void cleanup() {
    _window.reset();
    _timings.reset();
  }

  void nothingOpensForBlankInput() {
    QVERIFY(!showZoomableImageViewer(_window.get(), QStringLiteral("   ")));
    QVERIFY(!showZoomableImageBytesViewer(_window.get(), QByteArray()));
    // A missing overlay host and an empty one both mean that nothing was opened.
    QVERIFY(!OverlayHost::find(_window.get()) || OverlayHost::find(_window.get())->items().isEmpty());
  }

  void opensFullWindowAndClosesWithEscape() {
    int closed = 0;
    ZoomableImageViewer* viewer = openBytes(&closed);
    QVERIFY(viewer);
    // Turns null when the viewer is deleted, so the end of closing can be awaited without touching
    // a dangling pointer.
    QPointer<ZoomableImageViewer> alive(viewer);
    QCOMPARE(viewer->geometry(), _window->rect());
    QCOMPARE(viewer->state(), ZoomableImageViewer::State::shown);
    QVERIFY(viewer->titleLabel());
    QCOMPARE(viewer->title(), QStringLiteral("Document"));
    QCOMPARE(viewer->closeButton()->toolTip(), QStringLiteral("Close"));
    QTRY_VERIFY(viewer->hasFocus());

    _window->resize(640, 480);
    QTRY_COMPARE(viewer->size(), QSize(640, 480));

    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(closed, 1);
  }

  void closeButtonAndSingleClickClose() {
    int closed = 0;
    QPointer<ZoomableImageViewer> a(openBytes(&closed));
    QTest::mouseClick(a->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(a.isNull());
    QPointer<ZoomableImageViewer> b(openBytes(&closed));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(400, 300));
    QTRY_VERIFY(b.isNull());
    QCOMPARE(closed, 2);
  }

  void doubleClickZoomsAboutThePointAndBack() {
    ZoomableImageViewer* viewer = openBytes();
    const QPointF at(400, 300);
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(viewer->currentScale(), 2.5);
    // The clicked point stays where it was.
    QCOMPARE(viewer->transformation().map(at), at);
    // Zooming by 2.5 about (400, 300) shifts by 400 - 2.5 * 400 = -600 and 300 - 2.5 * 300 = -450,
    // which is where the origin lands.
    QCOMPARE(viewer->transformation().map(QPointF(0, 0)), QPointF(-600, -450));
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(viewer->currentScale(), 1.0);
    // A double-click never counts as the single click that closes.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(!viewer->isClosing());

    // Just above 1 is still "not zoomed": the double-click zooms in.
    viewer->setTransformation(QTransform::fromScale(1.005, 1.005));
    viewer->_handleDoubleTap(QPointF(0, 0));
    QCOMPARE(viewer->currentScale(), 2.5);
    viewer->setTransformation(QTransform());
    viewer->_handleDoubleTap(std::nullopt);
    // Without a point the zoom adds no shift, the same as zooming about the top left corner.
    QCOMPARE(viewer->transformation(), QTransform::fromScale(2.5, 2.5));
  }

  void wheelZoomStaysWithinLimits() {
    ZoomableImageViewer* viewer = openBytes();
    const QPointF at(200, 150);
    for (int i = 0; i < 20; ++i) wheel(viewer, at, 120);
    QCOMPARE(viewer->currentScale(), ZoomableImageViewer::maxScale);
    QCOMPARE(viewer->transformation().map(at), at);
    for (int i = 0; i < 30; ++i) wheel(viewer, at, -120);
    QCOMPARE(viewer->currentScale(), ZoomableImageViewer::minScale);
    // Ten more notches out than in: back at scale 1 no shift may remain, or the picture would sit
    // off its place.
    QCOMPARE(viewer->transformation(), QTransform());
    // Asked outright, the limits hold too.
    viewer->setTransformation(QTransform::fromScale(9, 9));
    QCOMPARE(viewer->currentScale(), 5.0);
    viewer->setTransformation(QTransform::fromScale(0.3, 0.3));
    QCOMPARE(viewer->currentScale(), 1.0);
  }

  void dragPansWithinThePicture() {
    ZoomableImageViewer* viewer = openBytes();
    viewer->_handleDoubleTap(QPointF(400, 300));
    const QTransform before = viewer->transformation();
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(viewer, QPoint(420, 310));
    QTest::mouseMove(viewer, QPoint(450, 330));
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(450, 330));
    // The shift starts at (-600, -450) and ends at (-550, -420): the whole way from the press
    // counts, not just the last move. At scale 2.5 it may range from -1200 to 0 across and -900 to
    // 0 down, so no edge interferes here.
    QCOMPARE(viewer->transformation().dx(), before.dx() + 50);
    QCOMPARE(viewer->transformation().dy(), before.dy() + 30);
    // A drag is no tap: the viewer stays open.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(!viewer->isClosing());
    // Dragging far stops at the picture's edge.
    viewer->setTransformation(QTransform(2.5, 0, 0, 2.5, 5000, 5000));
    QCOMPARE(viewer->transformation().map(QPointF(0, 0)), QPointF(0, 0));
    viewer->setTransformation(QTransform(2.5, 0, 0, 2.5, -5000, -5000));
    // The shift is held at 800 - 2000 = -1200 and 600 - 1500 = -900, which puts the picture's far
    // corner exactly on the window's.
    QCOMPARE(viewer->transformation().map(QPointF(800, 600)), QPointF(800, 600));
  }

  void titleRulesAndBrokenPicture() {
    // The address is a loopback port where nothing is expected to listen, so loading fails without
    // any outside network.
    auto* blankTitle = showZoomableImageViewer(_window.get(), QStringLiteral("http://127.0.0.1:1/x.png"),
                                               QStringLiteral("   "));
    QVERIFY(blankTitle);
    QVERIFY(!blankTitle->titleLabel());
    QTRY_COMPARE(blankTitle->state(), ZoomableImageViewer::State::failed);
    blankTitle->_close();
    auto* titled = showZoomableImageViewer(_window.get(), QStringLiteral("http://127.0.0.1:1/y.png"),
                                           QStringLiteral("Jasmine rice"));
    QVERIFY(titled->titleLabel());
    QCOMPARE(titled->titleLabel()->text(), QStringLiteral("Jasmine rice"));
    // With this attribute a click on the title reaches the viewer beneath it.
    QVERIFY(titled->titleLabel()->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
};

TAVORO_TEST_MAIN(TestZoomableImageViewer)
#include "tst_zoomable_image_viewer.moc"
