/*
 * Tests the main window's placement rules, worked in twips, and the edits the library toggles make
 * to a "/"-separated display order. layoutMainWindow fills a MainLayoutState from a client size
 * and a top offset. splitForPane and treeWithinPane derive further rectangles from that state and
 * return them without changing it, so their tests first lay out the design state at 12000 by 9000.
 * DisplayOrder::toggled gives an empty optional when it refuses a toggle, and isShown answers from
 * whole parts of the order only.
 */
#include "DisplayOrder.h"
#include "MainLayout.h"

#include <QTest>

#include <algorithm>

// The main window's placement rules and the library toggles' order edits.
class TestLayout : public QObject {
    Q_OBJECT

    static MainLayoutState designState() {
        // The only figures the rules take as given: the tree pane's width and the tree's place
        // inside it. layoutMainWindow derives every other rectangle from these.
        MainLayoutState s;
        s.treePane.width = 2865;
        s.tree.left = 30;
        s.tree.top = 360;
        return s;
    }

private slots:
    void windowOf12000By9000() {
        MainLayoutState s = designState();
        layoutMainWindow(s, 12000, 9000, kTopOffsetWithToolbar);
        // The frame starts where the pane ends (280 + 2865 = 3145). At 12000 wide, the frame's
        // right edge is 3145 + 8455 = 11600.
        QCOMPARE(s.treePane, (TwipsRect{280, 990, 2865, 6910}));
        QCOMPARE(s.frame, (TwipsRect{3145, 990, 8455, 6910}));
        // The browser lies 30 twips beyond the frame on each side: 8455 + 60 = 8515 wide and 6910
        // + 60 = 6970 high.
        QCOMPARE(s.browser, (TwipsRect{-30, -30, 8515, 6970}));
        // The tree ends at 360 + 6810 = 7170, which is 260 below the pane's 6910.
        QCOMPARE(s.tree, (TwipsRect{30, 360, 2795, 6810}));
        QCOMPARE(s.background, (TwipsRect{0, 740, 11900, 7500}));
    }

    void hidingTheToolbarGivesOneRow() {
        MainLayoutState s = designState();
        layoutMainWindow(s, 12000, 9000, kTopOffsetWithoutToolbar);
        QCOMPARE(s.treePane.top, 600.f);
        // Without the toolbar the top moves up from 990 to 600. The pane and the frame grow by the
        // same 390, so their bottoms stay put.
        QCOMPARE(s.treePane.height, 6910.f + 390);
        QCOMPARE(s.frame.height, 6910.f + 390);
    }

    void negativeSizesKeepTheFormerSize() {
        MainLayoutState s = designState();
        layoutMainWindow(s, 12000, 9000, kTopOffsetWithToolbar);
        // At this size some computed widths and heights would fall below zero; those steps leave
        // the figures from the previous layout.
        layoutMainWindow(s, 2000, 1500, kTopOffsetWithToolbar); // nearly minimised
        QCOMPARE(s.treePane.height, 6910.f);
        QCOMPARE(s.frame.width, 8455.f);
        QCOMPARE(s.background.width, 1900.f); // steps after a failed one still run
        QCOMPARE(s.treePane.top, 990.f);
    }

    void hiddenTreePaneKeepsFrameWidth() {
        MainLayoutState s = designState();
        layoutMainWindow(s, 12000, 9000, kTopOffsetWithToolbar);
        s.treePaneVisible = false;
        // With the tree pane hidden, a wider window does not widen the frame.
        layoutMainWindow(s, 15000, 9000, kTopOffsetWithToolbar);
        QCOMPARE(s.frame.width, 8455.f);
    }

    // A pane beside the page takes the right of the frame's room, the page
    // keeps the left; the rules' own state stays as it was.
    void paneSharesTheFrame_data() {
        QTest::addColumn<float>("frameWidth");
        QTest::addColumn<float>("asked");
        QTest::addColumn<float>("pane");
        // Each row gives the frame's width, the width asked for the pane and the width the pane
        // gets. The page takes what remains after the grip.
        QTest::newRow("as asked") << 8455.f << 4800.f << 4800.f;
        QTest::newRow("too wide: the page keeps its least") << 8455.f << 7000.f << 5365.f;
        QTest::newRow("too narrow: the pane's least") << 8455.f << 100.f << kLeastPaneTwips;
        QTest::newRow("small window: the pane's least first") << 4000.f << 4800.f << 2250.f;
        QTest::newRow("tiny window: all there is") << 1000.f << 4800.f << 910.f;
        // The frame is narrower than the grip, so max clamps the room to 0 and both pane and page
        // get nothing.
        QTest::newRow("no room at all") << 50.f << 4800.f << 0.f;
    }

