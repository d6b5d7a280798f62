// Adding a supply against the fake server at store 5: the lookup chain's cases as one table (the
// exact request sequence and the defaults chosen), a failed lookup, the dialog's save (the body,
// true, "Failed to create supply", a false answer, one request for two presses, the required
// pickers before the lookups end), its server-searching pickers with the older answer dropped, the
// three quick adds (bodies, the record appended and chosen), and the page's layouts, required
// messages and its close with true under the router.
#include "screens/admin/supplies/add_supply/add_supply_form.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "screens/admin/supplies/add_supply/add_supply_quick_forms.h"
#include "support/await_task.h"
#include "supplies_test_env.h"
#include "test_registry.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

// The tests run the add-supply code against a fake server that answers with prepared JSON and
// records what was asked. Each one registers the replies first, then starts the bare lookup task,
// the dialog or the routed page, waits for loading to end, and compares recorded requests, toasts
// and form state. The server, the sign-in and the toast history are set up anew for each test, and
// a route registered again replaces its earlier answer. The declaration below lets Json travel in
// a QVariant, which the data tables need for their Json columns.
Q_DECLARE_METATYPE(Json)

namespace {

// Keeps the order given, which matters because some cases depend on which entry comes first. An
// empty list of entries gives an empty array, not null.
Json addSupplyTestList(std::initializer_list<std::pair<int, const char*>> entries) {
  Json list = Json::array();
  for (const auto& [id, name] : entries) list.push_back(Json{{"id", id}, {"name", name}});
  return list;
}

// The text an empty picker shows: the desktop select's hint or the phone box's placeholder.
QString addSupplyPickerHint(QWidget* picker) {
  if (auto* select = picker->findChild<FormSearchSelectBase*>()) return select->hint();
  if (auto* box = picker->findChild<SearchPickerField*>()) return box->placeholder();
  return QStringLiteral("(no picker control)");
}

// The body expected of a paged lookup, where only the keyword differs between calls. Callers
// compare dumps, so a number sent as text would fail as well.
Json addSupplyLookupBody(const char* keyword) {
  return Json{{"keyword", keyword}, {"page", 1}, {"limit", 100}, {"sort_by", "name"}, {"order_by", "ASC"},
              {"filters", Json::object()}};
}

// Searches the whole history since the last clear, so a check that a message is absent means
// something only after Toaster::clearHistory().
bool addSupplyToasted(const QString& text) {
  for (const Toaster::Toast& toast : Toaster::history())
    if (toast.message == text) return true;
  return false;
}

// The frame's submit button ("form_submit").
QWidget* addSupplySubmit(QWidget* frame) { return frame->findChild<QWidget*>(QStringLiteral("form_submit")); }

// Tells "nothing chosen" from "chosen but unnamed": the first gives "-", the second an empty
// string.
template <typename T>
QString addSupplyChoice(const std::optional<T>& option) {
  return option ? option->name.value_or(QString()) : QStringLiteral("-");
}

}  // namespace

class TstAddSupply : public SuppliesTest {
  Q_OBJECT

 private slots:
  // The environment comes first because signing in uses it. The toast history is static and would
  // otherwise carry messages over from the test before.
  void init() {
    QVERIFY(startInventoryEnv());
    signInAs(QStringLiteral("admin"));
    Toaster::clearHistory();
    Toaster::receiveUserMessages();
  }
  // The window goes first, so that no open dialog outlives the environment it was opened in.
  void cleanup() {
    _window.reset();
    stopInventoryEnv();
  }

