#pragma once
// The rows both layouts of the receipt and printer settings page are made of. Each row is built
// once and follows the controller: on every settings change the rows take the controller's values
// again (a switch moves only when the server's answer has been applied), so an open editor or a
// half-typed header is never torn down by an unrelated save.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "shared/models/json.h"

class QVBoxLayout;

namespace tavoro {

struct ReceiptNullableTextRow;

class ReceiptSettingController;

class ReceiptPrinterRows : public QObject {
  Q_OBJECT
 public:
  // `view` is the page the rows sit in (the context of every save).
  ReceiptPrinterRows(ReceiptSettingController* controller, QWidget* view);

  // A card body of rows separated by thin dividers.
  static QWidget* rowsBody(const QList<QWidget*>& rows, QWidget* parent);
  // Shows or hides a row of such a body with the divider above it.
  static void setRowShown(QWidget* row, bool shown);

  QWidget* paperSizeRow();
  QWidget* switchRow(const QString& label, const QString& key, std::function<bool()> value);
  QWidget* printCopiesRow();
  // One of the "Receipt Header" / "Receipt Footer" editors ("header_text" / "footer_text").
  QWidget* richTextEditor(const QString& key, const QString& placeholder);
  QWidget* connectionTypeRow(const QStringList& options);
  QWidget* printerNameEditorRow(const QString& placeholder);
  QWidget* printerIpRow();
  QWidget* printerPortRow();
  // A read-only row: the text, or the placeholder (italic, muted) when it is blank.
  QWidget* plainRow(const QString& label, std::function<QString()> text, const QString& placeholder);
  // The four paper and printing rows.
  QList<QWidget*> paperAndPrintingRows();
  // The ten content switches.
  QList<QWidget*> contentSwitchRows();

  // Runs `refresh` now and at every settings change.
  void follow(std::function<void()> refresh);
  void refreshAll();

  // Sends the one-key (or few-key) change without waiting.
  void patchDetached(Json changes);

 private:
  QWidget* nullableTextRow(const ReceiptNullableTextRow& row);
  QPointer<ReceiptSettingController> _controller;
  QPointer<QWidget> _view;
  QList<std::function<void()>> _refreshers;
};

}  // namespace tavoro
