// The nine plugins, registered as the runner does against a real engine, called from the app's
// side of the messenger. Dialogs are found by objectName and driven with QTest.
#include <QBuffer>
#include <QCameraDevice>
#include <QCborArray>
#include <QCborMap>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>
#include <optional>

#include "plugin_registrant.h"
#include "bluetooth_printer/bluetooth_printer_plugin.h"
#include "desktop_drop/desktop_drop_plugin.h"
#include "file_selector/file_selector_plugin.h"
#include "firebase_core/firebase_core_plugin.h"
#include "gallery_saver/gallery_saver_plugin.h"
#include "permission_requester/permission_requester_plugin.h"
#include "printing/pdf_printing.h"
#include "printing/printing_plugin.h"
#include "tavoro/engine/engine.h"
#include "tavoro/engine/method_channel.h"
#include "test_registry.h"
#include "timezone/timezone_plugin.h"
#include "url_launcher/url_launcher_plugin.h"
#include "url_launcher/url_policy.h"

using tavoro::engine::MethodCall;
using tavoro::engine::MethodChannel;
using tavoro::engine::MethodResult;
using tavoro::engine::MethodResultSink;

namespace tavoro::plugins::test {

namespace {

// These strings have to equal the channel names the plugins listen on, since start() builds its
// MethodChannel from them and nothing else links a test call to a plugin.
const QString kDrop = QStringLiteral("tavoro/desktop_drop");
const QString kFiles = QStringLiteral("tavoro/file_selector");
const QString kFirebase = QStringLiteral("tavoro/firebase_core");
const QString kTimezone = QStringLiteral("tavoro/timezone");
const QString kGallery = QStringLiteral("tavoro/gallery_saver");
const QString kPermissions = QStringLiteral("tavoro/permissions");
const QString kBluetooth = QStringLiteral("tavoro/bluetooth_printer");
const QString kPrinting = QStringLiteral("tavoro/printing");
const QString kUrls = QStringLiteral("tavoro/url_launcher");

using Pending = std::shared_ptr<std::optional<MethodResult>>;

// Lets a test write a call's arguments inline. QCborMap::insert overwrites, so of two entries with
// the same key the later one wins.
QCborMap map(std::initializer_list<std::pair<QString, QCborValue>> entries) {
  QCborMap m;
  for (const auto& [k, v] : entries) m.insert(k, v);
  return m;
}

// A 4 by 4 red image encoded in memory. The buffer writes straight into `bytes`, and the gallery
// test later compares the saved file with these bytes one for one.
QByteArray pngBytes() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format has to be named, because a buffer has no file suffix from which Qt could derive it.
  image.save(&buffer, "PNG");
  return bytes;
}

// Page 1: A6 portrait, page 2: A5 landscape; each mostly covered by a black block.
QByteArray twoPagePdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 72 dots per inch one device unit is one point, so the viewport has the page's size in
  // points: about 298 by 420 for A6.
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  const auto block = [&] {
    // Read afresh on each call, because the second page has another size and orientation than the
    // first.
    const QRect r = painter.viewport();
    // Takes a quarter off each side. On A6, 298 / 4 = 74 and 420 / 4 = 105, which leaves a block
    // of about 150 by 210 around the centre, the spot readPdf() samples.
    painter.fillRect(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4),
                     Qt::black);
  };
  block();
  // A new layout applies from the next page on, so it has to be set before newPage(); the other
  // way round page 2 would still be A6 portrait.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
  writer.newPage();
  block();
  // Ending the painter completes the PDF. Before that `bytes` lacks the closing part of the
  // document and could not be loaded.
  painter.end();
  return bytes;
}

// What the printing tests need to know of a written PDF. The defaults double as the answer for a
// file that can't be loaded, so tests compare `pages` before they index `sizes`.
struct PdfFacts {
  int pages = 0;
  QList<QSizeF> sizes;
  bool centreIsDark = false;  // of page 1
};

PdfFacts readPdf(const QString& path) {
  PdfFacts facts;
  QPdfDocument doc;
  if (doc.load(path) != QPdfDocument::Error::None) return facts;
  facts.pages = doc.pageCount();
  // Sizes are in points, the same unit as QPageSize::Point, so they can be compared with paper
  // sizes directly.
  for (int i = 0; i < facts.pages; ++i) facts.sizes << doc.pagePointSize(i);
  if (facts.pages > 0) {
    // Half the point size is enough to sample one pixel: A6 renders at about 149 by 210, and the
    // pixel read is near 74, 105.
    const QImage image = doc.render(0, (facts.sizes[0] / 2).toSize());
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    // A fully transparent pixel can have lightness 0 as well, so the alpha test is needed to tell
    // a drawn black block from a page with nothing on it.
    facts.centreIsDark = c.alpha() > 200 && c.lightness() < 60;
  }
  return facts;
}

