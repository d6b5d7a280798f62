// The small spinning ring of form fields (a select's box and menu, a picker box while loading),
// in the mode's primary colour with a 2 px stroke.
#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tavoro {

class FieldSpinner : public QWidget {
 public:
  explicit FieldSpinner(int diameter, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QVariantAnimation* _spin;
};

}  // namespace tavoro
