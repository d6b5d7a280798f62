// The four quick-add forms driven through their dialog against the fake backend: the fields,
// the validation texts, the body exactly as sent (trimmed, blank optional text as null), the
// created option handed back, one request for a double submit, and a failed request leaving the
// form open with what was typed.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>
#include <vector>

#include "overlay_test_window.h"
#include "products_list_test_env.h"
#include "screens/admin/products/widgets/product_quick_add_forms.h"
#include "test_registry.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// What a form handed back, as "id|name".
using QuickAddResult = std::optional<QString>;

template <typename Option>
QuickAddResult quickAddResultOf(const std::optional<Option>& option) {
  if (!option) return std::nullopt;
  return option->id.toText() + QLatin1Char('|') + option->name.value_or(QStringLiteral("<none>"));
}

QCoro::Task<QuickAddResult> openCategoryQuickAdd(QWidget* context) {
  co_return quickAddResultOf(co_await AddCategoryQuickForm::show(context));
}
QCoro::Task<QuickAddResult> openBrandQuickAdd(QWidget* context) {
  co_return quickAddResultOf(co_await AddBrandQuickForm::show(context));
}
QCoro::Task<QuickAddResult> openShelfQuickAdd(QWidget* context) {
  co_return quickAddResultOf(co_await AddShelfQuickForm::show(context));
}
QCoro::Task<QuickAddResult> openVariantTypeQuickAdd(QWidget* context) {
  co_return quickAddResultOf(co_await AddVariantTypeQuickForm::show(context));
}

struct QuickAddCase {
  const char* name;
  QCoro::Task<QuickAddResult> (*open)(QWidget*);
  QString title;
  QByteArray path;
  const char* resultKey;
  QStringList labels;
  QStringList hints;
  QList<bool> required;
  QStringList emptyMessages;  // per field, "" for none
  QStringList typed;          // what the save test types, per field
  Json body;                  // what it must send
};

std::vector<QuickAddCase> quickAddCases() {
  return {
      {"category", &openCategoryQuickAdd, "Add Category", "/admin/5/products/setup/categories", "category",
       {"Category Name", "Description"},
       {"Enter category name", "Enter description (optional)"},
       {true, false},
       {"Category name is required", ""},
       {"  Snacks ", "   "},
       Json{{"name", "Snacks"}, {"description", nullptr}}},
      {"brand", &openBrandQuickAdd, "Add Brand", "/admin/5/products/setup/brands", "brand",
       {"Brand Name", "Tagline"},
       {"Enter brand name", "Enter tagline (optional)"},
       {true, false},
       {"Brand name is required", ""},
       {" Acme  ", ""},
       Json{{"name", "Acme"}, {"tagline", nullptr}}},
      {"shelf", &openShelfQuickAdd, "Add Shelf", "/admin/5/products/stock-locations", "stock_location",
       {"Shelf Name", "Notes"},
       {"e.g. Aisle 3, Rack B", "Enter notes (optional)"},
       {true, false},
       {"Shelf name is required", ""},
       {"Aisle 3", " near the door "},
       Json{{"name", "Aisle 3"}, {"notes", "near the door"}}},
      {"variant type", &openVariantTypeQuickAdd, "Add Variant Type", "/admin/5/products/setup/variant-types",
       "variant_type",
       {"Variant Type Name", "Default Value", "Description"},
       {"e.g. Size, Color, Material", "e.g. Medium, Red, Cotton", "Enter description (optional)"},
       {true, true, false},
       {"Variant type name is required", "Default value is required", ""},
       {" Size", " Medium ", ""},
       Json{{"name", "Size"}, {"default_value", "Medium"}, {"description", nullptr}}},
  };
}

void quickAddRows() {
  QTest::addColumn<int>("row");
  const auto cases = quickAddCases();
  for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[i].name) << i;
}

ProductQuickAddForm* openQuickAddForm(OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  return route ? route->findChild<ProductQuickAddForm*>() : nullptr;
}

