/*
 * Tests the form controls in real windows: the text input with its label, validator, submit, focus
 * and hidden-text behaviour, the row that places fields side by side or stacked, and the dropdown.
 * Most input tests build a FormWindow, add fields to it, show it and then send mouse and key
 * events. Visibility, geometry and focus mean something only once the window is up, so those
 * checks come after show(). The row tests build a plain window instead, because its size is what
 * they vary, and the dropdown is checked without being shown.
 */
#include "app/config/colors_config.h"
#include "test_registry.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_dropdown.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tavoro;

namespace {

// A shown, active window holding the fields under test and a button outside them.
struct FormWindow {
  // The members are initialised in this order, and the layout and the button both need the window,
  // so it has to come first. The window owns whatever is added to it, which makes the raw pointers
  // valid for as long as the FormWindow lives.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QVBoxLayout* layout = new QVBoxLayout(window.get());
  QPushButton* outside = new QPushButton(QStringLiteral("Elsewhere"), window.get());

  FormWindow() {
    outside->setObjectName(QStringLiteral("outside"));
    // A click on this button must not move the focus by itself. When a field loses focus after
    // such a click, it is because the field reacted to the press outside it.
    outside->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(outside);
  }
  template <typename T>
  T* add(T* w) {
    // Inserts just before the last item, the outside button, so fields keep the order in which
    // they were added: the first goes to index 0, the second to index 1.
    layout->insertWidget(layout->count() - 1, w);
    return w;
  }
  bool show() {
    window->resize(420, 400);
    window->show();
    window->activateWindow();
    // A widget has keyboard focus only while its window is active, so focus checks depend on this
    // wait. False means that the window did not become active in time.
    return QTest::qWaitForWindowActive(window.get());
  }
};

void sendKey(QWidget* to, QEvent::Type type, int key, bool autoRepeat) {
  // The event is built by hand because the auto-repeat flag has to be set to imitate a held key.
  // sendEvent() delivers before it returns and does not take ownership, so an event on the stack
  // is fine.
  QKeyEvent event(type, key, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
  QApplication::sendEvent(to, &event);
}

FormInput::Validator requiredEmail() {
  return [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Email is required");
    if (!text.contains(QLatin1Char('@'))) return QStringLiteral("Enter a valid email");
    return std::nullopt;
  };
}

}  // namespace

class TestFormInput : public QObject {
  Q_OBJECT

 private slots:
  void labelAndHint_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");  // "<none>": no hint set
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("labelShown");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("labelText");
    // With no hint set the label doubles as the placeholder. In the row after this one, a hint of
    // its own replaces the placeholder but leaves the label text alone.
    QTest::newRow("label is also the hint") << "Email" << "<none>" << false << true << "Email" << "Email";
    QTest::newRow("own hint") << "Email" << "you@shop.ph" << false << true << "you@shop.ph" << "Email";
    QTest::newRow("neither") << "" << "<none>" << false << false << "" << "";
    QTest::newRow("required mark") << "Name" << "<none>" << true << true << "Name" << "Name *";
    // The required mark belongs to the label, so with an empty label there is no place for it and
    // no label appears.
    QTest::newRow("required without label") << "" << "Type" << true << false << "Type" << "";
  }
  void labelAndHint() {
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QFETCH(bool, required);
    QFETCH(bool, labelShown);
    QFETCH(QString, placeholder);
    QFETCH(QString, labelText);
    FormWindow w;
    auto* input = w.add(new FormInput(label));
    // The marker leaves setHint() uncalled, so that "never set" is what gets tested and not "set
    // to an empty string".
    if (hint != QLatin1String("<none>")) input->setHint(hint);
    input->setRequired(required);
    QVERIFY(w.show());
    QCOMPARE(input->fieldLabel()->isVisible(), labelShown);
    QCOMPARE(input->lineEdit()->placeholderText(), placeholder);
    if (labelShown) {
      // The mark is part of the accessible name too: "Name" with required set reads "Name *".
      QCOMPARE(input->fieldLabel()->accessibleName(), labelText);
      QVERIFY(input->fieldLabel()->y() < input->box()->y());
    }
  }

