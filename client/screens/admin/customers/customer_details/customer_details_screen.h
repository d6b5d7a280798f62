#pragma once
// The route page "CustomerDetailsScreen" ("/pos/customers/<id>?name=…"): the customer's details
// view for that id, titled with the query's name until the customer has loaded.
#include <QWidget>

#include <optional>

namespace tavoro {

class CustomerDetailsView;

class CustomerDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  CustomerDetailsScreen(QString customerId, std::optional<QString> name, QWidget* parent = nullptr);

  CustomerDetailsView* view() const { return _view; }

 private:
  CustomerDetailsView* _view;
};

}  // namespace tavoro
