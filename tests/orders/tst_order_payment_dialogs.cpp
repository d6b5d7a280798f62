// The order page's payment and discount forms against the fake server, over an order page
// controller loaded from it (an admin, store 5, order 42): the payment body sent after a method
// change and a reference check, the form closing with true and the payments reloaded; a refused
// payment keeping the form and a double submit sending one request; the store's methods loading
// (disabled, default, reference-required, failing); the discount bodies per kind and for 0; the
// preview; Cancel sending nothing; and the controls' names.
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/widgets/apply_order_discount_dialog.h"
#include "screens/admin/order_page/record_payment_dialog.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/accessible_names.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "app/interceptor/api/api_messages.h"
#include "shared/helpers/format_helper.h"
#include "test_registry.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// These paths carry the store id 5 and order id 42 that PaymentFormsEnv selects and loads; a
// change to either has to be made in both places.
const QByteArray kOrderPath = "/admin/5/orders/42";
const QByteArray kPaymentsPath = "/admin/5/orders/42/payments";
const QByteArray kDiscountPath = "/admin/5/orders/42/discount";
const QByteArray kSettingsPath = "/admin/5/counter/settings";

// The order replies share this envelope: the load, the recorded payment and the applied discount
// all carry the order under data.order.
Json orderReply(const Json& order) { return Json{{"message", "Done"}, {"data", Json{{"order", order}}}}; }
Json paymentsReply(const Json& payments) { return Json{{"data", Json{{"payments", payments}}}}; }
Json methodsReply(const Json& methods) { return Json{{"data", Json{{"payment_methods", methods}}}}; }
// Expected bodies go through the same parse and dump as the sent ones, so spacing does not matter.
// Number types still do: 100.0 dumps as "100.0" and 100 as "100", so an amount sent as an integer
// would not match.
QByteArray jsonText(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// Besides the overlays, the select's menu and box animations are set to zero, so the picker steps
// do not have to sit through them.
Timings instantForms() {
  Timings t = instantOverlays();
  t.searchSelectMenuMotion = Milliseconds(0);
  t.searchSelectBoxFade = Milliseconds(0);
  return t;
}

// An admin with store 5, every message collected, a desktop window, and the order page's
// controller loaded from the fake server.
struct PaymentFormsEnv {
  // Declared first and so destroyed last: the server outlives everything that may still talk to
  // it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // A default member initializer runs before the constructor's body, so the override is active
  // before the window and its forms exist.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantForms());
  std::unique_ptr<OverlayTestWindow> window;
  std::unique_ptr<OrderDetailsController> controller;
  QStringList messages;

  // The order of steps matters. The API base is set before anything can send, the login and the
  // store come before the load that needs them, and the three replies are registered before the
  // controller asks. The load reads the payments once, so tests expect 1 hit on that path when
  // nothing was reloaded and 2 after one reload.
  explicit PaymentFormsEnv(const Json& order, const Json& methods = Json::array()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    // The sink captures this environment and writes to its message list, which is why the
    // destructor has to take it out again.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kOrderPath).reply(200, orderReply(order));
    server.on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array()));
    server.on("GET", kSettingsPath).reply(200, methodsReply(methods));
    window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    controller = std::make_unique<OrderDetailsController>();
    controller->bindContext(window->window.get());
    // A failed load leaves a warning and does not stop the test, so look for it in the log when a
    // form shows an unexpected balance.
    if (!awaitTask(controller->fetchOrderDetails(QStringLiteral("42"))).finished || !controller->order())
      qWarning("the order did not load");
  }
  // The controller goes before the window it was bound to, and the sink is replaced before the
  // message list is destroyed, so a message sent while the window closes still has a place to go.
  ~PaymentFormsEnv() {
    controller.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  // Messages can arrive as toasts or through the UserMessages sink. Both are joined, toasts first,
  // so a test can ask for a text without knowing its route; the order across the two says nothing
  // about time.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  // Matches keep the order in which the server lists them, and both method and path must match
  // exactly. Callers check the size or wait for the answer before they take first(), which must
  // not be called on an empty list.
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) found << request;
    return found;
  }
};

using Answer = std::shared_ptr<std::optional<std::optional<bool>>>;

// Two optionals keep three states apart. An empty outer one means the form is still open, an empty
// inner one that it closed without a result, and true that it was submitted. The parameters are
// taken by value, since the coroutine outlives the call that starts it; the shared pointer keeps
// the target alive even if the test has already returned.
QCoro::Task<void> awaitAnswer(QCoro::Task<std::optional<bool>> shown, Answer answer) {
  std::optional<bool> result = co_await std::move(shown);
  *answer = result;
}

