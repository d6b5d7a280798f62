/*
 * Finds where a sample widget's texts stand, hides them and paints rounded bones with a moving
 * shine there. SkeletonPlaceholder prepares the sample in its constructor. While it is shown,
 * SkeletonShimmer's animation moves the phase, each change repaints the Overlay, and that paint
 * walks the sample again through bones(), so the bones follow its layout. Label texts are made
 * transparent rather than cleared, because the walk still has to measure them.
 */
#include "widgets/shared/skeleton_placeholder.h"

#include "app/config/timings.h"
#include "widgets/shared/cards/card_shadow_effect.h"
#include "widgets/shared/kit_context.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace skeleton {

QColor boneColor(bool dark) { return QColor::fromRgba(dark ? 0xFF2D2D2D : 0xFFE5E7EB); }

QColor shineColor(bool dark) { return QColor::fromRgba(dark ? 0xFF3D3D3D : 0xFFF5F6F8); }

QRectF boneForLine(const QFontMetricsF& metrics, const QString& text, const QRectF& room,
                   Qt::Alignment alignment) {
  const qreal width = std::min(room.width(), metrics.horizontalAdvance(text));
  const qreal line = std::min(room.height(), metrics.height());
  // A 20 px line gives a bone 14 high, set 3 px below the line's top by the centring at the end;
  // very small fonts still get 4 px.
  const qreal height = std::max<qreal>(4, std::round(line * 0.7));
  qreal left = room.left();
  // Any other alignment, such as left or justified, keeps the room's left edge; vertically the top
  // is the default in the same way.
  if (alignment & Qt::AlignRight) left = room.right() - width;
  else if (alignment & Qt::AlignHCenter) left = room.center().x() - width / 2;
  qreal lineTop = room.top();
  if (alignment & Qt::AlignBottom) lineTop = room.bottom() - line;
  else if (alignment & Qt::AlignVCenter) lineTop = room.center().y() - line / 2;
  return {left, lineTop + (line - height) / 2, width, height};
}

namespace {

// What a label shows, as plain text: a rich-text label's markup takes no room on screen.
QString shownLabelText(const QLabel* label) {
  const QString text = label->text();
  const bool rich = label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

QList<QRectF> labelBones(const QLabel* label) {
  const QString text = shownLabelText(label).trimmed();
  // A label with blank text, for instance one that shows a pixmap, gets no bone.
  if (text.isEmpty()) return {};
  const QFontMetricsF metrics(label->font());
  QRectF room = QRectF(label->contentsRect()).adjusted(label->margin(), label->margin(), -label->margin(),
                                                       -label->margin());
  if (!label->wordWrap()) return {boneForLine(metrics, text, room, label->alignment())};
  // Wrapped text: one bone per line, the last one as long as its words.
  const QRectF used = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
  // The count comes from the wrapped height: 59 px at a line spacing of 20 is 2.95, so 3 lines.
  const int lines = std::max(1, int(std::round(used.height() / metrics.lineSpacing())));
  QList<QRectF> bones;
  for (int i = 0; i < lines; ++i) {
    const QRectF lineRoom(used.left(), used.top() + i * metrics.lineSpacing(), used.width(), metrics.height());
    // This measures the whole text, not the line's own words; its advance is normally wider than
    // the room, so boneForLine cuts the bone to the block's width.
    QRectF bone = boneForLine(metrics, text, lineRoom, Qt::AlignLeft | Qt::AlignTop);
    // The last of several lines is set to 60 % of the block's width, for example 120 of 200 px.
    if (i == lines - 1 && lines > 1) bone.setWidth(used.width() * 0.6);
    bones << bone;
  }
  return bones;
}

// Walks the tree depth first and shifts each rectangle into the root's coordinates. A
// SkeletonTextSource is asked for its own rectangles even if it is also a label, so its text is
// not counted twice.
void collect(const QWidget* widget, const QWidget* root, QList<QRectF>& out) {
  const QPoint offset = widget == root ? QPoint() : widget->mapTo(root, QPoint());
  if (const auto* source = dynamic_cast<const SkeletonTextSource*>(widget)) {
    for (const QRectF& rect : source->skeletonTextRects()) out << rect.translated(offset);
  } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    for (const QRectF& rect : labelBones(label)) out << rect.translated(offset);
  }
  for (const QObject* child : widget->children()) {
    const auto* childWidget = qobject_cast<const QWidget*>(child);
    // A hidden child is skipped with everything below it, and so are windows parented to the
    // sample, which have their own place on screen.
    if (childWidget && !childWidget->isHidden() && !childWidget->isWindow()) collect(childWidget, root, out);
  }
}

}  // namespace

QList<QRectF> bonesOf(const QWidget* sample) {
  QList<QRectF> bones;
  if (sample) collect(sample, sample, bones);
  return bones;
}

void paintBones(QPainter& painter, const QList<QRectF>& bones, qreal phase, const QRectF& sweep, bool dark) {
  if (bones.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // A band a third of the sweep wide travels from before the left edge to past the right one.
  const qreal band = std::max<qreal>(80, sweep.width() / 3);
  // With a sweep 300 wide from 0, the band is 100 and its centre runs from -100 to 400. The shine
  // is out of sight at both ends, so the restart of the cycle does not show as a jump.
  const qreal centre = sweep.left() - band + phase * (sweep.width() + 2 * band);
  QLinearGradient shine(centre - band / 2, 0, centre + band / 2, 0);
  // Both ends carry the bone colour and the gradient pads outwards, so bones outside the band are
  // painted plain by the same brush.
  shine.setColorAt(0, boneColor(dark));
  shine.setColorAt(0.5, shineColor(dark));
  shine.setColorAt(1, boneColor(dark));
  painter.setBrush(shine);
  for (const QRectF& bone : bones) {
    // Low bones get less than 4 px, at most half their height: a bone 6 high is rounded by 3.
    const qreal radius = std::min<qreal>(4, bone.height() / 2);
    painter.drawRoundedRect(bone, radius, radius);
  }
  painter.restore();
}

}  // namespace skeleton

