// The variant picker and the cart unit picker driven as a cashier does: the dialog's sizes and
// focus by variant count, its keys, search and empty texts, the flight to the cart button, the
// embedded form's close callback, the phone sheet; the unit picker's rows and its choice.
#include "screens/counter/widgets/counter_variant_picker.h"

#include "overlay_test_window.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_cart_unit_picker.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "shared/models/json.h"
#include "test_registry.h"
#include "widgets/shared/fly_to_cart.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A product with `count` variants "Variant 1".."Variant n" (SKU "SKU-<i>", price 10 × i).
Product variantPickerProduct(int count, bool picture = false) {
  // Starting from an explicit array means that a count of 0 still gives an empty list and not
  // null.
  Json variants = Json::array();
  for (int i = 1; i <= count; ++i) {
    // Ids start at 101, so the tile at index k belongs to id 101 + k. The tests use this to tell
    // which variant reached the cart.
    variants.push_back(Json{{"id", 100 + i},
                            {"name", QStringLiteral("Variant %1").arg(i).toStdString()},
                            {"sku", QStringLiteral("SKU-%1").arg(i).toStdString()},
                            {"price", 10 * i},
                            {"total_quantity", i - 1}});
  }
  Json product{{"id", 9}, {"name", "Jasmine Tea"}, {"variants", variants}};
  // Only the product gets a picture; the variants have none of their own.
  if (picture) product["thumbnail_url"] = "https://img.example/tea.png";
  return Product::fromJson(product);
}

// Accepts a null route, so a dialog that did not open fails the caller's QVERIFY and does not
// crash here.
CounterVariantDialog* dialogIn(OverlayRoute* route) {
  return route ? route->findChild<CounterVariantDialog*>() : nullptr;
}

// Overlays open and close at once, but the flight keeps a short 40 ms so that it can be awaited,
// or shown not to happen.
Timings quickPickerTimings() {
  Timings t = instantOverlays();
  t.flyToCart = Milliseconds(40);
  return t;
}

}  // namespace

