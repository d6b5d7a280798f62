// The availability window editor through its widgets against the fake server: the create form's
// body (read back from the recorded request), its refusals, the details rows each sending the
// whole window, a failed update, the panel's answer and the phone page's delete and back.
#include "screens/admin/bookings/availability/availability_details_body.h"
#include "screens/admin/bookings/availability/availability_details_controller.h"
#include "screens/admin/bookings/availability/availability_details_screen.h"
#include "screens/admin/bookings/availability/availability_details_sidebar.h"
#include "screens/admin/bookings/availability/availability_form_controller.h"
#include "screens/admin/bookings/availability/availability_form_dialog.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_time_picker_field.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimeEdit>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 7 is the store AvEdEnv selects and the 12 below is the id in avEdWindowJson. Changing one
// side alone makes the scripted paths miss the requests.
const QByteArray kAvEdBase = "/admin/7/bookings/availabilities";
const QByteArray kAvEdPath = kAvEdBase + "/12";
const QSize kAvEdDesktop{1366, 768};
const QSize kAvEdPhone{390, 844};

// A complete window record with changes laid over it. A null in the changes removes the key, any
// other value replaces it or adds it: {"label", nullptr} gives a window without a label,
// {"is_active", false} an inactive one. A key with an explicit null can therefore not be produced
// here.
Json avEdWindowJson(const Json& changes = Json::object()) {
  Json window{{"id", 12},          {"label", "Evening Game"}, {"day_of_week", 1},  {"start_time", "08:00"},
              {"end_time", "17:00"}, {"slot_duration_minutes", 60}, {"capacity", 5}, {"is_active", true}};
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    if (it.value().is_null()) window.erase(it.key());
    else window[it.key()] = it.value();
  }
  return window;
}

BookingAvailability avEdWindow(const Json& changes = Json::object()) {
  return BookingAvailability::fromJson(avEdWindowJson(changes));
}

// The shape of the server's answer to a create or an update: the window sits under
// data.availability.
Json avEdReply(const Json& window) {
  return Json{{"message", "Availability saved"}, {"data", Json{{"availability", window}}}};
}

// Request bodies are parsed and dumped again before they are compared, so spacing does not matter
// but the order of the keys does.
QByteArray avEdText(const Json& json) { return QByteArray::fromStdString(json.dump()); }

// An admin of store 7 (or none selected), the fake server and a shown window of a size.
struct AvEdEnv {
  // Members are destroyed in reverse order, so the window goes first, while the timings, the login
  // and the server still exist for whatever its widgets do on the way out.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth = std::make_unique<AuthTestEnv>();
  TimingsOverride timings{instantOverlays()};
  std::unique_ptr<OverlayTestWindow> window;
  QStringList messages;

  // The API address is set before the login so that requests from the app go to the fake server.
  // Without a store the admin is still logged in, which is the case createFailureKeepsTheForm
  // needs for "No store selected".
  explicit AvEdEnv(QSize size = kAvEdDesktop, bool withStore = true) {
    useApiBase(server.apiUrl());
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    if (withStore) auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Court"}}), false);
    window = std::make_unique<OverlayTestWindow>(size);
    // The test window's own field and margins are taken away so that a body put in by showBody
    // fills the whole window.
    window->pageField->hide();
    window->window->layout()->setContentsMargins(0, 0, 0, 0);
    Toaster::clearHistory();
    // The sink captures this environment, so the destructor must replace it. Otherwise a later
    // message would append to a list that no longer exists.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~AvEdEnv() { UserMessages::connectSink({}); }
  QWidget* root() const { return window->window.get(); }
  // Joins the toasts shown and the messages caught by the sink, so a test need not know which of
  // the two ways a message took.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  // Everything except GET, so that a reload does not disturb the counts of creates, updates and
  // deletes.
  QList<RecordedRequest> writes() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.method != "GET") found << r;
    return found;
  }
  // The details body in page mode, filling the window.
  AvailabilityDetailsBody* showBody(const BookingAvailability& window) {
    // Created without a parent: inserting it into the layout gives it to the window, which then
    // deletes it.
    auto* body = new AvailabilityDetailsBody(window, false);
    static_cast<QVBoxLayout*>(root()->layout())->insertWidget(0, body, 1);
    settle();
    return body;
  }
};

// Waits for an open overlay's child of type T.
template <typename T>
T* avEdWaitFor(QWidget* root) {
  // The child must be visible as well as present for the wait to end early. Null means that the
  // last look found no such child.
  T* found = nullptr;
  (void)QTest::qWaitFor([&] { return (found = root->findChild<T*>()) != nullptr && found->isVisible(); });
  return found;
}