// The form's task runs detached, because awaiting it here would block until the form closes. The
// pointer is null when no dialog of that type appears before the wait runs out, so callers check
// it first.
template <typename Dialog>
Dialog* openForm(PaymentFormsEnv& env, QCoro::Task<std::optional<bool>> shown, const Answer& answer) {
  runDetached(awaitAnswer(std::move(shown), answer), QStringLiteral("test form"));
  Dialog* dialog = nullptr;
  // Existence is not enough: clicks and key presses need a form that is on screen.
  QTest::qWaitFor([&] { return (dialog = env.window->window->findChild<Dialog*>()) != nullptr && dialog->isVisible(); });
  return dialog;
}

// The methods are requested after the form shows, and their arrival can change the chosen method.
// Waiting for that to finish keeps it from happening in the middle of a test. methodLoading opens
// the form by itself because it needs the state before.
RecordPaymentDialog* openPayment(PaymentFormsEnv& env, const Answer& answer) {
  auto* dialog = openForm<RecordPaymentDialog>(env, RecordPaymentDialog::show(env.window->window.get(),
                                                                                env.controller.get()), answer);
  if (dialog) QTest::qWaitFor([&] { return !dialog->isLoadingMethods(); });
  return dialog;
}

// The discount form has no loading phase to wait for, so it is ready once visible.
ApplyOrderDiscountDialog* openDiscount(PaymentFormsEnv& env, const Answer& answer) {
  return openForm<ApplyOrderDiscountDialog>(
      env, ApplyOrderDiscountDialog::show(env.window->window.get(), env.controller.get()), answer);
}

// Works for both forms through their common scaffold. The result has the general button type;
// tests cast it where they need the label.
QAbstractButton* submitOf(ResponsiveFormModalScaffold* form) { return form->dialogFooter()->primaryButton(); }

// Codes are what the request body carries, while the picker shows labels: the same method is
// "GCASH" here and "GCash" in the menu.
QStringList codesOf(const QList<StorePaymentMethod>& methods) {
  QStringList codes;
  for (const StorePaymentMethod& method : methods) codes << method.code;
  return codes;
}

// The desktop select's open menu list, if one shows.
QListView* openMenuList(QWidget* window) {
  // A form can hold more than one select, as the discount form does with kind and reason, so lists
  // are told apart by visibility and not by name.
  for (QListView* list : window->findChildren<QListView*>(QStringLiteral("search_select_list")))
    if (list->isVisible()) return list;
  return nullptr;
}

// Opens a picker field's desktop select with the mouse and clicks the row of that label; the
// labels offered come back in `offered`.
bool pickWithMouse(FormSearchPickerFieldBase* field, const QString& label, QStringList* offered = nullptr) {
  // False means that the field has no desktop select, the menu did not open with rows, the label
  // is not offered, or the menu did not close after the click.
  FormSearchSelectBase* select = field->desktopSelect();
  if (!select) return false;
  QTest::mouseClick(select->box(), Qt::LeftButton);
  QListView* list = nullptr;
  // An open menu may still be empty, so the wait also asks for at least one row.
  if (!QTest::qWaitFor([&] { return (list = openMenuList(field->window())) && list->model()->rowCount() > 0; }))
    return false;
  QModelIndex target;
  // The loop runs to the end even after a match, so that `offered` receives the complete list. If
  // two rows had the same label, the last one would be clicked.
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    if (offered) offered->append(index.data(Qt::DisplayRole).toString());
    if (index.data(Qt::DisplayRole).toString() == label) target = index;
  }
  // On this path the menu stays open; the caller is expected to fail the test.
  if (!target.isValid()) return false;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(target).center());
  // Waiting for the menu to close keeps the next click from landing on it.
  return QTest::qWaitFor([&] { return !openMenuList(field->window()); });
}

// Selecting everything first makes the first key replace the old text; otherwise "100" would be
// added to the prefilled "150.50". Typed keys also pass through the field's input handling, which
// setting the text directly would skip.
void retype(FormInput* field, const QString& text) {
  field->lineEdit()->selectAll();
  QTest::keyClicks(field->lineEdit(), text);
}

// Each entry covers one rule. The first has a label that differs from its code and needs a
// reference, the second is the default without being first and has no label, so its code is shown,
// and the third is disabled.
const Json kThreeMethods = Json::array({
    Json{{"id", 1}, {"code", "GCASH"}, {"label", "GCash"}, {"account_number", "0917"}, {"requires_reference", true}},
    Json{{"id", 2}, {"code", "Cash"}, {"is_default", true}},
    Json{{"id", 3}, {"code", "Card"}, {"label", "Card"}, {"is_enabled", false}},
});

// Total 300 with 149.50 received: 150.50 due.
const Json kPartlyPaidOrder{{"id", 42}, {"status", "Partially Paid"}, {"total", 300}, {"sub_total", 300},
                            {"payment_received", 149.5}};

}  // namespace

