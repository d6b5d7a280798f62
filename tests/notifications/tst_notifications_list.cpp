// The inbox's list over the shared controller against the fake server: the tabs' bodies, the day
// header rows, a next page inserting rows (never a reset) under the spinner row, the placeholders
// and the empty views (not pullable), the tile's texts and weights by its layout, a phone swipe
// sending the DELETE, a click reaching the host's callback, and the looks in both themes.
#include "screens/admin/notifications/widgets/notifications_list.h"

#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/notifications/notification_rules.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "screens/admin/notifications/widgets/notification_tile.h"
#include "screens/admin/notifications/widgets/notifications_list_model.h"
#include "shared/lists/paginated_list_model.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kNlistSearch = "/notifications/search";
// Noon of a Wednesday in the machine's zone (the program runs in Manila).
const QDateTime kNlistNow(QDate(2025, 3, 12), QTime(12, 0));

Json nlistNotice(int id, const QDateTime& at, bool read = false, const char* category = "attention",
                 const char* type = "warning") {
  return Json{{"id", id},
              {"title", "Notice " + std::to_string(id)},
              {"message", "Stock is running low at Main Branch."},
              {"type", type},
              {"category", category},
              {"is_read", read},
              {"created_at", at.toUTC().toString(Qt::ISODate).toStdString()}};
}

Json nlistPage(const Json& rows, int page = 1, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", page}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

// A signed-in administrator with store 5, the list in a window of `size`, the clock standing
// still at `kNlistNow`.
struct NlistEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ThemeService> theme;
  ClockOverride clock{kNlistNow};
  QWidget window;
  NotificationsList* list = nullptr;
  QList<qint64> opened;

  explicit NlistEnv(QSize size = QSize(1366, 768)) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    theme = std::make_unique<ThemeService>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("POST", kNlistSearch, Json{{"limit", 1}}).reply(200, Json{{"data", Json{{"total", 2}, {"data", Json::array()}}}});
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    inbox().setHostContext(&window);
    list = new NotificationsList(inbox(), [this](const AppNotification& notice) { opened << notice.id; });
    layout->addWidget(list);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }

  NotificationsController& inbox() { return NotificationsController::instance(); }
  NotificationsListModel& model() { return *list->model(); }

  FakeRestServer::Route& servePage(int page, const Json& rows, int lastPage = 1, Json subset = Json::object()) {
    subset["limit"] = 20;
    subset["page"] = page;
    return server.on("POST", kNlistSearch, subset).reply(200, nlistPage(rows, page, lastPage));
  }

  // What each row is: "[Label]" for a day header, the notice's id, "…" for a placeholder, "@"
  // for the spinner.
  QStringList rows() {
    QStringList out;
    for (int row = 0; row < model().rowCount(); ++row) {
      switch (model().kind(row)) {
        case NotificationsListModel::Kind::dayHeader:
          out << "[" + model().index(row).data(NotificationsListModel::labelRole).toString() + "]";
          break;
        case NotificationsListModel::Kind::notice: out << QString::number(model().notice(row)->id); break;
        case NotificationsListModel::Kind::placeholder: out << QStringLiteral("…"); break;
        case NotificationsListModel::Kind::spinner: out << QStringLiteral("@"); break;
      }
    }
    return out;
  }

  // The filters of the page searches sent, in order.
  QStringList pageFilters() const {
    QStringList out;
    for (const RecordedRequest& request : server.requests()) {
      if (request.path == kNlistSearch && request.json().value("limit", 0) == 20) {
        out << QString::fromStdString(request.json()["filters"].dump());
      }
    }
    return out;
  }

  // The methods sent to `path`, in order.
  QList<QByteArray> methodsTo(const QByteArray& path) const {
    QList<QByteArray> out;
    for (const RecordedRequest& request : server.requests()) {
      if (request.path == path) out << request.method;
    }
    return out;
  }

  int rowOf(qint64 id) {
    for (int row = 0; row < model().rowCount(); ++row) {
      if (model().notice(row) && model().notice(row)->id == id) return row;
    }
    return -1;
  }

  bool load() {
    const bool done = awaitTask(inbox().load()).finished;
    QTest::qWait(30);
    return done;
  }
};

}  // namespace

