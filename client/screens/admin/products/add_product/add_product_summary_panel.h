#pragma once
// The wizard's read-only summary beside the step on wide desktop layouts: the product as the
// steps have filled it in so far (identity, details, specifications, variant type, first
// variant). It rebuilds whenever the model notifies.
#include <QFrame>
#include <QPointer>

class QScrollArea;

namespace tavoro {

class AddProductSummaryModel;

class AddProductSummaryPanel : public QFrame {
  Q_OBJECT
 public:
  explicit AddProductSummaryPanel(AddProductSummaryModel* model, QWidget* parent = nullptr);

  // The scrolled column as built last.
  QWidget* content() const { return _content; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Rebuilds now when shown, else when next shown.
  void _onChanged();
  void _rebuild();

  QPointer<AddProductSummaryModel> _model;
  QScrollArea* _scroll = nullptr;
  QWidget* _content = nullptr;
  bool _stale = false;
};

}  // namespace tavoro
