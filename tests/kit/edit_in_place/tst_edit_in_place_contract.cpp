// The save runner's three outcomes and the members' display rules.
#include "app/interceptor/api/api_response.h"
#include "shared/helpers/edit_in_place_rules.h"
#include "test_registry.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

#include <QtTest>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

using namespace tavoro;

namespace {

// Runs one save through the runner once per way it can end and compares the status and text that
// come back. contractSave plays four of the endings after a short timer wait; the fifth is thrown
// by the test's own callback before any task exists. The remaining tests call the display and time
// helpers directly with tables of inputs, with no widget involved.
enum class ContractSaveEnd { ok, apiFailure, plainFailure, refused, thrownBeforeTask };

// Value is taken by copy because the coroutine goes on after its caller's expression has ended.
// The list is only pointed to, so it must outlive the task; the test's blocking waitFor sees to
// that.
QCoro::Task<void> contractSave(ContractSaveEnd end, QString value, QStringList* seen) {
  seen->append(value);
  QTimer t;
  t.setSingleShot(true);
  t.start(1);
  co_await t;  // completes or fails later, as a request does
  // The ok ending falls to default and simply returns. The thrownBeforeTask ending is never passed
  // in, since the callback throws first.
  switch (end) {
    case ContractSaveEnd::apiFailure:
      throw ApiException(QStringLiteral("Server said no"));
    case ContractSaveEnd::plainFailure:
      throw std::runtime_error("disk full");
    case ContractSaveEnd::refused:
      // The refusal arrives here through an awaited task, and the runner must still tell it apart
      // from the two failures above.
      co_await SaveInProgress::task();
      break;
    default:
      break;
  }
}

}  // namespace

// Table columns are stored and fetched by metatype, so both enums are declared as metatypes before
// the class uses them.
Q_DECLARE_METATYPE(ContractSaveEnd)
Q_DECLARE_METATYPE(EditInPlaceSaveStatus)

class TestEditInPlaceContract : public QObject {
  Q_OBJECT
 private slots:
  void saveEnds_data() {
    QTest::addColumn<ContractSaveEnd>("end");
    QTest::addColumn<EditInPlaceSaveStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << ContractSaveEnd::ok << EditInPlaceSaveStatus::ok << QString();
    QTest::newRow("api failure") << ContractSaveEnd::apiFailure << EditInPlaceSaveStatus::failed
                                 << QStringLiteral("Server said no");
    QTest::newRow("other failure") << ContractSaveEnd::plainFailure << EditInPlaceSaveStatus::failed
                                   << QStringLiteral("disk full");
    QTest::newRow("refused") << ContractSaveEnd::refused << EditInPlaceSaveStatus::refused
                             << QStringLiteral("Please wait for the current save to finish.");
    // Expects the same status and text as the row above, so a refusal reads alike whether it comes
    // from the call itself or from the task.
    QTest::newRow("throws before any task") << ContractSaveEnd::thrownBeforeTask << EditInPlaceSaveStatus::refused
                                            << QStringLiteral("Please wait for the current save to finish.");
  }
  void saveEnds() {
    QFETCH(ContractSaveEnd, end);
    QFETCH(EditInPlaceSaveStatus, status);
    QFETCH(QString, text);
    QStringList seen;
    // This lambda must not become a coroutine: with no co_await in it, the throw leaves the call
    // directly instead of being stored in a task.
    EditInPlaceSave<QString> save = [end, &seen](QString v) -> QCoro::Task<void> {
      if (end == ContractSaveEnd::thrownBeforeTask) throw SaveInProgress();
      return contractSave(end, std::move(v), &seen);
    };
    const EditInPlaceSaveResult result = QCoro::waitFor(runEditInPlaceSave(save, QStringLiteral("New")));
    QCOMPARE(result.status, status);
    QCOMPARE(result.text, text);
    QCOMPARE(result.ok(), status == EditInPlaceSaveStatus::ok);
    // In the excluded row contractSave is never entered, so nothing is recorded.
    if (end != ContractSaveEnd::thrownBeforeTask) QCOMPARE(seen, QStringList{QStringLiteral("New")});
  }

