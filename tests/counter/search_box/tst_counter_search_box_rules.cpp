// The search box's rules: the counter window's key table, the field's hint, the panel's rows
// numbered as the controller's keyboard list, its width, the scan toasts and the mode names.
#include <QtTest>

#include "screens/counter/counter_input_mode.h"
#include "screens/counter/counter_search_box_rules.h"
#include "shared/helpers/counter_search_rules.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using namespace tavoro;
namespace box = tavoro::counter_search_box;

// Calls the search box's rule functions directly with literal values and compares what they
// return; no window or controller is built. The key rules run as a data table, one row per key and
// state, while the other slots check their cases inline. The slots share no fields, so they can
// run in any order. This macro lets the enum be a column of that table, since QTest stores and
// fetches cells by meta type; it has to stand at file scope, outside a namespace.
Q_DECLARE_METATYPE(box::KeyAction)

class TstCounterSearchBoxRules : public QObject {
  Q_OBJECT

 private slots:
  // Each row streams its cells in the order of these columns. Three of the four flags describe the
  // window's state, and as all are plain bools, two swapped cells would still compile and run.
  void keyTable_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<box::KeyAction>("action");
    using A = box::KeyAction;
    const QKeyCombination esc(Qt::Key_Escape), down(Qt::Key_Down), up(Qt::Key_Up);
    // All three state flags are on, so this row proves the order: the overlay goes before the
    // suggestions, even with focus in the field.
    QTest::newRow("escape closes the overlay first") << esc << false << true << true << true << A::closeCatalogOverlay;
    // Focus is off here: unlike the arrows, Escape acts on open suggestions without it.
    QTest::newRow("escape then the suggestions") << esc << false << false << true << false << A::hideSuggestions;
    QTest::newRow("escape with nothing open") << esc << false << false << false << true << A::none;
    QTest::newRow("down with focus and suggestions") << down << false << false << true << true << A::highlightNext;
    // The overlay flag is on and the arrow still moves the highlight; an open overlay takes over
    // Escape, not the arrows.
    QTest::newRow("up with focus and suggestions") << up << false << true << true << true << A::highlightPrevious;
    // This row and the next each drop one of the two conditions, so the arrows need both focus and
    // visible suggestions.
    QTest::newRow("down without focus") << down << false << false << true << false << A::none;
    QTest::newRow("up without suggestions") << up << false << false << false << true << A::none;
    QTest::newRow("ctrl+f") << QKeyCombination(Qt::ControlModifier, Qt::Key_F) << false << false << false << false
                            << A::focusSearch;
    QTest::newRow("meta+f") << QKeyCombination(Qt::MetaModifier, Qt::Key_F) << false << true << false << false
                            << A::focusSearch;
    // An extra Shift doesn't disable the shortcut, so the rule can't compare the modifiers for
    // equality with Ctrl alone.
    QTest::newRow("ctrl+shift+f") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F) << false
                                  << false << false << false << A::focusSearch;
    QTest::newRow("plain f is typing") << QKeyCombination(Qt::Key_F) << false << false << true << true << A::none;
    QTest::newRow("alt+f") << QKeyCombination(Qt::AltModifier, Qt::Key_F) << false << false << false << false << A::none;
    // Same state as the "down with focus and suggestions" row; only the repeat flag turns
    // highlightNext into none.
    QTest::newRow("a repeat is ignored") << down << true << false << true << true << A::none;
    QTest::newRow("enter reaches the field") << QKeyCombination(Qt::Key_Return) << false << false << true << true
                                             << A::none;
  }
  void keyTable() {
    QFETCH(QKeyCombination, key);
    QFETCH(bool, repeat);
    QFETCH(bool, overlay);
    QFETCH(bool, shown);
    QFETCH(bool, focus);
    QFETCH(box::KeyAction, action);
    // The braces fill the state by position: overlay, shown, focus.
    QCOMPARE(box::keyAction(key, repeat, {overlay, shown, focus}), action);
  }

  void hintAndWidth() {
    // Barcode mode wins over both the letter and the source, which are set here and ignored. The
    // next line shows the letter winning over the source.
    QCOMPARE(box::fieldHint(true, QStringLiteral("B"), CounterSource::plans), QStringLiteral("Scan or type a barcode"));
    QCOMPARE(box::fieldHint(false, QStringLiteral("B"), CounterSource::plans), QStringLiteral("Letter: B"));
    QCOMPARE(box::fieldHint(false, std::nullopt, CounterSource::services), QStringLiteral("Search services..."));
    QCOMPARE(box::fieldHint(false, std::nullopt, CounterSource::plans), QStringLiteral("Search plans..."));
    QCOMPARE(box::fieldHint(false, std::nullopt, CounterSource::products), QStringLiteral("Search products..."));
    // Zero gives the default of 440 and isn't raised to the minimum. Other widths are kept within
    // 260 to 560: 200 becomes 260, 300 stays, 900 becomes 560.
    QCOMPARE(box::panelWidth(0), 440);
    QCOMPARE(box::panelWidth(200), 260);
    QCOMPARE(box::panelWidth(300), 300);
    QCOMPARE(box::panelWidth(900), 560);
  }

  // Two history rows and three suggestions: row 2 is "Search for", row 3 the first suggestion,
  // and each number names the same text as the controller's keyboard list.
  void rowsAreNumberedAsTheKeyboardList() {
    const QStringList history{"tea", "green tea"};
    // The first suggestion's third text differs from its first, so the lists compared below would
    // differ if the panel and the keyboard list took different ones.
    const std::vector<SearchSuggestion> suggestions{
        {"Tea (Green)", QStringLiteral("Lipton"), "tea green"}, SearchSuggestion::plain("Teapot"),
        SearchSuggestion::plain("Tea cup")};
    const auto rows = box::panelRows(history, QStringLiteral(" tea "), suggestions, false);
    QStringList kinds, stops;
    for (const auto& row : rows) {
      // Kinds become strings so that a failed QCOMPARE of the two lists can report the index where
      // they part.
      kinds << QString::number(int(row.kind));
      if (row.number >= 0) {
        // Rows the keyboard skips have a negative number. The size is read before the append, so
        // the numbers must run 0, 1, 2 and on without gaps, whatever headers lie between.
        QCOMPARE(row.number, stops.size());
        stops << row.value;
      }
    }
    using K = box::PanelRow::Kind;
    const QStringList expected{QString::number(int(K::historyHeader)), QString::number(int(K::history)),
                               QString::number(int(K::history)), QString::number(int(K::divider)),
                               QString::number(int(K::suggestionsHeader)), QString::number(int(K::searchFor)),
                               QString::number(int(K::suggestion)), QString::number(int(K::suggestion)),
                               QString::number(int(K::suggestion))};
    QCOMPARE(kinds, expected);
    QCOMPARE(stops, counter_search::keyboardItems(history, QStringLiteral(" tea "), suggestions));
    // The typed " tea " is shown trimmed. Index 5 follows the history header, two history rows,
    // the divider and the suggestions header.
    QCOMPARE(rows[5].text, QStringLiteral("Search for \"tea\""));
    QCOMPARE(rows[5].number, 2);
    QCOMPARE(rows[6].number, 3);
    QCOMPARE(rows[6].subtitle, std::optional<QString>(QStringLiteral("Lipton")));

    // Nothing at all: only the hint. History alone: no divider, no "Suggestions". Loading: a
    // spinner in place of the suggestion rows.
    const auto empty = box::panelRows({}, QString(), {}, false);
    QCOMPARE(empty.size(), size_t(1));
    QCOMPARE(empty[0].text, QStringLiteral("Type to search products, services, or plans"));
    QCOMPARE(box::panelRows(history, QString(), {}, false).size(), size_t(3));
    // Three suggestions are passed in, yet while loading none of them gets a row.
    const auto loading = box::panelRows({}, QStringLiteral("te"), suggestions, true);
    QCOMPARE(loading.size(), size_t(3));
    QCOMPARE(loading[2].kind, K::spinner);
  }

  void scanToastsAndStock() {
    QCOMPARE(box::notFoundToast("4800016644290"), QStringLiteral("No product found for \"4800016644290\""));
    const Product shirt = Product::fromJson(Json{{"id", 1}, {"name", "Shirt"}});
    const Product nameless = Product::fromJson(Json{{"id", 2}});
    // All 5 pieces are reserved, so 5 - 5 leaves none to sell although the total isn't zero.
    const Variant red = Variant::fromJson(Json{{"id", 3}, {"name", "Red"}, {"total_quantity", 5},
                                               {"total_reserved_quantity", 5}});
    const Variant blank = Variant::fromJson(Json{{"id", 4}, {"name", " "}, {"total_quantity", 0}});
    // The name falls back in steps: the variant's, then the product's, then "Item". A name of one
    // space counts as missing.
    QCOMPARE(box::outOfStockToast(red, shirt), QStringLiteral("Red is out of stock"));
    QCOMPARE(box::outOfStockToast(blank, shirt), QStringLiteral("Shirt is out of stock"));
    QCOMPARE(box::outOfStockToast(blank, nameless), QStringLiteral("Item is out of stock"));
    // The same variant is refused or let through by the second argument alone.
    QVERIFY(box::scanIsRefusedForStock(red, false));
    QVERIFY(!box::scanIsRefusedForStock(red, true));
    QVERIFY(!box::scanIsRefusedForStock(Variant::fromJson(Json{{"id", 5}}), false));  // no total: in stock
  }

  void modeNames() {
    // The match is case-sensitive; "Barcode" and an absent name both fall back to search.
    QCOMPARE(counterInputModeFromName(QStringLiteral("barcode")), CounterInputMode::barcode);
    QCOMPARE(counterInputModeFromName(QStringLiteral("Barcode")), CounterInputMode::search);
    QCOMPARE(counterInputModeFromName(std::nullopt), CounterInputMode::search);
    QCOMPARE(counterInputModeName(CounterInputMode::barcode), QStringLiteral("barcode"));
  }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstCounterSearchBoxRules)
#include "tst_counter_search_box_rules.moc"
