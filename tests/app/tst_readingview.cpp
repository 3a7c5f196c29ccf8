/*
 * Drives the real main window and information window with the real web engine to check the page
 * zoom from keys and wheel, how it is stored and shared between windows, that printing ignores it,
 * and how the continue-reading option reopens and records the place. init opens a new window and
 * cleanup closes it; tests that need stored values write them with store and then call
 * reopenWindow, so the window reads them as it starts. act turns a short action string into a Ctrl
 * key click or a synthetic wheel event sent to the engine's widget. pageZoomOf reads back the zoom
 * the page is really laid out at, so each check compares the program's percent with what the
 * engine uses.
 */
#include "BrowserView.h"
#include "frmInfo.h"
#include "PageZoom.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "ResScheme.h"
#include "StartUp.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/ShownVerse.h"
#include "support/StateWait.h"
#include "SuraTree.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The page zoom and "Continue where I left off" in the real main window and
// information window, with the real engine.  Every test starts from a fresh
// store and a new window.
class TestReadingView : public MainWindowFixture {
    Q_OBJECT

    void store(const SettingKey& key, const QString& text) {
        // QVERIFY inside a helper returns only from the helper, so the calling test goes on after
        // a failed save.
        QVERIFY(context_->settings().save(key, text));
    }
    QString stored(const SettingKey& key) {
        // Reads with "<missing>" as the default, so the rows can tell a key never written from one
        // holding empty text; the option-off closing row expects it.
        return context_->settings().text(key, QStringLiteral("<missing>"), 0);
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        // Key and wheel events reach the page only in the active window; this waits up to the
        // shared limit.
        QVERIFY(QTest::qWaitForWindowActive(window, StateWait::kLimitMs));
    }

    // Where the reader types and turns the wheel: the engine's widget.
    static QWidget* pageWidget(BrowserView* view) {
        // Falls back to the view itself when it has no focus proxy.
        return view->focusProxy() ? view->focusProxy() : view;
    }

