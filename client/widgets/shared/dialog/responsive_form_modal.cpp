/*
 * Shows a form in a centred dialog or on a full page, and gives it a scaffold that swaps its
 * surroundings when the layout mode changes. open() picks the route once, from the context's view
 * size, and calls the builder straight away. From then on event() and followWindow() compare the
 * wanted presentation with the one in force and leave any difference to rebuild(). That method
 * rescues the caller's child and actions, deletes the old frame and builds the other kind. The
 * setters store their value in _options, from which each new frame is built, so a change survives
 * the swap.
 */
#include "widgets/shared/dialog/responsive_form_modal.h"

#include "widgets/shared/accessible_parts.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

ResponsiveFormModalPresentation ResponsiveFormModal::presentationOf(const QWidget* context) {
  return AppLayout::isFullView(AppLayout::viewSize(context)) ? ResponsiveFormModalPresentation::dialog
                                                             : ResponsiveFormModalPresentation::screen;
}

// The caller's context decides the kind of route here; a later change of layout mode does not come
// back to this method, as the scaffold then changes its frame inside the open route. The zero
// margins and spacing let the built form fill its surface, since the frames bring their own
// padding.
OverlayRoute* ResponsiveFormModal::open(QWidget* context, Builder builder, ResponsiveFormModalOptions options,
                                        std::optional<std::type_index> resultType) {
  if (presentationOf(context) == ResponsiveFormModalPresentation::dialog) {
    auto* surface = new DialogSurface();
    surface->setObjectName(QStringLiteral("form_modal_dialog"));
    auto* layout = new QVBoxLayout(surface);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(builder());
    DialogSize size;
    size.width = options.dialogWidth;
    size.maxHeight = options.dialogMaxHeight;
    return openCenteredDialog(context, surface, size, resultType);
  }
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("form_modal_page"));
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, overlay::page());
  page->setPalette(pal);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(builder());
  return openFullPage(context, page, resultType);
}

// Takes over the child and the actions by making them children of the scaffold, so they have an
// owner before any frame exists. Usually no frame is built here: the form is often created without
// a parent, and its window is not known yet. With a parent in a visible window the frame can be
// built at once, and this has to happen here because a virtual event() override is not reached
// while the QWidget base is being constructed.
ResponsiveFormModalScaffold::ResponsiveFormModalScaffold(ResponsiveFormModalScaffoldOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("form_modal_scaffold"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_options.child) _options.child->setParent(this);
  for (QWidget* action : _options.actions) action->setParent(this);
  if (parent && parent->window()->isVisible()) rebuild(ResponsiveFormModal::presentationOf(this));
}

// Stores the state first, because the close and back callbacks read _options.busy at the moment of
// the click. Before the first build both pointers are null and the value just waits for rebuild().
void ResponsiveFormModalScaffold::setBusy(bool busy) {
  _options.busy = busy;
  if (_footer) _footer->setBusy(busy);
  // buildScreenFrame() is the one place that sets _submit, and it stores a PrimaryButton, which is
  // what makes this static_cast valid.
  if (auto* submit = static_cast<PrimaryButton*>(_submit)) {
    submit->setLoading(busy);
    // Leaving the busy state does not enable a button without an action: with no onSubmit at build
    // time it stays disabled.
    submit->setEnabled(!busy && submit->hasAction());
  }
}

// The scaffold owns the child, so a replaced one is deleted; passing the same widget again keeps
// it, and null leaves the form area empty. Once a frame is built, the old child still sits in it
// and goes with it in rebuild(), before its deferred delete would run.
void ResponsiveFormModalScaffold::setChild(QWidget* child) {
  if (_options.child && _options.child != child) _options.child->deleteLater();
  _options.child = child;
  if (child) child->setParent(this);
  if (_built) rebuild(_presentation);
}

// A rebuild is needed because the dialog footer holds its own copy of the callback, and the page's
// button gets an action just when onSubmit is set at build time.
void ResponsiveFormModalScaffold::setOnSubmit(std::function<void()> onSubmit) {
  _options.onSubmit = std::move(onSubmit);
  if (_built) rebuild(_presentation);
}

void ResponsiveFormModalScaffold::setSubmitLabel(const QString& label) {
  _options.submitLabel = label;
  // At most one of these two pointers is set, according to the frame in force. With a custom
  // footer both are null and the label is merely stored.
  if (_footer) static_cast<PrimaryButton*>(_footer->primaryButton())->setLabel(label);
  if (_submit) static_cast<PrimaryButton*>(_submit)->setLabel(label);
}

