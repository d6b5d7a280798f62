// A shown top-level window of a given size with a text field on it, the overlays' host, and
// helpers that drive overlays with the mouse and keyboard the way a user does.
#pragma once

#include "app/config/timings.h"
#include "app/storage/preferences.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace tavoro::test {

// Motion off so the tests need not wait for slides.
inline Timings instantOverlays() {
  Timings t = timings();
  t.rightSidebarTransition = Milliseconds(0);
  t.pageSlide = Milliseconds(0);
  t.sheetEnter = Milliseconds(0);
  t.sheetExit = Milliseconds(0);
  t.sheetSnapBack = Milliseconds(0);
  t.formSheetExpand = Milliseconds(0);
  t.sheetCloseButtonFade = Milliseconds(0);
  return t;
}

struct OverlayTestWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit* pageField = nullptr;

  explicit OverlayTestWindow(QSize size = {1366, 768}) {
    window->setObjectName(QStringLiteral("overlayTestWindow"));
    auto* layout = new QVBoxLayout(window.get());
    pageField = new QLineEdit(window.get());
    pageField->setObjectName(QStringLiteral("pageField"));
    layout->addWidget(pageField);
    layout->addStretch(1);
    window->resize(size);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("test window not active");
  }

  OverlayHost* host() const { return OverlayHost::of(window.get()); }

  // The routes open on the window, oldest first.
  QList<OverlayRoute*> routes() const {
    QList<OverlayRoute*> list;
    if (OverlayHost* h = OverlayHost::find(window.get())) {
      for (QWidget* item : h->items()) {
        if (auto* r = qobject_cast<OverlayRoute*>(item); r && !r->isClosing()) list << r;
      }
    }
    return list;
  }
  OverlayRoute* topRoute() const {
    const auto list = routes();
    return list.isEmpty() ? nullptr : list.last();
  }

  void resize(QSize size) {
    window->resize(size);
    QCoreApplication::processEvents();
  }
};

inline void settle(int turns = 3) {
  for (int i = 0; i < turns; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(1);
  }
}

// A press and release on the route outside its surface (the dimmed area near the top-left).
inline void pressOutside(OverlayRoute* route, QPoint pos = {5, 5}) {
  QTest::mouseClick(route, Qt::LeftButton, {}, pos);
  settle();
}

// Escape on whatever holds the focus (the active window when nothing does).
inline void escape() {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (target) QTest::keyClick(target, Qt::Key_Escape);
  settle();
}

// Whether the route has closed (it is deleted soon after).
inline bool isClosed(const QPointer<OverlayRoute>& route) {
  return !route || route->isFinished();
}

// A vertical (or horizontal) mouse drag on `widget` from `from` by `delta` in `steps` moves.
// The pointer's screen positions follow from where the drag started, as the widget may move.
inline void drag(QWidget* widget, QPoint from, QPoint delta, int steps = 4) {
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  auto send = [widget, origin](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(origin + local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= steps; ++i) {
    send(QEvent::MouseMove, from + delta * i / steps, Qt::NoButton, Qt::LeftButton);
  }
  send(QEvent::MouseButtonRelease, from + delta, Qt::LeftButton, Qt::NoButton);
  settle();
}

// Preferences in a throw-away file for the life of the object.
struct TempPreferences {
  QTemporaryDir dir;
  TempPreferences() { Preferences::setPathForTesting(dir.filePath(QStringLiteral("prefs.ini"))); }
  ~TempPreferences() { Preferences::setPathForTesting({}); }
};

}  // namespace tavoro::test