  void validationShowsMessageUnderTheBox() {
    FormWindow w;
    auto* email = w.add(new FormInput(QStringLiteral("Email")));
    auto* password = w.add(new FormInput(QStringLiteral("Password")));
    email->setValidator(requiredEmail());
    password->setValidator([](const QString& t) -> std::optional<QString> {
      if (t.isEmpty()) return QStringLiteral("Password is required");
      return std::nullopt;
    });
    QVERIFY(w.show());
    auto* emailError = email->findChild<QLabel*>(QStringLiteral("form_input_error"));
    // The message label exists from the start and is merely hidden, so the pointer can be kept
    // across the validations below.
    QVERIFY(emailError);
    QVERIFY(!emailError->isVisible());

    // The whole form is checked: both fields show their message, not only the first.
    QVERIFY(!validateForm(w.window.get()));
    QCOMPARE(email->errorText(), QStringLiteral("Email is required"));
    QCOMPARE(password->errorText(), QStringLiteral("Password is required"));
    QVERIFY(emailError->isVisible());
    QCOMPARE(emailError->text(), QStringLiteral("Email is required"));
    QVERIFY(emailError->y() > email->box()->geometry().bottom());

    QTest::keyClicks(email->lineEdit(), QStringLiteral("ana"));
    // Validating again replaces the old message: the text is no longer empty but has no "@", so
    // the second rule answers.
    QVERIFY(!email->validate());
    QCOMPARE(email->errorText(), QStringLiteral("Enter a valid email"));

    QTest::keyClicks(email->lineEdit(), QStringLiteral("@shop.ph"));
    password->setText(QStringLiteral("secret"));
    QVERIFY(validateForm(w.window.get()));
    QVERIFY(!email->hasError());
    QVERIFY(!emailError->isVisible());

    // A field without a validator is always valid.
    FormInput plain;
    QVERIFY(plain.validate());
  }

  void borderFollowsFocusAndError() {
    // The colour configuration is static and shared by the whole process, so a custom primary
    // colour is removed before colours are compared.
    ColorsConfig::clearCustomPrimary();
    FormWindow w;
    auto* input = w.add(new FormInput(QStringLiteral("Email")));
    input->setValidator(requiredEmail());
    QVERIFY(w.show());
    input->editor()->clearFocus();  // the window hands its first field the focus
    QCOMPARE(input->currentBorderColor(), ColorsConfig::dynamicInputBorder());
    QVERIFY(!input->validate());
    // Order of precedence for the outline: focus wins over an error, and an error wins over the
    // plain border. The checks go from plain to error to focused with the error still set.
    QCOMPARE(input->currentBorderColor(), QColor::fromRgba(FormInput::errorColor));
    input->lineEdit()->setFocus();
    QTRY_VERIFY(input->lineEdit()->hasFocus());
    // Focused with an error: the primary outline; the message stays.
    QCOMPARE(input->currentBorderColor(), ColorsConfig::dynamicPrimary());
    QVERIFY(input->findChild<QLabel*>(QStringLiteral("form_input_error"))->isVisible());
  }

