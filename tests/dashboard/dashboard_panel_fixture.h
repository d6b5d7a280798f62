// What the drill-down panel tests share: a panel opened from the test (its task, route, body and
// either chrome), the wait for a body's state, a pull on an area and the answers' envelope.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTest>

namespace tavoro::test {

template <typename Body = DashboardPanelBody>
struct OpenDashboardPanel {
  TaskOutcome<void> outcome;
  QCoro::Task<> runner;
  QPointer<OverlayRoute> route;

  Body* body() const { return route ? route->findChild<Body*>() : nullptr; }
  AppDraggableSheet* sheet() const { return route ? route->findChild<AppDraggableSheet*>() : nullptr; }
  DashboardPanelSheet* sheetContent() const { return route ? route->findChild<DashboardPanelSheet*>() : nullptr; }
  AppRightSidebarPanel* sidebar() const { return route ? route->findChild<AppRightSidebarPanel*>() : nullptr; }
};

inline Json panelEnvelope(Json data) { return Json{{"success", true}, {"data", std::move(data)}}; }

inline bool waitForPanelState(DashboardPanelBody* body, DashboardPanelBody::State state) {
  return QTest::qWaitFor([&] { return body && body->state() == state; }, 5000);
}

// A press 30 px below the top of the area's viewport, a drag down by 120 px and the release.
inline void pullPanelDown(QAbstractScrollArea* area) {
  QWidget* viewport = area->viewport();
  const QPoint start(viewport->width() / 2, 30);
  QWidget* target = viewport->childAt(start) ? viewport->childAt(start) : viewport;
  const QPoint local = target->mapFrom(viewport, start);
  QTest::mousePress(target, Qt::LeftButton, {}, local);
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(target, local + QPoint(0, 30 * step));
  QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(0, 120));
}

}  // namespace tavoro::test
