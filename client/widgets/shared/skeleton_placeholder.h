// Loading placeholders: grey "bones" where a sample's texts are, swept by a soft shimmer, so a page
// that waits for its first data already shows the shape of what is coming. A widget sample is
// wrapped in `SkeletonPlaceholder`; a painted list paints the same bones with `skeleton::paintBones`.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QWidget>

class QPainter;
class QVariantAnimation;

namespace tavoro {

// A widget that paints its own texts says where they are (in its own coordinates).
class SkeletonTextSource {
 public:
  virtual ~SkeletonTextSource() = default;
  virtual QList<QRectF> skeletonTextRects() const = 0;
  // While hidden the widget paints no texts (the bones stand in for them).
  virtual void setSkeletonTextsHidden(bool hidden) = 0;
};

namespace skeleton {

QColor boneColor(bool dark);
QColor shineColor(bool dark);
// The bone of one line of `text` set in `room` with `alignment`: as wide as the text's advance
// (at most the room), 70 % of the line's height, placed where the line would be.
QRectF boneForLine(const QFontMetricsF& metrics, const QString& text, const QRectF& room,
                   Qt::Alignment alignment);
// The bones over the visible texts of `sample` and of its visible descendants (labels, and
// widgets that are a `SkeletonTextSource`), in `sample`'s coordinates.
QList<QRectF> bonesOf(const QWidget* sample);
// Paints rounded bones; `phase` (0..1) places the shine band across `sweep`.
void paintBones(QPainter& painter, const QList<QRectF>& bones, qreal phase, const QRectF& sweep, bool dark);

}  // namespace skeleton

// The shimmer's clock: `phase` runs from 0 to 1 over `timings().skeletonShimmerCycle`, again and
// again while started.
class SkeletonShimmer : public QObject {
  Q_OBJECT
 public:
  explicit SkeletonShimmer(QObject* parent = nullptr);
  qreal phase() const { return _phase; }
  void start();
  void stop();
  bool isRunning() const;

 signals:
  void phaseChanged();

 private:
  QVariantAnimation* _animation;
  qreal _phase = 0;
};

// Shows `sample` (taken as a child) with bones over its texts; the sample takes no input and
// keeps no drop-shadow or blur effects (the shimmer repaints it every frame). The shimmer runs
// only while the placeholder is shown.
class SkeletonPlaceholder : public QWidget {
  Q_OBJECT
 public:
  explicit SkeletonPlaceholder(QWidget* sample, QWidget* parent = nullptr);

  QWidget* sample() const { return _sample; }
  // The bones painted, in this widget's coordinates.
  QList<QRectF> bones() const;
  SkeletonShimmer* shimmer() const { return _shimmer; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Overlay;
  QWidget* _sample;
  Overlay* _overlay;
  SkeletonShimmer* _shimmer;
};

}  // namespace tavoro
