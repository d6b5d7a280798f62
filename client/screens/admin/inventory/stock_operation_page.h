#pragma once
// The frame of the transfer, withdrawal and stock count pages: the app bar (back, a two-line
// title, "Save" with desktop chrome, the assistant), the scrolling body, and at the bottom the
// breadcrumb strip with desktop chrome or a full-width "Save" button without it. The frame follows
// the window across the desktop-chrome threshold.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

class QScrollArea;
class QStackedWidget;
class QLabel;

namespace tavoro {

class AppBarPrimaryAction;
class AppBarTitle;
class PrimaryButton;

// A details card of these pages: a section card with labelled rows (label column 110 px) and a
// thin divider between them. The fields go in as they are.
QWidget* stockDetailsCard(const QString& title, const QList<std::pair<QString, QWidget*>>& rows);
// A task that is already done, for save callbacks that change the controller at once.
QCoro::Task<void> stockOperationDone();
// The notes row of a details card: the trimmed notes, "Add notes" when empty, the editor "Edit
// Notes" with 2 to 4 lines; the save gets the text as typed (the card trims it).
EditInPlaceDialogFieldParams stockNotesFieldParams(const QString& notes, EditInPlaceSave<QString> onSave);

class StockOperationPage : public QWidget {
  Q_OBJECT
 public:
  // `crumb`: the page's own breadcrumb (also the first title); `subtitle`: the title's second
  // line, never blank; `submitIdentifier`: the bottom button's automation name.
  StockOperationPage(const QString& crumb, const QString& subtitle, const QString& submitIdentifier,
                     std::function<void()> onSave, QWidget* parent = nullptr);

  // The body's content (the form); the frame owns it.
  void setForm(QWidget* form);
  // Shows only this message, centred in grey, in place of the form; empty shows the form.
  void setBodyMessage(const QString& message);
  void setTitles(const QString& title, const QString& subtitle);
  void setSaveState(bool busy, bool enabled);

  AppBarTitle* titleView() const { return _title; }
  AppBarPrimaryAction* appBarSave() const { return _appBarSave; }
  PrimaryButton* bottomSave() const { return _bottomSave; }
  // The save control the layout shows now.
  PrimaryButton* saveControl() const;
  QLabel* bodyMessage() const { return _message; }
  QWidget* breadcrumb() const { return _breadcrumb; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _placeChrome();

  std::function<void()> _onSave;
  AppBarTitle* _title = nullptr;
  AppBarPrimaryAction* _appBarSave = nullptr;
  PrimaryButton* _bottomSave = nullptr;
  QWidget* _bottomBar = nullptr;
  QWidget* _breadcrumb = nullptr;
  QStackedWidget* _bodyStack = nullptr;
  QScrollArea* _scroll = nullptr;
  QLabel* _message = nullptr;
  bool _enabled = false;
};

}  // namespace tavoro
