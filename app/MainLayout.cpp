/*
 * Places the main window's parts in twips from the window size and the top offset, writing into
 * one shared MainLayoutState in a fixed order. Two helpers read that state and return adjusted
 * copies: the tree cut off at its pane's inner bottom, and the frame divided between page, grip
 * and side pane.
 */
#include "MainLayout.h"

#include <algorithm>

namespace {

// A negative value is dropped. For example, a window 1500 twips high with offset 990 gives a pane
// height of -590, so the pane keeps its old height.
void setSize(float& field, float value) {
    if (value >= 0)
        field = value;
}

} // namespace

void layoutMainWindow(MainLayoutState& s, float windowWidth, float windowHeight, float topOffset) {
    s.browser.left = -30; // the view's own border lies outside the frame
    s.browser.top = -30;
    s.treePane.top = topOffset;
    s.treePane.left = 280;
    s.frame.top = s.treePane.top;
    // The frame's left edge uses the pane width already in the state, since this function never
    // sets that width.
    s.frame.left = s.treePane.left + s.treePane.width;
    setSize(s.treePane.height, windowHeight - s.treePane.top - 1100);
    setSize(s.frame.height, s.treePane.height);
    if (s.treePaneVisible)
        setSize(s.frame.width, windowWidth - s.frame.left - 400);
    setSize(s.background.width, windowWidth - 100);
    setSize(s.background.height, windowHeight - (topOffset + 510));
    s.background.left = 0;
    s.background.top = topOffset - 250;
    setSize(s.browser.width, s.frame.width + 60);
    setSize(s.browser.height, s.frame.height + 60);
    setSize(s.tree.width, s.treePane.width - 70);
    setSize(s.tree.height, s.treePane.height - 100);
}

TwipsRect treeWithinPane(const MainLayoutState& s, float innerBottom) {
    TwipsRect tree = s.tree;
    // With top 100, innerBottom 2000 and height 2500, the height becomes 1900. An innerBottom
    // above the top gives 0.
    tree.height = std::clamp(innerBottom - tree.top, 0.f, tree.height);
    return tree;
}

PaneSplit splitForPane(const MainLayoutState& s, float paneWidth) {
    const float room = std::max(0.f, s.frame.width - kPaneGripTwips);
    const float most = std::max(0.f, room - kLeastPageTwips);
    // With a frame 8000 wide, room is 7910 and the most the pane can take is 4910. A request of
    // 1000 becomes 2250, and a request of 6000 becomes 4910. With a frame 4000 wide, the pane gets
    // 2250 and the page gets the remaining 1660.
    const float pane = std::min(std::max(paneWidth, std::min(kLeastPaneTwips, room)),
                                std::max(most, std::min(kLeastPaneTwips, room)));
    PaneSplit split;
    split.frame = s.frame;
    split.frame.width = room - pane;
    split.browser = s.browser;
    // browser.left is -30, so this adds 60, as layoutMainWindow does.
    split.browser.width = split.frame.width - 2 * s.browser.left;
    split.grip = {split.frame.left + split.frame.width, s.frame.top, kPaneGripTwips,
                  s.frame.height};
    split.pane = {split.grip.left + kPaneGripTwips, s.frame.top, pane, s.frame.height};
    return split;
}
