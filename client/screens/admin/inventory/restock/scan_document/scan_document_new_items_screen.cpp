#include "screens/admin/inventory/restock/scan_document/scan_document_new_items_screen.h"

namespace tavoro {

ScanDocumentNewItemsScreen::ScanDocumentNewItemsScreen(std::vector<ScannedDocumentLine> lines, QWidget* parent)
    : QWidget(parent), _lines(std::move(lines)) {}

QCoro::Task<std::optional<bool>> ScanDocumentNewItemsScreen::pushPage(QWidget* context,
                                                                      std::vector<ScannedDocumentLine> lines) {
  Q_UNUSED(context);
  Q_UNUSED(lines);
  co_return true;
}

}  // namespace tavoro