// Picks `time` in the desktop time dialog that `open` brings up; false without a dialog.
bool avEdPickTime(QWidget* root, const std::function<void()>& open, QTime time) {
  // This call must return while the dialog is open, because the dialog is looked for only
  // afterwards.
  open();
  auto* dialog = avEdWaitFor<TimePickerDialogContent>(root);
  if (!dialog) return false;
  // The time is set on the editor and confirmed by a call, so no keystrokes depend on the locale's
  // time format.
  dialog->editor()->setTime(time);
  dialog->confirm();
  // Waits for the dialog to go, since a second pick right after this one would otherwise find the
  // old dialog.
  return QTest::qWaitFor([&] { return root->findChild<TimePickerDialogContent*>() == nullptr; });
}

// Opens the desktop menu of the day field and clicks `day`.
bool avEdPickDay(FormSearchPickerField<qint64>* field, const QString& day) {
  FormSearchSelectBase* select = field->desktopSelect();
  // A field without a desktop menu makes the pick fail instead of falling back to another way of
  // choosing.
  if (!select) return false;
  select->openMenu();
  // An open menu may still be empty, so at least one row is awaited before the labels are read.
  if (!QTest::qWaitFor([&] { return select->isMenuOpen() && select->shownCount() > 0; })) return false;
  for (int row = 0; row < select->shownCount(); ++row) {
    if (select->shownLabel(row) != day) continue;
    QListView* list = select->menuList();
    const QModelIndex index = list->model()->index(row, 0);
    // Item views take mouse events on their viewport, and visualRect is given in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return QTest::qWaitFor([&] { return !select->isMenuOpen(); });
  }
  // The day was not among the shown rows; the menu is left open.
  return false;
}

// The old text is selected and deleted with a key of its own because typing an empty string sends
// no keys. That makes this usable for clearing a field.
void avEdType(FormInput* field, const QString& text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(field->lineEdit(), text);
}

// The create form opened over the window; its answer lands in `answer`.
struct AvEdForm {
  // The answer stays empty while the form is open and then holds whether a window was created. It
  // is shared with the coroutine, which may finish after the test has let go of this struct.
  AvailabilityFormDialog* dialog = nullptr;
  std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();
};

QCoro::Task<void> avEdAwaitForm(QWidget* context, std::shared_ptr<std::optional<bool>> answer) {
  const bool created = co_await AvailabilityFormDialog::show(context);
  *answer = created;
}

AvEdForm avEdOpenForm(AvEdEnv& env) {
  AvEdForm form;
  // The coroutine ends only when the form closes, so it is started detached and the form is then
  // looked up among the window's children.
  runDetached(avEdAwaitForm(env.root(), form.answer), QStringLiteral("test form"));
  // Null if the form did not appear, so callers check it before use.
  form.dialog = avEdWaitFor<AvailabilityFormDialog>(env.root());
  settle();
  return form;
}

void avEdSubmit(AvailabilityFormDialog* dialog) {
  // Layouts with a dialog footer submit through its primary button, those without one through the
  // form's own button.
  QAbstractButton* submit = dialog->dialogFooter() ? dialog->dialogFooter()->primaryButton() : dialog->submitButton();
  QVERIFY(submit);
  QTest::mouseClick(submit, Qt::LeftButton);
  settle();
}

// The text popover of a desktop dialog field, opened by a click on its value.
EditInPlaceInputPopover* avEdOpenEditor(QWidget* root, EditInPlaceDialogField* field) {
  // Only the desktop layout has this inner field; in the other one there is no popover to open.
  if (!field->desktopField()) return nullptr;
  QTest::mouseClick(field->desktopField()->display()->textLabel(), Qt::LeftButton);
  return avEdWaitFor<EditInPlaceInputPopover>(root);
}

// Types `text` into the field's editor and saves it; the popover comes back (it stays open while
// the save runs and when it is refused).
QPointer<EditInPlaceInputPopover> avEdEdit(QWidget* root, EditInPlaceDialogField* field, const QString& text) {
  // A guarded pointer, because a successful save closes and deletes the popover while the test
  // still holds it. It then turns null, which is what the tests wait for.
  QPointer<EditInPlaceInputPopover> popover = avEdOpenEditor(root, field);
  if (!popover) return nullptr;
  avEdType(popover->input(), text);
  popover->submit();
  settle();
  return popover;
}

