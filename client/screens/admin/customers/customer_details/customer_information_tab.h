#pragma once
// The Information tab of a customer's details page. Four states: the skeleton while the first
// load runs, the load's error with "Retry", the customer's cards under pull-to-refresh, and
// "Customer not found". A refresh of a shown customer keeps the cards.
//
// The cards: "Basic Information" (code, the name edited in place, the company; an Active or
// Inactive pill), "Contact Information" (e-mail, phone and address edited in place), "Orvel" for a
// linked marketplace profile, "Order Summary", "Notes" (edited in place) and the two timestamps.
// Each edit sends one one-key change through the controller; every editor is off while a change
// runs, and a failed change leaves its editor open with the typed text. With desktop chrome the
// profile card stands beside the cards (from 820 px of tab width, 300 px wide) or above them
// (320 px, centred).
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "widgets/shared/skeleton_placeholder.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class CustomerDetailsController;
class EditInPlaceDialogField;
class LabeledDetailRow;
class PullToRefresh;
class SectionCard;

struct CustomerInformationColors {
  QColor primary;
  QColor text;
  QColor secondary;
};

// The square picture of the profile card: the marketplace avatar covering the rounded box once it
// has arrived, else the initials (or a person icon without any) on the primary tint.
class CustomerProfilePicture : public QWidget, public SkeletonTextSource {
  Q_OBJECT
 public:
  explicit CustomerProfilePicture(QWidget* parent = nullptr);

  // The initials are a text of the loading skeleton.
  QList<QRectF> skeletonTextRects() const override;
  void setSkeletonTextsHidden(bool hidden) override;

  // An address other than the one shown starts its download; the fallback shows meanwhile.
  void setPicture(const QString& initials, const std::optional<QString>& avatarUrl);
  void setPrimary(const QColor& primary);
  void setSide(int side);
  const QString& initials() const { return _initials; }
  bool showsImage() const { return !_image.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont initialsFont() const;

  QString _initials;
  QString _url;
  QImage _image;
  QColor _primary;
  bool _textHidden = false;
};

// The profile card (no title): the picture, the name, the code and the photo's caption.
class CustomerProfileCard : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerProfileCard(QWidget* parent = nullptr);

  void apply(const Customer& customer, const CustomerInformationColors& colors);
  // The card's width (300 beside the cards, 320 above them).
  void setCardWidth(int width);
  CustomerProfilePicture* picture() const { return _picture; }
  QLabel* nameLabel() const { return _name; }
  QLabel* codeLabel() const { return _code; }
  QLabel* captionLabel() const { return _caption; }

 private:
  CustomerProfilePicture* _picture;
  QLabel* _name;
  QLabel* _code;
  QLabel* _caption;
};

// The cards of one customer. Built once and kept: a changed customer or busy flag updates the
// rows in place, so an editor that is open or saving survives the page's changes.
class CustomerInformationCards : public QWidget {
  Q_OBJECT
 public:
  // Sends a one-key change; none: the editors stay off (the skeleton's sample).
  using PatchField = std::function<QCoro::Task<void>(Json body)>;

  CustomerInformationCards(const CustomerInformationColors& colors, bool desktop, PatchField patch,
                           QWidget* parent = nullptr);

  void apply(const Customer& customer, bool saving);
  // Desktop chrome: the profile card shows.
  void setDesktop(bool desktop);
  // Wide: the profile card beside the cards, else above them.
  void setWide(bool wide);
  bool isWide() const { return _wide; }

  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceDialogField* emailField() const { return _email; }
  EditInPlaceDialogField* phoneField() const { return _phone; }
  EditInPlaceDialogField* addressField() const { return _address; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  QList<EditInPlaceDialogField*> fields() const { return {_name, _email, _phone, _address, _notes}; }
  LabeledDetailRow* codeRow() const { return _codeRow; }
  LabeledDetailRow* companyRow() const { return _companyRow; }
  LabeledDetailRow* totalOrdersRow() const { return _totalOrdersRow; }
  LabeledDetailRow* totalSpentRow() const { return _totalSpentRow; }
  LabeledDetailRow* createdRow() const { return _createdRow; }
  LabeledDetailRow* updatedRow() const { return _updatedRow; }
  // Null without a marketplace profile.
  SectionCard* orvelCard() const { return _orvelCard; }
  CustomerProfileCard* profileCard() const { return _profile; }
  QWidget* statusPill() const { return _statusPill; }

  // One edited field: its key, editor title, empty text, input kind, lines and check.
  struct FieldSetup;

 private:
  void _applyField(EditInPlaceDialogField* field, const FieldSetup& setup, const Customer& customer, bool enabled);
  void _applyOrvel(const Customer& customer);
  void _arrange();

  CustomerInformationColors _colors;
  bool _desktop;
  bool _wide = true;
  PatchField _patch;
  std::optional<Customer> _customer;
  QBoxLayout* _outer = nullptr;
  CustomerProfileCard* _profile = nullptr;
  QWidget* _column = nullptr;
  QWidget* _pillHost = nullptr;
  QWidget* _statusPill = nullptr;
  QString _shownPill;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceDialogField* _email = nullptr;
  EditInPlaceDialogField* _phone = nullptr;
  EditInPlaceDialogField* _address = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  LabeledDetailRow* _codeRow = nullptr;
  LabeledDetailRow* _companyRow = nullptr;
  LabeledDetailRow* _totalOrdersRow = nullptr;
  LabeledDetailRow* _totalSpentRow = nullptr;
  LabeledDetailRow* _createdRow = nullptr;
  LabeledDetailRow* _updatedRow = nullptr;
  QWidget* _orvelSlot = nullptr;
  SectionCard* _orvelCard = nullptr;
  QString _shownOrvel;
  QHash<EditInPlaceDialogField*, QString> _shownFields;
};

class CustomerInformationTab : public QWidget {
  Q_OBJECT
 public:
  enum class State { skeleton, error, cards, notFound };

  CustomerInformationTab(CustomerDetailsController* controller, const QColor& primary, const QColor& text,
                         const QColor& secondary, bool desktop, QWidget* parent = nullptr);

  State state() const { return _state; }
  // Makes the shown state again in the new colours.
  void setColors(const QColor& primary, const QColor& text, const QColor& secondary);
  // Null until a customer was shown.
  CustomerInformationCards* cards() const { return _cards; }
  QScrollArea* cardsArea() const { return _cardsArea; }
  PullToRefresh* pullToRefresh() const { return _pull; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _scheduleSync();
  void _sync();
  void _fitWidth();
  QCoro::Task<void> _refresh();
  QCoro::Task<void> _patch(Json body);

  QPointer<CustomerDetailsController> _controller;
  CustomerInformationColors _colors;
  bool _desktop;
  State _state = State::notFound;
  QStackedWidget* _stack = nullptr;
  QWidget* _skeletonPage = nullptr;
  CustomerInformationCards* _skeletonCards = nullptr;
  QWidget* _errorPage = nullptr;
  QString _shownError;
  QWidget* _notFoundPage = nullptr;
  QScrollArea* _cardsArea = nullptr;
  CustomerInformationCards* _cards = nullptr;
  PullToRefresh* _pull = nullptr;
  int _customerChanges = 0;
  bool _syncQueued = false;
};

}  // namespace tavoro