  // The first six columns are the answers of the lookup routes, and `dialog` is the flag handed to
  // the loader. `requests` is the complete sequence expected, so an extra request fails a row just
  // as a missing one does. `chosen` joins the category, brand and unit names with "|".
  void lookupChain_data() {
    QTest::addColumn<Json>("storeCategories");
    QTest::addColumn<Json>("companyCategories");
    QTest::addColumn<Json>("storeBrands");
    QTest::addColumn<Json>("noBrandLookup");
    QTest::addColumn<Json>("naLookup");
    QTest::addColumn<Json>("units");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("chosen");

    const Json none = Json::array();
    // Two units, so the rows also show that the first one served becomes the default.
    const Json kg = addSupplyTestList({{1, "kg"}, {2, "g"}});
    // Every row starts with these three requests; what a row adds to them are the fallbacks it
    // sets off.
    const QStringList three{"POST categories/search", "POST brands/search", "POST units/search"};
    // Matching ignores case and outer spaces, but the record keeps its name as served: "
    // INGREDIENTS " is found and shows up unchanged in `chosen`.
    QTest::newRow("the store has both, any case and spaces")
        << addSupplyTestList({{8, "Dairy"}, {9, "  INGREDIENTS "}}) << none << addSupplyTestList({{2, "No Brand"}}) << none
        << none << kg << true << three << "  INGREDIENTS |No Brand|kg";
    // Spices stands first in the company's answer, so taking the first entry instead of the
    // matching one would fail here. The match has id 31, the same id the create reply carries,
    // which lets one link check serve both this row and the next.
    QTest::newRow("only the company has Ingredients")
        << none << addSupplyTestList({{5, "Spices"}, {31, "ingredients"}}) << addSupplyTestList({{2, "no brand"}})
        << none << none << kg << true
        << three + QStringList{"POST categories/lookup", "POST storage-categories"} << "ingredients|no brand|kg";
    // The company lookup comes back empty, so the category is created and then linked, in that
    // order, since the link needs the new id.
    QTest::newRow("neither has it: created and linked")
        << none << none << addSupplyTestList({{2, "No Brand"}}) << none << none << kg << false
        << three + QStringList{"POST categories/lookup", "POST setup/categories", "POST storage-categories"}
        << "Ingredients|No Brand|kg";
    // " n/a " counts as a brand default, which spares the brand lookups. An empty unit list leaves
    // the unit unchosen and creates nothing.
    QTest::newRow("a store brand n/a, no unit")
        << addSupplyTestList({{9, "Ingredients"}}) << none << addSupplyTestList({{2, " n/a "}, {3, "Acme"}}) << none
        << none << none << true << three << "Ingredients| n/a |-";
    // The preference goes by name, not position: N/A is first in the list, yet No Brand is chosen.
    QTest::newRow("No Brand wins over an earlier N/A")
        << addSupplyTestList({{9, "Ingredients"}}) << none << addSupplyTestList({{3, "N/A"}, {2, "No Brand"}}) << none
        << none << kg << true << three << "Ingredients|No Brand|kg";
    // "No Brands" is close but no match, so the answer to the first lookup is passed over and a
    // second one asks for N/A.
    QTest::newRow("dialog: N/A found company-wide")
        << addSupplyTestList({{9, "Ingredients"}}) << none << addSupplyTestList({{3, "Acme"}}) << addSupplyTestList({{4, "No Brands"}})
        << addSupplyTestList({{7, "N/A"}}) << kg << true
        << three + QStringList{"POST brands/lookup", "POST brands/lookup"} << "Ingredients|N/A|kg";
    QTest::newRow("dialog: nothing company-wide either")
        << addSupplyTestList({{9, "Ingredients"}}) << none << none << none << none << kg << true
        << three + QStringList{"POST brands/lookup", "POST brands/lookup", "POST setup/brands"} << "Ingredients|No Brand|kg";
    // The lookup is ready to answer with No Brand, id 7, but with `dialog` false it must not be
    // asked. The chosen name would be the same either way; only the request sequence shows the
    // difference.
    QTest::newRow("page: creates at once")
        << addSupplyTestList({{9, "Ingredients"}}) << none << none << addSupplyTestList({{7, "No Brand"}}) << none << kg
        << false << three + QStringList{"POST setup/brands"} << "Ingredients|No Brand|kg";
  }
  void lookupChain() {
    QFETCH(Json, storeCategories);
    QFETCH(Json, companyCategories);
    QFETCH(Json, storeBrands);
    QFETCH(Json, noBrandLookup);
    QFETCH(Json, naLookup);
    QFETCH(Json, units);
    QFETCH(bool, dialog);
    QFETCH(QStringList, requests);
    QFETCH(QString, chosen);
    serveLookups(storeCategories, companyCategories, storeBrands, noBrandLookup, naLookup, units);
    QObject context;
    const auto outcome = awaitTask(loadAddSupplyLookups(&context, dialog));
    // Must hold before outcome.value is dereferenced below.
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(suppliesRequestLine(*_server), requests);
    const AddSupplyLookups& found = *outcome.value;
    QCOMPARE(addSupplyChoice(found.category) + u'|' + addSupplyChoice(found.brand) + u'|' + addSupplyChoice(found.unit),
             chosen);
    // Checks the body of whichever routes this row reached. "brands/lookup" is left out because it
    // is asked with two different keywords, which are checked by position further down.
    for (const RecordedRequest& r : _server->requests()) {
      if (r.path.endsWith("categories/search") || r.path.endsWith("brands/search")) QCOMPARE(r.body, QByteArray("{}"));
      if (r.path.endsWith("units/search")) QCOMPARE(r.json().dump(), addSupplyLookupBody("").dump());
      if (r.path.endsWith("categories/lookup")) QCOMPARE(r.json().dump(), addSupplyLookupBody("Ingredients").dump());
      if (r.path.endsWith("setup/categories")) QCOMPARE(r.body, QByteArray(R"({"name":"Ingredients"})"));
      if (r.path.endsWith("setup/brands")) QCOMPARE(r.body, QByteArray(R"({"name":"No Brand"})"));
    }
    // The found or created defaults join their lists; a category from outside is linked.
    if (requests.contains(QStringLiteral("POST storage-categories"))) {
      // Only the linked category joins the list. In the company row two categories were served,
      // Spices and ingredients, yet the store's empty list grows to one.
      QCOMPARE(found.categories.size(), storeCategories.size() + 1);
      // suppliesRequestLine gives one entry per recorded request, so an index in `requests` is
      // also an index in the server's record: 4 when the company had the category, 5 when it was
      // created first.
      const QByteArray link = _server->requests().at(requests.indexOf(QStringLiteral("POST storage-categories"))).body;
      QCOMPARE(link, QByteArray(R"({"category_id":31})"));
    }
    // A default found among the store's own brands must not be appended again: with " n/a " and
    // Acme served, the list stays at two.
    if (!storeBrands.empty() && !requests.contains(QStringLiteral("POST brands/lookup")) &&
        !requests.contains(QStringLiteral("POST setup/brands")))
      QCOMPARE(found.brands.size(), storeBrands.size());
    if (requests.contains(QStringLiteral("POST brands/lookup"))) {
      // Positions 3 and 4 follow the three opening requests. This holds because the rows with
      // brand lookups also serve a store category; a row lacking both would put category requests
      // in between.
      QCOMPARE(_server->requests().at(3).json().dump(), addSupplyLookupBody("No Brand").dump());
      QCOMPARE(_server->requests().at(4).json().dump(), addSupplyLookupBody("N/A").dump());
    }
  }

