/*
 * Prints through one of two back ends chosen by `PrintingClient::current()`. The channel one sends
 * CBOR arguments to the plugin and awaits one reply per call; failed replies become StateErrors,
 * except in `printingInfo`, which reads them as capabilities. The capturing one leads both kinds
 * of print through `record`, which keeps the job in memory and, given a folder, writes it there
 * too.
 */
#include "app/platform/printing_client.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>

#include <memory>

#include <qcoro/qcorofuture.h>

#include "app/helpers/debug.h"
#include "app/helpers/state_error.h"
#include "app/platform/app_messenger.h"
#include "tavoro/engine/method_channel.h"

namespace tavoro {

namespace {

PrintingClient* g_currentPrintingClient = nullptr;

// Awaits one plugin call. Without a messenger it returns the code "unavailable", which is what
// `printingUnavailable` looks for, so that case and a plugin's own refusal are treated alike.
QCoro::Task<engine::MethodResult> callPrintingChannel(QString method, QCborValue args) {
  engine::BinaryMessenger* messenger = AppMessenger::get();
  if (!messenger) co_return engine::MethodResult::error(QStringLiteral("unavailable"),
                                                        QStringLiteral("Printing is not available"));
  // Shared between this frame and the callback, because a QPromise cannot be copied and the reply
  // may come after the call has returned.
  auto promise = std::make_shared<QPromise<engine::MethodResult>>();
  QFuture<engine::MethodResult> future = promise->future();
  promise->start();
  engine::MethodChannel(*messenger, QStringLiteral("tavoro/printing"))
      .invokeMethod(method, args, [promise](const engine::MethodResult& result) {
        // Adding comes first: once the promise is finished, the awaiting coroutine may resume and
        // expects a result.
        promise->addResult(result);
        promise->finish();
      });
  co_return co_await future;
}

// Separates an absent print service from a call that merely failed. An error with any other code
// gives false here.
bool printingUnavailable(const engine::MethodResult& result) {
  return result.kind() == engine::MethodResult::Kind::NotImplemented ||
         (!result.isSuccess() && result.errorCode() == QLatin1String("unavailable"));
}

// A plugin error as a failure with its message.
[[noreturn]] void throwPrintingFailure(const QString& method, const engine::MethodResult& result) {
  if (result.kind() == engine::MethodResult::Kind::NotImplemented)
    throw StateError(QStringLiteral("Printing is not available on this platform build"));
  Debug::dLog(QStringLiteral("Printing %1 failed: %2 %3")
                  .arg(method, result.errorCode(), result.errorMessage()));
  throw StateError(result.errorMessage().isEmpty() ? result.errorCode() : result.errorMessage());
}

// A missing key or a value that is not text gives an empty string.
QString printerText(const QCborMap& map, const char* key) {
  return map.value(QLatin1String(key)).toString();
}

// Reads the "printers" list of the capturing client's printers.json. An entry that is not an
// object still yields a printer, with empty texts and marked available.
QList<SystemPrinter> printersFromJson(const QJsonArray& array) {
  QList<SystemPrinter> printers;
  for (const auto& value : array) {
    const QJsonObject o = value.toObject();
    SystemPrinter p;
    p.name = o.value(QStringLiteral("name")).toString();
    // Without a url the name takes its place, so a direct print has something to address: {"name":
    // "A"} gets the url "A".
    p.url = o.value(QStringLiteral("url")).toString(p.name);
    p.model = o.value(QStringLiteral("model")).toString();
    p.location = o.value(QStringLiteral("location")).toString();
    p.isDefault = o.value(QStringLiteral("isDefault")).toBool(false);
    p.isAvailable = o.value(QStringLiteral("isAvailable")).toBool(true);
    printers.append(p);
  }
  return printers;
}

}  // namespace

PrintingClient::~PrintingClient() = default;

PrintingClient& PrintingClient::current() {
  // A replacement wins before the environment is looked at, so setting a client early also keeps
  // the capture folder from being read.
  if (g_currentPrintingClient) return *g_currentPrintingClient;
  // Read once and kept: later changes of the variable have no effect in this process.
  static const QString captureDir = qEnvironmentVariable("TAVORO_PRINTING_CAPTURE");
  if (!captureDir.isEmpty()) {
    static CapturingPrintingClient capturing(captureDir);
    return capturing;
  }
  static ChannelPrintingClient channel;
  return channel;
}

void PrintingClient::setCurrent(PrintingClient* client) { g_currentPrintingClient = client; }

QCoro::Task<PrintingInfo> ChannelPrintingClient::printingInfo() {
  // The listing call doubles as the probe. Its printers are discarded, so an empty list still
  // reports both capabilities.
  const engine::MethodResult result = co_await callPrintingChannel(QStringLiteral("listPrinters"), {});
  if (printingUnavailable(result)) co_return PrintingInfo{};
  // Listing and direct printing go through the same print system: both or neither.
  co_return PrintingInfo{true, true};
}

QCoro::Task<QList<SystemPrinter>> ChannelPrintingClient::listPrinters() {
  const engine::MethodResult result = co_await callPrintingChannel(QStringLiteral("listPrinters"), {});
  if (!result.isSuccess()) throwPrintingFailure(QStringLiteral("listPrinters"), result);
  QList<SystemPrinter> printers;
  // A successful reply that is not an array gives an empty list, not an error.
  for (const QCborValue& value : result.value().toArray()) {
    const QCborMap map = value.toMap();
    SystemPrinter p;
    p.name = printerText(map, "name");
    // Only an absent "url" falls back to the name; one that is present is taken as it stands.
    p.url = map.contains(QLatin1String("url")) ? printerText(map, "url") : p.name;
    p.model = printerText(map, "model");
    p.location = printerText(map, "location");
    p.isDefault = map.value(QLatin1String("isDefault")).toBool(false);
    p.isAvailable = map.value(QLatin1String("isAvailable")).toBool(true);
    printers.append(p);
  }
  co_return printers;
}

// The page format is left unnamed because it is not sent: the plugin receives the printer, the
// bytes and the job name.
QCoro::Task<bool> ChannelPrintingClient::directPrintPdf(QString printer, QString jobName,
                                                        PdfPageFormat, QByteArray pdf) {
  QCborMap args;
  args.insert(QStringLiteral("printer"), printer);
  args.insert(QStringLiteral("bytes"), pdf);
  args.insert(QStringLiteral("name"), jobName);
  const engine::MethodResult result =
      co_await callPrintingChannel(QStringLiteral("directPrintPdf"), args);
  if (!result.isSuccess()) throwPrintingFailure(QStringLiteral("directPrintPdf"), result);
  // A successful reply that is not a boolean counts as not accepted.
  co_return result.value().toBool(false);
}

QCoro::Task<bool> ChannelPrintingClient::layoutPdf(QString jobName, PdfPageFormat, QByteArray pdf) {
  QCborMap args;
  args.insert(QStringLiteral("bytes"), pdf);
  args.insert(QStringLiteral("name"), jobName);
  // The plugin's name for the dialog print is "printPdf". No printer is passed with it.
  const engine::MethodResult result = co_await callPrintingChannel(QStringLiteral("printPdf"), args);
  if (!result.isSuccess()) throwPrintingFailure(QStringLiteral("printPdf"), result);
  co_return result.value().toBool(false);
}

CapturingPrintingClient::CapturingPrintingClient(QString directory) : _directory(std::move(directory)) {
  // Without a folder nothing is read or written, and the defaults of the public fields stand.
  if (_directory.isEmpty()) return;
  QDir().mkpath(_directory);
  QFile file(QDir(_directory).filePath(QStringLiteral("printers.json")));
  if (!file.open(QIODevice::ReadOnly)) return;
  // Text that does not parse gives an empty object, so the flags below turn true and the printer
  // list stays empty, the same as without the file.
  const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
  info.canListPrinters = o.value(QStringLiteral("canListPrinters")).toBool(true);
  info.directPrintAvailable = o.value(QStringLiteral("directPrintAvailable")).toBool(true);
  accept = o.value(QStringLiteral("accept")).toBool(true);
  printers = printersFromJson(o.value(QStringLiteral("printers")).toArray());
}

bool CapturingPrintingClient::record(Job job) {
  // Checked before anything is written, so a failing job leaves no file, no log line and no entry
  // in `jobs`.
  if (failure) throw StateError(*failure);
  if (!_directory.isEmpty()) {
    const QDir dir(_directory);
    QString safeName = job.jobName;
    // A slash would make the rest of the name a path into a subfolder: "a/b" becomes "a_b". Only
    // the file name changes; the log keeps the real job name.
    safeName.replace(QLatin1Char('/'), QLatin1Char('_'));
    // The number is the count of earlier jobs plus one, padded to three digits: a first job
    // "Receipt" gives "001-Receipt.pdf". The name is filled in last, so a "%1" inside it stays as
    // text.
    QFile pdf(dir.filePath(QStringLiteral("%1-%2.pdf").arg(jobs.size() + 1, 3, 10, QLatin1Char('0')).arg(safeName)));
    if (pdf.open(QIODevice::WriteOnly)) pdf.write(job.pdf);
    QJsonObject line{{QStringLiteral("op"), job.op},
                     {QStringLiteral("printer"), job.printer},
                     {QStringLiteral("jobName"), job.jobName},
                     {QStringLiteral("pageWidthPt"), job.format.widthPt},
                     {QStringLiteral("pageHeightPt"), job.format.heightPt},
                     {QStringLiteral("marginXPt"), job.format.marginXPt},
                     {QStringLiteral("marginYPt"), job.format.marginYPt},
                     {QStringLiteral("accepted"), accept}};
    QFile log(dir.filePath(QStringLiteral("jobs.jsonl")));
    // Appending one compact object with a line break keeps one job per line.
    if (log.open(QIODevice::Append)) log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
  }
  // Must stay last: it moves the job away, and the file number above relies on the list not yet
  // holding it.
  jobs.append(std::move(job));
  // Jobs are recorded even when `accept` is false; the flag only sets the answer.
  return accept;
}

QCoro::Task<PrintingInfo> CapturingPrintingClient::printingInfo() {
  if (failure) throw StateError(*failure);
  co_return info;
}

QCoro::Task<QList<SystemPrinter>> CapturingPrintingClient::listPrinters() {
  if (failure) throw StateError(*failure);
  // The same message the channel client throws when the plugin does not know the method.
  if (!info.canListPrinters) throw StateError(QStringLiteral("Printing is not available on this platform build"));
  // A copy: `co_return printers` moves the member out here, which empties every later listing.
  QList<SystemPrinter> listed = printers;
  co_return listed;
}

QCoro::Task<bool> CapturingPrintingClient::directPrintPdf(QString printer, QString jobName,
                                                          PdfPageFormat format, QByteArray pdf) {
  // Here the page format is kept, so the recorded job shows what the caller asked for.
  co_return record(Job{QStringLiteral("direct"), printer, jobName, format, pdf});
}

QCoro::Task<bool> CapturingPrintingClient::layoutPdf(QString jobName, PdfPageFormat format,
                                                     QByteArray pdf) {
  co_return record(Job{QStringLiteral("dialog"), {}, jobName, format, pdf});
}

}  // namespace tavoro
