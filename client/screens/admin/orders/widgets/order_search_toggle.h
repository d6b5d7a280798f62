#pragma once
// The phone search of the order lists (orders and kitchen): the app bar's title that turns into a
// read-only search field, and the toggle button before the other actions. While closed the
// button opens the keyword search page ("Search by reference...") over the current text; a
// keyword it returns opens the field and searches at once; a cancelled page changes nothing.
// While open the button (a close mark then) and the field's clear mark close the search and load
// everything again; a tap on the field opens the page again. Objects are named "<name>_search_button",
// "<name>_search_field" and "<name>_search_clear".
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CompactIconButton;
class ListSearchTitle;
class OrdersController;

class OrderSearchToggle : public QObject {
  Q_OBJECT
 public:
  static inline const QString hint = QStringLiteral("Search by reference...");

  // `title` (the page's title block) becomes the search title's first page.
  OrderSearchToggle(OrdersController* controller, QWidget* title, const QString& name, QWidget* context);

  ListSearchTitle* title() const { return _title; }
  CompactIconButton* button() const { return _button; }
  bool isOpen() const { return _open; }

  void toggle();
  QCoro::Task<void> open();
  void close();
  // Shows the controller's search text (a search kept from the other presentation opens it).
  void sync();

 private:
  QPointer<OrdersController> _controller;
  QPointer<QWidget> _context;
  ListSearchTitle* _title;
  CompactIconButton* _button;
  bool _open = false;
  bool _pageShown = false;
};

}  // namespace tavoro
