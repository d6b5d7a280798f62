#pragma once
// The system's document printing, reached through the printing plugin ("tavoro/printing"): the
// list of printers, PDFs straight to a printer, and PDFs through the system print dialog.
// Swappable like FilePicker; the capturing back end records every job and prints nothing (tests,
// and the bundle when TAVORO_PRINTING_CAPTURE names a folder).
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

// A PDF page in points, with its margins.
struct PdfPageFormat {
  double widthPt = 0;
  double heightPt = 0;
  double marginXPt = 0;  // left and right
  double marginYPt = 0;  // top and bottom
};

struct PrintingInfo {
  bool canListPrinters = false;
  bool directPrintAvailable = false;
};

struct SystemPrinter {
  QString name;
  QString url;  // what directPrintPdf takes
  QString model;
  QString location;
  bool isDefault = false;
  bool isAvailable = true;
};

// Plugin errors are StateErrors carrying the plugin's message.
class PrintingClient {
 public:
  virtual ~PrintingClient();
  virtual QCoro::Task<PrintingInfo> printingInfo() = 0;
  virtual QCoro::Task<QList<SystemPrinter>> listPrinters() = 0;
  // `printer` is a printer's url (or its name). True when the job was accepted.
  virtual QCoro::Task<bool> directPrintPdf(QString printer, QString jobName, PdfPageFormat format,
                                           QByteArray pdf) = 0;
  // Through the print dialog: true when printed, false when the dialog was cancelled.
  virtual QCoro::Task<bool> layoutPdf(QString jobName, PdfPageFormat format, QByteArray pdf) = 0;

  // The plugin channel unless replaced (or the capturing back end when TAVORO_PRINTING_CAPTURE
  // is set at the first use).
  static PrintingClient& current();
  // Replaces it (null restores the default); the caller keeps ownership.
  static void setCurrent(PrintingClient* client);
};

// Calls "tavoro/printing" on AppMessenger. No messenger, or a plugin that answers "unavailable"
// or does not know the method, means no listing and no direct print.
class ChannelPrintingClient : public PrintingClient {
 public:
  QCoro::Task<PrintingInfo> printingInfo() override;
  QCoro::Task<QList<SystemPrinter>> listPrinters() override;
  QCoro::Task<bool> directPrintPdf(QString printer, QString jobName, PdfPageFormat format,
                                   QByteArray pdf) override;
  QCoro::Task<bool> layoutPdf(QString jobName, PdfPageFormat format, QByteArray pdf) override;
};

// Records every job; prints nothing. With a folder, each job is also written there as
// "NNN-<job name>.pdf" beside a line of "jobs.jsonl" ({op, printer, jobName, pageWidthPt,
// pageHeightPt, marginXPt, marginYPt, accepted}); an optional "printers.json" in the folder sets
// the answers: {"canListPrinters", "directPrintAvailable", "accept", "printers": [{name, url,
// model, location, isDefault, isAvailable}]}.
class CapturingPrintingClient : public PrintingClient {
 public:
  struct Job {
    QString op;       // "direct" or "dialog"
    QString printer;  // direct jobs only
    QString jobName;
    PdfPageFormat format;
    QByteArray pdf;
  };

  explicit CapturingPrintingClient(QString directory = {});

  PrintingInfo info{true, true};
  QList<SystemPrinter> printers;
  bool accept = true;                 // direct prints accepted, dialogs printed (not cancelled)
  std::optional<QString> failure;     // every call fails with this plugin message
  QList<Job> jobs;

  QCoro::Task<PrintingInfo> printingInfo() override;
  QCoro::Task<QList<SystemPrinter>> listPrinters() override;
  QCoro::Task<bool> directPrintPdf(QString printer, QString jobName, PdfPageFormat format,
                                   QByteArray pdf) override;
  QCoro::Task<bool> layoutPdf(QString jobName, PdfPageFormat format, QByteArray pdf) override;

 private:
  bool record(Job job);
  QString _directory;
};

}  // namespace tavoro