// Reads the text the row was told to show, not the painted label, so shortening to the row's width
// does not matter. The field must be in its desktop layout.
QString avEdShown(EditInPlaceDialogField* field) { return field->desktopField()->display()->params().text; }
QString avEdShown(EditInPlaceTimePickerField* field) { return field->display()->params().text; }

// The warning on screen: its title and message joined by "|"; then confirmed or not.
QString avEdAnswerWarning(QWidget* root, bool confirm) {
  auto* dialog = avEdWaitFor<WarningDialog>(root);
  // A text no warning would have, so a missing dialog fails the caller's comparison and says why.
  if (!dialog) return QStringLiteral("<no question>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  // Labels with at most one visible character are left out. What remains is the title followed by
  // the message, as in "Delete Availability|Remove Monday 8:00 AM – 5:00 PM?".
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->text().trimmed().size() > 1) texts << label->text();
  QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return root->findChild<WarningDialog*>() == nullptr; });
  return texts.join(QLatin1Char('|'));
}

// A panel or page opened over the window; its answer lands in `answer`.
struct AvEdOpened {
  // The page pointer is set only by avEdOpenPage; the body is filled in for both the panel and the
  // page.
  AvailabilityDetailsBody* body = nullptr;
  AvailabilityDetailsScreen* page = nullptr;
  std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();
};

// The window comes by value, so the coroutine owns its copy and can move it on without touching
// the one the test keeps.
QCoro::Task<void> avEdAwaitSidebar(QWidget* context, BookingAvailability window,
                                   std::shared_ptr<std::optional<bool>> answer) {
  const bool result = co_await AvailabilityDetailsSidebar::showForAvailability(context, std::move(window));
  *answer = result;
}

QCoro::Task<void> avEdAwaitPage(QWidget* context, BookingAvailability window,
                                std::shared_ptr<std::optional<bool>> answer) {
  const bool result = co_await AvailabilityDetailsScreen::push(context, std::move(window));
  *answer = result;
}

AvEdOpened avEdOpenSidebar(AvEdEnv& env, const BookingAvailability& window) {
  AvEdOpened opened;
  runDetached(avEdAwaitSidebar(env.root(), window, opened.answer), QStringLiteral("test panel"));
  opened.body = avEdWaitFor<AvailabilityDetailsBody>(env.root());
  settle();
  return opened;
}

AvEdOpened avEdOpenPage(AvEdEnv& env, const BookingAvailability& window) {
  AvEdOpened opened;
  runDetached(avEdAwaitPage(env.root(), window, opened.answer), QStringLiteral("test page"));
  opened.page = avEdWaitFor<AvailabilityDetailsScreen>(env.root());
  // The body is taken from the page found, not searched for in the window, so the two are sure to
  // belong together.
  if (opened.page) opened.body = opened.page->body();
  settle();
  return opened;
}

// The status pill shown now (a replaced one may linger until its deletion).
QString avEdPill(QWidget* root) {
  // A save can replace the pill while the old one still waits for deletion; the newest is taken as
  // the last in the list.
  const QList<StatusPill*> pills = root->findChildren<StatusPill*>(QStringLiteral("availability_details_status"));
  return pills.isEmpty() ? QString() : pills.last()->label();
}

// A press and release on the dimmed backdrop left of a right-side panel.
void avEdTapBarrier(QWidget* inside) {
  // The events go to the overlay route itself, at x = 20 and half its height. That is beside a
  // panel on the right only if the window is wide, as in the desktop size. Without a route nothing
  // is pressed and the caller's wait for an answer fails.
  OverlayRoute* route = OverlayRoute::of(inside);
  if (!route) return;
  const QPoint outside(20, route->height() / 2);
  QTest::mousePress(route, Qt::LeftButton, {}, outside);
  QTest::mouseRelease(route, Qt::LeftButton, {}, outside);
  settle();
}

}  // namespace

// Each case opens its own AvEdEnv, so recorded requests start at none and can be counted exactly.
// Forms, panels and pages are opened by detached coroutines whose answers land in shared
// optionals. Delayed replies hold an update open long enough to look at the busy state before its
// result is checked.
class TstAvailabilityEditor : public QObject {
  Q_OBJECT

 private slots:
  // The toast history is static and would otherwise carry messages into the next test.
  void cleanup() { Toaster::clearHistory(); }

