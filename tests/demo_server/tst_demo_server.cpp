// The demo server as the app meets it: the built program on a free port with a temporary data
// folder, driven over HTTP. Sign-in, the bearer check, catalogue paging, scan, a sale that takes
// stock, the generic record handler's create/search/duplicate refusal, and state kept across a
// restart.
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "demo_server_process.h"
#include "test_registry.h"

namespace {

using Json = nlohmann::ordered_json;
using tavoro::test::DemoServerProcess;

// Drives one demo server process over HTTP, with the slots sharing its state. The fixture starts
// the server on a new temporary folder and signs the cashier in; _server keeps that token and
// sends it with each call that names no other. Slots run in the order they are declared and build
// on each other: the sale lowers the stock, the generic record slot adds a customer, and the
// restart slot at the end looks for both.
double number(const Json& value) { return DemoServerProcess::number(value); }

}  // namespace

class DemoServerTest : public QObject {
  Q_OBJECT

 private:
  // Declared before _server so that it is destroyed after it: the process is stopped before its
  // data folder is removed.
  QTemporaryDir _data;
  DemoServerProcess _server;
  using Answer = DemoServerProcess::Answer;

  // The token argument has three cases: left out, the call uses the token _server keeps; an empty
  // string sends no Authorization header; anything else is sent as the bearer instead.
  Answer call(const QByteArray& method, const QString& path, const Json& body = nullptr,
              std::optional<QString> token = std::nullopt) {
    return _server.call(method, path, body, token);
  }
  // Only builds the login body and sends nothing; _server.signIn() is the one that calls the
  // server and keeps the token.
  static Json signIn(const char* email, const char* password) { return DemoServerProcess::loginBody(email, password); }
  // Reads the seed file on disk, not the running server, so sales made by earlier slots do not
  // show in it. Gives a null Json when no variant matches.
  static Json seededVariant(const std::string& field, const Json& value) {
    return DemoServerProcess::seededVariant(field, value);
  }

  double stockOf(const std::string& barcode) { return _server.stockOf(barcode); }

 private slots:
  void initTestCase() {
    QVERIFY(_data.isValid());
    QVERIFY2(_server.start(_data.path()), qPrintable(_server.error()));
    // Leaves the cashier's token in _server, so calls without a token argument act as the cashier
    // from here on.
    QCOMPARE(_server.signIn("cashier@demo.tavoro").status, 200);
  }

  void cleanupTestCase() { _server.stop(); }