// Each test has its own server, window and controller, opens a form through its show() and follows
// the outcome through an Answer. What a form does is judged from three sides: the requests the
// server recorded, the widget state, and the value the form closed with.
class TstOrderPaymentDialogs : public QObject {
  Q_OBJECT

 private slots:
  // Toast history is static, so a refusal shown in one test would otherwise still be found by the
  // next.
  void cleanup() { Toaster::clearHistory(); }

  // The store's GCash and Cash (Card is disabled) with Cash chosen; GCash asks for a reference;
  // 150.504 goes out as 150.50 with the trimmed texts, Enter in the amount submits, and the form
  // closes with true after the controller took the order and reloaded the payments.
  void paymentPostsTheBodyAndCloses() {
    PaymentFormsEnv env(kPartlyPaidOrder, kThreeMethods);
    // The reply's order has the full 300 received, so the balance must drop from 150.50 to 0 once
    // the controller takes it over.
    Json paid = kPartlyPaidOrder;
    paid["status"] = "Paid";
    paid["payment_received"] = 300;
    env.server.on("POST", kPaymentsPath).reply(201, orderReply(paid));
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    RecordPaymentDialog* dialog = openPayment(env, answer);
    QVERIFY(dialog);
    QCOMPARE(dialog->dialogHeader()->titleLabel()->text(), QStringLiteral("Add Payment"));
    QCOMPARE(static_cast<PrimaryButton*>(submitOf(dialog))->label(), QStringLiteral("Record Payment"));
    QCOMPARE(static_cast<AppButtonBase*>(dialog->dialogFooter()->secondaryButton())->label(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->balanceLabel()->text(), QStringLiteral("₱ 150.50"));
    // The amount starts at the balance: 300 less 149.50 is 150.50.
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("150.50"));
    QCOMPARE(codesOf(dialog->methods()), (QStringList{"GCASH", "Cash"}));
    QCOMPARE(dialog->methodField()->value(), std::optional<QString>(QStringLiteral("Cash")));
    QCOMPARE(dialog->referenceField()->effectiveHint(), QStringLiteral("Optional"));

    QStringList offered;
    // The menu offers labels, while methods() above was compared by code. "Cash" reads the same in
    // both because it has no label.
    QVERIFY(pickWithMouse(dialog->methodField(), QStringLiteral("GCash"), &offered));
    QCOMPARE(offered, (QStringList{"GCash", "Cash"}));
    QTRY_COMPARE(dialog->selectedMethod()->code, QStringLiteral("GCASH"));
    QVERIFY(dialog->referenceField()->isRequired());
    QCOMPARE(dialog->referenceField()->effectiveHint(), QStringLiteral("Required"));
    // The reference is still empty, so this press must stop at the form's own check. The message
    // names the method by its label, not its code.
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    QTRY_COMPARE(dialog->referenceField()->errorText(), QStringLiteral("Reference number is required for GCash"));
    // Absence can't be waited for, so a short pause gives a stray request time to arrive.
    QTest::qWait(50);
    QVERIFY(env.sent("POST", kPaymentsPath).isEmpty());

    // The blanks around both texts are deliberate: the body below has to hold "R1" and "first
    // half".
    QTest::keyClicks(dialog->referenceField()->lineEdit(), QStringLiteral(" R1 "));
    QTest::keyClicks(dialog->notesField()->textEdit(), QStringLiteral("  first half "));
    // Rounded to cents this is 150.50, exactly the balance, so it is accepted although the typed
    // figure is a little above it.
    retype(dialog->amountField(), QStringLiteral("150.504"));
    QTest::keyClick(dialog->amountField()->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(answer->has_value());
    // The first star opens the shared pointer, the second the outer optional; what remains is the
    // form's own result.
    QCOMPARE(**answer, std::optional<bool>(true));
    const QList<RecordedRequest> posts = env.sent("POST", kPaymentsPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(QByteArray::fromStdString(posts.first().json().dump()),
             jsonText(R"({"amount":150.5,"payment_method":"GCASH","reference_number":"R1","notes":"first half"})"));
    // One read came from the load in the environment, the other from the reload after the payment.
    QCOMPARE(env.server.hits("GET", kPaymentsPath), 2);
    QCOMPARE(env.controller->order()->status, std::optional<QString>(QStringLiteral("Paid")));
    QCOMPARE(env.controller->balanceDue(), 0.0);
  }

  // While a payment runs, a second press, Enter and a direct submit send nothing more; the
  // refusal keeps the form open with its input and its submit usable again.
  void oneAtATimeAndARefusalKeepsTheForm() {
    PaymentFormsEnv env(kPartlyPaidOrder);
    // The delay keeps the first request running while the other attempts are made; with an instant
    // reply they would count as new submits.
    env.server.on("POST", kPaymentsPath)
        .delay(std::chrono::milliseconds(300))
        .reply(422, Json{{"message", "The amount exceeds the balance."}});
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    RecordPaymentDialog* dialog = openPayment(env, answer);
    QVERIFY(dialog);
    // The environment serves an empty method list here, which leaves the form with Cash alone.
    QCOMPARE(codesOf(dialog->methods()), QStringList{"Cash"});
    retype(dialog->amountField(), QStringLiteral("100"));
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    QTRY_VERIFY(dialog->isSubmitting());
    QVERIFY(!submitOf(dialog)->isEnabled());
    // The three attempts take different ways in. Qt ignores a click on a disabled button, Enter
    // reaches the form through the amount field, and the direct call goes past the widgets
    // altogether, so the last one relies on the form's own running state.
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    QTest::keyClick(dialog->amountField()->lineEdit(), Qt::Key_Return);
    runDetached(dialog->_submit(), QStringLiteral("test second submit"));
    QTRY_VERIFY(!dialog->isSubmitting());
    // The pause lets a queued second request show up before the count.
    QTest::qWait(100);
    QCOMPARE(env.sent("POST", kPaymentsPath).size(), 1);
    // Reference and notes were left empty, so their keys are absent from the body and not sent as
    // empty strings.
    QCOMPARE(QByteArray::fromStdString(env.sent("POST", kPaymentsPath).first().json().dump()),
             jsonText(R"({"amount":100.0,"payment_method":"Cash"})"));
    QVERIFY(env.toasts().contains(QStringLiteral("The amount exceeds the balance.")));
    // An empty outer optional proves that the form's task has not ended.
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("100"));
    QVERIFY(submitOf(dialog)->isEnabled());
    QCOMPARE(env.server.hits("GET", kPaymentsPath), 1);  // nothing changed: no reload
  }

  // A payment sent without an answer back may have been recorded: the form stays open with the
  // amount typed, says so, and offers its submit again only once the order and its payments were
  // read again, showing the balance the server now holds.
  void aPaymentWithoutAnAnswerKeepsTheFormUntilReadAgain() {
    PaymentFormsEnv env(kPartlyPaidOrder);
    // The connection drops after the request was sent, so the client cannot tell whether the
    // payment was recorded.
    env.server.on("POST", kPaymentsPath).closeBeforeReply();
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    RecordPaymentDialog* dialog = openPayment(env, answer);
    QVERIFY(dialog);
    // The new replies are set after the form has opened, so it starts from the old balance. With
    // 100 more, 249.50 is received and 50.50 of the 300 is due.
    Json paid = kPartlyPaidOrder;
    paid["payment_received"] = paid["payment_received"].get<double>() + 100;
    env.server.on("GET", kOrderPath).reply(200, orderReply(paid));
    // The delay stretches the second read, so the locked submit can be observed while it runs.
    env.server.on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array())).delay(std::chrono::milliseconds(300));
    const QString balanceBefore = dialog->balanceLabel()->text();
    retype(dialog->amountField(), QStringLiteral("100"));
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    // The hit is counted while its reply is still held back, which places the next two checks
    // inside the reload.
    QTRY_COMPARE(env.server.hits("GET", kPaymentsPath), 2);
    // The payments are being read again: the submit waits.
    QVERIFY(dialog->isSubmitting());
    QVERIFY(!submitOf(dialog)->isEnabled());
    QTRY_VERIFY(!dialog->isSubmitting());
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("100"));
    // The label must agree with the controller's fresh figure, and the next line rules out that
    // both are still at the old one.
    QCOMPARE(dialog->balanceLabel()->text(), FormatHelper::currency(env.controller->balanceDue()));
    QVERIFY(dialog->balanceLabel()->text() != balanceBefore);
    // The form must not repeat the payment by itself, since that could record it twice.
    QCOMPARE(env.sent("POST", kPaymentsPath).size(), 1);
  }

  // Against 100 due: an amount within half a cent over the balance pays the balance itself (the
  // body holds 100); beyond it the form refuses it and nothing goes out.
  void paymentAtTheBalance_data() {
    // The typed text is a string so that it reaches the field exactly as written, without passing
    // through a floating-point value.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("body");  // empty: refused
    // 100.005 is 0.005 over the 100 due and goes out as 100.0; 100.006 is 0.006 over and is
    // refused.
    QTest::newRow("half a cent over") << "100.005" << jsonText(R"({"amount":100.0,"payment_method":"Cash"})");
    QTest::newRow("beyond half a cent") << "100.006" << QByteArray();
  }
  void paymentAtTheBalance() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);
    const Json unpaid{{"id", 42}, {"status", "Unpaid"}, {"total", 100}, {"sub_total", 100}, {"payment_received", 0}};
    PaymentFormsEnv env(unpaid);
    Json paid = unpaid;
    paid["status"] = "Paid";
    paid["payment_received"] = 100;
    env.server.on("POST", kPaymentsPath).reply(201, orderReply(paid));
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    RecordPaymentDialog* dialog = openPayment(env, answer);
    QVERIFY(dialog);
    retype(dialog->amountField(), typed);
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    // The refused row ends here, because the form stays open and the answer awaited below would
    // never come.
    if (body.isEmpty()) {
      QTRY_COMPARE(dialog->amountField()->errorText(), QStringLiteral("Cannot exceed the balance due of ₱ 100.00"));
      QTest::qWait(50);
      QVERIFY(env.sent("POST", kPaymentsPath).isEmpty());
      return;
    }
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(**answer, std::optional<bool>(true));
    QCOMPARE(env.sent("POST", kPaymentsPath).size(), 1);
    QCOMPARE(QByteArray::fromStdString(env.sent("POST", kPaymentsPath).first().json().dump()), body);
  }

  // The methods are asked for once the form shows; meanwhile the picker does not open. Only the
  // enabled ones stay (Cash alone when none does), the default is chosen, else the first; a
  // failed request keeps "Cash", which can still be recorded, and the picker stays shut.
  void methodLoading_data() {
    // For status 200 the `methods` column holds just the array, which the test wraps in the reply
    // envelope. For the failing row it holds the whole reply body.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("methods");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("referenceRequired");
    QTest::newRow("all disabled") << 200
                                  << QByteArray(R"([{"code":"GCash","is_enabled":false},{"code":"Card","is_enabled":false}])")
                                  << QStringList{"Cash"} << "Cash" << false;
    QTest::newRow("none listed") << 200 << QByteArray("[]") << QStringList{"Cash"} << "Cash" << false;
    // The default wins over the first entry, while the offered order stays the one the store sent.
    QTest::newRow("a default after the first")
        << 200 << QByteArray(R"([{"code":"Card"},{"code":"Bank","label":"Bank transfer","is_default":true}])")
        << QStringList{"Card", "Bank"} << "Bank" << false;
    QTest::newRow("no default: the first")
        << 200 << QByteArray(R"([{"code":"Card"},{"code":"Cash"}])") << QStringList{"Card", "Cash"} << "Card" << false;
    // With Cash disabled, GCASH is the first one left and is chosen without a default. Its
    // reference rule must then apply although nobody picked it by hand.
    QTest::newRow("the one enabled needs a reference")
        << 200 << QByteArray(R"([{"code":"Cash","is_enabled":false},{"code":"GCASH","label":"GCash","requires_reference":true}])")
        << QStringList{"GCASH"} << "GCASH" << true;
    // The error's own message is expected as a toast, and Cash remains the method.
    QTest::newRow("failing") << 500 << QByteArray(R"({"message":"Settings are down"})") << QStringList{"Cash"} << "Cash"
                             << false;
  }
  void methodLoading() {
    QFETCH(int, status);
    QFETCH(QByteArray, methods);
    QFETCH(QStringList, offered);
    QFETCH(QString, chosen);
    QFETCH(bool, referenceRequired);
    PaymentFormsEnv env(kPartlyPaidOrder);
    const Json answerBody = status == 200 ? methodsReply(Json::parse(methods.toStdString())) : Json::parse(methods.toStdString());
    // This takes the place of the environment's settings reply and must come before the form is
    // shown. The 200 ms give the test time to look at the loading state.
    env.server.on("GET", kSettingsPath).delay(std::chrono::milliseconds(200)).reply(status, answerBody);
    env.server.on("POST", kPaymentsPath).reply(201, orderReply(kPartlyPaidOrder));
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    // openPayment() would wait until the methods are in, which is too late for the checks that
    // follow, so the form is started directly.
    runDetached(awaitAnswer(RecordPaymentDialog::show(env.window->window.get(), env.controller.get()), answer),
                QStringLiteral("test form"));
    RecordPaymentDialog* dialog = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (dialog = env.window->window->findChild<RecordPaymentDialog*>()) != nullptr; }));
    QVERIFY(dialog->isLoadingMethods());
    // Cash stands in as the method before any reply has come.
    QCOMPARE(dialog->methodField()->value(), std::optional<QString>(QStringLiteral("Cash")));
    QTest::mouseClick(dialog->methodField()->desktopSelect()->box(), Qt::LeftButton);
    // The pause is well below the 200 ms delay, so the menu is checked while the methods are still
    // loading.
    QTest::qWait(20);
    QVERIFY(!openMenuList(env.window->window.get()));
    QTRY_VERIFY(!dialog->isLoadingMethods());
    // The click on the loading picker must not have asked for the methods again.
    QCOMPARE(env.server.hits("GET", kSettingsPath), 1);

    QCOMPARE(codesOf(dialog->methods()), offered);
    QCOMPARE(dialog->methodField()->value(), std::optional<QString>(chosen));
    QCOMPARE(dialog->referenceField()->isRequired(), referenceRequired);
    QCOMPARE(dialog->referenceField()->effectiveHint(), referenceRequired ? QStringLiteral("Required") : QStringLiteral("Optional"));
    // After a failure the picker is disabled but the submit is not. The untouched form sends the
    // prefilled balance of 150.50 with Cash.
    if (status != 200) {
      QVERIFY(env.toasts().contains(QStringLiteral("Settings are down")));
      QVERIFY(!dialog->methodField()->isEnabled());
      QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
      QTRY_VERIFY(answer->has_value());
      QCOMPARE(QByteArray::fromStdString(env.sent("POST", kPaymentsPath).first().json().dump()),
               jsonText(R"({"amount":150.5,"payment_method":"Cash"})"));
    } else {
      QVERIFY(dialog->methodField()->isEnabled());
    }
  }

  // The discount sent per kind: a percentage as entered with the chosen reason; a fixed amount in
  // cents with the order's own reason; 0 without a reason; the kind switched on the form. Each
  // closes with true and the payments are reloaded.
  void discountBodies_data() {
    // The order is given as text because it is both the record that is loaded and the reply to the
    // discount request.
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("switchKind");  // a kind's label to pick first, or empty
    QTest::addColumn<QString>("pickReason");  // a reason's label to pick, or empty
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("body");
    // 200 plus 24 tax makes the total of 224. With no discount on it, the form opens as "Add
    // Discount" on a percentage.
    const QByteArray fresh = R"({"id":42,"status":"Unpaid","sub_total":200,"tax":24,"total":224,"payment_received":0})";
    // 200 less 30 gives 170, of which 150 is received. The discount comes without a rate, so the
    // form opens on a fixed amount.
    const QByteArray discounted =
        R"({"id":42,"status":"Unpaid","sub_total":200,"discount":30,"discount_source":"Loyalty","total":170,"payment_received":150})";
    // The reason is picked by its label "Senior citizen" but sent as the code "Senior".
    QTest::newRow("10 % for a senior") << fresh << "Add Discount" << "" << "Senior citizen" << "10"
                                       << QByteArray(R"({"discount_type":"Percentage","value":10.0,"discount_source":"Senior"})");
    // A percentage keeps its third decimal, unlike an amount. With no reason picked and none on
    // the order, "Manual" is sent.
    QTest::newRow("a share of a percent as entered")
        << fresh << "Add Discount" << "" << "" << "12.345"
        << QByteArray(R"({"discount_type":"Percentage","value":12.345,"discount_source":"Manual"})");
    // 50.004 becomes 50.00, which is just the most that can come off: 200 less the 150 received.
    QTest::newRow("fixed 50.004 in cents, the order's reason")
        << discounted << "Edit Discount" << "" << "" << "50.004"
        << QByteArray(R"({"discount_type":"Fixed","value":50.0,"discount_source":"Loyalty"})");
    // With a value of 0 the reason is left out of the body, even though the order has one.
    QTest::newRow("0 removes it without a reason") << discounted << "Edit Discount" << "" << "" << "0"
                                                   << QByteArray(R"({"discount_type":"Fixed","value":0.0})");
    // 25 % of 200 is 50, again exactly at the limit of 50, so it is still accepted.
    QTest::newRow("switched to a percentage")
        << discounted << "Edit Discount" << "Percentage" << "Coupon" << "25"
        << QByteArray(R"({"discount_type":"Percentage","value":25.0,"discount_source":"Coupon"})");
  }
  void discountBodies() {
    QFETCH(QByteArray, order);
    QFETCH(QString, title);
    QFETCH(QString, switchKind);
    QFETCH(QString, pickReason);
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);
    const Json record = Json::parse(order.toStdString());
    PaymentFormsEnv env(record);
    // The reply repeats the unchanged order: this test is about the request, the result and the
    // reload, not about the new totals.
    env.server.on("POST", kDiscountPath).reply(200, orderReply(record));
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    ApplyOrderDiscountDialog* dialog = openDiscount(env, answer);
    QVERIFY(dialog);
    QCOMPARE(dialog->dialogHeader()->titleLabel()->text(), title);
    QCOMPARE(static_cast<PrimaryButton*>(submitOf(dialog))->label(), QStringLiteral("Apply Discount"));
    // The kind is switched before the value is typed, because it decides how that value is read
    // and checked. The rows that switch all go to a percentage, hence the fixed expectation.
    if (!switchKind.isEmpty()) {
      QVERIFY(pickWithMouse(dialog->kindField(), switchKind));
      QTRY_COMPARE(dialog->kind(), ApplyOrderDiscountDialog::DiscountKind::percentage);
      QCOMPARE(dialog->valueField()->label(), QStringLiteral("Percentage"));
    }
    if (!pickReason.isEmpty()) QVERIFY(pickWithMouse(dialog->reasonField(), pickReason));
    retype(dialog->valueField(), typed);
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(**answer, std::optional<bool>(true));
    const QList<RecordedRequest> posts = env.sent("POST", kDiscountPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(QByteArray::fromStdString(posts.first().json().dump()), jsonText(body.constData()));
    // The first read belongs to the environment's load, the second follows the applied discount.
    QCOMPARE(env.server.hits("GET", kPaymentsPath), 2);
  }

  // Sub-total 200, tax 24, 150 received: the preview follows the value and the kind; above the
  // most that can be taken off, and above 100 %, nothing is sent.
  void previewAndRefusedValues() {
    // No total is given here, so the 224 has to come from 200 plus 24.
    PaymentFormsEnv env(Json::parse(R"({"id":42,"status":"Unpaid","sub_total":200,"tax":24,"payment_received":150})"));
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    ApplyOrderDiscountDialog* dialog = openDiscount(env, answer);
    QVERIFY(dialog);
    QCOMPARE(dialog->kind(), ApplyOrderDiscountDialog::DiscountKind::percentage);
    QCOMPARE(dialog->valueField()->effectiveHint(), QStringLiteral("0"));
    // The note about removing a discount has no place on an order without one, so the form does
    // not create it.
    QVERIFY(!dialog->removeNote());
    // Rows exist for every kind of charge and are hidden when the order lacks it. Visibility is
    // asked relative to the dialog, so the state of the window around it plays no part.
    QVERIFY(dialog->previewRow(QStringLiteral("tax"))->isVisibleTo(dialog));
    QVERIFY(!dialog->previewRow(QStringLiteral("shipping"))->isVisibleTo(dialog));
    // The field starts empty on a new discount, so there is nothing to select and replace.
    QTest::keyClicks(dialog->valueField()->lineEdit(), QStringLiteral("10"));
    QCOMPARE(dialog->previewLabel(QStringLiteral("subtotal"))->text(), QStringLiteral("₱ 200.00"));
    // The sign is U+2212, the real minus, not a hyphen. 10 % is taken from the sub-total: 20 of
    // 200.
    QCOMPARE(dialog->previewLabel(QStringLiteral("discount"))->text(), QStringLiteral("\u2212 ₱ 20.00"));
    QCOMPARE(dialog->previewLabel(QStringLiteral("tax"))->text(), QStringLiteral("₱ 24.00"));
    // 200 less 20 plus 24 is 204; the tax is not reduced along with the discount.
    QCOMPARE(dialog->previewLabel(QStringLiteral("new_total"))->text(), QStringLiteral("₱ 204.00"));

    // 74 received on 224: at most 74 off. 40 % is 80.
    retype(dialog->valueField(), QStringLiteral("40"));
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    QTRY_COMPARE(dialog->valueField()->errorText(), QStringLiteral("The most you can take off is ₱ 74.00"));
    // 101 % would be 202 and break the limit of 74 as well, but the message about the percentage
    // comes first.
    retype(dialog->valueField(), QStringLiteral("101"));
    QTest::mouseClick(submitOf(dialog), Qt::LeftButton);
    QTRY_COMPARE(dialog->valueField()->errorText(), QStringLiteral("A percentage cannot be more than 100%"));
    // As an amount, 101 is checked at once against the most.
    QVERIFY(pickWithMouse(dialog->kindField(), QStringLiteral("Fixed amount")));
    // No submit is pressed here: changing the kind checks the value again by itself and keeps the
    // typed 101.
    QTRY_COMPARE(dialog->valueField()->errorText(), QStringLiteral("The most you can take off is ₱ 74.00"));
    QCOMPARE(dialog->valueField()->label(), QStringLiteral("Amount"));
    QCOMPARE(dialog->valueField()->effectiveHint(), QStringLiteral("0.00"));
    // The preview follows the value even while it is refused: 200 less 101 plus 24 is 123.
    QCOMPARE(dialog->previewLabel(QStringLiteral("new_total"))->text(), QStringLiteral("₱ 123.00"));
    QTest::qWait(50);
    QVERIFY(env.sent("POST", kDiscountPath).isEmpty());
    QVERIFY(!answer->has_value());
  }

  // An order with a rate of 12.5 opens as "Edit Discount" on a percentage of 12.50 with the
  // removal note; a reason that is none of the seven reads "Manual".
  void opensOnTheOrdersDiscount() {
    // The rate decides the kind: an order with a discount_rate opens on a percentage although it
    // also has the amount, here 12.5 % of 200, which is 25.
    PaymentFormsEnv env(Json::parse(
        R"({"id":42,"status":"Unpaid","sub_total":200,"discount_rate":12.5,"discount":25,"discount_source":"Staff"})"));
    const Answer answer = std::make_shared<std::optional<std::optional<bool>>>();
    ApplyOrderDiscountDialog* edit = openDiscount(env, answer);
    QVERIFY(edit);
    QCOMPARE(edit->dialogHeader()->titleLabel()->text(), QStringLiteral("Edit Discount"));
    // The stored 12.5 is shown with two decimals.
    QCOMPARE(edit->valueField()->text(), QStringLiteral("12.50"));
    QCOMPARE(edit->kindField()->value(), std::optional(ApplyOrderDiscountDialog::DiscountKind::percentage));
    QCOMPARE(edit->reason(), QStringLiteral("Manual"));
    QVERIFY(edit->removeNote());
    QCOMPARE(edit->removeNote()->text(), QStringLiteral("Set the discount to 0 to remove it."));
  }

  // "Cancel" closes either form with nothing and sends nothing.
  void cancelSendsNothing() {
    PaymentFormsEnv env(kPartlyPaidOrder, kThreeMethods);
    const Answer payment = std::make_shared<std::optional<std::optional<bool>>>();
    RecordPaymentDialog* form = openPayment(env, payment);
    QVERIFY(form);
    QTest::mouseClick(form->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(payment->has_value());
    // The outer optional is set because the form closed; the inner one is empty because it closed
    // without a result, which differs from closing with false.
    QVERIFY(!payment->value().has_value());

    const Answer discount = std::make_shared<std::optional<std::optional<bool>>>();
    ApplyOrderDiscountDialog* other = openDiscount(env, discount);
    QVERIFY(other);
    // A value is typed first, so that "Cancel" is seen to drop real input and not just an
    // untouched form.
    QTest::keyClicks(other->valueField()->lineEdit(), QStringLiteral("5"));
    QTest::mouseClick(other->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(discount->has_value());
    QVERIFY(!discount->value().has_value());
    QTest::qWait(50);
    // The check covers everything the server received since the environment was built, so it holds
    // for both forms at once. The reads for the order, its payments and the methods are the
    // requests expected here.
    for (const RecordedRequest& request : env.server.requests()) QCOMPARE(request.method, QByteArray("GET"));
  }

  // Every control of both forms speaks a human name; the pickers by their labels.
  void controlNames() {
    PaymentFormsEnv env(kPartlyPaidOrder, kThreeMethods);
    const Answer payment = std::make_shared<std::optional<std::optional<bool>>>();
    RecordPaymentDialog* form = openPayment(env, payment);
    QVERIFY(form);
    // Joining the list puts the names of any failing controls into the test's output.
    QCOMPARE(unnamedControls(form).join(" / "), QString());
    QCOMPARE(spokenName(form->amountField()->lineEdit()), QStringLiteral("Amount"));
    QCOMPARE(spokenName(form->methodField()->desktopSelect()->box()), QStringLiteral("Payment Method"));
    QCOMPARE(spokenName(form->referenceField()->lineEdit()), QStringLiteral("Reference Number"));
    QCOMPARE(spokenName(form->notesField()->textEdit()), QStringLiteral("Notes"));
    // The first form is closed before the second opens, so the two never share the window.
    QTest::mouseClick(form->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(payment->has_value());

    const Answer discount = std::make_shared<std::optional<std::optional<bool>>>();
    ApplyOrderDiscountDialog* other = openDiscount(env, discount);
    QVERIFY(other);
    QCOMPARE(unnamedControls(other).join(" / "), QString());
    // The value field is named after the current kind. This order has no discount, so the form
    // opens on a percentage and the name is "Percentage", not "Amount".
    QCOMPARE(spokenName(other->valueField()->lineEdit()), QStringLiteral("Percentage"));
    QCOMPARE(spokenName(other->kindField()->desktopSelect()->box()), QStringLiteral("Discount Type"));
    QCOMPARE(spokenName(other->reasonField()->desktopSelect()->box()), QStringLiteral("Reason"));
  }
};

// The Q_OBJECT class lives in this source file, so the moc output included below is needed for its
// slots to be found and run.
TAVORO_TEST_MAIN(TstOrderPaymentDialogs)
#include "tst_order_payment_dialogs.moc"
