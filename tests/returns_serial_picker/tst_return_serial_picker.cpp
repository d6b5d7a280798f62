// The supplier return serial picker against the fake server, driven as a user does: opening (or
// not), the exact body, the rows and which of them react, toggles up to the maximum with the note,
// chips and "Use n", scans that tick, the pause after typing at its real 250 ms, Enter and clear,
// a failed search, an answer overtaken by a newer search, a close while a search runs, and the
// dialog at both window sizes in both themes.
#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_controller.h"
#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_sheet.h"

#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <deque>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kRetSerPath = "/admin/7/supplier-returns/goods-receipt-items/41/serial-numbers";

using RetSerOutcome = TaskOutcome<std::optional<QList<SupplierReturnSerialSelection>>>;

Json retSerPage(Json rows) {
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", rows.size()}, {"page", 1}, {"last_page", 1},
                            {"limit", 50}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

Json retSerRow(Json id, const char* number, Json status) {
  Json row{{"id", std::move(id)}, {"serial_number", number}};
  if (!status.is_null()) row["status"] = std::move(status);
  return row;
}

// Six serials of line 41: two to choose, one excluded by the caller, three that cannot be chosen.
Json retSerRows() {
  return Json::array({
      retSerRow(1, "SN-001", "Available"),
      retSerRow("s-2", "  SN-002 ", "  reTURned "),
      retSerRow(3, "SN-003", "Available"),  // excluded
      retSerRow(4, "SN-004", "Sold"),
      retSerRow(5, "", "Reserved"),
      retSerRow(6, "SN-006", Json()),  // no status
  });
}

QStringList retSerIds(const QList<SupplierReturnSerialSelection>& list) {
  QStringList ids;
  for (const auto& s : list) ids << s.serialNumberId.toText();
  return ids;
}

}  // namespace

class TstReturnSerialPicker : public QObject {
  Q_OBJECT

