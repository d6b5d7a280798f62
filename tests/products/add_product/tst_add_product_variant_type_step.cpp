// The wizard's Type step against the fake backend: both loads go out together and inactive types
// are left out; the option fields ("Option N", the rule only on the first, delete buttons from two
// fields); the attach body with trimmed non-blank options and the form reset after it; `submit`
// attaches a filled form first and is true only with an attached type; the quick add selects the
// new type at once; a removal asks first, then DELETEs; the summary follows every change.
#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QTest>
#include <QToolButton>

#include "products/add_product/add_product_steps_test_env.h"
#include "test_registry.h"

#include "screens/admin/products/add_product/add_product_step_variant_type.h"
#include "screens/admin/products/products_api.h"
#include "screens/admin/products/widgets/product_quick_add_forms.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The fixed ids run through the whole test: company 5 in these paths, product 9 in the base path
// and in the step built by the fixture. Changing one means changing the literal paths compared
// with `changes()` as well.
const QByteArray kVtStepCompanyPath = "/admin/5/products/variant-types/search";
const QByteArray kVtStepSearchPath = kStepsProductBase + "/variant-types/search";
const QByteArray kVtStepAttachPath = kStepsProductBase + "/variant-types";
const QByteArray kVtStepQuickAddPath = "/admin/5/products/setup/variant-types";

Json vtStepCompanyReply(const Json& rows) { return stepsPage(rows); }

// One attached row as the server would send it. Value ids derive from the row id and the position,
// so type 41 with Small and Large gets 410 and 411, and rows with up to ten values never share
// one. A null `status` leaves the key out entirely instead of sending null. Each row points at
// company type 7, whatever `name` says.
Json vtStepAttachedType(int id, Json status, const char* name, const QStringList& values) {
  Json valueRows = Json::array();
  for (const QString& v : values) valueRows.push_back(Json{{"id", id * 10 + valueRows.size()}, {"value", v.toStdString()}});
  Json row{{"id", id}, {"variant_type_id", 7}, {"variant_type", Json{{"id", 7}, {"name", name}}}, {"values", valueRows}};
  if (!status.is_null()) row["status"] = status;
  return row;
}

// The spaces around the name are deliberate: the attach test expects the summary to show "Size",
// so the label has to be trimmed on the way there.
ProductVariantTypeOption vtStepSizeOption() {
  return ProductVariantTypeOption::fromJson(Json{{"id", 7}, {"name", " Size "}});
}

// Comparing the ids as one list checks order and count together, so an extra or doubled type fails
// too.
QStringList vtStepAttachedIds(const AddProductStepVariantType& step) {
  QStringList ids;
  for (const ProductVariantType& type : step.attachedTypes()) ids << type.id.toText();
  return ids;
}

// The constructor only registers replies; nothing is requested until the step is shown. A test can
// therefore replace a reply between building the fixture and calling `open()`, and a reply changed
// after `open()` affects only later requests.
struct VariantTypeStepFixture {
  AddProductStepsEnv env;
  AddProductStepVariantType* step = nullptr;

  explicit VariantTypeStepFixture(const Json& attached = Json::array(), QSize size = kStepsDesktop) : env(size) {
    env.server.on("POST", kVtStepCompanyPath)
        .reply(200, vtStepCompanyReply(Json::array({Json{{"id", 7}, {"name", "Size"}}, Json{{"id", 8}, {"name", "Colour"}}})));
    env.server.on("POST", kVtStepSearchPath).reply(200, stepsPage(attached));
  }
  // Shows the step and spins the event loop until its loads end. The deadline only bounds the
  // wait: the step is returned even if it is still loading, and the caller's own checks then fail.
  AddProductStepVariantType* open() {
    step = env.show(new AddProductStepVariantType(env.model, Id::ofInteger(9)));
    QDeadlineTimer deadline(5000);
    while (step->isLoading() && !deadline.hasExpired()) QTest::qWait(10);
    return step;
  }
  // Looked up by object name on each call, so the index means the current position. After a
  // removal, `field(0)` is whichever field is first now; a pointer kept from before may belong to
  // another position.
  FormInput* field(int i) const { return step->findChild<FormInput*>(QStringLiteral("variant_option_field_%1").arg(i)); }
  QToolButton* fieldDelete(int i) const {
    return step->findChild<QToolButton*>(QStringLiteral("variant_option_delete_%1").arg(i));
  }
};

}  // namespace

