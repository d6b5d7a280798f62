// The reference-data forms against the fake backend: the validators as tables; each form's
// title, save label, width, identifiers and the body exactly as sent (trimmed, blank optional
// text as null with its key kept); adding reloads the kind's first page, editing replaces the
// record in the controller's list; one request for a double save; a failed save keeps the form.
// The conversion form: unit labels, the local unit search and the server only without units,
// the preview as typed, and the quantity of an edited record.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>
#include <vector>

#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/setup_forms.h"
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"
#include "setup_widgets_test_env.h"
#include "test_registry.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// What a form handed back, as "id|name" ("" for none).
template <typename T>
QString setupFormResultOf(const std::optional<T>& record) {
  // No record gives an empty string, while a record always gives at least the bar, so a nameless
  // record 5 reads "5|" and cannot be taken for a closed form.
  if (!record) return QString();
  return productSetupIdText(*record) + QLatin1Char('|') + record->name.value_or(QString());
}

// The initial record is taken by value because a coroutine outlives the call that starts it and a
// reference could dangle. The context and controller are plain pointers, so the caller must keep
// both alive until the form closes.
template <typename T, typename Form>
QCoro::Task<QString> setupOpenForm(QWidget* context, ProductSetupController* controller, std::optional<T> initial) {
  co_return setupFormResultOf(co_await Form::show(context, controller, std::move(initial)));
}

// One row per text form, holding all that differs between the forms. The add and edit tests run
// the same steps on each row, so a new form of this kind needs only another entry in
// setupFormCases().
struct SetupFormCase {
  const char* name;
  // Opens the form; with `edit` the record {"id": 5, "name": "Old", …}.
  std::function<QCoro::Task<QString>(QWidget*, ProductSetupController*, bool edit)> open;
  // Path given to setupPath(). The tests append "/search" for the reload and "/5" for the edited
  // record.
  const char* piece;
  // Key under "data" that holds the record in a reply. It is separate from the path since the two
  // differ: "/variant-types" answers with "variant_type".
  const char* replyKey;
  QString addTitle, editTitle, addSave;
  int width;
  // Entry i is typed into field(i), so the order must follow the form's fields and the list must
  // not be longer than they are.
  QStringList typed;  // per field
  Json body;          // what the save sends
  // The first listed name in the controller after an edit.
  std::function<QString(ProductSetupController&)> firstName;
  // Fills the controller's list before an edit, so that there is a listed record 5 to replace.
  std::function<void(ProductSetupController&)> seed;
};

// Hides the record and dialog types behind one function signature, which lets forms of different
// types share a table.
template <typename T, typename Form>
std::function<QCoro::Task<QString>(QWidget*, ProductSetupController*, bool)> setupFormOpener(Json editRecord) {
  // The JSON is captured by copy because the returned function runs long after this call has
  // ended. The record is built anew at each opening, and only for an edit; otherwise the empty
  // optional opens the add form.
  return [editRecord](QWidget* context, ProductSetupController* controller, bool edit) {
    std::optional<T> initial;
    if (edit) initial = T::fromJson(editRecord);
    return setupOpenForm<T, Form>(context, controller, initial);
  };
}

template <typename T>
void setupSeedList(ProductSetupController& controller, const Json& record) {
  // The edited record must come first, since firstName reads the first entry of the list. The
  // record with id 6 gives the list a second entry that the edit does not concern.
  controller.listOf<T>().setItems({T::fromJson(record), T::fromJson(Json{{"id", 6}, {"name", "Other"}})});
}

