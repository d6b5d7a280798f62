/*
 * Builds the note dialog's surface, opens it as a centred route and suspends the caller until that
 * route gives its answer. The Save handler passes the text to the route as a QString inside
 * std::any; show() opens the route for the same type and awaits it, so these three places must
 * agree on the type.
 */
#include "screens/admin/warranties/widgets/warranty_note_dialog.h"

#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_route.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kNoteDialogWidth = 480;
// Kept free on each side: a 400 px window leaves 400 - 2 * 24 = 352 px, and from 528 px up the
// dialog has its full 480.
constexpr int kNoteDialogMargin = 24;

// Header, the note field and Cancel | Save. Only Save closes the route with a value.
DialogSurface* buildWarrantyNoteDialog(const QString& title) {
  auto* surface = new DialogSurface();
  surface->setObjectName(QStringLiteral("warranty_note_dialog"));
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(AppIcon::description, title, std::nullopt, std::nullopt, {}, {}, surface));

  auto* body = new QWidget();
  auto* content = new QVBoxLayout(body);
  content->setContentsMargins(20, 16, 20, 20);
  auto* note = new FormInput();
  note->setSemanticsIdentifier(QStringLiteral("warranty_note_field"));
  note->setHint(QStringLiteral("Write a note"));
  note->setMultiline(true);
  note->setMaxLines(4);
  note->setTextCapitalization(FormTextCapitalization::none);
  content->addWidget(note);
  // Later, so the route opening around the dialog has taken the focus it takes first.
  QTimer::singleShot(0, note, [note] {
    if (note->isVisible()) note->editor()->setFocus(Qt::OtherFocusReason);
  });
  column->addWidget(new FitScrollArea(body, surface), 1);

  QPointer<DialogSurface> self{surface};
  QPointer<FormInput> field{note};
  DialogFooterOptions footer;
  footer.primaryLabel = QStringLiteral("Save");
  footer.secondaryLabel = QStringLiteral("Cancel");
  footer.buttonHeight = 40;
  footer.bottomRadius = kit::radius;
  footer.onPrimary = [self, field] {
    // Blank input still answers: two spaces trim to an empty string, which is a value and not the
    // nullopt of leaving without saving.
    if (self && field) closeRouteOf(self, std::any(field->text().trimmed()));
  };
  column->addWidget(new DialogFooter(std::move(footer), surface));
  return surface;
}

}  // namespace

QCoro::Task<std::optional<QString>> WarrantyNoteDialog::show(QWidget* context) {
  QPointer<QWidget> owner{context};
  // Nothing to open over, so the answer is the same as leaving without saving.
  if (!owner) co_return std::nullopt;
  DialogSize size;
  size.width = kNoteDialogWidth;
  size.windowMargin = kNoteDialogMargin;
  QPointer<OverlayRoute> route = openCenteredDialog(owner, buildWarrantyNoteDialog(QStringLiteral("Add Note")), size,
                                                    std::type_index(typeid(QString)));
  const std::optional<QString> note = co_await awaitOverlayValue<QString>(route);
  co_return note;
}

}  // namespace tavoro
