// The set-up card and its confirmations: the timestamp line and the menu entries as tables, the
// identifiers of the card's buttons, the status chip, a menu action awaited, and both
// confirmation dialogs answering true only through their confirm button.
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <qcoro/qcorotimer.h>

#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "screens/admin/settings/product_setup/widgets/setup_list_states.h"
#include "setup_widgets_test_env.h"
#include "shared/helpers/format_helper.h"
#include "test_registry.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

using namespace tavoro;
using namespace tavoro::test;

// QTest stores the columns in a QVariant, which needs this type to be known as a metatype. The
// macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// A coroutine that ends as soon as it is run, for tests that need an action to be present but not
// to do anything.
QCoro::Task<> setupCardNoop() { co_return; }
// The card offers a button or entry only for an action that is set, so this one is enough to make
// it appear.
const SetupCardAction kSetupCardNoop = [] { return setupCardNoop(); };

// Entries as "value,value".
QString setupEntryValues(const QList<SetupCardMenuEntry>& entries) {
  QStringList values;
  for (const SetupCardMenuEntry& entry : entries) values << entry.value;
  return values.join(QLatin1Char(','));
}

// Every action given.
SetupItemCardOptions setupCardWithAllActions(bool archived) {
  SetupItemCardOptions options;
  options.title = QStringLiteral("Acme");
  options.identifier = QStringLiteral("brand_row_acme");
  options.isArchived = archived;
  // onDelete is not among these: it belongs to the card's own remove button and not to the menu,
  // so tests that want the button set it themselves.
  options.onRestore = options.onPermanentDelete = options.onApplyToAll = options.onRemoveFromAll =
      options.onSetDefault = kSetupCardNoop;
  return options;
}

// Counts its start, then checks the flag every 5 ms until the test sets it, which holds the action
// open for as long as the test needs. Both pointers must outlive the task.
QCoro::Task<> setupCardWaitFor(bool* release, int* runs) {
  ++*runs;
  while (!*release) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

}  // namespace

// Tables check the helper functions and, with the same rows, a card built from the same options,
// so that rule and widget cannot drift apart. Tests that click open a real window; the rest build
// a card on the stack and never show it. The dialog tests run a captured task that ends when the
// dialog closes.
class TstSetupItemCard : public QObject {
  Q_OBJECT

 private slots:
  void timestampLabel_data() {
    QTest::addColumn<std::optional<QDateTime>>("created");
    QTest::addColumn<std::optional<QDateTime>>("updated");
    QTest::addColumn<QString>("expected");  // "" for none; "A:" / "U:" + the date's source
    const QDateTime morning(QDate(2026, 3, 4), QTime(8, 0));
    const QDateTime evening(QDate(2026, 3, 4), QTime(20, 0));
    const QDateTime nextDay(QDate(2026, 3, 5), QTime(9, 0));
    QTest::newRow("neither") << std::optional<QDateTime>() << std::optional<QDateTime>() << QString();
    QTest::newRow("created only") << std::optional(morning) << std::optional<QDateTime>()
                                  << "Added " + FormatHelper::date(morning);
    // The updated date stands in for a missing created date, and the line still says Added, since
    // there is nothing to compare it with.
    QTest::newRow("updated only") << std::optional<QDateTime>() << std::optional(nextDay)
                                  << "Added " + FormatHelper::date(nextDay);
    // Calendar days are compared and not hours: these two lie 12 hours apart on March 4 and count
    // as one day, so the line keeps saying Added.
    QTest::newRow("same day") << std::optional(morning) << std::optional(evening)
                              << "Added " + FormatHelper::date(morning);
    QTest::newRow("other day") << std::optional(morning) << std::optional(nextDay)
                               << "Updated " + FormatHelper::date(nextDay);
  }
  void timestampLabel() {
    QFETCH(std::optional<QDateTime>, created);
    QFETCH(std::optional<QDateTime>, updated);
    QFETCH(QString, expected);
    QCOMPARE(setupCardTimestampLabel(created, updated).value_or(QString()), expected);
    // The card shows the line only when there is one; with no subtitle it then has no second line.
    SetupItemCardOptions options;
    options.title = QStringLiteral("Acme");
    options.createdAt = created;
    options.updatedAt = updated;
    SetupItemCard card(options);
    // The label must be missing altogether when there is no date, not merely empty, or it would
    // still take up room in the card.
    QCOMPARE(card.timestampLabel() != nullptr, !expected.isEmpty());
    if (card.timestampLabel()) QCOMPARE(card.timestampLabel()->text(), expected);
    QVERIFY(!card.subtitleLabel());
  }

