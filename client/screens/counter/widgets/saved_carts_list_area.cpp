/*
 * Draws the saved carts as a scrollable column and runs the two row actions. setState stores the
 * data and calls rebuild, which throws the whole column away and makes a new one through makeRow,
 * so no row is ever updated in place. A click starts resumeCart or deleteCart as a detached
 * coroutine, and both share the _busy flag, so one action at a time runs across all rows. The
 * coroutines can outlive the widget, so they look at a QPointer to it after each wait before
 * touching a member.
 */
#include "screens/counter/widgets/saved_carts_list_area.h"

#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/counter/saved_cart_texts.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/status_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The format is fixed to plain text because cart and cashier names are free text: a name such as
// "<b>Ann</b>" is shown as typed instead of being read as rich text.
QLabel* savedCartLabel(const QString& text, int px, int weight, const QColor& color, bool selectable,
                       QWidget* parent, const QString& name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The button has an icon and no text, so the tip doubles as the accessible name for screen
// readers. The radius of 18 is half the fixed 36 pixel side, which makes the hover background a
// circle; it is the icon's own colour at 12 % opacity.
QToolButton* savedCartButton(AppIcon icon, const QColor& color, const QString& tip, QWidget* parent,
                             const QString& name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setIcon(AppIcons::icon(icon, color));
  button->setIconSize(QSize(20, 20));
  button->setFixedSize(36, 36);
  button->setAutoRaise(true);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(overlay::css(ColorsConfig::withAlpha(color, 0.12))));
  return button;
}

}  // namespace

