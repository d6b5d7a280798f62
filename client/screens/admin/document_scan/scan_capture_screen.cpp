/*
 * Takes one document image from the picker or a drop, uploads it, waits on the socket for the
 * reading, and hands the decoded document on: a dialog returns it, a page opens a review with it.
 * The drop area only paints and emits signals; the screen holds the image, its mime type, the
 * scanning flag and the status text, and _refresh pushes these to the widgets. The scanning flag
 * blocks a second scan and keeps a new image from replacing the one being scanned. The coroutines
 * hold a QPointer to the screen, because it may be destroyed while they are suspended.
 */
#include "screens/admin/document_scan/scan_capture_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/helpers/image_helper.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "shared/models/json.h"
#include "screens/admin/document_scan/scan_capture_rules.h"
#include "widgets/desktop/file_drop_zone/file_drop_zone.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/toaster.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

#include <typeindex>

namespace tavoro {

namespace {

constexpr int kScanDialogWidth = 560;
constexpr int kScanDialogDropHeight = 320;
constexpr int kScanReplaceButtonSize = 40;

// Child names are built from the screen's own object name: "import" and "notes" give
// "import_notes".
QString scanPart(const ScanCaptureTexts& texts, const char* part) {
  return texts.objectName + QLatin1Char('_') + QLatin1String(part);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The drop area's panel

ScanCaptureDropArea::ScanCaptureDropArea(const QString& title, const QString& hint, QWidget* parent)
    : QWidget(parent), _title(title), _hint(hint), _replace(new QToolButton(this)) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  _replace->setIcon(AppIcons::icon(AppIcon::folder, Qt::white));
  _replace->setIconSize(QSize(20, 20));
  _replace->setFixedSize(kScanReplaceButtonSize, kScanReplaceButtonSize);
  _replace->setCursor(Qt::PointingHandCursor);
  _replace->setToolTip(QStringLiteral("Choose another image"));
  _replace->hide();
  connect(_replace, &QToolButton::clicked, this, &ScanCaptureDropArea::replaceRequested);
  // The style sheet holds the colours as text, so it has to be rebuilt when the theme changes. The
  // painted parts read their colours at paint time and need only the update. The radius is half
  // the button's size, 20 of 40, which makes it round.
  auto applyTheme = [this] {
    _replace->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                           "QToolButton:disabled { background: %3; }")
                                .arg(ColorsConfig::dynamicPrimary().name())
                                .arg(kScanReplaceButtonSize / 2)
                                .arg(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.5).name(QColor::HexArgb)));
    update();
  };
  applyTheme();
  kit::onThemeChange(this, applyTheme);
}

// _refresh passes the current image each time it runs, so without the comparison every change of
// status would decode the same bytes again. Passing no value clears the picture and hides the
// replace button.
void ScanCaptureDropArea::setImage(const std::optional<QByteArray>& bytes) {
  if (bytes == _bytes) return;  // decoded once per image
  _bytes = bytes;
  _image = bytes ? QImage::fromData(*bytes) : QImage();
  if (bytes && _image.isNull()) {
    // Bytes the toolkit cannot draw still count as an image: the area says so instead of the prompt.
    _image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    _image.fill(Qt::transparent);
  }
  _replace->setVisible(bytes.has_value());
  update();
}

// Hovered means that a file is being dragged over the area: the screen sets it from the drop
// zone's drag signals, not from mouse movement.
void ScanCaptureDropArea::setHovered(bool hovered) {
  if (_hovered == hovered) return;
  _hovered = hovered;
  update();
}

// Only the replace button is disabled. The area itself still emits tapped while busy, and the
// screen's tapDropArea does the refusing.
void ScanCaptureDropArea::setBusy(bool busy) {
  _busy = busy;
  _replace->setEnabled(!busy);
  setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QColor ScanCaptureDropArea::tintColor() const {
  return ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), _hovered ? 0.10 : 0.04);
}

QColor ScanCaptureDropArea::borderColor() const {
  return _hovered ? ColorsConfig::dynamicPrimary() : ColorsConfig::dynamicBorder();
}

double ScanCaptureDropArea::borderWidth() const { return _hovered ? 1.5 : 1.0; }

void ScanCaptureDropArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The button is in no layout, so it is placed by hand, 12 pixels from the right and bottom
  // edges: an area of 300 x 200 puts it at 248, 148.
  _replace->move(width() - kScanReplaceButtonSize - 12, height() - kScanReplaceButtonSize - 12);
}

void ScanCaptureDropArea::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so the
  // position is tested: dragging off the area before letting go cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  QWidget::mouseReleaseEvent(event);
}

void ScanCaptureDropArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double line = borderWidth();
  // A pen is centred on its path, so the frame is inset by half the line width; at the hovered
  // width of 1.5 that is 0.75 a side, and the border is not cut off at the widget's edge.
  const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
  QPainterPath path;
  path.addRoundedRect(frame, 12, 12);
  painter.fillPath(path, tintColor());

  // Three cases follow: a picture, the transparent 1 x 1 image that setImage uses for bytes it
  // could not decode, and no image. The width tells the first two apart.
  if (!_image.isNull() && _image.width() > 1) {
    const QRectF room = frame.adjusted(12, 12, -12, -12);
    // The scaling enlarges as well as shrinks: a 100 x 50 image in a room of 400 x 300 is drawn at
    // 400 x 200.
    QSizeF fitted = QSizeF(_image.size()).scaled(room.size(), Qt::KeepAspectRatio);
    const QRectF target(room.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.save();
    painter.setClipPath(path);
    painter.drawImage(target, _image);
    painter.restore();
  } else if (!_image.isNull()) {
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(frame, Qt::AlignCenter, QStringLiteral("This image cannot be shown here."));
  } else {
    const QColor primary = ColorsConfig::dynamicPrimary();
    const int iconSize = 40;
    QFont titleFont = painter.font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(QFont::DemiBold);
    QFont hintFont = painter.font();
    hintFont.setPixelSize(12);
    const QRectF textRoom = frame.adjusted(24, 0, -24, 0);
    // Both texts are measured with the same fonts, width and wrap flags they are drawn with;
    // otherwise they could wrap differently and the boxes would be too low. The heights then
    // centre the whole block: with a title of 18 and a hint of 15 it is 40 + 12 + 18 + 6 + 15 = 91
    // high and starts 45.5 above the centre.
    const QRectF titleBox = QFontMetricsF(titleFont).boundingRect(textRoom, Qt::AlignHCenter | Qt::TextWordWrap, _title);
    const QRectF hintBox = QFontMetricsF(hintFont).boundingRect(textRoom, Qt::AlignHCenter | Qt::TextWordWrap, _hint);
    const double block = iconSize + 12 + titleBox.height() + 6 + hintBox.height();
    double y = frame.center().y() - block / 2;
    const qreal ratio = devicePixelRatioF();
    painter.drawPixmap(QPointF(frame.center().x() - iconSize / 2.0, y), AppIcons::pixmap(AppIcon::folder, iconSize, primary, ratio));
    y += iconSize + 12;
    painter.setFont(titleFont);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(QRectF(textRoom.left(), y, textRoom.width(), titleBox.height()), Qt::AlignHCenter | Qt::TextWordWrap, _title);
    y += titleBox.height() + 6;
    painter.setFont(hintFont);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(QRectF(textRoom.left(), y, textRoom.width(), hintBox.height()), Qt::AlignHCenter | Qt::TextWordWrap, _hint);
  }
  // The border comes last so that neither the tint nor the picture covers it.
  painter.setPen(QPen(borderColor(), line));
  painter.drawPath(path);
}

// ---------------------------------------------------------------------------------------------
// The screen

