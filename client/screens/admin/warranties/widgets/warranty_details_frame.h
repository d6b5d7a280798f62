#pragma once
// What the warranties record pages and quick views share: the page frame (app bar with back,
// title, the record's actions and refresh; the body showing the skeleton, the not-found text or
// the cards; with desktop chrome the "Warranties" breadcrumb), the cards' column, cards and rows,
// the quick view's frame and header, and the way it closes.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "widgets/shared/icons/app_icons.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class DetailsBreadcrumbSlot;
class QuickViewSidebarError;
class SectionCard;
struct EditInPlaceTextStyle;
struct QuickViewTextStyle;
class QuickViewSidebarHeader;

// A holder whose one child is swapped for a new one.
class WarrantyValueSlot : public QWidget {
  Q_OBJECT
 public:
  explicit WarrantyValueSlot(QWidget* parent = nullptr);
  void setChild(QWidget* child);
  QWidget* child() const { return _child; }

 private:
  QPointer<QWidget> _child;
};

// The cards of a record: a frameless scroll area filling `cards` (named `scrollName`) over a
// transparent content (named `contentName`) whose column, 16 px apart, has 16 px margins and
// 24 + `bottomRoom` at the bottom. Returns the column; `scroll` gets the area.
QVBoxLayout* warrantyCardsColumn(QWidget* cards, const QString& scrollName, const QString& contentName, int bottomRoom,
                                 QScrollArea** scroll);
// A titled card over `body`, named `name`, with `trailing` at the end of its title row.
SectionCard* warrantyCard(const QString& title, QWidget* body, const char* name, QWidget* trailing = nullptr);
// A labelled row of a card (`labelWidth` px of label) showing `value`.
QWidget* warrantyDetailRow(const QString& label, QWidget* value, const char* name, int labelWidth);
// An editor's text style in a quick-view style.
EditInPlaceTextStyle warrantyEditStyle(const QuickViewTextStyle& style);

struct WarrantyDetailsFrameOptions {
  // Names the parts "<prefix>_back", "_title", "_actions", "_refresh", "_app_bar", "_body",
  // "_skeleton", "_not_found" and "_breadcrumb".
  QString prefix;
  QString title;
  QString notFound;
  std::vector<int> skeletonRows;
  QString listPath;
  std::function<void()> back;
  std::function<QCoro::Task<void>()> refresh;
  // The breadcrumb's last item, read at each `sync`.
  std::function<QString()> breadcrumbTitle;
};

struct WarrantyDetailsFrame {
  AppBarTitle* title = nullptr;
  // The record's actions, before refresh; the page fills it.
  QHBoxLayout* actions = nullptr;
  QStackedWidget* body = nullptr;
  QWidget* skeleton = nullptr;
  QLabel* notFound = nullptr;
  DetailsBreadcrumbSlot* breadcrumb = nullptr;

  // The title, subtitle and breadcrumb.
  void setTitles(const QString& titleText, const QString& subtitle) const;
  // The skeleton while loading, the not-found text without a record, else `cards`.
  void showBody(bool loading, bool found, QWidget* cards) const;
};

// Lays the frame out on `page` (which must have no layout yet).
WarrantyDetailsFrame buildWarrantyDetailsFrame(QWidget* page, bool desktop, const WarrantyDetailsFrameOptions& options);

// Empties an actions row made again from the record's state.
void clearWarrantyActions(QHBoxLayout* row);

struct WarrantyQuickViewHeaderOptions {
  QString name;
  AppIcon icon = AppIcon::shield;
  QString title;
  std::optional<QString> subtitle;
  // With a record: its status pill (named `pillName`) and the delete action.
  bool hasRecord = false;
  QString status;
  QString pillName;
  bool canDelete = true;
  bool deleting = false;
  QString deleteName;
  QString deleteLabel;  // what a screen reader hears for the bin, "Delete claim"
  QString deletingName;
  std::function<void()> onDelete;
  std::function<void()> onClose;
};

// The quick view's title row of a warranties record.
QuickViewSidebarHeader* warrantyQuickViewHeader(const WarrantyQuickViewHeaderOptions& options);

struct WarrantyQuickViewFrame {
  WarrantyValueSlot* header = nullptr;
  QStackedWidget* body = nullptr;
  QWidget* skeleton = nullptr;
  QuickViewSidebarError* notFound = nullptr;

  // The record while there is one (the listed copy until the load), else the skeleton while
  // loading, else the not-found text.
  void showBody(bool loading, bool found, QWidget* cards) const;
};

// Lays a quick view's frame out on `panel` (no layout yet): the header slot over the stack of
// "<prefix>_skeleton", "<prefix>_not_found" (with "<prefix>_retry" running `retry` when given)
// and `cards`, the stack named "<prefix>_body".
WarrantyQuickViewFrame buildWarrantyQuickViewFrame(QWidget* panel, const QString& prefix,
                                                   const std::vector<int>& skeletonRows, const QString& notFound,
                                                   std::function<void()> retry, QWidget* cards);

// Closes the quick view holding `body`: true after a change, else no value.
void closeWarrantyQuickView(QWidget* body, bool changed);

}  // namespace tavoro