SavedCartsListArea::SavedCartsListArea(SavedCartsActions actions, bool desktop, QWidget* parent)
    : QWidget(parent), _actions(std::move(actions)), _desktop(desktop) {
  setObjectName(QStringLiteral("saved_carts_list"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("saved_carts_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rows sit on the sheet's or the panel's surface.
  _scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#saved_carts_content"
                                        " { background: transparent; }"));
  layout->addWidget(_scroll);
  // With _loading false and no carts yet, this first build shows "No saved carts" until setState
  // is called. Its contentChanged reaches nobody, as nothing can be connected before the
  // constructor returns.
  rebuild();
}

void SavedCartsListArea::setState(bool loading, QList<SavedCartSummary> carts) {
  _loading = loading;
  _carts = std::move(carts);
  rebuild();
}

// Measures the content widget and not the scroll area, whose own hint does not follow the full
// height of the rows.
int SavedCartsListArea::contentHeightHint() const {
  return _content ? _content->sizeHint().height() : 0;
}

// Builds the new column completely before it replaces the old one. The order at the end matters:
// the content is installed and _content is set before contentChanged goes out, because listeners
// answer by reading contentHeightHint.
void SavedCartsListArea::rebuild() {
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("saved_carts_content"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The spinner needs both conditions: a refresh with rows already present keeps showing them, and
  // a finished load without carts falls through to the empty text.
  if (_loading && _carts.isEmpty()) {
    column->setContentsMargins(0, 32, 0, 32);
    auto* spinner = new FieldSpinner(28, content);
    spinner->setObjectName(QStringLiteral("saved_carts_loading"));
    spinner->setFixedSize(28, 28);
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (_carts.isEmpty()) {
    column->setContentsMargins(16, 32, 16, 32);
    column->setSpacing(10);
    auto* icon = new AppIconView(AppIcon::tray, 40, content);
    icon->setObjectName(QStringLiteral("saved_carts_empty_icon"));
    icon->setColor(overlay::muted());
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = savedCartLabel(QStringLiteral("No saved carts"), 14, 500, overlay::muted(), false, content,
                                QStringLiteral("saved_carts_empty"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
  } else {
    for (int i = 0; i < _carts.size(); ++i) {
      // Dividers stand between rows only: three carts get dividers 1 and 2, and none above the
      // first row or below the last.
      if (i > 0) column->addWidget(makeDividerLine(content, QStringLiteral("saved_cart_divider_%1").arg(i)));
      column->addWidget(makeRow(_carts.at(i), content));
    }
  }
  // The scroll area stretches the content to its viewport, so this takes up the spare height and
  // keeps a short list at the top.
  column->addStretch(1);
  // The previous rows go on the next turn: a rebuild may start inside one of their clicks.
  if (QWidget* previous = _scroll->takeWidget()) {
    previous->hide();
    previous->setParent(nullptr);
    previous->deleteLater();
  }
  _scroll->setWidget(content);
  _content = content;
  updateGeometry();
  emit contentChanged();
}

// A pending cart gets the resume and delete buttons, an active one gets a pill, and a cart in
// another state shows its texts alone. Object names carry the cart id, so they stay tied to the
// cart when the order changes.
QWidget* SavedCartsListArea::makeRow(const SavedCartSummary& cart, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("saved_cart_row_%1").arg(cart.id));
  auto* line = new QHBoxLayout(row);
  // The right margin is 8 and the left 16 because the buttons bring padding of their own. The pill
  // adds 8 more further down, so it ends 16 from the edge, like the texts on the left.
  line->setContentsMargins(16, 10, 8, 10);
  line->setSpacing(8);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* title = savedCartLabel(saved_cart_texts::title(cart.name, cart.status), 15, 600, overlay::text(), _desktop,
                               row, QStringLiteral("saved_cart_title"));
  auto* subtitle = savedCartLabel(
      saved_cart_texts::subtitle(cart.cashierName, cart.status, cart.itemCount, cart.updatedAt), 12, 400,
      overlay::muted(), _desktop, row, QStringLiteral("saved_cart_subtitle"));
  subtitle->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  line->addLayout(texts, 1);

  if (cart.isPending()) {
    auto* resume = savedCartButton(AppIcon::outbox, ColorsConfig::dynamicPrimary(),
                                   QStringLiteral("Resume"), row, QStringLiteral("saved_cart_resume_%1").arg(cart.id));
    auto* remove = savedCartButton(AppIcon::deleteBin, StatusPalette::foreground(StatusTone::danger),
                                   QStringLiteral("Delete"), row, QStringLiteral("saved_cart_delete_%1").arg(cart.id));
    // The id is captured by value: `cart` refers to an element of _carts, which setState may
    // replace while the row still exists. A slot cannot await, so the task is handed to
    // runDetached with a text naming the action.
    connect(resume, &QToolButton::clicked, this,
            [this, id = cart.id] { runDetached(resumeCart(id), QStringLiteral("resuming a saved cart")); });
    connect(remove, &QToolButton::clicked, this,
            [this, id = cart.id] { runDetached(deleteCart(id), QStringLiteral("deleting a saved cart")); });
    line->addWidget(resume, 0, Qt::AlignVCenter);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    if (_desktop) {
      NonSelectable::apply(resume);
      NonSelectable::apply(remove);
    }
  } else if (cart.isActive()) {
    auto* pill = new StatusPill(QStringLiteral("Active"), StatusTone::success, StatusPillSize::compact, false,
                                std::nullopt, row);
    pill->setObjectName(QStringLiteral("saved_cart_active_%1").arg(cart.id));
    line->addWidget(pill, 0, Qt::AlignVCenter);
    line->addSpacing(8);  // the buttons' own padding, for the pill
  }
  return row;
}

// The id is taken by value so that the coroutine frame owns it across the wait. The call ends
// quietly when another action is running or no callback was given.
QCoro::Task<void> SavedCartsListArea::resumeCart(QString cartId) {
  QPointer<SavedCartsListArea> self{this};
  if (_busy || !_actions.resume) co_return;
  _busy = true;
  // The copy lives in the coroutine frame. If this widget is deleted during the wait, _actions
  // goes with it, but the running callback's captures stay alive.
  const SavedCartAction resume = _actions.resume;
  bool done = false;
  try {
    done = co_await resume(cartId);
  } catch (...) {
    // The flag is released before the exception travels on; otherwise one failed call would block
    // every row for good.
    if (self) self->_busy = false;
    throw;
  }
  if (!self) co_return;
  _busy = false;
  // Emitted last, after _busy is cleared, since the views close themselves on this signal. A false
  // answer emits nothing and leaves the list open.
  if (done) emit resumed();
}

QCoro::Task<void> SavedCartsListArea::deleteCart(QString cartId) {
  QPointer<SavedCartsListArea> self{this};
  if (_busy || !_actions.remove) co_return;
  // Set before the dialog opens, so a second click cannot open another dialog or start a resume
  // behind it.
  _busy = true;
  const std::optional<bool> confirmed =
      co_await showWarningDialog(this, QStringLiteral("Delete cart"), QStringLiteral("Remove this saved cart?"));
  if (!self) co_return;
  // A dialog that closes without an answer yields no value, and that counts as a refusal.
  if (!confirmed.value_or(false)) {
    _busy = false;
    co_return;
  }
  const SavedCartAction remove = _actions.remove;
  try {
    // The answer is not used and no row is taken out here: the list changes when setState delivers
    // new carts.
    co_await remove(cartId);
  } catch (...) {
    if (self) self->_busy = false;
    throw;
  }
  if (!self) co_return;
  _busy = false;
}

}  // namespace tavoro
