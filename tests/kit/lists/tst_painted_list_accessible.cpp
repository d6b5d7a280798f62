// What a screen reader reads of a painted list (kit::setUpPaintedList and setUpPaintedListKeys):
// one item per row named by its accessible text; only the current item of the list that has the
// keyboard focus says it is focused; the controls a row lists are buttons under its item whose
// press reaches the view's zone handler with that row and zone; the elided labels, which paint
// their own text, read as labels of that text; and a field whose editor has the keyboard leaves
// the focused state to the editor.
#include "test_registry.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Rows "Row i" read as "Row i, spoken"; row 1 paints a "remove" control.
QStandardItemModel* spokenRows(int count, QObject* parent) {
  auto* model = new QStandardItemModel(parent);
  for (int row = 0; row < count; ++row) {
    auto* item = new QStandardItem(QStringLiteral("Row %1").arg(row));
    item->setData(QStringLiteral("Row %1, spoken").arg(row), Qt::AccessibleTextRole);
    if (row == 1) {
      item->setData(QVariantMap{{QStringLiteral("remove"), QRect(200, 4, 24, 24)}}, ListRoles::clickZones);
      item->setData(QVariantList{QVariantMap{{QStringLiteral("zone"), QStringLiteral("remove")},
                                             {QStringLiteral("name"), QStringLiteral("Remove Row 1")}}},
                    ListRoles::accessibleControls);
    }
    model->appendRow(item);
  }
  return model;
}

struct AccessiblePage {
  QWidget window;
  QVBoxLayout* layout = new QVBoxLayout(&window);
  QPushButton* button = new QPushButton(QStringLiteral("Checkout"), &window);
  QListView* list = new QListView(&window);
  QList<QPair<int, QString>> zonePresses;
  QList<int> rowPresses;

  AccessiblePage() {
    list->setModel(spokenRows(3, list));
    kit::setUpPaintedList(list, {.keys = kit::PaintedListKeys{
                                     .activate = [this](const QModelIndex& index) { rowPresses << index.row(); },
                                     .activateZone = [this](const QModelIndex& index, const QString& zone) {
                                       zonePresses.append({index.row(), zone});
                                     }}});
    layout->addWidget(list);
    layout->addWidget(button);
    window.resize(400, 400);
  }
  QAccessibleInterface* listInterface() const { return QAccessible::queryAccessibleInterface(list); }
  QStringList focusedItems() const {
    QStringList focused;
    QAccessibleInterface* iface = listInterface();
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* child = iface->child(i);
      if (child && child->state().focused) focused << child->text(QAccessible::Name);
    }
    return focused;
  }
};

}  // namespace

class TstPaintedListAccessible : public QObject {
  Q_OBJECT

 private slots:
  void rowsAreNamedItemsFocusedOnlyWithTheList() {
    AccessiblePage page;
    page.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    QAccessibleInterface* list = page.listInterface();
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("Row 2, spoken"));
    QCOMPARE(list->indexOfChild(list->child(2)), 2);

    page.list->setFocus();
    page.list->setCurrentIndex(page.list->model()->index(2, 0));
    QTRY_VERIFY(page.list->hasFocus());
    QCOMPARE(page.focusedItems(), QStringList{QStringLiteral("Row 2, spoken")});
    QCOMPARE(list->focusChild(), list->child(2));
    // The keyboard moves on to the button: the list's current item no longer says it is focused.
    page.button->setFocus();
    QTRY_VERIFY(page.button->hasFocus());
    QVERIFY(page.list->currentIndex().isValid());
    QCOMPARE(page.focusedItems(), QStringList());

    // Press on an item does what Enter does.
    QAccessibleActionInterface* press = list->child(0)->actionInterface();
    QVERIFY(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(page.rowPresses, QList<int>{0});
  }

  void aRowsControlsAreButtonsThatPressItsZone() {
    AccessiblePage page;
    page.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QAccessibleInterface* list = page.listInterface();
    QCOMPARE(list->child(0)->childCount(), 0);
    QAccessibleInterface* row = list->child(1);
    QCOMPARE(row->childCount(), 1);
    QAccessibleInterface* remove = row->child(0);
    QCOMPARE(remove->role(), QAccessible::Button);
    QCOMPARE(remove->text(QAccessible::Name), QStringLiteral("Remove Row 1"));
    QCOMPARE(remove->parent(), row);
    QCOMPARE(row->indexOfChild(remove), 0);
    const QRect rowRect = page.list->visualRect(page.list->model()->index(1, 0));
    QCOMPARE(remove->rect(), QRect(page.list->viewport()->mapToGlobal(rowRect.topLeft() + QPoint(200, 4)), QSize(24, 24)));
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(page.zonePresses, (QList<QPair<int, QString>>{{1, QStringLiteral("remove")}}));
    QVERIFY(page.rowPresses.isEmpty());

    // A row that moves takes its controls along; a removed one leaves no interface behind.
    page.list->model()->removeRow(0);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Row 1, spoken"));
    QCOMPARE(list->child(0)->childCount(), 1);
    QVERIFY(list->child(2) == nullptr);
  }

  void elidedLabelsReadAsTheirText() {
    QWidget window;
    auto* elided = new ElidedLabel(QStringLiteral("Sparkling Water (500 ml)"), &window);
    auto* lines = new LineElidedLabel(QStringLiteral("Jasmine Rice 5kg"), &window);
    for (QWidget* label : {static_cast<QWidget*>(elided), static_cast<QWidget*>(lines)}) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
      QVERIFY(iface);
      QCOMPARE(iface->role(), QAccessible::StaticText);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(elided)->text(QAccessible::Name), QStringLiteral("Sparkling Water (500 ml)"));
    lines->setText(QStringLiteral("Brown Rice"));
    QCOMPARE(QAccessible::queryAccessibleInterface(lines)->text(QAccessible::Name), QStringLiteral("Brown Rice"));
    // A name of its own wins over the painted text.
    lines->setAccessibleName(QStringLiteral("Item"));
    QCOMPARE(QAccessible::queryAccessibleInterface(lines)->text(QAccessible::Name), QStringLiteral("Item"));
  }

  void aFieldLeavesTheFocusedStateToItsEditor() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new FormInput(QStringLiteral("Amount paid"), &window);
    layout->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != field && field->isAncestorOf(editor));
    QVERIFY(field->hasFocus());  // the toolkit's answer through the focus proxy
    QVERIFY(QAccessible::queryAccessibleInterface(editor)->state().focused);
    QVERIFY(!QAccessible::queryAccessibleInterface(field)->state().focused);
  }
};

TAVORO_TEST_MAIN(TstPaintedListAccessible)
#include "tst_painted_list_accessible.moc"
