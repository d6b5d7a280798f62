// Fixtures the documents tests share: records from JSON, and a stand-in for the printing plugin on
// the app's messenger that records each "tavoro/printing" call and answers as told.
#pragma once

#include <QCborMap>
#include <QCoreApplication>
#include <QTimer>

#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"
#include "tavoro/engine/method_channel.h"

namespace tavoro::documents_test {

inline GoodsReceiptDetail receiptFrom(const char* json) { return GoodsReceiptDetail::fromJson(Json::parse(json)); }
inline Order orderFrom(const char* json) { return Order::fromJson(Json::parse(json)); }

// A receipt with `lines` lines "Item n", 12 pcs at 10.50 each.
inline GoodsReceiptDetail receiptWithLines(int lines, const QString& code = QStringLiteral("GR-0042")) {
  Json items = Json::array();
  for (int i = 1; i <= lines; ++i) {
    items.push_back({{"id", i}, {"quantity", 12}, {"cost_price", 10.5}, {"batch_id", "B" + std::to_string(i)},
                     {"variant", {{"id", i}, {"sku", "SKU-" + std::to_string(i)},
                                  {"name", "Item " + std::to_string(i)},
                                  {"base_unit", {{"abbreviation", "pcs"}}}}}});
  }
  // The total follows the line count while the discount stays fixed: 3 lines give a total_quantity
  // of 36 and a discount_amount of 25.
  Json receipt = {{"id", 7}, {"reference_code", "PO-9"}, {"supplier", {{"name", "Acme Supply"}}},
                  {"received_by", {{"first_name", "Rosa"}, {"last_name", "Diaz"}}},
                  {"total_quantity", 12 * lines}, {"discount_amount", 25}, {"items", items}};
  // An empty code leaves the key out altogether, so the model is built from a record without one;
  // reference_code is still there.
  if (!code.isEmpty()) receipt["code"] = code.toStdString();
  return GoodsReceiptDetail::fromJson(receipt);
}

class PrintingStandIn : public engine::BinaryMessenger {
 public:
  struct Call {
    QString method;
    QByteArray bytes;
    QString name;
  };
  QList<Call> calls;
  // Read when a call arrives, so set it before the call that should fail; it stays in force until
  // cleared.
  QString errorCode;  // empty: answer true

  void send(const QString& channel, const QByteArray& message, Reply onReply) override {
    const auto call = engine::MethodChannel::decodeCall(message);
    // A message on another channel, or one that does not decode, is neither recorded nor answered:
    // its onReply never runs.
    if (channel != QStringLiteral("tavoro/printing") || !call) return;
    calls.append({call->method, call->bytesArg(u"bytes").value_or(QByteArray()),
                  call->stringArg(u"name").value_or(QString())});
    const engine::MethodResult result = errorCode.isEmpty()
                                            ? engine::MethodResult::success(true)
                                            : engine::MethodResult::error(errorCode, QStringLiteral("Printer said no"));
    // The answer comes from the event loop after send has returned, so a test must let events run
    // before it checks the outcome. The encoded bytes are captured by value: changing errorCode
    // later does not alter an answer already queued.
    QTimer::singleShot(0, qApp, [onReply, answer = result.encode()] {
      if (onReply) onReply(answer);
    });
  }
  void setMessageHandler(const QString&, Handler) override {}
};

}  // namespace tavoro::documents_test