// No server is needed: the products are built from Json and the choices are read back from a local
// CounterController or from the route's result.
class TstCounterVariantPicker : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(quickPickerTimings()); }
  void cleanup() { _timings.reset(); }

  // The rows sit on both sides of two limits: 5 and 6 variants for the search field, 3 and 4 for
  // the image panel. A row needs at least 2 variants, because the test moves down to index 1.
  void dialogSizeAndFocusFollowTheCount_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("width");
    QTest::newRow("5: keys, no search") << 5 << false << false << false << 520;
    QTest::newRow("6: search focused") << 6 << false << true << false << 520;
    QTest::newRow("3 with a picture: no panel") << 3 << true << false << false << 520;
    QTest::newRow("4 with a picture: 720") << 4 << true << false << true << 720;
  }
  void dialogSizeAndFocusFollowTheCount() {
    QFETCH(int, count);
    QFETCH(bool, picture);
    QFETCH(bool, search);
    QFETCH(bool, panel);
    QFETCH(int, width);
    OverlayTestWindow window;
    CounterController controller;
    QPointer<OverlayRoute> route =
        CounterVariantDialog::open(window.window.get(), &controller, variantPickerProduct(count, picture));
    settle(5);
    CounterVariantDialog* dialog = dialogIn(route);
    QVERIFY(dialog);
    // Below the search limit the field does not exist at all, so searchEdit() gives null and must
    // be checked before use.
    QCOMPARE(dialog->searchEdit() != nullptr, search);
    QCOMPARE(dialog->keyHint()->isVisible(), !search);
    // The panel may be missing or merely hidden; both count as not shown, and the null check has
    // to come first.
    QCOMPARE(dialog->imagePanel() != nullptr && dialog->imagePanel()->isVisible(), panel);
    QCOMPARE(route->content()->width(), width);
    // clear of the cart panel: the 560 px right inset of a 1366 px window
    QVERIFY(route->content()->geometry().right() <= 1366 - 560);
    if (panel) QVERIFY(dialog->bodyHeight() >= 168);
    // Without a search field the dialog itself must hold the focus, or the arrow keys and Enter
    // would not reach it.
    QWidget* expectedFocus = search ? static_cast<QWidget*>(dialog->searchEdit()) : dialog;
    QTRY_COMPARE(QApplication::focusWidget(), expectedFocus);
    // the keys work without a click
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(dialog->highlightedIndex(), 1);
    QVERIFY(dialog->tiles().at(1)->isHighlighted());
    // Enter adds the highlighted variant, not the first one: index 1 is id 102. It also closes the
    // dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(controller.cartItems().size(), 1);
    QCOMPARE(controller.cartItems().first().variant->id.toText(), QStringLiteral("102"));
  }

  void searchFiltersResetsTheHighlightAndShowsWhyItIsEmpty() {
    OverlayTestWindow window;
    CounterController controller;
    // Seven variants are more than enough to bring up the search field.
    QPointer<OverlayRoute> route =
        CounterVariantDialog::open(window.window.get(), &controller, variantPickerProduct(7));
    settle(5);
    CounterVariantDialog* dialog = dialogIn(route);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->searchEdit()));
    // The arrow keys are sent to the search field and still move the highlight, so the cashier
    // need not leave the field to choose.
    QTest::keyClick(dialog->searchEdit(), Qt::Key_Down);
    QTest::keyClick(dialog->searchEdit(), Qt::Key_Down);
    QCOMPARE(dialog->highlightedIndex(), 2);
    // a query that only the SKU matches keeps the variant, and typing resets the highlight
    QTest::keyClicks(dialog->searchEdit(), "sku-6");
    // "sku-6" appears in no name and differs in case from the SKU, yet one variant stays. The
    // highlight has to go back from 2, since that index no longer exists in a list of one.
    QCOMPARE(int(dialog->filteredVariants().size()), 1);
    QCOMPARE(dialog->highlightedIndex(), 0);
    // Selecting all makes "oolong" replace the old query and not extend it.
    dialog->searchEdit()->selectAll();
    QTest::keyClicks(dialog->searchEdit(), "oolong");
    QVERIFY(dialog->tiles().isEmpty());
    QCOMPARE(dialog->emptyLabel()->text(), QStringLiteral("No variants match your search"));
    // With no tile there is no highlighted variant, so Enter must neither add anything nor close
    // the dialog.
    QTest::keyClick(dialog->searchEdit(), Qt::Key_Return);  // nothing to add
    settle();
    QVERIFY(!isClosed(route));
    QVERIFY(controller.cartItems().isEmpty());
    // The clear button is an action inside the line edit, so it is looked up as a child of the
    // field.
    auto* clear = dialog->searchEdit()->findChild<QAction*>(QStringLiteral("variant_search_clear"));
    QVERIFY(clear && clear->isVisible());
    clear->trigger();
    QCOMPARE(dialog->tiles().size(), 7);
    QCOMPARE(dialog->highlightedIndex(), 0);
    // Clearing keeps the focus in the field, so the next query can be typed without a click.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->searchEdit()));
    // Escape closes from within the search field and adds nothing. The field is empty at this
    // point, so this does not show what Escape does while a query is typed.
    QTest::keyClick(dialog->searchEdit(), Qt::Key_Escape);
    QTRY_VERIFY(isClosed(route));
    QVERIFY(controller.cartItems().isEmpty());
  }

  void addingFliesOnlyToAShownCartButton() {
    OverlayTestWindow window;
    CounterController controller;
    auto* cartButton = new QWidget(window.window.get());
    // The button lies near the right edge of the 1366 px window, in the 560 px that the dialog
    // leaves free, and it must be visible for the flight to start.
    cartButton->setGeometry(1300, 10, 40, 40);
    cartButton->show();
    CounterVariantPickerHooks hooks;
    // The hook is a function that returns the button when asked, not a stored widget.
    hooks.cartButton = [cartButton] { return cartButton; };
    QPointer<OverlayRoute> route =
        CounterVariantDialog::open(window.window.get(), &controller, variantPickerProduct(3), hooks);
    settle(5);
    // The number in the object name counts from 0, so "variant_add_2" belongs to the third
    // variant, id 103.
    auto* add = dialogIn(route)->findChild<QWidget*>(QStringLiteral("variant_add_2"));
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(controller.cartItems().first().variant->id.toText(), QStringLiteral("103"));
    // The bump is waited for, because it may come after the dialog has closed and the item has
    // been added.
    QTRY_COMPARE(controller.cartBump(), 1);

    // the embedded form has its host's close and no cart button on screen: no flight
    bool closed = false;
    // The embedded dialog is created directly, without a route, so it reports closing through the
    // callback; the empty hooks give it no cart button.
    auto* embedded = new CounterVariantDialog(variantPickerProduct(3), &controller, true, [&closed] { closed = true; },
                                              {}, window.window.get());
    // No overlay places this form, so the host has to set its size and show it.
    embedded->setGeometry(20, 20, 520, 420);
    embedded->show();
    settle(5);
    // The first variant has a stock of 0 and is added all the same. It differs from the 103 added
    // before, so the cart now has two lines.
    QTest::mouseClick(embedded->tiles().at(0), Qt::LeftButton);
    QVERIFY(closed);
    QCOMPARE(controller.cartItems().size(), 2);
    // 120 ms is three times the flight time, so a flight started by mistake would have ended and
    // raised the bump.
    QTest::qWait(120);
    QCOMPARE(controller.cartBump(), 1);
    QVERIFY(window.host()->findChildren<FlyingItem*>().isEmpty());
    // Deleted by hand because its callback writes to the local `closed` and it holds a pointer to
    // the controller, which is destroyed before the window that owns the dialog.
    delete embedded;
  }

  void phoneSheetAddsOnTapAndNotOnInfo() {
    OverlayTestWindow window(QSize(390, 844));
    CounterController controller;
    // A product without variants opens no sheet, so open can return null and callers must allow
    // for it.
    QVERIFY(!CounterVariantSheet::open(window.window.get(), &controller, variantPickerProduct(0)));
    QPointer<OverlayRoute> route = CounterVariantSheet::open(window.window.get(), &controller, variantPickerProduct(3));
    settle(5);
    auto* sheet = route->findChild<CounterVariantSheet*>();
    QVERIFY(sheet);
    QCOMPARE(sheet->tiles().size(), 3);
    // The info button belongs to a variant's tile, where a tap elsewhere adds to the cart; its
    // click must not count as a tap on the tile.
    auto* info = sheet->findChild<QToolButton*>(QStringLiteral("variant_info_1"));
    QTest::mouseClick(info, Qt::LeftButton);
    settle(5);
    QVERIFY(controller.cartItems().isEmpty());
    QVERIFY(window.topRoute() != route.data());  // the details opened above the sheet
    // The details lie above the sheet and have to go first, or they would be in the way of the
    // next tap.
    window.topRoute()->close({});
    settle(5);
    QTest::mouseClick(sheet->tiles().at(1), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(controller.cartItems().first().variant->id.toText(), QStringLiteral("102"));
  }

  void unitPickerListsUnitsAndReturnsTheChoice() {
    const Json box{{"id", 50},
                   {"unit_conversion", Json{{"conversion_quantity", 12},
                                            {"unit", Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "box"}}},
                                            {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}},
                   {"unit_price", Json{{"price", 500}}}};
    // The pack has neither an abbreviation nor a unit price, so its row has to use the base price
    // and say so, while the box has its own 500.
    const Json pack{{"id", 51},
                    {"unit_conversion", Json{{"conversion_quantity", 6},
                                             {"unit", Json{{"id", 3}, {"name", "Pack"}}},
                                             {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}};
    const Variant variant = Variant::fromJson(Json{{"id", 31}, {"name", "Green"}, {"price", 45}, {"wholesale_price", 40},
                                                   {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pcs"}}},
                                                   {"variant_units", Json::array({box, pack})}});
    const Product product = Product::fromJson(Json{{"id", 9}, {"name", "Tea"}});
    // The line already has the box selected; the test looks for that row in bold.
    CartItem line(product, variant, {.quantity = 1, .specialUnitPrice = std::nullopt,
                                     .selectedUnit = VariantUnit::fromJson(box)});
    QCOMPARE(cartLineUnitLabel(line), QStringLiteral("box"));

    OverlayTestWindow window;
    // The last argument asks for wholesale prices, which is why the base row shows 40 and not 45.
    QPointer<OverlayRoute> route = CounterCartUnitPicker::open(window.window.get(), line, true);
    settle(5);
    auto* picker = route->findChild<CounterCartUnitPicker*>();
    QVERIFY(picker);
    QVERIFY(route->content()->width() <= CounterCartUnitPicker::dialogMaxWidth);
    // The base unit comes first, then the variant units in their given order: 0 is the piece, 1
    // the box, 2 the pack.
    QCOMPARE(picker->optionRows().size(), 3);
    // A missing label gives an empty text, so the check on the box's sub-label passes whether the
    // label is absent or blank.
    auto texts = [](QWidget* row, const char* name) {
      auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
      return label ? label->text() : QString();
    };
    QCOMPARE(texts(picker->optionRows().at(0), "label"), QStringLiteral("Piece"));
    QCOMPARE(texts(picker->optionRows().at(0), "sub_label"), QStringLiteral("Base unit"));
    // Only the end of the text is compared, so the currency sign in front does not matter.
    QVERIFY(texts(picker->optionRows().at(0), "price").endsWith(QStringLiteral("40.00")));  // wholesale base
    QCOMPARE(texts(picker->optionRows().at(1), "label"), QStringLiteral("Box (12 Piece)"));
    QVERIFY(texts(picker->optionRows().at(1), "sub_label").isEmpty());
    QVERIFY(texts(picker->optionRows().at(1), "price").endsWith(QStringLiteral("500.00")));
    QCOMPARE(texts(picker->optionRows().at(2), "sub_label"), QStringLiteral("No price set — uses the base price"));
    QVERIFY(texts(picker->optionRows().at(2), "price").endsWith(QStringLiteral("40.00")));
    QCOMPARE(picker->optionRows().at(1)->findChild<QLabel*>(QStringLiteral("label"))->font().bold(), true);

    QTest::mouseClick(picker->optionRows().at(2), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    // The choice comes back as the route's result, so it is read from there once the route has
    // closed.
    const auto chosen = overlayValue<VariantUnit>(route->result());
    QVERIFY(chosen);
    QCOMPARE(chosen->id.toText(), QStringLiteral("51"));

    // the base row gives the base marker, on a phone in a sheet
    window.resize(QSize(390, 844));
    route = CounterCartUnitPicker::open(window.window.get(), line, false);
    settle(5);
    picker = route->findChild<CounterCartUnitPicker*>();
    QTest::mouseClick(picker->optionRows().at(0), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    // Choosing the base unit returns a VariantUnit too, a marker that isBaseUnit recognises. A
    // caller has to test for it before treating the result as one of the variant's units.
    QVERIFY(CounterCartUnitPicker::isBaseUnit(overlayValue<VariantUnit>(route->result()).value()));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstCounterVariantPicker)
#include "tst_counter_variant_picker.moc"