  // A failed link is ignored; a failed list ends the form's loading with empty, unchosen pickers.
  void failuresWhileLoading() {
    serveLookups(Json::array(), addSupplyTestList({{31, "Ingredients"}}), addSupplyTestList({{2, "No Brand"}}),
                 Json::array(), Json::array(), addSupplyTestList({{1, "kg"}}));
    // Replaces the link reply that serveLookups has just registered, so the order of these two
    // calls matters.
    _server->on("POST", kSuppliesTestPrefix + "storage-categories").reply(500, Json{{"message", "Link refused"}});
    QObject context;
    const auto linked = awaitTask(loadAddSupplyLookups(&context, true));
    QVERIFY(linked.finished && !linked.error);
    // The category stays the default although linking it failed; the user learns of the failure
    // only through the toast.
    QCOMPARE(addSupplyChoice(linked.value->category), QStringLiteral("Ingredients"));
    QVERIFY(addSupplyToasted(QStringLiteral("Link refused")));

    // Only the brands fail, yet the checks below expect all three lists and choices to be empty:
    // the form takes the lookups as a whole or not at all.
    _server->on("POST", kSuppliesTestPrefix + "brands/search").reply(500, Json{{"message", "Brands down"}});
    AddSupplyDialog* dialog = openDialog();
    QTRY_VERIFY(!dialog->form()->isLoading());
    QVERIFY(dialog->form()->lookups().categories.isEmpty() && dialog->form()->lookups().units.isEmpty());
    QVERIFY(!dialog->form()->lookups().category && !dialog->form()->lookups().brand && !dialog->form()->lookups().unit);
    QVERIFY(!dialog->form()->unitPicker()->value());
    // The empty pickers say the lists failed, not that the store has none.
    QCOMPARE(addSupplyPickerHint(dialog->form()->unitPicker()), QStringLiteral("Failed to load units"));
    QCOMPARE(addSupplyPickerHint(dialog->form()->brandPicker()), QStringLiteral("Failed to load brands"));
    QCOMPARE(addSupplyPickerHint(dialog->form()->categoryPicker()), QStringLiteral("Failed to load categories"));

    // Without a store nothing is asked and the form says why.
    _window.reset();
    // The history and the requests are cleared after the old window is gone, so what is found
    // below belongs to the dialog opened without a store.
    Toaster::clearHistory();
    _server->clearRequests();
    _env->auth().clearSelectedStore();
    dialog = openDialog();
    QTRY_VERIFY(!dialog->form()->isLoading());
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(addSupplyToasted(QStringLiteral("No store selected")));
  }

