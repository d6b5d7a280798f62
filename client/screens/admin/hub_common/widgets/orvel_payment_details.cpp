/*
 * Shows a marketplace payment request as labelled rows and, when it carries a proof image URL, a
 * tappable photo under them. The photo widget starts its download while it is being built and goes
 * from loading to shown or failed through setImage; that state drives its height, its painting and
 * the failure label alike. A tap comes back as a signal, which the details widget answers by
 * opening the zoomable viewer on the same URL.
 */
#include "screens/admin/hub_common/widgets/orvel_payment_details.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "app/config/status_palette.h"
#include "app/services/network_image_loader.h"
#include "shared/helpers/member_details_rules.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kProofMaxHeight = 280;
constexpr int kProofLoadingHeight = 180;
constexpr int kProofFailedHeight = 96;

QColor proofBoxColor() { return kit::isDark() ? QColor(0xFF2D2D2D) : QColor(0xFFE2E8F0); }

QColor proofSecondaryGrey() { return kit::isDark() ? QColor(0xFF9E9E9E) : QColor(0xFF6B7280); }

}  // namespace

OrvelProofImage::OrvelProofImage(const QString& url, QWidget* parent) : QWidget(parent), _url(url) {
  setObjectName(QStringLiteral("orvel_payment_proof"));
  setAccessibleName(QStringLiteral("Payment proof"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _failure = new QLabel(QStringLiteral("The photo couldn't load — close and reopen to refresh it."), this);
  _failure->setObjectName(QStringLiteral("orvel_payment_proof_failed"));
  _failure->setAlignment(Qt::AlignCenter);
  _failure->setWordWrap(true);
  QFont font = _failure->font();
  font.setPixelSize(12);
  _failure->setFont(font);
  _failure->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(proofSecondaryGrey().name()));
  _failure->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(_failure);

  // The load starts last because setImage uses the label made above. The QPointer turns an answer
  // that arrives after the photo is destroyed into a no-op.
  QPointer<OrvelProofImage> self(this);
  NetworkImageLoader::instance()->load(QUrl(url), this, [self](const QImage& image) {
    if (self) self->setImage(image);
  });
}

// The height depends on the state, so the layout has to measure again as well as the widget
// repaint. Without updateGeometry a shown photo could keep the 180 px of the loading box.
void OrvelProofImage::setImage(const QImage& image) {
  _image = image;
  _state = image.isNull() ? State::failed : State::shown;
  _failure->setVisible(_state == State::failed);
  updateGeometry();
  update();
}

int OrvelProofImage::heightForWidth(int width) const {
  switch (_state) {
    case State::loading: return kProofLoadingHeight;
    case State::failed: return kProofFailedHeight;
    case State::shown: break;
  }
  if (_image.isNull() || _image.width() <= 0) return kProofLoadingHeight;
  // The width becomes a double first so that the division keeps its fraction. An 800x600 photo at
  // width 320 gets 240; a 600x1200 one would get 640 and is capped at 280; a 4000x5 strip gives
  // 0.4, which is raised to 1 so the widget keeps some height.
  const double scaled = double(width) * _image.height() / _image.width();
  return qMin(kProofMaxHeight, qMax(1, qRound(scaled)));
}

QSize OrvelProofImage::sizeHint() const { return {320, heightForWidth(320)}; }

QRectF OrvelProofImage::imageRect() const {
  if (_image.isNull()) return {};
  // A photo held back by the height cap ends up narrower than the widget: 600x1200 in 320x280
  // becomes 140x280, placed at the left edge.
  QSizeF size = QSizeF(_image.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
  return QRectF(QPointF(0, (height() - size.height()) / 2), size);
}

void OrvelProofImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (_state != State::shown) {
    const QColor box = _state == State::failed ? ColorsConfig::withAlpha(proofBoxColor(), 0.5) : proofBoxColor();
    painter.setPen(Qt::NoPen);
    painter.setBrush(box);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    return;
  }
  const QRectF target = imageRect();
  // drawImage alone would leave square corners. The clip rounds them, and it follows the picture's
  // rectangle, not the whole widget.
  QPainterPath clip;
  clip.addRoundedRect(target, 14, 14);
  painter.setClipPath(clip);
  painter.drawImage(target, _image);
}

void OrvelProofImage::mouseReleaseEvent(QMouseEvent* event) {
  // The release must land inside the widget, so a press dragged off the photo gives no tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  QWidget::mouseReleaseEvent(event);
}

OrvelPaymentDetails::OrvelPaymentDetails(const OrvelPaymentRequest& request, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("orvel_payment_details"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const OrvelPaymentState state = request.state();
  _pill = new StatusPill(state.label(), state.tone(), StatusPillSize::regular, false);
  _pill->setObjectName(QStringLiteral("orvel_payment_status"));
  std::vector<QWidget*> rows{detailWidgetRow(QStringLiteral("Status"), _pill)};
  for (const DetailRowText& row : orvelPaymentRows(request)) rows.push_back(detailTextRow(row));
  column->addWidget(new LabeledDetailRows(rows, this));

  const QString url = request.proofImageUrl.value_or(QString()).trimmed();
  // A missing or blank URL ends the constructor here with _proof still null, so anything every
  // card needs has to be added above this line.
  if (url.isEmpty()) return;
  auto* proofBlock = new QWidget(this);
  auto* proofColumn = new QVBoxLayout(proofBlock);
  proofColumn->setContentsMargins(16, 4, 16, 16);
  proofColumn->setSpacing(8);
  auto* caption = new QLabel(QStringLiteral("Payment proof · tap to enlarge"), proofBlock);
  QFont font = caption->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  caption->setFont(font);
  caption->setStyleSheet(QStringLiteral("color: %1;").arg(proofSecondaryGrey().name()));
  proofColumn->addWidget(caption);
  _proof = new OrvelProofImage(url, proofBlock);
  proofColumn->addWidget(_proof);
  column->addWidget(proofBlock);
  // The URL is captured by value because the lambda outlives this constructor.
  connect(_proof, &OrvelProofImage::tapped, this,
          [this, url] { showZoomableImageViewer(this, url, QStringLiteral("Payment proof")); });
}

}  // namespace tavoro
