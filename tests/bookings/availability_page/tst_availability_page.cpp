// The availability page:
//   - the weekly calendar's hour span and block geometry, its hour labels, columns and block texts
//     (tables of windows);
//   - the controller against the fake server: a late answer dropped, a failed load keeping the
//     windows;
//   - the page at 1366 × 768 (sorted table rows, toggles without a reload, "Add Slot" in the list
//     view only, a delete asked first, a calendar block opening the window's quick view) and at
//     390 × 844 (placeholders, sorted cards, the floating "Add Slot" in both views, a card and a
//     block opening the window's page), the real editors answering, and the windows loaded again
//     only after a change; a create without an answer waiting for the windows; screenshots of
//     both views.
#include "screens/admin/bookings/availability/availability_calendar_geometry.h"
#include "screens/admin/bookings/availability/availability_calendar_view.h"
#include "screens/admin/bookings/availability/availability_details_body.h"
#include "screens/admin/bookings/availability/availability_details_controller.h"
#include "screens/admin/bookings/availability/availability_details_screen.h"
#include "screens/admin/bookings/availability/availability_form_dialog.h"
#include "screens/admin/bookings/availability/booking_availability_cards.h"
#include "screens/admin/bookings/availability/booking_availability_controller.h"
#include "screens/admin/bookings/availability/booking_availability_screen.h"

#include "app/interceptor/api/api_messages.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/shared/card_list_view.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/buttons/view_toggle_button.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_time_picker_field.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QAccessible>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The tests drive the real availability page in a router window against a fake REST server, while
// smaller tests call the calendar layout, the controller and the card texts directly. Data starts
// as JSON rows scripted on the server, passes through the controller into table, cards and
// calendar, and comes back as texts, rectangles and ids to compare. User actions are real clicks
// or handler calls, and their effect is judged by the requests counted on the server. The helpers
// wait for dialogs and editors to appear and to go, so steps can follow one another. A test that
// changes the server's answer does so before the step that triggers the request.
const QByteArray kAvPagePath = "/admin/7/bookings/availabilities";
// Wide enough for the desktop view, with its table, sidebar editor and dialog footers; the 390 px
// size below gets the phone view with cards and full pages instead.
const QSize kAvPageDesktop{1366, 768};
const QSize kAvPagePhone{390, 844};

// In the server's order: Monday 10:00, an inactive Sunday, a labelled Monday 09:00, Wednesday
// "9:00" (sorts after "10:00") and "10:00", and a Friday stored with seconds whose id needs
// encoding in a path.
Json avPageRows() {
  // Several tests depend on positions here. Table and cards show the ids in the order 2, 3, 1, 5,
  // 4, a/b (day first, then start time compared as text), while calendar blocks are numbered by
  // the order below. Rows 0 and 1 also serve as the create and update answers. Fields left out
  // test the fallbacks, such as the dash for a missing capacity.
  return Json::parse(R"([
    {"id":1,"day_of_week":1,"start_time":"10:00","end_time":"12:00","slot_duration_minutes":30,"capacity":5,"is_active":true},
    {"id":2,"day_of_week":0,"start_time":"13:00","end_time":"15:00","is_active":false},
    {"id":3,"day_of_week":1,"start_time":"09:00","end_time":"17:00","label":"Morning","capacity":2,"is_active":true},
    {"id":4,"day_of_week":3,"start_time":"9:00","end_time":"11:00","is_active":true},
    {"id":5,"day_of_week":3,"start_time":"10:00","end_time":"11:00","is_active":true},
    {"id":"a/b","day_of_week":5,"start_time":"08:00:00","end_time":"17:00:00","is_active":true}
  ])");
}
// The list answer nests the rows under "data" and "availabilities"; answers about a single window
// use "data" and "availability".
Json avPageAnswer(const Json& rows) { return Json{{"data", Json{{"availabilities", rows}}}}; }

// Keeps the order of the JSON array, so the n-th object is the window that a layout block names by
// index n.
QList<BookingAvailability> avPageWindows(const char* json) {
  QList<BookingAvailability> windows;
  for (const Json& row : Json::parse(json)) windows << BookingAvailability::fromJson(row);
  return windows;
}

// Ids may be numbers or strings in the JSON, so they are compared as text: 9 becomes "9" and "a/b"
// stays as it is.
QStringList avPageIds(const QList<BookingAvailability>& windows) {
  QStringList ids;
  for (const BookingAvailability& w : windows) ids << w.id.toText();
  return ids;
}

// A signed-in admin of store 7 with a router window; the windows answer `avPageRows`.
struct AvPageEnv {
  // Declared first and so destroyed last: the server outlives the session, window and router that
  // may still send requests to it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QStringList messages;