  // The create reply gives the category id as the text "31", while the save must send the number
  // 31.
  void dialogSavesTheTrimmedNameAndTheThreeIds() {
    serveLookups(Json::array(), Json::array(), addSupplyTestList({{2, " n/a "}}), Json::array(), Json::array(),
                 addSupplyTestList({{1, "kg"}}));
    _server->on("POST", kSuppliesTestPrefix + "setup/categories")
        .reply(200, Json{{"message", "Category created"}, {"data", Json{{"category", Json{{"id", "31"}, {"name", "Ingredients"}}}}}});
    _server->on("POST", kSuppliesTestPrefix + "products").reply(200, Json{{"message", "Supply created"}, {"data", Json::object()}});
    // The outer optional is empty while the dialog is open; the inner one is what it closed with,
    // which can itself be empty.
    std::optional<std::optional<bool>> answer;
    AddSupplyDialog* dialog = openDialog(&answer);
    QCOMPARE(dialog->objectName(), QStringLiteral("add_supply_dialog"));
    // Saving before the lookups end fails the required pickers.
    dialog->form()->nameField()->setText(QStringLiteral(" Flour "));
    // Submits directly while the lookups are still running. The required pickers are empty then,
    // so no "products" request may follow, neither now nor once loading has ended.
    runDetached(dialog->form()->_submit(), QStringLiteral("test"));
    QTest::qWait(20);
    QTRY_VERIFY(!dialog->form()->isLoading());
    QCOMPARE(_server->hits("POST", kSuppliesTestPrefix + "products"), 0);
    // The same list shows that " n/a " was accepted as the store's brand, as no brand lookup or
    // creation appears.
    QCOMPARE(suppliesRequestLine(*_server),
             (QStringList{"POST categories/search", "POST brands/search", "POST units/search", "POST categories/lookup",
                          "POST setup/categories", "POST storage-categories"}));
    QTest::qWait(30);
    QCOMPARE(dialog->form()->brandPicker()->value()->name.value_or(QString()), QStringLiteral(" n/a "));
    QCOMPARE(addSupplyPickerHint(dialog->form()->unitPicker()), QStringLiteral("Select unit"));

    QTest::mouseClick(addSupplySubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, std::optional<bool>(true));
    // The name is trimmed, and the untouched description is left out of the body rather than sent
    // empty.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Flour","category_id":31,"brand_id":2,"unit_id":1})"));
    QVERIFY(addSupplyToasted(QStringLiteral("Supply created")));
  }