ScanCaptureScreen::ScanCaptureScreen(bool dialog, ScanCaptureTexts texts, ScanCaptureRequest request, QWidget* parent)
    : QWidget(parent), _dialog(dialog), _texts(std::move(texts)), _request(std::move(request)) {
  setObjectName(_texts.objectName);
  // showDialog lays the screen on a DialogSurface, so only the page form sets a background of its
  // own.
  if (!_dialog) {
    kit::followPageBackground(this);
  }
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_dialog) {
    auto* header = new DialogHeader(AppIcon::documentScanner, _texts.title);
    header->setObjectName(scanPart(_texts, "header"));
    if (header->closeButton()) header->closeButton()->setObjectName(scanPart(_texts, "close"));
    column->addWidget(header);
    column->addWidget(makeDividerLine(this, scanPart(_texts, "header_divider")));
  } else {
    auto* back = new AppBackButton([this] { closeRouteOf(this); }, primary);
    back->setObjectName(scanPart(_texts, "close"));
    auto* titleRow = new QWidget();
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(back);
    titleLayout->addWidget(new AppBarTitle(_texts.title, _texts.subtitle), 1);
    auto* bar = new AppBar(titleRow, {}, primary);
    bar->setObjectName(scanPart(_texts, "app_bar"));
    column->addWidget(bar);
  }

  // The drop area and the notes card, scrolling.
  _dropArea = new ScanCaptureDropArea(_texts.chooseTitle, _texts.chooseHint);
  _dropArea->setObjectName(scanPart(_texts, "drop_panel"));
  _dropZone = new FileDropZone(_dropArea);
  _dropZone->setObjectName(scanPart(_texts, "drop_area"));
  _dropArea->replaceButton()->setObjectName(scanPart(_texts, "replace"));
  connect(_dropZone, &FileDropZone::dragEntered, this, [this] {
    if (_scanning) return;
    _dragHover = true;
    _dropArea->setHovered(true);
  });
  // Unlike entering, leaving is not held back by the scanning flag: a scan may begin while a file
  // hovers, and the highlight must still go away.
  connect(_dropZone, &FileDropZone::dragExited, this, [this] {
    _dragHover = false;
    _dropArea->setHovered(false);
  });
  // A slot cannot await, so the coroutine is started detached. _onDrop takes the list by value
  // because the signal's reference need not outlive this call.
  connect(_dropZone, &FileDropZone::dropped, this, [this](const QList<DroppedFile>& files) {
    runDetached(_onDrop(files), QStringLiteral("reading a dropped document"));
  });
  connect(_dropArea, &ScanCaptureDropArea::tapped, this, &ScanCaptureScreen::tapDropArea);
  // This always leads to the picker, whereas a tap on the area opens the viewer once there is an
  // image.
  connect(_dropArea, &ScanCaptureDropArea::replaceRequested, this, [this] {
    if (!_scanning) runDetached(_capture(), QStringLiteral("picking a document image"));
  });

  auto* content = new QWidget();
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(16, 16, 16, 16);
  body->setSpacing(16);
  // In the dialog the drop zone keeps this fixed height; on the page _placeDropArea sets it and
  // follows later resizes.
  if (_dialog) {
    _dropZone->setFixedHeight(kScanDialogDropHeight);
    body->addWidget(_dropZone);
  } else {
    auto* inset = new QWidget();
    auto* insetColumn = new QVBoxLayout(inset);
    insetColumn->setContentsMargins(16, 4, 16, 16);
    insetColumn->addWidget(_dropZone);
    auto* card = new SectionCard(inset, scanCardOptions(QStringLiteral("Document")));
    card->setObjectName(scanPart(_texts, "document_card"));
    body->addWidget(card);
  }
  body->addWidget(_notesCard());
  body->addStretch(1);
  // As a dialog the area asks for its whole content, so the dialog grows to fit before it scrolls.
  if (_dialog) {
    _scroll = new FitScrollArea(content);
  } else {
    _scroll = new QScrollArea();
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kit::setSeeThroughContent(_scroll, content);
  }
  _scroll->setObjectName(scanPart(_texts, "scroll"));
  column->addWidget(_scroll, 1);
  if (_dialog) column->addWidget(makeDividerLine(this, scanPart(_texts, "footer_divider")));
  column->addWidget(_bottomBar());
  // These two calls must stay last: they use the drop zone and the scroll area made above, and the
  // notes field, status row, status label and button that _notesCard and _bottomBar create.
  _placeDropArea();
  _refresh();
}

