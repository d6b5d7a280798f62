#pragma once
// The page that registers warranty items for one sales order ("/pos/warranties/registrations/new"
// with "orderId"): its own header (close, the order's reference, its status pill), the order's
// summary beside the registration card (phones: one column), the eligible lines painted over a
// model with their coverage, and "Register". Closes with true after a registration, else false.
#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/create_registration/create_warranty_from_order_controller.h"
#include "shared/models/order_models.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {


// The eligible lines: name, captions (the variant, "SN: …"), quantity and the coverage lines (at
// most two names, "None" when nothing is chosen).
class RegistrationLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { captionsRole = Qt::UserRole + 1, quantityRole, coverageRole };

  void setLines(std::vector<OrderItem> lines, QList<QStringList> coverage);
  void setCoverage(int row, const QStringList& names);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<OrderItem> _lines;
  QList<QStringList> _coverage;
};

// One painted row: item (4 parts), quantity (56 px), coverage (5 parts).
class RegistrationLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int qtyWidth = 56;
  static QRect coverageRect(const QRect& row);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The summary's order lines, painted: title (struck through with "RETURNED" for a returned line),
// variant, "SN: …", "x<qty> · <unit price>" and the line total on the right.
class OrderSummaryLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  void setLines(std::vector<OrderItem> lines);
  const OrderItem& lineAt(int row) const { return _lines.at(std::size_t(row)); }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<OrderItem> _lines;
};

class OrderSummaryLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A list as tall as its rows: the column around it scrolls.
class RegistrationFitList : public QListView {
  Q_OBJECT
 public:
  explicit RegistrationFitList(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  void refit();
};

class CreateWarrantyFromOrderScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CreateWarrantyFromOrderScreen(QString orderId, QWidget* parent = nullptr);

  CreateWarrantyFromOrderController* controller() const { return _ctrl; }
  QLabel* titleLabel() const { return _title; }
  QString pillText() const;
  RegistrationFitList* lineList() const { return _lines; }
  RegistrationLineModel* lineModel() const { return _lineModel; }
  OrderSummaryLineModel* summaryModel() const { return _summaryModel; }
  PrimaryButton* registerButton() const { return _register; }
  bool isPhoneLayout() const { return _phone; }
  // The coverage field of the line last opened (null before any).
  EditInPlaceMultiSelectField* coverageField() const { return _field; }

  // Opens the coverage popover of eligible line `row`.
  void openCoverage(int row);
  void close(bool result);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void sync();
  void rebuildBody();
  // Only the registration card again (the policies changed state); the summary stays.
  void rebuildCard();
  QWidget* buildSummary();
  QWidget* buildCard();
  QCoro::Task<void> runSubmit();
  QStringList coverageNames(int row) const;

  CreateWarrantyFromOrderController* _ctrl = nullptr;
  bool _started = false;
  bool _phone = false;
  int _phase = -1;  // what the body shows: 0 loading, 1 failed, 2 the order
  int _policyPhase = -1;

  QLabel* _title = nullptr;
  QPointer<DatatableStatusPill> _pill;
  QWidget* _header = nullptr;
  QVBoxLayout* _root = nullptr;
  QPointer<QWidget> _body;
  QPointer<QWidget> _card;
  QPointer<QVBoxLayout> _cardSlot;
  QPointer<QWidget> _closeButton;
  QPointer<OutlineButton> _cancel;
  QPointer<PrimaryButton> _register;
  QPointer<QLabel> _countLabel;
  QPointer<RegistrationFitList> _lines;
  QPointer<RegistrationLineModel> _lineModel;
  QPointer<OrderSummaryLineModel> _summaryModel;
  QPointer<EditInPlaceMultiSelectField> _field;
  int _fieldRow = -1;
};

}  // namespace tavoro
