// The assistant's options as the form reads them and the request body made of them (key order and
// number forms as sent), the fields' messages for a text that cannot be sent, and the success
// toast over the plan's line count and the company's own module label.
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_screen.h"

#include "auth_test_env.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

class TstZelkaRestockOptions : public QObject {
  Q_OBJECT

 private slots:
  void payload_data() {
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("coverage");
    QTest::addColumn<QString>("lookback");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QString>("body");
    QTest::newRow("blank form") << "" << "  " << "" << "" << "{}";
    QTest::newRow("abc budget") << "abc" << "" << "" << "" << "{}";
    QTest::newRow("decimal budget") << " 250.5 " << "" << "" << "" << R"({"max_budget":250.5})";
    QTest::newRow("whole budget stays whole") << "5000" << "" << "" << "" << R"({"max_budget":5000})";
    QTest::newRow("budget to cents") << "99.999" << "" << "" << "" << R"({"max_budget":100.0})";
    QTest::newRow("7.5 days") << "" << "7.5" << "" << "" << "{}";
    QTest::newRow("blank instructions") << "" << "" << "" << " \n\t " << "{}";
    QTest::newRow("all, in order") << "1200" << " 14 " << "60" << "  promo next week \n"
                                   << R"({"max_budget":1200,"coverage_days":14,"lookback_days":60,)"
                                      R"("instructions":"promo next week"})";
  }
  void payload() {
    QFETCH(QString, budget);
    QFETCH(QString, coverage);
    QFETCH(QString, lookback);
    QFETCH(QString, instructions);
    QFETCH(QString, body);
    const ZelkaRestockOptions options = ZelkaRestockOptions::fromTexts(budget, coverage, lookback, instructions);
    QCOMPARE(QString::fromStdString(options.toPayload().dump()), body);
  }

  // The body's order is fixed whatever order the options were set in; blank instructions set by
  // hand are still left out.
  void payloadOfSetOptions() {
    ZelkaRestockOptions options;
    options.instructions = QStringLiteral("  ");
    options.lookbackDays = 0;
    options.maxBudget = JsonNumber(12.5);
    QCOMPARE(QString::fromStdString(options.toPayload().dump()), QStringLiteral(R"({"max_budget":12.5,"lookback_days":0})"));
  }

  void intOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("value");
    QTest::newRow("padded") << " 30 " << true << qint64(30);
    QTest::newRow("negative") << "-2" << true << qint64(-2);
    QTest::newRow("real") << "7.5" << false << qint64(0);
    QTest::newRow("blank") << "   " << false << qint64(0);
    QTest::newRow("word") << "thirty" << false << qint64(0);
  }
  void intOf() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(qint64, value);
    QCOMPARE(_intOf(text), reads ? std::optional<qint64>(value) : std::nullopt);
  }

  // A typed text that would be left out of the request is refused with a message; blank is fine.
  void fieldMessages() {
    QVERIFY(!zelkaBudgetError(QString()));
    QVERIFY(!zelkaBudgetError(QStringLiteral(" 250.5")));
    QVERIFY(zelkaBudgetError(QStringLiteral("abc")));
    QVERIFY(!zelkaDaysError(QStringLiteral(" ")));
    QVERIFY(!zelkaDaysError(QStringLiteral("14")));
    QVERIFY(zelkaDaysError(QStringLiteral("7.5")));
  }

  void draftedMessage_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<QString>("message");
    QTest::newRow("no lines") << "Purchase Order" << qint64(0) << "Purchase Order drafted. Set a supplier to approve it.";
    QTest::newRow("one line") << "Purchase Order" << qint64(1)
                              << "Purchase Order drafted with 1 item. Set a supplier to approve it.";
    QTest::newRow("three lines") << "Purchase Order" << qint64(3)
                                 << "Purchase Order drafted with 3 items. Set a supplier to approve it.";
    QTest::newRow("own label") << "Restock Request" << qint64(2)
                               << "Restock Request drafted with 2 items. Set a supplier to approve it.";
  }
  void draftedMessage() {
    QFETCH(QString, label);
    QFETCH(qint64, lines);
    QFETCH(QString, message);
    QCOMPARE(ZelkaRestockScreen::_draftedMessage(label, lines), message);
  }

  // The record label follows the company's name for the module, made singular.
  void recordLabel() {
    AuthTestEnv env;
    QCOMPARE(ZelkaRestockScreen::_recordLabel(), QStringLiteral("Purchase Order"));
    AuthStoreOption option;
    option.moduleLabels.insert(QStringLiteral("purchase_orders"), QStringLiteral(" Restock Requests "));
    env.auth().applyModulesFromStoreOption(option, false);
    QCOMPARE(ZelkaRestockScreen::_recordLabel(), QStringLiteral("Restock Request"));
  }
};

TAVORO_TEST_MAIN(TstZelkaRestockOptions)
#include "tst_zelka_restock_options.moc"
