/*
 * Drives a wizard that creates a product or resumes a draft, one step widget at a time, and paints
 * its step indicator. The handlers for Continue, Skip, Back and the chips change _step, and
 * _showStep then builds that step anew from the shared controller, summary model and product. With
 * a route id the first show starts _loadExisting, which reads the draft and picks the landing
 * step, or ends in a failure view with Retry. _saving and _loading lock the handlers while a
 * coroutine runs. After each co_await the code must test its weak pointer to the page before it
 * touches a member, since the page may be closed meanwhile.
 */
#include "screens/admin/products/add_product/add_product_screen.h"

#include <QAbstractButton>
#include <algorithm>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/add_product/add_product_step_details.h"
#include "screens/admin/products/add_product/add_product_step_image.h"
#include "screens/admin/products/add_product/add_product_step_specs.h"
#include "screens/admin/products/add_product/add_product_step_variant.h"
#include "screens/admin/products/add_product/add_product_step_variant_type.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "screens/admin/products/add_product/add_product_summary_panel.h"
#include "screens/admin/products/product_page_result.h"
#include "screens/admin/products/products_controller.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// Constructed during static initialization with a factory that builds the page from its route;
// nothing else here refers to it by name.
const PageRegistration kAddProductPage(QStringLiteral("AddProductScreen"),
                                       [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                         // Only "id" is read; "name" and anything else are ignored.
                                         std::optional<QString> id = route.queryValue(QStringLiteral("id"));
                                         // An empty id counts as no id, so the page starts a new
                                         // product instead of trying to load a draft.
                                         if (id && id->isEmpty()) id.reset();
                                         return new AddProductScreen(std::move(id), parent);
                                       });

// Where leave() goes when there is no page underneath to pop to.
const QString kAddProductListPath = QStringLiteral("/pos/products");

// The route's id as the server's: a whole number when it reads as one. It goes into request
// paths percent-encoded (ProductsApi).
Id addProductRouteId(const QString& text) {
  // toLongLong sets this to false for text that is not a number and for one too large for 64 bits.
  // So "42" becomes the integer 42, while "4x2" is kept as text.
  bool whole = false;
  const qint64 value = text.toLongLong(&whole);
  return whole ? Id::ofInteger(value) : Id::ofText(text);
}

// A request's result, or the failure it ended with (already logged), so two requests can be
// awaited side by side.
template <typename T>
struct AddProductSettled {
  // Stays empty when the task failed; an optional also means T needs no default constructor.
  std::optional<T> value;
  bool failed = false;
  // The text _loadExisting hands to the failure view.
  QString error;
};