  void aFailedOrRefusedSaveKeepsTheForm() {
    serveLookups(addSupplyTestList({{9, "Ingredients"}}), Json::array(), addSupplyTestList({{2, "No Brand"}}),
                 Json::array(), Json::array(), addSupplyTestList({{1, "kg"}}));
    // The delay keeps the save in flight long enough to look at the busy state after 20 ms and to
    // submit a second time.
    _server->on("POST", kSuppliesTestPrefix + "products").reply(500, Json{{"message", "Name taken"}}).delay(std::chrono::milliseconds(200));
    std::optional<std::optional<bool>> answer;
    AddSupplyDialog* dialog = openDialog(&answer);
    QTRY_VERIFY(!dialog->form()->isLoading());
    QTest::qWait(30);
    dialog->form()->nameField()->setText(QStringLiteral("Flour"));
    // A description of spaces alone counts as none: the body compared below has no such key.
    dialog->form()->descriptionField()->setText(QStringLiteral("   "));
    QTest::mouseClick(addSupplySubmit(dialog), Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(dialog->form()->isSaving() && dialog->isBusy());
    runDetached(dialog->form()->_submit(), QStringLiteral("test"));  // a second press while it runs
    QTRY_VERIFY(!dialog->form()->isSaving());
    QCOMPARE(_server->hits("POST", kSuppliesTestPrefix + "products"), 1);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Flour","category_id":9,"brand_id":2,"unit_id":1})"));
    QVERIFY(addSupplyToasted(QStringLiteral("Name taken")));
    QVERIFY(addSupplyToasted(QStringLiteral("Failed to create supply")));
    QVERIFY(!answer.has_value());
    QCOMPARE(dialog->form()->nameField()->text(), QStringLiteral("Flour"));

    // An expired session answers false: open, no word of the form's own.
    Toaster::clearHistory();
    _server->on("POST", kSuppliesTestPrefix + "products").reply(401, Json{{"message", "Unauthenticated"}});
    QTest::mouseClick(addSupplySubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(!dialog->form()->isSaving());
    // An absent toast can't be waited for, so this gives a late one time to appear before the
    // check.
    QTest::qWait(50);
    QVERIFY(!addSupplyToasted(QStringLiteral("Failed to create supply")));
    QVERIFY(!answer.has_value());
  }

