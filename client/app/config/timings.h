// Every duration the app waits for: debounces, polls, time-outs and animations, in one table.
// Tests may shorten values through `TimingsOverride`; code reads `timings()` each time it starts
// a timer, so an override applies from the next use on.
#pragma once

#include <chrono>

namespace tavoro {

using Milliseconds = std::chrono::milliseconds;

struct Timings {
  // REST client
  Milliseconds requestTimeout{30'000};        // every call but a multipart upload
  Milliseconds scanUploadTimeout{180'000};    // document-scan image upload
  Milliseconds pushActionTimeout{20'000};     // a notification action run without the app
  // socket waits bound to a request id
  Milliseconds assistantReplyWait{90'000};
  Milliseconds documentScanWait{300'000};
  // socket connection: back-off between reconnection attempts after a dropped connection
  // (doubling from the first value up to the cap), and how long a handshake may take
  Milliseconds socketReconnectDelay{1'000};
  Milliseconds socketReconnectDelayMax{5'000};
  Milliseconds socketConnectTimeout{20'000};
  // network receipt printer (raw TCP): making the connection, flushing the written bytes, and
  // the wait for the connection to close before it is dropped
  Milliseconds printerConnectTimeout{5'000};
  Milliseconds printerFlushTimeout{5'000};
  Milliseconds printerCloseWait{5'000};
  // debounces
  Milliseconds listSearchDebounce{400};
  Milliseconds cartSyncDebounce{400};
  Milliseconds stockCountDraftSave{350};
  Milliseconds keywordSuggestionDebounce{280};  // keyword search page: quiet before suggestions
  // polls
  Milliseconds jobPoll{2'000};                // upload, clone and AI jobs
  Milliseconds assistantChatPoll{900};
  Milliseconds assistantChatPollLimit{120'000};
  Milliseconds marketplaceRequestPoll{1'500};
  int marketplaceRequestPollLimit = 20;
  Milliseconds moduleRefreshMinAge{20'000};
  // the assistant's drafted purchase order: a look at the suggestion every interval, for at most
  // the limit after polling started
  Milliseconds purchaseOrderSuggestionPoll{2'000};
  Milliseconds purchaseOrderSuggestionPollLimit{180'000};
  // toasts and motion
  Milliseconds toastNormal{5'000};
  Milliseconds toastError{7'000};
  Milliseconds toastEntry{160};              // desktop toast slide and fade
  Milliseconds sidebarWidthAnimation{220};
  Milliseconds sidebarGroupFade{180};        // a sidebar group's entries fading in and out
  Milliseconds sidebarChevronTurn{180};      // a sidebar group header's chevron half turn
  Milliseconds sidebarTooltipDelay{350};     // the compact rail's entry and store-switch tooltips
  Milliseconds sidebarFlyoutTooltipDelay{600};  // a rail group's tooltip
  Milliseconds sidebarFlyoutGrace{120};      // a rail flyout stays this long after the pointer left
  Milliseconds pageSlide{300};
  Milliseconds imageViewerFadeIn{180};
  Milliseconds imageViewerFadeOut{200};
  Milliseconds switchToggle{180};            // switch thumb and track colour
  Milliseconds flyToCart{650};              // a picked item's picture flying to the cart button
  Milliseconds cartLineFlash{1'500};         // a counter cart line highlighted after an add
  Milliseconds cartButtonPop{350};           // the counter's cart icon popping from 1.45 to 1.0 on each bump
  Milliseconds counterClockTick{1'000};      // the counter's clock redraw
  Milliseconds cartLineFlashFade{400};      // the highlight of a counter cart line fading in and out
  Milliseconds cartDrawerSlide{250};        // the phone cart drawer sliding in from the end edge
  Milliseconds counterSourceSegmentMotion{140};  // the counter's source buttons moving their selection
  Milliseconds counterSearchFocusFade{120};      // the counter search box's border on focus in and out
  Milliseconds serialSearchDebounce{250};    // counter serial picker: quiet before a serial search
  Milliseconds returnSourceSearchDebounce{350};  // return source pickers: quiet before a search
  Milliseconds returnSerialSearchDebounce{250};  // supplier return serial picker: quiet before a search
  Milliseconds customerSearchDebounce{400};  // checkout customer search: quiet before a search
  // the desktop checkout: the sidebar's wait before it focuses the amount (or the customer), and
  // the discount type toggle's fill moving to the chosen segment
  Milliseconds checkoutInitialFocus{220};
  Milliseconds discountToggleFill{140};
  Milliseconds heroTitleFade{150};           // the hero header's title fading in and out on collapse
  // kit controls
  Milliseconds segmentFade{200};             // segmented control's selection tint
  Milliseconds sectionNavScroll{280};        // settings section menu scrolling to its card
  Milliseconds cardExpand{180};              // a list card's expandable area opening and closing
  Milliseconds fabMenuSwitch{180};           // a floating action menu's icon cross-fade and its entries coming and going
  Milliseconds alphabetRailFade{200};        // the alphabet rail's background colour
  Milliseconds skeletonShimmerCycle{1'400};  // one sweep of the loading skeleton's shimmer
  Milliseconds quickViewSpinnerTurn{900};    // one turn of a quick view's loading ring
  // desktop search select: the pause after the last keystroke before a server search, the
  // menu's open and close motion, and the box's colour changes
  Milliseconds searchSelectDebounce{350};
  Milliseconds searchSelectMenuMotion{160};
  Milliseconds searchSelectBoxFade{120};
  // password reset: one step of the resend countdown, and the wait when the server names none
  Milliseconds resendCountdownTick{1'000};
  Milliseconds resendCodeDefaultWait{60'000};
  // welcome page: orb circuit, entrance delay, fade-in and slide-in
  Milliseconds welcomeOrbCycle{8'000};
  Milliseconds welcomeEntranceDelay{100};
  Milliseconds welcomeFade{900};
  Milliseconds welcomeSlide{800};
  // overlays
  Milliseconds rightSidebarTransition{220};  // right sidebar slide in and out (default)
  Milliseconds sheetEnter{250};              // bottom sheet rise
  Milliseconds sheetExit{200};               // bottom sheet fall
  Milliseconds sheetSnapBack{200};           // a sheet let go above its closing point returns
  Milliseconds formSheetExpand{200};         // form sheet to full height when a field is focused
  Milliseconds sheetCloseButtonFade{150};    // full-height close mark of a draggable sheet
  // the phone checkout's payment sheet: after a method that takes a reference is tapped, the
  // pause before the sheet grows to the full height, and that growth
  Milliseconds paymentSheetExpandDelay{100};
  Milliseconds paymentSheetExpand{300};
  // date and time fields
  Milliseconds datePanelMotion{160};         // a date field's floating calendar growing and fading
  Milliseconds dateFieldBoxFade{120};        // a date field's box changing its border and fill
  Milliseconds timeWheelSnap{160};           // a time wheel settling on the nearest entry
  // date range picker
  Milliseconds dateRangePopoverMotion{300};  // the range popover growing and fading (closing holds a third)
  Milliseconds dateRangeButtonFade{120};     // the range button's fill, border and text colours
  Milliseconds dateRangeChipReveal{220};     // the sheet's preset strip scrolling to the chosen chip
  // data table toolbar: the search box's quiet time before it reports, the filter popover growing
  // and fading, and a filter control's option list or calendar panel growing and fading
  Milliseconds datatableSearchDebounce{400};
  Milliseconds datatableFilterPopoverMotion{300};
  Milliseconds datatableFilterPanelMotion{160};
  // editable table grid
  Milliseconds editableTableDeleteFade{120};  // a row's delete button fading in and out
  // data table cells: a truncated list's overlay stays this long after the pointer leaves
  Milliseconds datatableListOverlayGrace{120};
  // edit-in-place popovers (desktop): grow and fade (closing holds a third), the text area's
  // grip emphasis, and the dropdown's pause after the last keystroke before a server search
  Milliseconds editInPlacePopoverMotion{160};
  Milliseconds editInPlaceGripFade{120};
  Milliseconds editInPlaceSearchDebounce{280};
  Milliseconds editInPlacePreviewGrace{120};   // the multi-select hover preview waiting before it hides
  // charts: a change of data moving the bars, lines and scale to the new values (linear)
  Milliseconds chartDataChange{150};
  // the wait for the home page before the store products set-up is pushed after a store entry:
  // one look per frame, for at most this many frames
  Milliseconds frame{16};
  int setupPushFrameLimit = 12;
  // receipts: the whole logo download of a PDF receipt
  Milliseconds receiptLogoFetch{5'000};
  // The phone receipt preview's "Test Print": the wait while the preview closes before printing.
  Milliseconds receiptTestPrintDelay{150};
  // products list (desktop): the page's own quiet time after the table's before a typed keyword
  // is searched
  Milliseconds productsDesktopSearchDebounce{400};
  // inventory list (desktop): the page's own quiet time after the table's before a typed keyword
  // is searched
  Milliseconds inventoryDesktopSearchDebounce{400};
  // a variant's serial-numbers panel: quiet time after the last keystroke before the search
  Milliseconds serialNumbersSearchDebounce{300};
  // detail tabs with a local table search (desktop): the tab's own quiet time after the table's
  // before the typed text is applied
  Milliseconds detailTabSearchDebounce{250};
  // product setup tables (desktop): the tab's own quiet time after the table's before a typed
  // keyword is searched
  Milliseconds setupDesktopSearchDebounce{400};
  // supplies list (desktop): the page's own quiet time after the table's before a typed keyword
  // is searched
  Milliseconds suppliesDesktopSearchDebounce{400};
  // orders list (desktop): the page's own quiet time after the table's before a typed reference
  // is searched
  Milliseconds ordersDesktopSearchDebounce{400};
  // purchase order list (desktop): the page's own quiet time after the table's before a typed
  // keyword is searched
  Milliseconds purchaseOrdersDesktopSearchDebounce{400};
  // customer list (desktop): the page's own quiet time after the table's before a typed keyword
  // is searched
  Milliseconds customersDesktopSearchDebounce{400};
};

// The table in force.
const Timings& timings();

// Replaces the table for the life of the object (tests only); restores the previous one after.
class TimingsOverride {
 public:
  explicit TimingsOverride(const Timings& replacement);
  ~TimingsOverride();
  TimingsOverride(const TimingsOverride&) = delete;
  TimingsOverride& operator=(const TimingsOverride&) = delete;

 private:
  Timings _previous;
};

}  // namespace tavoro
