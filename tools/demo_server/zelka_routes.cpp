// The assistant Zelka's chats under /admin/zelka/chats (not under a store's path): reads carry the
// store as the query "store_id", sends as the body key "store_id". A user sees only their own
// chats, in the stores they may open.
//
// A question is answered the way a real assistant server answers it: the send stores the user's
// message and answers at once with a "request_id"; a moment later the assistant's message is
// stored in the chat (where the client's poll finds it) and the live channel tells the asker
// "zelka:status", then "zelka:reply" with the request id and "aiMessage" {"content"}. The demo has
// no language model: the reply is a canned answer picked by the question's words and worked out
// from the store's records where that is cheap (sales, low stock, top products, payment methods),
// or a notice's own text for a chat started from one, else a note of what it can answer.
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <map>

#include "back_office.h"
#include "demo_routes.h"
#include "live_channel.h"
#include "record_routes.h"

namespace demo {

namespace {

using namespace std::chrono_literals;

const std::string kChats = "zelka_chats";
const QString kChatsPath = QStringLiteral("/admin/zelka/chats");

// How long the assistant "thinks" before its reply is stored and sent; the status comes sooner.
constexpr std::chrono::milliseconds kReplyDelay = 1200ms;
constexpr std::chrono::milliseconds kStatusDelay = 300ms;
// A title made from the question keeps this many words.
constexpr int kTitleWords = 6;

QString trimmedText(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed() : QString();
}

std::string stampOf(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// Seed chats carry "hours_ago": at start the chat is dated that long ago, its messages a minute
// apart up to then, and each message gets its id ("<chat>-<n>"); a notice card takes the title of
// its notice as the notices stand at start (an insight's is worked out from the sales).
void dateSeededChats(RecordStore& store) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (Json& chat : store.records(kChats)) {
    const auto hoursAgo = chat.find("hours_ago");
    if (hoursAgo == chat.end()) continue;
    const QDateTime updated = now.addSecs(-3600 * integerOf(*hoursAgo, 0));
    Json& messages = chat["messages"];
    const qint64 count = qint64(messages.size());
    for (qint64 i = 0; i < count; ++i) {
      Json& message = messages[std::size_t(i)];
      message["id"] = textOf(chat["id"]) + "-" + std::to_string(i + 1);
      message["created_at"] = stampOf(updated.addSecs(-60 * (count - 1 - i)));
      const auto cards = message.find("attachments");
      if (cards == message.end() || !cards->is_array()) continue;
      for (Json& card : *cards) {
        if (textOf(card.value("type", Json())) != "notification") continue;
        if (const Json* notice = store.findById("notifications", card.value("reference_id", Json())))
          card["title"] = notice->value("title", card.value("title", Json()));
      }
    }
    chat["created_at"] = count > 0 ? messages[0]["created_at"] : Json(stampOf(updated));
    chat["updated_at"] = stampOf(updated);
    chat.erase("hours_ago");
    store.touch(kChats);
  }
}

bool mayOpenStore(RecordStore& store, const Call& call, const std::string& storeId) {
  for (const Json* shop : storesOf(store, *call.user))
    if (textOf((*shop)["id"]) == storeId) return true;
  return false;
}

bool ownedBy(const Json& chat, const Call& call) {
  return textOf(chat.value("user_id", Json())) == textOf((*call.user)["id"]);
}

Json* findChat(RecordStore& store, const Call& call, const std::string& chatId) {
  for (Json& chat : store.records(kChats))
    if (textOf(chat["id"]) == chatId && ownedBy(chat, call) && mayOpenStore(store, call, textOf(chat["store_id"])))
      return &chat;
  return nullptr;
}

Reply chatNotFound() { return fail(404, "Chat not found."); }

// The chat as the list shows it; ids go out as text.
Json chatItem(const Json& chat) {
  return Json{{"id", textOf(chat["id"])},
              {"title", chat.value("title", Json())},
              {"store_id", chat.value("store_id", Json())},
              {"created_at", chat.value("created_at", Json())},
              {"updated_at", chat.value("updated_at", Json())}};
}

Json chatWithMessages(const Json& chat) {
  Json shaped = chatItem(chat);
  shaped["messages"] = chat.value("messages", Json::array());
  return shaped;
}

Json& appendMessage(Json& chat, const std::string& role, const std::string& content, Json attachments) {
  Json& messages = chat["messages"];
  const std::string stamp = RecordStore::now();
  messages.push_back(Json{{"id", textOf(chat["id"]) + "-" + std::to_string(messages.size() + 1)},
                          {"role", role},
                          {"content", content},
                          {"attachments", std::move(attachments)},
                          {"created_at", stamp}});
  chat["updated_at"] = stamp;
  return messages.back();
}

// A title from the question's first words, "…" when it had more.
std::string titleFrom(const QString& message) {
  const QStringList words = message.simplified().split(u' ', Qt::SkipEmptyParts);
  QString title = words.mid(0, kTitleWords).join(u' ');
  if (words.size() > kTitleWords) title += QStringLiteral("…");
  return title.toStdString();
}

// --- The canned answers ---------------------------------------------------------------------

QString pesos(double amount) { return QStringLiteral("₱") + QLocale(QLocale::English).toString(cents(amount), 'f', 2); }

// A list of names as a sentence: "A", "A and B", "A, B and C".
QString spokenList(const QStringList& names) {
  if (names.size() <= 1) return names.join(QString());
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

bool isSale(const Json& order) {
  const std::string status = textOf(order.value("status", Json()));
  return status != "Voided" && status != "Refunded" && status != "Cancelled";
}

// The store's sales of the company days from `first` to today.
std::vector<const Json*> salesSince(RecordStore& store, const Json& storeId, const QDate& first, const QTimeZone& zone) {
  std::vector<const Json*> out;
  for (const Json& order : store.records("orders")) {
    if (textOf(order.value("store_id", Json())) != textOf(storeId) || !isSale(order)) continue;
    const QDate day = companyDateOf(order, zone);
    if (day.isValid() && day >= first) out.push_back(&order);
  }
  return out;
}

double totalOf(const std::vector<const Json*>& orders) {
  double total = 0;
  for (const Json* order : orders) total += numberOr(order->value("total", Json()));
  return total;
}

QString ordersPhrase(std::size_t count) {
  return count == 1 ? QStringLiteral("1 sale") : QStringLiteral("%1 sales").arg(count);
}

struct Answer {
  std::string status;
  std::string text;
};

Answer salesAnswer(RecordStore& store, const Json& storeId, const QString& storeName) {
  const QTimeZone zone = companyZone(store, storeId);
  const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
  const auto todays = salesSince(store, storeId, today, zone);
  const auto week = salesSince(store, storeId, today.addDays(-6), zone);
  const QString text =
      QStringLiteral("Today %1 has %2 worth %3. Over the last 7 days it made %4 worth %5, about %6 a day.")
          .arg(storeName, ordersPhrase(todays.size()), pesos(totalOf(todays)), ordersPhrase(week.size()),
               pesos(totalOf(week)), pesos(totalOf(week) / 7));
  return {"Looking at your sales…", text.toStdString()};
}

// Out of stock at 0, low at 10 or fewer, as the dashboard and the inventory count them.
Answer stockAnswer(RecordStore& store, const Json& storeId, const QString& storeName) {
  QStringList out, low;
  for (const Json& product : store.records("products")) {
    for (const Json& variant : product.value("variants", Json::array())) {
      const double quantity = stockIn(store, storeId, variant["id"]);
      const QString name = QString::fromStdString(textOf(product.value("name", Json())) + " (" +
                                                  textOf(variant.value("name", Json())) + ")");
      if (quantity <= 0) out << name;
      else if (quantity <= 10) low << name;
    }
  }
  const QString outPhrase = out.isEmpty()      ? QStringLiteral("no products")
                            : out.size() == 1 ? QStringLiteral("1 product")
                                              : QStringLiteral("%1 products").arg(out.size());
  QString text = QStringLiteral("%1 has %2 out of stock and %3 running low (10 or fewer left).")
                     .arg(storeName, outPhrase)
                     .arg(low.size());
  if (!out.isEmpty()) text += QStringLiteral(" Out of stock: %1.").arg(spokenList(out.mid(0, 3)));
  if (!low.isEmpty()) text += QStringLiteral(" Lowest next: %1.").arg(spokenList(low.mid(0, 3)));
  text += QStringLiteral(" The inventory page lists them all.");
  return {"Checking your stock levels…", text.toStdString()};
}

Answer topProductsAnswer(RecordStore& store, const Json& storeId, const QString& storeName) {
  const QTimeZone zone = companyZone(store, storeId);
  const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
  std::map<std::string, double> units;
  for (const Json* order : salesSince(store, storeId, today.addDays(-29), zone))
    for (const Json& item : order->value("items", Json::array()))
      units[textOf(item.value("name", Json()))] += numberOr(item.value("quantity", Json()));
  std::vector<std::pair<std::string, double>> ranked(units.begin(), units.end());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (ranked.empty())
    return {"Ranking your products…", (storeName + QStringLiteral(" has no sales in the last 30 days yet.")).toStdString()};
  QStringList top;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i)
    top << QStringLiteral("%1 (%2 sold)").arg(QString::fromStdString(ranked[i].first)).arg(ranked[i].second);
  return {"Ranking your products…",
          QStringLiteral("The best sellers of %1 over the last 30 days: %2.").arg(storeName, spokenList(top)).toStdString()};
}

Answer paymentAnswer(RecordStore& store, const Json& storeId, const QString& storeName) {
  const QTimeZone zone = companyZone(store, storeId);
  const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
  const auto orders = salesSince(store, storeId, today.addDays(-29), zone);
  std::vector<std::pair<QString, double>> methods;
  for (const Json* order : orders) {
    const QString method = QString::fromStdString(textOf(order->value("payment_method", Json("Cash"))));
    auto it = std::find_if(methods.begin(), methods.end(), [&method](const auto& m) { return m.first == method; });
    if (it == methods.end()) it = methods.insert(methods.end(), {method, 0.0});
    it->second += numberOr(order->value("total", Json()));
  }
  std::stable_sort(methods.begin(), methods.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const double all = totalOf(orders);
  if (methods.empty() || all <= 0)
    return {"Reading your payments…", (storeName + QStringLiteral(" has no sales in the last 30 days yet.")).toStdString()};
  QStringList parts;
  for (const auto& [method, total] : methods)
    parts << QStringLiteral("%1 %2 (%3%)").arg(method, pesos(total)).arg(qRound(total * 100 / all));
  return {"Reading your payments…",
          QStringLiteral("Over the last 30 days %1 was paid by %2.").arg(storeName, spokenList(parts)).toStdString()};
}

Answer noticeAnswer(const Json& notice) {
  const QString title = trimmedText(notice.value("title", Json()));
  const QString message = trimmedText(notice.value("message", Json()));
  QString text = QStringLiteral("About \"%1\": %2").arg(title, message.isEmpty() ? QStringLiteral("the notice has no details.") : message);
  text += QStringLiteral(" The notice's page has its figures and the next steps.");
  return {"Reading the notice…", text.toStdString()};
}

const char* const kGenericAnswer =
    "This demo store answers a few questions about its own records: today's and this week's sales, low "
    "stock, top products and payment methods. Try \"How are sales this week?\" or \"What is low in stock?\".";

// Any of the words begins a word of the question ("low" is in "low stock", not in "slow").
bool mentions(const QString& question, const QStringList& words) {
  return std::any_of(words.begin(), words.end(), [&question](const QString& word) {
    return question.contains(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(word)));
  });
}

// The answer to `question` in the chat's store; a chat started from a notice without a question
// the demo knows is answered from the notice.
Answer answerFor(RecordStore& store, const Json& chat, const QString& question) {
  const Json storeId = chat.value("store_id", Json());
  const Json* shop = store.findById("stores", storeId);
  const QString storeName = QString::fromStdString(shop ? textOf(shop->value("name", Json())) : std::string("The store"));
  const QString asked = question.toLower();
  if (mentions(asked, {"top", "best", "popular", "most sold", "selling"})) return topProductsAnswer(store, storeId, storeName);
  if (mentions(asked, {"payment", "method", "cash", "card", "e-wallet", "gcash"})) return paymentAnswer(store, storeId, storeName);
  if (mentions(asked, {"stock", "low", "restock", "reorder", "run out", "running out", "inventory"}))
    return stockAnswer(store, storeId, storeName);
  if (mentions(asked, {"sale", "sold", "revenue", "earn", "income", "how much"})) return salesAnswer(store, storeId, storeName);
  if (const Json* notice = store.findById("notifications", chat.value("notification_id", Json())))
    return noticeAnswer(*notice);
  return {"Thinking…", kGenericAnswer};
}

// Answers at once with a request id; the reply follows: the status, then the stored assistant
// message and "zelka:reply". A chat deleted in the meantime gets "zelka:error" instead.
std::string startReply(DemoServer& server, const Call& call, const Json& chat, const QString& question) {
  const std::string requestId = "zelka-" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
  const std::string userId = textOf((*call.user)["id"]);
  const Json chatId = chat["id"];
  const Answer answer = answerFor(server.store(), chat, question);
  server.live().emitLater(kStatusDelay, userId, "zelka:status",
                          Json{{"request_id", requestId}, {"message", answer.status}});
  QTimer::singleShot(kReplyDelay, &server, [&server, requestId, userId, chatId, text = answer.text] {
    RecordStore& store = server.store();
    Json* stored = store.findById(kChats, chatId);
    if (!stored) {
      server.live().emitTo(userId, "zelka:error", Json{{"request_id", requestId}, {"error", "The chat was deleted."}});
      return;
    }
    appendMessage(*stored, "model", text, Json::array());
    store.touch(kChats);
    store.save();
    server.live().emitTo(userId, "zelka:reply",
                         Json{{"request_id", requestId}, {"aiMessage", Json{{"content", text}}}});
  });
  return requestId;
}

// The store a send names ("store_id"), else the user's own; empty when the user may not open it.
std::string sendStore(RecordStore& store, const Call& call) {
  std::string storeId = textOf(call.body.value("store_id", Json()));
  if (storeId.empty()) storeId = textOf(call.user->value("store_id", Json()));
  return mayOpenStore(store, call, storeId) ? storeId : std::string();
}

Reply listChats(RecordStore& store, const Call& call) {
  const std::string storeId = call.query.queryItemValue(QStringLiteral("store_id")).toStdString();
  if (!storeId.empty() && !mayOpenStore(store, call, storeId)) return storeRefused();
  std::vector<const Json*> chats;
  for (const Json& chat : store.records(kChats)) {
    if (!ownedBy(chat, call) || !mayOpenStore(store, call, textOf(chat["store_id"]))) continue;
    if (!storeId.empty() && textOf(chat["store_id"]) != storeId) continue;
    chats.push_back(&chat);
  }
  // Newest change first; the stamps are UTC texts of one form, so they sort as text.
  std::stable_sort(chats.begin(), chats.end(), [](const Json* a, const Json* b) {
    return textOf(a->value("updated_at", Json())) > textOf(b->value("updated_at", Json()));
  });
  Json items = Json::array();
  for (const Json* chat : chats) items.push_back(chatItem(*chat));
  return ok(Json{{"chats", std::move(items)}});
}

Reply createChat(DemoServer& server, const Call& call) {
  RecordStore& store = server.store();
  const QString message = trimmedText(call.body.value("message", Json()));
  if (message.isEmpty()) return fail(422, "The message field is required.");
  const std::string storeId = sendStore(store, call);
  if (storeId.empty()) return storeRefused();

  Json attachments = Json::array();
  Json noticeId;
  const std::string wantedNotice = textOf(call.body.value("notification_id", Json()));
  if (!wantedNotice.empty()) {
    const Json* notice = store.findById("notifications", Json(wantedNotice));
    if (!notice || textOf(notice->value("store_id", Json())) != storeId)
      return fail(422, "The selected notification is invalid.");
    noticeId = (*notice)["id"];
    attachments.push_back(Json{{"type", "notification"},
                               {"reference_id", textOf(noticeId)},
                               {"title", notice->value("title", Json())},
                               {"category", notice->value("category", Json())}});
  }
  const QString title = trimmedText(call.body.value("title", Json()));

  Json record = Json::object();
  record["user_id"] = (*call.user)["id"];
  record["store_id"] = storeIdJson(storeId);
  record["title"] = title.isEmpty() ? titleFrom(message) : title.toStdString();
  record["notification_id"] = noticeId;
  record["messages"] = Json::array();
  Json& chat = store.insert(kChats, std::move(record));
  appendMessage(chat, "user", message.toStdString(), std::move(attachments));
  const std::string requestId = startReply(server, call, chat, message);
  return ok(Json{{"request_id", requestId}, {"chat", chatWithMessages(chat)}}, "Chat created.", 201);
}

Reply sendMessage(DemoServer& server, const Call& call) {
  RecordStore& store = server.store();
  Json* chat = findChat(store, call, call.param("id"));
  if (!chat) return chatNotFound();
  const QString message = trimmedText(call.body.value("message", Json()));
  if (message.isEmpty()) return fail(422, "The message field is required.");
  const Json& sent = appendMessage(*chat, "user", message.toStdString(), Json::array());
  store.touch(kChats);
  const Json userMessage = sent;
  const std::string requestId = startReply(server, call, *chat, message);
  return ok(Json{{"request_id", requestId}, {"user_message", userMessage}}, "Message sent.", 201);
}

}  // namespace

void registerZelkaRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  dateSeededChats(store);

  server.route("GET", kChatsPath, [&store](Call& call) { return listChats(store, call); });
  server.route("POST", kChatsPath, [&server](Call& call) { return createChat(server, call); });
  server.route("GET", kChatsPath + "/:id", [&store](Call& call) {
    const Json* chat = findChat(store, call, call.param("id"));
    if (!chat) return chatNotFound();
    return ok(Json{{"chat", chatWithMessages(*chat)}});
  });
  server.route("POST", kChatsPath + "/:id/messages", [&server](Call& call) { return sendMessage(server, call); });
  server.route("DELETE", kChatsPath + "/:id", [&store](Call& call) {
    const Json* chat = findChat(store, call, call.param("id"));
    if (!chat) return chatNotFound();
    store.remove(kChats, (*chat)["id"]);
    return ok(Json::object(), "Chat deleted.");
  });
}

}  // namespace demo