// Builds the table anew at each call, always in the same order. In each row the body is what the
// typed texts must turn into: for the brand, " Acme " is sent as "Acme" and the blank tagline as
// null. The variant type also sends is_default as false, because the add test never touches its
// switch.
std::vector<SetupFormCase> setupFormCases() {
  const Json brand{{"id", 5}, {"name", "Old"}, {"tagline", "Was"}};
  const Json category{{"id", 5}, {"name", "Old"}, {"description", "Was"}};
  const Json unit{{"id", 5}, {"name", "Old"}, {"abbreviation", "o"}};
  // The default flag is on here, unlike in a new variant type, so an edit starts with the switch
  // on.
  const Json type{{"id", 5}, {"name", "Old"}, {"default_value", "M"}, {"is_default", true}};
  return {
      {"brand", setupFormOpener<Brand, BrandFormDialog>(brand), "/brands", "brand", "Add Brand", "Edit Brand",
       "Add Brand", 520, {" Acme ", "   "}, Json{{"name", "Acme"}, {"tagline", nullptr}},
       [](ProductSetupController& c) { return c.brands().first().name.value_or(QString()); },
       [brand](ProductSetupController& c) { setupSeedList<Brand>(c, brand); }},
      {"category", setupFormOpener<Category, CategoryFormDialog>(category), "/categories", "category", "Add Category",
       "Edit Category", "Add Category", 520, {"Snacks", " Chips "}, Json{{"name", "Snacks"}, {"description", "Chips"}},
       [](ProductSetupController& c) { return c.categories().first().name.value_or(QString()); },
       [category](ProductSetupController& c) { setupSeedList<Category>(c, category); }},
      {"unit", setupFormOpener<Unit, UnitFormDialog>(unit), "/units", "unit", "Add Unit", "Edit Unit", "Add Unit", 560,
       {"Kilogram", "  kg  "}, Json{{"name", "Kilogram"}, {"abbreviation", "kg"}},
       [](ProductSetupController& c) { return c.units().first().name.value_or(QString()); },
       [unit](ProductSetupController& c) { setupSeedList<Unit>(c, unit); }},
      {"variant type", setupFormOpener<VariantType, VariantTypeFormDialog>(type), "/variant-types", "variant_type",
       "Add Variant Type", "Edit Variant Type", "Add Variant Type", 600, {"Size", "Medium", " "},
       Json{{"name", "Size"}, {"default_value", "Medium"}, {"description", nullptr}, {"is_default", false}},
       [](ProductSetupController& c) { return c.variantTypes().first().name.value_or(QString()); },
       [type](ProductSetupController& c) { setupSeedList<VariantType>(c, type); }},
  };
}

// Shared by the add and edit tests. A row carries only its index, which QTest can store without a
// metatype, and the test looks the case up again with setupFormCases()[row].
void setupFormRows() {
  QTest::addColumn<int>("row");
  const auto cases = setupFormCases();
  for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[i].name) << i;
}

// Looks only inside the topmost route and gives null when no route is open or it holds no dialog
// of that type. The default type is the one the four text forms are reached through; name a
// derived form to use its own members, such as the variant type's switch.
template <typename Form = SetupTextFormDialog>
Form* setupOpenedForm(OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  return route ? route->findChild<Form*>() : nullptr;
}

// Types through key events, so the form reacts as it would to a user. The old text is cleared
// first, which makes the typed text replace a prefilled one instead of extending it.
void setupTypeInto(FormInput* field, const QString& text) {
  field->editor()->setFocus();
  // A null lineEdit() means that the field is a multi-line one, and its text edit is used instead.
  if (QLineEdit* line = field->lineEdit()) {
    line->clear();
    QTest::keyClicks(line, text);
  } else {
    field->textEdit()->clear();
    QTest::keyClicks(field->textEdit(), text);
  }
}

// Finds the button by object name, which does not change between adding and editing as its text
// does.
QAbstractButton* setupSubmitOf(QWidget* form) {
  return form->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
}

// Matches a whole text in the list, so a title that is only part of a longer label does not count.
bool setupShowsText(QWidget* root, const QString& text) { return setupTextsUnder(root).contains(text); }

// A null pointer leaves the key out of the JSON, whereas a blank string is sent as it is. The
// tests need both, since a missing and a blank name are separate cases for the label.
Unit setupUnit(int id, const char* name, const char* abbreviation) {
  Json json{{"id", id}};
  if (name) json["name"] = name;
  if (abbreviation) json["abbreviation"] = abbreviation;
  return Unit::fromJson(json);
}

}  // namespace

// The validators and label helpers are called directly. The form tests mostly follow one path: set
// the backend's reply, open the form as a captured task, drive it by keys and clicks, then check
// the requests sent and the outcome. The form's task ends only when the form closes, so
// outcome.finished also tells whether it is still open.
class TstSetupForms : public QObject {
  Q_OBJECT