namespace {
// Texts under the bones are not drawn: labels get a transparent text colour, text sources stop
// painting theirs.
void hideTexts(QWidget* widget) {
  if (!widget) return;
  if (auto* source = dynamic_cast<SkeletonTextSource*>(widget)) source->setSkeletonTextsHidden(true);
  if (qobject_cast<QLabel*>(widget)) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::transparent);
    widget->setPalette(palette);
    // A colour set by a style sheet wins over the palette: a later rule makes it transparent too.
    const QString sheet = widget->styleSheet();
    // A sheet with braces holds rules, so the addition needs a selector; a bare list of
    // declarations takes another declaration. With no sheet, the palette is enough.
    if (!sheet.isEmpty())
      widget->setStyleSheet(sheet + (sheet.contains(QLatin1Char('{')) ? QStringLiteral("\nQLabel { color: transparent; }")
                                                                      : QStringLiteral("\ncolor: transparent;")));
  }
  // Unlike collect, this also enters hidden children, so a text shown later is already hidden.
  for (QObject* child : widget->children())
    if (auto* childWidget = qobject_cast<QWidget*>(child)) hideTexts(childWidget);
}
// Card shadows and blurs are dropped from the sample: the shimmer repaints the sample every frame,
// and each repaint would draw every shadow again (a blur costs more than the rest of the frame
// together). Fills, borders and bones stay.
void dropBlurredEffects(QWidget* widget) {
  if (!widget) return;
  // Setting a null effect deletes the installed one. Effects of other kinds, such as opacity, stay
  // in place.
  QGraphicsEffect* effect = widget->graphicsEffect();
  if (qobject_cast<QGraphicsDropShadowEffect*>(effect) || qobject_cast<QGraphicsBlurEffect*>(effect) ||
      qobject_cast<CardShadowEffect*>(effect))
    widget->setGraphicsEffect(nullptr);
  for (QObject* child : widget->children())
    if (auto* childWidget = qobject_cast<QWidget*>(child)) dropBlurredEffects(childWidget);
}
}  // namespace

SkeletonShimmer::SkeletonShimmer(QObject* parent) : QObject(parent), _animation(new QVariantAnimation(this)) {
  // Both ends have to be doubles: between integers the animation would yield whole numbers instead
  // of a smooth phase.
  _animation->setStartValue(0.0);
  _animation->setEndValue(1.0);
  _animation->setLoopCount(-1);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _phase = value.toReal();
    emit phaseChanged();
  });
}

void SkeletonShimmer::start() {
  if (isRunning()) return;
  // Read at each real start, so a changed cycle takes effect after a stop; zero or less becomes 1
  // ms.
  _animation->setDuration(int(std::max<qint64>(1, timings().skeletonShimmerCycle.count())));
  _animation->start();
}

void SkeletonShimmer::stop() { _animation->stop(); }

bool SkeletonShimmer::isRunning() const { return _animation->state() == QAbstractAnimation::Running; }

// The layer that paints the bones above the sample. It fills the placeholder from its origin, so
// the rectangles from bones() fit without a shift. The owner is also its parent and so outlives
// it.
class SkeletonPlaceholder::Overlay : public QWidget {
 public:
  explicit Overlay(SkeletonPlaceholder* owner) : QWidget(owner), _owner(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    skeleton::paintBones(painter, _owner->bones(), _owner->shimmer()->phase(), QRectF(rect()), kit::isDark());
  }

 private:
  SkeletonPlaceholder* _owner;
};

SkeletonPlaceholder::SkeletonPlaceholder(QWidget* sample, QWidget* parent)
    : QWidget(parent), _sample(sample), _overlay(nullptr), _shimmer(new SkeletonShimmer(this)) {
  setObjectName(QStringLiteral("skeleton_placeholder"));
  setAccessibleName(tr("Loading"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (_sample) {
    layout->addWidget(_sample);
    // This covers the sample's children as well, so the mouse passes them by.
    _sample->setAttribute(Qt::WA_TransparentForMouseEvents);
    _sample->setFocusPolicy(Qt::NoFocus);
  }
  hideTexts(_sample);
  dropBlurredEffects(_sample);
  // Created after the sample to lie above it, and kept out of the layout, which would otherwise
  // place it below; resizeEvent gives it its size.
  _overlay = new Overlay(this);
  _overlay->raise();
  connect(_shimmer, &SkeletonShimmer::phaseChanged, _overlay, qOverload<>(&QWidget::update));
  // After the sample's own theme handlers (connected before this one), which may add shadows back.
  kit::onThemeChange(this, [this] {
    dropBlurredEffects(_sample);
    _overlay->update();
  });
}

QList<QRectF> SkeletonPlaceholder::bones() const {
  if (!_sample) return {};
  // bonesOf answers in the sample's coordinates, so its position in the layout is added here.
  const QPointF offset = _sample->pos();
  QList<QRectF> out;
  for (const QRectF& bone : skeleton::bonesOf(_sample)) out << bone.translated(offset);
  return out;
}

void SkeletonPlaceholder::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _shimmer->start();
}

void SkeletonPlaceholder::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Ends the repaints while nothing can be seen; the next show starts the cycle from 0.
  _shimmer->stop();
}

void SkeletonPlaceholder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _overlay->setGeometry(rect());
  _overlay->raise();
}

}  // namespace tavoro