// `Q_OBJECT` in a .cpp file needs the .moc include at the end. Each private slot runs as a test, a
// `_data` slot feeds the slot of the same name, and each test builds its own fixture so that no
// request counts carry over.
class AddProductVariantTypeStepTest : public QObject {
  Q_OBJECT

 private slots:
  void bothLoadsGoOutTogether() {
    // The three rows cover an active type, an inactive one in capitals and one with neither status
    // nor name. The last must stay: a missing status does not count as inactive.
    VariantTypeStepFixture f(Json::array({vtStepAttachedType(41, "Active", "Size", {"Small", "Large"}),
                                          vtStepAttachedType(42, "INACTIVE", "Colour", {"Red"}),
                                          vtStepAttachedType(43, nullptr, "", {})}));
    // The company reply takes 400 ms while the wait for two requests below ends at 300 ms. If the
    // second search waited for the first one's answer, it would go out too late and the test would
    // fail.
    f.env.server.on("POST", kVtStepCompanyPath)
        .reply(200, vtStepCompanyReply(Json::array({Json{{"id", 7}, {"name", "Size"}}})))
        .delay(std::chrono::milliseconds(400));
    // Shown directly, not through `open()`, which would return only after the loading state was
    // gone.
    f.step = f.env.show(new AddProductStepVariantType(f.env.model, Id::ofInteger(9)));
    QVERIFY(f.step->findChild<QWidget*>(QStringLiteral("step_variant_type_loading"))->isVisible());
    // The product's types are asked for while the company list is still on its way.
    QVERIFY(f.env.server.waitForRequests(2, std::chrono::milliseconds(300)));
    QVERIFY(f.step->isLoading());
    // The request already asks for active types only, yet the fake server returns the inactive row
    // anyway. Its absence below shows that the step filters the reply itself. Bodies are compared
    // byte for byte, so key order matters.
    QCOMPARE(f.env.sentTo("POST", kVtStepSearchPath).first().body,
             QByteArray(R"({"page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{"status":"Active"}})"));
    QCOMPARE(f.env.sentTo("POST", kVtStepCompanyPath).first().body,
             QByteArray(R"({"keyword":"","page":1,"limit":100,"sort_by":"name","order_by":"ASC","filters":{}})"));
    QTRY_VERIFY_WITH_TIMEOUT(!f.step->isLoading(), 5000);
    QCOMPARE(vtStepAttachedIds(*f.step), QStringList({"41", "43"}));
    QCOMPARE(f.step->typeOptions().size(), 1);
    QVERIFY(f.step->findChild<QWidget*>(QStringLiteral("attached_variant_type_41")));
    QVERIFY(!f.step->findChild<QWidget*>(QStringLiteral("attached_variant_type_42")));
  }

  void theOptionFields() {
    VariantTypeStepFixture f;
    f.open();
    QCOMPARE(f.step->optionFields().size(), 1);
    QCOMPARE(f.field(0)->effectiveHint(), QStringLiteral("Option 1"));
    QVERIFY(!f.fieldDelete(0)->isVisibleTo(f.step));
    // One field is added by the button and one by the method, so both routes are covered: 1 + 1 +
    // 1 = 3.
    QTest::mouseClick(f.step->findChild<QToolButton*>(QStringLiteral("add_variant_option_button")), Qt::LeftButton);
    f.step->addOptionField();
    QCOMPARE(f.step->optionFields().size(), 3);
    QCOMPARE(f.field(2)->effectiveHint(), QStringLiteral("Option 3"));
    QCoreApplication::processEvents();  // new rows show on the next turn
    for (int i = 0; i < 3; ++i) QVERIFY(f.fieldDelete(i)->isVisibleTo(f.step));
    f.field(0)->setText(QStringLiteral("a"));
    f.field(1)->setText(QStringLiteral("b"));
    f.field(2)->setText(QStringLiteral("c"));
    // Typing alone updates the summary draft; nothing has been attached yet.
    QCOMPARE(f.env.model->variantType().optionLabels, QStringList({"a", "b", "c"}));
    QTest::mouseClick(f.fieldDelete(0), Qt::LeftButton);
    QCOMPARE(f.step->optionTexts(), QStringList({"b", "c"}));
    QCOMPARE(f.env.model->variantType().optionLabels, QStringList({"b", "c"}));
    // Renumbered: the former second field is now the first, with the rule.
    QCOMPARE(f.field(0)->text(), QStringLiteral("b"));
    QCOMPARE(f.field(0)->effectiveHint(), QStringLiteral("Option 1"));
    f.step->removeOptionField(1);
    // The first removal goes from two fields to one; this one finds a single field and must leave
    // it in place.
    f.step->removeOptionField(0);  // never below one field
    QCOMPARE(f.step->optionFields().size(), 1);
    QVERIFY(!f.fieldDelete(0)->isVisibleTo(f.step));
    // Blanks count as no option, so the rule on the first field still fails.
    f.field(0)->setText(QStringLiteral("   "));
    QVERIFY(!f.field(0)->validate());
    QCOMPARE(f.field(0)->errorText(), QStringLiteral("Add at least one option"));
  }

