#pragma once
// Picking or dropping a photo of a document, notes for the reader, and "Extract Items": the image
// goes to the server to be read, the screen waits for the reading on the socket and hands the
// document on. One widget for every document import: the texts and the requests are the caller's
// (`ScanCaptureTexts`, `ScanCaptureRequest`): `ProductScanScreen` is the products import's,
// `ScanDocumentScreen` the restock's.
//
// Two forms. As a centred dialog (560 wide, a 320 px drop area) it closes with the read
// `ScannedDocument`. As a pushed page (app bar, a drop area of `scanDropAreaHeight`) it opens the
// review itself (`ScanCaptureRequest::openReview`) and closes with true when the review did.
//
// While a scan runs nothing can be picked, dropped or typed; every failure ends as one error toast
// and the screen goes back to idle with the image and the notes kept. A screen closed during a
// scan abandons it: after every wait it checks that it still exists.
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_request_result.h"
#include "shared/models/json_fwd.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace tavoro {

class FileDropZone;
class FormInput;
class PrimaryButton;
struct DroppedFile;

// The texts of one import; those both imports share are the defaults.
struct ScanCaptureTexts {
  QString objectName;  // of the screen; its parts are named after it ("<name>_drop_area", …)
  QString title = QStringLiteral("Scan Document");
  QString subtitle;  // the page's app bar
  QString chooseTitle;
  QString chooseHint = QStringLiteral("Drop it here or click to browse. Use a clear image where every line is readable.");
  QString notesTitle = QStringLiteral("Anything to add?");
  QString notesExplanation = QStringLiteral(
      "Optional. Tell the reader what to pay attention to — \"prices include VAT\", \"skip the freight line\".");
  QString notesHint = QStringLiteral("Notes for the reader");
  QString extractLabel = QStringLiteral("Extract Items");
  QString scanningNotice;  // while scanning with no status text yet
  QString dropRefused;     // a dropped file that is no scan image
  QString notSent = QStringLiteral("The document could not be sent. Please try again.");  // no request id
  QString timedOut = QStringLiteral(  // the socket wait ran out
      "The scan is taking longer than expected. Check Inventory in a moment, or try a clearer photo.");
  QString nothingRead = QStringLiteral("No items could be read from this document.");  // a reading without lines
  QString unreadable = QStringLiteral("The document could not be read.");
  QString readFailed = QStringLiteral("Failed to read the dropped file.");
  QString uploading = QStringLiteral("Uploading the document…");
  QString received = QStringLiteral("Document received…");
};

struct ScanCaptureRequest {
  // The upload: the image as base64, its MIME type and the notes; never throws for a failed call.
  std::function<QCoro::Task<ScanRequestResult>(QPointer<QObject> context, QString imageBase64, QString mimeType,
                                               QString prompt)>
      upload;
  // The document of the socket's result payload, or none.
  std::function<std::optional<ScannedDocument>(const Json& payload)> decode;
  // The page form's next step: opens the review of the document, true when it ended with true.
  std::function<QCoro::Task<bool>(QWidget* context, ScannedDocument document)> openReview;

  // An import's request: `Api::requestScan` and `Api::documentFrom`, then `Review::pushPage`.
  template <typename Api, typename Review>
  static ScanCaptureRequest of() {
    ScanCaptureRequest r;
    r.upload = [](QPointer<QObject> context, QString base64, QString mimeType, QString prompt) {
      return Api::requestScan(std::move(context), std::move(base64), std::move(mimeType), std::move(prompt));
    };
    r.decode = [](const Json& payload) { return Api::documentFrom(payload); };
    r.openReview = [](QWidget* context, ScannedDocument document) { return Review::pushPage(context, std::move(document)); };
    return r;
  }
};

class ScanCaptureDropArea;

class ScanCaptureScreen : public QWidget {
  Q_OBJECT
 public:
  ScanCaptureScreen(bool dialog, ScanCaptureTexts texts, ScanCaptureRequest request, QWidget* parent = nullptr);

  // Opens a screen made in the dialog form (taken over) as a centred dialog: completes with the
  // read document, or none.
  static QCoro::Task<std::optional<ScannedDocument>> showDialog(QWidget* context, ScanCaptureScreen* screen);
  // Opens a screen made in the page form (taken over) as a pushed page: completes with true when
  // the review it opened ended with true.
  static QCoro::Task<bool> pushPage(QWidget* context, ScanCaptureScreen* screen);

  bool isDialog() const { return _dialog; }
  const ScanCaptureTexts& texts() const { return _texts; }
  bool isScanning() const { return _scanning; }
  bool isDragHovered() const { return _dragHover; }
  QString status() const { return _status; }
  const std::optional<QByteArray>& imageBytes() const { return _imageBytes; }
  QString mimeType() const { return _mimeType; }
  QString notes() const;

  FileDropZone* dropZone() const { return _dropZone; }
  ScanCaptureDropArea* dropArea() const { return _dropArea; }
  FormInput* notesField() const { return _notes; }
  PrimaryButton* extractButton() const { return _extract; }
  QLabel* statusLabel() const { return _statusLabel; }

  // A tap on the drop area: nothing while scanning, the picker without an image, else the viewer.
  void tapDropArea();
  // The picker (the empty drop area, the replace button).
  QCoro::Task<void> _capture();
  // Dropped files: the first one, if it is a scan image.
  QCoro::Task<void> _onDrop(QList<DroppedFile> files);
  // "Extract Items".
  QCoro::Task<void> _scan();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _setImage(const QByteArray& bytes, const QString& mimeType);
  void _finish();
  void _refresh();
  void _placeDropArea();
  QWidget* _notesCard();
  QWidget* _bottomBar();

  bool _dialog;
  ScanCaptureTexts _texts;
  ScanCaptureRequest _request;
  std::optional<QByteArray> _imageBytes;
  QString _mimeType = QStringLiteral("image/jpeg");
  bool _scanning = false;
  bool _dragHover = false;
  QString _status;

  QScrollArea* _scroll = nullptr;
  FileDropZone* _dropZone = nullptr;
  ScanCaptureDropArea* _dropArea = nullptr;
  FormInput* _notes = nullptr;
  QWidget* _statusRow = nullptr;
  QLabel* _statusLabel = nullptr;
  PrimaryButton* _extract = nullptr;
};

// The drop area's panel: tinted by the primary colour (10 % hovered, 4 % otherwise) with a border
// (1.5 px primary hovered, else 1 px border colour); without an image a folder icon and the two
// texts, with one the whole image fitted inside and a round replace button at its lower right.
class ScanCaptureDropArea : public QWidget {
  Q_OBJECT
 public:
  ScanCaptureDropArea(const QString& title, const QString& hint, QWidget* parent = nullptr);

  void setImage(const std::optional<QByteArray>& bytes);
  void setHovered(bool hovered);
  void setBusy(bool busy);
  bool isHovered() const { return _hovered; }
  bool showsImage() const { return !_image.isNull(); }
  QToolButton* replaceButton() const { return _replace; }
  QColor tintColor() const;
  QColor borderColor() const;
  double borderWidth() const;

 signals:
  void tapped();
  void replaceRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString _title;
  QString _hint;
  std::optional<QByteArray> _bytes;
  QImage _image;
  bool _hovered = false;
  bool _busy = false;
  QToolButton* _replace;
};

}  // namespace tavoro