// The task and the label are taken by value because the coroutine's frame must own them across the
// suspension. The target is a raw pointer: it must stay alive until this task has been awaited to
// its end.
template <typename T>
QCoro::Task<void> addProductSettle(QCoro::Task<T> task, AddProductSettled<T>* into, QString what) {
  // Nothing is thrown on to the awaiting code, so a failure of one request cannot keep the caller
  // from awaiting the other.
  try {
    into->value = co_await std::move(task);
  } catch (...) {
    into->error = errorText(std::current_exception());
    qWarning().noquote() << "add product:" << what << "failed:" << into->error;
    into->failed = true;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The step indicator

// One chip: a ring with the step number (a check mark when done) over the label.
class AddProductStepChip : public QAbstractButton {
 public:
  // The index counts from zero: the first chip is named wizard_step_0 but shows the number 1.
  AddProductStepChip(int index, const QString& label, QWidget* parent = nullptr)
      : QAbstractButton(parent), _index(index), _label(label) {
    setObjectName(QStringLiteral("wizard_step_%1").arg(index));
    setAccessibleName(label);
    // A click on a chip leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
  }
  // A chip that is not tappable is disabled, so it emits no click. The colours do not depend on
  // that, which lets a finished step keep its look while the wizard is busy.
  void setState(bool current, bool done, bool tappable) {
    _current = current;
    _done = done;
    setEnabled(tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
  bool isDone() const { return _done; }
  bool isCurrent() const { return _current; }
  QSize sizeHint() const override {
    QFont font = this->font();
    font.setPixelSize(12);
    font.setBold(true);
    // The width is measured in bold, the widest way the label is painted, so a chip keeps its size
    // when it becomes current. A 50 px label gives 58 px and a 30 px one gives the minimum of 44.
    // The height is 30 for the ring, 4 for the gap and one text line.
    return {std::max(44, QFontMetrics(font).horizontalAdvance(_label) + 8), 30 + 4 + QFontMetrics(font).height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ColorsConfig::dynamicPrimary();
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    const QColor strong = ColorsConfig::dynamicTextPrimary();
    const bool active = _done || _current;
    // In a chip 44 px wide the ring runs from x 8 to 36. It starts 1 px down so that the outer
    // half of the 1.5 px pen is not cut off.
    const QRectF ring((width() - 28) / 2.0, 1, 28, 28);
    if (active) {
      QColor fill = primary;
      fill.setAlphaF(0.12);
      painter.setBrush(fill);
    } else {
      painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(active ? primary : muted, 1.5));
    painter.drawEllipse(ring);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(active ? primary : muted);
    if (_done) {
      QPen tick(primary, 2);
      tick.setCapStyle(Qt::RoundCap);
      painter.setPen(tick);
      const QPointF c = ring.center();
      // With the ring's centre at (22, 15) the check mark goes from (17, 15) down to (20.5, 18.5)
      // and up to (27, 11).
      painter.drawPolyline(QPolygonF{{c.x() - 5, c.y()}, {c.x() - 1.5, c.y() + 3.5}, {c.x() + 5, c.y() - 4}});
    } else {
      painter.drawText(ring, Qt::AlignCenter, QString::number(_index + 1));
    }
    font.setBold(_current);
    painter.setFont(font);
    painter.setPen(_current ? strong : (_done ? primary : muted));
    // The bottom of a QRectF is its true edge, here 29, so the label starts at y 33, inside the
    // height sizeHint asks for.
    painter.drawText(QRectF(0, ring.bottom() + 4, width(), height() - ring.bottom() - 4), Qt::AlignHCenter | Qt::AlignTop,
                     _label);
  }

 private:
  int _index;
  QString _label;
  bool _current = false;
  bool _done = false;
};

// The 2 px line between two chips, 6 px from each.
class AddProductStepConnector : public QWidget {
 public:
  explicit AddProductStepConnector(QWidget* parent = nullptr) : QWidget(parent) {
    setMinimumWidth(16);
    // The connectors take the row's spare width while the chips keep theirs.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The line is drawn at half of this height, from y 14 to 16, which lines it up with the ring's
    // centre at y 15 as both are aligned to the top of the row.
    setFixedHeight(30);
  }
  void setReached(bool reached) {
    _reached = reached;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor colour = ColorsConfig::dynamicBorder();
    if (_reached) {
      colour = ColorsConfig::dynamicPrimary();
      colour.setAlphaF(0.55);
    }
    // At the minimum width of 16 px a 4 px line remains; at 12 px or less the width becomes 0
    // instead of negative.
    painter.fillRect(QRectF(6, height() / 2.0 - 1, std::max(0, width() - 12), 2), colour);
  }

 private:
  bool _reached = false;
};

// Chips and connectors alternate in one row, so connector i lies between chips i and i + 1; sync
// relies on that numbering.
class AddProductStepIndicator : public QWidget {
 public:
  AddProductStepIndicator(std::function<void(int)> onTap, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("wizard_step_indicator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    for (int i = 0; i < AddProductScreen::stepCount; ++i) {
      if (i > 0) {
        auto* connector = new AddProductStepConnector();
        _connectors.append(connector);
        row->addWidget(connector, 1, Qt::AlignTop);
      }
      auto* chip = new AddProductStepChip(i, AddProductScreen::stepLabel(i));
      // The callback and the index are copied into each handler, since both are gone from the
      // constructor's scope when a click arrives.
      connect(chip, &QAbstractButton::clicked, this, [onTap, i] { onTap(i); });
      _chips.append(chip);
      row->addWidget(chip, 0, Qt::AlignTop);
    }
  }
  void sync(int step, bool busy) {
    // At step 2, chips 0 and 1 are done and tappable, chip 2 is current and the later ones are
    // idle. Busy takes away only the tapping.
    for (int i = 0; i < _chips.size(); ++i) _chips[i]->setState(i == step, i < step, i < step && !busy);
    // Connector i is coloured once the chip after it is reached: at step 2 these are connectors 0
    // and 1.
    for (int i = 0; i < _connectors.size(); ++i) _connectors[i]->setReached(step >= i + 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ColorsConfig::dynamicSurface());
    painter.fillRect(QRect(0, height() - 1, width(), 1), ColorsConfig::dynamicBorder());
  }

 private:
  QList<AddProductStepChip*> _chips;
  QList<AddProductStepConnector*> _connectors;
};

// The step area: tells the page when its width changes (the summary panel depends on it).
class AddProductStepArea : public QWidget {
 public:
  AddProductStepArea(std::function<void()> onResize, QWidget* parent = nullptr)
      : QWidget(parent), _onResize(std::move(onResize)) {
    setObjectName(QStringLiteral("wizard_step_area"));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Runs after the base class has handled the event; the page's callback reads the new width
    // from this widget.
    if (_onResize) _onResize();
  }

 private:
  std::function<void()> _onResize;
};

// ---------------------------------------------------------------------------------------------
// The page

QString AddProductScreen::stepLabel(int step) {
  static const QStringList labels{QStringLiteral("Details"), QStringLiteral("Image"), QStringLiteral("Specs"),
                                  QStringLiteral("Type"), QStringLiteral("Variant")};
  // value() gives an empty string for an index outside the list.
  return labels.value(step);
}

// Chooses where a loaded draft is taken up; its details exist already, so Details is never the
// answer. A type without a status counts as active, and the comparison ignores case. A draft whose
// one type is "Inactive" and which has no variants resumes at the image step.
int AddProductScreen::resumeStep(const QList<ProductVariantType>& types, bool hasVariants) {
  bool hasTypes = false;
  for (const ProductVariantType& type : types)
    hasTypes = hasTypes || type.status.value_or(QStringLiteral("Active")).toLower() != QStringLiteral("inactive");
  // The "or" binds tighter than the conditional: either a variant or an active type leads to the
  // variant step.
  return hasVariants || hasTypes ? variant : image;
}

// The controller and the model are made before any step because each step receives both. The rest
// builds the fixed frame from top to bottom, with empty slots for the parts that change later.
AddProductScreen::AddProductScreen(std::optional<QString> productId, QWidget* parent)
    : QWidget(parent),
      _productId(std::move(productId)),
      _ctrl(new AddProductController(this)),
      _model(new AddProductSummaryModel(this)),
      // A draft shows the spinner from the first frame, so no Details step (and no lookups) is
      // made for the moment before its load starts.
      _loading(_productId.has_value()) {
  setObjectName(QStringLiteral("add_product_screen"));
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(palette);
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // App bar: back (leaves at any time), the title with its step line, the assistant.
  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("wizard_app_bar"));
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 8, 0);
  barRow->setSpacing(4);
  // The handlers below keep this weak pointer, so a call that comes after the page is gone does
  // nothing.
  QPointer<AddProductScreen> self{this};
  auto* back = new AppBackButton(
      [self] {
        if (self) self->leave();
      },
      primary);
  back->setObjectName(QStringLiteral("wizard_app_bar_back"));
  barRow->addWidget(back);
  // Left empty here; _refreshChrome puts the title in and replaces it when its text changes.
  _titleSlot = new QWidget();
  auto* titleRow = new QHBoxLayout(_titleSlot);
  titleRow->setContentsMargins(0, 0, 0, 0);
  barRow->addWidget(_titleSlot, 1);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  barRow->addWidget(zelka);
  column->addWidget(bar);

  _indicator = new AddProductStepIndicator([self](int step) {
    if (self) self->onChipTapped(step);
  });
  column->addWidget(_indicator);

  _stepArea = new AddProductStepArea([self] {
    if (self) self->_placePanel();
  });
  auto* areaRow = new QHBoxLayout(_stepArea);
  areaRow->setContentsMargins(0, 0, 0, 0);
  areaRow->setSpacing(0);
  _stepHost = new QWidget();
  _stepHost->setObjectName(QStringLiteral("wizard_step_host"));
  auto* hostColumn = new QVBoxLayout(_stepHost);
  hostColumn->setContentsMargins(0, 0, 0, 0);
  areaRow->addWidget(_stepHost, 1);
  _panel = new AddProductSummaryPanel(_model);
  _panel->setFixedWidth(summaryPanelWidth);
  // Hidden explicitly, or the panel would appear together with the page. After this _placePanel
  // decides, and it compares against isHidden().
  _panel->hide();
  areaRow->addWidget(_panel);
  column->addWidget(_stepArea, 1);

  column->addWidget(_buildFooter());

  _breadcrumbSlot = new QWidget();
  auto* crumbColumn = new QVBoxLayout(_breadcrumbSlot);
  crumbColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_breadcrumbSlot);

  // Must come last: it adds to the step host and refreshes the indicator, the footer, the title
  // and the breadcrumb slot, which all have to exist.
  _showStep();
}

// This body runs before QWidget deletes the children, so the model, itself a child of the page, is
// still there to be released.
AddProductScreen::~AddProductScreen() {
  // Steps may still write while they are torn down; nobody listens any more.
  _model->release();
}

QWidget* AddProductScreen::_buildFooter() {
  QPointer<AddProductScreen> self{this};
  auto* content = new QWidget();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  // One button serves as Cancel and Back: _refreshChrome changes its label, and onBack decides by
  // the step what it does.
  _backButton = new OutlineButton(QStringLiteral("Cancel"), [self] {
    if (self) self->onBack();
  });
  _backButton->setSemanticsIdentifier(QStringLiteral("wizard_back"));
  row->addWidget(_backButton);
  row->addStretch(1);
  _skipButton = new OutlineButton(QStringLiteral("Skip"), [self] {
    if (self) self->onSkip();
  });
  _skipButton->setSemanticsIdentifier(QStringLiteral("wizard_skip"));
  row->addWidget(_skipButton);
  // The row has no spacing of its own, so the gap is a widget that can be hidden together with
  // Skip.
  _skipGap = new QWidget();
  _skipGap->setFixedWidth(10);
  row->addWidget(_skipGap);
  _continueButton = new PrimaryButton(QStringLiteral("Continue"), [self] {
    if (self) runDetached(self->onContinue(), QStringLiteral("continuing the add-product wizard"));
  });
  _continueButton->setSemanticsIdentifier(QStringLiteral("wizard_continue"));
  row->addWidget(_continueButton);
  auto* footer = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), content);
  footer->setObjectName(QStringLiteral("wizard_footer"));
  return footer;
}