bool ResponsiveFormModalScaffold::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
    QWidget* w = window();
    // The scaffold is its own window while it has no parent, and that one is not followed. A form
    // added to an unparented surface first records that surface; when the surface has been put
    // into the real window, the Show event finds a different window() and moves the resize
    // connection there.
    if (w != _window && w != this) {
      _window = w;
      kit::followWindowResizes(_windowResizes, this, this, [this] { followWindow(); });
    }
    // The frame follows the window the form is shown in, so wait until it is in one.
    if (parentWidget() && (OverlayRoute::of(this) || window()->isVisible())) {
      const auto wanted = ResponsiveFormModal::presentationOf(this);
      // _presentation starts as dialog before anything is built, so the _built test is what gets
      // the first dialog frame made.
      if (!_built || wanted != _presentation) rebuild(wanted);
    }
  }
  return QWidget::event(event);
}

// Runs on each resize of the followed window, so it rebuilds just when the mode has really
// changed; a rebuild on every resize would recreate the frame over and over.
void ResponsiveFormModalScaffold::followWindow() {
  if (!_built) return;
  const auto wanted = ResponsiveFormModal::presentationOf(this);
  if (wanted != _presentation) rebuild(wanted);
}

void ResponsiveFormModalScaffold::rebuild(ResponsiveFormModalPresentation presentation) {
  // Keep the caller's widgets; drop the old frame.
  if (_options.child) {
    _options.child->hide();
    _options.child->setParent(this);
  }
  // The actions sit in the old header or app bar. Without this move, deleting the frame would
  // delete them too and leave dangling pointers in _options.
  for (QWidget* action : _options.actions) action->setParent(this);
  delete _frame;
  // The accessors hand these pointers out and the setters test them, so they must be cleared
  // before the new frame sets its own subset.
  _frame = nullptr;
  _header = nullptr;
  _footer = nullptr;
  _submit = nullptr;
  _back = nullptr;
  _presentation = presentation;
  _built = true;
  _frame = presentation == ResponsiveFormModalPresentation::dialog ? buildDialogFrame() : buildScreenFrame();
  layout()->addWidget(_frame);
  // A child added to a parent that is already visible stays hidden until it is shown.
  _frame->show();
  // Undoes the explicit hide() above, which would otherwise keep the form invisible inside its new
  // holder.
  if (_options.child) _options.child->show();
  // Brings the new page button to the stored busy state; a form that was saving during the switch
  // goes on showing it.
  setBusy(_options.busy);
  // The two frames differ in size, so the route has to lay itself out again.
  if (auto* route = OverlayRoute::of(this)) route->relayout();
}

// Puts the child into a fresh holder, which becomes its parent through the layout. The card has
// its own padding of 16, while contentPadding applies to the plain holder. The object name has to
// match the selector in the style sheet below, or the card loses its background and border.
QWidget* ResponsiveFormModalScaffold::wrapChild(bool card) {
  auto* holder = new QWidget();
  holder->setObjectName(card ? QStringLiteral("form_modal_card") : QStringLiteral("form_modal_content"));
  auto* layout = new QVBoxLayout(holder);
  layout->setSpacing(0);
  if (card) {
    layout->setContentsMargins(16, 16, 16, 16);
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("#form_modal_card { background: %1; border: 1px solid %2; border-radius: 14px; }")
                              .arg(overlay::css(overlay::surface()), overlay::css(overlay::border())));
    // A faint shadow, alpha 0x14 or 20 of 255, lifts the card in the light theme; in the dark
    // theme the border alone marks it.
    if (!overlay::isDark()) {
      auto* shadow = new QGraphicsDropShadowEffect(holder);
      shadow->setColor(QColor(0x0D, 0x1B, 0x2A, 0x14));
      shadow->setOffset(0, 8);
      shadow->setBlurRadius(16);
      holder->setGraphicsEffect(shadow);
    }
  } else {
    layout->setContentsMargins(_options.contentPadding);
  }
  if (_options.child) layout->addWidget(_options.child);
  return holder;
}

QWidget* ResponsiveFormModalScaffold::buildDialogFrame() {
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("form_modal_dialog_frame"));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new DialogHeader(_options.icon, _options.title, _options.subtitle, std::nullopt,
                             [this] {
                               if (!_options.busy) closeRouteOf(this);
                             },
                             _options.actions, frame);
  column->addWidget(_header);
  column->addWidget(makeDividerLine(frame, QStringLiteral("form_modal_divider")));
  QWidget* content = wrapChild(false);
  if (_options.scrollable) {
    auto* area = new FitScrollArea(content, frame);
    // A Tab stop of its own (the arrows scroll a long form): named as the form.
    area->setAccessibleName(_options.title);
    // The stretch gives spare height to the form, so the header and footer keep their own heights.
    column->addWidget(area, 1);
  } else {
    content->setParent(frame);
    column->addWidget(content, 1);
  }
  // The builder runs again with every rebuild and its widget is deleted with the frame, so it has
  // to return a new widget each time.
  if (_options.footerBuilder) {
    column->addWidget(_options.footerBuilder(this, kit::radius));
  } else {
    DialogFooterOptions footer;
    footer.busy = _options.busy;
    footer.primaryLabel = _options.submitLabel;
    footer.secondaryLabel = QStringLiteral("Cancel");
    footer.buttonHeight = 40;
    footer.onPrimary = _options.onSubmit;
    footer.bottomRadius = kit::radius;
    _footer = new DialogFooter(footer, frame);
    column->addWidget(_footer);
  }
  return frame;
}

