// The app-bar search of a phone list page that keeps its own header: closed, or open with the
// keyword the full-screen keyword search page returned. Opening shows that page (one at a time)
// and searches for what it returns; closing empties the text and searches for everything again.
// The page's list controller searches through the function given. `attach` wires the app bar's
// search title and search button to it and keeps them showing its state.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CompactIconButton;
class ListSearchTitle;

class PhoneListSearch : public QObject {
  Q_OBJECT
 public:
  using Search = std::function<QCoro::Task<void>(QString keyword)>;

  // `hint` is the search page's title and hint; `what` names the flow in failure logs.
  PhoneListSearch(QWidget* page, QString hint, Search search, QString what);

  bool isOpen() const { return _open; }
  const QString& text() const { return _text; }

  // Closes an open search, else opens the search page.
  void toggle();
  QCoro::Task<void> open();

  // A tap on the title's field opens the search page, its clear icon closes an open search, the
  // button toggles; the title shows the text and the button a close icon while the search is open.
  void attach(ListSearchTitle* title, CompactIconButton* button);

 signals:
  void changed();

 private:
  void _showState();

  QPointer<QWidget> _page;
  QString _hint;
  Search _search;
  QString _what;
  QPointer<ListSearchTitle> _title;
  QPointer<CompactIconButton> _button;
  bool _open = false;
  bool _pageShown = false;
  QString _text;
};

}  // namespace tavoro
