/*
 * Builds the card that shows where a member's QR e-mail stands, and the phone row that swaps that
 * card for a loading skeleton. apply() reduces a customer to a CustomerMemberQrState, and
 * _render() makes the pill and the body again from that state, the colours and the sample flag.
 * The row keeps the real card while the skeleton shows, so data can reach it in the meantime.
 * heightChanged tells the owner of the row to measure it again.
 */
#include "screens/admin/customers/customer_details/widgets/customer_member_qr_card.h"

#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The skeleton's member: an e-mail on file, the QR sent.
Customer customerQrPlaceholder() {
  Customer customer;
  customer.email = QStringLiteral("member@example.com");
  customer.memberQrEmailSent = true;
  return customer;
}

}  // namespace

CustomerMemberQrCard::CustomerMemberQrCard(const QColor& text, const QColor& secondary, const QMargins& margin,
                                           QWidget* parent)
    : QWidget(parent), _text(text), _secondary(secondary) {
  setObjectName(QStringLiteral("customer_member_qr_card"));
  // The section card gets its trailing widget once, here, so this slot stays for good and
  // _render() only swaps the pill inside it.
  _pillSlot = new QWidget();
  _pillSlot->setObjectName(QStringLiteral("customer_member_qr_pill_slot"));
  (new QHBoxLayout(_pillSlot))->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget();
  _body = new QVBoxLayout(body);
  _body->setContentsMargins(0, 4, 0, 6);
  _body->setSpacing(0);
  _card = new SectionCard(body, SectionCardOptions{.title = QStringLiteral("QR Code"), .margin = margin,
                                                   .trailing = _pillSlot});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_card);
  // Maximum keeps the card from growing beyond its size hint when the surrounding layout has
  // height to spare.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The state without a customer, rendered at once so that the card is complete before the first
  // apply().
  _state = customerMemberQrState(nullptr);
  _render();
}

void CustomerMemberQrCard::apply(const Customer* customer) {
  const CustomerMemberQrState state = customerMemberQrState(customer);
  // A customer with an equal state keeps the present widgets, so a reload with the same data
  // rebuilds nothing.
  if (state == _state && (_pill || _pillSample)) return;
  _state = state;
  _render();
}

void CustomerMemberQrCard::setColors(const QColor& text, const QColor& secondary) {
  _text = text;
  _secondary = secondary;
  _render();
}

void CustomerMemberQrCard::setSkeletonSample(bool sample) {
  if (sample == _sample) return;
  _sample = sample;
  _render();
}

void CustomerMemberQrCard::_render() {
  // deleteLater() removes the old widgets only once control is back in the event loop. Clearing
  // the pointers at once keeps the accessors from handing out a widget that is about to go.
  if (_pill) _pill->deleteLater();
  if (_pillSample) _pillSample->deleteLater();
  _pill = nullptr;
  _pillSample = nullptr;
  if (_sample) {
    _pillSample = new QLabel(_state.label);
    _pillSample->setFont(StatusPill::labelFontFor(StatusPillSize::regular));
    _pillSample->setContentsMargins(StatusPill::paddingFor(StatusPillSize::regular));
    _pillSlot->layout()->addWidget(_pillSample);
  } else {
    _pill = new StatusPill(_state.label, _state.tone, StatusPillSize::regular);
    _pill->setObjectName(QStringLiteral("customer_member_qr_pill"));
    _pillSlot->layout()->addWidget(_pill);
  }

  if (_email) _email->deleteLater();
  if (_hint) _hint->deleteLater();
  _email = nullptr;
  _hint = nullptr;
  if (!_state.email.isEmpty()) {
    _email = new CustomerDetailRow(QStringLiteral("Email"), _state.email, _text, _secondary);
    _email->setObjectName(QStringLiteral("customer_member_qr_email"));
    _body->addWidget(_email);
  } else {
    _hint = new QLabel(kCustomerMemberQrHint);
    _hint->setObjectName(QStringLiteral("customer_member_qr_hint"));
    _hint->setWordWrap(true);
    _hint->setFont(kitFont(13, QFont::Normal));
    _hint->setContentsMargins(16, 10, 16, 10);
    _hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The colour is written into the style sheet here, so a new secondary colour reaches the hint
    // only through another _render().
    _hint->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(_secondary.name()));
    _body->addWidget(_hint);
  }
  updateGeometry();
}

// ---- the phone row ------------------------------------------------------------------------------

CustomerMemberQrRow::CustomerMemberQrRow(const QColor& text, const QColor& secondary, const QMargins& margin,
                                         QWidget* parent)
    : QWidget(parent), _text(text), _secondary(secondary), _margin(margin) {
  setObjectName(QStringLiteral("customer_member_qr_row"));
  setAttribute(Qt::WA_TranslucentBackground);
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  _card = new CustomerMemberQrCard(text, secondary, margin);
  _column->addWidget(_card);
}

void CustomerMemberQrRow::setSkeleton(bool skeleton) {
  // A new row starts with the flag off, so setSkeleton(false) on it does nothing and emits
  // nothing.
  if (skeleton == _showsSkeleton) return;
  _showsSkeleton = skeleton;
  // Made the first time it is needed, then kept hidden for the next load until setColors() drops
  // it.
  if (skeleton && !_skeleton) {
    auto* sample = new CustomerMemberQrCard(_text, _secondary, _margin);
    sample->setObjectName(QString());  // not the card automation addresses
    const Customer placeholder = customerQrPlaceholder();
    sample->apply(&placeholder);
    sample->setSkeletonSample(true);
    _skeleton = new SkeletonPlaceholder(sample);
    _skeleton->setObjectName(QStringLiteral("customer_member_qr_skeleton"));
    _column->addWidget(_skeleton);
  }
  // A layout leaves hidden widgets out of its size, so with one of the two hidden the row is as
  // tall as the other.
  _card->setVisible(!skeleton);
  if (_skeleton) _skeleton->setVisible(skeleton);
  updateGeometry();
  emit heightChanged();
}

void CustomerMemberQrRow::setColors(const QColor& text, const QColor& secondary) {
  _text = text;
  _secondary = secondary;
  _card->setColors(text, secondary);
  if (_skeleton) {
    // Made again in the new colours the next time it shows.
    const bool shown = _showsSkeleton;
    _skeleton->deleteLater();
    _skeleton = nullptr;
    // Without this reset, setSkeleton(true) would return early and no new skeleton would be made.
    _showsSkeleton = false;
    if (shown) setSkeleton(true);
  }
  emit heightChanged();
}

void CustomerMemberQrRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A wrapped hint changes the height with the width.
  _noteWantedHeight(event->size().width(), event->size().height());
}

bool CustomerMemberQrRow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // A card laid out anew (new colours, another customer) may want another height at the same
  // width: only its layout says so, after the change that asked for it.
  if (event->type() == QEvent::LayoutRequest) _noteWantedHeight(width(), height());
  return handled;
}

// Emits once per new wanted height. If the row is 180 high and comes to want 196, 196 is
// remembered and the signal goes out; when the owner then resizes the row to 196, the wanted
// height equals the remembered one and the exchange ends.
void CustomerMemberQrRow::_noteWantedHeight(int width, int current) {
  // The word-wrapped hint makes the height depend on the width, which the plain size hint does not
  // take into account.
  const int wanted = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
  if (wanted == _lastHeight) return;
  _lastHeight = wanted;
  if (wanted != current) emit heightChanged();
}

}  // namespace tavoro
