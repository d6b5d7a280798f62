// What the wizard shell and Details step tests share: store 7 signed in (optionally with a
// storage), the fake server with the Details lookups, every toast collected, instant overlays,
// and small readers of what was sent.
#pragma once

#include "overlay_test_window.h"
#include "products/products_screen_test_env.h"
#include "support/await_task.h"

#include "screens/admin/products/add_product/add_product_screen.h"
#include "screens/admin/products/add_product/add_product_step_details.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/forms/form_input.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace tavoro::test {

// Runs the wizard, or its Details step alone, on top of ProductsScreenEnv, which holds the server
// and the signed-in session. The paths here carry store id 7 and must match the selected store.
// Tests call useStorage() and serveLookups() before creating the step, since it loads its lookups
// by itself, and afterwards compare sent() and writes() with what they expect.
inline const QByteArray kWizardProductsPath = "/admin/7/products";
inline const QByteArray kWizardCategoriesSearchPath = "/admin/7/products/categories/search";
inline const QByteArray kWizardBrandsSearchPath = "/admin/7/products/brands/search";
inline const QByteArray kWizardStorageCategoriesSearchPath = "/admin/7/products/storage-categories/search";

inline Json wizardListReply(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The product sits two levels down, for the create and the update alike: id 21 becomes
// {"data":{"product":{"id":21}}}.
inline Json wizardProductReply(const Json& product) { return Json{{"data", Json{{"product", product}}}}; }

struct WizardEnv {
  ProductsScreenEnv base{QStringLiteral("admin")};
  // Declared after base, so it is destroyed first and the normal timings return before the server
  // and session go.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());

  FakeRestServer& server() { return base.server; }

  // The store keeps its own categories under storage 3.
  void useStorage() {
    // Keeps id 7, so the paths above still match. With a storage the step asks
    // kWizardStorageCategoriesSearchPath, which serveLookups() does not answer; the test registers
    // that reply itself. Storage 3 has nothing to do with category 3.
    base.auth->auth().setSelectedStore(
        Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}, {"storage_id", 3}}), false);
  }
  // Categories 3 "Drinks" and brand 4 "Acme" (and 5 "Zen").
  void serveLookups() {
    // A test may register the same path again afterwards to change the answer, for example to
    // delay it or to add a new brand.
    server().on("POST", kWizardCategoriesSearchPath).reply(200, wizardListReply(Json::array({
        Json{{"id", 3}, {"name", "Drinks"}}})));
    server().on("POST", kWizardBrandsSearchPath).reply(200, wizardListReply(Json::array({
        Json{{"id", 4}, {"name", "Acme"}}, Json{{"id", 5}, {"name", "Zen"}}})));
  }
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    // Goes through base because server() is not const.
    for (const RecordedRequest& r : base.server.requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
  // The methods and paths sent, in order, without the lookups.
  QStringList writes() const {
    QStringList list;
    // Lookups are POSTs too, so they are told apart by their ending: "POST /admin/7/products" is
    // listed, "POST /admin/7/products/brands/search" is not.
    for (const RecordedRequest& r : base.server.requests())
      if (r.method != "GET" && !r.path.endsWith("/search")) list << QString::fromLatin1(r.method + ' ' + r.path);
    return list;
  }
  QStringList toasts() const { return base.toasts(); }
};

inline QAbstractButton* wizardButton(QWidget* root, const char* name) {
  // Searches all descendants by object name; null when none matches.
  return root->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

inline void wizardType(FormInput* field, const QString& text) {
  field->editor()->setFocus();
  // A FormInput without a line edit is a multi-line one. Text goes in key by key, as a user would
  // type it, and is not trimmed, so "   " leaves three blanks in the field.
  if (QLineEdit* line = field->lineEdit()) {
    line->clear();
    QTest::keyClicks(line, text);
  } else {
    field->textEdit()->clear();
    QTest::keyClicks(field->textEdit(), text);
  }
}

// Built through fromJson, so a chosen option is parsed as a served one would be.
inline ProductCategoryOption wizardCategory(Json id, const char* name) {
  return ProductCategoryOption::fromJson(Json{{"id", id}, {"name", name}});
}
inline ProductBrandOption wizardBrand(Json id, const char* name) {
  return ProductBrandOption::fromJson(Json{{"id", id}, {"name", name}});
}

}  // namespace tavoro::test
