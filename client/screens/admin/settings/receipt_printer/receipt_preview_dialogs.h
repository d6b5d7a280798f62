#pragma once
// The sample previews of the receipt settings page. The phone preview draws the sample receipt
// and, on "Test Print", prints it through the receipt print service after it closed. The desktop
// preview draws it from a snapshot taken when it opens and prints the sample itself: raw ESC/POS
// for thermal paper on a "Network" connection, otherwise a one-page PDF straight to the
// configured system printer.
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/platform/printing_client.h"
#include "screens/admin/settings/receipt_printer/receipt_preview_rules.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

class PrimaryButton;
class ReceiptSettingController;

// The strip of paper with the sample sale. `desktop` chooses the desktop geometry (width × 4 in
// 240..520, local date, larger logo) over the phone one (× 3.75 in 240..420, company time).
class ReceiptPaperView : public QFrame {
  Q_OBJECT
 public:
  ReceiptPaperView(const ReceiptPrintSettings& settings, bool desktop, QWidget* parent = nullptr);
  int paperWidth() const { return _width; }
  bool isNarrow() const { return _narrow; }

 private:
  int _width;
  bool _narrow;
};

// The phone preview; closes with true ("Test Print"), false ("Close") or none (dismissed).
class ReceiptPreviewDialog : public QWidget {
  Q_OBJECT
 public:
  explicit ReceiptPreviewDialog(const ReceiptPrintSettings& settings, QWidget* parent = nullptr);
  ReceiptPaperView* paper() const { return _paper; }

 private:
  ReceiptPaperView* _paper;
};

// Shows the phone preview; after "Test Print" (and 150 ms while it closes) prints the sample
// with `settings` while `context` lives. A failure is toasted without its "Exception: " and
// "Bad state: ".
QCoro::Task<void> showReceiptPreviewDialog(QPointer<QWidget> context, ReceiptPrintSettings settings);

// The snapshot the desktop preview works from.
ReceiptPreviewSettings receiptPreviewSettingsFromController(const ReceiptSettingController& controller);

class ReceiptPreviewDialogDesktop : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kSampleJobName = QStringLiteral("Receipt Sample Preview");

  explicit ReceiptPreviewDialogDesktop(ReceiptPreviewSettings snapshot, QWidget* parent = nullptr);

  const ReceiptPreviewSettings& snapshot() const { return _snapshot; }
  bool isPrinting() const { return _isPrinting; }
  PrimaryButton* printButton() const { return _printButton; }
  ReceiptPaperView* paper() const { return _paper; }

  void _onPrint();
  static PdfPageFormat _pdfPageFormat(const ReceiptPaperSizeOption& paper);
  // The one-page sample PDF for the snapshot.
  static QCoro::Task<QByteArray> _buildSampleReceiptPdf(ReceiptPreviewSettings snapshot);

 signals:
  void printFinished();

 private:
  static QCoro::Task<void> _print(QPointer<ReceiptPreviewDialogDesktop> self);
  static QCoro::Task<void> _printEscPos(QPointer<ReceiptPreviewDialogDesktop> self, ReceiptPreviewSettings snapshot);
  static QCoro::Task<void> _printPdf(QPointer<ReceiptPreviewDialogDesktop> self, ReceiptPreviewSettings snapshot);
  void _setPrinting(bool printing);

  ReceiptPreviewSettings _snapshot;
  ReceiptPaperView* _paper;
  PrimaryButton* _printButton;
  bool _isPrinting = false;
};

// Shows the desktop preview of the controller's current values; completes when it closes.
QCoro::Task<void> showReceiptPreviewDialogDesktop(QPointer<QWidget> context,
                                                  QPointer<ReceiptSettingController> controller);

}  // namespace tavoro
