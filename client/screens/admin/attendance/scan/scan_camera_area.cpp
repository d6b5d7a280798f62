/*
 * Shows the camera area as a stack of children that all fill it: the preview at the bottom, then
 * the viewfinder, the starting and error panels, and the veil on top. present() turns one
 * ScanCameraView into which of them are visible, and keeps that view so a preview set later can
 * follow it. The corner radius is stored in the same way and handed to each child that paints
 * rounded corners. The children overlap, so they are placed by geometry and not by a layout.
 */
#include "screens/admin/attendance/scan/scan_camera_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "screens/admin/attendance/scan/qt_camera_scanner_backend.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

namespace {

constexpr int kScanViewfinderSide = 260;
constexpr int kScanIconSide = 48;

QPainterPath scanRoundedPath(const QRectF& rect, int radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// The white 2 px frame in the middle of the area.
class ScanViewfinder : public QWidget {
 public:
  explicit ScanViewfinder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("attendance_scan_viewfinder"));
    // The widget covers the whole area but paints just a frame, so mouse events have to pass
    // through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2 px pen runs 1 px to either side of its path, so the path is inset by 1 to keep the outer
    // edge at 260. In a 420 px area the path starts at 81 and is 258 long, and the stroke covers
    // 80 to 340. The frame is a guide for the eye: the decoder reads the whole picture, including
    // what lies outside it.
    const QRectF frame((width() - kScanViewfinderSide) / 2.0 + 1, (height() - kScanViewfinderSide) / 2.0 + 1,
                       kScanViewfinderSide - 2, kScanViewfinderSide - 2);
    painter.drawRoundedRect(frame, 16, 16);
  }
};

// The dark veil with a white ring and "Checking in...".
class ScanVeil : public QWidget {
 public:
  explicit ScanVeil(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("attendance_scan_processing"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* ring = new ProgressRing(36, this);
    ring->setColor(Qt::white);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(makeLabel(ScanCameraArea::kProcessing, LabelStyle(15, QFont::DemiBold).coloured(Qt::white).centred()));
    column->addStretch(1);
  }
  // Set directly by ScanCameraArea::setCornerRadius, so the veil darkens the same rounded shape as
  // the camera.
  int radius = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(scanRoundedPath(rect(), radius), QColor(0, 0, 0, 150));
  }
};

}  // namespace

// Draws the camera glyph, with a stroke across it when crossed is set. That field has no setter,
// so whoever changes it must also call update(), as setContent does.
class ScanCameraPanel::Icon : public QWidget {
 public:
  explicit Icon(QWidget* parent) : QWidget(parent) { setFixedSize(kScanIconSide, kScanIconSide); }
  bool crossed = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color(255, 255, 255, 200);
    painter.drawPixmap(0, 0, AppIcons::pixmap(AppIcon::photoCamera, kScanIconSide, color, devicePixelRatioF()));
    if (!crossed) return;
    // The stroke through the camera, with a black edge so it reads over the glyph.
    painter.setPen(QPen(Qt::black, 7, Qt::SolidLine, Qt::RoundCap));
    // The ends are inset by 6 so the round caps, 3.5 px in radius, stay inside the 48 px square.
    // The second line, 3.5 px wide on the same path, leaves 1.75 px of black on each side.
    painter.drawLine(QPointF(6, 6), QPointF(kScanIconSide - 6, kScanIconSide - 6));
    painter.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 6), QPointF(kScanIconSide - 6, kScanIconSide - 6));
  }
};

ScanCameraPanel::ScanCameraPanel(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // This stretch and the one at the end keep the content centred vertically; setButtons relies on
  // the last one being the final item.
  column->addStretch(1);
  _icon = new Icon(this);
  column->addWidget(_icon, 0, Qt::AlignHCenter);
  _text = makeLabel(QString(), LabelStyle(14).coloured(Qt::white).centred().wrapped(), this);
  _text->setObjectName(QStringLiteral("attendance_scan_camera_text"));
  column->addWidget(_text);
  column->addStretch(1);
}

void ScanCameraPanel::setCornerRadius(int radius) {
  _radius = radius;
  update();
}

void ScanCameraPanel::setContent(bool crossed, const QString& text) {
  _icon->crossed = crossed;
  _icon->update();
  _text->setText(text);
}

void ScanCameraPanel::setButtons(QWidget* row) {
  _buttons = row;
  auto* column = static_cast<QVBoxLayout*>(layout());
  // Inserts the row before the closing stretch: with stretch, icon, text and stretch the count is
  // 4, so the row goes in at index 3, below the text. The layout also makes the row a child of
  // this panel.
  column->insertWidget(column->count() - 1, row, 0, Qt::AlignHCenter);
}

void ScanCameraPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The fill is opaque, so a visible panel hides what lies below it except at the rounded corners.
  painter.fillPath(scanRoundedPath(rect(), _radius), Qt::black);
}

ScanCameraArea::ScanCameraArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_scan_camera"));
  // Siblings created later lie above earlier ones, so the two panels start out above the veil;
  // present() raises the veil over them.
  _viewfinder = new ScanViewfinder(this);
  _veil = new ScanVeil(this);
  _starting = new ScanCameraPanel(this);
  _starting->setObjectName(QStringLiteral("attendance_scan_starting_panel"));
  _starting->setContent(false, kStarting);
  _error = new ScanCameraPanel(this);
  _error->setObjectName(QStringLiteral("attendance_scan_error_panel"));

  _permissionButtons = new QWidget();
  auto* row = new QHBoxLayout(_permissionButtons);
  row->setContentsMargins(0, 8, 0, 0);
  row->setSpacing(12);
  // The callback is looked up at the click, so setPermissionActions can be called after
  // construction, and a click without one does nothing.
  _allow = new PrimaryButton(QStringLiteral("Allow camera"), [this] {
    if (_onAllow) _onAllow();
  });
  _allow->setSemanticsIdentifier(QStringLiteral("attendance_scan_allow_camera"));
  _settings = new OutlineButton(QStringLiteral("Open settings"), [this] {
    if (_onSettings) _onSettings();
  });
  _settings->setSemanticsIdentifier(QStringLiteral("attendance_scan_open_settings"));
  _settings->setTextColor(QColor(Qt::white));
  _settings->setBorderColor(QColor(255, 255, 255, 160));
  row->addWidget(_allow);
  row->addWidget(_settings);
  _error->setButtons(_permissionButtons);
  // Applies the initial view at once, so the children do not all show before the owner's first
  // call. It uses every child made above and therefore comes last.
  present(_view);
}

void ScanCameraArea::setPreview(QWidget* preview) {
  if (_preview == preview) return;
  _preview = preview;
  if (!preview) return;
  preview->setParent(this);
  // A newly added child lands on top of its siblings, so the preview is moved below the
  // viewfinder, the panels and the veil.
  preview->lower();
  // Giving a widget a new parent hides it, so its visibility is set again from the view presented
  // last.
  preview->setVisible(_view.state == ScanCameraState::running);
  // The radius may have been set before this preview arrived, so the stored value is applied
  // again.
  setCornerRadius(_radius);
  _place();
}

void ScanCameraArea::setCornerRadius(int radius) {
  _radius = radius;
  // The preview comes from the scanner as a plain QWidget. One of another class keeps its own
  // corners, since the cast then gives null.
  if (auto* scaled = qobject_cast<ScannerPreviewView*>(_preview.data())) scaled->setCornerRadius(radius);
  static_cast<ScanVeil*>(_veil)->radius = radius;
  _starting->setCornerRadius(radius);
  _error->setCornerRadius(radius);
  update();
}

void ScanCameraArea::present(const ScanCameraView& view) {
  _view = view;
  const bool running = view.state == ScanCameraState::running;
  // The picture only while the camera runs (the last one stays while a sheet is open over it).
  if (_preview) _preview->setVisible(running);
  _starting->setVisible(view.state == ScanCameraState::starting);
  const bool failed = view.state == ScanCameraState::error;
  const bool permission = failed && view.errorCode == ScannerErrorCode::permissionDenied;
  // Text and icon are replaced just for a failure; the hidden panel keeps its old content until
  // the next one.
  if (failed) _error->setContent(permission, view.errorText);
  // The buttons belong to a denied permission. With noCamera, for example, the panel shows the
  // plain icon and the text alone.
  _permissionButtons->setVisible(permission);
  _error->setVisible(failed);
  _viewfinder->setVisible(running && view.viewfinder);
  // The veil does not depend on the camera's state, so it can also lie over the starting or error
  // panel.
  _veil->setVisible(view.veil);
  _veil->raise();
}

void ScanCameraArea::setPermissionActions(std::function<void()> allowCamera, std::function<void()> openSettings) {
  _onAllow = std::move(allowCamera);
  _onSettings = std::move(openSettings);
}

void ScanCameraArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _place();
}

void ScanCameraArea::_place() {
  for (QWidget* child : {static_cast<QWidget*>(_preview.data()), _viewfinder, _veil, static_cast<QWidget*>(_starting),
                         static_cast<QWidget*>(_error)}) {
    // The preview entry is null until setPreview has been called, and again if the widget has been
    // destroyed.
    if (child) child->setGeometry(rect());
  }
}

}  // namespace tavoro