  void attachSendsTheTrimmedOptions() {
    VariantTypeStepFixture f;
    // The search reply stays an empty list in this test, so type 50 can reach the attached list
    // only from this reply.
    f.env.server.on("POST", kVtStepAttachPath)
        .reply(201, Json{{"message", "Variant type added"},
                         {"data", Json{{"variant_type", vtStepAttachedType(50, "Active", "Size", {"Large", "Small"})}}}});
    f.open();
    f.step->setSelectedType(vtStepSizeOption());
    f.step->addOptionField();
    f.step->addOptionField();
    f.field(0)->setText(QStringLiteral("  Large  "));
    // The middle field is left empty on purpose: "  Large  ", "" and " Small" must become Large
    // and Small, with no gap for the blank one.
    f.field(2)->setText(QStringLiteral(" Small"));
    QCOMPARE(f.env.model->variantType().typeLabel, std::optional<QString>("Size"));
    QCOMPARE(f.env.model->variantType().optionLabels, QStringList({"Large", "Small"}));
    QTest::mouseClick(f.step->attachButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(vtStepAttachedIds(*f.step), QStringList({"50"}), 5000);
    // Opening the step also sent two searches by POST; the list is expected to hold the attach
    // alone.
    QCOMPARE(f.env.changes(), QStringList({"POST /admin/5/products/9/variant-types"}));
    QCOMPARE(f.env.sentTo("POST", kVtStepAttachPath).first().body, QByteArray(R"({"variant_type_id":7,"options":["Large","Small"]})"));
    QTRY_VERIFY(f.env.toastTexts().contains(QStringLiteral("Variant type added")));
    // The form starts over.
    QVERIFY(!f.step->selectedType());
    QCOMPARE(f.step->optionFields().size(), 1);
    QCOMPARE(f.field(0)->text(), QString());
    // Equality with a default draft means both the type label and the options have left the
    // summary.
    QVERIFY(f.env.model->variantType() == ProductVariantTypeDraft());
    QVERIFY(!f.step->isSaving());
    QVERIFY(f.step->findChild<QWidget*>(QStringLiteral("attached_variant_type_50")));
  }

  void submit_data() {
    QTest::addColumn<bool>("hasAttached");
    QTest::addColumn<bool>("pickType");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("attachStatus");  // 0: the reply holds no type
    // Compared only in the rows answered with 201; in the other two the task must throw instead of
    // returning a value.
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("posts");
    QTest::addColumn<QString>("typeError");
    QTest::addColumn<QString>("optionError");
    // An empty text means that the general failure toast must not appear.
    QTest::addColumn<QString>("toast");
    QTest::newRow("empty form, nothing attached") << false << false << "" << 201 << false << 0 << "" << "" << "";
    QTest::newRow("empty form, one attached") << true << false << "" << 201 << true << 0 << "" << "" << "";
    QTest::newRow("options without a type") << true << false << "Large" << 201 << false << 0
                                            << "Variant type is required" << "" << "";
    QTest::newRow("a type without options") << true << true << "  " << 201 << false << 0 << ""
                                            << "Add at least one option" << "";
    QTest::newRow("a filled form is attached first") << false << true << " Large " << 201 << true << 1 << "" << ""
                                                     << "";
    // A type is already attached here, but that does not rescue the submit: once the form is
    // filled, its own attach has to succeed.
    QTest::newRow("no type comes back") << true << true << "Large" << 0 << false << 1 << "" << ""
                                        << ProductsApi::kNoRecordReturned;
    QTest::newRow("the server refuses") << false << true << "Large" << 422 << false << 1 << "" << "" << "Taken";
  }
  void submit() {
    QFETCH(bool, hasAttached);
    QFETCH(bool, pickType);
    QFETCH(QString, option);
    QFETCH(int, attachStatus);
    QFETCH(bool, result);
    QFETCH(int, posts);
    QFETCH(QString, typeError);
    QFETCH(QString, optionError);
    QFETCH(QString, toast);
    VariantTypeStepFixture f(hasAttached ? Json::array({vtStepAttachedType(41, "Active", "Size", {"S"})}) : Json::array());
    // Status 0 is never sent. It stands for a 201 whose data is empty, so the call succeeds but
    // brings back no type.
    if (attachStatus == 0)
      f.env.server.on("POST", kVtStepAttachPath).reply(201, Json{{"data", Json::object()}});
    else if (attachStatus == 422)
      f.env.server.on("POST", kVtStepAttachPath).reply(422, Json{{"message", "Taken"}});
    else
      f.env.server.on("POST", kVtStepAttachPath).reply(201, Json{{"data", Json{{"variant_type", vtStepAttachedType(50, "Active", "Size", {"Large"})}}}});
    f.open();
    if (pickType) f.step->setSelectedType(vtStepSizeOption());
    f.field(0)->setText(option);
    auto outcome = awaitTask(f.step->submit());
    QVERIFY(outcome.finished);
    // Failures of the attach reach the caller as exceptions and are also shown as toasts; a form
    // that fails its own rules just gives false, with the error on the field.
    if (attachStatus == 422) {
      QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Taken"));
    } else if (attachStatus == 0) {
      QCOMPARE(thrownMessage(outcome.error), ProductsApi::kNoRecordReturned);
    } else {
      QVERIFY(!outcome.error);
      QCOMPARE(*outcome.value, result);
    }
    QCOMPARE(f.env.sentTo("POST", kVtStepAttachPath).size(), posts);
    // The option typed as " Large " must arrive trimmed, as on the attach button's path.
    if (posts) QCOMPARE(f.env.sentTo("POST", kVtStepAttachPath).first().json()["options"].dump(), std::string(R"(["Large"])"));
    QCOMPARE(f.step->picker()->errorText(), typeError);
    QCOMPARE(f.field(0)->errorText(), optionError);
    if (toast.isEmpty()) {
      QVERIFY(!f.env.toastTexts().contains(QStringLiteral("Failed to add variant type")));
    } else {
      QTRY_VERIFY(f.env.toastTexts().contains(toast));
    }
    // Checked in every row, so the saving flag has to be cleared after a throw as well.
    QVERIFY(!f.step->isSaving());
  }

  void attachIgnoresACallWhileSaving() {
    VariantTypeStepFixture f;
    f.env.server.on("POST", kVtStepAttachPath)
        .reply(201, Json{{"data", Json{{"variant_type", vtStepAttachedType(50, "Active", "Size", {"Large"})}}}})
        .delay(std::chrono::milliseconds(400));
    f.open();
    f.step->setSelectedType(vtStepSizeOption());
    f.field(0)->setText(QStringLiteral("Large"));
    // Declared before the runner, so it is destroyed after it and the running task always has a
    // place for its outcome.
    TaskOutcome<bool> first;
    auto runner = captureTask(f.step->attachFromForm(), &first);
    // No event loop turn has passed since the call, so the flag must be set before the task first
    // waits. That is what makes the second call below return false without a request.
    QVERIFY(f.step->isSaving());
    QVERIFY(f.step->attachButton()->isLoading());
    auto second = awaitTask(f.step->attachFromForm());
    QCOMPARE(second.value, std::optional<bool>(false));
    QTRY_VERIFY_WITH_TIMEOUT(first.finished, 5000);
    QCOMPARE(first.value, std::optional<bool>(true));
    QCOMPARE(f.env.sentTo("POST", kVtStepAttachPath).size(), 1);
  }

  void theQuickAddSelectsTheNewType_data() {
    QTest::addColumn<bool>("reloadHasIt");
    // The two labels differ to show which record was used: "Material" comes from the quick add's
    // reply, "Material (all)" from the reloaded list.
    QTest::addColumn<QString>("label");
    QTest::newRow("not yet in the reloaded list") << false << "Material";
    QTest::newRow("in the reloaded list") << true << "Material (all)";
  }
  void theQuickAddSelectsTheNewType() {
    QFETCH(bool, reloadHasIt);
    QFETCH(QString, label);
    VariantTypeStepFixture f;
    f.env.server.on("POST", kVtStepQuickAddPath)
        .reply(201, Json{{"data", Json{{"variant_type", Json{{"id", 99}, {"name", "Material"}}}}}});
    f.open();
    Json reloaded = Json::array({Json{{"id", 7}, {"name", "Size"}}});
    // The id is text here but a number in the quick add's reply; the two must still match as the
    // same type.
    if (reloadHasIt) reloaded.push_back(Json{{"id", "99"}, {"name", "Material (all)"}});
    // Replaced after `open()`, so the first load got Size and Colour while the reload gets this
    // list.
    f.env.server.on("POST", kVtStepCompanyPath).reply(200, vtStepCompanyReply(reloaded));
    const int lookupsBefore = f.env.server.hits("POST", kVtStepCompanyPath);

    QTest::mouseClick(f.step->findChild<QToolButton*>(QStringLiteral("add_variant_type_button")), Qt::LeftButton);
    AddVariantTypeQuickForm* form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = f.env.topForm<AddVariantTypeQuickForm>()), 5000);
    form->field(0)->setText(QStringLiteral("Material"));
    form->field(1)->setText(QStringLiteral("Cotton"));
    // The save button may belong to the form itself or to the footer of the dialog around it, so
    // both places are tried.
    QAbstractButton* save = form->submitButton();
    if (!save && form->dialogFooter()) save = form->dialogFooter()->primaryButton();
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.step->selectedType().has_value(), 5000);
    QCOMPARE(f.step->selectedType()->id.toText(), QStringLiteral("99"));
    QCOMPARE(f.step->selectedType()->displayLabel(), label);
    QCOMPARE(f.env.server.hits("POST", kVtStepCompanyPath), lookupsBefore + 1);
    // When the reloaded list lacks the new type, it is selected without being added to the
    // options: one option remains, yet the picker shows 99.
    QCOMPARE(f.step->typeOptions().size(), reloadHasIt ? 2 : 1);
    QCOMPARE(f.step->picker()->value()->id.toText(), QStringLiteral("99"));
    QCOMPARE(f.env.model->variantType().typeLabel, std::optional<QString>(label));
  }

  void aRemovalAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
  }
  void aRemovalAsksFirst() {
    QFETCH(bool, confirm);
    VariantTypeStepFixture f(Json::array({vtStepAttachedType(41, "Active", "Size", {"S"}),
                                          vtStepAttachedType(43, "Active", "Colour", {"Red"})}),
                             kStepsPhone);
    // Registered for the cancelled run too, so a DELETE sent by mistake would be answered and then
    // show up in `changes()`.
    f.env.server.on("DELETE", kVtStepAttachPath + "/41").reply(200, Json{{"message", "Removed"}});
    f.open();
    QTest::mouseClick(f.step->findChild<QToolButton*>(QStringLiteral("delete_variant_type_41")), Qt::LeftButton);
    QVERIFY(f.env.answerWarning(confirm));
    if (confirm) {
      // The search reply still lists 41, so the row has to be dropped by the step itself; a fresh
      // search would bring it back.
      QTRY_COMPARE_WITH_TIMEOUT(vtStepAttachedIds(*f.step), QStringList({"43"}), 5000);
      QCOMPARE(f.env.changes(), QStringList({"DELETE /admin/5/products/9/variant-types/41"}));
      QTRY_VERIFY(!f.step->findChild<QWidget*>(QStringLiteral("attached_variant_type_41")));
    } else {
      // Gives a request sent despite the cancel time to arrive before its absence is checked.
      QTest::qWait(100);
      QVERIFY(f.env.changes().isEmpty());
      QCOMPARE(vtStepAttachedIds(*f.step), QStringList({"41", "43"}));
    }
  }
};

TAVORO_TEST_MAIN(AddProductVariantTypeStepTest)
#include "tst_add_product_variant_type_step.moc"