// Allows 1.5 points, about half a millimetre, for rounding between units. Width and height are
// compared separately, so a turned page does not match: A5 upright is 420 by 595, landscape 595 by
// 420.
bool sameSize(const QSizeF& a, const QSizeF& b) {
  return qAbs(a.width() - b.width()) < 1.5 && qAbs(a.height() - b.height()) < 1.5;
}

}  // namespace

// Receives what QDesktopServices would have opened.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Launches in the order they came. The list lives as long as the fixture, so a test that
  // launches something clears it again.
  QList<QUrl> opened;
 public slots:
  // QDesktopServices calls this by the name given to setUrlHandler, so it has to stay a slot
  // called "open" that takes a single QUrl.
  void open(const QUrl& url) { opened << url; }
};

// Qt Test runs the slots in the order they are declared, all on one engine and one sandbox. That
// order matters: badArgumentsAreErrors() demands that the pictures folder does not exist yet, so
// it has to stay ahead of the gallery tests that create it.
class PluginsTest : public QObject {
  Q_OBJECT

 private:
  // Owns the engine and through it the view that the dialogs hang from. It is null until
  // initTestCase() has run, and engine() and view() dereference it unchecked.
  std::unique_ptr<engine::EngineViewController> _controller;
  // The test's home lies two levels deep in a temporary folder, so even a broken "../../" escape
  // from the pictures folder stays inside the sandbox, where the test sees it.
  QTemporaryDir _sandbox;
  QString _home;
  UrlCatcher _urls;

  engine::Engine& engine() { return *_controller->engine(); }
  QWidget* view() { return _controller->engine()->view(); }
  // Where saved images are expected, given the HOME and configuration folder that initTestCase()
  // sets.
  QString picturesDir() const { return _home + QStringLiteral("/Pictures"); }

  // Sends a call and returns at once with an empty slot that the reply fills later. Tests that
  // must operate a dialog before the answer can come use this, then wait().
  Pending start(const QString& channel, const QString& method, const QCborValue& args = {}) {
    auto pending = std::make_shared<std::optional<MethodResult>>();
    // The channel object is a temporary and gone before the reply. The callback holds its own
    // share of the slot, so an answer that arrives after wait() has given up still writes to valid
    // memory.
    MethodChannel(engine().appMessenger(), channel)
        .invokeMethod(method, args, [pending](const MethodResult& r) { *pending = r; });
    return pending;
  }

  // qWaitFor keeps the event loop turning, without which no reply could be delivered. After five
  // seconds the result is an error with its own code, so a missing answer shows up as a failed
  // comparison instead of a read of an empty optional.
  static MethodResult wait(const Pending& pending) {
    if (!QTest::qWaitFor([&] { return pending->has_value(); }, 5000))
      return MethodResult::error(QStringLiteral("test_timeout"));
    // The first star goes through the shared pointer, the second through the optional, which is
    // known to be filled here.
    return **pending;
  }

  // For calls that answer by themselves. A method that opens a dialog would block here until the
  // timeout, as nobody is left to close it.
  MethodResult call(const QString& channel, const QString& method, const QCborValue& args = {}) {
    return wait(start(channel, method, args));
  }

