// The details page of one notice. Its rules as tables (formatted values, value colours, the
// header's summary, the flagged products' title and subtitle, the chat location); then the page
// on the app's router against the fake server at both sizes: the inbox row at once and the full
// notice after the GET, one read mark for an unread notice and none for a read one, the centred
// spinner while nothing is shown, delete asking first (Cancel keeps it, Proceed sends DELETE and
// goes back), the booking follow-up's encoded path and a question chip's chat query in order.
// Screenshots light and dark (build/tests/notifications/screenshots, "notification-details-*").
#include "screens/admin/notifications/notification_detail_body.h"
#include "screens/admin/notifications/notification_details_screen.h"
#include "screens/admin/notifications/notification_rules.h"
#include "screens/admin/notifications/notifications_controller.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The label is fixed because the tests that use this look only at value, format and tone.
NotificationMetric ndetMetric(Json value, NotificationMetricFormat format,
                              NotificationMetricTone tone = NotificationMetricTone::neutral) {
  NotificationMetric metric;
  metric.label = QStringLiteral("Figure");
  metric.value = std::move(value);
  metric.format = format;
  metric.tone = tone;
  return metric;
}

// The default message "As sent" is what the header summary falls back to, so the expected texts
// show at a glance when no summary was built.
AppNotification ndetNotice(Json data, const char* message = "As sent") {
  return AppNotification::fromJson(Json{{"id", 7}, {"title", "T"}, {"message", message}, {"data", std::move(data)}});
}

// A critical-stock notice with everything the page shows: blocks, items, a store.
Json ndetFullNotice(int id, bool read, const char* title = "Low stock at Main") {
  const Json tiles{{"type", "metrics"},
                   {"title", "This week"},
                   {"items", Json::array({Json{{"label", "Revenue"}, {"value", 1250}, {"format", "currency"}},
                                          Json{{"label", "Margin"}, {"value", -4}, {"format", "points"}, {"tone", "auto"}},
                                          Json{{"label", "Cover"}, {"value", 1}, {"format", "days"}, {"note", "at this pace"}}})}};
  const Json rows{{"type", "items"},
                  {"title", "Top sellers"},
                  {"more", 5},
                  {"items", Json::array({Json{{"title", "Rice 5kg"}, {"subtitle", "RICE-5"}, {"badge", "Hot"},
                                              {"badgeTone", "positive"},
                                              {"metrics", Json::array({Json{{"label", "Sold"}, {"value", 40}}})}}})}};
  // These are the flagged products, apart from the rows of the display block above. The second one
  // has no sku, reason or supplier, so the page is also built from a sparse entry.
  const Json items = Json::array(
      {Json{{"name", "Cooking oil 1L"}, {"sku", "OIL-1"}, {"severity", "out_of_stock"}, {"reason", "Sold out since Monday"},
            {"supplier_name", "Golden Harvest Trading"},
            {"metrics", Json{{"available", 0}, {"adv", 4.25}, {"days_cover", 0}, {"lead_time_days", 3}}}},
       Json{{"name", "Sugar 1kg"}, {"severity", "critical"}, {"metrics", Json{{"available", 6}}}}});
  return Json{{"id", id},
              {"title", title},
              {"message", "m"},
              {"type", "warning"},
              {"category", "attention"},
              {"is_read", read},
              {"created_at", "2025-03-05T08:00:00Z"},
              {"data", Json{{"signal", "critical_stock"},
                            {"tier", "out_of_stock"},
                            {"store_name", "Main"},
                            {"counts", Json{{"total", 7}, {"out_of_stock", 2}}},
                            {"store_counts", Json{{"out_of_stock", 2}, {"critical", 5}}},
                            {"items", items},
                            {"display", Json::array({tiles, rows})}}}};
}

// The outer "data" is the response envelope and the inner one holds the rows. Total comes from the
// rows and last_page is 1, so the page describes itself as complete.
Json ndetPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

Json ndetOne(const Json& notice) { return Json{{"data", Json{{"notification", notice}}}}; }