  void enterSubmitsOnKeyDownOnly() {
    FormWindow w;
    auto* input = w.add(new FormInput(QStringLiteral("Password")));
    QStringList viaCallback;
    // Submitting is reported in two ways, through this callback and through the submitted signal,
    // and both have to fire once with the current text.
    input->setOnFieldSubmitted([&](const QString& t) { viaCallback << t; });
    QSignalSpy submitted(input, &FormInput::submitted);
    QVERIFY(w.show());
    input->lineEdit()->setFocus();
    QTest::keyClicks(input->lineEdit(), QStringLiteral("pw1"));

    // One long press of Return: a key down, two auto-repeats and a release. It must count as a
    // single submit, otherwise holding the key would send the form several times.
    sendKey(input->lineEdit(), QEvent::KeyPress, Qt::Key_Return, false);
    sendKey(input->lineEdit(), QEvent::KeyPress, Qt::Key_Return, true);  // held key
    sendKey(input->lineEdit(), QEvent::KeyPress, Qt::Key_Return, true);
    sendKey(input->lineEdit(), QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(submitted.count(), 1);
    QCOMPARE(submitted.first().first().toString(), QStringLiteral("pw1"));
    QCOMPARE(viaCallback, QStringList{QStringLiteral("pw1")});

    // The keypad key has a key code of its own, so handling Key_Return alone would miss it.
    QTest::keyClick(input->lineEdit(), Qt::Key_Enter);  // keypad Enter
    QCOMPARE(submitted.count(), 2);

    // A disabled field does not submit.
    input->setEnabled(false);
    QVERIFY(!input->lineEdit()->isEnabled());
    sendKey(input->lineEdit(), QEvent::KeyPress, Qt::Key_Return, false);
    QCOMPARE(submitted.count(), 2);
  }

  void multilineEnterAddsALine() {
    FormWindow w;
    auto* notes = w.add(new FormInput(QStringLiteral("Notes")));
    notes->setMultiline(true);
    notes->setMaxLines(3);
    QSignalSpy submitted(notes, &FormInput::submitted);
    QVERIFY(w.show());
    // Switching to multiline swaps the editor: lineEdit() becomes null and textEdit() takes over.
    // Pointers to the old editor must not be kept across the switch.
    QVERIFY(!notes->lineEdit());
    QVERIFY(notes->textEdit());
    QCOMPARE(notes->textEdit()->placeholderText(), QStringLiteral("Notes"));
    // Measured after show(), when the layout has given the editor its real height, to serve as the
    // baseline for the growth check.
    const int threeLines = notes->textEdit()->height();
    notes->textEdit()->setFocus();
    QTest::keyClicks(notes->textEdit(), QStringLiteral("one"));
    QTest::keyClick(notes->textEdit(), Qt::Key_Return);
    QTest::keyClicks(notes->textEdit(), QStringLiteral("two"));
    QCOMPARE(notes->text(), QStringLiteral("one\ntwo"));
    QCOMPARE(submitted.count(), 0);
    // Opens three lines high and grows past them.
    for (int i = 0; i < 4; ++i) QTest::keyClick(notes->textEdit(), Qt::Key_Return);
    // Two lines of text plus four Returns make six lines, more than the three the field opened
    // with. The height may follow a little later through the event loop, hence the retry.
    QTRY_VERIFY(notes->textEdit()->height() > threeLines);

    // Back to one line keeps the text that fits and gives the line editor again.
    auto* single = w.add(new FormInput(QStringLiteral("Name")));
    single->setText(QStringLiteral("Ana"));
    // More than one line is enough to bring in the text editor, without setMultiline(). The text
    // was set beforehand so that it has to survive the swap in both directions.
    single->setMaxLines(2);
    QVERIFY(single->textEdit());
    QCOMPARE(single->text(), QStringLiteral("Ana"));
    single->setMaxLines(1);
    QVERIFY(single->lineEdit());
    QCOMPARE(single->text(), QStringLiteral("Ana"));
    QVERIFY(single->box()->minimumHeight() >= 40);
  }

  void hiddenTextAndEndControl() {
    FormWindow w;
    auto* password = w.add(new FormInput(QStringLiteral("Password")));
    // Set before the toggle is added; the button then flips this state, and echo mode and
    // obscureText() have to agree after a click.
    password->setObscureText(true);
    QToolButton* eye = password->addVisibilityToggle();
    QVERIFY(w.show());
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
    // The control sits inside the box, after the text.
    QVERIFY(password->box()->isAncestorOf(eye));
    const QPoint eyeAt = eye->mapTo(password->box(), QPoint(0, 0));
    // QRect::right() is x + width - 1, the last pixel inside the editor, so the button may start
    // right there but not further left.
    QVERIFY(eyeAt.x() >= password->lineEdit()->geometry().right());
    QCOMPARE(eye->size(), QSize(40, 40));

    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Normal);
    QVERIFY(!password->obscureText());
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);

