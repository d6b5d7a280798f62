/*
 * Replays the stored fuzz inputs from two folders, seeds and cases, through the same runInput as
 * the fuzz target. One test turns each file into a data row and fails on any exception that
 * escapes; the other holds the seeds to more and requires them to decode.
 */
#include <QtTest>

#include <exception>

#include "decoder_table.h"
#include "test_registry.h"

using namespace tavoro;

// Each input must decode or be rejected with JsonTypeError, never throw anything else.
class FuzzRegressionsTest : public QObject {
  Q_OBJECT

 private slots:
  void replaysInputs_data() {
    QTest::addColumn<QByteArray>("input");
    int rows = 0;
    for (const QString& dir : QStringList{TAVORO_FUZZ_SEEDS_DIR, TAVORO_FUZZ_CASES_DIR}) {
      for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The folder name goes in front so that files of the same name in both folders remain
        // distinct rows.
        QTest::newRow(qPrintable(info.dir().dirName() + u'/' + info.fileName())) << file.readAll();
        ++rows;
      }
    }
    // A missing folder simply lists no files, so the count is what catches paths that lead
    // nowhere.
    QVERIFY(rows > 0);
  }

  void replaysInputs() {
    QFETCH(QByteArray, input);
    const auto* data = reinterpret_cast<const uint8_t*>(input.constData());
    try {
      (void)fuzz::runInput(data, size_t(input.size()));
    } catch (const std::exception& e) {
      QFAIL(qPrintable(QStringLiteral("%1 threw %2")
                           .arg(QString::fromUtf8(fuzz::decoderFor(data, input.size()).name),
                                QString::fromUtf8(e.what()))));
    }
  }

  // The seeds are sound records: each decodes.
  void seedsDecode() {
    // first() picks the seeds folder alone; the inputs under cases may rightly end as Rejected or
    // NotJson.
    for (const QFileInfo& info : QDir(QStringList{TAVORO_FUZZ_SEEDS_DIR, TAVORO_FUZZ_CASES_DIR}.first())
                                     .entryInfoList(QDir::Files, QDir::Name)) {
      QFile file(info.filePath());
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray input = file.readAll();
      QVERIFY2(fuzz::runInput(reinterpret_cast<const uint8_t*>(input.constData()),
                              size_t(input.size())) == fuzz::Outcome::Decoded,
               qPrintable(info.fileName()));
    }
  }
};

TAVORO_TEST_GUILESS_MAIN(FuzzRegressionsTest)
#include "tst_fuzz_regressions.moc"
