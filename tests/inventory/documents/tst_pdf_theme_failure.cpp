// A failed font load stays failed for the process: every print shows the toast, none loads again.
#include <QtTest>

#include "await_task.h"
#include "documents_test_env.h"
#include "screens/admin/inventory/records/goods_receipt_print.h"
#include "shared/printing/pdf_document_theme.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;

class TestPdfThemeFailure : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // No bundle: the fonts cannot be found.
    qputenv("TAVORO_BUNDLE_DIR", QByteArrayLiteral("/nonexistent-tavoro-bundle"));
  }

  void everyPrintAfterAFailedLoadToastsWithoutANewLoad() {
    QWidget view;
    for (int attempt = 0; attempt < 2; ++attempt) {
      Toaster::clearHistory();
      auto outcome = test::awaitTask(GoodsReceiptPrint::show(&view, documents_test::receiptWithLines(1)));
      QVERIFY(outcome.finished && !outcome.error);
      QCOMPARE(Toaster::history().size(), 1);
      QCOMPARE(Toaster::history()[0].message, QStringLiteral("Could not open the print sheet."));
    }
    QCOMPARE(pdfDocumentThemeLoadCount(), 1);
    auto theme = test::awaitTask(pdfDocumentTheme());
    QVERIFY(theme.error);
  }
};

TAVORO_TEST_MAIN(TestPdfThemeFailure)
#include "tst_pdf_theme_failure.moc"
