// Screenshots of a capture screen (the products import's or the restock's): empty, hovered by a
// drag, with a photo and notes, and scanning with a status line from the Socket.IO peer; as the
// dialog on a desktop size, as the page otherwise.
#pragma once

#include "app/helpers/detached_task.h"
#include "product_scan/product_scan_capture_env.h"
#include "product_scan/product_scan_pages_env.h"
#include "widgets/shared/forms/form_input.h"

#include <QtTest>

#include <functional>

namespace tavoro::test {

inline void scanShotGrab(QWidget* window, const QString& path) {
  QTest::qWait(150);
  QVERIFY(window->grab().save(path));
}

// `Screen` has a capture's `showDialog` and `pushPage`; its upload (`scanPath`) answers request
// "shot"; `shot(what)` names each file.
template <typename Screen>
void shootScanCapture(ProductScanCaptureEnv& capture, QSize size, const char* objectName, const QByteArray& scanPath,
                      const QByteArray& photo, const QString& status, const std::function<QString(const QString&)>& shot) {
  capture.env->server.on("POST", scanPath).reply(202, scanEnvelope(Json{{"request_id", "shot"}}));
  const bool desktop = size.width() > 900;
  ScanPageWindow<std::optional<ScannedDocument>> page(size, [desktop](QWidget* context) -> QCoro::Task<std::optional<ScannedDocument>> {
    if (desktop) return Screen::showDialog(context);
    return [](QWidget* where) -> QCoro::Task<std::optional<ScannedDocument>> {
      co_await Screen::pushPage(where);
      co_return std::nullopt;
    }(context);
  });
  Screen* screen = nullptr;
  QTRY_VERIFY((screen = page.template find<Screen>(objectName)) != nullptr);
  QWidget* window = page.window.window.get();
  scanShotGrab(window, shot(QStringLiteral("capture-empty")));
  emit screen->dropZone()->dragEntered();
  scanShotGrab(window, shot(QStringLiteral("capture-hover")));
  emit screen->dropZone()->dragExited();
  runDetached(screen->_onDrop({capture.dropped(QStringLiteral("photo.jpg"), photo)}), QStringLiteral("shot drop"));
  QTRY_VERIFY(screen->imageBytes() == photo);
  screen->notesField()->setText(QStringLiteral("Prices include VAT; skip the freight line."));
  scanShotGrab(window, shot(QStringLiteral("capture-photo")));
  QVERIFY(capture.socketUp());
  QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
  QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
  capture.emitScan("restock_scan:status", Json{{"request_id", "shot"}, {"message", status.toStdString()}});
  QTRY_COMPARE(screen->status(), status);
  scanShotGrab(window, shot(QStringLiteral("capture-scanning")));
}

}  // namespace tavoro::test
