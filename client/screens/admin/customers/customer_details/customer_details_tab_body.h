#pragma once
// The plain body of a customer's details tab whose content is still to come: the tab's title at
// the top of an empty page.
#include <QString>
#include <QWidget>

class QLabel;

namespace tavoro {

class CustomerDetailsTabBody : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerDetailsTabBody(const QString& title, QWidget* parent = nullptr);
  QLabel* titleLabel() const { return _title; }

 private:
  QLabel* _title;
};

}  // namespace tavoro