  // The create body as the server receives it: the label always (trimmed, "" when blank),
  // "is_active" before the optional keys, an end before the start accepted; the form answers true.
  void createSendsTheTypedWindow() {
    struct Case {
      const char* name;
      QString label;
      QString day;
      QTime start;
      QTime end;
      QString slot;
      QString capacity;
      bool switchOff;
      QByteArray body;
    };
    // Days are numbered from Sunday: Monday is sent as 1 and Saturday as 6, and a day left
    // untouched goes out as 0. A slot length or capacity left empty has no key in the body at all.
    const QList<Case> cases{
        {"only the day and both times", QString(), QString(), QTime(9, 0), QTime(17, 0), QString(), QString(), false,
         R"({"label":"","day_of_week":0,"start_time":"09:00","end_time":"17:00","is_active":true})"},
        {"every field", QStringLiteral("  Evening Game "), QStringLiteral("Monday"), QTime(18, 30), QTime(21, 0),
         QStringLiteral(" 60 "), QStringLiteral("5"), true,
         R"({"label":"Evening Game","day_of_week":1,"start_time":"18:30","end_time":"21:00","is_active":false,)"
         R"("slot_duration_minutes":60,"capacity":5})"},
        {"end before start, capacity only", QString(), QStringLiteral("Saturday"), QTime(22, 0), QTime(2, 0), QString(),
         QStringLiteral("12"), false,
         R"({"label":"","day_of_week":6,"start_time":"22:00","end_time":"02:00","is_active":true,"capacity":12})"},
    };
    for (const Case& c : cases) {
      AvEdEnv env;
      // The same record is returned whatever was sent, so the check has to be made on the request
      // and not on what comes back.
      env.server.on("POST", kAvEdBase).reply(201, avEdReply(avEdWindowJson()));
      AvEdForm form = avEdOpenForm(env);
      QVERIFY2(form.dialog, c.name);
      AvailabilityFormDialog* d = form.dialog;
      // Empty texts mean the field is not touched, which tests the form's own start values.
      if (!c.label.isEmpty()) QTest::keyClicks(d->labelField()->lineEdit(), c.label);
      if (!c.day.isEmpty()) QVERIFY2(avEdPickDay(d->dayField(), c.day), c.name);
      QVERIFY2(avEdPickTime(env.root(), [d] { d->startField()->pick(); }, c.start), c.name);
      QVERIFY2(avEdPickTime(env.root(), [d] { d->endField()->pick(); }, c.end), c.name);
      if (!c.slot.isEmpty()) QTest::keyClicks(d->slotDurationField()->lineEdit(), c.slot);
      if (!c.capacity.isEmpty()) QTest::keyClicks(d->capacityField()->lineEdit(), c.capacity);
      // The switch starts on, so one toggle sends "is_active" as false.
      if (c.switchOff) d->activeSwitch()->switchControl()->toggle();
      avEdSubmit(d);
      QTRY_VERIFY2(form.answer->has_value(), c.name);
      QCOMPARE(**form.answer, true);
      QCOMPARE(env.writes().size(), 1);
      QCOMPARE(env.writes().first().method, QByteArray("POST"));
      // The typed " 60 " arrives as the number 60 and the label without its outer spaces.
      QCOMPARE(avEdText(env.writes().first().json()), c.body);
    }
  }

  // Slot lengths and capacities that are not whole numbers above zero are refused under their
  // field, as are missing times; nothing is sent and the form stays open with what was typed.
  void createRefusesWhatCouldNotBeEditedBack() {
    struct Case {
      const char* name;
      QString slot;
      QString capacity;
      bool times;
      QString slotMessage;
      QString capacityMessage;
      QString timeMessage;
    };
    const QString number = QStringLiteral("Enter a number above zero");
    // An empty slot length or capacity is allowed and gets no message. Both fields are checked in
    // one submit, as "0" and "-5" together show, and "1.5" is refused and not cut to 1.
    const QList<Case> cases{
        {"letters", QStringLiteral("abc"), QString(), true, number, QString(), QString()},
        {"zero and negative", QStringLiteral("0"), QStringLiteral("-5"), true, number, number, QString()},
        {"a decimal", QString(), QStringLiteral("1.5"), true, QString(), number, QString()},
        {"no times", QString(), QString(), false, QString(), QString(), QStringLiteral("Required")},
    };
    for (const Case& c : cases) {
      AvEdEnv env;
      AvEdForm form = avEdOpenForm(env);
      AvailabilityFormDialog* d = form.dialog;
      QVERIFY2(d, c.name);
      // Without the picks both time fields stay empty, and each must report "Required" itself.
      if (c.times) {
        QVERIFY(avEdPickTime(env.root(), [d] { d->startField()->pick(); }, QTime(9, 0)));
        QVERIFY(avEdPickTime(env.root(), [d] { d->endField()->pick(); }, QTime(17, 0)));
      }
      if (!c.slot.isEmpty()) QTest::keyClicks(d->slotDurationField()->lineEdit(), c.slot);
      if (!c.capacity.isEmpty()) QTest::keyClicks(d->capacityField()->lineEdit(), c.capacity);
      avEdSubmit(d);
      // Leaves time for a request that should not be sent.
      QTest::qWait(100);
      // All requests are looked at here, not just the writes, so even a GET would fail the test.
      QVERIFY2(env.server.requests().isEmpty(), c.name);
      QVERIFY2(!form.answer->has_value(), c.name);
      QCOMPARE(d->slotDurationField()->errorText(), c.slotMessage);
      QCOMPARE(d->capacityField()->errorText(), c.capacityMessage);
      QCOMPARE(d->startField()->input()->errorText(), c.timeMessage);
      QCOMPARE(d->endField()->input()->errorText(), c.timeMessage);
      QCOMPARE(d->slotDurationField()->text(), c.slot);
    }
  }