  void signInAnswers_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("demo admin") << "admin@demo.tavoro" << "demo1234" << 200 << "Login successful";
    // A leading space and capitals still find the account: the email is trimmed and compared
    // without regard to case.
    QTest::newRow("email in another case") << " Admin@Demo.Tavoro" << "demo1234" << 200 << "Login successful";
    QTest::newRow("wrong password") << "admin@demo.tavoro" << "demo12345" << 401 << "Invalid credentials";
    QTest::newRow("unknown account") << "nobody@demo.tavoro" << "demo1234" << 401 << "Invalid credentials";
    QTest::newRow("no password") << "admin@demo.tavoro" << "" << 422 << "The password field is required.";
  }

  void signInAnswers() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Goes through call() and not _server.signIn(), which would replace the cashier's token that
    // later slots rely on. The toUtf8() temporaries live until the statement ends, by which time
    // the body holds copies.
    const Answer answer = call("POST", QStringLiteral("/auth/login"),
                               signIn(email.toUtf8().constData(), password.toUtf8().constData()), QString());
    QCOMPARE(answer.status, status);
    QCOMPARE(QString::fromStdString(answer.body["message"].get<std::string>()), message);
    if (status != 200) {
      QVERIFY(!answer.body.contains("data"));
      return;
    }
    // What the client's sign-in reads: token, user, permissions, and the admin's two stores.
    const Json& data = answer.data();
    QVERIFY(!data["token"].get<std::string>().empty());
    // The row typed with a space and capitals gets here too, so this is the account's own spelling
    // and not an echo of the input.
    QCOMPARE(data["user"]["email"], Json("admin@demo.tavoro"));
    QVERIFY(!data["user"].contains("password"));
    QCOMPARE(data["user"]["role"]["name"], Json("Admin"));
    QVERIFY(data["permissions"].is_array());
    QCOMPARE(data["stores"].size(), std::size_t(2));
    QCOMPARE(data["stores"][0]["name"], Json("Demo Store"));
    QVERIFY(!data["stores"][0]["effective_modules"].empty());
  }

  void routesWantAToken_data() {
    QTest::addColumn<QString>("token");
    QTest::newRow("none") << QString();
    QTest::newRow("unknown") << QStringLiteral("demo-not-a-session");
  }

  void routesWantAToken() {
    QFETCH(QString, token);
    const Answer answer = call("POST", QStringLiteral("/admin/1/counter/products/search"), Json::object(), token);
    QCOMPARE(answer.status, 401);
    QCOMPARE(answer.body["message"], Json("Unauthenticated."));
    // The cashier's own session works, but not for a store that is not the cashier's.
    QCOMPARE(call("POST", QStringLiteral("/admin/1/counter/products/search"), Json::object()).status, 200);
    QCOMPARE(call("POST", QStringLiteral("/admin/2/counter/products/search"), Json::object()).status, 403);
  }

  void catalogueSearchPagesWithKeyword() {
    const auto page = [this](int number, int limit) {
      return call("POST", QStringLiteral("/admin/1/counter/products/search"),
                  Json{{"keyword", "ea"}, {"page", number}, {"limit", limit}, {"sort_by", "name"}, {"order_by", "ASC"}});
    };
    // The limit of 100 has to bring the whole result in one page, as the reference for page two;
    // the total check below fails if it does not.
    const Answer all = page(1, 100);
    const Answer second = page(2, 3);
    QCOMPARE(second.status, 200);
    const Json& envelope = second.data();
    const std::size_t total = all.data()["data"].size();
    // With 7 or more matches a third page exists, which the has_next_page check relies on.
    QVERIFY2(total > 6, "the keyword should match more than two pages of three");
    QCOMPARE(envelope["total"], Json(total));
    QCOMPARE(envelope["page"], Json(2));
    QCOMPARE(envelope["limit"], Json(3));
    // Rounds up: 7 matches give (7 + 2) / 3 = 3 pages, 9 also give 3, and 10 give 4.
    QCOMPARE(envelope["last_page"], Json((total + 2) / 3));
    QCOMPARE(envelope["has_previous_page"], Json(true));
    QCOMPARE(envelope["has_next_page"], Json(true));
    // Page two is items 4 to 6 of the whole sorted answer; each carries its stock in the store.
    QCOMPARE(envelope["data"].size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
      // Page 2 with a limit of 3 starts at offset (2 - 1) * 3 = 3, hence i + 3.
      QCOMPARE(envelope["data"][i]["name"], all.data()["data"][i + 3]["name"]);
      QVERIFY(envelope["data"][i]["variants"][0].contains("total_quantity"));
    }
    QVERIFY(all.data()["data"][0]["name"].get<std::string>() <= all.data()["data"][1]["name"].get<std::string>());

    const Answer filtered = call("POST", QStringLiteral("/admin/1/counter/products/search"),
                                 Json{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"filters", {{"category_id", 4}, {"name_starts_with", "b"}}}});
    QCOMPARE(filtered.data()["total"], Json(1));
    QCOMPARE(filtered.data()["data"][0]["name"], Json("Bluetooth Speaker"));
  }

  void scanFindsSeededBarcode() {
    const Json variant = seededVariant("sku", "SKU-010-2");
    QVERIFY(!variant.is_null());
    const Answer found = call("POST", QStringLiteral("/admin/1/counter/products/scan"), Json{{"code", variant["bar_code"]}});
    QCOMPARE(found.status, 200);
    QCOMPARE(found.data()["variant_id"], variant["id"]);
    QCOMPARE(found.data()["product"]["name"], Json("Chocolate Bar"));
    const Answer unknown = call("POST", QStringLiteral("/admin/1/counter/products/scan"), Json{{"code", "0000000"}});
    QCOMPARE(unknown.status, 404);
  }

  void saleTakesStock() {
    // Two pieces and a box of twelve of a boxed variant: 14 pieces leave the store.
    const Json variant = seededVariant("sku", "SKU-001-1");
    const std::string barcode = variant["bar_code"];
    const double before = stockOf(barcode);
    // Makes sure the sale can go through, and stops the slot when stockOf() gives -1 for a variant
    // it did not find.
    QVERIFY(before >= 14);
    // The first line names no unit and counts single pieces; the second names unit 2, the box, so
    // 2 + 1 * 12 = 14 pieces are taken.
    const Json body = {{"payment_method", "Cash"},
                       {"amount_paid", 500},
                       {"items", Json::array({Json{{"variant_id", variant["id"]}, {"quantity", 2}},
                                              Json{{"variant_id", variant["id"]}, {"quantity", 1}, {"unit_id", 2}}})}};
    const Answer sale = call("POST", QStringLiteral("/admin/1/counter/orders"), body);
    QCOMPARE(sale.status, 201);
    const Json& order = sale.data()["order"];
    const double piece = number(variant["price"]);
    const double box = number(variant["variant_units"][0]["unit_price"]["price"]);
    // The expected sum is rounded to whole cents, because adding prices as doubles can leave a
    // binary remainder. number() is needed as the server may send a decimal as text.
    QCOMPARE(number(order["total"]), std::round((2 * piece + box) * 100) / 100);
    QCOMPARE(number(order["change_amount"]), std::round((500 - 2 * piece - box) * 100) / 100);
    QVERIFY(order["id"].is_number_integer());
    QCOMPARE(order["items"].size(), std::size_t(2));
    QCOMPARE(order["items"][1]["unit_name"], Json("box"));
    QCOMPARE(stockOf(barcode), before - 14);

    // More than the store holds is refused and takes nothing.
    const Json tooMany = {{"payment_method", "Cash"}, {"amount_paid", 0},
                          {"items", Json::array({Json{{"variant_id", variant["id"]}, {"quantity", 100000}}})}};
    const Answer refused = call("POST", QStringLiteral("/admin/1/counter/orders"), tooMany);
    QCOMPARE(refused.status, 422);
    // Only the start of the message is compared, so the wording after it is not pinned.
    QVERIFY(refused.body["message"].get<std::string>().starts_with("Insufficient stock"));
    QCOMPARE(stockOf(barcode), before - 14);
  }

  void cartsHoldAndResume() {
    const QString carts = QStringLiteral("/admin/1/counter/carts");
    // Gives a cart's state as "status/count", read from a fresh list on each call, or "gone" when
    // the id is not listed. The count adds up quantities, not lines: one line of 5 reads as 5.
    const auto statusOf = [this, &carts](const Json& id) {
      const Answer list = call("GET", carts);
      for (const Json& cart : list.data()["carts"]) {
        if (cart["id"] == id) {
          return QString::fromStdString(cart["status"].get<std::string>()) + u'/' +
                 QString::number(cart["item_count"].get<int>());
        }
      }
      return QStringLiteral("gone");
    };
    // Replaces the active cart's content as a whole: saving 5 after 2 leaves 5, not 7. When no
    // cart is active, it starts a new one.
    const auto saveActive = [this, &carts](int variantId, int quantity) {
      return call("PUT", carts + QStringLiteral("/active"),
                  Json{{"use_wholesale", false},
                       {"items", Json::array({Json{{"variant_id", variantId}, {"quantity", quantity}, {"sort_order", 0}}})}});
    };
    const int coffee = seededVariant("sku", "SKU-003-1")["id"];
    const Answer first = saveActive(coffee, 2);
    QCOMPARE(first.status, 200);
    const Json firstId = first.data()["cart"]["id"];
    // The line comes back with its product and variant, as the counter rebuilds its cart from them.
    QCOMPARE(first.data()["cart"]["items"][0]["variant"]["id"], Json(coffee));
    QCOMPARE(first.data()["cart"]["items"][0]["product"]["name"], Json("Cold Brew Coffee"));
    QCOMPARE(saveActive(coffee, 5).data()["cart"]["id"], firstId);  // the same active cart, replaced
    QCOMPARE(statusOf(firstId), QStringLiteral("Active/5"));

    const Answer held = call("POST", carts + QStringLiteral("/%1/hold").arg(firstId.get<int>()), Json::object());
    QCOMPARE(held.data()["held"]["status"], Json("Pending"));
    QCOMPARE(statusOf(firstId), QStringLiteral("Pending/5"));
    // The first cart is on hold, so this save opens a second one. The id is copied into its own
    // Json because the Answer it comes from is gone when the statement ends.
    const Json secondId = saveActive(coffee + 1, 1).data()["cart"]["id"];
    QVERIFY(secondId != firstId);

    // Resuming the held cart puts the current one, which has a line, on hold.
    const Answer resumed = call("POST", carts + QStringLiteral("/%1/resume").arg(firstId.get<int>()), Json::object());
    QCOMPARE(resumed.data()["cart"]["status"], Json("Active"));
    QCOMPARE(statusOf(firstId), QStringLiteral("Active/5"));
    QCOMPARE(statusOf(secondId), QStringLiteral("Pending/1"));

    // Removes the held cart by its id and the current one through /active, so later slots meet
    // neither.
    QCOMPARE(call("DELETE", carts + QStringLiteral("/%1").arg(secondId.get<int>())).status, 200);
    QCOMPARE(call("DELETE", carts + QStringLiteral("/active")).status, 200);
    QCOMPARE(statusOf(firstId), QStringLiteral("gone"));
    QCOMPARE(statusOf(secondId), QStringLiteral("gone"));
  }

  void genericRecordsCreateSearchAndRefuseDuplicates() {
    const QString customers = QStringLiteral("/admin/1/counter/customers");
    const Answer created = call("POST", customers, Json{{"name", "Morgan Quill"}, {"email", "morgan@example.com"}});
    QCOMPARE(created.status, 201);
    const Json id = created.data()["customer"]["id"];
    QVERIFY(id.is_number_integer());
    // Capitals match the name as stored, so the keyword ignores case. The total of 1 counts on no
    // seeded customer matching it.
    const Answer found = call("POST", customers + QStringLiteral("/search"),
                              Json{{"keyword", "QUILL"}, {"page", 1}, {"limit", 20}});
    QCOMPARE(found.data()["total"], Json(1));
    QCOMPARE(found.data()["data"][0]["id"], id);
    QCOMPARE(found.data()["data"][0]["store_id"], Json(1));
    // Nor can the cashier write to a store that is not theirs.
    QCOMPARE(call("POST", QStringLiteral("/admin/2/counter/customers"), Json{{"name", "Elsewhere"}}).status, 403);
    // Another store's list does not hold it.
    const Answer admin = call("POST", QStringLiteral("/auth/login"), signIn("admin@demo.tavoro", "demo1234"), QString());
    const QString adminToken = QString::fromStdString(admin.data()["token"].get<std::string>());
    // Asked as the admin because the cashier gets 403 for store 2, and the 0 has to come from that
    // store's own list.
    QCOMPARE(call("POST", QStringLiteral("/admin/2/counter/customers/search"), Json{{"keyword", "quill"}}, adminToken)
                 .data()["total"],
             Json(0));

    const QString policies = QStringLiteral("/admin/1/counter/warranties/policies");
    // Relies on the demo data already holding a policy of this name; no slot here creates one.
    const Answer duplicate = call("POST", policies, Json{{"name", "30-Day Store Exchange"}, {"status", "Active"}});
    QCOMPARE(duplicate.status, 422);
    QCOMPARE(duplicate.body["message"], Json("The name has already been taken."));
    // The new name still contains the keyword that the restart slot searches for.
    const Answer renamed = call("PATCH", customers + QStringLiteral("/") + QString::number(id.get<int>()),
                                Json{{"name", "Morgan Quill-Ash"}});
    QCOMPARE(renamed.status, 200);
    QCOMPARE(renamed.data()["customer"]["name"], Json("Morgan Quill-Ash"));
  }

  // Last: restarts the server on the same data folder.
  void dataFolderKeepsStateAcrossRestart() {
    const std::string barcode = seededVariant("sku", "SKU-001-1")["bar_code"];
    // The level the sale left, not the seeded one, so a server that started over from its seed
    // data would fail the comparison after the restart.
    const double stock = stockOf(barcode);
    _server.stop();
    // start() reads the address again, as the new process may listen on another port. The token in
    // _server is left as it was, so the calls below work only if the server stored the session.
    QVERIFY2(_server.start(_data.path()), qPrintable(_server.error()));
    // The session was kept too.
    QCOMPARE(stockOf(barcode), stock);
    const Answer found = call("POST", QStringLiteral("/admin/1/counter/customers/search"), Json{{"keyword", "quill"}});
    // This is the customer the generic record slot created and renamed, so that slot has to run
    // first.
    QCOMPARE(found.data()["total"], Json(1));
  }
};

TAVORO_TEST_GUILESS_MAIN(DemoServerTest)
#include "tst_demo_server.moc"
