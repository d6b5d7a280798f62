#pragma once
// The phone sheet that adds a line to a scanned document under review, or edits one: the document
// scan's line sheet with, above the numbers, the name of a new line, what the line is matched to (a
// tap matches it to a product), the switch between the matched product and a new one and the unit a
// matched line is received in. Matching, toggling and the receive unit act on the line at once
// through the review's hooks.
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_line_sheet.h"

namespace tavoro {

// The review's operations the sheet runs on its line.
struct RestockLineSheetHooks {
  std::function<QCoro::Task<void>(ScannedDocumentLine)> pickProduct;
  std::function<QCoro::Task<void>(ScannedDocumentLine)> toggle;
  std::function<QCoro::Task<void>(ScannedDocumentLine)> pickReceiveUnit;
  std::function<QString(const ScannedDocumentLine&)> caption;
};

class ScanDocumentLineSheet : public ScanLineSheet {
  Q_OBJECT
 public:
  ScanDocumentLineSheet(ScannedDocumentLine line, RestockLineSheetHooks hooks, bool adding, QWidget* parent = nullptr);

  // Opens the sheet ("restock_scan_line_sheet"); completes with the edit, none when dismissed.
  static QCoro::Task<std::optional<ScanLineEdit>> show(QWidget* context, ScannedDocumentLine line,
                                                       RestockLineSheetHooks hooks, bool adding);

  bool needsName() const;
  bool isMatched() const;
  // The product box's main text ("" shows "Match to a product").
  QString productText() const;
  // The toggle button's text, none when the line has no match to switch to or from.
  std::optional<QString> toggleText() const;

  FormInput* nameField() const { return _name; }
  FormInput* costField() const { return priceInput(); }
  QWidget* productBox() const { return _productBox; }
  QAbstractButton* toggleButton() const { return _toggle; }
  QWidget* unitBox() const { return _unitBox; }

  QCoro::Task<void> _pick();
  QCoro::Task<void> _toggleMatch();
  QCoro::Task<void> _pickUnit();

 protected:
  void buildBlocks(QVBoxLayout* column) override;
  void refreshBlocks() override;
  // The review's caption of the line.
  QString editSubtitle() const override;
  bool checkBlocks() override;
  QString typedName() const override;
  QAbstractButton* makeRemoveButton(std::function<void()> onPressed) override;

 private:
  RestockLineSheetHooks _hooks;
  FormInput* _name = nullptr;
  QWidget* _nameBlock = nullptr;
  QWidget* _productBox = nullptr;
  QLabel* _productLabel = nullptr;
  QLabel* _productNote = nullptr;
  QAbstractButton* _toggle = nullptr;
  QWidget* _unitBlock = nullptr;
  QWidget* _unitBox = nullptr;
  QLabel* _unitLabel = nullptr;
};

}  // namespace tavoro
