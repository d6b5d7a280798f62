#include "keyword_test_env.h"

#include "test_registry.h"
#include "widgets/shared/forms/form_tags_field.h"
#include "widgets/shared/overlay_host.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A form that holds the tags the way a caller does: it records every `onChanged` and passes the
// new list back in.
struct TagsForm {
  KeywordTestWindow w;
  FormTagsField* field = nullptr;
  QList<QStringList> changes;

  explicit TagsForm(const QStringList& tags) {
    field = new FormTagsField(w.window.get());
    field->setLabel(QStringLiteral("Tags"));
    field->setHint(QStringLiteral("Type and press enter"));
    field->setHelperText(QStringLiteral("Used for search and grouping"));
    field->setTags(tags);
    field->setOnChanged([this](const QStringList& next) {
      changes << next;
      field->setTags(next);
    });
    w.layout->addWidget(field);
    w.show();
  }

  QLineEdit* input() const { return field->input(); }
  void focusInput() {
    field->input()->setFocus(Qt::MouseFocusReason);
    keywordSettle();
  }
  int chipCount(const QString& prefix, QWidget* root) const {
    int n = 0;
    while (root->findChild<QWidget*>(prefix + QString::number(n))) ++n;
    return n;
  }
};

void pasteInto(QLineEdit* input, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class FormTagsFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Each way of committing: what `onChanged` receives (once per list that grew, never for a
  // commit that adds nothing), and the input is cleared either way.
  void commits_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");  // paste, type, enter, pasteEnter, leave
    QTest::addColumn<QList<QStringList>>("changes");
    QTest::addColumn<QString>("left");  // the input's text afterwards
    QTest::newRow("pasted pieces, final comma, case duplicate")
        << QStringList{"red"} << " blue , green ,BLUE," << "paste"
        << QList<QStringList>{{"red", "blue", "green"}} << "";
    QTest::newRow("typed commas commit piece by piece")
        << QStringList{} << "a, b," << "type" << QList<QStringList>{{"a"}, {"a", "b"}} << "";
    QTest::newRow("Enter with a case duplicate") << QStringList{"Red"} << "rED" << "enter" << QList<QStringList>{}
                                                 << "";
    QTest::newRow("only commas") << QStringList{"red"} << ",,," << "paste" << QList<QStringList>{} << "";
    QTest::newRow("pasted, then Enter") << QStringList{} << "x,  y  ,X" << "pasteEnter"
                                            << QList<QStringList>{{"x", "y"}} << "";
    QTest::newRow("leaving commits the word") << QStringList{"red"} << "  mint " << "leave"
                                              << QList<QStringList>{{"red", "mint"}} << "";
    QTest::newRow("leaving with blanks commits nothing") << QStringList{"red"} << "   " << "leave"
                                                         << QList<QStringList>{} << "   ";
  }

  void commits() {
    QFETCH(QStringList, tags);
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QList<QStringList>, changes);
    QFETCH(QString, left);
    TagsForm form(tags);
    form.focusInput();
    if (how.startsWith("paste")) {
      pasteInto(form.input(), text);
    } else {
      QTest::keyClicks(form.input(), text);
    }
    if (how.endsWith("nter")) QTest::keyClick(form.input(), Qt::Key_Return);
    if (how == "leave") form.w.other->setFocus(Qt::TabFocusReason);
    keywordSettle();
    QCOMPARE(form.changes, changes);
    QCOMPARE(form.input()->text(), left);
    QCOMPARE(form.chipCount(QStringLiteral("form_tags_chip_"), form.field->box()),
             int(changes.isEmpty() ? tags.size() : changes.last().size()));
  }

  // Backspace in an empty input removes the last tag (a held key's repeats do not); with text
  // it deletes a character and keeps the tags.
  void backspace_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QList<QStringList>>("changes");
    QTest::addColumn<QString>("left");
    QTest::newRow("empty input") << "" << false << QList<QStringList>{{"red"}} << "";
    QTest::newRow("held-key repeat") << "" << true << QList<QStringList>{} << "";
    QTest::newRow("text in the input") << "gr" << false << QList<QStringList>{} << "g";
  }

  void backspace() {
    QFETCH(QString, typed);
    QFETCH(bool, repeat);
    QFETCH(QList<QStringList>, changes);
    QFETCH(QString, left);
    TagsForm form({QStringLiteral("red"), QStringLiteral("blue")});
    form.focusInput();
    QTest::keyClicks(form.input(), typed);
    if (repeat) {
      // What a key held down sends after its first press.
      QKeyEvent again(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(form.input(), &again);
    } else {
      QTest::keyClick(form.input(), Qt::Key_Backspace);
    }
    keywordSettle();
    QCOMPARE(form.changes, changes);
    QCOMPARE(form.input()->text(), left);
  }

  // A chip's close mark removes exactly that tag (case-sensitive), in the box and in the panel.
  void chipsRemoveTheirTag() {
    TagsForm form({QStringLiteral("Tea"), QStringLiteral("tea"), QStringLiteral("mint")});
    form.field->findChild<QAbstractButton*>(QStringLiteral("form_tags_chip_0_remove"))->click();
    keywordSettle();
    QCOMPARE(form.changes, (QList<QStringList>{{"tea", "mint"}}));
    form.focusInput();
    QWidget* panel = form.field->panel();
    QVERIFY(panel);
    panel->findChild<QAbstractButton*>(QStringLiteral("form_tags_panel_chip_1_remove"))->click();
    keywordSettle();
    QCOMPARE(form.changes.last(), QStringList{"tea"});
    // The press on the panel kept the focus in the input, so the panel stays.
    QVERIFY(form.input()->hasFocus());
    QVERIFY(form.field->panel());
  }

  // The panel shows while the input has focus, 6 px under the box and as wide as the field; it
  // reads "No tags yet…" with none (and the input shows the hint), lists the chips after a
  // commit, and goes with the focus.
  void panelFollowsTheFocus() {
    TagsForm form({});
    QVERIFY(!form.field->panel());
    QCOMPARE(form.input()->placeholderText(), QStringLiteral("Type and press enter"));
    form.focusInput();
    QWidget* panel = form.field->panel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    auto* empty = panel->findChild<QLabel*>(QStringLiteral("form_tags_panel_empty"));
    QVERIFY(empty);
    QCOMPARE(empty->text(), QStringLiteral("No tags yet — type one and press enter."));
    OverlayHost* host = OverlayHost::find(form.field);
    const QPoint boxBottom = host->mapFrom(form.w.window.get(),
                                           form.field->box()->mapTo(form.w.window.get(),
                                                                    QPoint(0, form.field->box()->height())));
    QCOMPARE(panel->geometry().topLeft(), boxBottom + QPoint(0, 6));
    QCOMPARE(panel->width(), form.field->width());
    QVERIFY(panel->height() <= 220);

    QTest::keyClicks(form.input(), QStringLiteral("mint"));
    QTest::keyClick(form.input(), Qt::Key_Return);
    keywordSettle();
    QCOMPARE(form.input()->placeholderText(), QString());
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("form_tags_panel_chip_0")));
    QVERIFY(!panel->findChild<QLabel*>(QStringLiteral("form_tags_panel_empty")));

    // Many tags: the panel keeps to 220 high and scrolls.
    QStringList many;
    for (int i = 0; i < 60; ++i) many << QStringLiteral("tag number %1").arg(i);
    form.field->setTags(many);
    keywordSettle();
    QCOMPARE(form.field->panel()->height(), 220);

    form.w.other->setFocus(Qt::TabFocusReason);
    keywordSettle();
    QVERIFY(!form.field->panel());
  }
};

TAVORO_TEST_MAIN(FormTagsFieldTest)
#include "tst_form_tags_field.moc"
