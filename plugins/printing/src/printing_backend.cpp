// Document printing: the system's printers, PDFs through the print dialog, and PDFs straight to a
// named printer.
//
//   listPrinters → [{name, url, isDefault, isAvailable, location, model}] (url: what
//     directPrintPdf takes; isAvailable: the printer is not in an error state)
//   printPdf {bytes, name?} → true when printed, false when the dialog was cancelled
//   directPrintPdf {printer, bytes, name?} → true
// Errors: "bad_args", "bad_pdf" (the bytes are no PDF with pages), "printer_not_found", "busy"
// (a print dialog is already open), "print_failed".

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "printing/pdf_printing.h"
#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

// Dialog prints are rendered at this resolution; the dialog's own printer starts at screen
// resolution, which would print blurred.
constexpr int kDialogPrintDpi = 300;

void answerPrinted(PdfPrintStatus status, const engine::MethodResultSink& result) {
  switch (status) {
    case PdfPrintStatus::Printed:
      return result.success(true);
    case PdfPrintStatus::BadPdf:
      return result.error(QStringLiteral("bad_pdf"), QStringLiteral("The document is no PDF"));
    case PdfPrintStatus::PrintFailed:
      return result.error(QStringLiteral("print_failed"), QStringLiteral("Printing failed"));
  }
}

class PrintingPlugin final : public ChannelPlugin {
 public:
  explicit PrintingPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/printing")),
        _view(registrar.view()) {}

  ~PrintingPlugin() override { delete _dialog.data(); }

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (call.method == QLatin1String("listPrinters"))
      listPrinters(result);
    else if (call.method == QLatin1String("printPdf"))
      printWithDialog(call, result);
    else if (call.method == QLatin1String("directPrintPdf"))
      printDirect(call, result);
    else
      result.notImplemented();
  }

 private:
  static void listPrinters(const engine::MethodResultSink& result) {
    QCborArray printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      QCborMap p;
      p.insert(QStringLiteral("name"), info.printerName());
      p.insert(QStringLiteral("url"), info.printerName());
      p.insert(QStringLiteral("isDefault"), info.isDefault());
      p.insert(QStringLiteral("isAvailable"), info.state() != QPrinter::Error);
      p.insert(QStringLiteral("location"), info.location());
      p.insert(QStringLiteral("model"), info.makeAndModel());
      printers.append(p);
    }
    result.success(printers);
  }

  // The PDF and job name every print call carries; empty (answered) when they are bad.
  static std::unique_ptr<PdfDocumentBytes> readDocument(const engine::MethodCall& call,
                                                        const engine::MethodResultSink& result,
                                                        QString& jobName) {
    const auto bytes = call.bytesArg(u"bytes");
    if (!bytes) {
      answerBadArgs(result, QStringLiteral("\"bytes\" must hold the PDF"));
      return nullptr;
    }
    if (!optionalText(call, u"name", jobName)) {
      answerBadArgs(result, QStringLiteral("\"name\" must be a text"));
      return nullptr;
    }
    if (jobName.isEmpty()) jobName = QStringLiteral("Document");
    auto document = std::make_unique<PdfDocumentBytes>(*bytes);
    if (!document->isValid()) {
      answerPrinted(PdfPrintStatus::BadPdf, result);
      return nullptr;
    }
    return document;
  }

  void printWithDialog(const engine::MethodCall& call, const engine::MethodResultSink& result) {
    QString jobName;
    std::shared_ptr<PdfDocumentBytes> document = readDocument(call, result, jobName);
    if (!document) return;
    if (_dialog)
      return result.error(QStringLiteral("busy"), QStringLiteral("A print dialog is already open"));

    // The dialog owns its printer; it starts on the paper of the document's first page.
    auto* dialog = new QPrintDialog(_view ? _view->window() : nullptr);
    dialog->setObjectName(QStringLiteral("printing_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPrinter* printer = dialog->printer();
    printer->setResolution(kDialogPrintDpi);
    printer->setDocName(jobName);
    const QSizeF first = document->pagePointSize(0);
    const bool landscape = first.width() > first.height();
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageSize(QPageSize(landscape ? first.transposed() : first, QPageSize::Point));
    dialog->setMinMax(1, document->pageCount());
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);

    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, document, result](int code) {
      if (code != QDialog::Accepted) return result.success(false);
      answerPrinted(document->print(*dialog->printer(), PdfPageSizing::PrinterPaper), result);
    });
    QObject::connect(dialog, &QObject::destroyed, [result] { result.success(false); });
    _dialog = dialog;
    dialog->open();
  }

  static void printDirect(const engine::MethodCall& call, const engine::MethodResultSink& result) {
    const auto printerName = call.stringArg(u"printer");
    if (!printerName || printerName->isEmpty())
      return answerBadArgs(result, QStringLiteral("\"printer\" must name a printer"));
    QString jobName;
    const auto document = readDocument(call, result, jobName);
    if (!document) return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(*printerName);
    if (info.isNull())
      return result.error(QStringLiteral("printer_not_found"),
                          QStringLiteral("No printer named %1").arg(*printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName);
    answerPrinted(document->print(printer, PdfPageSizing::DocumentPages), result);
  }

  QPointer<QWidget> _view;
  QPointer<QPrintDialog> _dialog;
};

}  // namespace
}  // namespace tavoro::plugins

// Made by the printing plugin on its first call.
extern "C" TAVORO_PLUGIN_EXPORT tavoro::plugins::ChannelPlugin* tavoro_printing_backend_create(
    tavoro::engine::PluginRegistrar* registrar) {
  return new tavoro::plugins::PrintingPlugin(*registrar);
}