QString AddProductScreen::title() const {
  return isResuming() ? QStringLiteral("Continue Product") : QStringLiteral("Add Product");
}

QString AddProductScreen::subtitle() const {
  // While the spinner or the failure view is up there is no step to name. Otherwise _step 2 reads
  // as "Step 3", since steps count from zero.
  if (_loading || isDraftMissing()) return QString();
  return QStringLiteral("Step %1 of %2 · %3").arg(_step + 1).arg(stepCount).arg(stepLabel(_step));
}

QString AddProductScreen::continueLabel() const {
  return _step == variant ? QStringLiteral("Finish") : QStringLiteral("Continue");
}

// Details cannot be skipped because it creates the product whose id the later steps work with.
bool AddProductScreen::canSkip() const { return _step == image || _step == specs; }

// Asks for isHidden rather than isVisible, so the answer does not depend on whether the page
// itself is on screen.
bool AddProductScreen::showsSummaryPanel() const { return _panel && !_panel->isHidden(); }

void AddProductScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _refreshChrome();
  // A page can be shown more than once; the flag keeps a later show from reading the draft again
  // and replacing the step being edited.
  if (_firstShown) return;
  _firstShown = true;
  if (!_productId) return;
  // After the first frame.
  QPointer<AddProductScreen> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadExisting(), QStringLiteral("loading a draft product"));
  });
}

void AddProductScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The breadcrumb and the summary panel depend on the view's size, so each resize decides on them
  // anew.
  _refreshChrome();
}

void AddProductScreen::mousePressEvent(QMouseEvent* event) {
  // A press outside a control takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

// Reads the product first, then its variant types and variants side by side, and lands on the step
// resumeStep picks. The product and the step are set only after all three reads succeeded.
QCoro::Task<void> AddProductScreen::_loadExisting() {
  QPointer<AddProductScreen> self{this};
  QPointer<QObject> context{this};
  // Needs _productId to be set; showEvent checks it before it schedules the load.
  const Id id = addProductRouteId(*_productId);
  _loading = true;
  _loadError.clear();
  // Puts up the spinner, which on a retry replaces the failure view.
  _showStep();
  std::optional<Product> loaded;
  try {
    loaded = co_await _ctrl->product(context, id);
  } catch (...) {
    // The REST client has shown the server's message. The page keeps the draft's id and offers
    // "Retry": showing Details without the product would let Continue create a second one.
    const QString reason = errorText(std::current_exception());
    qWarning().noquote() << "add product: loading the draft failed:" << reason;
    if (!self) co_return;
    _failLoad(reason);
    co_return;
  }
  if (!self) co_return;
  if (!loaded || loaded->id.isNone()) {
    // No exception was raised on this path, so there is no message yet and the page shows its own.
    Toaster::error(QStringLiteral("Failed to load product"));
    leave();
    // Until the pop takes the page away it shows the failure, never a new product's Details.
    if (!self) co_return;
    // With an empty reason the failure view shows only its title and Retry.
    _failLoad(QString());
    co_return;
  }
  // These results live in this coroutine's frame, and the two tasks below write to them through
  // pointers.
  AddProductSettled<PaginationResponse<ProductVariantType>> types;
  AddProductSettled<PaginationResponse<Variant>> variants;
  const Json typesBody{{"page", 1},       {"limit", 100},
                       {"sort_by", "id"}, {"order_by", "ASC"},
                       {"filters", Json{{"status", "Active"}}}};
  // One row is enough, as only the existence of a variant matters.
  const Json variantsBody{{"page", 1}, {"limit", 1}, {"sort_by", "id"}, {"order_by", "ASC"}};
  // Both requests go out before either answer is awaited.
  QCoro::Task<void> typesTask = addProductSettle(_ctrl->variantTypes(context, loaded->id, typesBody), &types,
                                                 QStringLiteral("the draft's variant types"));
  QCoro::Task<void> variantsTask = addProductSettle(_ctrl->variants(context, loaded->id, variantsBody),
                                                    &variants, QStringLiteral("the draft's variants"));
  co_await std::move(typesTask);
  // Awaited even if the page has gone during the first await: returning between the two would free
  // the results while the second task could still write to them.
  co_await std::move(variantsTask);
  if (!self) co_return;
  // When both failed, the text shown is that of the variant types.
  if (types.failed || variants.failed) {
    // Without both the landing step is unknown; the product is not taken either, so "Retry"
    // reads all three again.
    _failLoad(types.failed ? types.error : variants.error);
    co_return;
  }
  const QList<ProductVariantType> typeRows =
      types.value ? types.value->data.value_or(QList<ProductVariantType>()) : QList<ProductVariantType>();
  // An answer without a data list counts as no variants.
  const bool hasVariants = variants.value && variants.value->data && !variants.value->data->isEmpty();
  _setProduct(*loaded);
  // Set directly, because _setStep would rebuild the view while _loading is still true and show
  // the spinner again. The single _showStep below follows once product, step and flag agree.
  _step = resumeStep(typeRows, hasVariants);
  _loading = false;
  _showStep();
}

void AddProductScreen::_failLoad(const QString& reason) {
  // Cleared before _showStep, which tests _loading first and would otherwise keep the spinner.
  _loading = false;
  _loadError = reason;
  _showStep();
}

void AddProductScreen::retryLoad() {
  if (!isDraftMissing()) return;
  runDetached(_loadExisting(), QStringLiteral("loading a draft product"));
}

QCoro::Task<void> AddProductScreen::onContinue() {
  // Ignored while a save or the draft load runs, whoever calls; with a draft id but no draft
  // loaded there is nothing to continue (Details would create a second product).
  if (_saving || _loading || isDraftMissing()) co_return;
  // This step has nothing to submit, so it moves on without taking the saving flag.
  if (_step == specs) {
    // Specifications are saved while they are edited.
    _setStep(type);
    co_return;
  }
  QPointer<AddProductScreen> self{this};
  // Set before the first suspension, so a second tap during the save ends at the check above.
  _saving = true;
  _refreshChrome();
  try {
    co_await _continueStep();
  } catch (...) {
    // The step and the REST client have shown their messages; the page stays on the step.
    qWarning().noquote() << "add product: step" << stepLabel(_step) << "failed:" << errorText(std::current_exception());
  }
  if (!self) co_return;
  // Reached after success and failure alike, because the catch falls through. If the step has
  // moved on, the new one was built with the flag still set, and the refresh below is what unlocks
  // its buttons.
  _saving = false;
  _refreshChrome();
}

// The save of the current step and the move it leads to; the saving flag is the caller's.
QCoro::Task<void> AddProductScreen::_continueStep() {
  QPointer<AddProductScreen> self{this};
  // Each case awaits the step's submit() and moves on only with a result: an empty product or
  // false leaves the wizard where it is.
  switch (_step) {
    case details: {
      // A weak copy, as the step widget may be deleted while its save runs; it is null if that
      // step is not showing.
      QPointer<AddProductStepDetails> step = _details;
      if (!step) co_return;
      std::optional<Product> saved = co_await step->submit();
      if (!self || !saved) co_return;
      ProductsController::notifyProductChanged(*saved);
      // Must precede _setStep, which builds the image step from _product and would otherwise hand
      // it the old one.
      _setProduct(*saved);
      _setStep(image);
      co_return;
    }
    case image: {
      QPointer<AddProductStepImage> step = _image;
      if (!step) co_return;
      std::optional<Product> saved = co_await step->submit();
      if (!self || !saved) co_return;
      ProductsController::notifyProductChanged(*saved);
      _setProduct(*saved);
      _setStep(specs);
      co_return;
    }
    case type: {
      QPointer<AddProductStepVariantType> step = _variantType;
      if (!step) co_return;
      // This step reports only success; the stored product stays as it is.
      const bool done = co_await step->submit();
      if (!self || !done) co_return;
      _setStep(variant);
      co_return;
    }
    case variant: {
      QPointer<AddProductStepVariant> step = _variant;
      if (!step) co_return;
      const bool done = co_await step->submit();
      if (!self || !done) co_return;
      _finish();
      co_return;
    }
    // Specs ends here without an action, since onContinue deals with it before calling.
    default: co_return;
  }
}

// Sends no request itself: it marks a copy of the product as Active, stores it and announces it.
// Storing comes before leave(), which returns _product to the page below.
void AddProductScreen::_finish() {
  if (_product) {
    ProductChanges changes;
    changes.status = QStringLiteral("Active");
    const Product active = _product->copyWith(changes);
    _setProduct(active);
    ProductsController::notifyProductChanged(active);
  }
  leave();
}

void AddProductScreen::onSkip() {
  if (_saving || _loading || isDraftMissing() || !canSkip()) return;
  // An image picked but not uploaded is dropped with the step.
  _setStep(_step + 1);
}

void AddProductScreen::onBack() {
  // Unlike Skip and the chips, this does not test for a missing draft, so Cancel can still leave
  // the failure view.
  if (_saving || _loading) return;
  if (_step == details) {
    leave();
    return;
  }
  _setStep(_step - 1);
}

void AddProductScreen::onChipTapped(int step) {
  // Only done chips lead anywhere, and not while a save or a load runs.
  if (_saving || _loading || isDraftMissing() || step < 0 || step >= _step) return;
  _setStep(step);
}

// Checks neither saving nor loading, which is why the app bar's back works at any time. The page
// below gets the product as its result, or an empty QVariant if none was created or loaded.
void AddProductScreen::leave() {
  AppNavigation* nav = AppNavigation::instance();
  const QVariant result = _product ? productPageResult(*_product) : QVariant();
  if (nav && nav->canPop()) {
    nav->pop(result);
  } else {
    // With nothing to pop there is no page to receive the result, so it is not passed on here.
    popOrGoPos(this, kAddProductListPath);
  }
}

// Product and summary model are changed together here; assigning _product alone would leave the
// panel with the old values.
void AddProductScreen::_setProduct(const Product& product) {
  _product = product;
  _model->seedFromProduct(product);
}

void AddProductScreen::_setStep(int step) {
  // Keeps the step between Details and Variant whatever the caller adds or subtracts. The casts
  // give std::clamp the single type it needs.
  _step = std::clamp(step, int(details), int(variant));
  _showStep();
}

// The failure of a draft's read: "Failed to load product", the reason, and "Retry" (focused, so
// the keyboard reaches it at once).
QWidget* AddProductScreen::_buildLoadError() {
  auto* block = new QWidget();
  block->setObjectName(QStringLiteral("wizard_load_error"));
  auto* outer = new QVBoxLayout(block);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addStretch(1);
  auto* title = makeLabel(QStringLiteral("Failed to load product"),
                          LabelStyle(16, QFont::DemiBold).centred().wrapped().coloured(ColorsConfig::dynamicTextPrimary()),
                          block, QStringLiteral("wizard_load_error_title"));
  outer->addWidget(title);
  if (!_loadError.isEmpty()) {
    outer->addSpacing(6);
    auto* reason = makeLabel(_loadError, LabelStyle(14).centred().wrapped().coloured(ColorsConfig::dynamicTextSecondary()),
                             block, QStringLiteral("wizard_load_error_message"));
    outer->addWidget(reason);
    kit::onThemeChange(reason, [reason] { setLabelColor(reason, ColorsConfig::dynamicTextSecondary()); });
  }
  kit::onThemeChange(title, [title] { setLabelColor(title, ColorsConfig::dynamicTextPrimary()); });
  outer->addSpacing(16);
  QPointer<AddProductScreen> self{this};
  auto* retry = new OutlineButton(QStringLiteral("Retry"), [self] {
    if (self) self->retryLoad();
  });
  // _showStep looks the button up by this same text to focus it, so the two must change together.
  retry->setSemanticsIdentifier(QStringLiteral("wizard_load_retry"));
  retry->setAccessibleName(QStringLiteral("Retry loading the product"));
  retry->setButtonWidth(120);
  retry->setButtonHeight(40);
  outer->addWidget(retry, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  return block;
}

// The current step's component, made anew (or the spinner while a draft loads, or the failure
// of its read).
void AddProductScreen::_showStep() {
  // The old widget is hidden at once but deleted later, because this can run from inside its own
  // handler: Retry, for one, replaces the view that holds the button.
  if (_stepWidget) {
    _stepWidget->hide();
    _stepWidget->deleteLater();
  }
  _stepWidget = nullptr;
  // At most one of these is set at a time. Clearing them all keeps _continueStep from submitting a
  // step that is no longer shown.
  _details = nullptr;
  _image = nullptr;
  _variantType = nullptr;
  _variant = nullptr;
  QWidget* widget = nullptr;
  const Id productId = _product ? _product->id : Id();
  // The order matters: loading comes before failure, and a step is built only when neither
  // applies.
  if (_loading) {
    widget = new QWidget();
    widget->setObjectName(QStringLiteral("wizard_loading"));
    auto* centre = new QVBoxLayout(widget);
    centre->addWidget(new QuickViewSpinner(), 0, Qt::AlignCenter);
  } else if (isDraftMissing()) {
    widget = _buildLoadError();
  } else {
    switch (_step) {
      case details: widget = _details = new AddProductStepDetails(_model, _product, _ctrl); break;
      case image: widget = _image = new AddProductStepImage(_model, _product, _ctrl); break;
      // No typed pointer is kept for this step because Continue never submits it.
      case specs: widget = new AddProductStepSpecs(_model, productId, _ctrl); break;
      case type: widget = _variantType = new AddProductStepVariantType(_model, productId, _ctrl); break;
      default:
        widget = _variant = new AddProductStepVariant(_model, productId,
                                                      _product ? _product->name.value_or(QString()) : QString(), _ctrl);
        break;
    }
  }
  // The widgets are made without a parent; adding them to the layout gives them to the step host.
  _stepHost->layout()->addWidget(widget);
  _stepWidget = widget;
  _refreshChrome();
  if (isDraftMissing()) {
    // Done after the widget has joined the page, so the focus is set within the page's window.
    if (auto* retry = widget->findChild<QWidget*>(QStringLiteral("wizard_load_retry"))) retry->setFocus();
  }
}

void AddProductScreen::_placePanel() {
  // Measures the whole step area, not the part left for the step. Showing the panel therefore does
  // not narrow the width being tested, and the choice cannot flip back and forth.
  const bool show = !_loading && !isDraftMissing() && AppLayout::isFullView(AppLayout::viewSize(this)) &&
                    _stepArea->width() >= summaryPanelMinArea;
  // Stops when the panel is already in the wanted state, the usual case during a resize.
  if (show == !_panel->isHidden()) return;
  _panel->setVisible(show);
}

// Brings everything around the step in line with the current state. It may be called at any time
// and repeatedly, and anyone who changes _step, _saving or _loading has to call it afterwards,
// directly or through _showStep.
void AddProductScreen::_refreshChrome() {
  const QString shownSubtitle = subtitle();
  // Rebuilt only when a text differs, so a resize does not make a new title each time.
  if (!_titleWidget || _shownTitle != title() || _shownSubtitle != shownSubtitle) {
    delete _titleWidget;
    _titleWidget = new AppBarTitle(title(), shownSubtitle);
    _titleWidget->setObjectName(QStringLiteral("wizard_title"));
    _titleSlot->layout()->addWidget(_titleWidget);
    _shownTitle = title();
    _shownSubtitle = shownSubtitle;
  }
  const bool busy = _saving || _loading;
  _indicator->sync(_step, busy || isDraftMissing());

  _backButton->setLabel(_step == details ? QStringLiteral("Cancel") : QStringLiteral("Back"));
  _skipButton->setVisible(canSkip());
  _skipGap->setVisible(canSkip());
  _continueButton->setLabel(continueLabel());
  _continueButton->setLoading(busy);
  // The casts give the list one element type, as the buttons are of two classes.
  for (AppButtonBase* button : {static_cast<AppButtonBase*>(_backButton), static_cast<AppButtonBase*>(_skipButton),
                                static_cast<AppButtonBase*>(_continueButton)})
    button->setEnabled(!busy);
  // A draft that failed to load has nothing to continue; Cancel still leaves.
  if (isDraftMissing()) _continueButton->setEnabled(false);

  // The breadcrumb with desktop chrome only.
  const bool crumbs = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  // Created or removed only when the view changes between the two kinds of chrome; otherwise the
  // existing one stays.
  if (crumbs && !_breadcrumb) {
    QPointer<AddProductScreen> self{this};
    _breadcrumb = new AppBreadcrumb({{QStringLiteral("Products"),
                                      [self] {
                                        if (self) self->leave();
                                      }},
                                     {title(), {}}});
    _breadcrumb->setObjectName(QStringLiteral("wizard_breadcrumb"));
    SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());
    _breadcrumbSlot->layout()->addWidget(_breadcrumb);
  } else if (!crumbs && _breadcrumb) {
    delete _breadcrumb;
    // Cleared so that the next switch to desktop chrome builds a new breadcrumb.
    _breadcrumb = nullptr;
  }
  // The panel also depends on loading and failure, so it is placed on each refresh and not only
  // when the area is resized.
  _placePanel();
}

}  // namespace tavoro
