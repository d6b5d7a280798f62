// The unit-conversion dialog against the fake server: the search it sends, the conversions
// already on the variant left out (ids such as 7.0 included), a search per typed query, the pick
// it closes with, and the required choice.
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/inventory/widgets/add_inventory_unit_conversion_dialog.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_field.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 in the path is the id of the store that init() selects, so the two have to change
// together.
const QByteArray kConversionSearchPath = "/admin/5/inventory/unit-conversions/search";

// Newest first, as the server sends them: an id written 7.0, a plain one and a text one.
Json conversionPage() {
  // All three conversions share this target unit, so each label ends in "→ Piece" and the rows
  // differ only in their own unit, quantity and id.
  const Json piece{{"id", 1}, {"name", "Piece"}};
  // The rows differ in shape on purpose. Quantity 12 is a number and "6" is text, yet they read
  // 12.00 and 6.00; the last row has no quantity and reads 0.00. Its unit has no name, only the
  // abbreviation " dz ", which is trimmed to "dz" in the label.
  const Json items = Json::array({
      Json{{"id", 7.0}, {"conversion_quantity", 12}, {"unit", Json{{"id", 2}, {"name", "Box"}}}, {"conversion_unit", piece}},
      Json{{"id", 8}, {"conversion_quantity", "6"}, {"unit", Json{{"id", 3}, {"name", "Pack"}}}, {"conversion_unit", piece}},
      Json{{"id", "9"}, {"unit", Json{{"id", 4}, {"abbreviation", " dz "}}}, {"conversion_unit", piece}},
  });
  // Two levels of "data": the outer one wraps the reply, the inner one holds the rows beside the
  // paging values. With has_next_page false, this one page is the whole list.
  return Json{{"data", Json{{"data", items}, {"total", 3}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The tests compare this with the sent body as dumped text, so value types count too: a page sent
// as "1" instead of 1 would not match.
Json conversionSearchBody(const char* keyword) {
  return Json{{"keyword", keyword}, {"page", 1},  {"limit", 20},
              {"sort_by", "created_at"}, {"order_by", "DESC"}, {"filters", Json::object()}};
}

// Reads the labels from the model in row order, so a comparison covers which conversions are
// offered and their order, whether or not a row is scrolled into view.
QStringList conversionPickerLabels(SearchPickerBody* body) {
  QStringList labels;
  for (int i = 0; i < body->model()->entryCount(); ++i) labels << body->model()->entryAt(i)->label;
  return labels;
}

// Looks only inside the topmost route, and gives null while there is none or while the dialog
// itself is on top. Callers therefore poll it after the click that opens the picker.
SearchPickerBody* conversionPickerBody(const OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  return route ? route->findChild<SearchPickerBody*>() : nullptr;
}

// Closes the window and lets the dialog's task end while `outcome` still lives: closing ends the
// task, but it resumes from a posted event, after the route has gone.
template <typename T>
void closeWindowAndDrain(std::unique_ptr<OverlayTestWindow>& window, const TaskOutcome<T>& outcome) {
  // The window has to go first, since its closing is what ends the task; pumping events before
  // that would wait on a dialog still open.
  window.reset();
  // Caps the wait at five seconds, so a task that does not finish cannot hang the run.
  QDeadlineTimer timer(5000);
  while (!outcome.finished && !timer.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// Each test gets a new server, signed-in environment and window. It opens the dialog as a task,
// drives it with real mouse and key events, and reads the result from a TaskOutcome.
class TstInventoryUnitConversionDialog : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Set before any window exists and released last in cleanup(), so the instant overlays hold
    // for the whole life of the dialog.
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    // The server must already be running to have an address to hand out. A failure here makes Qt
    // Test skip the test body.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // Answers any keyword with the same three rows; a typed query therefore changes the request
    // but not the rows sent back.
    _server->on("POST", kConversionSearchPath).reply(200, conversionPage());
  }
  // Tears down in the reverse order of init(): the window goes first, while the environment and
  // the server its widgets may still use are alive.
  void cleanup() {
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  void attachedConversionsAreLeftOut_data() {
    QTest::addColumn<QStringList>("attached");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("nothing attached: the page as sent")
        << QStringList{} << QStringList{"Box → Piece (12.00)", "Pack → Piece (6.00)", "dz → Piece (0.00)"};
    // Ids are matched by their text form, in which the number 7.0 equals "7".
    QTest::newRow("7 attached leaves out the id 7.0")
        << QStringList{"7"} << QStringList{"Pack → Piece (6.00)", "dz → Piece (0.00)"};
    // The extra "12" is on no row of the page, so it must leave the list as it is.
    QTest::newRow("text id 9 attached") << QStringList{"9", "12"}
                                        << QStringList{"Box → Piece (12.00)", "Pack → Piece (6.00)"};
    QTest::newRow("every one attached: nothing offered") << QStringList{"7", "8", "9"} << QStringList{};
  }
  void attachedConversionsAreLeftOut() {
    QFETCH(QStringList, attached);
    QFETCH(QStringList, offered);
    TaskOutcome<std::optional<InventoryUnitConversionOption>> outcome;
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    // QVERIFY and QCOMPARE return from the function when they fail, so the drain sits in a scope
    // guard. Declared after the outcome, it runs before the outcome is destroyed.
    auto closeFirst = qScopeGuard([this, &outcome] { closeWindowAndDrain(_window, outcome); });
    auto runner = captureTask(AddInventoryUnitConversionDialog::show(
                                  _window->window.get(), QSet<QString>(attached.begin(), attached.end())),
                              &outcome);
    settle();
    auto* dialog = _window->topRoute()->findChild<AddInventoryUnitConversionDialog*>();
    QVERIFY(dialog);
    QVERIFY(_server->requests().isEmpty());  // nothing is asked before the picker opens
    QTest::mouseClick(dialog->picker()->phoneBox()->box(), Qt::LeftButton);
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(conversionSearchBody("").dump()));
    SearchPickerBody* body = nullptr;
    // The assignment is part of the polled condition, so body is set as soon as the picker's route
    // is on top.
    QTRY_VERIFY((body = conversionPickerBody(*_window)));
    QTRY_COMPARE(conversionPickerLabels(body), offered);

    // A typed query asks the server again (one page, no further pages).
    QTest::keyClicks(body->searchField()->lineEdit(), QStringLiteral("bo"));
    // The count covers the whole test: one request from opening the picker and at least one from
    // typing.
    QVERIFY(_server->waitForRequests(2));
    // "b" and "bo" may go out on two connections at once and land in either order: the typed
    // query is among them (the picker applies only the newest query's answer).
    const std::string typed = conversionSearchBody("bo").dump();
    auto typedSent = [this, &typed] {
      for (const RecordedRequest& request : _server->requests())
        if (request.json().dump() == typed) return true;
      return false;
    };
    QTRY_VERIFY(typedSent());
    QTRY_COMPARE(conversionPickerLabels(body), offered);
  }

  // A pick shows in the box; "Add Unit" closes the dialog with it.
  void pickedConversionIsTheResult() {
    TaskOutcome<std::optional<InventoryUnitConversionOption>> outcome;
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    auto closeFirst = qScopeGuard([this, &outcome] { closeWindowAndDrain(_window, outcome); });
    // With 7 attached, two rows are left: Pack at index 0 and dz at index 1.
    auto runner = captureTask(AddInventoryUnitConversionDialog::show(_window->window.get(), {QStringLiteral("7")}),
                              &outcome);
    settle();
    auto* dialog = _window->topRoute()->findChild<AddInventoryUnitConversionDialog*>();
    QTest::mouseClick(dialog->picker()->phoneBox()->box(), Qt::LeftButton);
    SearchPickerBody* body = nullptr;
    QTRY_VERIFY((body = conversionPickerBody(*_window)));
    // Wait for the rows before asking for a row's rectangle; an item that has not arrived has none
    // to click.
    QTRY_COMPARE(body->model()->entryCount(), 2);
    QListView* view = body->listView();
    // A list view takes its mouse events on the viewport, and visualRect() is in viewport
    // coordinates. Index 1 is the dz row, id "9".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(1)).center());
    // The pick closes the picker's route, which puts the dialog back on top for the button lookup
    // below.
    QTRY_VERIFY(_window->topRoute() && !_window->topRoute()->findChild<SearchPickerBody*>());
    settle();
    QCOMPARE(dialog->picker()->phoneBox()->valueText(), std::optional<QString>(QStringLiteral("dz → Piece (0.00)")));
    auto* submit = _window->topRoute()->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    QVERIFY(submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // Two optionals are nested: the outer one says the task delivered a result, the inner one says
    // a conversion was chosen.
    QVERIFY(outcome.value && outcome.value->has_value());
    QCOMPARE((*outcome.value)->id.toText(), QStringLiteral("9"));
  }

  // Without a choice the dialog stays and says so; Cancel gives none.
  void choiceIsRequired() {
    TaskOutcome<std::optional<InventoryUnitConversionOption>> outcome;
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    auto closeFirst = qScopeGuard([this, &outcome] { closeWindowAndDrain(_window, outcome); });
    auto runner = captureTask(AddInventoryUnitConversionDialog::show(_window->window.get(), {}), &outcome);
    settle();
    OverlayRoute* route = _window->topRoute();
    auto* dialog = route->findChild<AddInventoryUnitConversionDialog*>();
    QVERIFY(dialog && dialog->dialogHeader());
    QCOMPARE(route->content()->width(), 520);
    auto* submit = route->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    QTest::mouseClick(submit, Qt::LeftButton);
    settle();
    QCOMPARE(dialog->picker()->errorText(), QStringLiteral("Unit Conversion is required"));
    // The error text alone would not show that the dialog stayed open; an unfinished task does.
    QVERIFY(!outcome.finished);
    QAbstractButton* cancel = nullptr;
    for (auto* button : route->findChildren<QAbstractButton*>()) {
      if (button->text() == QStringLiteral("Cancel") || button->accessibleName() == QStringLiteral("Cancel")) cancel = button;
    }
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // Cancel still delivers a result, but the inner optional is empty.
    QVERIFY(outcome.value && !outcome.value->has_value());
  }

 private:
  // Members are destroyed in reverse order, so this order matches cleanup(): the window first, the
  // timings last.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
};

TAVORO_TEST_MAIN(TstInventoryUnitConversionDialog)
#include "tst_inventory_unit_conversion_dialog.moc"
