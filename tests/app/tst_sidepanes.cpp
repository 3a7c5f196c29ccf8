#include "BrowserView.h"
#include "frmMain.h"
#include "QuranReader.h"
#include "SidePanes.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/StateWait.h"

#include <QLabel>
#include <QTest>

// A pane beside the page in the real main window: the page gives it room
// and stays whole, the window without a pane is laid out as before, and the
// reader finds the pane as it was left.
class TestSidePanes : public MainWindowFixture {
    Q_OBJECT

    static const QString kPane;

    SidePanes& panes() { return w_->sidePanes(); }

    void addPane() {
        auto* content = new QLabel(QStringLiteral("Notes on the verse"));
        panes().addPane(kPane, QStringLiteral("Study"), content);
    }

    QRect inWindow(QWidget* widget) {
        return QRect(widget->mapTo(w_.get(), QPoint(0, 0)), widget->size());
    }

    // The page's right edge and its scroll bar, as the reader sees them: the
    // part of the view its frame shows reaches the view's own right edge but
    // for its border, and nothing lies over the frame.
    void checkPageWhole() {
        BrowserView* view = w_->browser();
        QWidget* frame = view->parentWidget();
        const int scrollBar =
            ask(QStringLiteral("window.innerWidth - document.documentElement.clientWidth"))
                .value_or(0)
                .toInt();
        QVERIFY2(scrollBar > 0, "the sura page has a vertical scroll bar");
        const QRect seen = view->geometry() & frame->rect();
        QVERIFY2(seen.right() - view->x() >= view->width() - 3,
                 qPrintable(QStringLiteral("visible to x=%1 of %2")
                                .arg(seen.right() - view->x())
                                .arg(view->width())));
        QVERIFY(seen.width() > scrollBar);
        const QRect page = inWindow(frame);
        const QRect grip = inWindow(panes().grip());
        const QRect pane = inWindow(panes().box());
        QVERIFY(page.right() < grip.left());
        QVERIFY(grip.right() < pane.left());
        QVERIFY(pane.right() < w_->centralWidget()->width());
        QVERIFY(pane.width() >= SidePanes::kLeastWidth);
        QCOMPARE(pane.top(), page.top());
        QCOMPARE(pane.height(), page.height());
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void paneLeavesThePageWhole_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
    }

    void paneLeavesThePageWhole() {
        QFETCH(QSize, size);
        w_->resize(size);
        QVERIFY(w_->reader().showSura(2));
        QWidget* frame = w_->browser()->parentWidget();
        WAIT_VERIFY(w_->frameGeometry().size() == size || w_->size() == size);
        const QRect frameAlone = frame->geometry();
        const QRect viewAlone = w_->browser()->geometry();
        const MainLayoutState rulesAlone = w_->layoutState();

        addPane();
        QVERIFY(!panes().isShown());
        QVERIFY(panes().show(kPane));
        QVERIFY(panes().box()->isVisible());
        checkPageWhole();
        // The rules' own figures stay; only the page's share changes.
        QCOMPARE(w_->layoutState().frame, rulesAlone.frame);
        QVERIFY(frame->width() < frameAlone.width());

        panes().hide();
        QVERIFY(!panes().box()->isVisible());
        QCOMPARE(frame->geometry(), frameAlone);
        QCOMPARE(w_->browser()->geometry(), viewAlone);
    }

    // Dragging the grip moves the pane's edge; the page follows.
    void gripResizesThePane() {
        w_->resize(1280, 1024);
        QVERIFY(w_->reader().showSura(2));
        addPane();
        QVERIFY(panes().show(kPane));
        const int before = panes().box()->width();
        QWidget* grip = panes().grip();
        const QPoint middle(grip->width() / 2, grip->height() / 2);
        QTest::mousePress(grip, Qt::LeftButton, {}, middle);
        QTest::mouseMove(grip, middle - QPoint(60, 0));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, middle - QPoint(60, 0));
        QCOMPARE(panes().box()->width(), before + 60);
        QCOMPARE(panes().width(), before + 60);
        QCOMPARE(context_->settings().text(Setting::SidePaneWidth), QString::number(before + 60));
        checkPageWhole();
    }

    // The pane shown and its width come back with the next window; a pane
    // hidden stays hidden.
    void paneIsRemembered() {
        addPane();
        QVERIFY(panes().show(kPane));
        panes().setWidth(333);
        w_.reset();
        context_ = std::make_unique<AppContext>();
        w_ = std::make_unique<frmMain>(*context_);
        w_->show();
        w_->Form_Load();
        QVERIFY(!panes().isShown());
        addPane();
        QCOMPARE(panes().shownPane(), kPane);
        QCOMPARE(panes().width(), 333);
        panes().hide();
        QCOMPARE(context_->settings().text(Setting::SidePane), QString());
    }

    // A damaged width falls back quietly; a name no pane has shows nothing.
    void damagedValuesFallBack() {
        context_->settings().save(Setting::SidePaneWidth, QStringLiteral("wide"));
        context_->settings().save(Setting::SidePane, QStringLiteral("gone"));
        w_.reset();
        w_ = std::make_unique<frmMain>(*context_);
        w_->show();
        w_->Form_Load();
        addPane();
        QVERIFY(!panes().isShown());
        QCOMPARE(panes().width(), 320);
        QVERIFY(!panes().show(QStringLiteral("gone")));
    }
};

const QString TestSidePanes::kPane = QStringLiteral("study");

MIRAVEL_GUI_TEST_MAIN(TestSidePanes)
#include "tst_sidepanes.moc"