    static void turnWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
        // Aims at the widget's middle so the event lands on the page and not on an edge.
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // The delta is angle delta in y; 120 is one wheel notch in Qt's units, while the pixel
        // delta stays zero.
        QWheelEvent turn(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                         modifiers, Qt::NoScrollPhase, false);
        // Delivered synchronously, so the zoom can be checked right after without waiting.
        QApplication::sendEvent(target, &turn);
    }

    // "+", "=", "-", "0": Ctrl with that key; "w<delta>": Ctrl and the
    // wheel; "s<delta>": the wheel alone.
    static void act(QWidget* target, const QString& action) {
        // An empty action would be out of range here; every row gives at least one character.
        const QChar kind = action.at(0);
        if (kind == QLatin1Char('w') || kind == QLatin1Char('s')) {
            // "w-120" turns one notch down with Ctrl held, and "s120" turns the wheel with no
            // modifier.
            turnWheel(target, action.mid(1).toInt(),
                      kind == QLatin1Char('w') ? Qt::ControlModifier : Qt::NoModifier);
            return;
        }
        static const QMap<QChar, Qt::Key> keys{{QLatin1Char('+'), Qt::Key_Plus},
                                               {QLatin1Char('='), Qt::Key_Equal},
                                               {QLatin1Char('-'), Qt::Key_Minus},
                                               {QLatin1Char('0'), Qt::Key_0}};
        // Each key is clicked with Ctrl held, as the reader would.
        QTest::keyClick(target, keys.value(kind), Qt::ControlModifier);
    }

    // The zoom the page itself is laid out with, in percent.
    static int pageZoomOf(BrowserView* view) {
        // The page's devicePixelRatio follows the zoom factor; rounding keeps 1.1 from comparing
        // as 109.99, and a failed script gives -1, which no expected percent equals.
        return view->runScript(QStringLiteral("Math.round(window.devicePixelRatio * 100)"))
            .value_or(QVariant(-1))
            .toInt();
    }

    std::optional<QString> labelAtTop() {
        const auto place = w_->reader().placeOnScreen();
        // Empty while the start page is on screen, since no verse is at the top then.
        return place ? std::optional<QString>(place->label()) : std::nullopt;
    }

    bool onStartPage() {
        return w_->browser()->bodyInnerHtml().contains(QStringLiteral("miravelimage_gif"));
    }

    // Prints sura 36 to a PDF at `percent` and counts its pages; through
    // the program's print path, or the engine's picture print.
    int printedPages(int percent, bool asPictures) {
        // The zoom is set before printing, so repeated calls print the same page at different
        // zooms.
        w_->readingView().zoom()->setPercent(percent);
        QTemporaryDir dir;
        // Screen resolution for the picture print, high resolution for the program's PDF path.
        QPrinter printer(asPictures ? QPrinter::ScreenResolution : QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sura.pdf")));
        if (asPictures) {
            QSignalSpy done(w_->browser(), &QWebEngineView::printFinished);
            // The qualified call takes the base class's print, not BrowserView's own printTo.
            w_->browser()->QWebEngineView::print(&printer);
            // -1 on timeout, which the caller's check that more than 2 pages were printed rejects.
            if (!done.wait(StateWait::kLimitMs))
                return -1;
        } else {
            QSignalSpy done(w_->browser()->page(), &QWebEnginePage::pdfPrintingFinished);
            w_->browser()->printTo(&printer);
            if (!done.wait(StateWait::kLimitMs))
                return -1;
        }
        QFile pdf(printer.outputFileName());
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        // "/Type /Page" followed by anything but "s" counts page objects and skips the "/Type
        // /Pages" tree node.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        // Latin-1 maps every byte of the binary PDF to one character, so the pattern can search
        // the whole file.
        return int(QString::fromLatin1(pdf.readAll()).count(page));
    }

private slots:
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void zoomFromKeysAndWheel_data() {
        QTest::addColumn<QString>("storedZoom");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("percent");
        QTest::newRow("Ctrl++") << "100" << QStringList{"+"} << 110;
        QTest::newRow("Ctrl+= is the same key") << "100" << QStringList{"="} << 110;
        QTest::newRow("Ctrl+-") << "100" << QStringList{"-"} << 90;
        QTest::newRow("Ctrl+- twice") << "100" << QStringList{"-", "-"} << 80;
        QTest::newRow("Ctrl+0 back to 100") << "200" << QStringList{"0"} << 100;
        // From a stored 150 one step up gives 175, so the steps between levels are not all 10
        // points.
        QTest::newRow("from the stored zoom") << "150" << QStringList{"+"} << 175;
        // 500 and 25 are the ends of the range; a step past either keeps the zoom.
        QTest::newRow("largest stays") << "500" << QStringList{"+"} << 500;
        QTest::newRow("smallest stays") << "25" << QStringList{"-"} << 25;
        QTest::newRow("wheel up") << "100" << QStringList{"w120"} << 110;
        QTest::newRow("wheel down twice") << "100" << QStringList{"w-120", "w-120"} << 80;
        // Three 40s add up to 120, one notch, and zoom one step; the next row's two (80) do not.
        QTest::newRow("touchpad bits make a notch")
            << "100" << QStringList{"w40", "w40", "w40"} << 110;
        QTest::newRow("less than a notch") << "100" << QStringList{"w40", "w40"} << 100;
        // Without Ctrl the wheel scrolls, and the zoom stays at 100.
        QTest::newRow("wheel without Ctrl scrolls") << "100" << QStringList{"s120", "s-240"} << 100;
    }

    void zoomFromKeysAndWheel() {
        QFETCH(QString, storedZoom);
        QFETCH(QStringList, actions);
        QFETCH(int, percent);
        // 100 is what a fresh store reads as; any other start is stored and the window reopened to
        // read it.
        if (storedZoom != QLatin1String("100")) {
            store(Setting::Zoom, storedZoom);
            reopenWindow();
        }
        QCOMPARE(w_->readingView().zoom()->percent(), storedZoom.toInt());
        activate(w_.get());
        QWidget* page = pageWidget(w_->browser());
        for (const QString& action : actions)
            act(page, action);
        QCOMPARE(w_->readingView().zoom()->percent(), percent);
        QCOMPARE(w_->browser()->zoomFactor(), percent / 100.0);
        // Rows that end where they began (both ends of the range, less than a notch, plain
        // scrolling) stop here.
        if (percent == storedZoom.toInt())
            return; // nothing changed: nothing shown, nothing stored
        // Stored as a plain number, so 110 reads back as "110".
        QCOMPARE(stored(Setting::Zoom), QString::number(percent));
        QCOMPARE(w_->readingView().zoomPanel()->text(), QStringLiteral("Zoom %1%").arg(percent));
        QVERIFY(w_->readingView().zoomPanel()->isVisible());
    }

    // The zoom shows beside the sura, date and time panels, which stay in
    // view, and goes again after a while.
    void zoomShowsBesideTheStatusPanels() {
        // Hidden until a zoom is made.
        QVERIFY(!w_->readingView().zoomPanel()->isVisible());
        activate(w_.get());
        act(pageWidget(w_->browser()), QStringLiteral("+"));
        QVERIFY(w_->readingView().zoomPanel()->isVisible());
        // The zoom panel is added beside the others and hides none of them.
        for (int i = 0; i < w_->statusPanelCount(); ++i)
            QVERIFY(w_->statusPanel(i)->isVisible());
        // Waits for the panel to go by itself, within StateWait's limit.
        WAIT_VERIFY(!w_->readingView().zoomPanel()->isVisible());
        for (int i = 0; i < w_->statusPanelCount(); ++i)
            QVERIFY(w_->statusPanel(i)->isVisible());
    }

    void zoomIsKeptForTheNextStart() {
        activate(w_.get());
        // From 100 the three steps are 110, 125 and 150.
        for (int i = 0; i < 3; ++i)
            act(pageWidget(w_->browser()), QStringLiteral("+"));
        QCOMPARE(stored(Setting::Zoom), QStringLiteral("150"));

        // The new window reads the stored 150.
        reopenWindow();
        QCOMPARE(w_->readingView().zoom()->percent(), 150);
        WAIT_COMPARE(pageZoomOf(w_->browser()), 150); // the start page
        QVERIFY(w_->reader().showSura(1));
        WAIT_COMPARE(pageZoomOf(w_->browser()), 150); // and a sura page after it
        // The keys zoom the page wherever the focus is in the window.
        activate(w_.get());
        w_->tree()->setFocus();
        // The Ctrl key sent to the tree still zooms the page.
        act(w_->tree(), QStringLiteral("-"));
        // One step down from 150 gives 125.
        QCOMPARE(w_->readingView().zoom()->percent(), 125);
    }

    void damagedStoredZoomReadsAsNormal_data() {
        QTest::addColumn<QString>("storedZoom");
        // 120 is a number but not one of the zoom levels, so it is refused like junk.
        QTest::newRow("no level") << "120";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-100";
        QTest::newRow("junk") << "big";
        QTest::newRow("empty") << "";
    }

    void damagedStoredZoomReadsAsNormal() {
        QFETCH(QString, storedZoom);
        store(Setting::Zoom, storedZoom);
        reopenWindow();
        // Every damaged value reads as 100 in the program, in the engine's factor and in the
        // page's layout.
        QCOMPARE(w_->readingView().zoom()->percent(), 100);
        QCOMPARE(w_->browser()->zoomFactor(), 1.0);
        QCOMPARE(pageZoomOf(w_->browser()), 100);
    }

    void informationWindowZoomsToo() {
        // Stored before frmInfo is built, so the information window starts at 90.
        store(Setting::Zoom, QStringLiteral("90"));
        {
            // Scoped so this window is destroyed before the next one reads the store.
            frmInfo info(*context_, w_.get());
            info.showPage(QStringLiteral("INFO.HTML"), QStringLiteral("<p>Theme</p>"));
            info.show();
            QCOMPARE(info.zoom->percent(), 90);
            activate(&info);
            QWidget* page = pageWidget(info.WebBrowser1);
            // "+" takes 90 to 100, and the wheel notch below takes 100 to 110.
            act(page, QStringLiteral("+"));
            act(page, QStringLiteral("w120"));
            QCOMPARE(info.zoom->percent(), 110);
            QCOMPARE(info.WebBrowser1->zoomFactor(), 1.1);
            QCOMPARE(stored(Setting::Zoom), QStringLiteral("110"));
            // "0" goes back to 100, and "-" then takes it to 90.
            act(page, QStringLiteral("0"));
            act(page, QStringLiteral("-"));
            QCOMPARE(stored(Setting::Zoom), QStringLiteral("90"));
            WAIT_COMPARE(pageZoomOf(info.WebBrowser1), 90);
        }
        frmInfo next(*context_, w_.get());
        // A new information window starts at the last stored zoom.
        QCOMPARE(next.zoom->percent(), 90);
    }

    // One zoom for all pages: what the reader sets in one window shows in
    // the other at once, in both directions; the main window shows its zoom
    // panel only for a zoom made in it.
    void zoomFollowsTheOtherWindow() {
        frmInfo info(*context_, w_.get());
        info.showPage(QStringLiteral("INFO.HTML"), QStringLiteral("<p>Theme</p>"));
        info.show();
        activate(&info);
        act(pageWidget(info.WebBrowser1), QStringLiteral("+"));
        QCOMPARE(info.zoom->percent(), 110);
        // The main window takes the zoom made in the information window at once.
        QCOMPARE(w_->readingView().zoom()->percent(), 110);
        WAIT_COMPARE(pageZoomOf(w_->browser()), 110);
        // The zoom panel stays hidden, since the zoom was not made in the main window.
        QVERIFY(!w_->readingView().zoomPanel()->isVisible());

        activate(w_.get());
        act(pageWidget(w_->browser()), QStringLiteral("0"));
        QCOMPARE(w_->readingView().zoom()->percent(), 100);
        QCOMPARE(info.zoom->percent(), 100);
        // Back to 100 in the main window reaches the information window's page too.
        WAIT_COMPARE(pageZoomOf(info.WebBrowser1), 100);

        // A stored value that is no zoom level leaves the pages as they are.
        store(Setting::Zoom, QStringLiteral("big"));
        // Both windows keep 100 after the unusable value is stored.
        QCOMPARE(w_->readingView().zoom()->percent(), 100);
        QCOMPARE(info.zoom->percent(), 100);
    }

    void printingIgnoresTheZoom_data() {
        QTest::addColumn<bool>("asPictures");
        QTest::newRow("PDF, text as text") << false;
        QTest::newRow("pictures of the page") << true;
    }

    void printingIgnoresTheZoom() {
        QFETCH(bool, asPictures);
        // A fixed window size keeps the page count independent of the screen.
        w_->resize(900, 700);
        // Sura 36 is long enough to print on more than two pages.
        QVERIFY(w_->reader().showSura(36));
        const int normal = printedPages(100, asPictures);
        QVERIFY2(normal > 2, qPrintable(QString::number(normal)));
        QCOMPARE(printedPages(200, asPictures), normal);
        QCOMPARE(printedPages(50, asPictures), normal);
        // The last print set 50, and the page on screen stays at that factor.
        QCOMPARE(w_->browser()->zoomFactor(), 0.5); // the page on screen keeps its zoom
    }

    void continueWhereILeftOff_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("sura");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("label"); // at the top; empty: the start page
        QTest::newRow("on") << "1"
                            << "2"
                            << "255"
                            << "2 : 255";
        QTest::newRow("on, a short sura") << "1"
                                          << "114"
                                          << "1"
                                          << "114 : 1";
        QTest::newRow("off") << "0"
                             << "2"
                             << "255"
                             << "";
        // A stored 0 : 0 is the start page, and nothing is opened.
        QTest::newRow("closed on the start page") << "1"
                                                  << "0"
                                                  << "0"
                                                  << "";
        QTest::newRow("sura out of range") << "1"
                                           << "115"
                                           << "1"
                                           << "";
        // Verse 8 of sura 1 is past its last verse.
        QTest::newRow("verse out of range") << "1"
                                            << "1"
                                            << "8"
                                            << "";
        QTest::newRow("junk") << "1"
                              << "2x"
                              << "abc"
                              << "";
    }

    void continueWhereILeftOff() {
        QFETCH(QString, option);
        QFETCH(QString, sura);
        QFETCH(QString, verse);
        QFETCH(QString, label);
        store(Setting::ContinueReading, option);
        store(Setting::LastSura, sura);
        store(Setting::LastVerse, verse);
        reopenWindow();
        // Rows without a label expect the start page and no place at the top.
        if (label.isEmpty()) {
            WAIT_VERIFY(onStartPage());
            QVERIFY(!labelAtTop());
            // The start page rows expect tree index 2, the node just before sura 1's.
            QCOMPARE(w_->tree()->selectedIndex(), 2);
            // No verse is current on the start page.
            QVERIFY(!w_->readingView().currentVerse());
            return;
        }
        QCOMPARE(labelAtTop(), label);
        // The place moved to is the current verse, shown as a go-to shows it.
        QCOMPARE(w_->readingView().currentVerse()->label(), label);
        // An empty text means the verse shows as a go-to shows it; otherwise the text says what
        // differs.
        const QString fault = ShownVerse::fault(w_->browser(), label);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(w_->reader().selectedSura(), sura.toInt());
        // A sura's tree node sits at index 2 plus its number (sura 114 at 116); the first status
        // panel shows that node's text.
        QCOMPARE(w_->statusPanel(0)->text(), w_->tree()->node(2 + sura.toInt())->text(0));
    }

    void startUpBehindTheSplashContinues() {
        store(Setting::ContinueReading, QStringLiteral("1"));
        store(Setting::LastSura, QStringLiteral("18"));
        store(Setting::LastVerse, QStringLiteral("60"));
        // The fixture's window is removed, so StartUp makes the only main window.
        w_.reset();
        StartUp startUp;
        // The spy is connected before begin, so a window shown at once is still counted.
        QSignalSpy shown(&startUp, &StartUp::mainWindowShown);
        startUp.begin();
        WAIT_COMPARE(shown.count(), 1);
        // The page may still be composed when the splash gives way.
        QuranReader& reader = startUp.mainWindow()->reader();
        // Waits, since the place may reach the top only after the window is shown.
        WAIT_COMPARE(reader.placeOnScreen().value_or(VerseRef{}), (VerseRef{18, 60}));
    }

    void closingNotesThePlace_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("verse"); // of sura 2; 0: the start page on screen
        QTest::addColumn<QString>("storedSura");
        QTest::addColumn<QString>("storedVerse");
        QTest::newRow("in a sura") << true << 100 << 100 << "2"
                                   << "100";
        // A zoom of 175 still records the verse at the top, 30.
        QTest::newRow("zoomed") << true << 175 << 30 << "2"
                                << "30";
        QTest::newRow("first verse") << true << 100 << 1 << "2"
                                     << "1";
        // With the start page on screen, closing stores 0 for both sura and verse.
        QTest::newRow("on the start page") << true << 100 << 0 << "0"
                                           << "0";
        // With the option off, closing writes neither key, so both read as "<missing>".
        QTest::newRow("option off") << false << 100 << 100 << "<missing>"
                                    << "<missing>";
    }

    void closingNotesThePlace() {
        QFETCH(bool, keep);
        QFETCH(int, zoom);
        QFETCH(int, verse);
        store(Setting::ContinueReading, keep ? QStringLiteral("1") : QStringLiteral("0"));
        w_->readingView().zoom()->setPercent(zoom);
        if (verse > 0)
            QVERIFY(w_->reader().showPlace(VerseRef{2, verse}));
        bool ended = false;
        // Closing calls endProgram; replacing it records the call, so the test goes on.
        w_->endProgram = [&ended] { ended = true; };
        w_->close();
        QVERIFY(ended);
        QTEST(stored(Setting::LastSura), "storedSura");
        QTEST(stored(Setting::LastVerse), "storedVerse");
        // Nothing to reopen when the option is off or the start page was on screen.
        if (!keep || verse == 0)
            return;
        // The next start opens where this one was closed.
        store(Setting::Zoom, QString::number(zoom));
        reopenWindow();
        // The reopened window shows the closed verse at the top again.
        QCOMPARE(labelAtTop(), (VerseRef{2, verse}.label()));
    }
};

MIRAVEL_GUI_TEST_MAIN(TestReadingView)

#include "tst_readingview.moc"
