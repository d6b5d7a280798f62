// The lookup chain of the details step against the fake server answering late and out of order:
// the order of the requests, one request per lead, none for a lead that came with a suggestion,
// fills that never overwrite, and answers that reach their own lead after the user moved on.
#include "screens/admin/document_scan/scan_lookup_chain.h"

#include "document_scan/document_scan_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The products import's lookup, which any other import's chain runs the same way.
const QString kChainModulePath = QStringLiteral("/products/documents");
const QByteArray kScanLookupPath = "/admin/7/products/documents/lookup";

// A lookup without a route of its own answers with no suggestion.
struct ChainEnv : DocumentScanEnv {
  ChainEnv() { server.on("POST", kScanLookupPath).reply(200, documentScanEnvelope(Json::object())); }
};

QStringList lookupNames(const ChainEnv& env) {
  QStringList names;
  for (const RecordedRequest& request : env.requestsTo(kScanLookupPath))
    names << QString::fromStdString(request.json().value("name", std::string()));
  return names;
}

Json lookupAnswer(const char* brand, const char* category = nullptr) {
  Json suggestion{{"brand", brand}, {"description", std::string(brand) + " goods"}, {"unit", "pc"},
                  {"selling_price", 99}, {"source", "catalog"}};
  if (category) suggestion["category"] = category;
  return documentScanEnvelope(Json{{"suggestion", suggestion}});
}

ScannedLines chainLeads(const Json& items) { return documentScanLines(items); }

}  // namespace

class TstScanLookupChain : public QObject {
  Q_OBJECT

 private slots:
  // Opening the first product looks the products after it up one after another; each lead is asked
  // once, by its source text; an answer fills only what its lead lacks and never the price.
  void chainRunsInOrderAndFillsOnlyAbsentFields() {
    ChainEnv env;
    env.server.on("POST", kScanLookupPath, Json{{"name", "Green Tea 500g"}}).reply(200, lookupAnswer("Acme", "Drinks")).delay(150ms);
    env.server.on("POST", kScanLookupPath, Json{{"name", "Cap"}}).reply(200, lookupAnswer("Hatters", "Wear"));
    env.server.on("POST", kScanLookupPath, Json{{"name", "Soap"}}).reply(500, Json{{"message", "Boom"}});
    const ScannedLines leads = chainLeads(Json::array(
        {Json{{"name", "Green Tea 500g"}, {"product_name", "Green Tea"}, {"variant_id", 4}, {"unit", "box"}},
         Json{{"name", "Cap"}, {"selling_price", 10}},
         Json{{"name", "Soap"}}}));
    leads.at(1)->category = QString();  // an empty text is a value
    QObject page;
    ScanLookupChain chain(ScanLookupChain::lookupUnder(kChainModulePath), &page);
    chain.setLeads(leads, &page);
    chain.ensureLookup(0);
    QVERIFY(chain.isLookingUp(leads.at(0)));
    QCOMPARE(chain.lookingUpSlot(), leads.at(0));
    QTRY_VERIFY(chain.isLookedUp(leads.at(2)));
    QCOMPARE(lookupNames(env), QStringList({"Green Tea 500g", "Cap", "Soap"}));

    QCOMPARE(leads.at(0)->brand, std::optional<QString>("Acme"));
    QCOMPARE(leads.at(0)->category, std::optional<QString>("Drinks"));
    QCOMPARE(leads.at(0)->description, std::optional<QString>("Acme goods"));
    QCOMPARE(leads.at(0)->unit, std::optional<QString>("box"));
    QVERIFY(!leads.at(0)->sellingPrice);
    QCOMPARE(leads.at(0)->suggestion->source, std::optional<QString>("catalog"));
    QCOMPARE(leads.at(1)->category, std::optional<QString>(QString()));
    QCOMPARE(leads.at(1)->sellingPrice, std::optional<double>(10));
    // A failed lookup is silent and counts as done.
    QVERIFY(!leads.at(2)->brand);
    QVERIFY(env.toasts().isEmpty());
    QVERIFY(!chain.lookingUpSlot());

    // Nothing is asked twice in the chain's life.
    for (int i = 0; i < 3; ++i) chain.ensureLookup(i);
    QTest::qWait(100);
    QCOMPARE(env.requestsTo(kScanLookupPath).size(), 3);
  }