 private:
  // Opens the picker of line 41 (serial 3 excluded) through `show`, its answer in `outcome`
  // (kept to the end of the run: a dialog closed by a test's cleanup answers later).
  SupplierReturnSerialPickSheet* openPicker(RetSerOutcome*& outcome, int maxCount,
                                            QList<SupplierReturnSerialSelection> initial = {}) {
    outcome = &_outcomes.emplace_back();
    _runner = std::make_unique<QCoro::Task<>>(captureTask(
        SupplierReturnSerialPickSheet::show(_window->window.get(), {Id::ofInteger(3)}, Id::ofInteger(41),
                                            QStringLiteral("Router AX-5 · Black"), maxCount, std::move(initial)),
        outcome));
    _route = _window->topRoute();
    return _route ? _route->findChild<SupplierReturnSerialPickSheet*>() : nullptr;
  }
  QStringList numbersOf(SupplierReturnSerialPickSheet* p) const {
    QStringList numbers;
    QAbstractItemModel* model = p->resultList()->model();
    for (int i = 0; i < model->rowCount(); ++i) numbers << model->index(i, 0).data().toString();
    return numbers;
  }
  QModelIndex rowIndex(SupplierReturnSerialPickSheet* p, int row) const {
    return p->resultList()->model()->index(row, 0);
  }
  bool interactive(SupplierReturnSerialPickSheet* p, int row) const {
    return rowIndex(p, row).data(SupplierReturnSerialRowModel::interactiveRole).toBool();
  }
  bool ticked(SupplierReturnSerialPickSheet* p, int row) const {
    return rowIndex(p, row).data(Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  void clickRow(SupplierReturnSerialPickSheet* p, int row) {
    QListView* list = p->resultList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rowIndex(p, row)).center());
  }
  Qt::CursorShape cursorOver(SupplierReturnSerialPickSheet* p, int row) {
    QListView* list = p->resultList();
    QTest::mouseMove(list->viewport(), list->visualRect(rowIndex(p, row)).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(list->visualRect(rowIndex(p, row)).center()),
                     QPointF(list->viewport()->mapToGlobal(list->visualRect(rowIndex(p, row)).center())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    return list->viewport()->cursor().shape();
  }
  QString note() const { return _route->findChild<QLabel*>(QStringLiteral("return_serial_note"))->text(); }
  QAbstractButton* button(const char* name) const {
    return _route->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  QString keywordOf(const RecordedRequest& request) const {
    const Json body = request.json();
    return body.contains("keyword") ? QString::fromStdString(body["keyword"].get<std::string>()) : QStringLiteral("<none>");
  }

 private slots:
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _window = std::make_unique<OverlayTestWindow>();
  }
  void cleanup() {
    _runner.reset();
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  // Without a line or with a maximum below 1 the answer is none at once and nothing opens.
  void noPickerWithoutALineOrRoom_data() {
    QTest::addColumn<bool>("hasLine");
    QTest::addColumn<int>("maxCount");
    QTest::newRow("no line") << false << 2;
    QTest::newRow("maximum 0") << true << 0;
    QTest::newRow("maximum -1") << true << -1;
  }
  void noPickerWithoutALineOrRoom() {
    QFETCH(bool, hasLine);
    QFETCH(int, maxCount);
    RetSerOutcome outcome;
    auto runner = captureTask(SupplierReturnSerialPickSheet::show(_window->window.get(), {},
                                                                  hasLine ? Id::ofInteger(41) : Id(),
                                                                  QStringLiteral("Router"), maxCount),
                              &outcome);
    QVERIFY(outcome.finished);
    QVERIFY(outcome.value && !outcome.value->has_value());
    QVERIFY(!_window->topRoute());
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
  }

  // Opening searches once with the bare body; the excluded serial is never listed; only
  // Available / Returned (any case, blanks around) react; a click on a Sold row does nothing;
  // the barrier does not close; "Use 2" answers the choices in order, ids as sent, numbers trimmed.
  void openingListsTheLineSerialsAndUseAnswersTheChoice() {
    _server->on("POST", kRetSerPath).reply(200, retSerPage(retSerRows())).delay(Milliseconds(150));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 3);
    QVERIFY(p);
    QCOMPARE(_route->content()->geometry(), QRect((1366 - 460) / 2, (768 - 620) / 2, 460, 620));
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"page":1,"limit":50})"));
    QCOMPARE(p->shownState(), QStringLiteral("return_serial_loading"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p->searchEdit()));
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_results"));
    QCOMPARE(numbersOf(p), (QStringList{"SN-001", "SN-002", "SN-004", "—", "SN-006"}));
    const QList<bool> reacts{interactive(p, 0), interactive(p, 1), interactive(p, 2), interactive(p, 3),
                             interactive(p, 4)};
    QCOMPARE(reacts, (QList<bool>{true, true, false, false, false}));
    QCOMPARE(cursorOver(p, 2), Qt::ForbiddenCursor);
    QCOMPARE(cursorOver(p, 0), Qt::PointingHandCursor);
    QVERIFY(!button("return_serial_use")->isEnabled());
    QCOMPARE(button("return_serial_use")->text(), QStringLiteral("Select at least 1"));

    clickRow(p, 2);  // Sold
    clickRow(p, 1);
    clickRow(p, 0);
    QCOMPARE(retSerIds(p->controller()->selected()), (QStringList{"s-2", "1"}));
    QCOMPARE(note(), QStringLiteral("Pick Available or Returned serials from this goods receipt. Select 1–3 · "
                                    "selected 2. Sold serials are shown but disabled."));
    QVERIFY(_route->findChild<QWidget*>(QStringLiteral("return_serial_chip_1")));
    pressOutside(_route);
    QVERIFY(!outcome->finished);
    QCOMPARE(button("return_serial_use")->text(), QStringLiteral("Use 2"));
    QTest::mouseClick(button("return_serial_use"), Qt::LeftButton);
    QTRY_VERIFY(outcome->finished);
    QVERIFY(outcome->value && outcome->value->has_value());
    const QList<SupplierReturnSerialSelection> chosen = **outcome->value;
    QCOMPARE(chosen.size(), 2);
    QVERIFY(chosen[0].serialNumberId == Id::ofText(QStringLiteral("s-2")));
    QCOMPARE(chosen[0].serialNumber, QStringLiteral("SN-002"));
    QVERIFY(chosen[1].serialNumberId == Id::ofInteger(1));
    QCOMPARE(_server->requests().size(), 1);  // one page only
  }