  // A refused create keeps the form open, usable and filled; without a store nothing is sent.
  void createFailureKeepsTheForm() {
    for (const bool withStore : {true, false}) {
      AvEdEnv env(kAvEdDesktop, withStore);
      // Without a store this reply is not used: the form stops before sending, as the count of 0
      // writes below confirms.
      env.server.on("POST", kAvEdBase).reply(422, Json{{"message", "Overlaps another window"}});
      AvEdForm form = avEdOpenForm(env);
      AvailabilityFormDialog* d = form.dialog;
      QVERIFY(d);
      QTest::keyClicks(d->labelField()->lineEdit(), QStringLiteral("Morning"));
      QVERIFY(avEdPickTime(env.root(), [d] { d->startField()->pick(); }, QTime(9, 0)));
      QVERIFY(avEdPickTime(env.root(), [d] { d->endField()->pick(); }, QTime(12, 0)));
      avEdSubmit(d);
      const QString message = withStore ? QStringLiteral("Overlaps another window") : QStringLiteral("No store selected");
      QTRY_VERIFY2(env.toasts().contains(message), qPrintable(env.toasts().join(", ")));
      // The message may show before the form is released, so the end of the busy state is awaited
      // on its own.
      QTRY_VERIFY(!d->isBusy());
      QCOMPARE(env.writes().size(), withStore ? 1 : 0);
      QVERIFY(!form.answer->has_value());
      QCOMPARE(d->labelField()->text(), QStringLiteral("Morning"));
      // The field shows the time on a 12-hour clock, while the body carries it as "09:00".
      QCOMPARE(d->startField()->shownText(), QStringLiteral("9:00 AM"));
      QVERIFY(d->dialogFooter()->primaryButton()->isEnabled());
      d->dialogFooter()->secondaryButton()->click();
      // The answer comes only now, when the form is cancelled. A failed create does not close it,
      // and cancelling afterwards answers false.
      QTRY_VERIFY(form.answer->has_value());
      QCOMPARE(**form.answer, false);
    }
  }

