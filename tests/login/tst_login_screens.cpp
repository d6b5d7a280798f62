// The sign-in road's pages driven as a user would, found by objectName: the sign-in form, the
// save dialog, the saved-account picker, the password reset, and the store selection page.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "await_task.h"
#include "login_test_env.h"
#include "screens/admin/store_selection/store_selection_list_model.h"
#include "screens/admin/store_selection/store_selection_screen.h"
#include "screens/login/login_illustration.h"
#include "screens/login/login_screen.h"
#include "screens/quick_login/quick_login_picker.h"
#include "screens/quick_login/quick_login_save_dialog.h"
#include "shared/storage/local_storage.h"
#include "shared/storage/quick_login_storage.h"
#include "test_registry.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/line_elided_label.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The search covers descendants at any depth, hidden ones included, and gives null when none has
// both the name and the type. Tests use that null to wait for a dialog to appear or to be gone.
template <typename T>
T* child(QWidget* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// The visible button of that name (several steps may carry the same name).
QAbstractButton* visibleButton(QWidget* root, const char* name) {
  // isVisibleTo asks only about the widgets between the button and root, so a button on a hidden
  // step is passed over whether or not the window itself is on screen.
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
    if (b->isVisibleTo(root)) return b;
  return nullptr;
}

// Finds a dialog button by its exact label. It needs a button that is really on screen and gives
// null until then, so QTRY_VERIFY can poll it while the dialog is opening.
QAbstractButton* buttonWithText(QWidget* root, const QString& text) {
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->text() == text) return b;
  return nullptr;
}

