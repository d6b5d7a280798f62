// The public link dialog on a shown window: the QR code read back from a grab equals the shown
// address and what "Copy Link" puts on the clipboard; "Close" and the header's close give false
// and copy nothing; the code is 260 px in the 380 px dialog and shrinks to the room in a narrow
// window; the box stays white in dark mode; pictures in both themes.
#include "screens/admin/bookings/widgets/public_link_dialog.h"
#include "screens/admin/bookings/widgets/public_link_qr.h"

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <ZXing/ReadBarcode.h>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QString kPublicLinkUrl = QStringLiteral("https://book.example.com/book/demo-store");

// The texts of the QR codes ZXing finds in `image`.
QStringList publicLinkDecode(const QImage& image) {
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  QStringList texts;
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              int(gray.bytesPerLine()));
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (result.isValid()) texts << QString::fromStdString(result.text());
  }
  return texts;
}

using PublicLinkAnswer = std::shared_ptr<std::optional<bool>>;

QCoro::Task<void> publicLinkAwait(QWidget* context, QString url, PublicLinkAnswer answer) {
  *answer = co_await PublicLinkDialog::show(context, url);
}

// A shown window with the dialog open on it.
struct PublicLinkEnv {
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  OverlayTestWindow window;
  PublicLinkAnswer answer = std::make_shared<std::optional<bool>>();
  QWidget* dialog = nullptr;
  PublicLinkQr* qr = nullptr;

  explicit PublicLinkEnv(QSize size = {1366, 768}, QString url = kPublicLinkUrl) : window(size) {
    runDetached(publicLinkAwait(window.window.get(), url, answer), QStringLiteral("test public link"));
    const bool shown = QTest::qWaitFor([&] {
      dialog = window.window->findChild<QWidget*>(QStringLiteral("public_link_dialog"));
      return dialog && dialog->isVisible();
    });
    if (!shown) dialog = nullptr;
    if (dialog) qr = dialog->findChild<PublicLinkQr*>(QStringLiteral("public_link_qr"));
    settle();
  }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    return dialog ? dialog->findChild<T*>(name) : nullptr;
  }
};

}  // namespace

class TestPublicLink : public QObject {
  Q_OBJECT

 private slots:
  // The theme keeps its choice in the preferences.
  void initTestCase() {
    QVERIFY(_prefs.isValid());
    Preferences::setPathForTesting(_prefs.filePath(QStringLiteral("prefs.ini")));
  }

  void codeTextAndClipboardCarryTheAddress() {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    PublicLinkEnv env;
    QVERIFY(env.dialog && env.qr);
    QCOMPARE(env.dialog->width(), 380);
    auto* header = env.find<DialogHeader>(QStringLiteral("dialog_header"));
    QVERIFY(header);
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("Public Booking Link"));
    QVERIFY(header->subtitleLabel());
    QCOMPARE(header->subtitleLabel()->text(), QStringLiteral("Share this link so customers can book online"));

    auto* text = env.find<QLabel>(QStringLiteral("public_link_text"));
    QVERIFY(text);
    QCOMPARE(text->text(), kPublicLinkUrl);
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(text->font().pixelSize(), 12);

    QCOMPARE(env.qr->side(), PublicLinkQr::maxSide);
    QCOMPARE(publicLinkDecode(env.qr->grab().toImage()), QStringList{kPublicLinkUrl});

    auto* copy = env.find<QAbstractButton>(QStringLiteral("form_submit"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("Copy Link"));
    QCOMPARE(copy->height(), 40);
    QTest::mouseClick(copy, Qt::LeftButton);
    QTRY_VERIFY(env.answer->has_value());
    QCOMPARE(**env.answer, true);
    QCOMPARE(QGuiApplication::clipboard()->text(), kPublicLinkUrl);
    QTRY_VERIFY(env.window.routes().isEmpty());
  }

  void closingCopiesNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("footer Close") << QStringLiteral("dialog_secondary");
    QTest::newRow("header close") << QStringLiteral("dialog_close");
  }
  void closingCopiesNothing() {
    QFETCH(QString, button);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    PublicLinkEnv env;
    QVERIFY(env.dialog);
    auto* target = env.find<QAbstractButton>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_VERIFY(env.answer->has_value());
    QCOMPARE(**env.answer, false);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QTRY_VERIFY(env.window.routes().isEmpty());
  }

  // The window's 40 px margins leave 220 px of dialog; the code takes the room inside its box.
  void narrowWindowShrinksTheCode() {
    PublicLinkEnv env({300, 640});
    QVERIFY(env.dialog && env.qr);
    QCOMPARE(env.dialog->width(), 220);
    const int room = env.qr->width() - 2 * (PublicLinkQr::padding + 1);
    QVERIFY2(room < PublicLinkQr::maxSide, qPrintable(QString::number(room)));
    QCOMPARE(env.qr->side(), room);
    QCOMPARE(publicLinkDecode(env.qr->grab().toImage()), QStringList{kPublicLinkUrl});
  }

  // An address no QR code holds still shows and copies as text; the box says why there is no code.
  void tooLongForACode() {
    const QString url = QStringLiteral("https://book.example.com/book/") + QString(4000, QLatin1Char('x'));
    PublicLinkEnv env({1366, 768}, url);
    QVERIFY(env.dialog && env.qr);
    QVERIFY(!env.qr->hasCode());
    QCOMPARE(env.find<QLabel>(QStringLiteral("public_link_text"))->text(), url);
    QTest::mouseClick(env.find<QAbstractButton>(QStringLiteral("form_submit")), Qt::LeftButton);
    QTRY_VERIFY(env.answer->has_value());
    QCOMPARE(QGuiApplication::clipboard()->text(), url);
  }

  // Dark mode: the dialog is dark, the code's box white (a corner inside the border and the quiet
  // zone) and the code still reads; pictures in both themes at both sizes.
  void whiteBoxInBothThemes() {
    const Screenshots shots{QStringLiteral("public-link")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PublicLinkEnv env(size);
      QVERIFY(env.dialog && env.qr);
      const QImage box = env.qr->grab().toImage();
      const qreal ratio = box.devicePixelRatio();
      for (const QPoint at : {QPoint(PublicLinkQr::padding, env.qr->height() / 2),
                              QPoint(env.qr->width() / 2, PublicLinkQr::padding / 2 + 2)}) {
        QCOMPARE(box.pixelColor(at * ratio), QColor(Qt::white));
      }
      QCOMPARE(publicLinkDecode(box), QStringList{kPublicLinkUrl});
      const QColor surface = env.dialog->grab().toImage().pixelColor(QPoint(4, env.dialog->height() / 2) * ratio);
      QCOMPARE(surface.lightness() < 100, dark);
      shots.grab(env.window.window.get(), QStringLiteral("dialog"), size, dark);
      useScreenshotTheme(theme, false);
    });
  }

 private:
  QTemporaryDir _prefs;
};

TAVORO_TEST_MAIN(TestPublicLink)
#include "tst_public_link.moc"
