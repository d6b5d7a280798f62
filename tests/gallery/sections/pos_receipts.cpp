// The post-sale receipt views: the desktop order receipt dialog while the automatic print runs,
// the phone receipt sheet of a voided order with its "Print" button, and the printer pick dialog.
#include "../gallery.h"

#include "screens/admin/settings/receipt_printer/printer_pick_dialog.h"
#include "screens/counter/checkout/widgets/order_receipt_dialog.h"
#include "screens/counter/checkout/widgets/pos_receipt_sheet.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"
#include "shared/states/busy_flag.h"
#include "widgets/shared/dialog/dialog_route.h"

#include <QVBoxLayout>

using namespace tavoro;

namespace {

Order galleryPosOrder(const char* status) {
  Json order = Json::parse(R"({"id":52,"reference":"SO-2024-0052","sub_total":1830,"discount":30,
    "total":1800,"payment_received":2000,"change_amount":200,"payment_method":"GCash",
    "payment_reference":"GC-77812","created_at":"2024-03-01T02:05:00Z",
    "customer":{"id":3,"name":"Ana Reyes"},"cashier":{"first_name":"Juan","last_name":"Cruz"},
    "items":[
      {"product_name":"Jasmine Rice 25kg","variant":"Golden","quantity":2,"price":650,"total":1300},
      {"product_name":"Laundry Soap","quantity":3,"price":60,"total":180},
      {"product_name":"Cooking Oil 1L","quantity":1,"price":350,"total":350,"is_returned":true}]})");
  order["status"] = status;
  return Order::fromJson(order);
}

// A surface of a fixed size holding `content`, as the overlay would show it.
QWidget* galleryPosFrame(QWidget* content, QSize size) {
  auto* surface = new DialogSurface();
  surface->setFixedSize(size);
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content);
  return surface;
}

}  // namespace

TAVORO_GALLERY_SECTION(pos_receipts, QStringLiteral("Post-sale receipts")) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  auto* busy = new BusyFlag(page);
  busy->setValue(true);
  QWidget* dialog = gallery::sampleGroup(
      QStringLiteral("Order receipt dialog (auto-printing)"),
      {galleryPosFrame(new OrderReceiptDialog(galleryPosOrder("completed"), busy), QSize(640, 820))});
  auto* sheetArea = new QWidget();
  sheetArea->setFixedSize(ctx.phone ? QSize(360, 760) : QSize(420, 820));
  new PosReceiptSheet(galleryPosOrder("voided"), ReceiptPrintSettings{}, sheetArea);
  QWidget* sheet = gallery::sampleGroup(QStringLiteral("Phone receipt sheet (voided, manual print)"), {sheetArea});
  // The form of the size first, so that its screenshot shows it.
  layout->addWidget(ctx.phone ? sheet : dialog);
  layout->addWidget(ctx.phone ? dialog : sheet);
  QList<DiscoveredSystemPrinter> printers{{"Front Desk", "ipp://front", QStringLiteral("TM-m30"), QStringLiteral("Counter"), true, true},
                                          {"Office", "ipp://office", std::nullopt, std::nullopt, false, true},
                                          {"Back Room", "ipp://back", std::nullopt, std::nullopt, false, false}};
  layout->addWidget(gallery::sampleGroup(QStringLiteral("Select AirPrint Printer"),
                                         {galleryPosFrame(new PrinterPickDialog(printers), QSize(440, 300))}));
  layout->addStretch(1);
  return page;
}