// Also sets _notes, which _refresh and notes() use without a null test, so the card has to be
// built before either is called.
QWidget* ScanCaptureScreen::_notesCard() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 4, 16, 16);
  column->setSpacing(10);
  auto* explanation = makeLabel(_texts.notesExplanation,
                                LabelStyle(12).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), box,
                                scanPart(_texts, "notes_explanation"));
  column->addWidget(explanation);
  _notes = new FormInput();
  _notes->setSemanticsIdentifier(scanPart(_texts, "notes"));
  _notes->setHint(_texts.notesHint);
  _notes->setMultiline(true);
  _notes->setMaxLines(2);
  column->addWidget(_notes);
  auto* card = new SectionCard(box, scanCardOptions(_texts.notesTitle));
  card->setObjectName(scanPart(_texts, "notes_card"));
  return card;
}

// Also sets _statusRow, _statusLabel and _extract, which _refresh needs. The dialog gets the plain
// box; the page gets it wrapped as a bottom navigation bar.
QWidget* ScanCaptureScreen::_bottomBar() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(0);

  _statusRow = new QWidget();
  auto* statusLayout = new QHBoxLayout(_statusRow);
  // The gap above the button belongs to the status row and not to the column, so it disappears
  // together with the row when no scan is running.
  statusLayout->setContentsMargins(0, 0, 0, 10);
  statusLayout->setSpacing(8);
  statusLayout->addWidget(new FieldSpinner(14, _statusRow));
  _statusLabel = makeLabel(QString(), LabelStyle(12).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), _statusRow,
                           scanPart(_texts, "status"));
  statusLayout->addWidget(_statusLabel, 1);
  column->addWidget(_statusRow);

  _extract = new PrimaryButton(_texts.extractLabel);
  _extract->setSemanticsIdentifier(scanPart(_texts, "extract"));
  _extract->setLeadingIcon(AppIcon::findInPage);
  _extract->setButtonHeight(40);
  _extract->setButtonWidth(AppButtonMetrics::fillWidth);
  column->addWidget(_extract);
  column->addWidget(new AiDisclaimer(11, Qt::AlignHCenter, QMargins(0, 8, 0, 0)));
  if (_dialog) return box;
  return safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), box);
}

// The screen must have been built in its dialog form. _scan then closes the route with a
// ScannedDocument, the type the route is opened for and awaited with here; the page form closes
// with a bool instead. Adding the screen to the layout hands it over to the dialog's content.
QCoro::Task<std::optional<ScannedDocument>> ScanCaptureScreen::showDialog(QWidget* context, ScanCaptureScreen* screen) {
  auto* content = new DialogSurface();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(screen);
  QPointer<OverlayRoute> route = openCenteredDialog(
      context, content,
      DialogSize{.width = kScanDialogWidth, .maxHeight = 760, .exactHeight = std::nullopt, .windowMargin = 24},
      std::type_index(typeid(ScannedDocument)));
  co_return co_await awaitOverlayValue<ScannedDocument>(route);
}

// The screen must have been built in its page form, whose _scan closes the route with true once a
// review reports that something was created. Ending without a value counts as false.
QCoro::Task<bool> ScanCaptureScreen::pushPage(QWidget* context, ScanCaptureScreen* screen) {
  QPointer<OverlayRoute> route = openFullPage(context, screen, std::type_index(typeid(bool)));
  const std::optional<bool> created = co_await awaitOverlayValue<bool>(route);
  co_return created.value_or(false);
}

QString ScanCaptureScreen::notes() const { return _notes->text(); }

void ScanCaptureScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeDropArea();
}

// Does nothing for the dialog or before the scroll area exists. While the viewport has no height
// yet the screen's own is used; 800 gives a drop area of 320.
void ScanCaptureScreen::_placeDropArea() {
  if (_dialog || !_scroll) return;
  _dropZone->setFixedHeight(scanDropAreaHeight(_scroll->viewport()->height() > 0 ? _scroll->viewport()->height()
                                                                                  : height()));
}

// Brings every control in line with _scanning, _status and _imageBytes, and so has to be called
// after any of them changes. It can be repeated freely, since it only sets values derived from
// those fields.
void ScanCaptureScreen::_refresh() {
  _dropZone->setDropEnabled(!_scanning);
  _dropArea->setBusy(_scanning);
  _dropArea->setImage(_imageBytes);
  _notes->setEnabled(!_scanning);
  _statusRow->setVisible(_scanning);
  _statusLabel->setText(_status.isEmpty() ? _texts.scanningNotice : _status);
  _extract->setLoading(_scanning);
  // The button gets a handler only when there is an image and no scan is running; otherwise the
  // previous handler is taken away, so an old one cannot start a scan.
  if (_imageBytes && !_scanning) {
    _extract->setOnPressed([this] { runDetached(_scan(), QStringLiteral("scanning a document")); });
  } else {
    _extract->setOnPressed({});
  }
}

