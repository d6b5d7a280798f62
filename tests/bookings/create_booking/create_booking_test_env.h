/*
 * Prepares a signed-in app against a fake server and drives the booking form through its widgets.
 * BkcEnv sets up the server, sign-in and default answers before it creates the window;
 * bkcOpenDialog or bkcOpenPage then puts the form into that window. The typing and picking helpers
 * work on the fields they are given and wait for menus and values to settle, so they can be called
 * one after another. What the form did is read back from the requests recorded by the server, from
 * the collected messages, and from the dialog's answer or the pops of the page.
 */
#pragma once
// What the booking-form tests share: a signed-in admin with store 7 and a shown window, the
// services and slots on the fake server, opening the dialog and the page, and picking in the
// form's fields the way a user does.
#include "screens/admin/bookings/create_booking/create_booking_dialog.h"
#include "screens/admin/bookings/create_booking/create_booking_fields.h"
#include "screens/admin/bookings/create_booking/create_booking_modal.h"
#include "screens/admin/bookings/create_booking/create_booking_screen.h"

#include "app/helpers/detached_task.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace tavoro::test {

// The store id 7 in these paths is the one BkcEnv selects, so both have to change together.
inline const QByteArray kBkcBase = "/admin/7/bookings";
inline const QByteArray kBkcSlotsPath = "/admin/7/bookings/available-slots";
inline const QByteArray kBkcServicesPath = "/admin/7/bookings/services/search";
inline const QByteArray kBkcMemberPath = "/admin/7/bookings/resolve-member";
inline const QSize kBkcDesktop{1366, 768};
inline const QSize kBkcPhone{390, 844};

// The rows differ on purpose in what a form must cope with: a numeric and a text id, a whole and a
// fractional price, and one service with no price at all.
inline Json bkcServices() {
  return Json::array({Json{{"id", 3}, {"name", "Massage"}, {"min_price", 150}},
                      Json{{"id", "sv-9"}, {"name", "Facial"}, {"min_price", 200.5}},
                      Json{{"id", 4}, {"name", "Consultation"}}});
}

// `available` is given separately and not worked out from `remaining`, so the caller has to keep
// the two in agreement, as the full slot does with 0 and false.
inline Json bkcSlot(const char* start, const char* end, int capacity, int remaining, bool available) {
  return Json{{"starts_at", start}, {"ends_at", end}, {"capacity", capacity}, {"remaining", remaining},
              {"is_available", available}};
}

// Three slots of the day, the middle one full.
inline Json bkcDaySlots() {
  return Json{{"slots", Json::array({bkcSlot("2025-03-10T01:00:00Z", "2025-03-10T02:00:00Z", 5, 2, true),
                                     bkcSlot("2025-03-10T02:00:00Z", "2025-03-10T03:00:00Z", 5, 0, false),
                                     bkcSlot("2025-03-10T03:30:00Z", "2025-03-10T04:30:00Z", 3, 3, true)})}};
}

inline Json bkcCreatedReply() {
  return Json{{"message", "Booking created"},
              {"data", Json{{"booking", Json{{"id", 41}, {"reference", "BK-41"}, {"status", "pending"}}}}}};
}

struct BkcEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // Makes overlays open and close without delay for the life of the environment. It is built
  // before the window so that it already applies to everything opened there.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  QStringList messages;

  explicit BkcEnv(QSize size = kBkcDesktop) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // One complete page: three rows, a total of 3 and no next page. When the list in bkcServices
    // changes, the total here must follow.
    server.on("POST", kBkcServicesPath).reply(200, Json{{"data", Json{{"data", bkcServices()}, {"total", 3}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                                                                      {"has_next_page", false}, {"has_previous_page", false}}}});
    server.on("GET", kBkcSlotsPath).reply(200, Json{{"data", bkcDaySlots()}});
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~BkcEnv() {
    // The window goes first, while the message sink, the sign-in and the server still exist for
    // anything its widgets do on the way out. The sink is cut next, since its lambda writes to
    // `messages`.
    window.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) found << request;
    return found;
  }
  // The path has to match exactly, which keeps the service search out of this list although it is
  // also a POST below the same base.
  QList<RecordedRequest> creates() const { return sent("POST", kBkcBase); }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

using BkcAnswer = std::shared_ptr<std::optional<std::optional<Booking>>>;

// Fills the outer optional only when the dialog has closed. Until then it is empty; afterwards the
// inner one tells whether a booking came back.
inline QCoro::Task<void> bkcAwait(QWidget* context, BkcAnswer answer) {
  *answer = co_await CreateBookingDialog::show(context);
}

