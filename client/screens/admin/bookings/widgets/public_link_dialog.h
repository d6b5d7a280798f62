#pragma once
// The store's public booking address as a QR code and as selectable text in a 380 px dialog,
// with "Copy Link" and "Close".
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class PublicLinkDialog {
 public:
  // Completes when the dialog closes: true when "Copy Link" put the address on the clipboard
  // (the caller then says so, if it is still there).
  static QCoro::Task<bool> show(QWidget* context, QString url);
};

}  // namespace tavoro