// The bytes and the mime type are replaced together because _scan sends them as a pair.
void ScanCaptureScreen::_setImage(const QByteArray& bytes, const QString& mimeType) {
  _imageBytes = bytes;
  _mimeType = mimeType;
  _refresh();
}

// Every way out of _scan after the flag is set must pass here while the screen still exists, or
// the controls stay locked. The image and the notes are kept, so the user can try again.
void ScanCaptureScreen::_finish() {
  _scanning = false;
  _status.clear();
  _refresh();
}

// The first tap picks an image and later taps show it enlarged; replacing it is left to the button
// and to dropping another file.
void ScanCaptureScreen::tapDropArea() {
  if (_scanning) return;
  if (!_imageBytes) {
    runDetached(_capture(), QStringLiteral("picking a document image"));
    return;
  }
  showZoomableImageBytesViewer(this, *_imageBytes);
}

QCoro::Task<void> ScanCaptureScreen::_capture() {
  QPointer<ScanCaptureScreen> self{this};
  const std::optional<PickedImage> picked = co_await ImageHelper::pickImageWithSource();
  // The picker can stay open for long: the screen may be gone by now, or an image chosen earlier
  // may already be scanning. In both cases the new choice is dropped.
  if (!self || !picked || _scanning) co_return;
  const std::optional<ScanImage> image = ImageHelper::readScanImage(picked->bytes, picked->fileName);
  if (!image) {
    Toaster::error(ImageHelper::scanImageReadError(picked->fileName));
    co_return;
  }
  _setImage(image->bytes, image->mimeType);
}

QCoro::Task<void> ScanCaptureScreen::_onDrop(QList<DroppedFile> files) {
  QPointer<ScanCaptureScreen> self{this};
  if (_scanning) co_return;
  _dragHover = false;
  _dropArea->setHovered(false);
  if (files.isEmpty()) co_return;
  // Only the first file counts, and any others dropped with it are ignored. Its name is checked
  // before its bytes are read, so a file of an unsupported kind is refused without loading it.
  const DroppedFile first = files.first();
  if (!ImageHelper::isScanImageFile(first.name)) {
    Toaster::error(_texts.dropRefused);
    co_return;
  }
  try {
    const QByteArray bytes = co_await first.readBytes();
    // The conditions are tested again because the screen may have closed, or a scan may have
    // started, while the file was being read.
    if (!self || bytes.isEmpty() || _scanning) co_return;
    const std::optional<ScanImage> image = ImageHelper::readScanImage(bytes, first.name);
    if (!image) {
      Toaster::error(ImageHelper::scanImageReadError(first.name));
      co_return;
    }
    _setImage(image->bytes, image->mimeType);
  } catch (...) {
    Debug::dLog(QStringLiteral("Reading a dropped document failed — ") + errorText(std::current_exception()));
    // The message text is a member, so it may be read only while the screen exists; the log line
    // above needs no such test.
    if (self) Toaster::error(_texts.readFailed);
  }
}

