// The full-window image viewer, opened over a page.
#include "../gallery.h"

#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QBuffer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Draws a gradient with a circle, encodes it as PNG bytes in memory and opens the viewer on those
// bytes over a small page. The gallery builds the page first and then passes it to openViewer, so
// no picture file or network is needed.
QByteArray samplePicture() {
  QImage image(QSize(900, 600), QImage::Format_ARGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 900, 600);
  g.setColorAt(0, QColor(0x1B, 0x44, 0x44));
  g.setColorAt(1, QColor(0x4D, 0xB6, 0xAC));
  p.fillRect(image.rect(), g);
  p.setPen(QPen(Qt::white, 6));
  p.drawEllipse(QRect(300, 150, 300, 300));
  // The painter must let go of the image before it is encoded below.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QWidget* buildViewerPage(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  // The label gets no parent here; adding it to the page's layout gives it one, which then owns
  // it.
  column->addWidget(new QLabel(QStringLiteral("The page below the viewer shows through faintly.")));
  column->addWidget(new ProductThumbnail(std::nullopt, QStringLiteral("Rice"), 12, 120.0));
  column->addStretch();
  return page;
}

void openViewer(QWidget* page, const gallery::Context&) {
  showZoomableImageBytesViewer(page, samplePicture());
}

[[maybe_unused]] const int registered =
    gallery::registerSection({QStringLiteral("Image viewer"), buildViewerPage, openViewer});

}  // namespace
