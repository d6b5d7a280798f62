/*
 * Builds a yes/no question from a header, a scrolling message and a footer, and turns the answer
 * into an awaitable value. The two show functions differ just in wording, icon and accent and both
 * go through runWarning(), which creates the dialog, opens it and waits on its route. Confirming
 * closes the route with a bool held in std::any; the type given to open(), the value in the
 * callback and the type awaited have to stay the same.
 */
#include "widgets/shared/dialog/warning_dialog.h"

#include "app/config/colors_config.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_colors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

// A missing message is replaced by the default question, but a message that is present and empty
// is shown as it is.
WarningDialog::WarningDialog(const QString& title, const std::optional<QString>& message, const QString& confirmLabel,
                             AppIcon icon, std::optional<QColor> accentColor, QWidget* parent)
    : DialogSurface(parent), _accent(accentColor.value_or(kit::destructiveRed)) {
  setObjectName(QStringLiteral("warning_dialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(icon, title, std::nullopt, std::nullopt, {}, {}, this));

  auto* text = new QLabel(message.value_or(QStringLiteral("Are you sure you want to proceed?")));
  text->setObjectName(QStringLiteral("warning_dialog_message"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setContentsMargins(24, 40, 24, 40);
  QFont f = text->font();
  f.setPixelSize(16);
  text->setFont(f);
  QPalette pal = text->palette();
  pal.setColor(QPalette::WindowText, overlay::text());
  text->setPalette(pal);
  // The message scrolls when it is longer than the room the dialog has, so the footer stays in
  // view.
  auto* scroll = new FitScrollArea(text, this);
  scroll->setAccessibleName(title);  // the message's scroll area takes the focus
  column->addWidget(scroll, 1);

  DialogFooterOptions footer;
  footer.primaryLabel = confirmLabel;
  footer.secondaryLabel = QStringLiteral("Cancel");
  footer.color = _accent;
  footer.buttonHeight = 40;
  footer.bottomRadius = kit::radius;
  // Confirming passes true; no path in this class closes with false, so callers get true or no
  // value.
  footer.onPrimary = [this] { closeRouteOf(this, std::any(true)); };
  _footer = new DialogFooter(footer, this);
  column->addWidget(_footer);
}

OverlayRoute* WarningDialog::open(QWidget* context, WarningDialog* dialog) {
  DialogSize size;
  size.width = dialogWidth;
  size.maxHeight = dialogMaxHeight;
  return openCenteredDialog(context, dialog, size, std::type_index(typeid(bool)));
}

namespace {

// The arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle while it waits. The context is held in a QPointer for the same reason.
QCoro::Task<std::optional<bool>> runWarning(QPointer<QWidget> context, QString title, std::optional<QString> message,
                                            QString confirmLabel, AppIcon icon, std::optional<QColor> accent) {
  // With a null context nothing is created and the result is the same as for a dismissed dialog.
  if (!context) co_return std::nullopt;
  auto* dialog = new WarningDialog(title, message, confirmLabel, icon, accent);
  QPointer<OverlayRoute> route = WarningDialog::open(context, dialog);
  std::optional<bool> answer = co_await awaitOverlayValue<bool>(route);
  co_return answer;
}

}  // namespace

QCoro::Task<std::optional<bool>> showWarningDialog(QWidget* context, QString title, std::optional<QString> message) {
  return runWarning(QPointer<QWidget>(context), std::move(title), std::move(message), QStringLiteral("Proceed"),
                    AppIcon::warning, std::nullopt);
}

// The label comes first, then the message, then the title. All three are QString, so swapped
// arguments still compile.
QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context, QString confirmLabel, QString message,
                                                   QString title) {
  return runWarning(QPointer<QWidget>(context), std::move(title), std::optional<QString>(std::move(message)),
                    std::move(confirmLabel), AppIcon::checkCircle, ColorsConfig::dynamicPrimary());
}

}  // namespace tavoro