  // The order matters: the REST base is set before the session is built, and the selected store
  // has id 7 because the scripted path contains /7/. The toast history is shared between tests, so
  // it is emptied here. The default list answer is scripted last, and a test may replace it before
  // calling open().
  AvPageEnv() {
    if (!useApiBase(server.apiUrl())) qWarning("the REST base was not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    // The sink captures this object and writes to its message list, so it must be disconnected
    // before the object goes away; the destructor does that.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kAvPagePath).reply(200, avPageAnswer(avPageRows()));
  }
  // The router goes before the window, and both go while the sink is still connected, so a message
  // raised during their teardown still finds a live list. Members are destroyed only after this
  // body has run.
  ~AvPageEnv() {
    router.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  // Counts the list requests received so far. Tests compare it before and after an action to prove
  // that the action did, or did not, load the windows again.
  int loads() const { return server.hits("GET", kAvPagePath); }

  // The page at `size` once its first load has been asked for (and, with `settle`, answered).
  BookingAvailabilityScreen* open(QSize size, bool settle = true) {
    // A failed step only warns, because QVERIFY contains a plain return and cannot be used in a
    // function that returns a value. Callers check the returned page or view instead.
    if (!openRouterWindow(window, router, auth->auth(), size, BookingAvailabilityScreen::basePath))
      qWarning("window not exposed");
    BookingAvailabilityScreen* page = nullptr;
    // The pointer is assigned inside the condition, so the last lookup is the one returned.
    // Without a page the function gives null.
    if (!QTest::qWaitFor([&] { return (page = window->findChild<BookingAvailabilityScreen*>()) != nullptr; }))
      return nullptr;
    // With settle false this returns as soon as the request has arrived, which lets a test look at
    // the loading state; the answer then needs a delay long enough for those checks.
    if (!QTest::qWaitFor([&] { return loads() >= 1 && (!settle || !page->controller()->isLoading()); }))
      qWarning("no first load");
    return page;
  }
  // Joins the toaster's history with the texts caught by the sink, so a check passes whichever of
  // the two routes a message took.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// Null when there is no page or when the host has no desktop view of this type, so a test needs
// one QVERIFY for both cases.
BookingAvailabilityDesktopView* avPageDesktop(BookingAvailabilityScreen* screen) {
  return screen ? qobject_cast<BookingAvailabilityDesktopView*>(screen->host()->desktopView()) : nullptr;
}
BookingAvailabilityPhoneView* avPagePhone(BookingAvailabilityScreen* screen) {
  return screen ? qobject_cast<BookingAvailabilityPhoneView*>(screen->host()->phoneView()) : nullptr;
}
// Reads what the table's model holds at a displayed position, so row numbers follow the sorted
// order and not the server's. Taking the cell from the model also works for rows that are scrolled
// out of sight.
DatatableCell avPageCell(BookingAvailabilityDesktopView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// Here the number is the window's place in the list given to the calendar, not its id and not its
// table row. The rectangle is in viewport coordinates, and its centre must be in view, since a
// click outside the viewport would not reach the block. A failed check ends only this helper, and
// the caller runs on.
void avPageClickBlock(AvailabilityCalendarView* calendar, int window) {
  const std::optional<QRectF> rect = calendar->blockRect(window);
  QVERIFY2(rect, "the window has no block");
  QVERIFY(calendar->viewport()->rect().contains(rect->center().toPoint()));
  QTest::mouseClick(calendar->viewport(), Qt::LeftButton, {}, rect->center().toPoint());
}

// The question on screen as "title|message"; then answered.
QString avPageAnswerQuestion(QWidget* window, bool confirm) {
  WarningDialog* dialog = nullptr;
  (void)QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr && dialog->isVisible(); });
  // Returns a marker text instead of failing, so the caller's comparison shows that no question
  // came up.
  if (!dialog) return QStringLiteral("<no question>");
  // The texts are read before the click, because answering removes the dialog.
  QString text = dialog->findChild<DialogHeader*>()->titleLabel()->text();
  if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message")))
    text += u'|' + message->text();
  // The wait that follows lasts until the dialog is gone, so the next question asked in the same
  // test cannot be mistaken for this one.
  QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; });
  return text;
}

// Waits until the first child of type T is both present and visible. After a timeout the result is
// the last lookup, so it is null only if no such child exists; a hidden one is still returned.
template <typename T>
T* avPageWaitFor(QWidget* root) {
  T* found = nullptr;
  (void)QTest::qWaitFor([&] { return (found = root->findChild<T*>()) != nullptr && found->isVisible(); });
  return found;
}

// The window the quick view or the page on screen shows: its id, or "" without one.
QString avPageOpenedWindow(QWidget* root) {
  // The sidebar and the phone's page both contain this body, so one lookup serves both sizes.
  auto* body = avPageWaitFor<AvailabilityDetailsBody>(root);
  return body ? body->controller()->window().id.toText() : QString();
}

// Toggles the shown editor's "Active" switch, and waits for its save.
void avPageToggleActive(QWidget* root) {
  auto* body = avPageWaitFor<AvailabilityDetailsBody>(root);
  QVERIFY(body);
  // Toggling saves at once, without a submit button, so the server needs a PATCH answer for the
  // window that is open. The wait matters because the page reloads on closing only if the editor
  // has recorded a change.
  body->activeSwitch()->toggle();
  QTRY_VERIFY(body->controller()->hasChanged());
}

// Closes the quick view by its close mark, or the window's page by its back button.
void avPageCloseEditor(QWidget* root) {
  // The page is looked for first because it contains a details body too; testing for the body
  // first would take the sidebar branch on a phone. This lookup does not wait, so the editor must
  // already be open, which a call to avPageOpenedWindow ensures.
  if (auto* page = root->findChild<AvailabilityDetailsScreen*>()) {
    QTest::mouseClick(page->page()->appBar()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(!root->findChild<AvailabilityDetailsScreen*>());
    return;
  }
  auto* body = avPageWaitFor<AvailabilityDetailsBody>(root);
  QVERIFY(body && body->header());
  body->header()->closeButton()->click();
  // Waiting for the body to disappear keeps the next lookup from finding the editor that is just
  // closing.
  QTRY_VERIFY(!root->findChild<AvailabilityDetailsBody*>());
}

// Picks `time` in the time dialog the field brings up with desktop chrome; on a phone confirms
// the time the sheet opens at (the field's default).
bool avPagePickTime(QWidget* root, FormTimePickerField* field, QTime time, bool desktop) {
  // The time argument counts only on desktop. Both branches return false if no picker appears, and
  // otherwise wait until it has gone, so that picking the end time does not find the picker of the
  // start time.
  field->pick();
  if (!desktop) {
    auto* sheet = avPageWaitFor<TimePickerSheetContent>(root);
    if (!sheet) return false;
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return root->findChild<TimePickerSheetContent*>() == nullptr; });
  }
  auto* picker = avPageWaitFor<TimePickerDialogContent>(root);
  if (!picker) return false;
  picker->editor()->setTime(time);
  picker->confirm();
  return QTest::qWaitFor([&] { return root->findChild<TimePickerDialogContent*>() == nullptr; });
}

