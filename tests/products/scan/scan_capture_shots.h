// Screenshots of a capture screen (the products import's or the restock's): empty, hovered by a
// drag, with a photo and notes, and scanning with a status line from the Socket.IO peer; as the
// dialog on a desktop size, as the page otherwise.
#pragma once

#include "app/helpers/detached_task.h"
#include "products/scan/product_scan_capture_env.h"
#include "products/scan/product_scan_pages_env.h"
#include "widgets/shared/forms/form_input.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace tavoro::test {

// A photographed document: a sheet of paper with a title and ruled lines of text, as JPEG.
inline QByteArray scanShotPhoto(const QString& title, const QStringList& rows) {
  QImage image(900, 1200, QImage::Format_RGB32);
  image.fill(QColor(0x9E, 0x8C, 0x76));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xFA, 0xF7, 0xF0));
  painter.setPen(Qt::NoPen);
  painter.drawRect(QRect(70, 60, 760, 1080));
  QFont font = painter.font();
  font.setPixelSize(34);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x22, 0x22, 0x22));
  painter.drawText(QRect(110, 100, 680, 60), Qt::AlignLeft, title);
  font.setPixelSize(26);
  font.setBold(false);
  painter.setFont(font);
  int y = 220;
  for (const QString& row : rows) {
    painter.drawText(QRect(110, y, 680, 40), Qt::AlignLeft, row);
    painter.setPen(QColor(0xCC, 0xC4, 0xB5));
    painter.drawLine(110, y + 48, 790, y + 48);
    painter.setPen(QColor(0x22, 0x22, 0x22));
    y += 80;
  }
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return bytes;
}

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
