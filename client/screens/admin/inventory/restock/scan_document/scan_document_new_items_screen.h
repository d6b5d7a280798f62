#pragma once
// "New Products": steps through the scanned lines that match no variant so that each can become a
// product, as a small stand-in until the editor lands: it finishes at once with true and leaves the
// lines as they are.
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class ScanDocumentNewItemsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ScanDocumentNewItemsScreen(std::vector<ScannedDocumentLine> lines, QWidget* parent = nullptr);

  // Pushes the editor as a page over the review's own line objects (edited in place): true when
  // the user finished on the last line with every line complete; none when they left.
  static QCoro::Task<std::optional<bool>> pushPage(QWidget* context, std::vector<ScannedDocumentLine> lines);

 private:
  std::vector<ScannedDocumentLine> _lines;
};

}  // namespace tavoro