// Opens the dialog and waits for its services.
inline CreateBookingModal* bkcOpenDialog(BkcEnv& env, const BkcAnswer& answer) {
  // Runs detached, because the task lasts as long as the dialog is open. Null comes back if the
  // dialog does not appear or its services never finish loading.
  runDetached(bkcAwait(env.window->window.get(), answer), QStringLiteral("test create booking"));
  CreateBookingModal* dialog = nullptr;
  if (!QTest::qWaitFor([&] {
        return (dialog = env.window->window->findChild<CreateBookingModal*>()) != nullptr && dialog->isVisible();
      }))
    return nullptr;
  if (!QTest::qWaitFor([&] { return !dialog->controller()->isLoadingServices(); })) return nullptr;
  QTest::qWait(20);
  return dialog;
}

// The page filling the window.
inline CreateBookingScreen* bkcOpenPage(BkcEnv& env) {
  QLayout* layout = env.window->window->layout();
  layout->setContentsMargins(0, 0, 0, 0);
  env.window->pageField->hide();
  // Removes the window's spacers so that the page can take all the room. It counts down because
  // takeAt shifts the later items, and it deletes each one because takeAt hands over ownership.
  for (int i = layout->count() - 1; i >= 0; --i)
    if (layout->itemAt(i)->spacerItem()) delete layout->takeAt(i);
  auto* page = new CreateBookingScreen(env.window->window.get());
  layout->addWidget(page);
  page->show();
  return page;
}

// A field with a text edit is a multi-line one; otherwise its line edit is used. Keys are sent one
// by one, so the field reacts as it does to real typing.
inline void bkcType(FormInput* field, const QString& text) {
  if (field->textEdit()) QTest::keyClicks(field->textEdit(), text);
  else QTest::keyClicks(field->lineEdit(), text);
}

inline void bkcRetype(FormInput* field, const QString& text) {
  if (field->textEdit()) field->textEdit()->selectAll();
  else field->lineEdit()->selectAll();
  // Empties the field with a key press before typing, so the form also passes through the empty
  // state. An empty `text` just leaves the field cleared.
  QTest::keyClick(field->editor(), Qt::Key_Delete);
  bkcType(field, text);
}

// The rows the desktop menu of `field` offers (label, and ", " + second line when there is one).
template <typename T>
QStringList bkcOffered(FormSearchPickerField<T>* field) {
  FormSearchSelectBase* select = field->desktopSelect();
  if (!select) return {QStringLiteral("<no desktop select>")};
  select->openMenu();
  // Reads the rows only once the search has ended. Unlike bkcPick it does not ask for at least one
  // row, so an empty menu gives an empty list.
  QTest::qWaitFor([&] { return select->isMenuOpen() && !select->isSearching(); });
  QStringList rows;
  QListView* list = select->menuList();
  for (int row = 0; row < select->shownCount(); ++row)
    rows << list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
  select->closeMenu();
  QTest::qWaitFor([&] { return !select->isMenuOpen(); });
  return rows;
}

// Opens the desktop menu of `field` and clicks the row labelled `label`.
template <typename T>
bool bkcPick(FormSearchPickerField<T>* field, const QString& label) {
  FormSearchSelectBase* select = field->desktopSelect();
  if (!select) return false;
  select->openMenu();
  if (!QTest::qWaitFor([&] { return select->isMenuOpen() && !select->isSearching() && select->shownCount() > 0; }))
    return false;
  for (int row = 0; row < select->shownCount(); ++row) {
    // Compares the label alone, without the second line that bkcOffered includes.
    if (select->shownLabel(row) != label) continue;
    QListView* list = select->menuList();
    const QModelIndex index = list->model()->index(row, 0);
    // Brings the row into view first, because the click goes to its place in the viewport. True is
    // returned only once the menu has closed after the click.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return QTest::qWaitFor([&] { return !select->isMenuOpen(); });
  }
  select->closeMenu();
  return false;
}

// Opens the date field's calendar and picks `day` in it.
inline bool bkcPickDay(FormDatePickerField* field, QDate day) {
  field->activate();
  DatePickerCalendar* calendar = nullptr;
  if (!QTest::qWaitFor([&] { return (calendar = field->openCalendar()) != nullptr; })) return false;
  // Emits the calendar's own signal instead of clicking a cell, so a day in another month needs no
  // paging. The result is true only if the field then holds that day.
  emit calendar->dayPicked(day);
  return QTest::qWaitFor([&] { return field->value() == day; });
}

// Records the pops of the page.
struct BkcPops : AppNavigation {
  QList<QVariant> pops;
  BkcPops() { AppNavigation::install(this); }
  ~BkcPops() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/bookings/create"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  // Always true, so the page can close by popping, and each result is kept in `pops` without
  // anything really navigating.
  bool canPop() const override { return true; }
  void pop(const QVariant& result) override { pops << result; }
};

}  // namespace tavoro::test