  // Every row's edit sends the whole window, the merged values shown at once: a cleared label as
  // "", a cleared slot length or capacity left out, stored times sent back as they came.
  void rowEditsSendTheWholeWindow() {
    AvEdEnv env;
    // The reply holds the unedited window each time: "Evening Game", 60 and 5. Yet each following
    // request still carries the earlier edits, so the rows keep the merged values and do not take
    // over the reply. The 200 ms make the busy state visible.
    env.server.on("PATCH", kAvEdPath).reply(200, avEdReply(avEdWindowJson())).delay(std::chrono::milliseconds(200));
    // The times are stored with seconds here, which shows that they go back as they came. Only the
    // end picked later changes form, from "17:00:00" to "18:00".
    AvailabilityDetailsBody* body =
        env.showBody(avEdWindow(Json{{"start_time", "08:00:00"}, {"end_time", "17:00:00"}}));
    // Each edit: the merged value shown at once, then the editor closes once the save is done.
    auto edit = [&](EditInPlaceDialogField* field, const QString& text, const QString& shownAtOnce) {
      // The popover must still be there right after the submit, then vanish once the save is done.
      // A check that fails in this lambda leaves the lambda only.
      QPointer<EditInPlaceInputPopover> popover = avEdEdit(env.root(), field, text);
      QVERIFY(popover);
      QVERIFY(body->controller()->isBusy());
      QCOMPARE(avEdShown(field), shownAtOnce);
      QTRY_VERIFY(!body->controller()->isBusy());
      QTRY_VERIFY(!popover);
    };
    edit(body->labelField(), QStringLiteral("   "), QStringLiteral("Not set"));
    edit(body->slotDurationField(), QString(), QStringLiteral("Not set"));
    // An empty capacity reads "No cap" where the other empty rows read "Not set". The next edit
    // starts from there and sends " 8 " as the number 8.
    edit(body->capacityField(), QString(), QStringLiteral("No cap"));
    edit(body->capacityField(), QStringLiteral(" 8 "), QStringLiteral("8"));
    QVERIFY(avEdPickTime(env.root(), [body] { QTest::mouseClick(body->endField()->display()->textLabel(), Qt::LeftButton); },
                         QTime(18, 0)));
    QTRY_VERIFY(!body->controller()->isBusy());

    // One body per edit, each built on the one before. The slot length cleared in the second edit
    // stays out of all later bodies, and "is_active" stands last here, unlike in the create body.
    const QList<QByteArray> expected{
        R"({"label":"","day_of_week":1,"start_time":"08:00:00","end_time":"17:00:00","slot_duration_minutes":60,"capacity":5,"is_active":true})",
        R"({"label":"","day_of_week":1,"start_time":"08:00:00","end_time":"17:00:00","capacity":5,"is_active":true})",
        R"({"label":"","day_of_week":1,"start_time":"08:00:00","end_time":"17:00:00","is_active":true})",
        R"({"label":"","day_of_week":1,"start_time":"08:00:00","end_time":"17:00:00","capacity":8,"is_active":true})",
        R"({"label":"","day_of_week":1,"start_time":"08:00:00","end_time":"18:00","capacity":8,"is_active":true})"};
    QList<QByteArray> sent;
    for (const RecordedRequest& r : env.writes()) {
      QCOMPARE(r.method, QByteArray("PATCH"));
      QCOMPARE(r.path, kAvEdPath);
      sent << avEdText(r.json());
    }
    // Comparing whole lists checks the number of updates and their order as well as the contents.
    QCOMPARE(sent, expected);
    QVERIFY(body->controller()->hasChanged());
    QCOMPARE(avEdShown(body->endField()), QStringLiteral("6:00 PM"));
  }

