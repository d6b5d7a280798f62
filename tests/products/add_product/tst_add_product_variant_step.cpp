// The wizard's variant step against a fake backend for store 5 and product 9 ("Coffee", with the
// types Size, fetched first, and Temperature): its three loads, the empty view, the generated SKU
// and name, the summary draft, the create body and the image that follows it.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include "screens/admin/products/add_product/add_product_step_variant.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// An environment struct holds the fake server, a signed-in session with store 5, the summary model
// and the window, and registers replies for the step's three loads before the step exists. open()
// then creates the step and waits until it has loaded. The cases pick options or type into the
// fields, call submit() and check the fields, the summary model, the recorded requests and the
// toasts. Several of them clear the recorded requests first, so that the loads are not counted
// with what follows.
const QByteArray kVariantStepProduct = "/admin/5/products/9";

// Wraps the items in the paged reply, with the rows under data.data. It is a single page with
// nothing after it, so one request for each list is enough.
Json variantStepPage(const Json& items) {
  return Json{{"data", Json{{"data", items},
                            {"total", items.size()},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 100},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// Each entry has its own id, the id of its type and the ids of its values, all different, so a
// mix-up would show in the create body. The value "Small" has the text id "v-12" among numeric
// ones, because ids of both kinds have to go back unchanged.
Json variantStepTypes(const char* sizeStatus = "Active", const char* temperatureStatus = "Active") {
  return variantStepPage(Json::array(
      {Json{{"id", 1},
            {"status", sizeStatus},
            {"variant_type", Json{{"id", 10}, {"name", "Size"}}},
            {"values", Json::array({Json{{"id", 11}, {"value", "Large"}}, Json{{"id", "v-12"}, {"value", "Small"}}})}},
       Json{{"id", 2},
            {"status", temperatureStatus},
            {"variant_type", Json{{"id", 20}, {"name", "Temperature"}}},
            {"values", Json::array({Json{{"id", 21}, {"value", "Hot"}}, Json{{"id", 22}, {"value", "Iced"}}})}}}));
}

// Members are destroyed in reverse order, so the window goes first, while the model, the session
// and the server still exist.
struct VariantStepEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  AddProductSummaryModel model;
  std::unique_ptr<QWidget> window;
  AddProductStepVariant* step = nullptr;

  explicit VariantStepEnv(const char* sizeStatus = "Active", const char* temperatureStatus = "Active",
                          bool wholesale = false) {
    // Ends the whole run if the fake server's address is not accepted, since requests would
    // otherwise go to some other address.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    // The selected store supplies the 5 in the "/admin/5/..." paths, so it has to be set before
    // the step starts loading.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // The toast history is shared by the whole process. Without clearing it, a case could find a
    // message left by an earlier one.
    Toaster::clearHistory();
    server->on("POST", kVariantStepProduct + "/variant-types/search")
        .reply(200, variantStepTypes(sizeStatus, temperatureStatus));
    server->on("POST", "/admin/5/products/units/search")
        .reply(200, variantStepPage(Json::array({Json{{"id", 3}, {"name", "Cup"}}, Json{{"id", 4}, {"name", "Box"}}})));
    // This setting decides whether the step has a wholesale price field at all.
    server->on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", wholesale}}}}}});
    window = std::make_unique<QWidget>();
    window->resize(1100, 760);
  }

  AddProductStepVariant* open() {
    step = new AddProductStepVariant(&model, Id::ofInteger(9), QStringLiteral("Coffee"), nullptr, window.get());
    step->resize(window->size());
    window->show();
    // The macro leaves its function with a plain return when it fails, which does not compile in a
    // function that returns a pointer. The void lambda takes that return, so after a timeout the
    // failure is recorded and open() still returns the step.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!step->isLoading(), 5000); }();
    return step;
  }

  QList<RecordedRequest> sentTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
};

// An unknown text gives a default value instead of a failure, so the text must match one in the
// types reply exactly.
ProductVariantValue variantStepValue(const ProductVariantType& type, const char* text) {
  for (const ProductVariantValue& value : type.values)
    if (value.value == QString::fromUtf8(text)) return value;
  return {};
}

QStringList variantStepToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

}  // namespace

class AddProductVariantStepTest : public QObject {
  Q_OBJECT

 private slots:
  void loadsThreeThingsAndGeneratesFromTheProductAlone() {
    VariantStepEnv env;
    AddProductStepVariant* step = env.open();
    // Exactly three loads: types, units and the counter setting.
    QCOMPARE(env.server->requests().size(), 3);
    // Compares the whole body as text, so an extra or missing field fails too. The step asks for
    // active types only, up to 100 on one page.
    QCOMPARE(env.sentTo("POST", kVariantStepProduct + "/variant-types/search").first().json().dump(),
             Json({{"page", 1}, {"limit", 100}, {"sort_by", "id"}, {"order_by", "ASC"},
                   {"filters", Json{{"status", "Active"}}}})
                 .dump());
    QCOMPARE(step->types().size(), 2);
    // With no option picked, the SKU is just the first four letters of "Coffee" in capitals.
    QCOMPARE(step->skuField()->text(), QStringLiteral("COFF"));
    QVERIFY(!step->wholesaleField());
    // The summary hears of the loaded state: the first unit is chosen.
    QTRY_COMPARE(env.model.variant().sku, QStringLiteral("COFF"));
    QCOMPARE(env.model.variant().unitLabel, std::optional<QString>(QStringLiteral("Cup")));
  }

  // A failed read is no step without types: the failure shows with "Retry", which reads again.
  void failedReadShowsTheErrorAndRetries() {
    VariantStepEnv env;
    // Registering the same route again replaces the reply set up by the environment. This has to
    // happen before open(), which starts the loads.
    env.server->on("POST", "/admin/5/products/units/search").reply(500, Json{{"message", "Units are down"}});
    AddProductStepVariant* step = env.open();
    // A failed load must not look like a product without types, so the empty view has to be
    // absent.
    QVERIFY(!step->findChild<QWidget*>(QStringLiteral("variant_step_empty")));
    QWidget* failed = step->findChild<QWidget*>(QStringLiteral("variant_step_error"));
    QVERIFY(failed && failed->isVisible());
    bool saysWhy = false;
    for (QLabel* label : failed->findChildren<QLabel*>()) saysWhy = saysWhy || label->text() == QStringLiteral("Units are down");
    QVERIFY(saysWhy);

    env.server->on("POST", "/admin/5/products/units/search")
        .reply(200, variantStepPage(Json::array({Json{{"id", 3}, {"name", "Cup"}}})));
    // Cleared before the click, so the count at the end covers the retry alone.
    env.server->clearRequests();
    auto* retry = failed->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(step->skuField());
    QCOMPARE(step->types().size(), 2);
    // Retry reads all three again, not just the units that failed.
    QCOMPARE(env.server->requests().size(), 3);
  }

  void withoutActiveTypesTheStepIsEmptyAndSendsNothing() {
    // The server returns the types here in spite of the "Active" filter in the request, so the
    // step has to sort them out itself. Both spellings, "inactive" and "INACTIVE", count as not
    // active.
    VariantStepEnv env("inactive", "INACTIVE");
    AddProductStepVariant* step = env.open();
    QVERIFY(step->findChild<QWidget*>(QStringLiteral("variant_step_empty")));
    env.server->clearRequests();
    // Nothing can be created without a type, so submit() gives false and does not reach the
    // server.
    QCOMPARE(awaitTask(step->submit()).value, std::optional<bool>(false));
    QVERIFY(env.server->requests().isEmpty());
  }

  void namesFollowTheReverseFetchOrderAndOptionsTheFirstPicks() {
    VariantStepEnv env;
    AddProductStepVariant* step = env.open();
    const ProductVariantType size = step->types().at(0);
    const ProductVariantType temperature = step->types().at(1);
    step->pickOption(size, variantStepValue(size, "Large"));
    QCOMPARE(step->nameField()->text(), QStringLiteral("Large"));
    // Each picked value adds a part of at most four letters in capitals: "Large" gives "LARG".
    QCOMPARE(step->skuField()->text(), QStringLiteral("COFF-LARG"));
    step->pickOption(temperature, variantStepValue(temperature, "Hot"));
    // Temperature was fetched second, so its value comes first in the name and the SKU. "Hot" has
    // only three letters and is used whole.
    QCOMPARE(step->nameField()->text(), QStringLiteral("Hot / Large"));
    QCOMPARE(step->skuField()->text(), QStringLiteral("COFF-HOT-LARG"));
    QTRY_COMPARE(env.model.variant().selectedOptionLabels, (QStringList{"Hot", "Large"}));

    // Cleared and picked again: Size goes last in "options".
    step->pickOption(size, std::nullopt);
    QCOMPARE(step->nameField()->text(), QStringLiteral("Hot"));
    step->pickOption(size, variantStepValue(size, "Small"));
    QCOMPARE(step->nameField()->text(), QStringLiteral("Hot / Small"));

    // Three decimals show that the price goes out as the number typed, without rounding to cents.
    step->priceField()->setText(QStringLiteral("95.555"));
    env.server->on("POST", kVariantStepProduct + "/variants")
        .reply(200, Json{{"data", Json{{"variants", Json::array({Json{{"id", 70}, {"name", "Hot / Small"}}})}}}});
    env.server->clearRequests();
    QCOMPARE(awaitTask(step->submit()).value, std::optional<bool>(true));
    const QList<RecordedRequest> creates = env.sentTo("POST", kVariantStepProduct + "/variants");
    QCOMPARE(creates.size(), 1);
    // Temperature's value 21 stands before Size's "v-12", and each keeps its JSON kind, number or
    // text. The base unit is 3, "Cup", the first unit, which nobody picked by hand.
    QCOMPARE(creates.first().json().dump(),
             Json({{"variants", Json::array({Json{{"name", "Hot / Small"},
                                                  {"status", "Active"},
                                                  {"sku", "COFF-HOT-SMAL"},
                                                  {"price", 95.555},
                                                  {"base_unit_id", 3},
                                                  {"options", Json::array({Json{{"product_variant_value_id", 21}},
                                                                           Json{{"product_variant_value_id", "v-12"}}})}}})},
                   {"auto_generate_sku", false},
                   {"activate_product", true}})
                 .dump());
    // No image was picked: nothing is uploaded.
    QVERIFY(env.sentTo("POST", kVariantStepProduct + "/images").isEmpty());
  }

  void typingANameRebuildsTheSkuFromIt() {
    VariantStepEnv env;
    AddProductStepVariant* step = env.open();
    const ProductVariantType size = step->types().at(0);
    // Picking an option first gives a SKU built from options, COFF-LARG, which the typed name then
    // has to replace.
    step->pickOption(size, variantStepValue(size, "Large"));
    step->nameField()->lineEdit()->clear();
    // Sends real key presses, so the step sees the edit as typing, letter by letter, and not as a
    // text set from code.
    QTest::keyClicks(step->nameField()->lineEdit(), "Iced Latte");
    // The part after the product now comes from the typed name: the first four letters of "Iced
    // Latte" give "ICED", and "LARG" is gone.
    QCOMPARE(step->skuField()->text(), QStringLiteral("COFF-ICED"));
    QCOMPARE(step->nameField()->text(), QStringLiteral("Iced Latte"));
    QTRY_COMPARE(env.model.variant().name, QStringLiteral("Iced Latte"));
  }

  void aBlankNameIsRefusedWithoutARequest() {
    VariantStepEnv env;
    AddProductStepVariant* step = env.open();
    // Three spaces count as no name at all. The message appears on the name field, and the check
    // comes before any request.
    step->nameField()->setText(QStringLiteral("   "));
    env.server->clearRequests();
    QCOMPARE(awaitTask(step->submit()).value, std::optional<bool>(false));
    QVERIFY(env.server->requests().isEmpty());
    QCOMPARE(step->nameField()->errorText(), QStringLiteral("Name is required"));
  }

  void thePickedImageFollowsTheCreatedVariant() {
    VariantStepEnv env;
    AddProductStepVariant* step = env.open();
    const ProductVariantType size = step->types().at(0);
    step->pickOption(size, variantStepValue(size, "Large"));
    // The length is given explicitly: one byte for the escape and nine for "PNG-bytes" make 10.
    // The step passes the bytes on as they are, so they need not form a complete picture.
    step->setPickedImage(QByteArray("\x89PNG-bytes", 10), QStringLiteral("cup.png"));
    // The reply holds no more than the new id, 71, which is what the upload needs to name its
    // variant.
    env.server->on("POST", kVariantStepProduct + "/variants")
        .reply(200, Json{{"data", Json{{"variants", Json::array({Json{{"id", 71}}})}}}});
    env.server->on("POST", kVariantStepProduct + "/images").reply(500, Json{{"message", "Disk full"}});
    // The variant exists by the time the upload fails, so submit() still gives true. A false here
    // would invite a second create; the failed image is only reported by a toast.
    QCOMPARE(awaitTask(step->submit()).value, std::optional<bool>(true));
    const QList<RecordedRequest> uploads = env.sentTo("POST", kVariantStepProduct + "/images");
    QCOMPARE(uploads.size(), 1);
    QStringList names;
    for (const RecordedRequest::Part& part : uploads.first().multipartParts()) {
      names << part.name;
      // The upload belongs to the variant just created, so its id has to come from the create
      // reply.
      if (part.name == QLatin1String("variant_id")) QCOMPARE(part.body, QByteArray("71"));
      if (part.name == QLatin1String("image")) QCOMPARE(part.fileName, QStringLiteral("cup.png"));
    }
    QVERIFY(names.contains(QStringLiteral("is_thumbnail")));
    QVERIFY(names.contains(QStringLiteral("image")));
    QVERIFY(variantStepToasts().contains(QStringLiteral("Variant created, but image upload failed")));
  }

  void noVariantInTheReplyIsAFailure() {
    VariantStepEnv env;
    AddProductStepVariant* step = env.open();
    const ProductVariantType size = step->types().at(0);
    step->pickOption(size, variantStepValue(size, "Large"));
    // The status is 200, but the list of variants is empty. Success depends on a variant being in
    // the reply, not on the status alone.
    env.server->on("POST", kVariantStepProduct + "/variants").reply(200, Json{{"data", Json{{"variants", Json::array()}}}});
    QCOMPARE(awaitTask(step->submit()).value, std::optional<bool>(false));
    QVERIFY(variantStepToasts().contains(QStringLiteral("Failed to create variant")));
    // The saving flag is cleared on this path too, or the step would stay locked after the
    // failure.
    QVERIFY(!step->isSaving());
  }
};

TAVORO_TEST_MAIN(AddProductVariantStepTest)
#include "tst_add_product_variant_step.moc"