    // Replacing the end control removes the old one.
    QPointer<QToolButton> old = eye;
    // The new button is created without a parent and ends up inside the box through
    // setSuffixIcon(). The old one may be destroyed only in a later event loop pass, which is why
    // its pointer is polled.
    auto* clear = FormInput::iconButton(AppIcon::close, QStringLiteral("clear"), QStringLiteral("Clear"));
    password->setSuffixIcon(clear);
    QTRY_VERIFY(old.isNull());
    QVERIFY(password->box()->isAncestorOf(clear));
  }

  void pressOutsideTakesFocus() {
    FormWindow w;
    auto* a = w.add(new FormInput(QStringLiteral("Keeps nothing")));
    auto* b = w.add(new FormInput(QStringLiteral("Keeps focus")));
    // This field opts out, so the same click that takes the focus from the first one has to leave
    // it here.
    b->setUnfocusOnTapOutside(false);
    QVERIFY(w.show());

    a->lineEdit()->setFocus();
    QTRY_VERIFY(a->lineEdit()->hasFocus());
    QTest::mouseClick(a->lineEdit(), Qt::LeftButton);  // inside: stays
    QVERIFY(a->lineEdit()->hasFocus());
    QTest::mouseClick(w.outside, Qt::LeftButton);
    QVERIFY(!a->lineEdit()->hasFocus());

    b->lineEdit()->setFocus();
    QTRY_VERIFY(b->lineEdit()->hasFocus());
    QTest::mouseClick(w.outside, Qt::LeftButton);
    QVERIFY(b->lineEdit()->hasFocus());
  }

  void disabledAndReadOnly() {
    FormWindow w;
    auto* input = w.add(new FormInput(QStringLiteral("Code")));
    input->setText(QStringLiteral("A1"));
    input->setEnabled(false);
    int taps = 0;
    // Counts taps across both halves of the test: it must stay at 0 while the field is disabled
    // and reach 1 with the single click in read-only state.
    input->setOnTap([&] { ++taps; });
    QVERIFY(w.show());
    QTest::mouseClick(input->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(input->lineEdit(), QStringLiteral("zz"));
    QCOMPARE(input->text(), QStringLiteral("A1"));
    QCOMPARE(taps, 0);

    // Read-only: no edits, but taps still arrive (the time field opens its picker that way).
    input->setEnabled(true);
    input->setReadOnly(true);
    QTest::mouseClick(input->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(input->lineEdit(), QStringLiteral("zz"));
    QCOMPARE(input->text(), QStringLiteral("A1"));
    QCOMPARE(taps, 1);
  }

  void textColourFollowsFill_data() {
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("white") << QColor(Qt::white) << QColor(0x1F, 0x29, 0x33);
    QTest::newRow("dark surface") << QColor(0x1E, 0x1E, 0x1E) << QColor(0xE0, 0xE0, 0xE0);
    // Worked with linearised channels, this fill has a luminance of about 0.94, so it takes dark
    // text. The grey 0x99 below is 0.6 of full scale but only about 0.32 when linearised, so it
    // takes light text.
    QTest::newRow("pale yellow") << QColor(0xFF, 0xF8, 0xE1) << QColor(0x1F, 0x29, 0x33);
    // Mid grey is below half luminance once linearised.
    QTest::newRow("mid grey") << QColor(0x99, 0x99, 0x99) << QColor(0xE0, 0xE0, 0xE0);
  }
  void textColourFollowsFill() {
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    // The static rule and the colour that an input reports after setFillColor() have to agree.
    QCOMPARE(FormInput::textColorForFill(fill), text);
    FormInput input;
    input.setFillColor(fill);
    QCOMPARE(input.textColor(), text);
  }

  void fieldRowFollowsPresentation_data() {
    QTest::addColumn<QSize>("window");
    // An int stands in for an optional bool here: -1 becomes an empty optional and leaves the
    // choice to the window size, while 0 and 1 force stacked or side by side whatever the size.
    QTest::addColumn<int>("sideBySide");  // -1 none, 0 false, 1 true
    QTest::addColumn<bool>("row");
    QTest::newRow("desktop decides: row") << QSize(1366, 768) << -1 << true;
    QTest::newRow("phone decides: stack") << QSize(390, 844) << -1 << false;
    QTest::newRow("false stacks on desktop") << QSize(1366, 768) << 0 << false;
    QTest::newRow("true rows on a phone") << QSize(390, 844) << 1 << true;
  }
  void fieldRowFollowsPresentation() {
    QFETCH(QSize, window);
    QFETCH(int, sideBySide);
    QFETCH(bool, row);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* a = new FormInput(QStringLiteral("First"));
    auto* b = new FormInput(QStringLiteral("Second"));
    // 1 and 2 are the flex shares, 16 is the gap between fields in a row and 12 the gap between
    // stacked fields.
    auto* fields = new FormFieldRow({a, b}, {1, 2}, 16, 12,
                                    sideBySide < 0 ? std::nullopt : std::optional<bool>(sideBySide == 1));
    layout->addWidget(fields);
    layout->addStretch();
    w.resize(window);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(fields->isSideBySide(), row);
    if (row) {
      QCOMPARE(a->y(), b->y());
      // right() is the last pixel inside the field, so one more has to be taken off: a field at 0
      // with width 100 has right() 99, and a neighbour at 116 gives 116 - 99 - 1 = 16. The stacked
      // case does the same with bottom().
      QCOMPARE(b->x() - a->geometry().right() - 1, 16);
      QVERIFY(b->width() > a->width());  // flex 1 : 2
    } else {
      QCOMPARE(a->x(), b->x());
      QCOMPARE(a->width(), fields->width());
      QCOMPARE(b->y() - a->geometry().bottom() - 1, 12);
    }
  }

  void fieldRowFollowsTheWindowAndToleratesBadInput() {
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* only = new FormInput(QStringLiteral("Only"));
    // A flex list of the wrong length is ignored rather than read past its end.
    auto* fields = new FormFieldRow({only}, {1, 2, 3});
    layout->addWidget(fields);
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(fields->isSideBySide());
    QCOMPARE(only->x(), fields->rect().x());  // no leading gap
    // With the flex list ignored, the one field takes the whole width instead of a share of it.
    QCOMPARE(only->width(), fields->width());
    w.resize(390, 844);
    // The row follows the window while it is open. The change arrives through resize events, so it
    // is polled.
    QTRY_VERIFY(!fields->isSideBySide());
    // A row without fields must cope with an empty list and ask for no space.
    FormFieldRow empty({});
    QCOMPARE(empty.sizeHint(), QSize(0, 0));
  }

  void dropdownHintAndPick() {
    FormDropdown dropdown;
    dropdown.setHint(QStringLiteral("Choose a unit"));
    dropdown.setItems({{QStringLiteral("pc"), QStringLiteral("Piece")},
                       {QStringLiteral("kg"), QStringLiteral("Kilogram")}});
    QVariantList picked;
    dropdown.setOnChanged([&](const QVariant& v) { picked << v; });
    // Index -1 is the combo box's "nothing selected", the state in which it shows its placeholder
    // text. Filling in the items must not select the first one.
    QCOMPARE(dropdown.comboBox()->currentIndex(), -1);
    QCOMPARE(dropdown.comboBox()->placeholderText(), QStringLiteral("Choose a unit"));
    dropdown.setValue(QStringLiteral("box"));  // not offered: nothing selected
    QVERIFY(!dropdown.value().isValid());
    dropdown.setValue(QStringLiteral("kg"));
    QCOMPARE(dropdown.comboBox()->currentText(), QStringLiteral("Kilogram"));
    QVERIFY(picked.isEmpty());  // only the user's pick reports
    // QComboBox sends activated() for a choice by the user, so emitting it stands for a pick. The
    // current index is still that of "kg", so "pc" has to come from the index in the signal.
    emit dropdown.comboBox()->activated(0);
    QCOMPARE(picked, QVariantList{QStringLiteral("pc")});
  }
};

TAVORO_TEST_MAIN(TestFormInput)
#include "tst_form_input.moc"
