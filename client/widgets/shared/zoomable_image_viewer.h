// A full-window viewer for one picture on the window's overlay layer: wheel to zoom (1× to 5×),
// drag to pan, double-click to zoom in on a spot or back out, a click, the close button or Escape
// to leave.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QTimer;
class QToolButton;
class QVariantAnimation;

namespace tavoro {

class ZoomableImageViewer : public QWidget {
  Q_OBJECT
 public:
  enum class State { loading, shown, failed };

  static constexpr qreal minScale = 1.0;
  static constexpr qreal maxScale = 5.0;
  static constexpr qreal doubleTapScale = 2.5;

  // `imageBytes`, when not empty, is shown in place of the URL.
  ZoomableImageViewer(const std::optional<QString>& imageUrl, const QByteArray& imageBytes,
                      const std::optional<QString>& title, QWidget* parent = nullptr);

  State state() const { return _state; }
  QTransform transformation() const { return _transform; }
  // The largest scale on either axis.
  qreal currentScale() const;
  QString title() const { return _title; }
  QLabel* titleLabel() const { return _titleLabel; }
  QToolButton* closeButton() const { return _closeButton; }

  // Double-click behaviour: back to the whole picture when zoomed, else 2.5× about `at`
  // (about the top-left corner without a position).
  void _handleDoubleTap(std::optional<QPointF> at);
  // Zooms by `factor` about `at`, within the scale limits.
  void zoomBy(qreal factor, QPointF at);
  void setTransformation(const QTransform& transform);
  // Fades out and leaves the overlay layer; `closed` follows once.
  void _close();
  bool isClosing() const { return _closing; }

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void setImage(const QImage& image);
  QRectF imageRect() const;
  QTransform clamped(const QTransform& transform) const;
  void layoutChrome();

  QImage _image;
  State _state = State::loading;
  QString _title;
  QTransform _transform;
  QLabel* _titleLabel = nullptr;
  QToolButton* _closeButton = nullptr;
  QTimer* _tapTimer = nullptr;
  QTimer* _spin = nullptr;
  int _spinAngle = 0;
  std::optional<QPointF> _pressAt;
  QPointF _lastDrag;
  bool _dragging = false;
  bool _closing = false;
  qreal _opacity = 0;
  QPointer<QVariantAnimation> _fade;
};

// Opens the picture at `imageUrl` over `context`'s window. A blank URL opens nothing (null).
// `onClosed` runs once when the viewer has closed.
ZoomableImageViewer* showZoomableImageViewer(QWidget* context, const QString& imageUrl,
                                             const std::optional<QString>& title = std::nullopt,
                                             std::function<void()> onClosed = {});
// The same for a picture held in memory, titled "Document". Empty bytes open nothing.
ZoomableImageViewer* showZoomableImageBytesViewer(QWidget* context, const QByteArray& imageBytes,
                                                  std::function<void()> onClosed = {});

}  // namespace tavoro