// A signed-in administrator of store 5 with the app's router in a window at "/pos".
struct NdetEnv {
  // Declared first, so it is built before the constructor body asks for its URL and destroyed
  // last, after the members that may still talk to it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  NdetEnv() {
    // Must come before the login and the store selection, so that anything they send goes to the
    // fake server.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    // Registered with limit 1, while fillInbox registers the same path with limit 20; the body
    // tells the two searches apart and each gets its own answer.
    server.on("POST", "/notifications/search", Json{{"limit", 1}})
        .reply(200, Json{{"data", Json{{"total", 0}, {"data", Json::array()}}}});
    // Default answers for notice 42, the id the page tests use. A test that needs another result
    // registers the route again after building the environment.
    server.on("PATCH", "/notifications/42/read").reply(200, Json{{"message", "ok"}});
    server.on("DELETE", "/notifications/42").reply(200, Json{{"message", "ok"}});
  }
  // The router goes before the window it was opened in, and both go before auth and server, which
  // are destroyed after this body.
  ~NdetEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  // The inbox holding `rows` (its first page loaded through the controller).
  bool fillInbox(const Json& rows) {
    server.on("POST", "/notifications/search", Json{{"limit", 20}}).reply(200, ndetPage(rows));
    QWidget host;
    // The controller is a shared instance: the rows loaded here are what the details page finds
    // when it opens later.
    NotificationsController& inbox = NotificationsController::instance();
    inbox.setHostContext(&host);
    auto loaded = awaitTask(inbox.load());
    // host is a local widget and the controller outlives this call, so the pointer is taken back
    // before host goes out of scope.
    inbox.setHostContext(nullptr);
    return loaded.finished && !loaded.error;
  }

  // Returns null when no details page appears in time, so callers check the pointer first. A
  // window that is not exposed only gives a warning.
  NotificationDetailsScreen* open(QSize size, const QString& location) {
    if (!openRouterWindow(window, router, auth->auth(), size, QStringLiteral("/pos"))) qWarning("window not exposed");
    // The window starts at "/pos" and the details are pushed on top, which leaves a location to go
    // back to after a delete.
    router->push(location);
    NotificationDetailsScreen* page = nullptr;
    QTest::qWaitFor([&] { return (page = window->findChild<NotificationDetailsScreen*>()) != nullptr; });
    return page;
  }

  int hits(const QByteArray& method, const QByteArray& path) const { return server.hits(method, path); }
};

QString ndetText(QWidget* root, const char* name) {
  auto* label = root->findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// Answers the delete question; `texts` gets the dialog's title and texts joined by "|".
bool ndetAnswer(QWidget* window, bool proceed, QString* texts) {
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; }, 2000)) return false;
  QStringList seen;
  // The title is added from the header first and may be collected again with the labels below, so
  // callers search the joined text instead of comparing it whole.
  if (auto* header = dialog->findChild<DialogHeader*>()) seen << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) seen << label->text();
  *texts = seen.join(QLatin1Char('|'));
  QAbstractButton* answer = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  QTest::mouseClick(answer, Qt::LeftButton);
  // Waits until the dialog has left the window, so that a second question in the same test cannot
  // find the old one.
  return QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; });
}

// A desktop and a phone size; tests that need only one of them pick it by index.
const QList<QSize> kNdetSizes{QSize(1366, 768), QSize(390, 844)};

}  // namespace

// The table tests call the rules directly, without server or window. The page tests build a fresh
// NdetEnv for each size, register the GET answer before open, and wait for isLoading to drop
// before they look at the full notice.
class TstNotificationDetails : public QObject {
  Q_OBJECT