  // What sends nothing: a number that is not above zero (the editor says so and stays open), the
  // time already shown, and the switch or a second save while an update runs (rows disabled).
  void refusedAndBusyEditsSendNothing() {
    AvEdEnv env;
    // Long enough for the checks and the attempted second edits below to fall within the running
    // update.
    env.server.on("PATCH", kAvEdPath).reply(200, avEdReply(avEdWindowJson())).delay(std::chrono::milliseconds(400));
    AvailabilityDetailsBody* body = env.showBody(avEdWindow());
    // None of the three gets past the editor, so the update reply above is not used yet.
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("many")}) {
      QPointer<EditInPlaceInputPopover> open = avEdEdit(env.root(), body->capacityField(), text);
      QVERIFY(open);
      QCOMPARE(open->input()->errorText(), QStringLiteral("Enter a number above zero"));
      QTest::mouseClick(open->cancelButton(), Qt::LeftButton);
      // The next round looks for a popover by type, so the cancelled one must be gone first.
      QTRY_VERIFY(!env.root()->findChild<EditInPlaceInputPopover*>());
    }
    // 8:00 is the time the row already shows, so confirming it is no change.
    QVERIFY(avEdPickTime(env.root(), [body] { QTest::mouseClick(body->startField()->display()->textLabel(), Qt::LeftButton); },
                         QTime(8, 0)));
    QTest::qWait(50);
    QVERIFY(env.writes().isEmpty());

    body->activeSwitch()->toggle();
    // From here until the reply the rows are disabled, although the switch already shows its new
    // value.
    QTRY_VERIFY(body->controller()->isBusy());
    QCOMPARE(body->activeSwitch()->value(), false);
    QVERIFY(!body->labelField()->params().enabled);
    QVERIFY(!body->startField()->params().enabled);
    QVERIFY(!body->capacityField()->params().enabled);
    // If this toggle counted, there would be a second write or the switch would be back on. The
    // checks after the reply rule out both.
    body->activeSwitch()->toggle();
    QTest::mouseClick(body->labelField()->desktopField()->display()->textLabel(), Qt::LeftButton);
    settle();
    QVERIFY(!env.root()->findChild<EditInPlaceInputPopover*>());
    QTRY_VERIFY(!body->controller()->isBusy());
    QCOMPARE(env.writes().size(), 1);
    QCOMPARE(avEdText(env.writes().first().json()),
             QByteArray(R"({"label":"Evening Game","day_of_week":1,"start_time":"08:00","end_time":"17:00",)"
                        R"("slot_duration_minutes":60,"capacity":5,"is_active":false})"));
    QCOMPARE(body->activeSwitch()->value(), false);
    // The rows become usable again when the update ends.
    QVERIFY(body->capacityField()->params().enabled);
  }

  // A refused update shows the last saved values again and reports no change; the editor whose
  // save failed stays open with what was typed.
  void failedUpdateRestoresTheRows() {
    AvEdEnv env;
    // The delay leaves a moment in which the unsaved 9 can be seen in the row before the failure
    // takes it back.
    env.server.on("PATCH", kAvEdPath).reply(500, Json{{"message", "Could not save"}}).delay(std::chrono::milliseconds(150));
    AvailabilityDetailsBody* body = env.showBody(avEdWindow());
    EditInPlaceInputPopover* popover = avEdOpenEditor(env.root(), body->capacityField());
    QVERIFY(popover);
    avEdType(popover->input(), QStringLiteral("9"));
    popover->submit();
    QTRY_VERIFY(body->controller()->isBusy());
    // The row shows the typed value before the server has agreed. After the refusal it returns to
    // the stored 5, while the open editor keeps the 9 for another try.
    QCOMPARE(avEdShown(body->capacityField()), QStringLiteral("9"));
    QTRY_VERIFY(!body->controller()->isBusy());
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Could not save")));
    QCOMPARE(avEdShown(body->capacityField()), QStringLiteral("5"));
    QCOMPARE(body->controller()->window().capacity, std::optional<qint64>(5));
    // The flag reports saved changes only, so a failed update does not make the caller reload.
    QVERIFY(!body->controller()->hasChanged());
    EditInPlaceInputPopover* still = env.root()->findChild<EditInPlaceInputPopover*>();
    QVERIFY(still);
    QCOMPARE(still->text(), QStringLiteral("9"));
    QVERIFY(body->capacityField()->params().enabled);

    // The switch's failure flips it back.
    QTest::mouseClick(still->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!env.root()->findChild<EditInPlaceInputPopover*>());
    body->activeSwitch()->toggle();
    // The request is awaited first: right after the toggle the controller might not be busy yet,
    // and the next wait would pass too early.
    QTRY_COMPARE(env.writes().size(), 2);
    QTRY_VERIFY(!body->controller()->isBusy());
    QCOMPARE(body->activeSwitch()->value(), true);
  }

  // The panel: header of the stored texts; true after a save however it closes (here by the
  // backdrop), false when closed without one.
  void sidebarAnswersTrueAfterASave() {
    {
      AvEdEnv env;
      env.server.on("PATCH", kAvEdPath).reply(200, avEdReply(avEdWindowJson()));
      // The seconds in the start time show that the panel's header prints the stored text. The
      // phone page below formats its times instead.
      AvEdOpened opened = avEdOpenSidebar(env, avEdWindow(Json{{"start_time", "08:00:00"}}));
      QVERIFY(opened.body);
      QuickViewSidebarHeader* header = opened.body->header();
      QVERIFY(header);
      QCOMPARE(header->titleBlock()->titleLabel()->text(), QStringLiteral("Monday"));
      QCOMPARE(header->titleBlock()->subtitleLabel()->text(), QStringLiteral("08:00:00 \u2013 17:00"));
      opened.body->activeSwitch()->toggle();
      // The change flag is set only after the save, so closing from here on must answer true.
      QTRY_VERIFY(opened.body->controller()->hasChanged());
      QTRY_COMPARE(avEdPill(opened.body), QStringLiteral("Inactive"));
      avEdTapBarrier(opened.body);
      QTRY_VERIFY(opened.answer->has_value());
      QCOMPARE(**opened.answer, true);
    }
    // The same two ways out without a save: backdrop and close button must both answer false.
    for (const bool byBarrier : {true, false}) {
      AvEdEnv env;
      AvEdOpened opened = avEdOpenSidebar(env, avEdWindow());
      QVERIFY(opened.body);
      if (byBarrier) avEdTapBarrier(opened.body);
      else opened.body->header()->closeButton()->click();
      QTRY_VERIFY(opened.answer->has_value());
      QCOMPARE(**opened.answer, false);
      QVERIFY(env.writes().isEmpty());
    }
  }

  // The phone page: its title follows a save and back answers the flag; the delete asks first
  // (cancel sends nothing), then deletes and answers true.
  void phonePageDeletesAndAnswersItsFlag() {
    {
      AvEdEnv env(kAvEdPhone);
      env.server.on("PATCH", kAvEdPath).reply(200, avEdReply(avEdWindowJson()));
      // The window has no label, so the title comes from its weekday and the subtitle from its
      // formatted times.
      AvEdOpened opened = avEdOpenPage(env, avEdWindow(Json{{"label", nullptr}}));
      QVERIFY(opened.page);
      AppBarTitle* title = opened.page->page()->appBar()->titleBlock();
      QCOMPARE(title->titleLabel()->text(), QStringLiteral("Monday"));
      QCOMPARE(title->subtitleLabel()->text(), QStringLiteral("8:00 AM \u2013 5:00 PM"));
      opened.body->activeSwitch()->toggle();
      // After the save both the pill and the window the page holds must be inactive, before back
      // hands the flag to the caller.
      QTRY_VERIFY(opened.page->hasChanged());
      QTRY_COMPARE(avEdPill(opened.page), QStringLiteral("Inactive"));
      QCOMPARE(opened.page->availability().isActive, false);
      QTest::mouseClick(opened.page->page()->appBar()->backButton(), Qt::LeftButton);
      QTRY_VERIFY(opened.answer->has_value());
      QCOMPARE(**opened.answer, true);
    }
    {
      AvEdEnv env(kAvEdPhone);
      // No update reply is needed: nothing is edited, and back answers false.
      AvEdOpened opened = avEdOpenPage(env, avEdWindow());
      QVERIFY(opened.page);
      QTest::mouseClick(opened.page->page()->appBar()->backButton(), Qt::LeftButton);
      QTRY_VERIFY(opened.answer->has_value());
      QCOMPARE(**opened.answer, false);
    }
    {
      AvEdEnv env(kAvEdPhone);
      env.server.on("DELETE", kAvEdPath).reply(200, Json{{"message", "Availability deleted"}});
      AvEdOpened opened = avEdOpenPage(env, avEdWindow(Json{{"label", nullptr}}));
      QVERIFY(opened.page);
      CompactIconButton* remove = opened.page->deleteButton();
      QCOMPARE(remove->toolTip(), QStringLiteral("Delete availability"));
      QTest::mouseClick(remove, Qt::LeftButton);
      // Declined at first. The question names a window without a label by its day and times.
      QCOMPARE(avEdAnswerWarning(env.root(), false),
               QStringLiteral("Delete Availability|Remove Monday 8:00 AM \u2013 5:00 PM?"));
      // Time for a delete that must not go out.
      QTest::qWait(50);
      QVERIFY(env.writes().isEmpty());
      QVERIFY(!opened.answer->has_value());
      QTest::mouseClick(remove, Qt::LeftButton);
      // Confirming deletes and closes the page. It answers true although no row was edited, since
      // the caller's list is out of date either way.
      avEdAnswerWarning(env.root(), true);
      QTRY_VERIFY(opened.answer->has_value());
      QCOMPARE(**opened.answer, true);
      QCOMPARE(env.server.hits("DELETE", kAvEdPath), 1);
    }
  }

  // Pictures of the form, the panel (1366 × 768) and the phone page (390 × 844), light and dark.
  void screenshots() {
    Screenshots shots{QStringLiteral("availability-editor")};
    // The folder is made beside the test program before the first picture is taken.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const QSize size : {kAvEdDesktop, kAvEdPhone}) {
        AvEdEnv env(size);
        AvEdForm form = avEdOpenForm(env);
        QVERIFY(form.dialog);
        // Letters in the slot length and no times picked: the submit is refused, so the picture
        // shows the form with its error messages.
        QTest::keyClicks(form.dialog->slotDurationField()->lineEdit(), QStringLiteral("abc"));
        avEdSubmit(form.dialog);
        shots.grab(env.root(), QStringLiteral("form"), size, dark);
      }
      {
        AvEdEnv env(kAvEdDesktop);
        // The returned struct can be dropped, as the coroutine holds its own share of the answer.
        avEdOpenSidebar(env, avEdWindow());
        shots.grab(env.root(), QStringLiteral("sidebar"), kAvEdDesktop, dark);
      }
      {
        AvEdEnv env(kAvEdPhone);
        // An inactive window without a capacity shows the other state of the pill and the "No cap"
        // text.
        avEdOpenPage(env, avEdWindow(Json{{"is_active", false}, {"capacity", nullptr}}));
        shots.grab(env.root(), QStringLiteral("page"), kAvEdPhone, dark);
      }
    }
    // The last pass was dark, so the light theme is put back for whatever is drawn afterwards.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstAvailabilityEditor)
#include "tst_availability_editor.moc"
