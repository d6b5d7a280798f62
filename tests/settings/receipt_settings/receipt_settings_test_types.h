// Types and helpers the receipt settings tests share.
#pragma once

#include <QMetaType>
#include <QTest>

#include "shared/models/json.h"
#include "shared/receipt/receipt_settings_models.h"

Q_DECLARE_METATYPE(tavoro::Json)

// QCOMPARE cannot print JSON values; this shows both on a mismatch.
#define RECEIPT_COMPARE_JSON(actual, expected)                                                     \
  do {                                                                                             \
    const tavoro::Json receiptActual_ = (actual);                                                  \
    const tavoro::Json receiptExpected_ = (expected);                                              \
    QVERIFY2(receiptActual_ == receiptExpected_,                                                   \
             (receiptActual_.dump() + " != " + receiptExpected_.dump()).c_str());                  \
  } while (false)

namespace tavoro::test {

// The twenty settings values as JSON under their keys, to compare whole records at once.
inline Json receiptSettingsSummary(const ReceiptPrintSettings& s) {
  return Json{{"enable_receipt_printing", s.enableReceiptPrinting},
              {"auto_print_on_sale", s.autoPrintOnSale},
              {"paper_size", s.paperSize.toStdString()},
              {"print_copies", s.printCopies},
              {"show_logo", s.showLogo},
              {"header_text", s.headerText.toStdString()},
              {"footer_text", s.footerText.toStdString()},
              {"show_store_name", s.showStoreName},
              {"show_store_address", s.showStoreAddress},
              {"show_store_phone", s.showStorePhone},
              {"show_cashier_name", s.showCashierName},
              {"show_order_number", s.showOrderNumber},
              {"show_datetime", s.showDatetime},
              {"show_customer_info", s.showCustomerInfo},
              {"show_item_sku", s.showItemSku},
              {"show_tax_breakdown", s.showTaxBreakdown},
              {"connection_type", s.connectionType.toStdString()},
              {"printer_name", s.printerName.toStdString()},
              {"printer_ip", s.printerIp.toStdString()},
              {"printer_port", s.printerPort}};
}

// The summary of the default record with `changes` laid over it.
inline Json receiptSettingsDefaultsWith(const Json& changes) {
  Json expected = receiptSettingsSummary(ReceiptPrintSettings());
  for (const auto& [key, value] : changes.items()) expected[key] = value;
  return expected;
}

}  // namespace tavoro::test