  // The user opens the third product while the first one's answer is late: the third is asked at
  // once and answers first; the late answer still fills the first lead and the chain goes on with
  // the second; a lead whose request runs is never asked again, whatever the slot says.
  void lateAnswersReachTheirOwnLead() {
    ChainEnv env;
    env.server.on("POST", kScanLookupPath, Json{{"name", "Alpha"}}).reply(200, lookupAnswer("A-brand")).delay(700ms);
    env.server.on("POST", kScanLookupPath, Json{{"name", "Beta"}}).reply(200, lookupAnswer("B-brand")).delay(500ms);
    env.server.on("POST", kScanLookupPath, Json{{"name", "Gamma"}}).reply(200, lookupAnswer("C-brand")).delay(50ms);
    const ScannedLines leads =
        chainLeads(Json::array({Json{{"name", "Alpha"}}, Json{{"name", "Beta"}}, Json{{"name", "Gamma"}}}));
    QObject page;
    ScanLookupChain chain(ScanLookupChain::lookupUnder(kChainModulePath), &page);
    chain.setLeads(leads, &page);
    chain.ensureLookup(0);
    QTRY_COMPARE(env.requestsTo(kScanLookupPath).size(), 1);
    chain.ensureLookup(2);  // the user moved on
    QTRY_VERIFY(chain.isLookedUp(leads.at(2)));
    QCOMPARE(leads.at(2)->brand, std::optional<QString>("C-brand"));
    QVERIFY(chain.isLookingUp(leads.at(0)));
    QVERIFY(!chain.lookingUpSlot());  // the third's answer cleared the slot
    chain.ensureLookup(0);            // still running: not asked again
    QTRY_VERIFY(chain.isLookedUp(leads.at(0)));
    QCOMPARE(leads.at(0)->brand, std::optional<QString>("A-brand"));
    QTRY_VERIFY(chain.isLookingUp(leads.at(1)));
    chain.ensureLookup(1);
    QTRY_VERIFY(chain.isLookedUp(leads.at(1)));
    QCOMPARE(leads.at(1)->brand, std::optional<QString>("B-brand"));
    QCOMPARE(lookupNames(env), QStringList({"Alpha", "Gamma", "Beta"}));
  }

  // A lead that came with a suggestion is looked up already: no request, and the chain stops there
  // (a later product is asked when it is opened).
  void aSuggestionFromTheScanEndsTheChain() {
    ChainEnv env;
    const ScannedLines leads = chainLeads(Json::array(
        {Json{{"name", "Cap"}}, Json{{"name", "Tea"}, {"suggestion", Json{{"brand", "Leafy"}}}}, Json{{"name", "Soap"}}}));
    QObject page;
    ScanLookupChain chain(ScanLookupChain::lookupUnder(kChainModulePath), &page);
    chain.setLeads(leads, &page);
    chain.ensureLookup(0);
    QTRY_VERIFY(chain.isLookedUp(leads.at(1)));
    QTest::qWait(150);
    QCOMPARE(lookupNames(env), QStringList({"Cap"}));
    QVERIFY(!chain.isLookedUp(leads.at(2)));
    chain.ensureLookup(2);
    QTRY_COMPARE(lookupNames(env), QStringList({"Cap", "Soap"}));
  }

  // The name sent is the source text when it is not blank, else the line's name.
  void theNameIsTheSourceTextElseTheName() {
    ChainEnv env;
    const ScannedLines leads = chainLeads(Json::array({Json{{"name", "Renamed"}}}));
    leads.at(0)->sourceText = QStringLiteral("   ");
    QObject page;
    ScanLookupChain chain(ScanLookupChain::lookupUnder(kChainModulePath), &page);
    chain.setLeads(leads, &page);
    chain.ensureLookup(0);
    QTRY_COMPARE(lookupNames(env), QStringList({"Renamed"}));
  }

  // An answer after the page has gone changes nothing.
  void anAnswerAfterThePageWentChangesNothing() {
    ChainEnv env;
    env.server.on("POST", kScanLookupPath).reply(200, lookupAnswer("Acme")).delay(300ms);
    const ScannedLines leads = chainLeads(Json::array({Json{{"name", "Cap"}}, Json{{"name", "Tea"}}}));
    {
      QObject page;
      auto* chain = new ScanLookupChain(ScanLookupChain::lookupUnder(kChainModulePath), &page);
      chain->setLeads(leads, &page);
      chain->ensureLookup(0);
      QTRY_COMPARE(env.requestsTo(kScanLookupPath).size(), 1);
    }
    QTest::qWait(600);
    QVERIFY(!leads.at(0)->brand);
    QCOMPARE(env.requestsTo(kScanLookupPath).size(), 1);
  }
};

TAVORO_TEST_MAIN(TstScanLookupChain)
#include "tst_scan_lookup_chain.moc"