  // The entries by the archived flag alone, each only with its action, in the table's order.
  void menuEntries_data() {
    QTest::addColumn<SetupItemCardOptions>("options");
    QTest::addColumn<QString>("entries");
    QTest::newRow("archived, all given") << setupCardWithAllActions(true) << "restore,permanent_delete";
    // The options are those of the row above apart from the archived flag, which alone swaps one
    // set of entries for the other.
    QTest::newRow("active, all given") << setupCardWithAllActions(false) << "apply,remove,set_default";
    SetupItemCardOptions archivedDefault;
    archivedDefault.isArchived = true;
    archivedDefault.onSetDefault = kSetupCardNoop;
    // Setting a default belongs to active records, so the only action given is dropped and the
    // list is empty.
    QTest::newRow("archived, only set default") << archivedDefault << "";
    SetupItemCardOptions activeDelete;
    // Neither action leads to an entry: delete has its own button and restore needs an archived
    // record. The card therefore has a remove button but no menu button.
    activeDelete.onDelete = kSetupCardNoop;
    activeDelete.onRestore = kSetupCardNoop;
    QTest::newRow("active, delete and restore") << activeDelete << "";
    SetupItemCardOptions onlyPermanent = setupCardWithAllActions(true);
    onlyPermanent.onRestore = {};
    QTest::newRow("archived, no restore") << onlyPermanent << "permanent_delete";
  }
  void menuEntries() {
    QFETCH(SetupItemCardOptions, options);
    QFETCH(QString, entries);
    // Some rows build their options by hand and leave the identifier empty, so it is set here for
    // all; the menu button's object name is derived from it.
    options.identifier = QStringLiteral("brand_row_acme");
    QCOMPARE(setupEntryValues(setupCardMenuEntries(options)), entries);
    SetupItemCard card(options);
    // A card with no entries must not show a button that would open an empty menu.
    QCOMPARE(card.menuButton() != nullptr, !entries.isEmpty());
    QCOMPARE(card.removeButton() != nullptr, bool(options.onDelete));
    if (card.menuButton()) QCOMPARE(card.menuButton()->objectName(), QStringLiteral("brand_row_acme_menu"));
  }

  // The identifiers, the "Remove" tooltip, the chip from the archive status, the badge; the menu
  // shows the entries' texts and a chosen one's action is awaited (the menu is off meanwhile).
  void buttonsChipAndMenu() {
    SetupWidgetsEnv env;
    OverlayTestWindow w({390, 844});
    bool release = false;
    int runs = 0;
    int removes = 0;
    SetupItemCardOptions options = setupCardWithAllActions(false);
    options.badge = QStringLiteral("Default");
    options.showStatus = true;
    // Replaces the empty action with one that stays running until release is set, which makes the
    // busy state of the card observable.
    options.onSetDefault = [&release, &runs] { return setupCardWaitFor(&release, &runs); };
    options.onDelete = [&removes] {
      ++removes;
      return setupCardNoop();
    };
    // The window is the card's parent and deletes it, so the test never does.
    auto* card = new SetupItemCard(options, w.window.get());
    w.window->layout()->addWidget(card);
    QCOMPARE(card->objectName(), QStringLiteral("brand_row_acme"));
    QCOMPARE(card->removeButton()->objectName(), QStringLiteral("brand_row_acme_remove"));
    QCOMPARE(card->removeButton()->toolTip(), QStringLiteral("Remove"));
    auto* chip = qobject_cast<StatusPill*>(card->statusChip());
    QVERIFY(chip);
    QCOMPARE(chip->label(), QStringLiteral("Active"));
    QCOMPARE(chip->tone(), StatusTone::success);
    QVERIFY(chip->isOutlined());
    QCOMPARE(card->badgeLabel()->text(), QStringLiteral("Default"));

    QTest::mouseClick(card->removeButton(), Qt::LeftButton);
    // Checked at once, without waiting, so the remove action has to start within the click itself.
    QCOMPARE(removes, 1);

    QMenu* opened = nullptr;
    // The signal hands over the menu that was opened, which saves searching the window for it.
    connect(card, &SetupItemCard::menuOpened, this, [&opened](QWidget* menu) { opened = qobject_cast<QMenu*>(menu); });
    QTest::mouseClick(card->menuButton(), Qt::LeftButton);
    QTRY_VERIFY(opened);
    QStringList texts;
    for (QAction* action : opened->actions()) texts << action->text();
    QCOMPARE(texts, (QStringList{"Apply to All", "Remove from All", "Set as Default"}));
    // Index 2 is Set as Default, the entry with the held action; the comparison above has just
    // confirmed that order.
    opened->actions().at(2)->trigger();
    opened->close();
    // The action may start only after the menu has closed, so its start is waited for.
    QTRY_COMPARE(runs, 1);
    QVERIFY(card->isRunningAction());
    QVERIFY(!card->menuButton()->isEnabled());
    // Lets the action end; the card must then leave its busy state and enable the menu button
    // again.
    release = true;
    QTRY_VERIFY(!card->isRunningAction());
    QVERIFY(card->menuButton()->isEnabled());

    SetupItemCardOptions archived = setupCardWithAllActions(true);
    archived.showStatus = true;
    SetupItemCard archivedCard(archived);
    auto* archivedChip = qobject_cast<StatusPill*>(archivedCard.statusChip());
    QCOMPARE(archivedChip->label(), QStringLiteral("Archived"));
    QCOMPARE(archivedChip->tone(), StatusTone::neutral);
  }

