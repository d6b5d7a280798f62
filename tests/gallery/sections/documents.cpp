// The on-screen documents: an order invoice with a returned line, and goods receipts as an admin
// sees them (framed, with cost) and as a cashier does (bare, without cost).
#include "../gallery.h"

#include "screens/admin/inventory/records/goods_receipt_document.h"
#include "screens/admin/orders/widgets/order_invoice_document.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"
#include "widgets/shared/status_pill.h"

#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Shows an order invoice and two goods receipts built from fixed JSON. The two factory functions
// parse the text and pass it through the models' own fromJson(), so the samples take the JSON
// route into the document widgets. Both receipts come from the same data and differ only in the
// flags given to the widget.
Order galleryInvoiceOrder() {
  return Order::fromJson(Json::parse(R"({"id":41,"reference":"SO-2024-0041","status":"completed",
    "sub_total":1830,"discount":30,"total":1800,"payment_received":2000,"change_amount":200,
    "payment_method":"Cash","payment_reference":"OR-5512","created_at":"2024-03-01T02:05:00Z",
    "notes":"Deliver the rice before noon. Customer will pick up the soap next week.",
    "customer":{"id":3,"name":"Ana Reyes"},"cashier":{"first_name":"Juan","last_name":"Cruz"},
    "items":[
      {"name":"Jasmine Rice 25kg","brand":"Golden","quantity":2,"price":650,"total":1300,"unit_name":"sack","sku":"RICE-25"},
      {"name":"Laundry Soap","variant":"Lavender","quantity":3,"price":0,"total":180,"unit_name":"piece","serial_number":"SN-0091"},
      {"name":"Cooking Oil 1L","quantity":1,"price":350,"total":350,"is_returned":true,"sku":"OIL-1"}]})"));
}

GoodsReceiptDetail galleryReceipt() {
  // 24 + 12 gives the total quantity of 36. The two lines differ on purpose of coverage: one has a
  // batch and a unit abbreviation, the other a note and only a unit name.
  return GoodsReceiptDetail::fromJson(Json::parse(R"({"id":7,"code":"GR-0042","reference_code":"PO-0009",
    "received_at":"2024-03-02T01:30:00Z","supplier":{"name":"Acme Supply Co."},
    "received_by":{"first_name":"Rosa","last_name":"Diaz"},"total_items":2,"total_quantity":36,
    "discount_amount":25,"notes":"Two cartons arrived dented; counted and accepted.",
    "items":[
      {"id":1,"quantity":24,"cost_price":10.5,"batch_id":"B-1","variant":{"sku":"NDL-01","name":"Instant Noodles","base_unit":{"abbreviation":"pcs"}}},
      {"id":2,"quantity":12,"cost_price":42,"notes":"Expires in June","variant":{"sku":"CFE-3","name":"Coffee 3-in-1","base_unit":{"name":"box"}}}]})"));
}

}  // namespace

TAVORO_GALLERY_SECTION(documents, QStringLiteral("Documents")) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  // The pill's text and tone are written out here and are not taken from the order's status.
  layout->addWidget(gallery::sampleGroup(
      QStringLiteral("Order invoice"),
      {new OrderInvoiceDocument(galleryInvoiceOrder(), QStringLiteral("Order Receipt"),
                                new StatusPill(QStringLiteral("Completed"), StatusTone::success))}));
  // The first and third flags are what change between this receipt and the next, matching the cost
  // and frame named in the captions.
  layout->addWidget(gallery::sampleGroup(QStringLiteral("Goods receipt (admin, framed)"),
                                         {new GoodsReceiptDocument(galleryReceipt(), true, false, true)}));
  layout->addWidget(gallery::sampleGroup(QStringLiteral("Goods receipt (cashier, bare)"),
                                         {new GoodsReceiptDocument(galleryReceipt(), false, false, false)}));
  layout->addStretch(1);
  return page;
}
