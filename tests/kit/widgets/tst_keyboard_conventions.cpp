// The kit's keys as a keyboard user meets them: Enter, Return and Space press the focused button,
// Enter presses a dialog's default action unless the focus is somewhere that uses Enter itself,
// and a held Enter presses nothing again.
#include "overlay_test_window.h"

#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Enter held down: the repeats the keyboard sends after the first press.
void sendHeldEnter(QWidget* target) {
  // The last argument marks the event as an auto-repeat, which is what tells it from a fresh
  // press. QTest::keyClick sends a plain press and release, so the event is built by hand.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
  QApplication::sendEvent(target, &repeat);
}

// Waits because focus may arrive only after the event loop has run. If it never does, the macro
// returns from this helper alone: the test is marked failed, but its body carries on.
void focusOn(QWidget* widget) {
  widget->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(widget->hasFocus());
}

// A dialog with the fields a form has, the standard footer, and counts of what Enter ran.
struct KeysFormDialog {
  // Turns null when the route is deleted, so tests can still ask about a dialog that has closed.
  QPointer<OverlayRoute> route;
  FormInput* name = nullptr;
  FormInput* notes = nullptr;
  FormInput* code = nullptr;
  QLineEdit* search = nullptr;
  QCheckBox* copy = nullptr;
  DialogFooter* footer = nullptr;
  int saves = 0;
  int codeSubmits = 0;
  int searches = 0;

  // The callbacks capture this to raise the counters, so the object must stay where it was built
  // while the dialog can still get keys; don't copy or move it.
  explicit KeysFormDialog(QWidget* context) {
    auto* surface = new DialogSurface;
    auto* column = new QVBoxLayout(surface);
    name = new FormInput(QStringLiteral("Name"), surface);
    notes = new FormInput(QStringLiteral("Notes"), surface);
    notes->setMultiline(true);
    code = new FormInput(QStringLiteral("Code"), surface);
    // Name gets no such handler. That is the difference the data rows rely on: Return in Name
    // saves, Return in Code raises codeSubmits and leaves saves at 0.
    code->setOnFieldSubmitted([this](const QString&) { ++codeSubmits; });
    search = new QLineEdit(surface);
    QObject::connect(search, &QLineEdit::returnPressed, surface, [this] { ++searches; });
    copy = new QCheckBox(QStringLiteral("Print a copy"), surface);
    DialogFooterOptions options;
    options.primaryLabel = QStringLiteral("Save");
    options.secondaryLabel = QStringLiteral("Cancel");
    options.onPrimary = [this] { ++saves; };
    footer = new DialogFooter(options, surface);
    // The casts give the braced list one element type; the range-for cannot deduce it from mixed
    // pointer types.
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(notes), static_cast<QWidget*>(code),
                       static_cast<QWidget*>(search), static_cast<QWidget*>(copy), static_cast<QWidget*>(footer)})
      column->addWidget(w);
    route = openCenteredDialog(context, surface, DialogSize{});
    settle();
  }
};

}  // namespace

class KeyboardConventionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Set before each test and each data row, and dropped in cleanup(), which runs even when the
  // test failed, so no override leaks into the next one.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The other tests here send plain key events and expect the conventions to act on them; if this
  // one fails, look here first.
  void installedOnTheTestApplication() { QVERIFY(kit::KeyboardConventions::isInstalled()); }

  void enterAndSpacePressTheFocusedButton_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("primary, Return") << "primary" << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad key arrives with KeypadModifier set, so a check for "no modifiers" would wrongly
    // refuse it.
    QTest::newRow("primary, keypad Enter") << "primary" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("primary, Space") << "primary" << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("outline, Return") << "outline" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("tool button, Return") << "tool" << int(Qt::Key_Return) << int(Qt::NoModifier);
  }

  void enterAndSpacePressTheFocusedButton() {
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    OverlayTestWindow w;
    int presses = 0;
    QAbstractButton* button = nullptr;
    if (kind == "primary") {
      button = new PrimaryButton(QStringLiteral("Get Started"), [&presses] { ++presses; }, w.window.get());
    } else if (kind == "outline") {
      button = new OutlineButton(QStringLiteral("Cancel"), [&presses] { ++presses; }, w.window.get());
    } else {
      // The two branches have unrelated pointer types, so one is cast to the common base and the
      // other converts to it.
      button = kind == "push" ? static_cast<QAbstractButton*>(new QPushButton(QStringLiteral("OK"), w.window.get()))
                              : new QToolButton(w.window.get());
      button->setFocusPolicy(Qt::StrongFocus);
      QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
    }
    w.window->layout()->addWidget(button);
    focusOn(button);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(presses, 1);
    // A modified Enter is not a press.
    if (key != Qt::Key_Space) QTest::keyClick(button, Qt::Key(key), Qt::ControlModifier);
    // Still 1: in the Return and Enter rows the Ctrl press added nothing, and in the Space row no
    // second key was sent.
    QCOMPARE(presses, 1);
  }

  // A held Enter, a busy or a disabled button press nothing; a check box leaves Enter alone and
  // toggles on Space.
  void heldKeysAndBlockedButtonsPressNothing() {
    // One button goes through all the states and the counter is never reset, so it must stay at
    // the 1 from the first real press.
    OverlayTestWindow w;
    int presses = 0;
    auto* checkout = new PrimaryButton(QStringLiteral("Checkout"), [&presses] { ++presses; }, w.window.get());
    auto* copy = new QCheckBox(QStringLiteral("Print a copy"), w.window.get());
    w.window->layout()->addWidget(checkout);
    w.window->layout()->addWidget(copy);
    focusOn(checkout);

    QTest::keyClick(checkout, Qt::Key_Return);
    sendHeldEnter(checkout);
    sendHeldEnter(checkout);
    // One press and two repeats make one click.
    QCOMPARE(presses, 1);

    checkout->setLoading(true);
    QTest::keyClick(checkout, Qt::Key_Return);
    QTest::keyClick(checkout, Qt::Key_Space);
    QCOMPARE(presses, 1);
    // Loading is cleared before disabling, so the next check rests on the disabled state alone.
    checkout->setLoading(false);
    checkout->setEnabled(false);
    QTest::keyClick(checkout, Qt::Key_Return);
    QCOMPARE(presses, 1);

    focusOn(copy);
    QTest::keyClick(copy, Qt::Key_Return);
    QVERIFY(!copy->isChecked());
    QTest::keyClick(copy, Qt::Key_Space);
    QVERIFY(copy->isChecked());
  }

  // Enter in a page's field with an action of its own (the counter's scan box) runs that action
  // only, once however long it is held; no button of the page is pressed.
  void enterInAPageFieldIsTheFieldsOwn() {
    OverlayTestWindow w;
    int adds = 0;
    int presses = 0;
    QObject::connect(w.pageField, &QLineEdit::returnPressed, [&adds] { ++adds; });
    auto* pay = new PrimaryButton(QStringLiteral("Pay"), [&presses] { ++presses; }, w.window.get());
    // Gives the page a real default action; without one, zero presses would not show that the
    // field keeps Enter to itself.
    kit::setDefaultAction(pay);
    w.window->layout()->addWidget(pay);
    focusOn(w.pageField);
    QTest::keyClicks(w.pageField, QStringLiteral("4006381333931"));
    QTest::keyClick(w.pageField, Qt::Key_Return);
    sendHeldEnter(w.pageField);
    // QLineEdit emits returnPressed for repeats as well, so without the conventions the held Enter
    // would make this 2.
    QCOMPARE(adds, 1);
    QCOMPARE(presses, 0);
    // Enter neither added to the scanned text nor cleared it.
    QCOMPARE(w.pageField->text(), QStringLiteral("4006381333931"));
  }

  // Where the focus is when Enter is pressed in a dialog, and what Enter does there.
  void enterInADialog_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("codeSubmits");
    QTest::addColumn<int>("searches");
    QTest::addColumn<bool>("closed");
    QTest::newRow("the dialog as it opens") << "dialog" << 1 << 0 << 0 << false;
    QTest::newRow("a field without an Enter action") << "name" << 1 << 0 << 0 << false;
    QTest::newRow("a check box") << "copy" << 1 << 0 << 0 << false;
    QTest::newRow("a multi-line field: a new line") << "notes" << 0 << 0 << 0 << false;
    QTest::newRow("a field with a submit action") << "code" << 0 << 1 << 0 << false;
    QTest::newRow("a search box with an Enter action") << "search" << 0 << 0 << 1 << false;
    // Only this row closes the dialog: Return goes to the focused Cancel, and the default action
    // Save does not run.
    QTest::newRow("another button: that one") << "cancel" << 0 << 0 << 0 << true;
    QTest::newRow("busy footer") << "busy" << 0 << 0 << 0 << false;
    QTest::newRow("held Enter") << "held" << 0 << 0 << 0 << false;
  }

  void enterInADialog() {
    QFETCH(QString, focus);
    QFETCH(int, saves);
    QFETCH(int, codeSubmits);
    QFETCH(int, searches);
    QFETCH(bool, closed);
    OverlayTestWindow w;
    KeysFormDialog d(w.window.get());
    QVERIFY(d.route);
    // The dialog itself takes the focus on opening. Waiting for that first keeps it from taking
    // the focus back after focusOn() has moved it.
    QTRY_VERIFY(d.route->hasFocus());
    QWidget* target = d.route;
    // Keys go to the inner editor, the widget of a FormInput that holds the focus while typing.
    if (focus == "name" || focus == "busy" || focus == "held") target = d.name->editor();
    if (focus == "copy") target = d.copy;
    if (focus == "notes") target = d.notes->editor();
    if (focus == "code") target = d.code->editor();
    if (focus == "search") target = d.search;
    if (focus == "cancel") target = d.footer->secondaryButton();
    if (focus == "busy") d.footer->setBusy(true);
    focusOn(target);
    if (focus == "held") {
      // Sent with no first press before it, like a key that was already down when the focus came
      // here.
      sendHeldEnter(target);
    } else {
      QTest::keyClick(target, Qt::Key_Return);
    }
    // Lets a close that has been started finish before isClosed() looks at the route.
    settle();
    QCOMPARE(d.saves, saves);
    QCOMPARE(d.codeSubmits, codeSubmits);
    QCOMPARE(d.searches, searches);
    QCOMPARE(isClosed(d.route), closed);
    // Exactly one line break: Enter reached the editor once, and the dialog did not take it.
    if (focus == "notes") QCOMPARE(d.notes->text(), QStringLiteral("\n"));
    // Enter on the check box saved, as the row expects, but must not toggle it on the way; that is
    // left to Space.
    if (focus == "copy") QVERIFY(!d.copy->isChecked());
  }

  // The default action is the one the dialog shows: a hidden one is not pressed.
  void defaultActionIsTheShownOneOfTheDialog() {
    OverlayTestWindow w;
    KeysFormDialog d(w.window.get());
    QCOMPARE(kit::defaultActionIn(d.route), d.footer->primaryButton());
    d.footer->primaryButton()->hide();
    // With Save hidden the answer is null; the lookup does not fall back to Cancel, although that
    // button is still shown.
    QCOMPARE(kit::defaultActionIn(d.route), nullptr);
    focusOn(d.name->editor());
    QTest::keyClick(d.name->editor(), Qt::Key_Return);
    QCOMPARE(d.saves, 0);
    // Staying open shows that Enter did not press Cancel in place of the hidden Save.
    QVERIFY(!isClosed(d.route));
  }

 private:
  // Holds the instant overlay timings for as long as one test runs.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(KeyboardConventionsTest)
#include "tst_keyboard_conventions.moc"