  // At the maximum every unchosen row is inert (forbidden cursor, clicks ignored) while chosen
  // rows still untick; a chip's delete mark unticks too, and the note follows each step.
  void togglesStopAtTheMaximum() {
    Json rows = Json::array({retSerRow(1, "A-1", "Available"), retSerRow(2, "A-2", "Available"),
                             retSerRow(7, "A-7", "Returned")});
    _server->on("POST", kRetSerPath).reply(200, retSerPage(rows));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 2);
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_results"));
    clickRow(p, 0);
    clickRow(p, 2);
    QCOMPARE(retSerIds(p->controller()->selected()), (QStringList{"1", "7"}));
    QVERIFY(!interactive(p, 1));
    QCOMPARE(cursorOver(p, 1), Qt::ForbiddenCursor);
    clickRow(p, 1);
    QCOMPARE(retSerIds(p->controller()->selected()), (QStringList{"1", "7"}));
    QVERIFY(interactive(p, 0) && interactive(p, 2));
    QVERIFY(note().contains(QStringLiteral("Select 1–2 · selected 2.")));

    clickRow(p, 0);  // untick
    QCOMPARE(retSerIds(p->controller()->selected()), (QStringList{"7"}));
    QVERIFY(interactive(p, 1));
    QCOMPARE(cursorOver(p, 1), Qt::PointingHandCursor);
    QVERIFY(note().contains(QStringLiteral("selected 1.")));
    QTest::mouseClick(button("return_serial_chip_remove_0"), Qt::LeftButton);
    QVERIFY(p->controller()->selected().isEmpty());
    QVERIFY(!ticked(p, 2));
    QVERIFY(!button("return_serial_use")->isEnabled());
    QTest::mouseClick(button("return_serial_cancel"), Qt::LeftButton);
    QTRY_VERIFY(outcome->finished);
    QVERIFY(outcome->value && !outcome->value->has_value());
  }

  // Opening with more chosen than allowed: no "Use" until chips are removed down to the maximum;
  // chips stay although their serials are not among the rows.
  void initialChoiceAboveTheMaximum() {
    _server->on("POST", kRetSerPath).reply(200, retSerPage(Json::array()));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(
        outcome, 2,
        {{Id::ofInteger(11), QStringLiteral("X-11")}, {Id::ofInteger(12), QStringLiteral("X-12")},
         {Id::ofInteger(13), QStringLiteral("X-13")}});
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_empty"));
    QCOMPARE(_route->findChild<QLabel*>(QStringLiteral("return_serial_empty"))->text(),
             QStringLiteral("No serials found."));
    QVERIFY(!button("return_serial_use")->isEnabled());
    QCOMPARE(button("return_serial_use")->text(), QStringLiteral("Select at least 1"));
    QTest::mouseClick(button("return_serial_chip_remove_1"), Qt::LeftButton);
    QCOMPARE(retSerIds(p->controller()->selected()), (QStringList{"11", "13"}));
    QCOMPARE(button("return_serial_use")->text(), QStringLiteral("Use 2"));
    QTest::mouseClick(button("return_serial_use"), Qt::LeftButton);
    QTRY_VERIFY(outcome->finished);
    QCOMPARE(retSerIds(**outcome->value), (QStringList{"11", "13"}));
  }

  // A scan (the typed keyword and Enter) whose answer is one selectable serial equal to it in any
  // case ticks it and empties the field without another search; anything else ticks nothing.
  void scans_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("tickedIds");
    QTest::addColumn<QStringList>("listed");
    const auto rows = [](Json list) { return QByteArray::fromStdString(list.dump()); };
    QTest::newRow("exact, other case") << " sn-001 " << rows(Json::array({retSerRow(1, " SN-001 ", " returned ")}))
                                       << QStringList{"1"} << QStringList{"SN-001"};
    QTest::newRow("exact but sold") << "SN-004" << rows(Json::array({retSerRow(4, "SN-004", "Sold")}))
                                    << QStringList{} << QStringList{"SN-004"};
    QTest::newRow("not the whole number") << "SN-00" << rows(Json::array({retSerRow(1, "SN-001", "Available")}))
                                          << QStringList{} << QStringList{"SN-001"};
    QTest::newRow("two rows") << "SN-001"
                              << rows(Json::array({retSerRow(1, "SN-001", "Available"),
                                                   retSerRow(9, "SN-0011", "Available")}))
                              << QStringList{} << QStringList{"SN-001", "SN-0011"};
    QTest::newRow("excluded") << "SN-003" << rows(Json::array({retSerRow(3, "SN-003", "Available")}))
                              << QStringList{} << QStringList{};
    QTest::newRow("excluded beside the match")
        << "SN-001" << rows(Json::array({retSerRow(3, "SN-001", "Available"), retSerRow(1, "SN-001", "Available")}))
        << QStringList{"1"} << QStringList{"SN-001"};
  }
  void scans() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, tickedIds);
    QFETCH(QStringList, listed);
    _server->on("POST", kRetSerPath).reply(200, retSerPage(Json::array()));
    _server->on("POST", kRetSerPath, Json{{"keyword", typed.trimmed().toStdString()}})
        .reply(200, retSerPage(Json::parse(answer.toStdString())));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 2);
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_empty"));
    QTest::keyClicks(p->searchEdit(), typed);
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QVERIFY(_server->waitForRequests(2, Milliseconds(100)));  // at once
    QTRY_VERIFY(!p->controller()->isLoading());
    QCOMPARE(retSerIds(p->controller()->selected()), tickedIds);
    QCOMPARE(numbersOf(p), listed);
    QCOMPARE(p->searchEdit()->text(), tickedIds.isEmpty() ? typed : QString());
    QTest::qWait(400);  // neither the emptied field nor the cut pause searches again
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(numbersOf(p), listed);
    if (tickedIds.isEmpty()) return;
    // The same scan again leaves it ticked.
    QTest::keyClicks(p->searchEdit(), typed);
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QVERIFY(_server->waitForRequests(3));
    QTRY_VERIFY(!p->controller()->isLoading());
    QCOMPARE(retSerIds(p->controller()->selected()), tickedIds);
  }

  // At the real 250 ms: quick typing sends one search for the trimmed text, 250 ms after the last
  // key; the clear button searches the empty keyword at once (no "keyword" key).
  void typingWaitsAndClearSearchesAtOnce() {
    QCOMPARE(timings().returnSerialSearchDebounce, Milliseconds(250));
    _server->on("POST", kRetSerPath).reply(200, retSerPage(Json::array()));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 1);
    QVERIFY(_server->waitForRequests(1));
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_empty"));
    QTest::keyClicks(p->searchEdit(), " A");
    QTest::qWait(150);
    QTest::keyClicks(p->searchEdit(), "B ");
    QTest::qWait(180);  // 330 ms after the first key, 180 after the last
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(keywordOf(_server->lastRequest()), QStringLiteral("AB"));
    QTest::qWait(350);
    QCOMPARE(_server->requests().size(), 2);

    QTest::keyClicks(p->searchEdit(), "C");
    QTest::mouseClick(button("return_serial_clear"), Qt::LeftButton);
    QVERIFY(_server->waitForRequests(3, Milliseconds(100)));
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"page":1,"limit":50})"));
    QCOMPARE(p->searchEdit()->text(), QString());
    QTest::qWait(400);  // the pause the clear cut short sends nothing
    QCOMPARE(_server->requests().size(), 3);
  }

  // A failure shows its text, keeps the chips and the typed text; typing again shows the
  // spinner, then the new rows.
  void aFailedSearchGivesWayToTheNextOne() {
    _server->on("POST", kRetSerPath).reply(200, retSerPage(Json::array({retSerRow(1, "SN-001", "Available")})));
    _server->on("POST", kRetSerPath, Json{{"keyword", "zz"}}).reply(500, Json{{"message", "Server down"}});
    _server->on("POST", kRetSerPath, Json{{"keyword", "zzz"}})
        .reply(200, retSerPage(Json::array({retSerRow(8, "ZZZ-8", "Available")})))
        .delay(Milliseconds(150));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 2);
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_results"));
    clickRow(p, 0);
    QTest::keyClicks(p->searchEdit(), "zz");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_error"));
    QCOMPARE(_route->findChild<QLabel*>(QStringLiteral("return_serial_error"))->text(),
             QStringLiteral("Failed to load serials"));
    QCOMPARE(p->searchEdit()->text(), QStringLiteral("zz"));
    QVERIFY(_route->findChild<QWidget*>(QStringLiteral("return_serial_chip_0")));
    QTest::keyClicks(p->searchEdit(), "z");
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_loading"));
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_results"));
    QCOMPARE(numbersOf(p), QStringList{"ZZZ-8"});
    QCOMPARE(retSerIds(p->controller()->selected()), QStringList{"1"});
  }

  // "A" is slow and would tick serial A; "AB" answers first. "A"'s late answer changes neither
  // the rows nor the choice.
  void anOvertakenAnswerIsDroppedWithItsPick() {
    _server->on("POST", kRetSerPath).reply(200, retSerPage(Json::array()));
    _server->on("POST", kRetSerPath, Json{{"keyword", "A"}})
        .reply(200, retSerPage(Json::array({retSerRow(1, "A", "Available")})))
        .delay(Milliseconds(400));
    _server->on("POST", kRetSerPath, Json{{"keyword", "AB"}})
        .reply(200, retSerPage(Json::array({retSerRow(2, "AB-1", "Available"), retSerRow(4, "AB-2", "Available")})));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 2);
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_empty"));
    QTest::keyClicks(p->searchEdit(), "A");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTest::keyClicks(p->searchEdit(), "B");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_results"));
    QTest::qWait(600);  // "A" has answered by now
    QCOMPARE(_server->requests().size(), 3);
    QCOMPARE(numbersOf(p), (QStringList{"AB-1", "AB-2"}));
    QVERIFY(p->controller()->selected().isEmpty());
    QCOMPARE(p->searchEdit()->text(), QStringLiteral("AB"));
  }

  // Closed while a search runs and a pause is pending: the answer is none, the pause sends
  // nothing and the late answer ticks nothing.
  void closingDuringASearchEndsQuietly() {
    _server->on("POST", kRetSerPath)
        .reply(200, retSerPage(Json::array({retSerRow(1, "X", "Available")})))
        .delay(Milliseconds(300));
    RetSerOutcome* outcome = nullptr;
    SupplierReturnSerialPickSheet* p = openPicker(outcome, 1);
    QVERIFY(_server->waitForRequests(1));
    QPointer<SupplierReturnSerialPickController> controller = p->controller();
    QTest::keyClicks(p->searchEdit(), "X");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);  // would tick X
    QTest::keyClicks(p->searchEdit(), "Y");            // a pause pending
    QTest::mouseClick(button("return_serial_close"), Qt::LeftButton);
    QTRY_VERIFY(outcome->finished);
    QVERIFY(!outcome->error);
    QVERIFY(outcome->value && !outcome->value->has_value());
    QTest::qWait(500);
    QCOMPARE(_server->requests().size(), 2);
    if (controller) QVERIFY(controller->selected().isEmpty() && controller->results().isEmpty());
  }

  void screenshots() {
    _server->on("POST", kRetSerPath).reply(200, retSerPage(retSerRows()));
    const Screenshots shots{QStringLiteral("return_serials")};
    ThemeService theme;
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      _window = std::make_unique<OverlayTestWindow>(size);
      RetSerOutcome* outcome = nullptr;
      SupplierReturnSerialPickSheet* p =
          openPicker(outcome, 3, {{Id::ofInteger(1), QStringLiteral("SN-001")}});
      QTRY_COMPARE(p->shownState(), QStringLiteral("return_serial_results"));
      if (size.width() < 900) {
        QCOMPARE(_route->content()->geometry(), QRect(24, (844 - 620) / 2, 390 - 48, 620));
      }
      shots.grab(_window->window.get(), QStringLiteral("picker"), size, dark);
      _runner.reset();
      _window.reset();
    });
    useScreenshotTheme(theme, false);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<QCoro::Task<>> _runner;
  std::deque<RetSerOutcome> _outcomes;
  QPointer<OverlayRoute> _route;
};

TAVORO_TEST_MAIN(TstReturnSerialPicker)
#include "tst_return_serial_picker.moc"