  void missingCallbackIsAFailureNotASuccess() {
    const EditInPlaceSaveResult result = QCoro::waitFor(runEditInPlaceSave(EditInPlaceSave<int>(), 3));
    QCOMPARE(result.status, EditInPlaceSaveStatus::failed);
  }

  void dialogDisplayText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("emptyText");  // "<none>" for absent
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("empty");
    const QString none = QStringLiteral("<none>");
    // Trimming decides only whether a value counts as empty; a value with text keeps its outer
    // spaces. For an empty one the empty text wins, then the placeholder, then a dash.
    QTest::newRow("value untrimmed") << " Notes " << none << none << " Notes " << false;
    QTest::newRow("spaces: empty text") << "   " << "Add notes" << "Type" << "Add notes" << true;
    QTest::newRow("spaces: placeholder") << "   " << none << "Type" << "Type" << true;
    QTest::newRow("nothing: dash") << "" << none << none << "-" << true;
    QTest::newRow("formatted money") << "1,250.50" << none << none << "1,250.50" << false;
  }
  void dialogDisplayText() {
    QFETCH(QString, value);
    QFETCH(QString, emptyText);
    QFETCH(QString, placeholder);
    QFETCH(QString, shown);
    QFETCH(bool, empty);
    auto opt = [](const QString& s) { return s == QStringLiteral("<none>") ? std::nullopt : std::optional<QString>(s); };
    // Starts as the opposite of the expected flag, so a helper that forgets to write it fails the
    // row.
    bool isEmpty = !empty;
    QCOMPARE(editInPlaceDialogDisplayText(value, opt(emptyText), opt(placeholder), &isEmpty), shown);
    QCOMPARE(isEmpty, empty);
  }

  void searchDisplayText() {
    bool empty = false;
    QCOMPARE(editInPlaceSearchDisplayText(QStringLiteral("  "), std::nullopt, &empty), QStringLiteral("-"));
    QVERIFY(empty);
    QCOMPARE(editInPlaceSearchDisplayText(QString(), QStringLiteral("Walk-in")), QStringLiteral("Walk-in"));
    // The flag is still true from the first call, so this also proves that a present value sets it
    // back to false.
    QCOMPARE(editInPlaceSearchDisplayText(QStringLiteral("Acme"), QStringLiteral("Walk-in"), &empty),
             QStringLiteral("Acme"));
    QVERIFY(!empty);
  }

  void timeReading_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");  // empty: not a time
    QTest::newRow("afternoon") << "13:05" << "1:05 PM";
    QTest::newRow("after midnight") << "00:30" << "12:30 AM";
    QTest::newRow("noon") << "12:00" << "12:00 PM";
    QTest::newRow("short parts") << "7:5" << "7:05 AM";
    QTest::newRow("padded") << " 23:59 " << "11:59 PM";
    QTest::newRow("hour 24") << "24:00" << "";
    QTest::newRow("minute 60") << "10:60" << "";
    QTest::newRow("no colon") << "25" << "";
    QTest::newRow("letters") << "ab:cd" << "";
    QTest::newRow("three parts") << "10:00:00" << "";
    QTest::newRow("empty") << "" << "";
  }
  void timeReading() {
    QFETCH(QString, value);
    QFETCH(QString, shown);
    const std::optional<QTime> time = readEditInPlaceTime(value);
    // An empty expected text stands for "not a time", so one column settles both whether a time is
    // read and how it is written.
    QCOMPARE(time.has_value(), !shown.isEmpty());
    if (time) QCOMPARE(formatEditInPlaceTime(*time), shown);
  }

  void timeValueIsTwoDigitsEach() { QCOMPARE(editInPlaceTimeValue(QTime(7, 5)), QStringLiteral("07:05")); }
};

TAVORO_TEST_MAIN(TestEditInPlaceContract)
#include "tst_edit_in_place_contract.moc"