  // Polls for up to five seconds, because a dialog opens some time after start() returns. Gives
  // nullptr if none shows, so callers verify the pointer before they use it.
  template <typename Dialog>
  Dialog* waitForDialog(const char* name) {
    Dialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          // Searched again on each poll, so no pointer to an earlier dialog is carried over.
          // Visibility is required too, because a closed dialog may still be a child of the view
          // for a while.
          dialog = view()->findChild<Dialog*>(QLatin1String(name));
          return dialog && dialog->isVisible();
        },
        5000);
    // On a timeout `dialog` can still point to a hidden one, so the outcome of the wait decides,
    // not the pointer.
    return shown ? dialog : nullptr;
  }

  // Types `text` into an open file dialog's name field and confirms with Return.
  static void typeAndConfirm(QFileDialog* dialog, const QString& text) {
    // The name field's object name inside Qt's own file dialog. A native system dialog has no such
    // child widget.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // QVERIFY returns from this helper only, not from the test that called it; the failure is
    // recorded and the caller goes on.
    QVERIFY(edit);
    // Typed keys are added to what the field holds, so any name already filled in has to go first.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

 private slots:
  // The order counts: the sandbox home exists first, then the environment points to it, and only
  // then are the engine and the plugins started, so that whatever they look up there lies in the
  // sandbox.
  void initTestCase() {
    QVERIFY(_sandbox.isValid());
    _home = _sandbox.filePath(QStringLiteral("home/user"));
    QVERIFY(QDir().mkpath(_home));
    // Pictures, dialogs' home and configuration all inside the sandbox.
    qputenv("HOME", QFile::encodeName(_home));
    // On Linux a user-dirs.dirs file in the configuration folder can move the pictures folder
    // elsewhere. A fresh, empty configuration folder leaves the default that picturesDir() counts
    // on.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(_home + QStringLiteral("/.config")));

    engine::EngineProject project;
    project.appCodePath = QStringLiteral(TAVORO_PLUGINS_TEST_APP).toStdWString();
    _controller = std::make_unique<engine::EngineViewController>(800, 600, project);
    // A failed start leaves no engine. Stopping here with the controller's own message comes
    // before the first dereference in engine().
    QVERIFY2(_controller->engine(), qPrintable(_controller->errorString()));

    // As the runner registers them.
    registerAllPlugins(&engine());

    // "file" and "javascript" are caught as well, although no launch of them should get through:
    // if one did, it would land in `opened`, where a test sees it, instead of starting a program
    // on the machine.
    for (const char* scheme : {"http", "https", "mailto", "tel", "file", "javascript"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &_urls, "open");
  }

  void cleanupTestCase() {
    // Has to name the same schemes as initTestCase(); a scheme left out would keep pointing at
    // _urls after the fixture is gone.
    for (const char* scheme : {"http", "https", "mailto", "tel", "file", "javascript"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // Done by hand so that the engine goes while the sandbox folder still exists; as the first
    // member it would otherwise be destroyed last.
    _controller.reset();
  }

  void registersNinePluginsInTableOrder() {
    // The comparison covers the order too, so a plugin that is added or moved in the registration
    // table has to be changed here as well.
    QCOMPARE(engine().pluginRegistry().registeredPlugins(),
             (QStringList{"DesktopDropPlugin", "FileSelectorPlugin", "FirebaseCorePlugin",
                          "TimezonePlugin", "GallerySaverPlugin", "PermissionRequesterPlugin",
                          "BluetoothPrinterPlugin", "PrintingPlugin", "UrlLauncherPlugin"}));
    // Widgets refuse drops by default, so this shows that registration has switched them on for
    // the view.
    QVERIFY(view()->acceptDrops());
  }

  void eachChannelAnswers() {
    MethodResult r = call(kTimezone, QStringLiteral("getLocalTimezone"));
    QVERIFY(r.isSuccess() && r.value().isString());
    const QString zone = r.value().toString();
    QVERIFY(!zone.isEmpty());
    // The name has to be one Qt's time zone data knows, not just any text.
    QVERIFY2(QTimeZone(zone.toUtf8()).isValid(), qPrintable(zone));

    r = call(kTimezone, QStringLiteral("getAvailableTimezones"));
    QVERIFY(r.isSuccess() && r.value().isArray());
    // Time zone databases differ in which of the two names they list for UTC, so either will do.
    QVERIFY(r.value().toArray().contains(QStringLiteral("UTC")) ||
            r.value().toArray().contains(QStringLiteral("Etc/UTC")));

    r = call(kFirebase, QStringLiteral("initializeCore"));
    QVERIFY(r.isError());
    QCOMPARE(r.errorCode(), QStringLiteral("unavailable"));

    // Bluetooth questions are answered normally, with false or an empty list, while the actions
    // below fail with "unavailable". An app can therefore ask first without handling errors.
    for (const char* method : {"isAvailable", "isEnabled"}) {
      r = call(kBluetooth, QString::fromLatin1(method));
      QVERIFY2(r.isSuccess() && r.value() == QCborValue(false), method);
    }
    r = call(kBluetooth, QStringLiteral("pairedDevices"));
    QVERIFY(r.isSuccess() && r.value().isArray() && r.value().toArray().isEmpty());
    for (const char* method : {"connect", "writeBytes", "disconnect"}) {
      r = call(kBluetooth, QString::fromLatin1(method), map({{"address", "00:11"}}));
      QVERIFY2(r.isError() && r.errorCode() == QStringLiteral("unavailable"), method);
    }

    r = call(kPrinting, QStringLiteral("listPrinters"));
    QVERIFY(r.isSuccess() && r.value().isArray());
    // A machine without printers gives an empty list, which passes; the shape of an entry is
    // checked only where there is one.
    for (const QCborValue& p : r.value().toArray()) {
      QVERIFY(p.isMap());
      QVERIFY(p.toMap().value(QStringLiteral("name")).isString());
      QVERIFY(p.toMap().value(QStringLiteral("isDefault")).isBool());
    }

    // Desktop: the camera is granted exactly when the system has one; nothing else is.
    const QString camera = QMediaDevices::videoInputs().isEmpty() ? QStringLiteral("denied")
                                                                  : QStringLiteral("granted");
    // The single check answers with the plain status text, the request below with a map from each
    // permission's name to its status.
    r = call(kPermissions, QStringLiteral("checkPermissionStatus"),
             map({{"permission", "camera"}}));
    QCOMPARE(r.value().toString(), camera);
    r = call(kPermissions, QStringLiteral("requestPermissions"),
             map({{"permissions", QCborArray{"camera", "microphone"}}}));
    QVERIFY(r.isSuccess());
    QCOMPARE(r.value().toMap().value(QStringLiteral("camera")).toString(), camera);
    QCOMPARE(r.value().toMap().value(QStringLiteral("microphone")).toString(),
             QStringLiteral("denied"));

    // For a refused scheme, asking is a success with the value false; only launch turns the same
    // address into an error.
    r = call(kUrls, QStringLiteral("canLaunch"), map({{"url", "file:///etc/passwd"}}));
    QVERIFY(r.isSuccess() && r.value() == QCborValue(false));
  }

  void unknownMethodsAreNotImplemented_data() {
    QTest::addColumn<QString>("channel");
    for (const QString& c : {kDrop, kFiles, kFirebase, kTimezone, kGallery, kPermissions,
                             kBluetooth, kPrinting, kUrls})
      QTest::newRow(qPrintable(c)) << c;
  }

  void unknownMethodsAreNotImplemented() {
    QFETCH(QString, channel);
    // Channels whose real methods answer "unavailable" also have to tell a wrong method name apart
    // from that.
    QVERIFY(call(channel, QStringLiteral("noSuchMethod"), map({{"x", 1}})).isNotImplemented());
  }

  void badArgumentsAreErrors_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QCborValue>("args");
    QTest::addColumn<QString>("code");
    const QCborValue png(pngBytes());
    const QCborValue pdf(twoPagePdf());
    const QString bad = QStringLiteral("bad_args");

    // Rows give the channel, the method, its arguments and the error code expected. Most break one
    // argument and leave the others valid, so the code can be put down to that one.
    QTest::newRow("open: args no map") << kFiles << "openFile" << QCborValue("x") << bad;
    QTest::newRow("open: multiple no bool")
        << kFiles << "openFile" << QCborValue(map({{"multiple", "yes"}})) << bad;
    QTest::newRow("open: groups no list")
        << kFiles << "openFile" << QCborValue(map({{"acceptedTypeGroups", "png"}})) << bad;
    QTest::newRow("open: extension no text")
        << kFiles << "openFile"
        << QCborValue(
               map({{"acceptedTypeGroups",
                     QCborArray{map({{"label", "Images"}, {"extensions", QCborArray{1}}})}}}))
        << bad;
    QTest::newRow("save: name no text")
        << kFiles << "getSavePath" << QCborValue(map({{"suggestedName", 3}})) << bad;
    QTest::newRow("folder: directory no text")
        << kFiles << "getDirectoryPath" << QCborValue(map({{"initialDirectory", false}})) << bad;

    QTest::newRow("gallery: no args") << kGallery << "saveImage" << QCborValue() << bad;
    QTest::newRow("gallery: no bytes")
        << kGallery << "saveImage" << QCborValue(map({{"name", "a.png"}})) << bad;
    // CBOR keeps text and byte strings apart, so "abc" as text is refused and not converted to
    // bytes.
    QTest::newRow("gallery: bytes as text")
        << kGallery << "saveImage" << QCborValue(map({{"bytes", "abc"}, {"name", "a.png"}})) << bad;
    QTest::newRow("gallery: empty bytes")
        << kGallery << "saveImage" << QCborValue(map({{"bytes", QByteArray()}, {"name", "a.png"}}))
        << bad;
    QTest::newRow("gallery: name no text")
        << kGallery << "saveImage" << QCborValue(map({{"bytes", png}, {"name", 5}})) << bad;
    QTest::newRow("gallery: album no text")
        << kGallery << "saveImage"
        << QCborValue(map({{"bytes", png}, {"name", "a.png"}, {"album", 1}})) << bad;

    QTest::newRow("permission: missing")
        << kPermissions << "checkPermissionStatus" << QCborValue(map({})) << bad;
    QTest::newRow("permission: list of numbers")
        << kPermissions << "requestPermissions" << QCborValue(map({{"permissions", QCborArray{1}}}))
        << bad;

    QTest::newRow("print: no bytes") << kPrinting << "printPdf" << QCborValue(map({})) << bad;
    QTest::newRow("print: name no text")
        << kPrinting << "printPdf" << QCborValue(map({{"bytes", pdf}, {"name", 3}})) << bad;
    // The data begins like a PDF but holds no document, so looking at the first characters is not
    // enough to pass this row.
    QTest::newRow("print: junk bytes")
        << kPrinting << "printPdf" << QCborValue(map({{"bytes", QByteArray("%PDF-no")}}))
        << QStringLiteral("bad_pdf");
    QTest::newRow("direct: no printer")
        << kPrinting << "directPrintPdf" << QCborValue(map({{"bytes", pdf}})) << bad;
    QTest::newRow("direct: unknown printer")
        << kPrinting << "directPrintPdf"
        << QCborValue(map({{"printer", "No Such Printer 42"}, {"bytes", pdf}}))
        << QStringLiteral("printer_not_found");
    // The same unknown printer as in the row above, but with junk data the answer is "bad_pdf":
    // the document is judged before the printer is looked up.
    QTest::newRow("direct: junk bytes")
        << kPrinting << "directPrintPdf"
        << QCborValue(map({{"printer", "No Such Printer 42"}, {"bytes", QByteArray("junk")}}))
        << QStringLiteral("bad_pdf");

    QTest::newRow("url: missing") << kUrls << "canLaunch" << QCborValue(map({})) << bad;
    QTest::newRow("url: number") << kUrls << "launch" << QCborValue(map({{"url", 5}})) << bad;
    QTest::newRow("url: file scheme")
        << kUrls << "launch" << QCborValue(map({{"url", "file:///etc/passwd"}}))
        << QStringLiteral("unsupported_scheme");
  }

  void badArgumentsAreErrors() {
    QFETCH(QString, channel);
    QFETCH(QString, method);
    QFETCH(QCborValue, args);
    QFETCH(QString, code);
    const MethodResult r = call(channel, method, args);
    // If a call succeeds by mistake, the message shows the value it gave.
    QVERIFY2(r.isError(), qPrintable(r.value().toDiagnosticNotation()));
    QCOMPARE(r.errorCode(), code);
    // A refused call leaves nothing behind: no dialog, no file, no launch.
    QVERIFY(!view()->findChild<QDialog*>());
    // Holds only while no earlier test has saved an image, since the folder is made on the first
    // save.
    QVERIFY(!QDir(picturesDir()).exists());
    QVERIFY(_urls.opened.isEmpty());
  }

  void dropTargetDeliversLocalPaths() {
    QList<MethodCall> calls;
    MethodChannel app(engine().appMessenger(), kDrop);
    // Here the test plays the app and records what the plugin sends. The handler refers to the
    // local `calls`, so it is taken off again at the end of the test.
    app.setMethodCallHandler([&calls](const MethodCall& c, MethodResultSink result) {
      calls << c;
      result.success();
    });
    const QString a = _home + QStringLiteral("/a.csv");
    const QString b = _home + QStringLiteral("/b c.png");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.com/x.png")),
                   QUrl::fromLocalFile(b)});

    QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(30, 40), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view(), &drop);
    QVERIFY(drop.isAccepted());

    // The messages reach the app through the event loop, not during sendEvent(), so the count is
    // polled.
    QTRY_COMPARE(calls.size(), 2);
    QCOMPARE(calls[0].method, QStringLiteral("entered"));
    QCOMPARE(calls[1].method, QStringLiteral("performOperation"));
    // Three URLs were dropped and two paths arrive: the web address is left out, the order is
    // kept, and the blank in "b c.png" comes through unescaped.
    QCOMPARE(calls[1].arg(u"paths"), QCborValue(QCborArray{a, b}));
    QCOMPARE(calls[1].arg(u"x").toDouble(), 30.0);
    QCOMPARE(calls[1].arg(u"y").toDouble(), 40.0);

    // A drag without local files is not taken, and the app hears nothing of it.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/x.png"))});
    QDragEnterEvent webEnter(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view(), &webEnter);
    QVERIFY(!webEnter.isAccepted());
    // That nothing arrives can't be polled for, so a stray message gets 50 ms to show up before
    // the count is compared again.
    QTest::qWait(50);
    QCOMPARE(calls.size(), 2);
    app.setMethodCallHandler({});
  }

  void fileSelectorOpensFiles() {
    QTemporaryDir dir;
    for (const char* name : {"a.png", "b.jpg", "c.txt"}) {
      // The files have to exist, because a dialog in an existing-file mode does not accept a name
      // it can't find.
      QFile f(dir.filePath(QString::fromLatin1(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // One extension has a leading dot and one has none; both forms have to give the same kind of
    // pattern, "*.png" and "*.jpg".
    const QCborMap images = map({{"label", "Images"}, {"extensions", QCborArray{".png", "jpg"}}});

    // One file, with the filter, folder and button text the app asked for.
    Pending pending = start(kFiles, QStringLiteral("openFile"),
                            map({{"acceptedTypeGroups", QCborArray{images}},
                                 {"initialDirectory", dir.path()},
                                 {"confirmButtonText", "Import"}}));
    auto* dialog = waitForDialog<QFileDialog>("file_selector_dialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->nameFilters(), QStringList{"Images (*.png *.jpg)"});
    // The temporary folder may be reached through a symbolic link, so both sides are resolved
    // before they are compared.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Import"));
    // Only one dialog at a time.
    MethodResult busy = call(kFiles, QStringLiteral("openFile"));
    // The second call is answered at once, while the first stays pending with its dialog untouched
    // and is completed below.
    QCOMPARE(busy.errorCode(), QStringLiteral("busy"));
    typeAndConfirm(dialog, QStringLiteral("a.png"));
    MethodResult r = wait(pending);
    QVERIFY(r.isSuccess());
    QCOMPARE(r.value(), QCborValue(QCborArray{dir.filePath(QStringLiteral("a.png"))}));

    // Several files.
    pending = start(kFiles, QStringLiteral("openFile"),
                    map({{"initialDirectory", dir.path()}, {"multiple", true}}));
    dialog = waitForDialog<QFileDialog>("file_selector_dialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    // Qt's file dialog reads several names from one field when each is in quotes.
    typeAndConfirm(dialog, QStringLiteral("\"a.png\" \"c.txt\""));
    r = wait(pending);
    QVERIFY(r.isSuccess() && r.value().isArray());
    QStringList chosen;
    for (const QCborValue& v : r.value().toArray()) chosen << v.toString();
    // Sorted because the order in which the dialog returns the files is not what is tested.
    chosen.sort();
    QCOMPARE(chosen, (QStringList{dir.filePath(QStringLiteral("a.png")),
                                  dir.filePath(QStringLiteral("c.txt"))}));
  }

  void fileSelectorSavesAndPicksFolders() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("exports")));

    Pending pending =
        start(kFiles, QStringLiteral("getSavePath"),
              map({{"suggestedName", "report.pdf"}, {"initialDirectory", dir.path()}}));
    auto* dialog = waitForDialog<QFileDialog>("file_selector_dialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("report.pdf"));
    // The suggested name is accepted as it stands. No such file exists in the new folder, so no
    // question about overwriting gets in the way.
    QTest::keyClick(edit, Qt::Key_Return);
    MethodResult r = wait(pending);
    QVERIFY(r.isSuccess());
    QCOMPARE(r.value(), QCborValue(dir.filePath(QStringLiteral("report.pdf"))));

    pending =
        start(kFiles, QStringLiteral("getDirectoryPath"), map({{"initialDirectory", dir.path()}}));
    dialog = waitForDialog<QFileDialog>("file_selector_dialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    typeAndConfirm(dialog, QStringLiteral("exports"));
    r = wait(pending);
    QCOMPARE(r.value(), QCborValue(dir.filePath(QStringLiteral("exports"))));
  }

  void fileSelectorCancelGivesNothing_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QCborValue>("nothing");
    // Cancelling is a success in each case, but the value differs: an empty list where files are
    // opened, null where a single path is expected.
    QTest::newRow("open") << "openFile" << QCborValue(QCborArray());
    QTest::newRow("save") << "getSavePath" << QCborValue(nullptr);
    QTest::newRow("folder") << "getDirectoryPath" << QCborValue(nullptr);
  }

  void fileSelectorCancelGivesNothing() {
    QFETCH(QString, method);
    QFETCH(QCborValue, nothing);
    QTRY_VERIFY(!view()->findChild<QFileDialog*>());  // the last one is gone
    // Called without arguments, which these methods allow, as opposed to saveImage, where missing
    // arguments are an error.
    const Pending pending = start(kFiles, method);
    auto* dialog = waitForDialog<QFileDialog>("file_selector_dialog");
    QVERIFY(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    const MethodResult r = wait(pending);
    QVERIFY(r.isSuccess());
    QCOMPARE(r.value(), nothing);
  }

  void gallerySaverStaysInPicturesFolder_data() {
    QTest::addColumn<QCborValue>("name");
    QTest::addColumn<QCborValue>("album");
    QTest::addColumn<QStringList>("existing");  // relative to the pictures folder
    QTest::addColumn<QString>("saved");         // relative path, or "error"
    // An undefined value stands for "no album"; the test then leaves the key out of the call
    // altogether.
    const QCborValue none;
    QTest::newRow("plain") << QCborValue("receipt.png") << none << QStringList() << "receipt.png";
    QTest::newRow("album") << QCborValue("receipt.png") << QCborValue("Receipts") << QStringList()
                           << "Receipts/receipt.png";
    // Two names are taken, so the counter goes on from "receipt.png" past "receipt (1).png" to
    // "receipt (2).png".
    QTest::newRow("taken names are kept")
        << QCborValue("receipt.png") << none << QStringList{"receipt.png", "receipt (1).png"}
        << "receipt (2).png";
    QTest::newRow("parent steps") << QCborValue("../../x.png") << none << QStringList() << "x.png";
    // Only the last part of a path is kept as the name. The absolute path points into the sandbox,
    // so a file written there by mistake would be found.
    QTest::newRow("absolute path") << QCborValue(_sandbox.filePath(QStringLiteral("x.png"))) << none
                                   << QStringList() << "x.png";
    // Backslashes separate path parts as well, whatever the platform; otherwise the whole text
    // would become one odd file name.
    QTest::newRow("backslashes") << QCborValue("..\\..\\x.png") << none << QStringList() << "x.png";
    QTest::newRow("album parent steps")
        << QCborValue("x.png") << QCborValue("../../outside") << QStringList() << "outside/x.png";
    QTest::newRow("no suffix") << QCborValue("photo") << none << QStringList() << "photo.png";
    // Here and in the next two rows nothing usable is left of the name or album, and the call has
    // to fail rather than make up a name.
    QTest::newRow("name only dots") << QCborValue("..") << none << QStringList() << "error";
    QTest::newRow("name only separators") << QCborValue("/../") << none << QStringList() << "error";
    QTest::newRow("album only dots")
        << QCborValue("x.png") << QCborValue("..") << QStringList() << "error";
  }

  void gallerySaverStaysInPicturesFolder() {
    QFETCH(QCborValue, name);
    QFETCH(QCborValue, album);
    QFETCH(QStringList, existing);
    QFETCH(QString, saved);
    QDir pictures(picturesDir());
    // Each row starts without a pictures folder, so files of an earlier row can't change the
    // numbering. Rows with no existing files also show that the plugin creates the folder itself.
    QVERIFY(pictures.removeRecursively());
    for (const QString& e : existing) {
      QVERIFY(pictures.mkpath(QStringLiteral(".")));
      QFile f(pictures.filePath(e));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }

    const QByteArray png = pngBytes();
    QCborMap args = map({{"bytes", png}, {"name", name}});
    if (!album.isUndefined()) args.insert(QStringLiteral("album"), album);
    const MethodResult r = call(kGallery, QStringLiteral("saveImage"), args);

    // Whatever the name, nothing lands outside the pictures folder.
    QDirIterator it(_sandbox.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      // Settings and caches may be written under the home by the libraries in use, and have
      // nothing to do with saved images.
      if (!file.contains(QStringLiteral("/.config/")) && !file.contains(QStringLiteral("/.cache/")))
        QVERIFY2(file.startsWith(pictures.path() + QLatin1Char('/')), qPrintable(file));
    }
    if (saved == QLatin1String("error")) {
      QCOMPARE(r.errorCode(), QStringLiteral("bad_args"));
      return;
    }
    QVERIFY2(r.isSuccess(), qPrintable(r.errorMessage()));
    QCOMPARE(r.value().toString(), pictures.filePath(saved));
    QFile file(pictures.filePath(saved));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The data has to arrive unchanged, not decoded and encoded again.
    QCOMPARE(file.readAll(), png);
    // Files that were there before keep their content; a clash of names leads to a new name and
    // not to an overwrite.
    for (const QString& e : existing) {
      QFile old(pictures.filePath(e));
      QVERIFY(old.open(QIODevice::ReadOnly));
      QCOMPARE(old.readAll(), QByteArray("old"));
    }
  }

  void urlPolicy_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://example.com/a?b=1#c" << true;
    QTest::newRow("http") << "http://example.com" << true;
    // Schemes are compared without regard to case.
    QTest::newRow("scheme in capitals") << "HTTPS://EXAMPLE.COM/" << true;
    QTest::newRow("mailto") << "mailto:info@example.com?subject=Receipt" << true;
    QTest::newRow("mailto two") << "mailto:a@example.com,b@example.com" << true;
    QTest::newRow("tel") << "tel:+63-912-345-6789" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("ftp") << "ftp://example.com/x" << false;
    QTest::newRow("custom scheme") << "tavoro://open" << false;
    QTest::newRow("relative path") << "/etc/passwd" << false;
    QTest::newRow("no scheme") << "example.com" << false;
    QTest::newRow("empty") << "" << false;
    // A scheme on the list is not enough: web links need a host, mailto an address with a domain,
    // and tel some digits, as the rows below show.
    QTest::newRow("http without host") << "https:///path" << false;
    QTest::newRow("mailto without address") << "mailto:" << false;
    QTest::newRow("mailto without domain") << "mailto:nobody" << false;
    QTest::newRow("tel without digits") << "tel:abc" << false;
    // Blanks are a reason to refuse and are not trimmed away.
    QTest::newRow("leading blank") << " https://example.com" << false;
    QTest::newRow("blank inside") << "https://exa mple.com" << false;
  }

  void urlPolicy() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    // Calls the rule directly, without engine or channel; urlLauncherOpensOnlyAllowedLinks() then
    // shows that the plugin goes by it.
    QCOMPARE(isLaunchableUrl(url), allowed);
  }

  void urlLauncherOpensOnlyAllowedLinks() {
    _urls.opened.clear();
    MethodResult r =
        call(kUrls, QStringLiteral("canLaunch"), map({{"url", "https://example.com"}}));
    QCOMPARE(r.value(), QCborValue(true));
    QVERIFY(_urls.opened.isEmpty());  // asking opens nothing

    r = call(kUrls, QStringLiteral("launch"), map({{"url", "https://example.com/menu"}}));
    QCOMPARE(r.value(), QCborValue(true));
    r = call(kUrls, QStringLiteral("launch"), map({{"url", "javascript:alert(1)"}}));
    QCOMPARE(r.errorCode(), QStringLiteral("unsupported_scheme"));
    // Exactly one entry: the javascript link would have reached the same catcher, so its absence
    // shows that it was never passed on.
    QCOMPARE(_urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/menu"))});
    _urls.opened.clear();
  }

  void pdfPagesPrintOnePagePerPage() {
    QTemporaryDir dir;
    const QByteArray pdf = twoPagePdf();
    const QSizeF a6 = QPageSize(QPageSize::A6).size(QPageSize::Point);
    // size() gives the upright A5 page of 420 by 595 points; swapped it is the 595 by 420 of the
    // second page.
    const QSizeF a5Landscape = QPageSize(QPageSize::A5).size(QPageSize::Point).transposed();
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);

    // Each printer page takes its PDF page's size and orientation.
    const QString own = dir.filePath(QStringLiteral("own.pdf"));
    {
      // The printer lives in a block of its own so that it is destroyed, and the output file
      // finished, before readPdf() opens it.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(own);
      QCOMPARE(printPdf(pdf, printer, PdfPageSizing::DocumentPages), PdfPrintStatus::Printed);
    }
    PdfFacts facts = readPdf(own);
    QCOMPARE(facts.pages, 2);
    QVERIFY2(sameSize(facts.sizes[0], a6), qPrintable(QDebug::toString(facts.sizes[0])));
    QVERIFY2(sameSize(facts.sizes[1], a5Landscape), qPrintable(QDebug::toString(facts.sizes[1])));
    QVERIFY(facts.centreIsDark);  // the page was drawn, not left blank

    // On the printer's paper, every page is fitted onto it.
    const QString fitted = dir.filePath(QStringLiteral("fitted.pdf"));
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(fitted);
      printer.setPageSize(QPageSize(QPageSize::A4));
      QCOMPARE(printPdf(pdf, printer, PdfPageSizing::PrinterPaper), PdfPrintStatus::Printed);
    }
    facts = readPdf(fitted);
    QCOMPARE(facts.pages, 2);
    // Neither PDF page is A4, so two A4 results show that the paper comes from the printer in this
    // mode and not from the document.
    QVERIFY(sameSize(facts.sizes[0], a4) && sameSize(facts.sizes[1], a4));
    QVERIFY(facts.centreIsDark);

    // The printer's page range, as the print dialog sets it.
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(second);
      printer.setPrintRange(QPrinter::PageRange);
      // Page numbers start at 1, and the range counts only together with PageRange above. From 2
      // to 2 leaves one page, and its landscape size proves it is the second.
      printer.setFromTo(2, 2);
      QCOMPARE(printPdf(pdf, printer, PdfPageSizing::DocumentPages), PdfPrintStatus::Printed);
    }
    facts = readPdf(second);
    QCOMPARE(facts.pages, 1);
    QVERIFY(sameSize(facts.sizes[0], a5Landscape));

    QPrinter unused(QPrinter::HighResolution);
    unused.setOutputFormat(QPrinter::PdfFormat);
    unused.setOutputFileName(dir.filePath(QStringLiteral("never.pdf")));
    // Unreadable and empty data have to be noticed before painting on the printer begins, because
    // that would already create the output file checked for below.
    QCOMPARE(printPdf(QByteArray("not a pdf"), unused, PdfPageSizing::DocumentPages),
             PdfPrintStatus::BadPdf);
    QCOMPARE(printPdf(QByteArray(), unused, PdfPageSizing::DocumentPages), PdfPrintStatus::BadPdf);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
  }

  void printDialogPrintsOrCancels() {
    QTemporaryDir dir;
    const QCborMap args = map({{"bytes", twoPagePdf()}, {"name", "Receipt 42"}});

    Pending pending = start(kPrinting, QStringLiteral("printPdf"), args);
    auto* dialog = waitForDialog<QPrintDialog>("printing_dialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->printer()->docName(), QStringLiteral("Receipt 42"));
    // The dialog's page range is limited to the document's two pages, so the PDF has been read
    // before the dialog is shown.
    QCOMPARE(dialog->maxPage(), 2);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Cancelling is no error: the call succeeds with false, and with true once something has been
    // printed.
    QCOMPARE(wait(pending).value(), QCborValue(false));

    // Accepted, printing to a file: the dialog's choice of output is used.
    QTRY_VERIFY(!view()->findChild<QPrintDialog*>());
    pending = start(kPrinting, QStringLiteral("printPdf"), args);
    dialog = waitForDialog<QPrintDialog>("printing_dialog");
    QVERIFY(dialog);
    // Both object names belong to the print dialog Qt brings along on Unix systems; other dialogs
    // lack these fields, hence the skip below.
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !fileName) QSKIP("This Qt's print dialog has no print-to-file choice");
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)" comes last
    const QString out = dir.filePath(QStringLiteral("dialog.pdf"));
    fileName->setText(out);
    dialog->accept();
    const MethodResult r = wait(pending);
    QVERIFY2(r.isSuccess(), qPrintable(r.errorCode() + QLatin1Char(' ') + r.errorMessage()));
    QCOMPARE(r.value(), QCborValue(true));
    // Reads the file back, as the value true alone would not show that both pages went to the
    // chosen path.
    QCOMPARE(readPdf(out).pages, 2);
  }
};

}  // namespace tavoro::plugins::test

// Both Q_OBJECT classes are defined in this source file, so moc's output has to be included after
// them; without it their meta-objects would be missing at link time.
TAVORO_TEST_MAIN(tavoro::plugins::test::PluginsTest)
#include "tst_plugins.moc"