// The create form "Add Slot" opened: cancelled, or given both times and saved.
void avPageAnswerForm(QWidget* root, bool save) {
  // Works at both sizes: the desktop form has a dialog footer, while the phone form has none and
  // offers a back button and its own submit button.
  auto* form = avPageWaitFor<AvailabilityFormDialog>(root);
  QVERIFY(form);
  if (!save) {
    QAbstractButton* cancel = form->dialogFooter() ? form->dialogFooter()->secondaryButton() : form->backButton();
    QVERIFY(cancel);
    cancel->click();
  } else {
    const bool desktop = form->dialogFooter() != nullptr;
    // On desktop this enters 9:00 to 12:00. On a phone the two fields keep the times their sheets
    // open at, so those defaults must form a valid window for the save to go through.
    QVERIFY(avPagePickTime(root, form->startField(), QTime(9, 0), desktop));
    QVERIFY(avPagePickTime(root, form->endField(), QTime(12, 0), desktop));
    QAbstractButton* submit = form->dialogFooter() ? form->dialogFooter()->primaryButton() : form->submitButton();
    QVERIFY(submit);
    QTest::mouseClick(submit, Qt::LeftButton);
  }
  // Waits for the form to close, so with save set this suits only a create that the server
  // accepts. A form that stays open after sending has to be driven step by step.
  QTRY_VERIFY(!root->findChild<AvailabilityFormDialog*>());
}

}  // namespace

