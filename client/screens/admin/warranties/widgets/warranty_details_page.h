#pragma once
// The shape every warranties record page shares: built on first show, loading after the first
// frame, the frame of warranty_details_frame.h, and back (the bar's, the breadcrumb's or the
// system's) leaving with what the page hands its list.
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/widgets/warranty_details_frame.h"

namespace tavoro {

class WarrantyDetailsPage : public QWidget {
  Q_OBJECT
 public:
  static inline const QString listPath = QStringLiteral("/pos/warranties");

  bool usesDesktopChrome() const { return _desktop; }
  // The page title: the record's own, else the route's, else the page's fallback.
  virtual QString _title() const = 0;
  // Leaves with `backResult()`.
  void _popWithResult();

 protected:
  struct Setup {
    // The page is "<prefix>_screen"; its parts are named as warranty_details_frame.h says.
    QString prefix;
    QString notFound;
    std::vector<int> skeletonRows;
    // For the log of a failed load ("loading a claim").
    QString loadingWhat;
  };
  WarrantyDetailsPage(Setup setup, QWidget* parent);

  // What back hands over.
  virtual QVariant backResult() const = 0;
  virtual QCoro::Task<void> loadRecord() = 0;
  // Adds the page's cards to `frame().body` and anything else it shows.
  virtual void buildContent() = 0;
  // Called on each change of the record's state once built (and on a theme change, with the
  // actions key cleared so the actions are made again in the new colours).
  virtual void sync() = 0;

  bool isBuilt() const { return _built; }
  const WarrantyDetailsFrame& frame() const { return _frame; }
  // The state the actions row was last made for; the page makes it again when it differs.
  QString& actionsKey() { return _actionsKey; }

  void showEvent(QShowEvent* event) override;

 private:
  Setup _setup;
  bool _built = false;
  bool _desktop = false;
  QString _actionsKey;
  WarrantyDetailsFrame _frame;
};

}  // namespace tavoro
