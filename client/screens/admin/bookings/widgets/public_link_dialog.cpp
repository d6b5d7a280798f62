/*
 * Builds the dialog that shares a booking address and reports whether it was copied. show() opens
 * the surface made by buildPublicLinkDialog() and suspends until its route closes. The buttons
 * close that route with a bool, and this value travels back through the route to become the result
 * of show(). The dialog's callbacks hold the surface weakly, so they can run after it is gone.
 */
#include "screens/admin/bookings/widgets/public_link_dialog.h"

#include "app/config/colors_config.h"
#include "screens/admin/bookings/widgets/public_link_qr.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kPublicLinkWidth = 380;
constexpr int kPublicLinkMaxHeight = 640;

// The full-width box around the address: a 1 px border with rounded corners.
class PublicLinkTextBox : public QWidget {
 public:
  // Adding the child to the layout also makes it a child widget of this box, so a label created
  // without a parent gets its owner here.
  explicit PublicLinkTextBox(QWidget* child, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("public_link_text_box"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(child);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1 px pen on pixel centres; on the bare rect the line would
    // straddle two pixels and lose its outer half to clipping.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
};

DialogSurface* buildPublicLinkDialog(const QString& url) {
  auto* surface = new DialogSurface();
  surface->setObjectName(QStringLiteral("public_link_dialog"));
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QPointer<DialogSurface> self{surface};
  // Shared by the header and the "Close" button; false means that nothing was copied.
  auto close = [self] {
    if (self) closeRouteOf(self, std::any(false));
  };
  column->addWidget(new DialogHeader(AppIcon::link, QStringLiteral("Public Booking Link"),
                                     QStringLiteral("Share this link so customers can book online"), std::nullopt,
                                     close, {}, surface));

  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("public_link_body"));
  auto* content = new QVBoxLayout(body);
  content->setContentsMargins(20, 20, 20, 20);
  content->setSpacing(0);
  content->addWidget(new PublicLinkQr(url, body));
  content->addSpacing(20);
  QLabel* text = makeLabel(url, LabelStyle(12).wrapped().coloured(overlay::text()), nullptr,
                           QStringLiteral("public_link_text"));
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setAccessibleName(QStringLiteral("Public booking link"));
  // A long address breaks anywhere rather than widening the dialog.
  text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  content->addWidget(new PublicLinkTextBox(text, body));
  // The stretch of 1 gives spare height to the scroll area, so header and footer keep their place
  // around the body.
  column->addWidget(new FitScrollArea(body, surface), 1);

  DialogFooterOptions footer;
  footer.primaryLabel = QStringLiteral("Copy Link");
  footer.secondaryLabel = QStringLiteral("Close");
  footer.buttonHeight = 40;
  footer.bottomRadius = kit::radius;
  footer.onSecondary = close;
  // The address is captured by value because this runs long after the builder has returned. The
  // clipboard is set first and does not depend on the surface; only the closing does.
  footer.onPrimary = [self, url] {
    QGuiApplication::clipboard()->setText(url, QClipboard::Clipboard);
    if (self) closeRouteOf(self, std::any(true));
  };
  column->addWidget(new DialogFooter(std::move(footer), surface));
  return surface;
}

}  // namespace

// A null context returns false without opening anything. The address is taken by value, so the
// coroutine keeps its own copy while it is suspended.
QCoro::Task<bool> PublicLinkDialog::show(QWidget* context, QString url) {
  QPointer<QWidget> screen{context};
  if (!screen) co_return false;
  DialogSize size;
  size.width = kPublicLinkWidth;
  size.maxHeight = kPublicLinkMaxHeight;
  // The type given here must match the bool that the buttons put in std::any and the one awaited
  // below; change all of them together.
  QPointer<OverlayRoute> route =
      openCenteredDialog(screen, buildPublicLinkDialog(url), size, std::type_index(typeid(bool)));
  const std::optional<bool> copied = co_await awaitOverlayValue<bool>(route);
  // A route that ends without a value counts as not copied.
  co_return copied.value_or(false);
}

}  // namespace tavoro