  // The dialog's pickers search the server; only the newest answer replaces a list.
  void theDialogsPickersSearchTheServer() {
    serveLookups(addSupplyTestList({{9, "Ingredients"}}), Json::array(), addSupplyTestList({{2, "No Brand"}}),
                 Json::array(), Json::array(), addSupplyTestList({{1, "kg"}}));
    AddSupplyDialog* dialog = openDialog();
    QTRY_VERIFY(!dialog->form()->isLoading());
    AddSupplyForm* form = dialog->form();
    _server->clearRequests();
    // The two replies are told apart by keyword. "k" is held back 300 ms, so the answer to the
    // earlier search arrives after that to the later one.
    _server->on("POST", kSuppliesTestPrefix + "units/search", Json{{"keyword", "k"}})
        .reply(200, suppliesTestPage(addSupplyTestList({{11, "old"}})))
        .delay(std::chrono::milliseconds(300));
    _server->on("POST", kSuppliesTestPrefix + "units/search", Json{{"keyword", "kg"}})
        .reply(200, suppliesTestPage(addSupplyTestList({{12, "kilogram"}})));
    // The task is kept in a variable and not awaited, so both searches are under way together.
    const auto older = form->_fetchUnits(QStringLiteral("k"));
    const auto newer = awaitTask(form->_fetchUnits(QStringLiteral("kg")));
    QCOMPARE(newer.value->size(), 1);
    // Must outlast the 300 ms delay; with a shorter wait the old answer would not be in yet and
    // the check would prove nothing.
    QTest::qWait(450);
    QCOMPARE(form->lookups().units.size(), 1);
    QCOMPARE(form->lookups().units.first().name.value_or(QString()), QStringLiteral("kilogram"));

    awaitTask(form->_fetchBrands(QStringLiteral(" ac")));
    // The keyword goes out as typed, with its leading space, unlike the names in a save.
    QCOMPARE(_server->lastRequest().json().dump(), addSupplyLookupBody(" ac").dump());
    _server->on("POST", kSuppliesTestPrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", addSupplyTestList({{9, "Ingredients"}, {10, "Dairy"}})}}}});
    const auto categories = awaitTask(form->_fetchCategories(QStringLiteral("zz")));
    QCOMPARE(categories.value->size(), 2);  // the whole list whatever is typed
    QCOMPARE(_server->lastRequest().body, QByteArray("{}"));
    QCOMPARE(form->lookups().categories.size(), 2);
  }

  // `first` and `second` are typed into the two fields, and `reply` becomes the "data" of the
  // answer. The category and unit records come wrapped under their own key and the brand record
  // comes bare, so both shapes have to be read.
  void quickAddsAppendAndChoose_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Json>("reply");
    QTest::addColumn<QByteArray>("body");
    // A blank optional field is sent as null, not left out as in the supply's own save.
    QTest::newRow("category, blank description") << "add_category_button" << QByteArray("setup/categories") << " Spices "
                                                 << "  " << Json{{"category", Json{{"id", 40}, {"name", "Spices"}}}}
                                                 << QByteArray(R"({"name":"Spices","description":null})");
    QTest::newRow("brand, tagline") << "add_brand_button" << QByteArray("setup/brands") << "Acme" << " Best "
                                    << Json{{"id", 41}, {"name", "Acme"}} << QByteArray(R"({"name":"Acme","tagline":"Best"})");
    QTest::newRow("unit, both fields") << "add_unit_button" << QByteArray("setup/units") << " Box " << " bx "
                                       << Json{{"unit", Json{{"id", 42}, {"name", "Box"}, {"abbreviation", "bx"}}}}
                                       << QByteArray(R"({"name":"Box","abbreviation":"bx"})");
  }
  void quickAddsAppendAndChoose() {
    QFETCH(QString, button);
    QFETCH(QByteArray, path);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(Json, reply);
    QFETCH(QByteArray, body);
    // One record per list, so a size of two below means that exactly one was appended.
    serveLookups(addSupplyTestList({{9, "Ingredients"}}), Json::array(), addSupplyTestList({{2, "No Brand"}}),
                 Json::array(), Json::array(), addSupplyTestList({{1, "kg"}}));
    _server->on("POST", kSuppliesTestPrefix + path).reply(200, Json{{"message", "Created"}, {"data", reply}});
    AddSupplyDialog* dialog = openDialog();
    QTRY_VERIFY(!dialog->form()->isLoading());
    auto* add = dialog->findChild<QAbstractButton*>(button);
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    ProductQuickAddForm* quick = nullptr;
    // Searched from the window rather than the dialog, so the form is found wherever the overlay
    // places it.
    QTRY_VERIFY((quick = _window->window->findChild<ProductQuickAddForm*>()) != nullptr);
    // Both fields required for a unit, the first only otherwise.
    QTest::mouseClick(addSupplySubmit(quick), Qt::LeftButton);
    // Leaves time for a wrongly sent request to arrive before counting none.
    QTest::qWait(50);
    QCOMPARE(_server->hits("POST", kSuppliesTestPrefix + path), 0);
    quick->field(0)->setText(first);
    quick->field(1)->setText(second);
    QTest::mouseClick(addSupplySubmit(quick), Qt::LeftButton);
    QTRY_VERIFY(_window->window->findChild<ProductQuickAddForm*>() == nullptr);
    QCOMPARE(_server->lastRequest().body, body);
    const AddSupplyLookups& lookups = dialog->form()->lookups();
    if (button == QLatin1String("add_category_button")) {
      QCOMPARE(lookups.categories.size(), 2);
      QCOMPARE(lookups.category->id.toText(), QStringLiteral("40"));
    } else if (button == QLatin1String("add_brand_button")) {
      QCOMPARE(lookups.brands.size(), 2);
      QCOMPARE(lookups.brand->id.toText(), QStringLiteral("41"));
    } else {
      QCOMPARE(lookups.units.size(), 2);
      QCOMPARE(lookups.unit->id.toText(), QStringLiteral("42"));
      // The picker holds the whole new record, abbreviation included, not just its id and name.
      QCOMPARE(dialog->form()->unitPicker()->value()->abbreviation.value_or(QString()), QStringLiteral("bx"));
    }
  }

