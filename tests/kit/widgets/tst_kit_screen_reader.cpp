// What a screen reader reads of the kit's pieces, through the accessibility interfaces the widgets
// hand out: detail rows (the value spoken, not the row's name twice), overlay and painted titles,
// the date range panel's icon buttons, the data table's row menu (in the tree, pressed through it
// and by the keys) and fields whose caption stands outside them.
#include "accessible_names.h"
#include "overlay_test_window.h"
#include "test_registry.h"

#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/date_range/app_date_range_calendar.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

QAccessibleInterface* readerOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// The children of an interface by name (the first of each).
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name) {
  for (int i = 0; parent && i < parent->childCount(); ++i) {
    QAccessibleInterface* child = parent->child(i);
    if (child && child->text(QAccessible::Name) == name) return child;
  }
  return nullptr;
}

QStringList childNames(QAccessibleInterface* parent) {
  QStringList names;
  for (int i = 0; parent && i < parent->childCount(); ++i) {
    if (QAccessibleInterface* child = parent->child(i)) names << child->text(QAccessible::Name);
  }
  return names;
}

}  // namespace

class KitScreenReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // A read-only row: the label says the row's name, the value its value (and follows it), and the
  // label is the value's label.
  void detailRowSpeaksItsValue() {
    QWidget page;
    auto* row = new LabeledDetailRow(QStringLiteral("Customer"), QStringLiteral("Juan & Co <Makati>"), Qt::black,
                                     Qt::gray, {}, &page);
    auto* label = row->findChild<QLabel*>(QStringLiteral("detail_label"));
    auto* value = row->findChild<QLabel*>(QStringLiteral("detail_value"));
    QCOMPARE(spokenName(label), QStringLiteral("Customer"));
    QCOMPARE(spokenName(value), QStringLiteral("Juan & Co <Makati>"));
    const auto labels = readerOf(value)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), static_cast<QObject*>(label));
    row->setValue(QStringLiteral("Walk-in"));
    QCOMPARE(spokenName(value), QStringLiteral("Walk-in"));
  }

  // A painted title is a static text with its whole text, however it is cut on screen; the overlay
  // around a kit header is a dialog named by that title.
  void overlaysAreNamedByTheirTitles() {
    OverlayTestWindow w;
    const QString longTitle = QStringLiteral("Edit the delivery address of a very long customer name indeed");
    auto* dialog = new DialogSurface();
    auto* column = new QVBoxLayout(dialog);
    auto* header = new DialogHeader(AppIcon::edit, longTitle);
    column->addWidget(header);
    OverlayRoute* route = openCenteredDialog(w.window.get(), dialog, DialogSize{.width = 240});
    QApplication::processEvents();
    auto* title = header->findChild<LineElidedLabel*>(QStringLiteral("dialog_title"));
    QTRY_VERIFY(title->isElided());
    QCOMPARE(readerOf(title)->role(), QAccessible::StaticText);
    QCOMPARE(spokenName(title), longTitle);
    QCOMPARE(readerOf(route)->role(), QAccessible::Dialog);
    QCOMPARE(spokenName(route), longTitle);
    QVERIFY(readerOf(route)->indexOfChild(readerOf(route->content())) >= 0);
    route->dismiss();

    auto* body = new QWidget();
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(new AppRightSidebarHeader(QStringLiteral("Order details")));
    OverlayRoute* panel = AppRightSidebar::open(w.window.get(), body, {.includeHeader = false});
    QApplication::processEvents();
    QCOMPARE(readerOf(panel)->role(), QAccessible::Dialog);
    QCOMPARE(spokenName(panel), QStringLiteral("Order details"));
    panel->dismiss();
  }

  // Every icon button of the range panel says what it does, in both of its forms.
  void dateRangePanelButtonsAreNamed() {
    OverlayTestWindow w;
    auto* panel = new AppDateRangePanel({}, AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(),
                                        QDate(2015, 1, 1), QDate(2025, 6, 30), false, w.window.get());
    panel->move(10, 60);
    panel->show();
    QApplication::processEvents();
    QVERIFY2(unnamedControls(panel).isEmpty(), qPrintable(unnamedControls(panel).join(QStringLiteral("; "))));
    QCOMPARE(spokenName(panel->findChild<QWidget*>(QStringLiteral("date_range_previous_month"))),
             QStringLiteral("Previous month"));
    QCOMPARE(spokenName(panel->findChild<QWidget*>(QStringLiteral("date_range_next_month"))),
             QStringLiteral("Next month"));
    QCOMPARE(spokenName(panel->findChild<QWidget*>(QStringLiteral("date_range_previous_year"))),
             QStringLiteral("Previous year"));
    QCOMPARE(spokenName(panel->findChild<QWidget*>(QStringLiteral("date_range_next_year"))),
             QStringLiteral("Next year"));
    // The day grids are named by the month they show, and follow it.
    DateCalendarView* left = panel->calendar(0);
    const QString shown = QLocale(QLocale::English).toString(left->shownMonth(), QStringLiteral("MMMM yyyy"));
    QCOMPARE(spokenName(left->tableView()), shown);
    QTest::mouseClick(panel->nextMonthButton(), Qt::LeftButton);
    QCOMPARE(spokenName(left->tableView()),
             QLocale(QLocale::English).toString(left->shownMonth(), QStringLiteral("MMMM yyyy")));
    QVERIFY(spokenName(left->tableView()) != shown);
  }

  // The row menu is a popup menu in the tree with one item per action; pressing an item through
  // the tree runs it, a disabled one does nothing; the keys skip disabled items and Enter chooses.
  void rowMenuIsInTheTreeAndTakesKeys() {
    OverlayTestWindow w;
    QStringList ran;
    const QList<DatatableRowAction> actions{
        {QStringLiteral("Quick View"), [&] { ran << QStringLiteral("view"); }},
        {QStringLiteral("Archive"), [&] { ran << QStringLiteral("archive"); }, false},
        {QStringLiteral("Delete"), [&] { ran << QStringLiteral("delete"); }, true, DatatableRowActionTone::danger},
    };
    QPointer<DatatableRowActionsMenu> menu =
        showDatatableContextMenu(w.window.get(), actions, w.window->mapToGlobal(QPoint(200, 200)));
    QVERIFY(menu);
    QAccessibleInterface* tree = readerOf(menu);
    QCOMPARE(tree->role(), QAccessible::PopupMenu);
    QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Actions"));
    QCOMPARE(childNames(tree).mid(0, 3), QStringList({"Quick View", "Archive", "Delete"}));
    QAccessibleInterface* archive = childNamed(tree, QStringLiteral("Archive"));
    QCOMPARE(archive->role(), QAccessible::MenuItem);
    QVERIFY(archive->state().disabled);
    QVERIFY(!archive->rect().isEmpty());
    archive->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(menu);  // a disabled item keeps the menu open

    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->markedItem(), 0);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->markedItem(), 2);  // past the disabled one
    QVERIFY(tree->focusChild() == childNamed(tree, QStringLiteral("Delete")));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(ran, QStringList({"delete"}));
    QVERIFY(!menu || !menu->isVisible());

    menu = showDatatableContextMenu(w.window.get(), actions, w.window->mapToGlobal(QPoint(200, 200)));
    childNamed(readerOf(menu), QStringLiteral("Quick View"))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(ran, QStringList({"delete", "view"}));
  }

  // A field whose caption stands above it is named by the caption; its own label wins; the hint
  // only when there is nothing else.
  void fieldNamesAreNotTheirHints_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("caption outside") << "" << "Price" << "Price";
    QTest::newRow("own label") << "Unit price" << "Price" << "Unit price";
    QTest::newRow("hint only") << "" << "" << "0.00";
  }

  void fieldNamesAreNotTheirHints() {
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    FormInput input(label);
    kit::setFieldCaption(&input, caption);
    input.setHint(QStringLiteral("0.00"));
    QCOMPARE(spokenName(input.editor()), spoken);
    input.setKeyboardType(FormKeyboardType::multiline);  // a new editor keeps the name
    QCOMPARE(spokenName(input.editor()), spoken);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(KitScreenReaderTest)
#include "tst_kit_screen_reader.moc"