QAbstractButton* quickAddButton(ProductQuickAddForm* form, const char* name) {
  return form->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

void quickAddTypeInto(FormInput* field, const QString& text) {
  field->editor()->setFocus();
  if (QLineEdit* line = field->lineEdit()) {
    line->clear();
    QTest::keyClicks(line, text);
  } else {
    field->textEdit()->clear();
    QTest::keyClicks(field->textEdit(), text);
  }
}

}  // namespace

class TstProductQuickAddForms : public QObject {
  Q_OBJECT

  std::unique_ptr<ProductsListEnv> _env;
  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() {
    _env = std::make_unique<ProductsListEnv>();
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
  }
  void cleanup() {
    _timings.reset();
    _env.reset();
  }

  // An empty submit shows each required field's message and sends nothing; the first field has
  // the focus, and the fields have their labels, hints, marks and identifiers.
  void emptySubmitShowsTheMessages_data() { quickAddRows(); }
  void emptySubmitShowsTheMessages() {
    QFETCH(int, row);
    const QuickAddCase c = quickAddCases()[row];
    OverlayTestWindow w;
    TaskOutcome<QuickAddResult> outcome;
    auto runner = captureTask(c.open(w.window.get()), &outcome);
    settle();
    ProductQuickAddForm* form = openQuickAddForm(w);
    QVERIFY(form);
    QCOMPARE(quickAddButton(form, "form_submit")->text(), c.title);
    QCOMPARE(form->fieldCount(), c.labels.size());
    QTRY_VERIFY(form->field(0)->editor()->hasFocus());
    QCOMPARE(form->field(0)->objectName(), QStringLiteral("quick_add_name_field"));
    if (c.labels.size() == 3) QCOMPARE(form->field(1)->objectName(), QStringLiteral("quick_add_value_field"));
    for (int i = 0; i < c.labels.size(); ++i) {
      QCOMPARE(form->field(i)->label(), c.labels[i]);
      QCOMPARE(form->field(i)->effectiveHint(), c.hints[i]);
      QCOMPARE(form->field(i)->isRequired(), c.required[i]);
      QVERIFY(!form->field(i)->hasError());  // checked only on submit
    }

    // Spaces only count as empty.
    quickAddTypeInto(form->field(0), QStringLiteral("   "));
    QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
    settle();
    for (int i = 0; i < c.labels.size(); ++i) QCOMPARE(form->field(i)->errorText(), c.emptyMessages[i]);
    QVERIFY(_env->server->requests().isEmpty());
    QVERIFY(!outcome.finished);

    // The variant type still refuses without its default value.
    if (c.labels.size() == 3) {
      quickAddTypeInto(form->field(0), QStringLiteral("Size"));
      QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
      settle();
      QVERIFY(!form->field(0)->hasError());
      QCOMPARE(form->field(1)->errorText(), QStringLiteral("Default value is required"));
      QVERIFY(_env->server->requests().isEmpty());
    }
    // The form is still open: its answer comes once its window has gone, and must land while the
    // outcome it writes to still exists.
    w.window.reset();
    QTRY_VERIFY(outcome.finished);
  }

  // A save sends the body with every key (trimmed; a blank optional text as null), shows the
  // server's message, and hands the created option back (the id read whole for categories and
  // brands).
  void saveSendsTheBodyAndReturnsTheOption_data() { quickAddRows(); }
  void saveSendsTheBodyAndReturnsTheOption() {
    QFETCH(int, row);
    const QuickAddCase c = quickAddCases()[row];
    _env->server->on("POST", c.path)
        .reply(201, Json{{"message", "Created it"}, {"data", Json{{c.resultKey, Json{{"id", "7"}, {"name", "Made"}}}}}});
    OverlayTestWindow w;
    TaskOutcome<QuickAddResult> outcome;
    auto runner = captureTask(c.open(w.window.get()), &outcome);
    settle();
    ProductQuickAddForm* form = openQuickAddForm(w);
    QVERIFY(form);
    for (int i = 0; i < c.typed.size(); ++i) quickAddTypeInto(form->field(i), c.typed[i]);
    QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(_env->server->requests().size(), 1);
    QCOMPARE(_env->server->lastRequest().path, c.path);
    PRODUCTS_COMPARE_JSON(_env->server->lastRequest().json(), c.body);
    QCOMPARE(*outcome.value, QuickAddResult(QStringLiteral("7|Made")));
    QVERIFY(!Toaster::history().isEmpty());
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Created it"));
    QCOMPARE(Toaster::history().last().kind, Toaster::Kind::normal);
  }