  // The page: "Submit" in the app bar with desktop chrome, "Save Supply" at the bottom on a phone;
  // required pickers named with their " *"; a creation closes the page with true.
  void thePage() {
    // No units are served, so the page has no default unit and the first submit must fail on that
    // picker alone.
    serveLookups(addSupplyTestList({{9, "Ingredients"}}), Json::array(), addSupplyTestList({{2, "No Brand"}}),
                 Json::array(), Json::array(), Json::array());
    _server->on("POST", kSuppliesTestPrefix + "products").reply(200, Json{{"message", "Supply created"}, {"data", Json::object()}});
    AppRouter router(_env->auth());
    auto page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(router.rootNavigator());
    page->resize(390, 844);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Gives the add page a location to return to, which both closings below are checked against.
    router.go(QStringLiteral("/pos/supplies"));

    // On a phone: the bottom "Save Supply"; without a unit the page refuses, naming the label
    // with its mark.
    AddSupplyScreen* screen = pushAddPage(page.get(), nullptr);
    QVERIFY(screen);
    QCOMPARE(screen->submitAction()->objectName(), QStringLiteral("form_submit"));
    QCOMPARE(static_cast<PrimaryButton*>(screen->submitAction())->label(), QStringLiteral("Save Supply"));
    screen->form()->nameField()->setText(QStringLiteral("Oats"));
    QTest::mouseClick(screen->submitAction(), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(screen->form()->unitPicker()->errorText(), QStringLiteral("Unit * is required"));
    QCOMPARE(_server->hits("POST", kSuppliesTestPrefix + "products"), 0);
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/supplies"));

    // With desktop chrome: "Submit" in the app bar; a creation closes the page with true.
    _server->on("POST", kSuppliesTestPrefix + "units/search")
        .reply(200, suppliesTestPage(addSupplyTestList({{3, "pack"}}), 1, 1, -1, 100));
    // The unit route is answered anew before the second page is pushed, since a page asks for its
    // lookups when it opens. The wait lets the layout follow the new width.
    page->resize(1366, 768);
    QTest::qWait(50);
    std::optional<QVariant> result;
    screen = pushAddPage(page.get(), &result);
    QVERIFY(screen);
    // Polled, because the submit action depends on the layout and may change shortly after the
    // page appears.
    QTRY_COMPARE(screen->submitAction()->objectName(), QStringLiteral("supply_submit_action"));
    QTest::qWait(30);
    screen->form()->nameField()->setText(QStringLiteral(" Oats "));
    QTest::mouseClick(screen->submitAction(), Qt::LeftButton);
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, QVariant(true));
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Oats","category_id":9,"brand_id":2,"unit_id":3})"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/supplies"));
    page.reset();
  }

