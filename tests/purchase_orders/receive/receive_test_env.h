// What the receive-form tests share: an order with three outstanding lines and one received in
// full, one received in full only, a signed-in admin of store 5 with every toast collected, and
// the form opened through `ReceivePurchaseOrderSheet::show` over a shown window.
#pragma once

#include "app/config/timings.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_form.h"
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_sheet.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace tavoro::test {

// Order 55 "PO-9": line 701 (ordered 10, 4 received, cost the integer 120, sku " SKU-1 "), line
// "702" (id as text, ordered 5, none received, cost 12.345, no sku), 703 received in full, and 704
// (ordered 3, 1 received, cost the real 120.0, no variant: named "Item").
inline Json receiveOrderJson() {
  return Json::parse(R"({"id":55,"reference":"PO-9","status":"Ordered","items":[
    {"id":701,"ordered_quantity":10,"received_quantity":4,"cost_price":120,
     "variant":{"id":12,"name":"500 ml","sku":" SKU-1 ","product":{"name":"Soy Sauce"}}},
    {"id":"702","ordered_quantity":5,"received_quantity":0,"cost_price":12.345,
     "variant":{"id":13,"name":"1 L","product":{"name":"Vinegar"}}},
    {"id":703,"ordered_quantity":2,"received_quantity":2,"cost_price":8,
     "variant":{"id":14,"name":"Fish Sauce","sku":"SKU-3"}},
    {"id":704,"ordered_quantity":3,"received_quantity":1,"cost_price":120.0}]})");
}

inline Json receiveReceivedOrderJson() {
  return Json::parse(R"({"id":56,"reference":"PO-10","status":"Partially Received","items":[
    {"id":801,"ordered_quantity":4,"received_quantity":4,"cost_price":10},
    {"id":802,"ordered_quantity":2,"received_quantity":3,"cost_price":5}]})");
}

inline PurchaseOrder receiveOrder() { return PurchaseOrder::fromJson(receiveOrderJson()); }

inline QString receiveDump(const Json& json) { return QString::fromStdString(json.dump()); }

// The form's run: `show` started over the window, the form once it is there.
struct ReceiveRun {
  TaskOutcome<std::optional<Json>> outcome;
  std::optional<QCoro::Task<>> run;
  ReceivePurchaseOrderForm* form = nullptr;

  ReceiveRun(OverlayTestWindow& window, PurchaseOrder order) {
    run.emplace(captureTask(ReceivePurchaseOrderSheet::show(window.window.get(), std::move(order)), &outcome));
    (void)QTest::qWaitFor([&] { return (form = window.window->findChild<ReceivePurchaseOrderForm*>()) != nullptr; });
    if (form) (void)QTest::qWaitFor([&] { return form->table() || form->cards() || form->emptyLabel(); });
  }

  // The submit and cancel controls of the frame in force.
  QAbstractButton* submit() const {
    return form->dialogFooter() ? form->dialogFooter()->primaryButton() : form->submitButton();
  }
  QAbstractButton* cancel() const {
    return form->dialogFooter() ? form->dialogFooter()->secondaryButton() : form->backButton();
  }
  // What `show` completed with: the receive lines' JSON, "none", or "" while it runs.
  QString result() const {
    if (!outcome.finished || !outcome.value) return QString();
    return *outcome.value ? receiveDump(**outcome.value) : QStringLiteral("none");
  }
};

struct ReceiveEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;
  std::unique_ptr<OverlayTestWindow> window;

  explicit ReceiveEnv(QSize size = {1366, 768}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    setShowBrandInItemName(false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~ReceiveEnv() {
    window.reset();
    settle();
    UserMessages::connectSink({});
  }

  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// The table's cells: the shown text, a click, and a typed commit.
struct ReceiveGrid {
  EditableTable* table;

  QString text(int row, int column) const { return table->shape().columns[size_t(column)].valueOf(row); }
  QRect cell(int row, int column) const {
    QTableView* view = table->view();
    return view->visualRect(view->model()->index(row, table->viewColumn(column)));
  }
  // Opens the cell and types `text` over it; Enter when `enter`. The editor, while one is open.
  EditableTableBox* type(int row, int column, const QString& typed, bool enter = true) const {
    QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, cell(row, column).center());
    if (!QTest::qWaitFor([&] { return table->editor() != nullptr; })) return nullptr;
    QLineEdit* edit = table->editor()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!typed.isEmpty()) QTest::keyClicks(edit, typed);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
    settle();
    return table->editor();
  }
};

// A field of the phone cards, by its objectName.
inline QLineEdit* receiveField(ReceivePurchaseOrderForm* form, const QString& name) {
  return form->findChild<QLineEdit*>(name);
}

inline void receiveRetype(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(field, text);
}

}  // namespace tavoro::test