// Qt Test runs the private slots one after another, and calendarGeometry once for each row of its
// data function. Tests that need a page or a server build their own AvPageEnv, so requests and
// answers are not carried from one to the next.
class TstAvailabilityPage : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function and data row, because the toast history outlives the environment
  // that caused it.
  void cleanup() { Toaster::clearHistory(); }

  // The span and the blocks of window 0 onwards, as "window:top:height:lines" (2 decimals).
  void calendarGeometry_data() {
    // The expected numbers follow from 56 px per hour with 2 px left free at the top and bottom of
    // a block. The span runs from one hour before the earliest start to one hour after the latest
    // end, rounded out to full hours and kept within 0 to 24. For 09:00-17:00 that gives 8 to 18,
    // top 1 × 56 + 2 = 58 and height 8 × 56 - 4 = 444.
    QTest::addColumn<QByteArray>("windows");
    QTest::addColumn<int>("firstHour");
    QTest::addColumn<int>("lastHour");
    QTest::addColumn<QStringList>("blocks");
    // With no usable window the span falls back to a fixed day of twelve hours.
    QTest::newRow("empty list: 7 AM to 7 PM") << QByteArray("[]") << 7 << 19 << QStringList{};
    QTest::newRow("Monday 09:00-17:00") << QByteArray(R"([{"id":1,"day_of_week":1,"start_time":"09:00","end_time":"17:00"}])")
                                        << 8 << 18 << QStringList{"0:58.00:444.00:2"};
    // The hour before 00:30 would be -1 and is held at 0. The top is then 0.5 × 56 + 2 = 30, and
    // the height 28 - 4 = 24 leaves room for one line.
    QTest::newRow("00:30-01:00: first hour 0, not -1")
        << QByteArray(R"([{"id":1,"day_of_week":2,"start_time":"00:30","end_time":"01:00"}])") << 0 << 2
        << QStringList{"0:30.00:24.00:1"};
    // An end of 24:00 counts as the end of the day and is accepted, though it is no valid clock
    // time; the extra hour after it is cut off.
    QTest::newRow("ending 24:00: last hour 24, not 25")
        << QByteArray(R"([{"id":1,"day_of_week":2,"start_time":"23:00","end_time":"24:00"}])") << 22 << 24
        << QStringList{"0:58.00:52.00:2"};
    // A window that ends before it starts is neither drawn nor allowed to shape the span, so the
    // result equals that of an empty list.
    QTest::newRow("22:00-02:00 alone: fallback, no block")
        << QByteArray(R"([{"id":1,"day_of_week":4,"start_time":"22:00","end_time":"02:00"}])") << 7 << 19 << QStringList{};
    // A quarter of an hour gives 14 - 4 = 10 px, which is raised to the minimum of 20. The end
    // 09:30 rounds up to 10, and the extra hour makes the span end at 11.
    QTest::newRow("09:15-09:30: drawn 20 px, one line")
        << QByteArray(R"([{"id":1,"day_of_week":1,"start_time":"09:15","end_time":"09:30"}])") << 8 << 11
        << QStringList{"0:72.00:20.00:1"};
    // 0.8 × 56 - 4 = 40.8 px is enough for two lines, while the 24 px of the half-hour row above
    // is not.
    QTest::newRow("48 minutes: two lines")
        << QByteArray(R"([{"id":1,"day_of_week":1,"start_time":"09:00","end_time":"09:48"}])") << 8 << 11
        << QStringList{"0:58.00:40.80:2"};
    QTest::newRow("stored with seconds")
        << QByteArray(R"([{"id":1,"day_of_week":1,"start_time":"08:00:00","end_time":"17:00:00"}])") << 7 << 18
        << QStringList{"0:58.00:500.00:2"};
    // The span starts at 5, so 06:10 lies 70 minutes down: 70 / 60 × 56 + 2 = 67.33. The end 21:30
    // rounds up to 22, plus one hour gives 23.
    QTest::newRow("two days, fractional tops")
        << QByteArray(R"([{"id":1,"day_of_week":2,"start_time":"06:10","end_time":"07:00"},
                         {"id":2,"day_of_week":4,"start_time":"20:00","end_time":"21:30"}])")
        << 5 << 23 << QStringList{"0:67.33:42.67:2", "1:842.00:80.00:2"};
    // The inactive Sunday start of 06:00 moves the first hour to 5, and the window with day 9,
    // which has no column, still moves the last hour to 21. The one with an unreadable start gets
    // no block. Blocks come out by day, so window 1 (Sunday) precedes window 0 (Wednesday).
    QTest::newRow("inactive and undrawn windows still widen the span; columns in day order")
        << QByteArray(R"([{"id":1,"day_of_week":3,"start_time":"09:00","end_time":"10:00"},
                         {"id":2,"day_of_week":0,"start_time":"06:00","end_time":"07:00","is_active":false},
                         {"id":3,"day_of_week":9,"start_time":"12:00","end_time":"20:00"},
                         {"id":4,"day_of_week":3,"start_time":"bad","end_time":"10:00"}])")
        << 5 << 21 << QStringList{"1:58.00:52.00:2", "0:226.00:52.00:2"};
  }
  void calendarGeometry() {
    QFETCH(QByteArray, windows);
    const QList<BookingAvailability> list = avPageWindows(windows.constData());
    // The width affects only the columns, so the expected tops and heights in the table hold for
    // any view width.
    const AvailabilityCalendarLayout layout = availabilityCalendarLayout(list, 1366);
    QTEST(layout.span.firstHour, "firstHour");
    QTEST(layout.span.lastHour, "lastHour");
    QCOMPARE(layout.span.gridHeight(), layout.span.hours() * 56.0);
    QStringList blocks;
    for (const AvailabilityCalendarLayout::Block& b : layout.blocks) {
      // Two decimals keep fractional positions such as 67.33 comparable as text.
      blocks << QStringLiteral("%1:%2:%3:%4").arg(b.window).arg(b.rect.top(), 0, 'f', 2).arg(b.rect.height(), 0, 'f', 2)
                    .arg(b.secondLine ? 2 : 1);
      // In its day's column, 3 px inside both edges.
      QCOMPARE(b.rect.left(), b.day * layout.columnWidth + 3);
      QCOMPARE(b.rect.width(), layout.columnWidth - 6);
      // Day 0 is Sunday and takes the first column, so the day number is also the column number.
      QCOMPARE(b.day, int(list.at(b.window).dayOfWeek));
    }
    QTEST(blocks, "blocks");
  }

  // Hour labels and their tops, the column width for a view width, and the blocks' two lines.
  void calendarLabelsColumnsAndTexts() {
    const AvailabilityHourSpan empty = availabilityHourSpan({});
    QStringList labels;
    // There is one label for each hour that begins in the span: 7 to 19 gives twelve, and the
    // closing hour 19 has none.
    for (int i = 0; i < empty.hours(); ++i) labels << availabilityHourLabel(empty.firstHour + i);
    QCOMPARE(labels, (QStringList{"7 AM", "8 AM", "9 AM", "10 AM", "11 AM", "12 PM", "1 PM", "2 PM", "3 PM", "4 PM",
                                  "5 PM", "6 PM"}));
    QCOMPARE(availabilityHourLabel(0), QStringLiteral("12 AM"));
    QCOMPARE(availabilityHourLabel(23), QStringLiteral("11 PM"));
    // A label sits 6 px above its hour line, so hour 3 gives 3 × 56 - 6 = 162. The first would
    // start at -6 and be cut off, so it is placed at 2.
    QCOMPARE(availabilityHourLabelTop(0), 2.0);
    QCOMPARE(availabilityHourLabelTop(1), 50.0);
    QCOMPARE(availabilityHourLabelTop(3), 162.0);

    // 88 px are set aside before the seven columns share the rest, and a column is never narrower
    // than 96 px. At 760 both rules meet, since (760 - 88) / 7 = 96; at 390 the share would be
    // about 43, so the minimum applies.
    QCOMPARE(availabilityColumnWidth(1366), (1366.0 - 88) / 7);
    QCOMPARE(availabilityColumnWidth(390), 96.0);
    QCOMPARE(availabilityColumnWidth(760), 96.0);

    const QList<BookingAvailability> windows = avPageWindows(R"([
      {"id":1,"day_of_week":1,"start_time":"09:00","end_time":"17:00"},
      {"id":2,"day_of_week":1,"start_time":"09:00","end_time":"17:00","capacity":4},
      {"id":3,"day_of_week":1,"start_time":"09:00","end_time":"17:00","label":"  Lunch  ","capacity":4},
      {"id":4,"day_of_week":1,"start_time":"09:00","end_time":"17:00","label":"   "}])");
    // Overlapping windows: a click takes the one drawn last; the gap below both takes none.
    const AvailabilityCalendarLayout overlap = availabilityCalendarLayout(
        avPageWindows(R"([{"id":1,"day_of_week":1,"start_time":"09:00","end_time":"12:00"},
                          {"id":2,"day_of_week":1,"start_time":"10:00","end_time":"11:00"}])"), 1366);
    // Column 1 is Monday, so 1.5 columns is its middle. The span starts at 8, which puts the first
    // block at 58 to 222 px and the second at 114 to 166.
    const qreal mondayX = overlap.columnWidth * 1.5;
    // y = 142 lies in both blocks and goes to the later one, y = 76 only in the first, and y = 280
    // below both. The last check uses Tuesday's column at a height where Monday has blocks.
    QCOMPARE(overlap.windowAt(QPointF(mondayX, 2 * 56 + 30)), std::optional<int>(1));
    QCOMPARE(overlap.windowAt(QPointF(mondayX, 1 * 56 + 20)), std::optional<int>(0));
    QCOMPARE(overlap.windowAt(QPointF(mondayX, 5 * 56)), std::nullopt);
    QCOMPARE(overlap.windowAt(QPointF(overlap.columnWidth * 2.5, 2 * 56 + 30)), std::nullopt);

    QStringList texts;
    for (const BookingAvailability& w : windows) texts << availabilityBlockTitle(w) + u'|' + availabilityBlockDetail(w);
    // A label is trimmed and takes the title, which moves the hours to the second line and leaves
    // no place for the capacity. A label of blanks counts as none, so the hours stay in the title.
    QCOMPARE(texts, (QStringList{"9:00 AM \u2013 5:00 PM|No cap", "9:00 AM \u2013 5:00 PM|4 per slot",
                                 "Lunch|9:00 AM \u2013 5:00 PM", "9:00 AM \u2013 5:00 PM|No cap"}));
  }

  // A screen reader reads each block whole, day first, as a child of the calendar where it is
  // drawn, and presses it as a click does; new windows give new children.
  void calendarBlocksAreReadable() {
    AvailabilityCalendarView calendar;
    calendar.resize(1100, 700);
    calendar.setWindows(avPageWindows(R"([
      {"id":1,"day_of_week":0,"start_time":"13:00","end_time":"15:00","is_active":false},
      {"id":2,"day_of_week":1,"start_time":"09:00","end_time":"17:00","label":"Lunch","capacity":4},
      {"id":3,"day_of_week":3,"start_time":"10:00","end_time":"11:00","capacity":2}])"));
    calendar.show();
    // The calendar must be on screen before the positions of its children are compared with global
    // coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QStringList activated;
    connect(&calendar, &AvailabilityCalendarView::windowActivated, this,
            [&activated](const BookingAvailability& window) { activated << window.id.toText(); });
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&calendar);
    QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Weekly availability"));
    QStringList read;
    for (int i = 0; i < 3; ++i) {
      QAccessibleInterface* block = tree->child(i);
      QCOMPARE(block->role(), QAccessible::Button);
      read << block->text(QAccessible::Name);
      // The n-th accessible child belongs to the n-th drawn block, whose window index then leads
      // to the rectangle. That rectangle is in viewport coordinates, hence the mapping through the
      // viewport and not the calendar itself.
      const QRectF drawn = *calendar.blockRect(calendar.calendarLayout().blocks.at(i).window);
      QVERIFY(block->rect().contains(calendar.viewport()->mapToGlobal(drawn.center().toPoint())));
    }
    // The name is the day followed by the block's two lines, so a labelled window reads its hours
    // but not its capacity. The inactive state is added as a word, since a listener cannot see how
    // the block is painted.
    QCOMPARE(read, (QStringList{"Sunday, 1:00 PM – 3:00 PM, No cap, inactive",
                                "Monday, Lunch, 9:00 AM – 5:00 PM",
                                "Wednesday, 10:00 AM – 11:00 AM, 2 per slot"}));
    tree->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(activated, QStringList{"2"});
    calendar.setWindows(avPageWindows(R"([{"id":9,"day_of_week":5,"start_time":"08:00","end_time":"09:00"}])"));
    QCOMPARE(tree->child(0)->text(QAccessible::Name), QStringLiteral("Friday, 8:00 AM – 9:00 AM, No cap"));
    // The old list had three blocks and the new one has one. A second child may still exist, but
    // it must not be a leftover block.
    QVERIFY(!tree->child(1) || tree->child(1)->role() != QAccessible::Button);
  }

  // A load answered after a newer one started is dropped, whichever ends last; a failed load
  // keeps the windows and ends the loading state; the card texts of the kept windows.
  void lateAnswerDroppedAndFailureKeepsWindows() {
    AvPageEnv env;
    BookingAvailabilityController ctrl;
    QObject context;
    // A controller counts as loading before its first load, so a page can show its loading state
    // from the start instead of an empty list.
    QVERIFY(ctrl.isLoading());
    env.server.on("GET", kAvPagePath).delay(std::chrono::milliseconds(500)).reply(200, avPageAnswer(avPageRows()));
    TaskOutcome<void> slow;
    auto first = captureTask(ctrl.load(&context), &slow);
    // The slow request must have reached the server before the route is given its new answer;
    // otherwise both loads could receive the quick one.
    QVERIFY(env.server.waitForRequests(1));
    env.server.on("GET", kAvPagePath).delay(std::chrono::milliseconds(0))
        .reply(200, avPageAnswer(Json::parse(R"([{"id":9,"day_of_week":2,"start_time":"08:00","end_time":"09:00"}])")));
    QVERIFY(awaitTask(ctrl.load(&context)).finished);
    QCOMPARE(avPageIds(ctrl.windows()), QStringList{"9"});
    QVERIFY(!ctrl.isLoading());
    // The outdated load still has to finish, so that whoever waits for it is released. Only its
    // result is ignored, as the repeated checks below show.
    QTRY_VERIFY(slow.finished);
    QCOMPARE(avPageIds(ctrl.windows()), QStringList{"9"});
    QVERIFY(!ctrl.isLoading());

    env.server.on("GET", kAvPagePath).reply(500, Json{{"message", "Availability is down"}});
    const TaskOutcome<void> failed = awaitTask(ctrl.load(&context));
    QVERIFY(failed.finished);
    // The failure is passed on to the caller as well as shown as a message, so callers can tell a
    // failed load from an empty answer.
    QVERIFY(failed.error);
    QCOMPARE(avPageIds(ctrl.windows()), QStringList{"9"});
    QVERIFY(!ctrl.isLoading());
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Availability is down")));

    const QList<BookingAvailability> cards = avPageWindows(R"([
      {"id":1,"day_of_week":1,"start_time":"09:00","end_time":"17:00","label":"Morning","slot_duration_minutes":30,"capacity":5},
      {"id":2,"day_of_week":8,"start_time":"09:00","end_time":"10:00","is_active":false}])");
    // The title is the label if there is one, otherwise the day. The subtitle names the day only
    // when a label has taken the title.
    const CatalogListItemCardData full = availabilityCardData(cards.at(0));
    QCOMPARE(full.title, QStringLiteral("Morning"));
    QCOMPARE(full.subtitle, std::optional<QString>(QStringLiteral("Monday \u00b7 9:00 AM \u2013 5:00 PM")));
    QCOMPARE(full.secondSubtitle, std::optional<QString>(QStringLiteral("30 min slots \u00b7 Capacity 5")));
    QCOMPARE(full.titleChip->label, QStringLiteral("Active"));
    QCOMPARE(full.leadingIcon, AppIcon::bookOnline);
    // Day 8 names no weekday, so the title becomes "?" and the subtitle carries only the hours.
    // Missing numbers are put into words rather than left blank.
    const CatalogListItemCardData bare = availabilityCardData(cards.at(1));
    QCOMPARE(bare.title, QStringLiteral("?"));
    QCOMPARE(bare.subtitle, std::optional<QString>(QStringLiteral("9:00 AM \u2013 10:00 AM")));
    QCOMPARE(bare.secondSubtitle, std::optional<QString>(QStringLiteral("No slot length \u00b7 No cap")));
    QCOMPARE(bare.titleChip->label, QStringLiteral("Inactive"));
  }

  // Desktop: one GET, the rows sorted with their cells, the toggles switching without a reload,
  // "Add Slot" only in the list view, a calendar block opening its window's quick view (a reload
  // only after a save in it), and "Add Slot" reloading only after a window was created.
  void desktopTableTogglesAndCalendar() {
    AvPageEnv env;
    // Answers are needed for the save in the editor and for the create further down. The list
    // answer is left alone, so the page shows the same six rows after each reload.
    env.server.on("PATCH", kAvPagePath + "/2").reply(200, Json{{"data", Json{{"availability", avPageRows()[1]}}}});
    env.server.on("POST", kAvPagePath).reply(201, Json{{"data", Json{{"availability", avPageRows()[0]}}}});
    BookingAvailabilityScreen* screen = env.open(kAvPageDesktop);
    BookingAvailabilityDesktopView* view = avPageDesktop(screen);
    QVERIFY(view);
    // open() waits for at least one load, so equality here shows that building the page did not
    // ask twice.
    QCOMPARE(env.loads(), 1);
    QAbstractItemModel* model = view->table()->body()->model();
    QTRY_COMPARE(model->rowCount(), 6);
    QStringList headers;
    QList<int> widths;
    for (int c = 0; c < model->columnCount(); ++c) {
      headers << model->headerData(c, Qt::Horizontal).toString();
      widths << view->table()->header()->sectionSize(c);
    }
    QCOMPARE(headers, (QStringList{"Day", "Hours", "Slot length", "Capacity", "Status", ""}));
    // The fixed widths, each grown by the same share of the room left (the table's rule when no
    // column is flexible).
    const QList<int> fixed{160, 180, 140, 120, 120, 56};
    QCOMPARE(widths.size(), fixed.size());
    // Compares each column's growth with that of the first, so the check does not depend on the
    // table's actual width. One pixel is allowed for rounding.
    for (int c = 0; c < fixed.size(); ++c)
      QVERIFY2(qAbs(widths.at(c) - fixed.at(c) - (widths.at(0) - fixed.at(0))) <= 1, qPrintable(QString::number(c)));
    QStringList rows;
    for (int r = 0; r < 6; ++r) {
      QStringList cells{avPageCell(view, r, 0).title + u'/' + avPageCell(view, r, 0).subtitle.value_or("-")};
      for (int c = 1; c < 4; ++c) cells << avPageCell(view, r, c).title;
      cells << avPageCell(view, r, 4).status.value_or("-");
      rows << cells.join(u'|');
    }
    // The two Wednesdays show that start times are ordered as text: "10:00" comes before "9:00".
    // Hours stored with seconds appear unchanged, and missing numbers become a dash.
    QCOMPARE(rows, (QStringList{
                       "Sunday/-|1:00 PM \u2013 3:00 PM|\u2014|\u2014|Inactive",
                       "Monday/Morning|9:00 AM \u2013 5:00 PM|\u2014|2|Active",
                       "Monday/-|10:00 AM \u2013 12:00 PM|30 min|5|Active",
                       "Wednesday/-|10:00 AM \u2013 11:00 AM|\u2014|\u2014|Active",
                       "Wednesday/-|9:00 AM \u2013 11:00 AM|\u2014|\u2014|Active",
                       "Friday/-|08:00:00 \u2013 17:00:00|\u2014|\u2014|Active",
                   }));
    QCOMPARE(avPageCell(view, 1, 0).fontWeight, 600);
    QStringList actions;
    for (const DatatableRowAction& a : avPageCell(view, 0, 5).actions) actions << a.label;
    QCOMPARE(actions, (QStringList{"Edit", "Delete"}));
    QVERIFY(!view->table()->searchInput()->isVisible());
    QVERIFY(view->addButton()->isVisible());
    QCOMPARE(view->addButton()->size(), QSize(150, 40));
    QVERIFY(env.window->findChild<QWidget*>(QStringLiteral("availability_breadcrumb"))->isVisible());
    QVERIFY(env.window->findChild<QWidget*>(QStringLiteral("availability_refresh_action"))->isVisible());
    QVERIFY(view->toggles().list->isSelected());

    QTest::mouseClick(view->toggles().calendar, Qt::LeftButton);
    QCOMPARE(screen->view(), BookingAvailabilityScreen::View::calendar);
    QVERIFY(view->toggles().calendar->isSelected() && !view->toggles().list->isSelected());
    QCOMPARE(view->body()->currentWidget(), view->calendar());
    QTRY_VERIFY(!view->addButton()->isVisible());
    // The inactive window is drawn too, so all six have a block.
    QCOMPARE(view->calendar()->calendarLayout().blocks.size(), 6);

    // Window 2 (the labelled Monday 09:00-17:00): at its centre it is the only block.
    QWidget* root = env.window.get();
    // The number is a position in the server's order, so 2 means id 3; in the sorted table the
    // same window is row 1.
    avPageClickBlock(view->calendar(), 2);
    QCOMPARE(avPageOpenedWindow(root), QStringLiteral("3"));
    QVERIFY(avPageWaitFor<AvailabilityDetailsBody>(root)->isInSidebar());
    avPageCloseEditor(root);
    // That something does not happen cannot be waited for, so a short pause gives an unwanted
    // reload time to reach the server before the count is checked.
    QTest::qWait(100);
    QCOMPARE(env.loads(), 1);
    avPageClickBlock(view->calendar(), 1);
    QCOMPARE(avPageOpenedWindow(root), QStringLiteral("2"));
    avPageToggleActive(root);
    avPageCloseEditor(root);
    QTRY_COMPARE(env.loads(), 2);
    // Lets the reload finish before the view is switched, so the following clicks meet a settled
    // page.
    QTRY_VERIFY(!screen->controller()->isLoading());

    QTest::mouseClick(view->toggles().list, Qt::LeftButton);
    QTRY_VERIFY(view->addButton()->isVisible());
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    // Cancelling must not count as a change: the load count stays at 2 here and rises to 3 only
    // after the save below.
    avPageAnswerForm(root, false);
    QTest::qWait(100);
    QCOMPARE(env.loads(), 2);
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    avPageAnswerForm(root, true);
    QTRY_COMPARE(env.server.hits("POST", kAvPagePath), 1);
    QTRY_COMPARE(env.loads(), 3);
  }

  // "Add Slot" whose create got no answer: "may have been recorded", the form keeps its times and
  // stays busy until the page has loaded its windows again; only then can it be sent again.
  void aCreateWithoutAnAnswerWaitsForTheWindows() {
    AvPageEnv env;
    // The server takes the request and drops the connection, so the client cannot know whether the
    // window was created.
    env.server.on("POST", kAvPagePath).closeBeforeReply();
    BookingAvailabilityScreen* screen = env.open(kAvPageDesktop);
    BookingAvailabilityDesktopView* view = avPageDesktop(screen);
    QVERIFY(view);
    QWidget* root = env.window.get();
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    // The form is driven by hand here because avPageAnswerForm waits for it to close, and this one
    // has to stay open.
    auto* form = avPageWaitFor<AvailabilityFormDialog>(root);
    QVERIFY(form);
    QVERIFY(avPagePickTime(root, form->startField(), QTime(9, 0), true));
    QVERIFY(avPagePickTime(root, form->endField(), QTime(12, 0), true));
    // Set only after the page has opened, so the first load stays quick. The delay keeps the
    // second load running long enough to see the form busy during it.
    env.server.on("GET", kAvPagePath).delay(std::chrono::milliseconds(500));
    QTest::mouseClick(form->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(env.loads(), 2);
    QVERIFY(form->isBusy());
    QVERIFY(!form->dialogFooter()->primaryButton()->isEnabled());
    QTRY_VERIFY(!form->isBusy());
    // The form is released only once the windows are loaded, so the user can see whether the slot
    // exists before sending it again.
    QVERIFY(!screen->controller()->isLoading());
    QVERIFY(form->isVisible());
    QCOMPARE(form->startField()->shownText(), QStringLiteral("9:00 AM"));
    // The single POST shows that the create is not repeated automatically, which could store the
    // window twice.
    QCOMPARE(env.server.hits("POST", kAvPagePath), 1);
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QVERIFY(form->dialogFooter()->primaryButton()->isEnabled());
  }

  // Delete from the table: the question first; "Cancel" sends nothing; "Proceed" sends the
  // DELETE (the id as one path segment) and loads again.
  void desktopDeleteAsksFirst() {
    AvPageEnv env;
    env.server.on("DELETE", kAvPagePath + "/a%2Fb").reply(200, Json{{"message", "Availability deleted"}});
    BookingAvailabilityScreen* screen = env.open(kAvPageDesktop);
    BookingAvailabilityDesktopView* view = avPageDesktop(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 6);
    // Reads the cell anew on each call, since a reload may have replaced the rows. Action 1 is
    // "Delete", after "Edit". The handler has to return while the question is still open, because
    // the answer is given after this call.
    const auto deleteRow = [&](int row) { avPageCell(view, row, 5).actions.at(1).onTap(); };

    deleteRow(1);
    QCOMPARE(avPageAnswerQuestion(env.window.get(), false),
             QStringLiteral("Delete Availability|Remove Monday 9:00 AM \u2013 5:00 PM?"));
    QTest::qWait(100);
    // Looks through all recorded requests instead of one path, so a DELETE sent for a different
    // window would be noticed as well.
    for (const RecordedRequest& r : env.server.requests()) QVERIFY2(r.method != "DELETE", r.path.constData());
    QCOMPARE(env.loads(), 1);

    // Row 5 is the Friday window with the id "a/b". Its slash must be sent as %2F, or the path
    // would have one segment too many and miss the scripted route.
    deleteRow(5);
    QCOMPARE(avPageAnswerQuestion(env.window.get(), true),
             QStringLiteral("Delete Availability|Remove Friday 08:00:00 \u2013 17:00:00?"));
    QTRY_COMPARE(env.server.hits("DELETE", kAvPagePath + "/a%2Fb"), 1);
    QTRY_COMPARE(env.loads(), 2);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Availability deleted")));

    // A failed delete is toasted and loads nothing.
    env.server.on("DELETE", kAvPagePath + "/a%2Fb").reply(500, Json{{"message", "Cannot delete"}});
    // The reload after the first delete has to end before row 5 is used again. The server still
    // lists all six windows, so that row exists.
    QTRY_VERIFY(!screen->controller()->isLoading());
    deleteRow(5);
    avPageAnswerQuestion(env.window.get(), true);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Cannot delete")));
    QTest::qWait(100);
    QCOMPARE(env.loads(), 2);
  }

  // Phone: six placeholders while loading, then the cards in order; the floating "Add Slot" in
  // both views; the toggles do not reload; a card and a calendar block open the window's page.
  void phoneCardsFabAndCalendar() {
    AvPageEnv env;
    env.server.on("PATCH", kAvPagePath + "/2").reply(200, Json{{"data", Json{{"availability", avPageRows()[1]}}}});
    env.server.on("POST", kAvPagePath).reply(201, Json{{"data", Json{{"availability", avPageRows()[0]}}}});
    // Replaces the immediate answer before the page opens. The 400 ms leave time to check the
    // placeholders, which is also why open() is told not to settle.
    env.server.on("GET", kAvPagePath).delay(std::chrono::milliseconds(400)).reply(200, avPageAnswer(avPageRows()));
    BookingAvailabilityScreen* screen = env.open(kAvPagePhone, false);
    BookingAvailabilityPhoneView* phone = avPagePhone(screen);
    QVERIFY(phone);
    QVERIFY(screen->controller()->isLoading());
    QCOMPARE(phone->body()->currentWidget(), phone->cards());
    QCOMPARE(phone->cards()->shown(), CardListView::Shown::skeleton);
    QCOMPARE(phone->cards()->skeletonRects().size(), 6);
    // Waiting for the rows also waits for the end of the loading state.
    QTRY_COMPARE(phone->cards()->model()->rowCount(), 6);
    QCOMPARE(phone->cards()->bottomPadding(), 96);
    QStringList titles;
    for (int r = 0; r < 6; ++r)
      titles << phone->cards()->model()->index(r, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>().title;
    QCOMPARE(titles, (QStringList{"Sunday", "Morning", "Monday", "Wednesday", "Wednesday", "Friday"}));
    // Without a label the title already names the day, so the subtitle has only the hours. Card 4
    // is the "9:00" Wednesday, placed after the "10:00" one as in the table.
    QCOMPARE(phone->cards()->model()->index(4, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>()
                 .subtitle, std::optional<QString>(QStringLiteral("9:00 AM \u2013 11:00 AM")));
    QVERIFY(phone->floatingButton()->isVisible());
    QCOMPARE(phone->floatingButton()->objectName(), QStringLiteral("availability-add-fab"));
    QCOMPARE(phone->floatingButton()->text(), QStringLiteral("Add Slot"));
    QWidget* refresh = env.window->findChild<QWidget*>(QStringLiteral("availability_phone_refresh_action"));
    QVERIFY(!refresh->isVisible() || refresh->width() == 0);

    QWidget* root = env.window.get();
    QListView* cards = phone->cards();
    // Cards are sorted like the table, so card 1 opens id 3, whereas block 1 of the calendar
    // further down is id 2.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(1, 0)).center());
    QCOMPARE(avPageOpenedWindow(root), QStringLiteral("3"));
    QVERIFY(avPageWaitFor<AvailabilityDetailsScreen>(root));
    avPageCloseEditor(root);
    QTest::qWait(100);
    QCOMPARE(env.loads(), 1);

    QTest::mouseClick(phone->toggles().calendar, Qt::LeftButton);
    QCOMPARE(phone->body()->currentWidget(), phone->calendar());
    QVERIFY(phone->floatingButton()->isVisible());
    QCOMPARE(phone->calendar()->calendarLayout().columnWidth, 96.0);
    // Seven columns of 96 px plus the 88 px beside them need 760 px, so a 390 px screen has to
    // scroll sideways.
    QVERIFY(phone->calendar()->horizontalScrollBar()->maximum() > 0);
    avPageClickBlock(phone->calendar(), 1);
    QCOMPARE(avPageOpenedWindow(root), QStringLiteral("2"));
    avPageToggleActive(root);
    avPageCloseEditor(root);
    QTRY_COMPARE(env.loads(), 2);
    // While loading the calendar waits behind the spinner.
    QTRY_COMPARE(phone->body()->currentWidget()->objectName(), QStringLiteral("availability_loading"));
    QTRY_COMPARE(phone->body()->currentWidget(), phone->calendar());
    // The calendar returned by itself after the reload, so the chosen view survives loading; going
    // back to the list needs no new request either.
    QTest::mouseClick(phone->toggles().list, Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(env.loads(), 2);

    QTest::mouseClick(phone->floatingButton(), Qt::LeftButton);
    avPageAnswerForm(root, true);
    QTRY_COMPARE(env.server.hits("POST", kAvPagePath), 1);
    QTRY_COMPARE(env.loads(), 3);
  }

  // A failed first load ends the loading state with the empty text; a pull that succeeds shows
  // the cards.
  void phoneFailedFirstLoadShowsEmpty() {
    AvPageEnv env;
    // Set before open(), so the page never gets a list. With no earlier windows to keep, the
    // failure leaves an empty page instead of endless placeholders.
    env.server.on("GET", kAvPagePath).reply(500, Json{{"message", "Down"}});
    BookingAvailabilityScreen* screen = env.open(kAvPagePhone);
    BookingAvailabilityPhoneView* phone = avPagePhone(screen);
    QVERIFY(phone);
    QTRY_COMPARE(phone->cards()->shown(), CardListView::Shown::empty);
    QCOMPARE(phone->cards()->shownMessage(), BookingAvailabilityScreen::emptyText);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Down")));
    env.server.on("GET", kAvPagePath).reply(200, avPageAnswer(avPageRows()));
    // Starts the load directly rather than by a gesture and waits until it has finished.
    QVERIFY(awaitTask(screen->_load()).finished);
    QTRY_COMPARE(phone->cards()->model()->rowCount(), 6);
  }

  // Pictures of the list and the calendar at both sizes, light and dark
  // (build/tests/bookings/screenshots).
  void screenshotsOfBothViews() {
    const Screenshots shots{QStringLiteral("availability")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared before the environment, so the theme outlives the window painted with it. Both
      // are built anew for each case, and no picture inherits the view or theme of the one before.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      AvPageEnv env;
      BookingAvailabilityScreen* screen = env.open(size);
      QVERIFY(screen);
      // Gives the page time to settle before the picture is taken. The pictures are not compared
      // with anything; the only check here is that the page opened.
      QTest::qWait(200);
      shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
      screen->setView(BookingAvailabilityScreen::View::calendar);
      shots.grab(env.window.get(), QStringLiteral("calendar"), size, dark);
    });
  }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
TAVORO_TEST_MAIN(TstAvailabilityPage)
#include "tst_availability_page.moc"
