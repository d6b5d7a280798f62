// What the line-table tests share: an admin signed in with store 5, the variant search of the
// fake server, every toast collected, and a form controller with lines whose table sits on a shown
// 1366 × 768 window that the popovers open over.
#pragma once

#include "app/config/timings.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_table.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/toaster.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace tavoro::test {

inline const QByteArray kPoTableSearchPath = "/admin/5/purchase-orders/variants/search";
inline const QByteArray kPoTableCreatePath = "/admin/5/purchase-orders";

// A variant row as the search answers it: "<product> (<variant>)", sku, stock and unit; a last
// cost only when `lastCost` is above 0.
inline Json poTableVariant(const Json& id, const char* product, const char* variant, double lastCost = 0,
                           const char* availability = nullptr) {
  Json row{{"id", id},
           {"name", variant},
           {"sku", std::string("SKU-") + variant},
           {"product", Json{{"name", product}}},
           {"total_quantity", 40},
           {"base_unit", Json{{"name", "Piece"}, {"abbreviation", "pc"}}}};
  if (lastCost > 0) row["last_cost_price"] = lastCost;
  if (availability) row["availability"] = availability;
  return row;
}

inline Json poTablePage(const Json& rows) {
  return test::onePageReply(rows, 50);
}

// Three variants: 11 and 12 (both on the fixture's lines) and 13 (last cost 12.5, low stock).
inline Json poTableCatalogue() {
  return Json::array({poTableVariant(11, "Soy Sauce", "500 ml", 0, "In stock"),
                      poTableVariant(12, "Vinegar", "1 L", 0, "Out of stock"),
                      poTableVariant(13, "Fish Sauce", "750 ml", 12.5, "Low stock")});
}

struct PoTableEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;
  std::unique_ptr<OverlayTestWindow> window;
  std::unique_ptr<PurchaseOrderFormController> form;
  PurchaseOrderLinesTable* lines = nullptr;

  // `withLines`: two lines, variant 11 (quantity 2, cost 12.50) and variant "12" held as text
  // (quantity 1, cost 4), so the 12 the search answers is the same variant.
  explicit PoTableEnv(bool withLines = true, QSize size = {1366, 768}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("POST", kPoTableSearchPath).reply(200, poTablePage(poTableCatalogue()));
    form = std::make_unique<PurchaseOrderFormController>();
    if (withLines) {
      form->setLineCost(form->_appendLine(PurchaseOrderOption::fromJson(poTableVariant(11, "Soy Sauce", "500 ml"))),
                        QStringLiteral("12.50"));
      const DraftLinePtr second = form->_appendLine(PurchaseOrderOption::fromJson(poTableVariant("12", "Vinegar", "1 L")));
      form->setLineCost(second, QStringLiteral("4"));
      form->setLineQuantity(form->lines().first(), QStringLiteral("2"));
    }
    window = std::make_unique<OverlayTestWindow>(size);
    lines = new PurchaseOrderLinesTable(form.get(), window->window.get());
    window->window->layout()->addWidget(lines);
    lines->show();
    settle();
  }
  ~PoTableEnv() {
    window.reset();
    settle();
    UserMessages::connectSink({});
  }

  EditableTable* table() const { return lines->table(); }
  DraftLinePtr line(int row) const { return form->lines().at(row); }

  QRect cellRect(int row, int column) const {
    QTableView* view = table()->view();
    return view->visualRect(view->model()->index(row, table()->viewColumn(column)));
  }
  void clickCell(int row, int column, std::optional<QPoint> at = std::nullopt) const {
    QTest::mouseClick(table()->view()->viewport(), Qt::LeftButton, {}, at.value_or(cellRect(row, column).center()));
  }
  // The shown text of a cell (what the table paints).
  QString cellText(int row, int column) const { return table()->shape().columns[size_t(column)].valueOf(row); }

  // Opens a text cell, types `text` and presses Enter; the editor, still open when refused.
  EditableTableBox* commitCell(int row, int column, const QString& text) const {
    clickCell(row, column);
    if (!QTest::qWaitFor([&] { return table()->editor() != nullptr; })) return nullptr;
    QLineEdit* edit = table()->editor()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    return table()->editor();
  }

  // The popover of `field` once its search has answered.
  static EditInPlaceDropdownPopover<PurchaseOrderOption>* loaded(
      const std::function<DesktopEditInPlaceDropdownField<PurchaseOrderOption>*()>& field) {
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
      auto* open = field();
      auto* dropdown = open ? open->dropdown() : nullptr;
      if (dropdown && !dropdown->isLoading() && open->popover()->isOpen()) return dropdown;
      QTest::qWait(20);
    }
    return nullptr;
  }
  EditInPlaceDropdownPopover<PurchaseOrderOption>* openItem(int row) const {
    clickCell(row, PurchaseOrderLinesTable::itemColumn);
    return loaded([this] { return lines->itemDropdown(); });
  }
  QWidget* addTrigger() const {
    return lines->addDropdown() ? lines->addDropdown()->findChild<QWidget*>(QStringLiteral("purchase_order_add_item"))
                                : nullptr;
  }
  EditInPlaceDropdownPopover<PurchaseOrderOption>* openAdd() const {
    QWidget* trigger = addTrigger();
    if (!trigger) return nullptr;
    QTest::mouseClick(trigger, Qt::LeftButton);
    return loaded([this] { return lines->addDropdown(); });
  }

  int searches() const { return server.hits("POST", kPoTableSearchPath); }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// The shown rows' ids in order, with "-" for a dimmed row and "*" for the selected one.
inline QStringList poTableRows(EditInPlaceDropdownPopover<PurchaseOrderOption>* dropdown) {
  QStringList rows;
  const QList<QWidget*> widgets = dropdown->rowWidgets();
  for (int i = 0; i < widgets.size(); ++i) {
    QString row = dropdown->items().at(i).id.toText();
    if (widgets.at(i)->property("itemDisabled").toBool()) {
      row += u'-';
    } else if (widgets.at(i)->property("marked").toBool()) {
      row += u'*';
    }
    rows << row;
  }
  return rows;
}

}  // namespace tavoro::test
