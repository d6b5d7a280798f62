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

// The save controls of the stock pages: with desktop chrome "Save" in the app bar and the
// breadcrumb strip, without it a full-width "Save" in the bottom bar.
struct StockSaveChrome {
  AppBarPrimaryAction* appBarSave = nullptr;
  PrimaryButton* bottomSave = nullptr;
  QWidget* bottomBar = nullptr;
  QWidget* breadcrumb = nullptr;

  // The app-bar action and the bottom button (`bottomIdentifier` its automation name), both
  // running `onSave`; the breadcrumb is the page's to set.
  static StockSaveChrome build(std::function<void()> onSave, const QString& bottomIdentifier);
  // Shows the controls for `page`'s layout.
  void place(const QWidget* page) const;
  // The save control the layout shows now.
  PrimaryButton* shown(const QWidget* page) const;
};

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
  AppBarPrimaryAction* appBarSave() const { return _save.appBarSave; }
  PrimaryButton* bottomSave() const { return _save.bottomSave; }
  // The save control the layout shows now.
  PrimaryButton* saveControl() const;
  QLabel* bodyMessage() const { return _message; }
  QWidget* breadcrumb() const { return _save.breadcrumb; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> _onSave;
  AppBarTitle* _title = nullptr;
  StockSaveChrome _save;
  QStackedWidget* _bodyStack = nullptr;
  QScrollArea* _scroll = nullptr;
  QLabel* _message = nullptr;
  bool _enabled = false;
};

}  // namespace tavoro
