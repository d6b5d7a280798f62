// Screenshots of a kitchen order for review, light and dark, at 1366 × 768 and 390 × 844: the
// sidebar with lines to prepare (one long, one completing), done and without a quantity, and the
// same order read-only; the sheet, and the sheet with a line dragged halfway to "Complete".
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sheet.h"
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sidebar.h"

#include "app/helpers/detached_task.h"
#include "kitchen_detail_test_env.h"
#include "support/screenshots.h"
#include "test_registry.h"

#include <QMouseEvent>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Ties an opened view to the task that shows it. The task reports through a pointer to `outcome`,
// so this object has to stay at one address until that task finishes.
struct ShotDetail {
  TaskOutcome<std::optional<Order>> outcome;
  QCoro::Task<> runner;
  QPointer<KitchenOrderDetailView> view;
  // Closes a view that is still open, then waits for its task before the members go, since a task
  // finishing later would write into a destroyed `outcome`. If it never finishes, qFatal ends the
  // run.
  ~ShotDetail() {
    if (view && !outcome.finished) closeRouteOf(view);
    if (!QTest::qWaitFor([this] { return outcome.finished; })) qFatal("the kitchen order view did not close");
  }
};

Json shotLines() {
  Json adobo = kitchenLine(5, "Chicken Adobo", 2);
  adobo["variant"] = "Large";
  Json sinigang = kitchenLine(10, "Sinigang na Baboy with Extra Kangkong and Radish (Family Size)", 1);
  sinigang["variant"] = "Spicy, no tamarind, soup on the side, extra fish sauce for the table";
  return Json::array({adobo, sinigang, kitchenLine(6, "Garlic Rice", 0), kitchenLine(7, "Iced Tea", 1, false, true),
                      kitchenLine(8, "Halo-Halo", 1, true), kitchenLine(11, "Leche Flan", 3)});
}

// Opens the sheet or the sidebar and returns once the view is visible or the wait runs out. `view`
// stays null when none was found, so callers check it first.
std::unique_ptr<ShotDetail> shotOpen(KitchenDetailEnv& env, bool sheet, QSize size, bool readOnly) {
  QWidget* window = env.open(size);
  // On the heap, so that returning the holder does not move the `outcome` whose address the task
  // was given.
  auto opened = std::make_unique<ShotDetail>();
  const Order order = Order::fromJson(kitchenOrder(shotLines(), "KIT-2025-0318"));
  opened->runner = sheet ? captureTask(KitchenOrderDetailSheet::show(window, order, env.onUpdate(), readOnly), &opened->outcome)
                         : captureTask(KitchenOrderDetailSidebar::show(window, order, env.onUpdate(), readOnly), &opened->outcome);
  QTest::qWaitFor([&] {
    opened->view = window->findChild<KitchenOrderDetailView*>();
    return opened->view && opened->view->isVisible();
  });
  return opened;
}

// Line 6 completing (its request never answers while the shot is taken).
void shotCompleting(KitchenDetailEnv& env, KitchenOrderDetailView* view) {
  env.server.on("POST", kitchenCompleteLinePath(6)).hang();
  runDetached(view->_complete(Id::ofInteger(6)), QStringLiteral("screenshot"));
  QTest::qWaitFor([view] { return view->controller()->isCompletingItem(Id::ofInteger(6)); });
}

}  // namespace

class TstKitchenOrderDetailScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void sidebarAndSheet() {
    const Screenshots shots{QStringLiteral("kitchen-order")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // Each block has its own environment. `opened` is declared after `env` and so is destroyed
        // first, closing the view while its window and server still exist.
        KitchenDetailEnv env;
        env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(shotLines(), "KIT-2025-0318")));
        auto opened = shotOpen(env, false, size, false);
        QVERIFY(opened->view);
        // The fetched order replaces the copy, so the line is completed only after loading ends.
        QTRY_VERIFY(!opened->view->controller()->isLoading());
        shotCompleting(env, opened->view);
        shots.grab(env.window.get(), QStringLiteral("sidebar"), size, dark);
      }
      {
        // No GET reply is set up, as a read-only view fetches nothing.
        KitchenDetailEnv env;
        auto opened = shotOpen(env, false, size, true);
        QVERIFY(opened->view);
        shots.grab(env.window.get(), QStringLiteral("sidebar-read-only"), size, dark);
      }
      {
        KitchenDetailEnv env;
        env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(shotLines(), "KIT-2025-0318")));
        auto opened = shotOpen(env, true, size, false);
        QVERIFY(opened->view);
        QTRY_VERIFY(!opened->view->controller()->isLoading());
        shotCompleting(env, opened->view);
        shots.grab(env.window.get(), QStringLiteral("sheet"), size, dark);
        // Line 11 held halfway through a drag towards the start.
        KitchenItemList* list = opened->view->itemList();
        const QRect rect = list->visualRect(list->tileModel()->index(list->tileModel()->rowOf(Id::ofInteger(11))));
        const QPoint start(rect.right() - 20, rect.center().y());
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
        // Moves in steps of 22 pixels, from 22 to 132 left of the start. Each event reports the
        // left button as held, which makes it part of a drag and not a hover.
        for (int step = 1; step <= 6; ++step) {
          const QPointF at(start - QPoint(22 * step, 0));
          QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
          QApplication::sendEvent(list->viewport(), &move);
        }
        shots.grab(env.window.get(), QStringLiteral("sheet-swipe"), size, dark);
        // Back to where it started, so the release completes nothing.
        QMouseEvent back(QEvent::MouseMove, QPointF(start), list->viewport()->mapToGlobal(QPointF(start)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &back);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start);
      }
    });
  }
};

TAVORO_TEST_MAIN(TstKitchenOrderDetailScreenshots)
#include "tst_kitchen_order_detail_screenshots.moc"