    void paneSharesTheFrame() {
        QFETCH(float, frameWidth);
        QFETCH(float, asked);
        QFETCH(float, pane);
        MainLayoutState s = designState();
        layoutMainWindow(s, 12000, 9000, kTopOffsetWithToolbar);
        s.frame.width = frameWidth;
        s.browser.width = frameWidth + 60;
        // Kept so the last checks can show splitForPane reads the state without writing to it.
        const MainLayoutState before = s;
        const PaneSplit split = splitForPane(s, asked);
        QCOMPARE(split.pane.width, pane);
        QCOMPARE(split.frame.width, std::max(0.f, frameWidth - kPaneGripTwips) - pane);
        QCOMPARE(split.frame.left, s.frame.left);
        QCOMPARE(split.browser.width, split.frame.width + 60);
        QCOMPARE(split.browser.left, -30.f);
        QCOMPARE(split.grip.left, split.frame.left + split.frame.width);
        QCOMPARE(split.pane.left, split.grip.left + kPaneGripTwips);
        for (const TwipsRect& part : {split.grip, split.pane}) {
            QCOMPARE(part.top, s.frame.top);
            QCOMPARE(part.height, s.frame.height);
        }
        // The pane reaches the frame's right edge only when the frame has room for the grip.
        if (frameWidth >= kPaneGripTwips)
            QCOMPARE(split.pane.left + split.pane.width, s.frame.left + s.frame.width);
        QCOMPARE(s.frame, before.frame);
        QCOMPARE(s.browser, before.browser);
    }

    // The rules let the tree hang 260 twips below its pane; it is cut to end
    // where the pane's footer begins, and only there.
    void treeEndsInsideItsPane_data() {
        QTest::addColumn<float>("innerBottom");
        QTest::addColumn<float>("height");
        // The inner bottom is 6610; less the tree's top of 360, that leaves 6250.
        QTest::newRow("above a 20-pixel footer") << 6910.f - 300 << 6250.f;
        // Here 8000 - 360 = 7640 exceeds 6810, so the tree keeps the rules' height: it is cut,
        // never stretched.
        QTest::newRow("room below the rules' tree") << 8000.f << 6810.f;
        // The pane ends above the tree's top of 360, and the height stops at 0 rather than going
        // negative.
        QTest::newRow("pane shorter than the tree's top") << 300.f << 0.f;
    }
    void treeEndsInsideItsPane() {
        QFETCH(float, innerBottom);
        QFETCH(float, height);
        MainLayoutState s = designState();
        layoutMainWindow(s, 12000, 9000, kTopOffsetWithToolbar);
        const TwipsRect tree = treeWithinPane(s, innerBottom);
        QCOMPARE(tree, (TwipsRect{30, 360, 2795, height}));
        QCOMPARE(s.tree.height, 6810.f); // the rules' own figure stays
    }

    void toggles_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("result"); // "refused" when nothing changes
        // Unchecking removes the code's part, and checking appends the code at the end.
        QTest::newRow("uncheck T in 1/2/3") << "1/2/3" << 2 << false << "1/3";
        QTest::newRow("uncheck A in 1/2/3") << "1/2/3" << 1 << false << "2/3";
        QTest::newRow("uncheck last in 1/2/3") << "1/2/3" << 3 << false << "1/2";
        QTest::newRow("check translit in 1/2") << "1/2" << 3 << true << "1/2/3";
        QTest::newRow("check A in 3/2") << "3/2" << 1 << true << "3/2/1";
        // An order may not become empty; such a toggle is refused.
        QTest::newRow("uncheck the only one") << "2" << 2 << false << "refused";
        QTest::newRow("uncheck first of two") << "2/1" << 2 << false << "1";
        QTest::newRow("uncheck second of two") << "2/1" << 1 << false << "2";
        // Unchecking a code that is absent leaves the order as it is, which is not counted as a
        // refusal.
        QTest::newRow("uncheck absent") << "1/2" << 3 << false << "1/2";
        // Only whole "/"-separated parts name libraries.
        QTest::newRow("uncheck 3 beside a non-code") << "12/3" << 3 << false << "refused";
        // Checking appends the code and drops the part that is not a code.
        QTest::newRow("check 1 beside a non-code") << "12/3" << 1 << true << "3/1";
        QTest::newRow("uncheck 2 beside a non-code") << "12/2/3" << 2 << false << "3";
        QTest::newRow("check a shown library") << "1/2" << 2 << true << "1/2";
    }
    void toggles() {
        QFETCH(QString, order);
        QFETCH(int, code);
        QFETCH(bool, checked);
        QFETCH(QString, result);
        const auto next = DisplayOrder::toggled(order, code, checked);
        // value_or turns a refusal into "refused", so one column covers both outcomes.
        QCOMPARE(next.value_or(QStringLiteral("refused")), result);
    }

    void togglesStartFromTheOrder() {
        QVERIFY(DisplayOrder::isShown(QStringLiteral("1/2"), 1));
        QVERIFY(DisplayOrder::isShown(QStringLiteral("1/2"), 2));
        QVERIFY(!DisplayOrder::isShown(QStringLiteral("1/2"), 3));
        QVERIFY(DisplayOrder::isShown(QStringLiteral("3/1"), 3));
        QVERIFY(!DisplayOrder::isShown(QStringLiteral("3/1"), 2));
        // A code that only contains a digit does not show that library.
        QVERIFY(!DisplayOrder::isShown(QStringLiteral("12/3"), 1));
        QVERIFY(!DisplayOrder::isShown(QStringLiteral("12/3"), 2));
        QVERIFY(DisplayOrder::isShown(QStringLiteral("12/3"), 3));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the cases here create no widgets.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
