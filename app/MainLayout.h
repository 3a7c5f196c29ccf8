#pragma once

// Placement of the main window's parts, in twips, recomputed whenever the
// window is resized or the toolbar row is shown or hidden.
struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct MainLayoutState {
    TwipsRect treePane;   // xplst
    TwipsRect tree;       // lst, within the tree pane
    TwipsRect frame;      // Frame1, holding the page
    TwipsRect browser;    // WebBrowser1, within Frame1
    TwipsRect background; // Image1
    bool treePaneVisible = true;
};

// TopOffset while the toolbar row is shown, and without it (one row less).
constexpr float kTopOffsetWithToolbar = 990;
constexpr float kTopOffsetWithoutToolbar = 600;

// The resize rules, applied to `state` in their fixed order.  A size that
// would be negative (a minimised or tiny window) is not applied: that part
// keeps its former size and the later steps still run.
void layoutMainWindow(MainLayoutState& state, float windowWidth, float windowHeight,
                      float topOffset);

// Where the tree lies in its pane: as the rules place it, but ending at
// `innerBottom` (twips from the pane's top: where the pane's footer bar or
// outline begins) wherever the rules would let it reach further (they let it
// hang 260 twips below the pane), and never of negative height.
TwipsRect treeWithinPane(const MainLayoutState& state, float innerBottom);

// The frame's room shared with a side pane beside the page: the frame (and
// the view in it) keeps the left part, a grip to resize the pane follows,
// then the pane, all within the frame's rectangle as the rules place it.
// The rules' own state is not touched.
struct PaneSplit {
    TwipsRect frame;
    TwipsRect browser; // within the frame, as the rules place it
    TwipsRect grip;
    TwipsRect pane;
};

// The page keeps at least this much; a pane never gets less than the least.
constexpr float kLeastPageTwips = 3000;
constexpr float kLeastPaneTwips = 2250;
constexpr float kPaneGripTwips = 90;

// `paneWidth` is the width the reader gave the pane; it gives way to the
// page's least width, and the pane's least width gives way to the room there is.
PaneSplit splitForPane(const MainLayoutState& state, float paneWidth);