 private slots:
  void abbreviationRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "   " << "Abbreviation is required";
    QTest::newRow("20") << QString(20, 'a') << "";
    // Twenty-four characters are typed, yet only the 20 left after trimming count, so this passes
    // while 21 letters fail.
    QTest::newRow("20 with spaces around") << "  " + QString(20, 'a') + "  " << "";
    QTest::newRow("21") << QString(21, 'a') << "Abbreviation must not exceed 20 characters";
  }
  void abbreviationRule() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    // No error is an empty optional, which value_or turns into the "" used in the table.
    QCOMPARE(setupAbbreviationError(text).value_or(QString()), message);
  }

  void quantityRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Enter a valid positive number");
    QTest::newRow("blank") << " " << "Conversion quantity is required";
    QTest::newRow("zero") << "0" << invalid;
    QTest::newRow("negative") << "-2" << invalid;
    QTest::newRow("not a number") << "abc" << invalid;
    QTest::newRow("infinite") << "inf" << invalid;
    QTest::newRow("nan") << "nan" << invalid;
    QTest::newRow("half") << "0.5" << "";
    QTest::newRow("spaced") << " 1000 " << "";
  }
  void quantityRule() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(setupConversionQuantityError(text).value_or(QString()), message);
  }

  void unitLabelAndPreview() {
    QCOMPARE(setupUnitLabel(setupUnit(1, " Kilogram ", " kg ")), QStringLiteral("Kilogram (kg)"));
    QCOMPARE(setupUnitLabel(setupUnit(1, "Piece", nullptr)), QStringLiteral("Piece"));
    // With a blank name the abbreviation stands alone, without the brackets it has after a name.
    QCOMPARE(setupUnitLabel(setupUnit(1, "  ", "pcs")), QStringLiteral("pcs"));
    QCOMPARE(setupUnitLabel(setupUnit(1, nullptr, nullptr)), QStringLiteral("Unnamed unit"));
    QCOMPARE(setupConversionPreview(std::nullopt, QString(), std::nullopt), QStringLiteral("1 ? = ? ?"));
    // Box has no abbreviation, so its side stays "?" even though it has a name. The quantity is
    // only trimmed: 1e3 is not rewritten as 1000.
    QCOMPARE(setupConversionPreview(setupUnit(1, "Box", nullptr), QStringLiteral(" 1e3 "), setupUnit(2, "G", "g")),
             QStringLiteral("1 ? = 1e3 g"));
  }

  // An empty save shows the messages and sends nothing; a save sends the body, reloads the first
  // page of active records, and hands the created record back.
  void addSendsTheBodyAndReloads_data() { setupFormRows(); }
  void addSendsTheBodyAndReloads() {
    QFETCH(int, row);
    const SetupFormCase c = setupFormCases()[row];
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath(c.piece))
        .reply(201, Json{{"message", "Created"}, {"data", Json{{c.replyKey, Json{{"id", 7}, {"name", "Made"}}}}}});
    ProductSetupController controller;
    OverlayTestWindow w;
    TaskOutcome<QString> outcome;
    // The form stays open while the test goes on, and the outcome is filled in once the form
    // closes.
    auto runner = captureTask(c.open(w.window.get(), &controller, false), &outcome);
    settle();
    auto* form = setupOpenedForm(w);
    QVERIFY(form);
    QVERIFY(setupShowsText(form, c.addTitle));
    QCOMPARE(setupSubmitOf(form)->text(), c.addSave);
    QCOMPARE(w.topRoute()->findChild<QWidget*>(QStringLiteral("form_modal_dialog"))->width(), c.width);
    QCOMPARE(form->field(0)->objectName(), QStringLiteral("setup_name_field"));
    QCOMPARE(form->field(1)->objectName(), QStringLiteral("setup_secondary_field"));
    // The focus may arrive only after some turns of the event loop, so it is waited for.
    QTRY_VERIFY(form->field(0)->editor()->hasFocus());

    // Saves with all fields still empty. The name is required in every form of the table, so its
    // field must show an error.
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    settle();
    QVERIFY(form->field(0)->hasError());
    // This also proves that opening the form sends no request of its own.
    QVERIFY(env.server->requests().isEmpty());

    for (int i = 0; i < c.typed.size(); ++i) setupTypeInto(form->field(i), c.typed[i]);
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // The id and name come from the reply and not from the typed text: the brand was typed as
    // Acme, but Made is handed back.
    QCOMPARE(*outcome.value, QStringLiteral("7|Made"));
    const QList<RecordedRequest> creates = env.sent("POST", setupPath(c.piece));
    QCOMPARE(creates.size(), 1);
    // The whole body is compared, so an optional key that was dropped instead of sent as null
    // would show up here.
    SETUP_COMPARE_JSON(creates.first().json(), c.body);
    const QList<RecordedRequest> reloads = env.sent("POST", setupPath(c.piece) + "/search");
    QCOMPARE(reloads.size(), 1);
    SETUP_COMPARE_JSON(reloads.first().json()["page"], Json(1));
    SETUP_COMPARE_JSON(reloads.first().json()["filters"], Json({{"is_deleted", false}}));
    // The toast repeats the message of the backend's reply.
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Created"));
  }

  // Editing starts from the record, PUTs its id, and replaces the record in the list (no reload).
  void editReplacesTheRecord_data() { setupFormRows(); }
  void editReplacesTheRecord() {
    QFETCH(int, row);
    const SetupFormCase c = setupFormCases()[row];
    SetupWidgetsEnv env;
    env.server->on("PUT", setupPath(c.piece) + "/5")
        .reply(200, Json{{"data", Json{{c.replyKey, Json{{"id", 5}, {"name", "New"}}}}}});
    ProductSetupController controller;
    // The list must be filled before the form opens and saves, because the edit replaces an entry
    // that is already there.
    c.seed(controller);
    OverlayTestWindow w;
    TaskOutcome<QString> outcome;
    auto runner = captureTask(c.open(w.window.get(), &controller, true), &outcome);
    settle();
    auto* form = setupOpenedForm(w);
    QVERIFY(form);
    QVERIFY(setupShowsText(form, c.editTitle));
    QCOMPARE(setupSubmitOf(form)->text(), QStringLiteral("Save"));
    // The field must show the record's name before anything is typed, otherwise the next step
    // would prove nothing about prefilling.
    QCOMPARE(form->field(0)->text(), QStringLiteral("Old"));
    setupTypeInto(form->field(0), QStringLiteral("New"));
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(*outcome.value, QStringLiteral("5|New"));
    QCOMPARE(env.sent("PUT", setupPath(c.piece) + "/5").size(), 1);
    SETUP_COMPARE_JSON(env.sent("PUT", setupPath(c.piece) + "/5").first().json()["name"], Json("New"));
    // Record 5 was first in the seeded list and must still be first after the save, now with the
    // new name.
    QCOMPARE(c.firstName(controller), QStringLiteral("New"));
    QCOMPARE(env.sent("POST", setupPath(c.piece) + "/search").size(), 0);
  }

  // The variant type's switch: started from the record, its text follows it, the save sends it.
  void variantTypeDefaultSwitch() {
    SetupWidgetsEnv env;
    env.server->on("PUT", setupPath("/variant-types/5"))
        .reply(200, Json{{"data", Json{{"variant_type", Json{{"id", 5}, {"name", "Size"}}}}}});
    ProductSetupController controller;
    OverlayTestWindow w;
    TaskOutcome<QString> outcome;
    auto runner = captureTask(setupOpenForm<VariantType, VariantTypeFormDialog>(
                                  w.window.get(), &controller,
                                  VariantType::fromJson(Json{{"id", 5}, {"name", "Size"}, {"default_value", "M"},
                                                             {"is_default", true}})),
                              &outcome);
    settle();
    // The derived type is named here because isDefault() and defaultSwitch() are needed.
    auto* form = setupOpenedForm<VariantTypeFormDialog>(w);
    QVERIFY(form && form->isDefault());
    QCOMPARE(form->defaultSwitch()->titleLabel()->text(), QStringLiteral("Used by default in Add Product"));
    QTest::mouseClick(form->defaultSwitch(), Qt::LeftButton);
    // Waits for the switch to report its new state before the label is read.
    QTRY_VERIFY(!form->isDefault());
    QCOMPARE(form->defaultSwitch()->titleLabel()->text(), QStringLiteral("Not the default variant type"));
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // The fields nobody touched are sent too: name and default value come from the record, and its
    // missing description goes out as null. As this is the last request, nothing was sent after
    // the PUT either.
    SETUP_COMPARE_JSON(env.server->lastRequest().json(),
             Json({{"name", "Size"}, {"default_value", "M"}, {"description", nullptr}, {"is_default", false}}));
  }

  // Saves while one runs send nothing more; a refused save keeps the form open with its texts.
  void noSecondSaveAndFailureKeepsTheForm() {
    SetupWidgetsEnv env;
    // The delay of 300 ms keeps the first save running while the second call and the click arrive.
    // Without it the reply could come first and the later saves would count as new ones.
    env.server->on("POST", setupPath("/brands"))
        .reply(422, Json{{"message", "Name taken"}})
        .delay(std::chrono::milliseconds(300));
    ProductSetupController controller;
    OverlayTestWindow w;
    TaskOutcome<QString> outcome;
    auto runner = captureTask(setupOpenForm<Brand, BrandFormDialog>(w.window.get(), &controller, std::nullopt), &outcome);
    settle();
    auto* form = setupOpenedForm(w);
    setupTypeInto(form->field(0), QStringLiteral("Acme"));
    // Only this call starts a save. The second call and the button click both meet a form that is
    // already saving and must do nothing.
    form->submit();
    form->submit();
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    QVERIFY(form->isSaving());
    QTRY_VERIFY(!form->isSaving());
    // Counted after the save has ended, so a save that was queued instead of ignored would have
    // had time to be sent.
    QCOMPARE(env.sent("POST", setupPath("/brands")).size(), 1);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Name taken"));
    // The task is still waiting, which means that the form did not close on the refusal and the
    // user can correct the name.
    QVERIFY(!outcome.finished);
    QCOMPARE(form->field(0)->text(), QStringLiteral("Acme"));
    QVERIFY(env.sent("POST", setupPath("/brands/search")).isEmpty());
  }

  // Units listed for the Units tab are searched locally by name or abbreviation; without them the
  // server's unit search runs.
  void conversionUnitSearch() {
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath("/units/search"))
        .reply(200, setupPageReply(Json::array({Json{{"id", 9}, {"name", "Gram"}, {"abbreviation", "g"}}})));
    ProductSetupController controller;
    // Built without being shown, since the search needs only the controller.
    UnitConversionFormDialog form(&controller, std::nullopt);
    // The controller's unit list is still empty at this point, which is what sends the search to
    // the backend.
    auto fromServer = awaitTask(form.searchUnits(QStringLiteral("gr")));
    QCOMPARE(fromServer.value->size(), 1);
    QCOMPARE(setupUnitLabel(fromServer.value->first()), QStringLiteral("Gram (g)"));
    QCOMPARE(env.sent("POST", setupPath("/units/search")).size(), 1);
    const Json body = env.sent("POST", setupPath("/units/search")).first().json();
    SETUP_COMPARE_JSON(body["keyword"], Json("gr"));
    SETUP_COMPARE_JSON(body["page"], Json(1));
    SETUP_COMPARE_JSON(body["filters"], Json({{"is_deleted", false}}));

    // From here on the list has entries, so the same call must answer from them.
    controller.unitsList().setItems({setupUnit(1, "Kilogram", "kg"), setupUnit(2, "Piece", "PCS"),
                                     setupUnit(3, "Liter", "L")});
    // Drops the earlier server search, so that the check at the end covers the local searches
    // only.
    env.server->clearRequests();
    // "Piece" does not contain "pc", so the match can only come from its abbreviation PCS, and it
    // ignores case.
    auto local = awaitTask(form.searchUnits(QStringLiteral("pc")));
    QCOMPARE(local.value->size(), 1);
    QCOMPARE(local.value->first().id.toText(), QStringLiteral("2"));
    QCOMPARE(awaitTask(form.searchUnits(QStringLiteral("LITER"))).value->size(), 1);
    // An empty keyword filters nothing and gives all three units.
    QCOMPARE(awaitTask(form.searchUnits(QString())).value->size(), 3);
    QVERIFY(env.server->requests().isEmpty());
  }

  // The conversion form: the preview as typed, the required pickers, the body, and an edited
  // record's quantity as "1000.0".
  void conversionFormSaves() {
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath("/unit-conversions"))
        .reply(201, Json{{"data", Json{{"unit_conversion", Json{{"id", 3}}}}}});
    ProductSetupController controller;
    OverlayTestWindow w;
    // There are two levels: the outer value is set once the form has closed, and the inner
    // optional holds the record or nothing if none was made.
    TaskOutcome<std::optional<UnitConversion>> outcome;
    auto runner = captureTask(UnitConversionFormDialog::show(w.window.get(), &controller), &outcome);
    settle();
    auto* form = setupOpenedForm<UnitConversionFormDialog>(w);
    QVERIFY(form);
    QVERIFY(setupShowsText(form, QStringLiteral("Add Unit Conversion")));
    QCOMPARE(setupSubmitOf(form)->text(), QStringLiteral("Add Conversion"));
    QCOMPARE(w.topRoute()->findChild<QWidget*>(QStringLiteral("form_modal_dialog"))->width(), 680);
    QCOMPARE(form->unitPicker()->objectName(), QStringLiteral("conversion_unit_picker"));
    QCOMPARE(form->quantityField()->objectName(), QStringLiteral("conversion_qty_field"));
    QCOMPARE(form->conversionUnitPicker()->objectName(), QStringLiteral("conversion_target_picker"));
    QCOMPARE(form->preview()->text(), QStringLiteral("1 ? = ? ?"));

    // One press must mark all three fields at once and not stop at the first empty one.
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    settle();
    QCOMPARE(form->unitPicker()->errorText(), QStringLiteral("Unit is required"));
    QCOMPARE(form->conversionUnitPicker()->errorText(), QStringLiteral("Conversion Unit is required"));
    QCOMPARE(form->quantityField()->errorText(), QStringLiteral("Conversion quantity is required"));
    QVERIFY(env.server->requests().isEmpty());

    // Sets the unit directly, without a search through the picker, and the preview must follow
    // that too.
    form->setUnit(setupUnit(1, "Kilogram", "kg"));
    // The leading blank is dropped in the preview but the last zero stays, as the text is not
    // turned into a number there. The body below does carry a number, 1000.5.
    setupTypeInto(form->quantityField(), QStringLiteral(" 1000.50"));
    QCOMPARE(form->preview()->text(), QStringLiteral("1 kg = 1000.50 ?"));
    // The same unit on both sides is allowed.
    form->setConversionUnit(setupUnit(1, "Kilogram", "kg"));
    QCOMPARE(form->preview()->text(), QStringLiteral("1 kg = 1000.50 kg"));
    settle();
    QTest::mouseClick(setupSubmitOf(form), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value->has_value());
    SETUP_COMPARE_JSON(env.sent("POST", setupPath("/unit-conversions")).first().json(),
             Json({{"unit_id", 1}, {"conversion_unit_id", 1}, {"conversion_quantity", 1000.5}}));
    // As with the text forms, adding a record reloads its list exactly once.
    QCOMPARE(env.sent("POST", setupPath("/unit-conversions/search")).size(), 1);

    // The quantity arrives as the integer 1000 and is shown as 1000.0. The units carry no names,
    // which is enough here because the preview uses abbreviations.
    UnitConversion edited = UnitConversion::fromJson(
        Json{{"id", 4}, {"conversion_quantity", 1000}, {"unit", Json{{"id", 1}, {"abbreviation", "kg"}}},
             {"conversion_unit", Json{{"id", 2}, {"abbreviation", "g"}}}});
    // Field and preview are already filled by the constructor, so this form need not be opened.
    UnitConversionFormDialog editForm(&controller, edited);
    QCOMPARE(editForm.quantityField()->text(), QStringLiteral("1000.0"));
    QCOMPARE(editForm.preview()->text(), QStringLiteral("1 kg = 1000.0 g"));
    QVERIFY(editForm.isEditing());
  }
};

TAVORO_TEST_MAIN(TstSetupForms)
#include "tst_setup_forms.moc"
