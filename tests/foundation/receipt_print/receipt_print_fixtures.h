// Orders, settings and PDF reading shared by the receipt print tests.
#pragma once

#include <QBuffer>
#include <QPdfDocument>
#include <QStringList>

#include "shared/models/json.h"
#include "shared/models/order_models.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro::test {

// Keys a test leaves out fall to the defaults of fromJson, so each test spells out just the
// settings it is about.
inline ReceiptPrintSettings receiptSettings(Json data) { return ReceiptPrintSettings::fromJson(data); }

// An order of `lines` lines, the first one 1,234.50.
inline Order receiptOrder(int lines = 1, std::optional<QString> reference = QStringLiteral("ORD-1")) {
  Json items = Json::array();
  // The order's own totals don't follow the lines: with 150 of them sub_total and total are still
  // 1234.5.
  for (int i = 0; i < lines; ++i)
    items.push_back(Json{{"id", i + 1},
                         {"product_name", QStringLiteral("Product %1").arg(i + 1).toStdString()},
                         {"sku", QStringLiteral("SKU-%1").arg(i + 1).toStdString()},
                         {"quantity", 1},
                         {"price", i == 0 ? 1234.5 : 10.0},
                         {"total", i == 0 ? 1234.5 : 10.0}});
  // The payment adds up: 1500 received less 1234.5 gives the change of 265.5.
  Json order{{"id", 41},
             {"created_at", "2026-03-01T02:00:00Z"},
             {"sub_total", 1234.5},
             {"total", 1234.5},
             {"payment_method", "Cash"},
             {"payment_received", 1500},
             {"change_amount", 265.5},
             {"items", items}};
  // Passing nullopt leaves the key out altogether, which lets a test see the id 41 take the place
  // of the reference.
  if (reference) order["reference"] = reference->toStdString();
  return Order::fromJson(order);
}

struct ReadPdf {
  int pages = 0;
  QList<QSizeF> sizes;
  QString text;  // all pages
};

inline ReadPdf readPdf(const QByteArray& bytes) {
  ReadPdf out;
  // Declared before the document, so it is destroyed after it: the document reads from this
  // device.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  // Bytes that can't be read as a PDF come back as zero pages, no sizes and empty text.
  if (document.status() != QPdfDocument::Status::Ready) return out;
  out.pages = document.pageCount();
  for (int page = 0; page < out.pages; ++page) {
    // Sizes are in points, 72 to the inch.
    out.sizes << document.pagePointSize(page);
    out.text += document.getAllText(page).text() + QLatin1Char('\n');
  }
  return out;
}

}  // namespace tavoro::test