 private slots:
  // The value column is JSON text, so a row can tell a number from a string or null: 1250 is a
  // number, while 99.5 inside quotes is a string.
  void formattedValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");
    using F = NotificationMetricFormat;
    // The expected text comes from FormatHelper, so the row asks for the shared currency format
    // and not for one spelling of it.
    QTest::newRow("currency") << "1250" << int(F::currency) << FormatHelper::currency(1250);
    QTest::newRow("currency from text") << "\"99.5\"" << int(F::currency) << FormatHelper::currency(99.5);
    QTest::newRow("percent") << "12.5" << int(F::percent) << "12.5%";
    // 2.96 rounds to one decimal and keeps its zero, as "3.0%", because the value itself is not
    // whole; 40.0 under number is whole and becomes "40".
    QTest::newRow("percent one decimal") << "2.96" << int(F::percent) << "3.0%";
    // Points carry a plus sign only above zero: 3 gives "+3 pts", 0 gives "0 pts", and -2 has its
    // own minus.
    QTest::newRow("points up") << "3" << int(F::points) << "+3 pts";
    QTest::newRow("points down") << "-2" << int(F::points) << "-2 pts";
    QTest::newRow("points zero") << "0" << int(F::points) << "0 pts";
    // The singular is for exactly 1; 1.5 already takes "days".
    QTest::newRow("one day") << "1" << int(F::days) << "1 day";
    QTest::newRow("days") << "1.5" << int(F::days) << "1.5 days";
    QTest::newRow("number whole") << "40.0" << int(F::number) << "40";
    // The value is a JSON number, so parsing makes 12.50 the double 12.5 and the last zero is gone
    // before any formatting.
    QTest::newRow("text kept even numeric") << "12.50" << int(F::text) << "12.5";
    // A string that is no number passes through unchanged, even when the format asks for currency.
    QTest::newRow("text not a number") << "\"n/a\"" << int(F::currency) << "n/a";
    // A null value gives the dash alone, without the percent sign its format would add.
    QTest::newRow("missing") << "null" << int(F::percent) << "—";
  }
  void formattedValues() {
    QFETCH(QString, value);
    QFETCH(int, format);
    QFETCH(QString, expected);
    const NotificationMetric metric = ndetMetric(Json::parse(value.toStdString()), NotificationMetricFormat(format));
    QCOMPARE(NotificationsUtil::_formatted(metric), expected);
  }

  void valueColours() {
    using T = NotificationMetricTone;
    const QColor text = ColorsConfig::dynamicTextPrimary();
    const QColor success = StatusPalette::foreground(StatusTone::success);
    const QColor danger = StatusPalette::foreground(StatusTone::danger);
    const QColor warning = StatusPalette::foreground(StatusTone::warning);
    // Under auto the sign decides: 4 is success, -4 danger, 0 the plain text colour. The string
    // "-3" counts as a number and "n/a" does not, so it gets the text colour. A stated tone wins
    // over the sign, so -4 with positive is still success.
    const struct {
      Json value;
      T tone;
      QColor expected;
    } cases[] = {{4, T::auto_, success},     {-4, T::auto_, danger},      {0, T::auto_, text},
                 {"n/a", T::auto_, text},    {"-3", T::auto_, danger},    {-4, T::positive, success},
                 {4, T::negative, danger},   {4, T::warning, warning},    {4, T::neutral, text}};
    for (const auto& c : cases) {
      QCOMPARE(NotificationsUtil::_valueColor(ndetMetric(c.value, NotificationMetricFormat::number, c.tone)),
               c.expected);
    }
  }

  void headerSummaries_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");
    // For any other signal the counts are not read and the notice's own message is shown.
    QTest::newRow("not critical stock") << R"({"signal":"daily_summary"})" << "As sent";
    // The tier's own count is left out: the tier is critical, so its 5 are not repeated and only
    // the 2 out of stock are named.
    QTest::newRow("tier with siblings")
        << R"({"signal":"critical_stock","tier":"critical","store_name":"Main","store_counts":{"out_of_stock":2,"critical":5}})"
        << "Also at Main: 2 out of stock — each in its own notification.";
    // The only count belongs to the notice's own tier, so no sibling is left to name and the fixed
    // sentence is used.
    QTest::newRow("tier, no siblings") << R"({"signal":"critical_stock","tier":"critical","store_counts":{"critical":5}})"
                                       << "Worst first, below.";
    // A total of 1 selects "product needs"; without store_name the "at" part is dropped too.
    QTest::newRow("no tier, one product")
        << R"({"signal":"critical_stock","counts":{"total":1,"at_risk":1}})" << "1 product needs attention — 1 low.";
    // Without a tier the summary reads counts, not store_counts, and lists them from worst to
    // mildest: 3, 2 and 1 make up the total of 6.
    QTest::newRow("no tier, several at a store")
        << R"({"signal":"critical_stock","store_name":"Main","counts":{"total":6,"out_of_stock":3,"critical":2,"at_risk":1}})"
        << "6 products need attention at Main — 3 out of stock, 2 running out, 1 low.";
    // The sentence needs both a total and at least one severity count. This row lacks the first
    // and the next row the second, and both fall back to the message.
    QTest::newRow("no tier, no total") << R"({"signal":"critical_stock","counts":{"at_risk":1}})" << "As sent";
    QTest::newRow("no tier, no breakdown") << R"({"signal":"critical_stock","counts":{"total":4}})" << "As sent";
  }
  void headerSummaries() {
    QFETCH(QString, data);
    QFETCH(QString, expected);
    QCOMPARE(NotificationsUtil::_headerSummary(ndetNotice(Json::parse(data.toStdString()))), expected);
  }

  void riskTexts() {
    QCOMPARE(NotificationsUtil::_riskTitle(CriticalStockSeverity::outOfStock), QStringLiteral("Out of stock"));
    QCOMPARE(NotificationsUtil::_riskTitle(CriticalStockSeverity::critical), QStringLiteral("Running out"));
    QCOMPARE(NotificationsUtil::_riskTitle(CriticalStockSeverity::atRisk), QStringLiteral("Low stock"));
    // No severity means a mixed list, which gets the general title.
    QCOMPARE(NotificationsUtil::_riskTitle(std::nullopt), QStringLiteral("Products at risk"));
    // The first argument acts as the number shown and the second as the total. Nothing shown gives
    // no subtitle; 3 of 7 gives "The 3 most urgent", and 4 of 4 gives "All 4".
    QCOMPARE(NotificationsUtil::_riskSubtitle(0, 7), std::nullopt);
    QCOMPARE(NotificationsUtil::_riskSubtitle(3, 7), QStringLiteral("The 3 most urgent"));
    QCOMPARE(NotificationsUtil::_riskSubtitle(1, 1), QStringLiteral("The one flagged"));
    QCOMPARE(NotificationsUtil::_riskSubtitle(4, 4), QStringLiteral("All 4"));
    // A total of 0, below the number shown, is treated as if all were shown.
    QCOMPARE(NotificationsUtil::_riskSubtitle(2, 0), QStringLiteral("All 2"));
  }

  // The queries in their order, the blank title trimmed, empty ones left out; the booking id
  // one encoded segment.
  void locations() {
    const AppNotification titled = AppNotification::fromJson(
        Json{{"id", 42}, {"title", "  Low stock at Main "}, {"category", "attention"}});
    // The second of the pair is the full question sent to the chat; this text, not the chip's
    // short one, must end up in "ask".
    const QString ask = AskZelkaCard::questions().at(1).second;
    QCOMPARE(ask, QStringLiteral("What happens if I do nothing about this? What would it cost me?"));
    const QUrlQuery query(QUrl(AskZelkaCard::chatLocation(titled, ask)).query());
    using Item = QPair<QString, QString>;
    // The items are compared as a list, so their order counts as well as their values. The trimmed
    // title appears twice, under notificationTitle and under title.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded),
             (QList<Item>{{"notificationId", "42"}, {"notificationTitle", "Low stock at Main"},
                          {"notificationCategory", "attention"}, {"title", "Low stock at Main"}, {"ask", ask}}));
    const AppNotification bare = AppNotification::fromJson(Json{{"id", 3}, {"title", "   "}, {"category", ""}});
    // Unless encoded, "a&b=c" would split into ask=a and a separate item b=c. The blank title and
    // the empty category drop out, which leaves two items.
    QCOMPARE(QUrlQuery(QUrl(AskZelkaCard::chatLocation(bare, QStringLiteral("a&b=c"))).query()).queryItems(QUrl::FullyDecoded),
             (QList<Item>{{"notificationId", "3"}, {"ask", "a&b=c"}}));
    // The space, slash and question mark become %20, %2F and %3F; a bare slash would add a path
    // segment and a bare question mark would start a query.
    QCOMPARE(NotificationDetailBody::bookingLocation(QStringLiteral("B 7/1?x")), QStringLiteral("/pos/bookings/B%207%2F1%3Fx"));
  }

  // An item block with `more` has the "N more not shown" subtitle, without it none; tiles are
  // at least 130 px wide.
  void metricsCards() {
    NotificationDisplayBlock items = *NotificationDisplayBlock::fromJson(
        Json{{"type", "items"}, {"title", "Top"}, {"more", 5}, {"items", Json::array({Json{{"title", "Rice"}}})}});
    NotificationMetricsCard withMore(items);
    QStringList texts;
    for (QLabel* label : withMore.findChildren<QLabel*>()) texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("5 more not shown")), qPrintable(texts.join('|')));
    // The same block with only this field changed, so the missing subtitle can have no other
    // cause.
    items.more = 0;
    NotificationMetricsCard without(items);
    for (QLabel* label : without.findChildren<QLabel*>()) QVERIFY(!label->text().contains(QLatin1String("more")));

    const NotificationDisplayBlock tiles = *NotificationDisplayBlock::fromJson(
        Json{{"type", "metrics"}, {"items", Json::array({Json{{"label", "A"}, {"value", 1}}})}});
    NotificationMetricsCard grid(tiles);
    QWidget* tile = grid.findChild<QWidget*>(QStringLiteral("notification_metric_tile"));
    QVERIFY(tile);
    // The card is never shown, so no layout has given the tile a real width; the minimum is what
    // can be checked.
    QVERIFY(tile->minimumWidth() >= NotificationMetricsCard::kTileMinWidth);
  }

  // The row at once with the spinner under its header; the full notice after the GET; one read
  // mark for the unread notice, after the load.
  void unreadNoticeShownAtOnceThenMarkedReadOnce() {
    for (const QSize size : kNdetSizes) {
      NdetEnv env;
      // The inbox row has its own title and no data, so the heading proves which copy is on screen
      // and the full notice can only come from the GET.
      Json row = ndetFullNotice(42, false, "From the inbox");
      row.erase("data");
      QVERIFY(env.fillInbox(Json::array({row})));
      // The 400 ms delay holds the page in its first state long enough for the checks on the row,
      // the spinner and the missing read mark.
      env.server.on("GET", "/notifications/42").reply(200, ndetOne(ndetFullNotice(42, false))).delay(std::chrono::milliseconds(400));
      NotificationDetailsScreen* page = env.open(size, QStringLiteral("/pos/notifications/details?id=42"));
      QVERIFY(page);
      QCOMPARE(page->notificationId(), 42);
      QVERIFY(page->body());
      QCOMPARE(ndetText(page, "notification_detail_title"), QStringLiteral("From the inbox"));
      QVERIFY(page->findChild<ProgressRing*>(QStringLiteral("notification_detail_loading")));
      // The GET is still pending here, so a PATCH already sent would mean that the notice was
      // marked before it was loaded.
      QCOMPARE(env.hits("PATCH", "/notifications/42/read"), 0);

      QTRY_VERIFY(!page->isLoading());
      QCOMPARE(ndetText(page, "notification_detail_title"), QStringLiteral("Low stock at Main"));
      QVERIFY(!page->findChild<ProgressRing*>(QStringLiteral("notification_detail_loading")));
      // The tier is out_of_stock, so its own 2 are left out and the 5 critical ones are named.
      QCOMPARE(ndetText(page, "notification_detail_summary"), QStringLiteral("Also at Main: 5 running out — each in its own notification."));
      // One card for each of the two display blocks, the tiles and the rows.
      QCOMPARE(page->findChildren<NotificationMetricsCard*>().size(), 2);
      // A critical-stock notice leads to the inventory, and with no booking_id in its data there
      // is no booking button.
      QVERIFY(page->findChild<QWidget*>(QStringLiteral("notification_open_inventory")));
      QVERIFY(!page->findChild<QWidget*>(QStringLiteral("notification_view_booking")));
      QTRY_COMPARE(env.hits("PATCH", "/notifications/42/read"), 1);
      // The wait gives a second PATCH time to arrive, so the count of 1 means once and not merely
      // once so far.
      QTest::qWait(100);
      QCOMPARE(env.hits("PATCH", "/notifications/42/read"), 1);
      QCOMPARE(env.hits("GET", "/notifications/42"), 1);
    }
  }

  // A read notice is not marked again; an "id" that is no number opens the page for 0.
  void readNoticeIsNotMarkedAndBadIdIsZero() {
    NdetEnv env;
    env.server.on("GET", "/notifications/42").reply(200, ndetOne(ndetFullNotice(42, true)));
    NotificationDetailsScreen* page = env.open(kNdetSizes[0], QStringLiteral("/pos/notifications/details?id=42"));
    QVERIFY(page);
    QTRY_VERIFY(!page->isLoading() && page->notification());
    // Nothing signals that a request was not sent, so the test allows 150 ms before it counts.
    QTest::qWait(150);
    QCOMPARE(env.hits("PATCH", "/notifications/42/read"), 0);

    // Gives the request for id 0 an answer, since "abc" is turned into 0 and not refused.
    env.server.on("GET", "/notifications/0").reply(404, Json{{"message", "Not found"}});
    page = env.open(kNdetSizes[1], QStringLiteral("/pos/notifications/details?id=abc"));
    QVERIFY(page);
    QCOMPARE(page->notificationId(), 0);
  }

  // Nothing to show (not in the inbox, the server still answering or answering nothing): the
  // centred spinner, no body and no delete button.
  void centredSpinnerWithoutANotice() {
    for (const QSize size : kNdetSizes) {
      NdetEnv env;
      // The delay covers the time while the server is still answering and the 404 the time after
      // it; the spinner must stay through both.
      env.server.on("GET", "/notifications/42").reply(404, Json{{"message", "Not found"}}).delay(std::chrono::milliseconds(300));
      NotificationDetailsScreen* page = env.open(size, QStringLiteral("/pos/notifications/details?id=42"));
      QVERIFY(page);
      auto* spinner = page->findChild<ProgressRing*>(QStringLiteral("notification_details_spinner"));
      QVERIFY(spinner);
      QTRY_VERIFY(spinner->isVisible());
      // The delete button exists from the start and is only hidden, so the test looks at its
      // visibility and not at its absence.
      QVERIFY(!page->findChild<QWidget*>(QStringLiteral("notification_details_delete"))->isVisible());
      QTRY_VERIFY(!page->isLoading());
      QVERIFY(spinner->isVisible());
      QVERIFY(!page->body());
      QCOMPARE(env.hits("PATCH", "/notifications/42/read"), 0);
      // Maps the spinner into the page's coordinates, since its own position is relative to its
      // parent. The 4 px margin allows for rounding when the width is halved.
      const QRect ring(spinner->mapTo(page, QPoint(0, 0)), spinner->size());
      QVERIFY2(qAbs(ring.center().x() - page->width() / 2) < 4, qPrintable(QString::number(ring.center().x())));
    }
  }

  // Cancel keeps the notice and sends nothing; Proceed sends DELETE and returns to "/pos".
  void deleteAsksThenRemovesAndGoesBack() {
    for (const QSize size : kNdetSizes) {
      NdetEnv env;
      // The notice is already read, so no read mark is sent alongside the DELETE being counted.
      env.server.on("GET", "/notifications/42").reply(200, ndetOne(ndetFullNotice(42, true)));
      NotificationDetailsScreen* page = env.open(size, QStringLiteral("/pos/notifications/details?id=42"));
      QVERIFY(page);
      QTRY_VERIFY(!page->isLoading());
      auto* remove = page->findChild<QAbstractButton*>(QStringLiteral("notification_details_delete"));
      QVERIFY(remove && remove->isVisible());
      QCOMPARE(remove->toolTip(), QStringLiteral("Delete"));

      QString texts;
      QTest::mouseClick(remove, Qt::LeftButton);
      QVERIFY(ndetAnswer(env.window.get(), false, &texts));
      QVERIFY2(texts.contains(QStringLiteral("Delete notification")) &&
                   texts.contains(QStringLiteral("Remove this from your inbox? Zelka will raise it again if the "
                                                 "situation gets worse.")),
               qPrintable(texts));
      // Allows time for a DELETE to show up before the count of 0 is taken.
      QTest::qWait(100);
      QCOMPARE(env.hits("DELETE", "/notifications/42"), 0);
      // Only the start is compared, because the location also carries the id query.
      QVERIFY(env.router->currentLocation().startsWith(QStringLiteral("/pos/notifications/details")));

      // The page stayed open after Cancel, so the same button can be clicked again.
      QTest::mouseClick(remove, Qt::LeftButton);
      QVERIFY(ndetAnswer(env.window.get(), true, &texts));
      QTRY_COMPARE(env.hits("DELETE", "/notifications/42"), 1);
      // The details were pushed on top of "/pos", so going back once lands there.
      QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos"));
    }
  }

  // A failed delete (the server's error) leaves the page open.
  void failedDeleteStaysOpen() {
    NdetEnv env;
    env.server.on("GET", "/notifications/42").reply(200, ndetOne(ndetFullNotice(42, true)));
    // Registered after the environment's own success answer, so that the delete in this test meets
    // the 500.
    env.server.on("DELETE", "/notifications/42").reply(500, Json{{"message", "Broken"}});
    env.server.on("POST", "/notifications/search", Json{{"limit", 20}}).reply(200, ndetPage(Json::array()));
    NotificationDetailsScreen* page = env.open(kNdetSizes[0], QStringLiteral("/pos/notifications/details?id=42"));
    QVERIFY(page);
    QTRY_VERIFY(!page->isLoading());
    QString texts;
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("notification_details_delete")), Qt::LeftButton);
    QVERIFY(ndetAnswer(env.window.get(), true, &texts));
    QTRY_COMPARE(env.hits("DELETE", "/notifications/42"), 1);
    // The DELETE has been counted, but its answer may still be on the way; the wait leaves time
    // for a wrong step back to happen before the location is checked.
    QTest::qWait(200);
    QVERIFY(env.router->currentLocation().startsWith(QStringLiteral("/pos/notifications/details")));
  }

  // "View booking" pushes the booking id as one encoded segment; a chip pushes the chat with
  // its queries in order; back returns to the details.
  void followUpAndChipPush() {
    for (const QSize size : kNdetSizes) {
      NdetEnv env;
      // The title has blanks around it and the booking id a space and a slash, so one notice tests
      // both the trimming in the chat query and the encoding of the path: "BK 9/2" becomes
      // BK%209%2F2.
      const Json booking{{"id", 42},          {"title", "  Booking moved "}, {"message", "Tomorrow 10:00"},
                         {"category", "booking"}, {"is_read", true},          {"created_at", "2025-03-05T08:00:00Z"},
                         {"data", Json{{"booking_id", "BK 9/2"}}}};
      env.server.on("GET", "/notifications/42").reply(200, ndetOne(booking));
      NotificationDetailsScreen* page = env.open(size, QStringLiteral("/pos/notifications/details?id=42"));
      QVERIFY(page);
      QTRY_VERIFY(!page->isLoading() && page->body());
      auto* view = page->findChild<QAbstractButton*>(QStringLiteral("notification_view_booking"));
      QVERIFY(view);
      // Neither the inventory button nor the flagged products may appear, since this notice has no
      // stock data.
      QVERIFY(!page->findChild<QWidget*>(QStringLiteral("notification_open_inventory")));
      QVERIFY(!page->findChild<QWidget*>(QStringLiteral("notification_flagged_products")));
      QTest::mouseClick(view, Qt::LeftButton);
      QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/bookings/BK%209%2F2"));
      // Goes back to the details page, which stays alive beneath the booking; the chip below is
      // looked up through the same page pointer.
      env.router->pop();
      QTRY_VERIFY(env.router->currentLocation().startsWith(QStringLiteral("/pos/notifications/details")));

      auto* chip = page->findChild<QAbstractButton*>(QStringLiteral("notification_ask_chip_2"));
      QVERIFY(chip);
      // The chip shows the short text, while the query checked further down carries the longer
      // question that belongs to it.
      QCOMPARE(chip->text(), QStringLiteral("What should I do?"));
      QTest::mouseClick(chip, Qt::LeftButton);
      QTRY_VERIFY(env.router->currentLocation().startsWith(QStringLiteral("/pos/zelka/chat?")));
      const QUrlQuery query(QUrl(env.router->currentLocation()).query());
      using Item = QPair<QString, QString>;
      QCOMPARE(query.queryItems(QUrl::FullyDecoded),
               (QList<Item>{{"notificationId", "42"}, {"notificationTitle", "Booking moved"},
                            {"notificationCategory", "booking"}, {"title", "Booking moved"},
                            {"ask", "What should I do about this, and what would you do first?"}}));
    }
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("notification-details")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      // The theme is set before the window and its page are built, so they are created in the
      // colours of this case.
      useScreenshotTheme(theme, dark);
      NdetEnv env;
      env.server.on("GET", "/notifications/42").reply(200, ndetOne(ndetFullNotice(42, false)));
      NotificationDetailsScreen* page = env.open(size, QStringLiteral("/pos/notifications/details?id=42"));
      // Leaves just this lambda on failure, not the whole test slot.
      QVERIFY(page);
      QTRY_VERIFY(!page->isLoading() && page->body());
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("critical-stock"), size, dark);
      auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("notification_detail_scroll"));
      QVERIFY(scroll);
      // The page is taller than the window can show, so a second picture is taken with the scroll
      // area at its end.
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      shots.grab(env.window.get(), QStringLiteral("critical-stock-end"), size, dark);
    });
    ThemeService light;
    // Sets the light theme again after the cases, so that a dark one does not stay behind.
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstNotificationDetails)
#include "tst_notification_details.moc"
