// The notifications side panel (380 x 768 at the right of a 1366 x 768 window, as the shell docks
// it, so the app lays it out as the full view) with 1,000 notices loaded from a fake server on
// 127.0.0.1 (the first page by `load`, 49 more of 20 by `loadMore`; the end-to-end runs' notices,
// newest first over today, yesterday, this week, this month and older, read and unread), scrolled
// top to bottom 60 px a frame, beside a bare QListView over a QStringListModel of the same titles
// in rows of the same heights. The two take turns, pass after pass, in one run: median and worst
// frame, frames over 16 ms and the worst UI-thread CPU of each (target: the median within 1.5x of
// the bare list's, no frame over 16 ms). The loading is not timed.
// Not a test: scripts/bench-notifications-scroll builds it and runs it under Xvfb.
//
// With a folder as its argument it also saves the panel's list every 25th frame of the first pass
// there ("frame-NNN.png"), the clock standing still, so that two builds' looks can be compared.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "e2e/e2e_notifications_replies.h"
#include "list_scroll_bench.h"
#include "side_panel_bench.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "screens/admin/notifications/notifications_side_panel.h"
#include "screens/admin/notifications/widgets/notifications_list.h"
#include "screens/admin/notifications/widgets/notifications_list_model.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kNsNotices = 1000;
constexpr int kNsPerPage = 20;
constexpr int kNsPasses = 3;
const QSize kNsWindow(1366, 768);
const char* const kNsStore = "7";

// The end-to-end runs' notice of each kind among their plain notices, newest first.
Json nsNotices() {
  Json all = e2e::notificationsKinds(kNsStore);
  const Json kinds = all;
  for (Json& row : e2e::notificationsRows(kNsNotices - int(kinds.size()), 100, kNsStore, 60)) all.push_back(std::move(row));
  std::stable_sort(all.begin(), all.end(), [](const Json& a, const Json& b) {
    return a["created_at"].get<std::string>() > b["created_at"].get<std::string>();
  });
  return all;
}

// The count (a "limit" of 1) or page "page" of `notices`.
std::pair<int, Json> nsAnswer(const Json& notices, int unread, const RecordedRequest& request) {
  const Json body = request.json();
  if (body.value("limit", 0) == 1) return {200, e2e::envelope(e2e::notificationsCount(unread, kNsStore))};
  const int page = body.value("page", 1);
  Json rows = Json::array();
  for (int i = (page - 1) * kNsPerPage; i < std::min(int(notices.size()), page * kNsPerPage); ++i) rows.push_back(notices[i]);
  return {200, e2e::envelope(e2e::notificationsPage(std::move(rows), page, qint64(notices.size()), kNsPerPage))};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString grabs = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (!grabs.isEmpty() && !QDir().mkpath(grabs)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  const Json notices = nsNotices();
  int unread = 0;
  for (const Json& row : notices) unread += row["is_read"] == false ? 1 : 0;
  // The ages are minutes back from the building of the rows: the clock stands still just after it.
  ClockOverride clock(QDateTime::currentDateTimeUtc());
  server.on("POST", "/notifications/search").respond([&](const RecordedRequest& request) {
    return nsAnswer(notices, unread, request);
  });
  signInBenchAdmin(7);
  NotificationsController& inbox = NotificationsController::instance();

  auto* panel = new NotificationsSidePanel;
  QWidget* window = panelSlotWindow("notifications side panel", kNsWindow, panel);
  window->show();  // the panel starts loading the inbox
  settle(20);
  QListView* view = panel->findChild<QListView*>(QStringLiteral("notifications_list"));
  if (!view) {
    std::fprintf(stderr, "no notifications_list in the panel\n");
    return 1;
  }
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 60000 && (inbox.hasMore() || !inbox.loaded() || inbox.loading() || inbox.loadingMore())) {
    if (!inbox.loaded() && !inbox.loading()) runDetached(inbox.load(), QStringLiteral("loading the notifications"));
    else if (!inbox.loading() && !inbox.loadingMore()) runDetached(inbox.loadMore(), QStringLiteral("loading more"));
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  if (inbox.notifications().size() != kNsNotices) {
    std::fprintf(stderr, "the inbox loaded %d notices\n", int(inbox.notifications().size()));
    return 1;
  }
  if (!panel->list()->isDense()) {
    std::fprintf(stderr, "the panel's list is not in the full view's dense rows\n");
    return 1;
  }
  settle(20);

  // The bare side: the same rows' texts (a header's label, a notice's title) and heights.
  const auto* model = qobject_cast<const NotificationsListModel*>(view->model());
  QStringList titles;
  QList<int> heights;
  int headers = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    const bool header = model->kind(row) == NotificationsListModel::Kind::dayHeader;
    headers += header ? 1 : 0;
    titles << (header ? model->index(row).data(NotificationsListModel::labelRole).toString() : model->notice(row)->title);
    heights << view->visualRect(model->index(row)).height();
  }
  QStringListModel names(titles);
  auto* bare = new QListView;
  shapeLike(bare, view, heights, &names);
  QWidget* bareColumn = columnLike(panel, view, bare);
  QWidget* bareWindow = panelSlotWindow("bare list", kNsWindow, bareColumn);
  window->hide();

  PassSide panelSide("side panel");
  PassSide bareSide("bare QListView");
  if (!timeInTurns(window, view, bareWindow, bare, kNsPasses, false, grabs, panelSide, bareSide)) return 1;

  std::printf("%d notices (%d a page) and %d day headers in a %d x %d list of the %d px side panel, %d px a frame, "
              "%d passes each, in turns\n",
              kNsNotices, kNsPerPage, headers, view->viewport()->width(), view->viewport()->height(), panel->width(),
              kScrollStep,
              kNsPasses);
  printPassTable(panelSide, bareSide);
  delete window;
  delete bareWindow;
  return 0;
}