class TstNotificationsList : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Each tab sends its filter; the selected tab follows the controller.
  void tabsSendTheirFilters() {
    NlistEnv env;
    env.servePage(1, Json::array({nlistNotice(1, kNlistNow.addSecs(-600))}));
    QVERIFY(env.load());
    CategoryTabBar* tabs = env.list->tabs();
    QCOMPARE(tabs->shownLabels(), (QStringList{"All", "Unread", "Attention"}));
    tabs->controller()->setIndex(1);
    QTRY_COMPARE(env.pageFilters().size(), 2);
    QTRY_VERIFY(!env.inbox().loading());
    tabs->controller()->setIndex(2);
    QTRY_COMPARE(env.pageFilters().size(), 3);
    QTRY_VERIFY(!env.inbox().loading());
    QCOMPARE(env.pageFilters(), (QStringList{R"({"store_id":"5"})", R"({"store_id":"5","is_read":false})",
                                             R"({"store_id":"5","category":"attention"})"}));
    QVERIFY(awaitTask(env.inbox().setFilter(NotificationsFilter::all)).finished);
    QCOMPARE(tabs->controller()->index(), 0);
  }

  // Headers once per day group; the next page (asked for near the end) inserts its rows and a new
  // header after the spinner showed, without a reset; a removed day's last notice takes its header.
  void dayHeadersAndNextPage() {
    NlistEnv env(QSize(1366, 420));
    Json first = Json::array();
    for (int i = 0; i < 6; ++i) first.push_back(nlistNotice(20 - i, kNlistNow.addSecs(-600 * (i + 1))));
    for (int i = 0; i < 4; ++i) first.push_back(nlistNotice(10 - i, kNlistNow.addDays(-2).addSecs(-60 * i), true));
    env.servePage(1, first, 2);
    QVERIFY(env.load());
    QCOMPARE(env.rows(), (QStringList{"[Today]", "20", "19", "18", "17", "16", "15", "[Earlier this week]", "10", "9",
                                      "8", "7"}));
    QCOMPARE(env.list->shown(), NotificationsList::Shown::rows);

    env.servePage(2, Json::array({nlistNotice(3, kNlistNow.addDays(-10)), nlistNotice(2, kNlistNow.addDays(-11))}), 2)
        .delay(std::chrono::milliseconds(400));
    QSignalSpy resets(&env.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&env.model(), &QAbstractItemModel::rowsInserted);
    QScrollBar* bar = env.list->listView()->verticalScrollBar();
    QVERIFY(bar->maximum() > NotificationsList::loadMoreDistance);
    QCOMPARE(env.pageFilters().size(), 1);  // the top is far from the end
    bar->setValue(bar->maximum() - NotificationsList::loadMoreDistance + 10);
    QTRY_VERIFY(env.inbox().loadingMore());
    QCOMPARE(env.rows().last(), "@");
    QTRY_VERIFY(!env.inbox().loadingMore());
    QCOMPARE(env.rows().mid(12), (QStringList{"[Earlier this month]", "3", "2"}));
    QCOMPARE(resets.size(), 0);
    QVERIFY(!inserted.isEmpty());
    QCOMPARE(env.pageFilters().size(), 2);

    env.server.on("DELETE", "/notifications/3").reply(200, Json{{"data", true}});
    env.server.on("DELETE", "/notifications/2").reply(200, Json{{"data", true}});
    QVERIFY(awaitTask(env.inbox().remove(*env.model().notice(env.rowOf(3)))).finished);
    QVERIFY(awaitTask(env.inbox().remove(*env.model().notice(env.rowOf(2)))).finished);
    QCOMPARE(env.rows().size(), 12);
    QCOMPARE(resets.size(), 0);
  }

  // A notice whose time does not read ("2026-99-99") is not known: it goes after the dated ones,
  // under "Older" rather than "Today", and its tile's age reads "N/A".
  void unreadableTimeIsNotKnown() {
    NlistEnv env;
    Json page = Json::array({nlistNotice(7, kNlistNow.addSecs(-600)), nlistNotice(6, kNlistNow.addDays(-3))});
    Json unknown = nlistNotice(9, kNlistNow);
    unknown["created_at"] = "2026-99-99";
    page.insert(page.begin(), unknown);
    env.servePage(1, page);
    QVERIFY(env.load());
    QCOMPARE(env.rows(), (QStringList{"[Today]", "7", "[Earlier this week]", "6", "[Older]", "9"}));
    const AppNotification* notice = env.model().notice(env.rowOf(9));
    QVERIFY(notice);
    QCOMPARE(NotificationTile::layout(*notice, 600, false).age, QStringLiteral("N/A"));
  }

  // Six placeholders while the first page loads; then each filter's empty view, which cannot be
  // pulled; the rows' list can.
  void placeholdersAndEmptyViews() {
    NlistEnv env;
    env.servePage(1, Json::array()).delay(std::chrono::milliseconds(300));
    auto loading = env.inbox().load();
    QCOMPARE(env.rows(), QStringList(6, QStringLiteral("…")));
    QCOMPARE(env.list->shown(), NotificationsList::Shown::rows);
    QVERIFY(awaitTask(std::move(loading)).finished);
    QCOMPARE(env.list->shown(), NotificationsList::Shown::empty);
    auto* empty = env.list->findChild<QScrollArea*>("notifications_empty");
    QVERIFY(empty && empty->isVisible());
    QVERIFY(!env.list->listView()->isVisible());
    QVERIFY(empty->findChildren<PullToRefresh*>().isEmpty());
    QCOMPARE(env.list->findChild<QLabel*>("notifications_empty_title")->text(), "No notifications yet");

    const struct {
      NotificationsFilter filter;
      const char* title;
      const char* text;
    } cases[] = {
        {NotificationsFilter::unread, "Nothing unread", "Everything here has been looked at."},
        {NotificationsFilter::attention, "Nothing needs attention",
         "Zelka raises a notice here when stock, sales or cash put the business at risk."},
        {NotificationsFilter::all, "No notifications yet", "Zelka will tell you here when something needs looking at."},
    };
    for (const auto& c : cases) {
      QVERIFY(awaitTask(env.inbox().setFilter(c.filter)).finished);
      QCOMPARE(env.list->findChild<QLabel*>("notifications_empty_title")->text(), QString(c.title));
      QCOMPARE(env.list->findChild<QLabel*>("notifications_empty_text")->text(), QString(c.text));
    }
    QVERIFY(env.list->pullToRefresh() && env.list->pullToRefresh()->parent() == env.list->listView());
  }

  // The tile's texts and weights: bold and a bar while unread, medium and no bar once read; the
  // bucket's pill in the type's tone, none outside the buckets; dense only in the full view.
  void tileLayout_data() {
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<int>("tone");
    QTest::newRow("unread attention warning") << false << "attention" << "warning" << "Attention" << int(StatusTone::warning);
    QTest::newRow("read insight error") << true << "insight" << "error" << "Insight" << int(StatusTone::danger);
    QTest::newRow("success opportunity") << false << "opportunity" << "success" << "Opportunity" << int(StatusTone::success);
    QTest::newRow("other bucket, unknown type") << true << "system" << "promo" << "" << int(StatusTone::info);
  }
  void tileLayout() {
    QFETCH(bool, read);
    QFETCH(QString, category);
    QFETCH(QString, type);
    QFETCH(QString, pill);
    QFETCH(int, tone);
    ClockOverride clock(kNlistNow);
    const AppNotification notice = AppNotification::fromJson(
        nlistNotice(4, kNlistNow.addSecs(-3 * 3600), read, category.toUtf8().constData(), type.toUtf8().constData()));
    for (const bool dense : {true, false}) {
      const NotificationTileLayout layout = NotificationTile::layout(notice, 600, dense);
      QCOMPARE(layout.titleLines, QStringList{"Notice 4"});
      QCOMPARE(layout.messageLines, QStringList{"Stock is running low at Main Branch."});
      QCOMPARE(layout.age, "3h");
      QCOMPARE(layout.pill.value_or(QString()), pill);
      QCOMPARE(layout.pillRect.isEmpty(), pill.isEmpty());
      QCOMPARE(int(layout.tone), tone);
      QCOMPARE(layout.titleFont.weight(), read ? QFont::Medium : QFont::Bold);
      QCOMPARE(layout.bar.isEmpty(), read);
      if (!read) QCOMPARE(layout.bar.width(), 3.0);
      QCOMPARE(layout.iconRect.width(), dense ? 18.0 : 20.0);
      QVERIFY(layout.title.right() <= layout.ageRect.left());
    }
    // A long title and message take two lines each, the second elided.
    AppNotification longer = notice;
    longer.title = QString("Quarterly stock levels ").repeated(12);
    longer.message = QString("The message goes on ").repeated(30);
    const NotificationTileLayout wrapped = NotificationTile::layout(longer, 360, false);
    QCOMPARE(wrapped.titleLines.size(), 2);
    QCOMPARE(wrapped.messageLines.size(), 2);
    QVERIFY(wrapped.messageLines.last().endsWith(QChar(0x2026)));
    QVERIFY(wrapped.height > NotificationTile::layout(notice, 360, false).height);
  }

  // A layout is kept while its age reads the same: the window it holds in never spans two
  // readings of the age, and a painted row takes the next reading once the clock passes it.
  void keptAgeFollowsTheClock() {
    const qint64 minute = 60'000;
    const qint64 day = 24 * 60 * minute;
    for (const qint64 elapsed : {-5 * minute, qint64(0), minute - 1, minute, 59 * minute + 30'000, 23 * 60 * minute,
                                 6 * day + 1, 8 * day, 364 * day + 59 * minute, 400 * day}) {
      ClockOverride clock(kNlistNow);
      AppNotification notice = AppNotification::fromJson(nlistNotice(1, kNlistNow));
      notice.createdAt = kNlistNow.addMSecs(-elapsed);
      const NotificationTileLayout layout = NotificationTile::layout(notice, 600, true);
      const qint64 now = kNlistNow.toMSecsSinceEpoch();
      QVERIFY2(layout.ageFrom <= now && now < layout.ageUntil, qPrintable(QString::number(elapsed)));
      for (const qint64 edge : {std::max(layout.ageFrom, now - 400 * day), layout.ageUntil - 1}) {
        ClockOverride moved(QDateTime::fromMSecsSinceEpoch(edge, Qt::UTC));
        QCOMPARE(NotificationsUtil::timeAgo(notice.createdAt), layout.age);
      }
    }

    NlistEnv env;
    QDateTime now = kNlistNow;
    ClockOverride clock([&now] { return now; });
    env.servePage(1, Json::array({nlistNotice(1, kNlistNow.addSecs(-10 * 60 - 20))}));
    QVERIFY(env.load());
    QWidget* viewport = env.list->listView()->viewport();
    const QImage tenMinutes = viewport->grab().toImage();
    now = kNlistNow.addSecs(30);  // still ten minutes old
    QCOMPARE(viewport->grab().toImage(), tenMinutes);
    now = kNlistNow.addSecs(50);  // eleven
    QVERIFY(viewport->grab().toImage() != tenMinutes);
  }

  // Each row is as tall as its texts at the width it is painted, the viewport's: when a next
  // page brings the scroll bar, a title that wraps only in the narrower viewport takes two lines,
  // and the rows follow one another without a gap or an overlap.
  void rowsAreLaidOutAtTheirPaintedWidth() {
    NlistEnv env(QSize(1366, 768));
    env.list->setFixedWidth(380);  // the panel's list in a desktop window
    env.servePage(1, Json::array({nlistNotice(40, kNlistNow.addSecs(-60))}));
    QVERIFY(env.load());
    QListView* view = env.list->listView();
    QTest::qWait(50);
    QVERIFY(!view->verticalScrollBar()->isVisible());
    const int wide = view->viewport()->width();
    const int narrow = wide - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    const bool dense = env.list->isDense();
    // The shortest title of one line in the wide viewport and two in the narrow one.
    AppNotification probe = AppNotification::fromJson(nlistNotice(41, kNlistNow.addSecs(-30)));
    QString title;
    for (int length = 0; length < 400 && title.isEmpty(); ++length) {
      probe.title = QStringLiteral("Large order paid ") + QString(QLatin1Char('x')).repeated(length / 4) +
                    QString(QLatin1Char('i')).repeated(length % 4);
      if (NotificationTile::layout(probe, wide, dense).titleLines.size() == 1 &&
          NotificationTile::layout(probe, narrow, dense).titleLines.size() == 2) {
        title = probe.title;
      }
    }
    QVERIFY(!title.isEmpty());
    Json wraps = nlistNotice(41, kNlistNow.addSecs(-30));
    wraps["title"] = title.toStdString();
    env.servePage(1, Json::array({wraps, nlistNotice(40, kNlistNow.addSecs(-60))}), 2);
    QVERIFY(env.load());
    Json more = Json::array();
    for (int id = 39; id > 10; --id) more.push_back(nlistNotice(id, kNlistNow.addSecs(-60 * (41 - id))));
    env.servePage(2, more, 2);
    QVERIFY(awaitTask(env.inbox().loadMore()).finished);
    QTRY_VERIFY(view->verticalScrollBar()->isVisible());
    QTRY_COMPARE(view->viewport()->width(), narrow);
    QTest::qWait(150);
    int next = view->visualRect(env.model().index(0)).top();
    for (int row = 0; row < env.model().rowCount(); ++row) {
      const QRect rect = view->visualRect(env.model().index(row));
      QCOMPARE(rect.top(), next);
      next = rect.bottom() + 1;
      if (const AppNotification* notice = env.model().notice(row)) {
        QCOMPARE(rect.height(), NotificationTile::layout(*notice, narrow, dense).height);
      }
    }
  }

  // A new age that wraps the title onto another line makes the row taller once painted, and the
  // rows below move down with it.
  void aRowGrowsWithItsAge() {
    NlistEnv env(QSize(1366, 768));
    env.window.setFixedWidth(380);
    QDateTime now = kNlistNow;
    ClockOverride clock([&now] { return now; });
    const QDateTime at = kNlistNow.addSecs(-9 * 60);  // "9m", a minute later "10m"
    env.servePage(1, Json::array({nlistNotice(2, at)}));
    QVERIFY(env.load());
    QListView* view = env.list->listView();
    QTest::qWait(50);
    const int width = view->viewport()->width();
    const bool dense = env.list->isDense();
    // The shortest title that fits one line beside "9m" but not beside "10m".
    QString title;
    AppNotification probe = AppNotification::fromJson(nlistNotice(1, at));
    for (int length = 0; length < 400 && title.isEmpty(); ++length) {
      probe.title = QStringLiteral("Stock alert ") + QString(QLatin1Char('x')).repeated(length / 4) +
                    QString(QLatin1Char('i')).repeated(length % 4);
      now = kNlistNow;
      const int before = int(NotificationTile::layout(probe, width, dense).titleLines.size());
      now = kNlistNow.addSecs(60);
      const int after = int(NotificationTile::layout(probe, width, dense).titleLines.size());
      if (before == 1 && after == 2) title = probe.title;
    }
    now = kNlistNow;
    if (title.isEmpty()) QSKIP("no title wraps on the age alone in this font");
    Json grows = nlistNotice(1, at);
    grows["title"] = title.toStdString();
    env.servePage(1, Json::array({grows, nlistNotice(2, at)}));
    QVERIFY(env.load());
    QTest::qWait(50);
    const QModelIndex first = env.model().index(env.rowOf(1));
    const int oneLine = view->visualRect(first).height();
    now = kNlistNow.addSecs(60);
    view->viewport()->repaint();
    const int twoLines = NotificationTile::layout(*env.model().notice(first.row()), width, dense).height;
    QVERIFY(twoLines > oneLine);
    QTRY_COMPARE(view->visualRect(first).height(), twoLines);
    QTRY_COMPARE(view->visualRect(env.model().index(env.rowOf(2))).top(), view->visualRect(first).bottom() + 1);
  }

  // Full view: dense rows, no swipe, a click opens the notice through the host's callback.
  void clickCallsTheHost() {
    NlistEnv env;
    env.servePage(1, Json::array({nlistNotice(7, kNlistNow.addSecs(-60)), nlistNotice(8, kNlistNow.addSecs(-120))}));
    QVERIFY(env.load());
    QVERIFY(env.list->isDense());
    QVERIFY(!qobject_cast<SwipeRemoveListView*>(env.list->listView()));
    QVERIFY(env.list->listView()->width() <= NotificationsList::maxListWidth);
    QListView* view = env.list->listView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(env.model().index(env.rowOf(8))).center());
    QCOMPARE(env.opened, QList<qint64>{8});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(env.model().index(0)).center());
    QCOMPARE(env.opened, QList<qint64>{8});  // a day header opens nothing
    QCOMPARE(env.model().index(env.rowOf(7)).data(ListRoles::automationId).toString(), "notification-7");

    // A pull from the top reloads the first page.
    QCOMPARE(env.pageFilters().size(), 1);
    const QPoint top(200, 10);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, top);
    for (int dy = 10; dy <= PullToRefresh::threshold + 40; dy += 10) QTest::mouseMove(view->viewport(), top + QPoint(0, dy));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, top + QPoint(0, PullToRefresh::threshold + 40));
    QTRY_COMPARE(env.pageFilters().size(), 2);
    QTRY_VERIFY(!env.inbox().loading());
    QCOMPARE(env.opened, QList<qint64>{8});  // the pull opened nothing
  }

  // Phone: a drag from a row's end deletes the notice at once; the server gets the DELETE.
  void phoneSwipeDeletes() {
    NlistEnv env(QSize(390, 844));
    env.servePage(1, Json::array({nlistNotice(7, kNlistNow.addSecs(-60)), nlistNotice(8, kNlistNow.addSecs(-120))}));
    env.server.on("DELETE", "/notifications/7").reply(200, Json{{"data", true}});
    QVERIFY(env.load());
    auto* view = qobject_cast<SwipeRemoveListView*>(env.list->listView());
    QVERIFY(view);
    QVERIFY(!env.list->isDense());
    const QRect rect = view->visualRect(env.model().index(env.rowOf(7)));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10, rect.center().y()));
    for (int x = rect.right() - 20; x > rect.left() + 40; x -= 20) {
      QTest::mouseMove(view->viewport(), QPoint(x, rect.center().y()));
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    QTRY_COMPARE(env.methodsTo("/notifications/7"), QList<QByteArray>{"DELETE"});
    QCOMPARE(env.rows(), (QStringList{"[Today]", "8"}));
    QVERIFY(env.opened.isEmpty());
    // A tap opens.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(env.model().index(1)).center());
    QCOMPARE(env.opened, QList<qint64>{8});
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("notifications-list")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      NlistEnv env(size);
      useScreenshotTheme(*env.theme, dark);
      env.servePage(1, Json::array({nlistNotice(1, kNlistNow.addSecs(-300)),
                                    nlistNotice(2, kNlistNow.addSecs(-3 * 3600), true, "insight", "info"),
                                    nlistNotice(3, kNlistNow.addDays(-1), false, "opportunity", "success"),
                                    nlistNotice(4, kNlistNow.addDays(-3), true, "system", "error")}));
      QVERIFY(env.load());
      shots.grab(&env.window, QStringLiteral("rows"), size, dark);
      env.servePage(1, Json::array());  // the same fixture, now empty
      QVERIFY(awaitTask(env.inbox().setFilter(NotificationsFilter::unread)).finished);
      QCOMPARE(env.list->shown(), NotificationsList::Shown::empty);
      shots.grab(&env.window, QStringLiteral("empty"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstNotificationsList)
#include "tst_notifications_list.moc"