 private:
  // Registers every route the lookup chain can reach, including the creations, so a test sees an
  // unexpected request in the record rather than as a missing reply. Tests wanting another answer
  // register it after this call.
  void serveLookups(const Json& storeCategories, const Json& companyCategories, const Json& storeBrands,
                    const Json& noBrandLookup, const Json& naLookup, const Json& units) {
    _server->on("POST", kSuppliesTestPrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", storeCategories}}}});
    _server->on("POST", kSuppliesTestPrefix + "brands/search").reply(200, Json{{"data", Json{{"brands", storeBrands}}}});
    // The page limit of 100 matches what the unit lookup asks for; -1 makes the total follow the
    // number of rows.
    _server->on("POST", kSuppliesTestPrefix + "units/search").reply(200, suppliesTestPage(units, 1, 1, -1, 100));
    _server->on("POST", kSuppliesTestPrefix + "categories/lookup").reply(200, suppliesTestPage(companyCategories));
    _server->on("POST", kSuppliesTestPrefix + "setup/categories")
        .reply(200, Json{{"message", "Category created"}, {"data", Json{{"category", Json{{"id", 31}, {"name", "Ingredients"}}}}}});
    _server->on("POST", kSuppliesTestPrefix + "storage-categories").reply(200, Json{{"data", Json::object()}});
    // One path with two answers, picked by the keyword in the body, so the No Brand and N/A
    // searches can differ within a row.
    _server->on("POST", kSuppliesTestPrefix + "brands/lookup", Json{{"keyword", "No Brand"}})
        .reply(200, suppliesTestPage(noBrandLookup));
    _server->on("POST", kSuppliesTestPrefix + "brands/lookup", Json{{"keyword", "N/A"}}).reply(200, suppliesTestPage(naLookup));
    _server->on("POST", kSuppliesTestPrefix + "setup/brands")
        .reply(200, Json{{"message", "Brand created"}, {"data", Json{{"brand", Json{{"id", 40}, {"name", "No Brand"}}}}}});
  }

  // Pushes "/pos/supplies/add" and waits for its lookups; `result` receives what it closes with.
  AddSupplyScreen* pushAddPage(QWidget* page, std::optional<QVariant>* result) {
    // The lambda captures nothing and takes its pointers as parameters, which are copied into the
    // coroutine's frame; captures would dangle once the temporary lambda is gone. `result` must
    // outlive the page, because it is written only when the page closes.
    runDetached(
        [](QWidget* context, std::optional<QVariant>* into) -> QCoro::Task<void> {
          const QVariant answer = co_await pushPos(context, QStringLiteral("/pos/supplies/add"));
          if (into) *into = answer;
        }(page, result),
        QStringLiteral("test"));
    // Stays null if no such screen appears before the wait times out, which is why callers verify
    // it.
    AddSupplyScreen* screen = nullptr;
    QTest::qWaitFor([&] { return (screen = page->findChild<AddSupplyScreen*>()) != nullptr && screen->isVisible(); });
    if (screen) QTest::qWaitFor([&] { return !screen->form()->isLoading(); });
    return screen;
  }

  // The dialog over a shown 1366 × 768 window; `answer` receives what it closes with.
  AddSupplyDialog* openDialog(std::optional<std::optional<bool>>* answer = nullptr) {
    // Kept in a member so the window outlives this call. Assigning it also destroys the window of
    // an earlier dialog in the same test.
    _window = std::make_unique<OverlayTestWindow>();
    runDetached(
        [](QWidget* context, std::optional<std::optional<bool>>* into) -> QCoro::Task<void> {
          const std::optional<bool> result = co_await AddSupplyDialog::show(context);
          if (into) *into = result;
        }(_window->window.get(), answer),
        QStringLiteral("test"));
    AddSupplyDialog* dialog = nullptr;
    // Waits only until the dialog exists, not for its lookups as pushAddPage does, so a test can
    // act while they are still loading.
    QTest::qWaitFor([&] { return (dialog = _window->window->findChild<AddSupplyDialog*>()) != nullptr; });
    return dialog;
  }
};

TAVORO_TEST_MAIN(TstAddSupply)
#include "tst_add_supply.moc"
