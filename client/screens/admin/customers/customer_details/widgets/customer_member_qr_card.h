#pragma once
// The "QR Code" card of a customer's Subscriptions tab: the member QR e-mail's state as a pill
// ("No email on file", "Sent via Email", "Not sent yet") and the e-mail it goes to, or the hint
// to add one. Without a loaded customer it shows the no-e-mail state.
//
// `CustomerMemberQrRow` is the card as the phone list's leading row: the card, or while the first
// page loads its skeleton (the card of a placeholder member), as tall as the one shown.
#include <QColor>
#include <QMargins>
#include <QWidget>

#include "screens/admin/customers/customer_details/customer_membership_rules.h"
#include "screens/admin/customers/widgets/customer_detail_row.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

class SectionCard;
class SkeletonPlaceholder;
class StatusPill;

class CustomerMemberQrCard : public QWidget {
  Q_OBJECT
 public:
  CustomerMemberQrCard(const QColor& text, const QColor& secondary, const QMargins& margin, QWidget* parent = nullptr);

  // None: the no-e-mail state.
  void apply(const Customer* customer);
  // The loading skeleton's sample: the pill's text as a plain label of the pill's font and
  // padding, so the skeleton draws a bone where the pill's text is.
  void setSkeletonSample(bool sample);
  void setColors(const QColor& text, const QColor& secondary);

  const CustomerMemberQrState& state() const { return _state; }
  SectionCard* card() const { return _card; }
  StatusPill* pill() const { return _pill; }
  // Shown with an e-mail.
  CustomerDetailRow* emailRow() const { return _email; }
  // Shown without one.
  QLabel* hintLabel() const { return _hint; }

 private:
  void _render();

  QColor _text;
  QColor _secondary;
  bool _sample = false;
  CustomerMemberQrState _state;
  SectionCard* _card = nullptr;
  QWidget* _pillSlot = nullptr;
  StatusPill* _pill = nullptr;
  QLabel* _pillSample = nullptr;
  QVBoxLayout* _body = nullptr;
  CustomerDetailRow* _email = nullptr;
  QLabel* _hint = nullptr;
};

class CustomerMemberQrRow : public QWidget {
  Q_OBJECT
 public:
  CustomerMemberQrRow(const QColor& text, const QColor& secondary, const QMargins& margin, QWidget* parent = nullptr);

  CustomerMemberQrCard* card() const { return _card; }
  SkeletonPlaceholder* skeleton() const { return _skeleton; }
  void setSkeleton(bool skeleton);
  bool showsSkeleton() const { return _showsSkeleton; }
  void setColors(const QColor& text, const QColor& secondary);

 signals:
  // The height the row needs may have changed.
  void heightChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QColor _text;
  QColor _secondary;
  QMargins _margin;
  QVBoxLayout* _column;
  CustomerMemberQrCard* _card;
  SkeletonPlaceholder* _skeleton = nullptr;
  bool _showsSkeleton = false;
  // Tells the list when the height wanted at `width` is not the `current` one any more.
  void _noteWantedHeight(int width, int current);
  int _lastHeight = -1;
};

}  // namespace tavoro