QWidget* ResponsiveFormModalScaffold::buildScreenFrame() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("form_modal_screen_frame"));
  frame->setAutoFillBackground(true);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, overlay::page());
  frame->setPalette(pal);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QFrame(frame);
  bar->setObjectName(QStringLiteral("form_modal_app_bar"));
  bar->setFixedHeight(56);
  bar->setAutoFillBackground(true);
  QPalette barPal = bar->palette();
  barPal.setColor(QPalette::Window, overlay::surface());
  bar->setPalette(barPal);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);
  auto* back = new QToolButton(bar);
  back->setObjectName(QStringLiteral("app_back_button"));
  back->setAccessibleName(QStringLiteral("Back"));
  back->setToolTip(QStringLiteral("Back"));
  back->setIcon(AppIcons::icon(AppIcon::arrowBack, primary));
  back->setIconSize(QSize(24, 24));
  back->setFixedSize(48, 48);
  back->setAutoRaise(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 24px; }"
                                     "QToolButton:hover { background: %1; }")
                          .arg(overlay::css(ColorsConfig::withAlpha(primary, 0.08))));
  connect(back, &QToolButton::clicked, this, [this] {
    if (!_options.busy) closeRouteOf(this);
  });
  _back = back;
  row->addWidget(back);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(0);
  auto* title = new LineElidedLabel(_options.title, bar);
  title->setObjectName(QStringLiteral("form_modal_title"));
  kit::markOverlayTitle(title);
  title->setPixelSize(18, 700);
  title->setColor(primary);
  // Measured from the label's font, so it must follow setPixelSize(); the height would otherwise
  // belong to the default font.
  title->setFixedHeight(QFontMetrics(title->font()).height());
  // Equal stretches above and below centre the title in the bar, alone or together with a
  // subtitle. A subtitle of blanks counts as none.
  titles->addStretch(1);
  titles->addWidget(title);
  if (_options.subtitle && !_options.subtitle->trimmed().isEmpty()) {
    auto* sub = new LineElidedLabel(_options.subtitle->trimmed(), bar);
    sub->setObjectName(QStringLiteral("form_modal_subtitle"));
    sub->setPixelSize(12);
    sub->setColor(ColorsConfig::withAlpha(primary, 0.75));
    sub->setFixedHeight(QFontMetrics(sub->font()).height());
    titles->addWidget(sub);
  }
  titles->addStretch(1);
  row->addSpacing(4);
  row->addLayout(titles, 1);
  for (QWidget* action : _options.actions) {
    action->setParent(bar);
    row->addWidget(action);
  }
  column->addWidget(bar);

  if (_options.scrollable) {
    auto* list = new QWidget();
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(16, 16, 16, 16);
    listLayout->addWidget(wrapChild(true));
    // Takes the height left under a short form, so the card keeps its natural height at the top.
    listLayout->addStretch(1);
    auto* scroll = new QScrollArea(frame);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget(), which turns auto-fill on for the widget it is given. With both
    // fills off, the frame's page colour shows around the card.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
  } else {
    QWidget* content = wrapChild(false);
    content->setParent(frame);
    column->addWidget(content, 1);
  }

  if (_options.footerBuilder) {
    column->addWidget(_options.footerBuilder(this, 0));
  } else {
    auto* bottom = new QFrame(frame);
    bottom->setObjectName(QStringLiteral("form_modal_bottom_bar"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("#form_modal_bottom_bar { background: %1; border-top: 1px solid %2; }")
                              .arg(overlay::css(overlay::surface()), overlay::css(overlay::border())));
    auto* h = new QHBoxLayout(bottom);
    h->setContentsMargins(16, 12, 16, 12);
    PrimaryButton::Action action;
    // An empty action marks the button as having nothing to do, which setBusy() reads through
    // hasAction(). The lambda looks at _options again on each press, so a press while busy does
    // nothing.
    if (_options.onSubmit) {
      action = [this] {
        if (!_options.busy && _options.onSubmit) _options.onSubmit();
      };
    }
    auto* submit = new PrimaryButton(_options.submitLabel, action, bottom);
    submit->setSemanticsIdentifier(QStringLiteral("form_submit"));
    kit::setDefaultAction(submit);
    submit->setButtonHeight(44);
    submit->setButtonWidth(AppButtonMetrics::fillWidth);
    submit->setElevation(0.5);
    h->addWidget(submit);
    _submit = submit;
    column->addWidget(bottom);
    OverlayHost::registerActionBar(bottom);
  }
  return frame;
}

}  // namespace tavoro