  // Two quick submits while the request runs send it once.
  void doubleSubmitSendsOneRequest() {
    _env->server->on("POST", "/admin/5/products/setup/brands")
        .reply(201, Json{{"data", Json{{"brand", Json{{"id", 12}, {"name", "Acme"}}}}}})
        .delay(std::chrono::milliseconds(300));
    OverlayTestWindow w;
    TaskOutcome<QuickAddResult> outcome;
    auto runner = captureTask(openBrandQuickAdd(w.window.get()), &outcome);
    settle();
    ProductQuickAddForm* form = openQuickAddForm(w);
    quickAddTypeInto(form->field(0), QStringLiteral("Acme"));
    form->field(0)->setFocus();
    QTest::keyClick(form->field(0)->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
    QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(_env->server->hits("POST", "/admin/5/products/setup/brands"), 1);
    QCOMPARE(*outcome.value, QuickAddResult(QStringLiteral("12|Acme")));
  }

  // A refused save shows the server's message and leaves the form open, not busy, with what was
  // typed; a second submit sends again. Cancel then closes with nothing.
  void failedSaveKeepsTheFormOpen() {
    _env->server->on("POST", "/admin/5/products/setup/categories").reply(422, Json{{"message", "Name taken"}});
    OverlayTestWindow w;
    TaskOutcome<QuickAddResult> outcome;
    auto runner = captureTask(openCategoryQuickAdd(w.window.get()), &outcome);
    settle();
    ProductQuickAddForm* form = openQuickAddForm(w);
    quickAddTypeInto(form->field(0), QStringLiteral("Snacks"));
    quickAddTypeInto(form->field(1), QStringLiteral("Chips and more"));
    QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
    QTRY_VERIFY(!Toaster::history().isEmpty());
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Name taken"));
    QCOMPARE(Toaster::history().last().kind, Toaster::Kind::error);
    QTRY_VERIFY(!form->isSaving());
    QVERIFY(!form->isBusy());
    QVERIFY(!outcome.finished);
    QCOMPARE(form->field(0)->text(), QStringLiteral("Snacks"));
    QCOMPARE(form->field(1)->text(), QStringLiteral("Chips and more"));
    QTest::mouseClick(quickAddButton(form, "form_submit"), Qt::LeftButton);
    QTRY_COMPARE(_env->server->requests().size(), 2);
    QTRY_VERIFY(!form->isSaving());

    quickAddButton(form, "dialog_secondary")->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(*outcome.value, QuickAddResult());
    QCOMPARE(_env->server->requests().size(), 2);
  }

  // Without desktop chrome the form is a full page; it sends the same body.
  void phonePageSendsTheSameBody() {
    _env->server->on("POST", "/admin/5/products/stock-locations")
        .reply(201, Json{{"data", Json{{"id", 31}, {"name", "Rack B"}}}});
    OverlayTestWindow w(QSize(420, 860));
    TaskOutcome<QuickAddResult> outcome;
    auto runner = captureTask(openShelfQuickAdd(w.window.get()), &outcome);
    settle();
    ProductQuickAddForm* form = openQuickAddForm(w);
    QCOMPARE(form->presentation(), ResponsiveFormModalPresentation::screen);
    quickAddTypeInto(form->field(0), QStringLiteral("Rack B"));
    form->submitButton()->click();
    QTRY_VERIFY(outcome.finished);
    PRODUCTS_COMPARE_JSON(_env->server->lastRequest().json(), (Json{{"name", "Rack B"}, {"notes", nullptr}}));
    // The reply's data is the record itself (no "stock_location" key).
    QCOMPARE(*outcome.value, QuickAddResult(QStringLiteral("31|Rack B")));
  }
};

TAVORO_TEST_MAIN(TstProductQuickAddForms)
#include "tst_product_quick_add_forms.moc"