QCoro::Task<void> ScanCaptureScreen::_scan() {
  QPointer<ScanCaptureScreen> self{this};
  if (!_imageBytes || _scanning) co_return;
  Locator& locator = Locator::instance();
  locator.registerLazySingleton<SocketService>([] { return std::make_unique<SocketService>(); });
  QPointer<SocketService> socket = locator.find<SocketService>();
  // The connection is asked for before the upload, because the reading arrives over the socket and
  // not in the upload's answer.
  if (socket) socket->ensureConnected();
  // The flag is set before the first await, with no suspension since it was tested, so a second
  // press cannot slip in while the image is being prepared.
  _scanning = true;
  _status = _texts.uploading;
  _refresh();
  // These copies live in the coroutine frame and stay valid during the preparation even if the
  // screen and its members are destroyed.
  const QByteArray original = *_imageBytes;
  const QString originalMime = _mimeType;
  try {
    const ScanImage prepared = co_await ImageHelper::prepareScanImage(original, originalMime);
    if (!self) co_return;
    // Base64 is plain ASCII, so Latin-1 converts it exactly. It makes 4 characters of every 3
    // bytes: 300 bytes become 400 characters.
    const QString base64 = QString::fromLatin1(prepared.bytes.toBase64());
    // No co_await inside a conditional expression: this compiler mishandles its temporaries.
    ScanRequestResult sent{true, std::nullopt};
    // Without an upload callback the result stays rejected, and the scan ends below without a
    // message.
    if (_request.upload) sent = co_await _request.upload(QPointer<QObject>(this), base64, prepared.mimeType, notes());
    if (!self) co_return;
    if (!sent.requestId) {
      // A rejected upload gets no message here; notSent is for a request that was not rejected but
      // brought back no id to wait for.
      if (!sent.rejected) Toaster::error(_texts.notSent);
      _finish();
      co_return;
    }
    _status = _texts.received;
    _refresh();
    // The QPointer is tested only now because the service may also have been destroyed while the
    // upload was awaited.
    if (!socket) {
      Toaster::error(scanFailureText(QStringLiteral("Not connected to the server. Please sign in again."), _texts.unreadable));
      _finish();
      co_return;
    }
    // A named listener: a lambda converted inside a co_await expression is destroyed twice here.
    SocketPayloadListener onStatus = [self](const Json& payload) {
      // A status can arrive after the screen has closed or the scan has ended; it must then
      // neither touch the widgets nor bring back an old text.
      if (!self || !self->_scanning || !payload.is_object()) return;
      const auto found = payload.find("message");
      if (found == payload.end() || found->is_null()) return;
      // A message that is no JSON string is shown in its JSON form, so the number 42 reads "42".
      const QString text = (found->is_string() ? QString::fromStdString(found->get<std::string>())
                                               : QString::fromStdString(found->dump()))
                               .trimmed();
      if (text.isEmpty()) return;
      // The field is set along with the label so that a later _refresh shows the same text. Only
      // the text has changed, so a full _refresh is not needed here.
      self->_status = text;
      self->_statusLabel->setText(text);
    };
    QString requestId = *sent.requestId;
    const SocketWaitResult outcome = co_await socket->waitForRestockScan(std::move(requestId), std::move(onStatus));
    if (!self) co_return;
    if (!outcome.ok()) {
      const SocketWaitFailure failure = outcome.failure.value_or(SocketWaitFailure{});
      // A timeout has its own text. Any other failure shows the message that came with it,
      // stripped of its prefixes, or the unreadable text when nothing is left.
      Toaster::error(failure.kind == SocketWaitFailureKind::Timeout ? _texts.timedOut
                                                                    : scanFailureText(failure.message, _texts.unreadable));
      _finish();
      co_return;
    }
    const std::optional<ScannedDocument> document =
        _request.decode ? _request.decode(*outcome.payload) : std::optional<ScannedDocument>();
    // A document without items is treated like one that did not decode: there would be nothing to
    // review.
    if (!document || document->items.empty()) {
      Toaster::error(_texts.nothingRead);
      _finish();
      co_return;
    }
    if (_dialog) {
      // The state is reset before the route is closed, so nothing touches the screen afterwards.
      // The caller of showDialog receives its own copy of the document.
      _finish();
      closeRouteOf(this, std::any(*document));
      co_return;
    }
    bool created = false;
    // The scanning flag is still set while the review is open, so the screen beneath it stays
    // locked until the review returns. If nothing was created the page stays open with its image,
    // ready for another scan.
    if (_request.openReview) created = co_await _request.openReview(this, *document);
    if (!self) co_return;
    _finish();
    if (created) closeRouteOf(this, std::any(true));
  } catch (...) {
    // The text is taken and logged before the screen is tested, so a failure is recorded even when
    // nobody is left to see the toast.
    const QString message = errorText(std::current_exception());
    Debug::dLog(QStringLiteral("Scanning a document failed — ") + message);
    if (!self) co_return;
    Toaster::error(scanFailureText(message, _texts.unreadable));
    _finish();
  }
}

}  // namespace tavoro
