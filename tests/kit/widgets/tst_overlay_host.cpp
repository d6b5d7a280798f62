#include "test_registry.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/responsive_host.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace tavoro;

Q_DECLARE_METATYPE(tavoro::OverlayHost::OutsideClick)

// A window whose whole content is one button, with a small panel on the overlay at (10, 10).
struct OverlayFixture {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPushButton* page = nullptr;
  QFrame* panel = nullptr;
  OverlayHost* host = nullptr;
  int outsideCalls = 0;
  int pageClicks = 0;

  explicit OverlayFixture(OverlayHost::OutsideClick kind) {
    window->setObjectName(QStringLiteral("overlayTestWindow"));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    page = new QPushButton(QStringLiteral("Page"));
    page->setObjectName(QStringLiteral("pageButton"));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(page);
    QObject::connect(page, &QPushButton::clicked, [this] { ++pageClicks; });
    window->resize(600, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    host = OverlayHost::of(window.get());
    panel = new QFrame;
    panel->setObjectName(QStringLiteral("overlayPanel"));
    panel->setGeometry(10, 10, 100, 100);
    host->addItem(panel, kind, [this] { ++outsideCalls; }, QColor(0, 0, 0, 80));
  }

  void clickAt(QPoint pos) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
  }
};

class OverlayHostTest : public QObject {
  Q_OBJECT

 private slots:
  void outsideClicks_data() {
    QTest::addColumn<OverlayHost::OutsideClick>("kind");
    QTest::addColumn<int>("outsideCalls");
    QTest::addColumn<int>("pageClicks");
    QTest::newRow("none: the page gets the press") << OverlayHost::OutsideClick::none << 0 << 1;
    QTest::newRow("swallow: only the callback") << OverlayHost::OutsideClick::swallow << 1 << 0;
    QTest::newRow("pass through: both") << OverlayHost::OutsideClick::passThrough << 1 << 1;
  }
  void outsideClicks() {
    QFETCH(OverlayHost::OutsideClick, kind);
    QFETCH(int, outsideCalls);
    QFETCH(int, pageClicks);
    OverlayFixture f(kind);
    f.clickAt(QPoint(400, 300));
    QCOMPARE(f.outsideCalls, outsideCalls);
    QCOMPARE(f.pageClicks, pageClicks);

    // A press on the panel itself is neither outside nor for the page.
    f.clickAt(QPoint(50, 50));
    QCOMPARE(f.outsideCalls, outsideCalls);
    QCOMPARE(f.pageClicks, pageClicks);
  }

  void removingTheItemFreesThePage() {
    OverlayFixture f(OverlayHost::OutsideClick::swallow);
    QPointer<QWidget> backdrop = f.host->findChild<QWidget*>(QStringLiteral("overlayBackdrop"));
    QVERIFY(backdrop);
    f.host->removeItem(f.panel);
    QTRY_VERIFY(!backdrop);
    QVERIFY(f.host->items().isEmpty());
    QVERIFY(!f.host->isVisible());
    f.clickAt(QPoint(400, 300));
    QCOMPARE(f.pageClicks, 1);
    QCOMPARE(f.outsideCalls, 0);
  }

  // A removed item is deleted later; when the window (and its layer) goes first, the item's
  // deletion must not reach the dead layer.
  void theLayerMayDieBeforeARemovedItem() {
    auto f = std::make_unique<OverlayFixture>(OverlayHost::OutsideClick::passThrough);
    QPointer<QFrame> panel = f->panel;
    f->host->removeItem(panel);
    QVERIFY(panel);  // still waiting for its deferred deletion
    f.reset();       // the window, the layer and the item with them
    QVERIFY(!panel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void followsTheWindowAndStaysOnTop() {
    OverlayFixture f(OverlayHost::OutsideClick::swallow);
    QCOMPARE(OverlayHost::of(f.page), f.host);
    QSignalSpy resized(f.host, &OverlayHost::resized);
    f.window->resize(800, 500);
    QTRY_COMPARE(f.host->geometry(), QRect(0, 0, 800, 500));
    QCOMPARE(f.host->findChild<QWidget*>(QStringLiteral("overlayBackdrop"))->size(), QSize(800, 500));
    QVERIFY(resized.count() >= 1);

    // Content added later stays under the layer.
    auto* late = new QPushButton(QStringLiteral("Late"), f.window.get());
    late->setObjectName(QStringLiteral("lateButton"));
    late->setGeometry(300, 300, 100, 40);
    late->show();
    QCoreApplication::processEvents();
    f.clickAt(QPoint(320, 310));
    QCOMPARE(f.outsideCalls, 1);
  }

  // A page that switches to its phone view when the window goes to phone size, after controls
  // that followed the window had gone (a closed page); the view built during the resize follows
  // the window too. The layer still takes the new size. (While controls put event filters of
  // their own on the window, Qt compacted the window's filter list as the view was built and
  // skipped the layer's filter: a sheet opened next was laid out at the old size.)
  void followsAResizeThatBuildsAResponsiveView() {
    OverlayFixture f(OverlayHost::OutsideClick::swallow);
    int phoneViews = 0;
    auto* page = new ResponsiveHost(
        [&phoneViews] {
          ++phoneViews;
          auto* view = new QWidget();
          new kit::WindowWatch(view, [] {});
          return view;
        },
        [] { return new QWidget(); }, nullptr, [](QSizeF size) { return size.width() >= 500; });
    f.window->layout()->addWidget(page);
    QCoreApplication::processEvents();
    QVERIFY(page->isDesktop());
    {
      QWidget closedPage(f.window.get());
      for (int i = 0; i < 3; ++i) new kit::WindowWatch(new QWidget(&closedPage), [] {});
    }
    QSignalSpy resized(f.host, &OverlayHost::resized);

    f.window->resize(420, 860);
    QTRY_COMPARE(f.window->size(), QSize(420, 860));
    QTRY_VERIFY(!page->isDesktop());
    QCOMPARE(phoneViews, 1);
    QCOMPARE(f.host->geometry(), QRect(0, 0, 420, 860));
    QCOMPARE(f.host->findChild<QWidget*>(QStringLiteral("overlayBackdrop"))->size(), QSize(420, 860));
    QVERIFY(!resized.isEmpty());
    QCOMPARE(resized.last().at(0).toSize(), QSize(420, 860));
  }
};

TAVORO_TEST_MAIN(OverlayHostTest)
#include "tst_overlay_host.moc"
