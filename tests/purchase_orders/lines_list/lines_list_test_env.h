// What the phone line list tests share: an admin signed in with store 5, the fake server's variant
// search, a shown phone-sized window holding a form controller and its line list, and helpers
// that drive the list, the variant picker and the "Edit Item" sheet with the mouse.
#pragma once

#include "app/config/timings.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/edit_line_sheet.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_list.h"
#include "shared/models/json_rules.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_select_box.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace tavoro::test {

inline const QByteArray kPoLinesVariantsPath = "/admin/5/purchase-orders/variants/search";
inline const QByteArray kPoLinesCreatePath = "/admin/5/purchase-orders";

// A variant row of the search as the server sends it; `extra` keys are merged in.
inline Json poLinesVariant(const Json& id, const char* name, Json extra = Json::object()) {
  Json row{{"id", id}, {"name", name}, {"sku", std::string("SKU-") + textForm(id).toStdString()}};
  for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
  return row;
}

// The search's reply: one page holding `rows`.
inline Json poLinesPage(const Json& rows) {
  return test::onePageReply(rows, 50);
}

// Replaces a field's text as a user does: select all, delete, type.
inline void poLinesType(FormInput* input, const QString& text) {
  input->lineEdit()->selectAll();
  input->lineEdit()->del();
  if (!text.isEmpty()) QTest::keyClicks(input->lineEdit(), text);
}

// A press, moves in steps and a release on a view's viewport, the left button held between.
inline void poLinesDrag(QAbstractItemView* view, QPoint from, QPoint to, int steps = 8) {
  QWidget* port = view->viewport();
  QTest::mousePress(port, Qt::LeftButton, {}, from);
  for (int step = 1; step <= steps; ++step) {
    const QPointF at = QPointF(from) + QPointF(to - from) * (double(step) / steps);
    QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
  }
  QTest::mouseRelease(port, Qt::LeftButton, {}, to);
  settle();
}

struct PoLinesEnv {
  TimingsOverride timings{instantOverlays()};
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<OverlayTestWindow> window;
  PurchaseOrderFormController* form = nullptr;
  PurchaseOrderLinesList* list = nullptr;

  explicit PoLinesEnv(const Json& variants = Json::array(), QSize size = {390, 844}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("POST", kPoLinesVariantsPath).reply(200, poLinesPage(variants));
    window = std::make_unique<OverlayTestWindow>(size);
    form = new PurchaseOrderFormController(std::nullopt, window->window.get());
    list = new PurchaseOrderLinesList(form, window->window.get());
    qobject_cast<QBoxLayout*>(window->window->layout())->insertWidget(1, list);
    settle();
  }
  ~PoLinesEnv() {
    const QList<OverlayRoute*> open = window->routes();
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->close(std::any());
    settle();
    window.reset();
    settle();
  }

  DraftLinePtr add(const Json& variant) {
    DraftLinePtr line = form->_appendLine(PurchaseOrderOption::fromJson(variant));
    settle();
    return line;
  }
  // A search row as a line's variant with a last cost.
  static Json variantOf(Json row, double lastCost) {
    row["last_cost_price"] = lastCost;
    return row;
  }
  PurchaseOrderLinesView* view() const { return list->listView(); }
  QRect rowRect(int row) const { return view()->visualRect(view()->model()->index(row, 0)); }
  void tapRow(int row) {
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rowRect(row).center());
    settle();
  }
  void tapAdd() {
    QTest::mouseClick(list->addRow(), Qt::LeftButton);
    settle();
  }

  // The picker on top once its search has answered; null when none opens.
  SearchPickerBody* picker() const {
    SearchPickerBody* body = nullptr;
    (void)QTest::qWaitFor([&] {
      OverlayRoute* top = window->topRoute();
      body = top ? top->findChild<SearchPickerBody*>() : nullptr;
      return body && body->model()->entryCount() > 0;
    }, 3000);
    return body && body->model()->entryCount() > 0 ? body : nullptr;
  }
  static void clickPickerRow(SearchPickerBody* body, int row) {
    QListView* rows = body->listView();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(row, 0)).center());
    settle();
  }
  // The "Edit Item" sheet on top; null when none is open.
  FormSheet* sheet() const {
    FormSheet* found = nullptr;
    (void)QTest::qWaitFor([&] {
      OverlayRoute* top = window->topRoute();
      found = top ? top->findChild<FormSheet*>(QStringLiteral("edit_line_sheet")) : nullptr;
      return found != nullptr;
    }, 3000);
    return found;
  }
  // "Add an item", then the picker's row `row`: the new line's sheet (null when none opened).
  FormSheet* addThroughPicker(int row) {
    tapAdd();
    SearchPickerBody* body = picker();
    if (!body) return nullptr;
    clickPickerRow(body, row);
    return sheet();
  }
  static EditLineSheet* formOf(FormSheet* sheet) { return sheet ? sheet->findChild<EditLineSheet*>() : nullptr; }
  // Whether no route is open any more (waiting a little for closing ones), after the turns in
  // which the closed routes answer their callers.
  bool nothingOpen() const {
    const bool closed = QTest::qWaitFor([&] { return window->routes().isEmpty(); }, 2000);
    settle(4);
    return closed;
  }

  QList<RecordedRequest> requestsTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) found << request;
    return found;
  }
  static QString lastToast() { return Toaster::history().isEmpty() ? QString() : Toaster::history().last().message; }
};

}  // namespace tavoro::test