// Types as a user would, through key events. Taking the focus first makes the field left behind
// lose it, which sets off that field's check; selecting the old text makes the new keys replace
// it. An empty text sends no key at all, so the old content stays, merely selected. A failed
// QVERIFY leaves only this helper, and the calling test goes on.
void type(FormInput* input, const QString& text) {
  QVERIFY(input);
  input->lineEdit()->setFocus();
  input->lineEdit()->selectAll();
  QTest::keyClicks(input->lineEdit(), text);
}

}  // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one, so no test
// sees another's window or server. The class is declared in a .cpp file, so its Q_OBJECT needs the
// .moc include at the end.
class TstLoginScreens : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<LoginTestEnv>();
    // A failure here makes QtTest skip the test body, so nothing runs against an environment that
    // was not set up.
    QVERIFY(_env->pointed);
    // The colour is cleared on the class and not on the new environment, so one set by an earlier
    // test, as the illustration test does, does not carry over into this one.
    ColorsConfig::clearCustomPrimary();
    _window = std::make_unique<QWidget>();
    _window->resize(1200, 800);
    auto* layout = new QVBoxLayout(_window.get());
    // Without margins the page is exactly as wide as the window, which the 899 and 900 pixel check
    // depends on.
    layout->setContentsMargins(0, 0, 0, 0);
  }
  void cleanup() {
    // The window goes first: the pages inside it are deleted with it, while the environment they
    // were opened against still stands.
    _window.reset();
    _env.reset();
  }

  void signInFormSendsAndAsksToSave() {
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier")));
    auto* screen = openLogin();
    // Both fields are typed with a space on either side: the e-mail must be sent trimmed, while
    // the password must be sent as typed, since its spaces may belong to it.
    type(child<FormInput>(screen, "login_email"), QStringLiteral(" ana@example.com "));
    type(child<FormInput>(screen, "login_password"), QStringLiteral(" pw "));
    QTest::keyClick(child<FormInput>(screen, "login_password")->lineEdit(), Qt::Key_Return);
    QVERIFY(_env->server->waitForRequests(1));
    // The body is compared byte for byte, so a change in the order of the keys or an added field
    // fails here too.
    QCOMPARE(_env->server->lastRequest().body,
             QByteArray("{\"email\":\"ana@example.com\",\"password\":\" pw \",\"platform\":\"desktop\"}"));
    // The sign-in waits for the answer to the save offer.
    QTRY_VERIFY(child<QWidget>(_window.get(), "quick_login_save_dialog"));
    // The server has already accepted the password, yet the session must not start until the save
    // question is answered; the fields stay disabled for that time.
    QVERIFY(!_env->auth.auth().isAuthenticated());
    QVERIFY(!child<QWidget>(screen, "login_email")->isEnabled());
    // The dialog is looked for from the window, as it is not taken to lie inside the login screen.
    QTest::mouseClick(visibleButton(_window.get(), "quick_login_save_yes"), Qt::LeftButton);
    QTRY_VERIFY(_env->auth.auth().isAuthenticated());
    QTRY_VERIFY(child<FormInput>(screen, "login_email")->text().isEmpty());
    QVERIFY(child<FormInput>(screen, "login_password")->text().isEmpty());
    QCOMPARE(awaitTask(savedAccounts()).value->size(), 1);
  }

  // The page opens with the caret in Email: typing goes there at once, Tab leads on to Password.
  void signInOpensInTheEmailField() {
    auto* screen = openLogin();
    // A widget reports hasFocus only in the active window, so the window has to be activated
    // before the caret can be checked.
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    auto* email = child<FormInput>(screen, "login_email");
    QTRY_VERIFY(email->lineEdit()->hasFocus());
    // The keys go to whichever widget holds the focus, not to the e-mail field by name; the text
    // arriving there proves where the caret was.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ana@example.com"));
    QCOMPARE(email->text(), QStringLiteral("ana@example.com"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(child<FormInput>(screen, "login_password")->lineEdit()->hasFocus());
  }

  void emptyFormShowsTheFieldMessages() {
    auto* screen = openLogin();
    QTest::mouseClick(visibleButton(screen, "login_submit"), Qt::LeftButton);
    QCOMPARE(child<FormInput>(screen, "login_email")->errorText(), QStringLiteral("Email is required"));
    QCOMPARE(child<FormInput>(screen, "login_password")->errorText(), QStringLiteral("Password is required"));
    // That nothing was sent cannot be polled for, so a request sent by mistake gets 50 ms to reach
    // the server before the list is checked.
    QTest::qWait(50);
    QVERIFY(_env->server->requests().isEmpty());
  }

  // The form checks a field when the focus leaves it (Tab, a press outside), by the controller's
  // rule; not while the user types, and not when only the window loses the focus.
  void signInFieldsAreCheckedWhenLeft() {
    auto* screen = openLogin();
    auto* email = child<FormInput>(screen, "login_email");
    auto* password = child<FormInput>(screen, "login_password");
    email->lineEdit()->setFocus();
    // Two spaces are text but no address: no message while they are being typed, and "Email is
    // required" once the field is left.
    QTest::keyClicks(email->lineEdit(), QStringLiteral("  "));
    QVERIFY(!email->hasError());
    QTest::keyClick(email->lineEdit(), Qt::Key_Tab);
    QVERIFY(password->lineEdit()->hasFocus());
    QCOMPARE(email->errorText(), QStringLiteral("Email is required"));
    // The message is also held by the controller, so the field and the controller must agree on
    // it.
    QCOMPARE(screen->controller().emailError(), std::optional<QString>(QStringLiteral("Email is required")));
    QVERIFY(!password->hasError());
    QTest::keyClick(password->lineEdit(), Qt::Key_Tab);
    QCOMPARE(password->errorText(), QStringLiteral("Password is required"));

    // Mended, each message goes when its field is left again; a password of spaces passes.
    type(email, QStringLiteral("ana@example.com"));
    QTest::keyClick(email->lineEdit(), Qt::Key_Tab);
    QVERIFY(!email->hasError());
    QTest::keyClicks(password->lineEdit(), QStringLiteral(" "));
    // The point (6, 6) lies near the card's corner, clear of the fields, so the press takes the
    // focus away without pressing a button. The single space typed before it counts as a password,
    // since passwords are not trimmed.
    QTest::mouseClick(child<QWidget>(screen, "login_card"), Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(!password->lineEdit()->hasFocus());
    QVERIFY(!password->hasError());

    type(email, QString());
    // type() with an empty text only selects the old address, so it has to be cleared here. The
    // field is now empty, and a check would be bound to show a message.
    email->lineEdit()->clear();
    // This is the event Qt sends when the window loses activation. As it is sent by hand, the
    // field keeps the real focus, so the Tab that follows still leaves it and brings the message
    // up.
    QFocusEvent windowLeft(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(email->lineEdit(), &windowLeft);
    QVERIFY(!email->hasError());

    // Shown again after the password reset, the form has no old messages.
    QTest::keyClick(email->lineEdit(), Qt::Key_Tab);
    QVERIFY(email->hasError());
    QTest::mouseClick(visibleButton(screen, "login_forgot_password"), Qt::LeftButton);
    QTest::mouseClick(visibleButton(screen, "reset_back"), Qt::LeftButton);
    QVERIFY(child<QWidget>(screen, "login_form")->isVisible());
    QVERIFY(!email->hasError());
  }

  // A screen closed while a field has the focus checks nothing on its way out: the controller it
  // found in the registry is left as it was.
  void closingWithAFocusedFieldChecksNothing() {
    // The controller is registered before the screen is built, so that the screen takes this one.
    // The registry owns it, which is why the reference can still be read after the screen is
    // deleted.
    LoginController& kept = Locator::instance().put<LoginController>(std::make_unique<LoginController>());
    auto* screen = openLogin();
    QCOMPARE(&screen->controller(), &kept);
    child<FormInput>(screen, "login_email")->lineEdit()->setFocus();
    QVERIFY(child<FormInput>(screen, "login_email")->lineEdit()->hasFocus());
    // The screen is deleted while the empty e-mail field has the focus. Had the loss of focus run
    // the check, the controller would now hold "Email is required".
    delete screen;
    QVERIFY(!kept.emailError().has_value());
  }

  void resetFieldsAreCheckedWhenLeft() {
    replyToTheResetFlow();
    auto* screen = openLogin();
    QWidget* card = child<QWidget>(screen, "login_card");
    // Takes the focus off a field without touching a button, so a message that follows comes from
    // leaving the field and not from a submit.
    const auto leave = [card] { QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(6, 6)); };
    QTest::mouseClick(visibleButton(screen, "login_forgot_password"), Qt::LeftButton);
    auto* email = child<FormInput>(screen, "reset_email");
    // The address has an @ but no dot in its domain, which the form's rule rejects.
    type(email, QStringLiteral("ana@example"));
    leave();
    QCOMPARE(email->errorText(), QStringLiteral("Enter a valid email"));
    QCOMPARE(screen->resetController().emailError(), std::optional<QString>(QStringLiteral("Enter a valid email")));
    type(email, QStringLiteral("ana@example.com"));
    leave();
    QVERIFY(!email->hasError());
    QTest::mouseClick(visibleButton(screen, "reset_send_code"), Qt::LeftButton);
    // The next step shows only after the server's answer has arrived, so it is polled for; the
    // field messages above come at once and are compared directly.
    QTRY_VERIFY(child<QWidget>(screen, "reset_step_code")->isVisible());

    auto* code = child<FormInput>(screen, "reset_code");
    type(code, QStringLiteral("12345"));
    leave();
    QCOMPARE(code->errorText(), QStringLiteral("The code is 6 digits"));
    // Eight characters with the spaces, six digits without them: the code is trimmed before it is
    // counted, while "12345" stays one short.
    type(code, QStringLiteral(" 123456 "));
    leave();
    QVERIFY(!code->hasError());
    QTest::mouseClick(visibleButton(screen, "reset_verify_code"), Qt::LeftButton);
    QTRY_VERIFY(child<QWidget>(screen, "reset_step_password")->isVisible());

    auto* fresh = child<FormInput>(screen, "reset_new_password");
    auto* confirm = child<FormInput>(screen, "reset_confirm_password");
    // Eight letters are long enough, so the message is about the missing digit. The confirmation
    // has not been visited yet and must stay without a message.
    type(fresh, QStringLiteral("abcdefgh"));
    leave();
    QCOMPARE(fresh->errorText(), QStringLiteral("Include at least one number"));
    QVERIFY(!confirm->hasError());
    type(confirm, QStringLiteral("abcdefgh1"));
    leave();
    QCOMPARE(confirm->errorText(), QStringLiteral("Passwords do not match"));
    // The new password now equals the confirmation typed earlier. The confirmation is still
    // retyped and left once more before its message is expected to be gone.
    type(fresh, QStringLiteral("abcdefgh1"));
    leave();
    QVERIFY(!fresh->hasError());
    type(confirm, QStringLiteral("abcdefgh1"));
    leave();
    QVERIFY(!confirm->hasError());
  }

  void rejectedSignInShowsTheAlert() {
    _env->server->on("POST", "/auth/login").reply(401, messageReply("Invalid credentials"));
    auto* screen = openLogin();
    auto* alert = child<BootstrapAlert>(screen, "login_error");
    // The alert exists from the start and is only hidden, so the pointer found here serves for the
    // whole test.
    QVERIFY(!alert->isVisible());
    type(child<FormInput>(screen, "login_email"), QStringLiteral("ana@example.com"));
    type(child<FormInput>(screen, "login_password"), QStringLiteral("wrong"));
    QTest::mouseClick(visibleButton(screen, "login_submit"), Qt::LeftButton);
    QTRY_VERIFY(alert->isVisible());
    QCOMPARE(alert->message(), QStringLiteral("Invalid credentials"));
    // After a refusal the form is open again with the password kept, so the user can correct it
    // and retry.
    QVERIFY(child<QWidget>(screen, "login_email")->isEnabled());
    QCOMPARE(child<FormInput>(screen, "login_password")->text(), QStringLiteral("wrong"));

    // Opening the reset clears the alert; coming back hands the e-mail over.
    QTest::mouseClick(visibleButton(screen, "login_forgot_password"), Qt::LeftButton);
    QVERIFY(child<QWidget>(screen, "reset_form")->isVisible());
    QCOMPARE(child<FormInput>(screen, "reset_email")->text(), QStringLiteral("ana@example.com"));
    // The address is changed inside the reset so that its way back can be told apart from the
    // login form just keeping its old text.
    type(child<FormInput>(screen, "reset_email"), QStringLiteral("other@example.com"));
    QTest::mouseClick(visibleButton(screen, "reset_back"), Qt::LeftButton);
    QVERIFY(child<QWidget>(screen, "login_form")->isVisible());
    QVERIFY(!alert->isVisible());
    QCOMPARE(child<FormInput>(screen, "login_email")->text(), QStringLiteral("other@example.com"));
  }

  void illustrationFromNineHundredPixels() {
    auto* screen = openLogin();
    auto* picture = child<QWidget>(screen, "login_picture_half");
    // One pixel below the limit and then exactly on it: 899 hides the picture, 900 shows it.
    _window->resize(899, 700);
    QTRY_VERIFY(!picture->isVisible());
    _window->resize(900, 700);
    QTRY_VERIFY(picture->isVisible());
    auto* illustration = child<LoginIllustration>(screen, "login_illustration");
    QCOMPARE(illustration->drawnColor(), ColorsConfig::dynamicPrimary());
    _env->theme.setPrimaryColor(QStringLiteral("#AA3300"));
    // Compared without waiting: the illustration must take the new primary colour as soon as the
    // theme changes.
    QCOMPARE(illustration->drawnColor(), QColor(0xAA, 0x33, 0x00));

    // The brand half is filled with the primary colour, also behind its scrolling column.
    auto* brand = child<QWidget>(screen, "login_brand_half");
    QTRY_VERIFY(brand->isVisible());
    // The half is rendered to an image and sampled five pixels in from its top left and top right
    // corners, so an area left unpainted on either side would show.
    const QImage half = brand->grab().toImage();
    QCOMPARE(half.pixelColor(half.width() - 5, 5), QColor(0xAA, 0x33, 0x00));
    QCOMPARE(half.pixelColor(5, 5), QColor(0xAA, 0x33, 0x00));

    // The colour is matched in either letter case and written in capitals. The third value has
    // eight digits and merely begins with the same six, so it must stay as it is.
    const QByteArray svg = "<rect fill=\"#1b4444\"/><rect fill=\"#1B4444\"/><rect fill=\"#1B44440A\"/>";
    QCOMPARE(LoginIllustration::recoloured(svg, QColor(0xAA, 0x33, 0x00)),
             QByteArray("<rect fill=\"#AA3300\"/><rect fill=\"#AA3300\"/><rect fill=\"#1B44440A\"/>"));
  }

  void savedAccountsPicker() {
    // Ben is saved first and the nameless account second, yet the nameless one is expected as the
    // first tile: the picker lists the latest saved account first.
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw-b"), userNamed(1, "ben@shop.ph", "Ben"))).finished);
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw-n"), userNamed(2, "noname@shop.ph", ""))).finished);
    auto* screen = openLogin();
    auto* picker = child<QuickLoginPicker>(screen, "quick_login_picker");
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->tiles().size(), 2);
    QCOMPARE(picker->tiles().first()->account().email, QStringLiteral("noname@shop.ph"));
    QCOMPARE(QuickLoginAccountTile::initialOf(QString()), QStringLiteral("?"));
    QCOMPARE(QuickLoginAccountTile::initialOf(QStringLiteral("éva")), QStringLiteral("É"));
    QCOMPARE(picker->tiles().last()->avatarText(), QStringLiteral("B"));

    QTest::mouseClick(visibleButton(screen, "quick_login_use_another"), Qt::LeftButton);
    QVERIFY(child<QWidget>(screen, "login_form")->isVisible());
    QTest::mouseClick(visibleButton(screen, "login_saved_accounts"), Qt::LeftButton);
    QVERIFY(picker->isVisible());

    // One-tap: the tile signs in; others are inert meanwhile.
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier"))).delay(std::chrono::milliseconds(200));
    QuickLoginAccountTile* ben = picker->tiles().last();
    QTest::mouseClick(ben, Qt::LeftButton, {}, QPoint(60, 20));
    QTRY_VERIFY(child<QWidget>(ben, "quick_login_signing_in")->isVisible());
    QVERIFY(!child<QWidget>(ben, "quick_login_remove")->isVisible());
    QTest::mouseClick(picker->tiles().first(), Qt::LeftButton, {}, QPoint(60, 20));
    QTRY_VERIFY(_env->auth.auth().isAuthenticated());
    // One request, carrying Ben's address, shows that the press on the other tile was ignored and
    // not queued.
    QCOMPARE(_env->server->requests().size(), 1);
    QCOMPARE(_env->server->lastRequest().json()["email"].get<std::string>(), std::string("ben@shop.ph"));
  }

  // The account tile is a button: the keyboard reaches it and Space signs in with it.
  void accountTileIsAButton() {
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw-b"), userNamed(1, "ben@shop.ph", "Ben"))).finished);
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier")));
    auto* screen = openLogin();
    auto* picker = child<QuickLoginPicker>(screen, "quick_login_picker");
    // The saved accounts are read asynchronously, so the tile may not exist yet when the screen is
    // opened.
    QTRY_COMPARE(picker->tiles().size(), 1);
    QAbstractButton* tile = picker->tiles().first();
    QCOMPARE(tile->focusPolicy(), Qt::StrongFocus);
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Space);
    QTRY_VERIFY(_env->auth.auth().isAuthenticated());
    // The password in the request is the one stored with the account; nothing was typed in this
    // test.
    QCOMPARE(_env->server->lastRequest().json()["password"].get<std::string>(), std::string("pw-b"));
  }

  // The save question on a narrow window: the title wraps whole, in the dialog header's
  // colour; the message has room for all its lines; the buttons keep the footer band's padding.
  void saveQuestionReadsWhole() {
    // 340 pixels is too narrow for the title on one line, which forces the wrapping checked below.
    _window->resize(340, 700);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    // The task finishes only when the question is answered, and the answer comes from this test,
    // so it is started without being awaited; waiting here would never end.
    runDetached(showQuickLoginSaveDialog(_window.get()), QStringLiteral("the save question"));
    QWidget* dialog = nullptr;
    // The assignment sits inside the polled condition, so the search is repeated until the dialog
    // exists, and dialog holds it afterwards.
    QTRY_VERIFY((dialog = child<QWidget>(_window.get(), "quick_login_save_dialog")) && dialog->isVisible());
    QTest::qWait(20);
    LineElidedLabel* title = dialog->findChild<DialogHeader*>()->titleLabel();
    QVERIFY(!title->isElided());
    QVERIFY(title->shownLines().size() > 1);
    // Joining the shown lines must give back the whole title, so no word was dropped in the
    // wrapping.
    QCOMPARE(title->shownLines().join(QLatin1Char(' ')).simplified(), QStringLiteral("Save for Quick Login?"));
    QCOMPARE(title->height(), title->heightForWidth(title->width()));
    QCOMPARE(title->color(), DialogHeader::defaultForeground());

    auto* message = child<QLabel>(dialog, "quick_login_save_message");
    auto* body = dialog->findChild<FitScrollArea*>();
    // The viewport is at least as tall as the message needs at that width, so nothing of it has to
    // be scrolled to.
    QVERIFY(body->viewport()->height() >= message->heightForWidth(body->viewport()->width()));
    QCOMPARE(message->contentsMargins(), QMargins(24, 40, 24, 40));
    auto* shell = dialog->findChild<DialogFooterShell*>();
    // The button's left edge, measured in the footer's own coordinates, must fall exactly on the
    // left margin.
    QCOMPARE(child<QWidget>(dialog, "quick_login_save_no")->mapTo(shell, QPoint(0, 0)).x(),
             shell->layout()->contentsMargins().left());
    QTest::mouseClick(visibleButton(dialog, "quick_login_save_no"), Qt::LeftButton);
    // The search also finds hidden widgets, so this waits until the dialog has left the window and
    // is not just hidden.
    QTRY_VERIFY(!child<QWidget>(_window.get(), "quick_login_save_dialog"));
  }

  void removingAnAccountAsksFirst() {
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw-b"), userNamed(1, "ben@shop.ph", "Ben"))).finished);
    auto* screen = openLogin();
    auto* picker = child<QuickLoginPicker>(screen, "quick_login_picker");
    QTRY_COMPARE(picker->tiles().size(), 1);
    QTest::mouseClick(child<QAbstractButton>(picker->tiles().first(), "quick_login_remove"), Qt::LeftButton);
    QTRY_VERIFY(child<QWidget>(_window.get(), "warning_dialog"));
    QVERIFY(child<QLabel>(_window.get(), "warning_dialog_message")->text().contains(QStringLiteral("Remove Ben Reyes from quick login")));
    QTest::mouseClick(buttonWithText(_window.get(), QStringLiteral("Cancel")), Qt::LeftButton);
    // Gives a removal started by mistake time to reach the storage before the account is counted.
    QTest::qWait(100);
    QCOMPARE(awaitTask(savedAccounts()).value->size(), 1);

    QTest::mouseClick(child<QAbstractButton>(picker->tiles().first(), "quick_login_remove"), Qt::LeftButton);
    QTRY_VERIFY(buttonWithText(_window.get(), QStringLiteral("Proceed")));
    QTest::mouseClick(buttonWithText(_window.get(), QStringLiteral("Proceed")), Qt::LeftButton);
    // Ben's was the only saved account, so with it gone the picker gives way to the sign-in form.
    QTRY_VERIFY(child<QWidget>(screen, "login_form")->isVisible());
    QVERIFY(awaitTask(savedAccounts()).value->isEmpty());
  }

  void passwordResetSteps() {
    replyToTheResetFlow();
    auto* screen = openLogin();
    QTest::mouseClick(visibleButton(screen, "login_forgot_password"), Qt::LeftButton);
    type(child<FormInput>(screen, "reset_email"), QStringLiteral("ana@example"));
    QTest::mouseClick(visibleButton(screen, "reset_send_code"), Qt::LeftButton);
    QCOMPARE(child<FormInput>(screen, "reset_email")->errorText(), QStringLiteral("Enter a valid email"));
    type(child<FormInput>(screen, "reset_email"), QStringLiteral("ana@example.com"));
    QTest::mouseClick(visibleButton(screen, "reset_send_code"), Qt::LeftButton);
    QTRY_VERIFY(child<QWidget>(screen, "reset_step_code")->isVisible());
    QCOMPARE(visibleButton(screen, "reset_resend_code")->text(), QStringLiteral("Resend code in 60s"));
    QVERIFY(!visibleButton(screen, "reset_resend_code")->isEnabled());
    bool subtitle = false;
    // More than one step may carry a subtitle of this name, so the visible one is picked out by
    // looping; findChild could return one from a hidden step.
    for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("reset_subtitle")))
      if (l->isVisible() && l->text().startsWith(QStringLiteral("If ana@example.com is registered"))) subtitle = true;
    QVERIFY(subtitle);

    type(child<FormInput>(screen, "reset_code"), QStringLiteral("12345"));
    QTest::keyClick(child<FormInput>(screen, "reset_code")->lineEdit(), Qt::Key_Return);
    QCOMPARE(child<FormInput>(screen, "reset_code")->errorText(), QStringLiteral("The code is 6 digits"));
    type(child<FormInput>(screen, "reset_code"), QStringLiteral("123456"));
    QTest::keyClick(child<FormInput>(screen, "reset_code")->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(child<QWidget>(screen, "reset_step_password")->isVisible());

    type(child<FormInput>(screen, "reset_new_password"), QStringLiteral("abcd1234"));
    type(child<FormInput>(screen, "reset_confirm_password"), QStringLiteral("abcd1235"));
    QTest::mouseClick(visibleButton(screen, "reset_submit"), Qt::LeftButton);
    QCOMPARE(child<FormInput>(screen, "reset_confirm_password")->errorText(), QStringLiteral("Passwords do not match"));
    type(child<FormInput>(screen, "reset_confirm_password"), QStringLiteral("abcd1234"));
    QTest::mouseClick(visibleButton(screen, "reset_submit"), Qt::LeftButton);
    QTRY_VERIFY(child<QWidget>(screen, "reset_step_done")->isVisible());
    QTest::mouseClick(visibleButton(screen, "reset_back_to_sign_in"), Qt::LeftButton);
    QVERIFY(child<QWidget>(screen, "login_form")->isVisible());
    QCOMPARE(child<FormInput>(screen, "login_email")->text(), QStringLiteral("ana@example.com"));
    // One request each for the code, its check and the new password. The bad address, the short
    // code and the unequal passwords were stopped in the form and never reached the server.
    QCOMPARE(_env->server->requests().size(), 3);
  }

  void storeSelectionPage() {
    Auth auth;
    auth.user = User::fromJson(userJson("admin"));
    auth.token = QStringLiteral("tok");
    for (int id : {1, 2}) {
      AuthStoreOption o;
      o.id = Id::ofInteger(id);
      // The first store has a name of spaces and no address, so its tile must fall back to the two
      // placeholder texts checked below.
      o.name = id == 1 ? QStringLiteral("  ") : QStringLiteral("Cubao");
      o.effectiveModules = {QStringLiteral("pos")};
      auth.stores.push_back(o);
    }
    // The session has to be in place before the page is built, since the stores it lists come from
    // there.
    QVERIFY(awaitTask(_env->auth.auth().applySignIn(nullptr, auth)).finished);
    auto* page = new StoreSelectionScreen(_window.get());
    _window->layout()->addWidget(page);
    _window->show();
    StoreSelectionListModel* tiles = page->listModel();
    QTRY_COMPARE(tiles->rowCount(), 2);
    QTRY_VERIFY(page->listView()->isVisible());
    QCOMPARE(tiles->index(0).data(StoreSelectionListModel::nameRole).toString(), QStringLiteral("Unnamed Store"));
    QCOMPARE(tiles->index(0).data(StoreSelectionListModel::subtitleRole).toString(), QStringLiteral("No address"));
    QCOMPARE(StoreSelectionScreen::listBoxMaxHeight(800), 420);
    QCOMPARE(StoreSelectionScreen::listBoxMaxHeight(300), 220);

    // "Logout" answered with "Cancel" changes nothing.
    QTest::mouseClick(child<QAbstractButton>(page, "store_selection_logout"), Qt::LeftButton);
    QTRY_VERIFY(buttonWithText(_window.get(), QStringLiteral("Cancel")));
    QTest::mouseClick(buttonWithText(_window.get(), QStringLiteral("Cancel")), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(_env->auth.auth().isAuthenticated());

    // visualRect is in viewport coordinates, so the press goes to the viewport and not to the
    // view; the offset moves it from the tile's corner to its inside.
    const QRect last = page->listView()->visualRect(tiles->index(1));
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, last.topLeft() + QPoint(40, 20));
    // No store is selected until the press has been handled, so the null case is compared as an
    // empty text while polling.
    QTRY_COMPARE(_env->auth.auth().selectedStore() ? _env->auth.auth().selectedStore()->id.toText() : QString(),
                 QStringLiteral("2"));
  }

 private:
  // The server's answers to a code request (no wait), a verified code and a new password.
  void replyToTheResetFlow() {
    Json wait = Json::object();
    wait["data"] = Json::object();
    _env->server->on("POST", "/auth/forgot-password").reply(200, wait);
    Json token = Json::object();
    token["data"] = Json::object();
    token["data"]["reset_token"] = "rt";
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, token);
    _env->server->on("POST", "/auth/reset-password").reply(200, wait);
  }

  // Adds a login screen to the test window and shows it. The window owns the screen, so the
  // pointer holds until cleanup, unless the test deletes the screen itself.
  LoginScreen* openLogin() {
    auto* screen = new LoginScreen(_window.get());
    _window->layout()->addWidget(screen);
    _window->show();
    // QVERIFY returns without a value and does not fit a function that returns a pointer. If the
    // window is not exposed in time, the screen is handed back as it is and the test's own checks
    // decide.
    if (!QTest::qWaitForWindowExposed(_window.get())) return screen;
    // Lets events already queued by showing the window, such as layout, run before the test starts
    // pressing and typing.
    QTest::qWait(20);
    return screen;
  }

  // Members are destroyed in reverse order, so the window would go before the environment here
  // too, the same order as in cleanup.
  std::unique_ptr<LoginTestEnv> _env;
  std::unique_ptr<QWidget> _window;
};

TAVORO_TEST_MAIN(TstLoginScreens)
#include "tst_login_screens.moc"