  // A card without buttons (the default unit) keeps its badge off the right edge, as far in as
  // the tile is from the left.
  void badgeKeepsTheInsetWithoutButtons() {
    SetupWidgetsEnv env;
    OverlayTestWindow w({390, 844});
    SetupItemCardOptions options;
    options.identifier = QStringLiteral("unit_row_piece");
    options.title = QStringLiteral("Piece");
    options.badge = QStringLiteral("pc");
    options.showStatus = true;
    auto* card = new SetupItemCard(options, w.window.get());
    w.window->layout()->addWidget(card);
    QVERIFY(!card->removeButton() && !card->menuButton());
    // The position is only meaningful once the card has been shown and laid out.
    QTRY_VERIFY(card->badgeLabel()->isVisible());
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge. In a
    // card 390 wide, a badge whose right() is 375 leaves 390 - 376 = 14, which just passes.
    QVERIFY2(card->width() - (card->badgeLabel()->geometry().right() + 1) >= 14,
             qPrintable(QString::number(card->width() - card->badgeLabel()->geometry().right() - 1)));
  }

  // Both confirmations: the texts, true through the confirm button, false through Cancel and
  // a press outside the dialog.
  void confirmations_data() {
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("expected");
    // Two dialogs times three ways to close them give six rows, and only the two confirmed ones
    // expect true.
    for (const bool permanent : {true, false}) {
      const char* kind = permanent ? "permanent" : "action";
      QTest::addRow("%s confirmed", kind) << permanent << "confirm" << true;
      QTest::addRow("%s cancelled", kind) << permanent << "cancel" << false;
      QTest::addRow("%s outside", kind) << permanent << "outside" << false;
    }
  }
  void confirmations() {
    QFETCH(bool, permanent);
    QFETCH(QString, how);
    QFETCH(bool, expected);
    SetupWidgetsEnv env;
    OverlayTestWindow w;
    TaskOutcome<bool> outcome;
    // Both functions give a task with a bool, so one expression can pick the dialog and the rest
    // of the test is shared.
    auto runner = captureTask(
        permanent ? setupConfirmPermanentDelete(w.window.get(), QStringLiteral("variant type"), QStringLiteral("Size"))
                  : setupConfirmAction(w.window.get(), QStringLiteral("Restore \"Acme\"?"), QStringLiteral("Restore Brand")),
        &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    auto* dialog = route->findChild<WarningDialog*>();
    QVERIFY(dialog);
    const QStringList labels = setupTextsUnder(dialog);
    if (permanent) {
      QVERIFY(labels.contains(QStringLiteral("Permanently Delete")));
      // The kind and the name passed above are set into this text. It has to match as a whole,
      // quotation marks included.
      QVERIFY(labels.contains(QStringLiteral("Permanently delete the variant type \"Size\"? This removes it for good "
                                             "and cannot be undone. It stays in the archive if you leave it.")));
    } else {
      QVERIFY(labels.contains(QStringLiteral("Restore Brand")));
      QVERIFY(labels.contains(QStringLiteral("Restore \"Acme\"?")));
    }
    auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    QVERIFY(confirm);
    // The button has the same object name in both dialogs, so only its text tells which action is
    // being confirmed.
    QCOMPARE(confirm->text(), permanent ? QStringLiteral("Delete Permanently") : QStringLiteral("Proceed"));
    if (how == QLatin1String("confirm")) {
      QTest::mouseClick(confirm, Qt::LeftButton);
    } else if (how == QLatin1String("cancel")) {
      QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("dialog_secondary")), Qt::LeftButton);
    } else {
      // The click goes to the route and not to the dialog. A point 5 pixels from its top left
      // corner lies outside the dialog, so this is the press beside it.
      QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QTRY_VERIFY(outcome.finished);
    // Cancelling and pressing outside must both end the task with false, not leave it waiting.
    QCOMPARE(*outcome.value, expected);
  }

  void states() {
    SetupLoadingState loading;
    // One placeholder stands for one card, so the number found must equal cardCount.
    QCOMPARE(loading.findChildren<SkeletonPlaceholder*>().size(), SetupLoadingState::cardCount);
    SetupEmptyState empty(QStringLiteral("No brands found"));
    QCOMPARE(empty.message(), QStringLiteral("No brands found"));
  }
};

TAVORO_TEST_MAIN(TstSetupItemCard)
#include "tst_setup_item_card.moc"
