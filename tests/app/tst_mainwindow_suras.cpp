/*
 * Drives the main window through its tree, command bar, menus and search window, and checks the
 * sura page it renders in the browser: verse labels, texts, tree selection, status text and the
 * current verse. Each test opens its own window in init and closes it in cleanup, so the order a
 * test sets with setOrder applies only to that window. A tree entry's index is the sura number
 * plus 2, so sura 112 is node 114 and sura 20 is node 22. Several tests queue a zero-delay timer
 * from inside a click so that the next choice is handled while the earlier sura's page is still
 * being composed.
 */
#include "CommandIds.h"
#include "frmFind.h"
#include "frmMain.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "RegSetting.h"
#include "ResultItem.h"
#include "SettingsModel.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/ShownVerse.h"
#include "support/StateWait.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

#include <functional>
#include <utility>

// Sura pages in the main window: shown from the tree and the commands,
// stopped or superseded while they are composed, filled again for the next
// sura; and verses gone to on every route.
class TestMainWindowSuras : public MainWindowFixture {
    Q_OBJECT

    // Opens sura 2 and, once its loading page has come (the composition is
    // under way), clicks tree entry `index` from the next turn of the event
    // loop.  True when that click happened inside the composition.
    bool clickWhileSura2IsComposed(int index) {
        // Set on the first loadFinished, the loading page; std::exchange returns the old value, so
        // every later load returns early and no second click is queued.
        bool loadingShown = false;
        bool clicked = false;
        const auto connection = connect(w_->browser(), &QWebEngineView::loadFinished, this, [&] {
            if (std::exchange(loadingShown, true))
                return;
            // Queued instead of clicking here, so the click arrives on a later turn of the event
            // loop while clickNode(4) below is still composing sura 2.
            QTimer::singleShot(0, this, [&] {
                clicked = true;
                clickNode(index);
            });
        });
        // Node 4 is sura 2. If the queued click has not run by the time this returns, the result
        // is false and the callers fail.
        clickNode(4);
        // Disconnected so later page loads in the same test cannot reach the lambda, whose
        // captures are this method's locals.
        disconnect(connection);
        return clicked;
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void enterOpensTheSelectedSura() {
        setOrder(QStringLiteral("1"));
        // Node 2 + 112 is sura 112; Return on the focused tree must open it just as a click does.
        w_->tree()->selectNode(w_->tree()->node(2 + 112));
        w_->tree()->setFocus();
        QTest::keyClick(w_->tree(), Qt::Key_Return);
        QCOMPARE(labels(body()), expectedLabels(112, 4));
    }

    void suraClickShowsItsPage() {
        setOrder(QStringLiteral("1/2"));
        // Node 116 is sura 114, the last; the status panel must show the entry's caption, and the
        // tree must keep it selected.
        clickNode(116);
        QCOMPARE(labels(body()), expectedLabels(114, 6));
        QCOMPARE(w_->statusPanel(0)->text(), w_->tree()->node(116)->text(0));
        QCOMPARE(w_->tree()->selectedIndex(), 116);
    }

    void sura2WithAllThreeLibraries() {
        setOrder(QStringLiteral("1/2/3"));
        clickNode(4);
        const QString page = body();
        QCOMPARE(labels(page), expectedLabels(2, 286));
        QVERIFY(page.contains(QStringLiteral("002- Al-Baqara (The Cow) : The Cow")));
        QVERIFY(!page.contains(QStringLiteral(">|<")));
        // One main paragraph for each of sura 2's 286 verses.
        QCOMPARE(page.count(QStringLiteral("class=\"main\"")), 286);
        // 1144 Trans paragraphs in all, written per translation library in the order: 286 * 2 for
        // library 2 and 286 * 2 for library 3.
        QCOMPARE(page.count(QStringLiteral("class=\"Trans\"")), 286 * 2 + 286 * 2);
    }

    void aLibraryStoredWithoutANameReadsTheProgramsOwn_data() {
        // Each row blanks one library value under Cultures\1 and puts that library alone in the
        // order: dll with 1, dll2 with 2, dll3 with 3.
        QTest::addColumn<QString>("valueName");
        QTest::addColumn<QString>("order");
        QTest::newRow("dll") << "dll"
                             << "1";
        QTest::newRow("dll2") << "dll2"
                              << "2";
        QTest::newRow("dll3") << "dll3"
                              << "3";
    }
    void aLibraryStoredWithoutANameReadsTheProgramsOwn() {
        QFETCH(QString, valueName);
        QFETCH(QString, order);
        const QString culture = QStringLiteral("Cultures\\1");
        // The culture name, the blank library value and the order are all written before
        // ReadAppSettings, so the settings it reads include them; libraryFile must then report no
        // file for that code.
        RegSetting::SaveValue(QStringLiteral("Miravel"), culture, QStringLiteral("Name"),
                              QStringLiteral("English"));
        RegSetting::SaveValue(QStringLiteral("Miravel"), culture, valueName, QString());
        RegSetting::SaveValue(QStringLiteral("Miravel"), QStringLiteral("Settings"),
                              QStringLiteral("OrderString"), order);
        ReadAppSettings(context_->settings());
        QCOMPARE(context_->libraryFile(order.toInt()), QString());
        // Shown through the reader, skipping the tree; all seven labels of sura 1 must still come
        // out.
        w_->reader().showSura(1);
        const QString page = body();
        QCOMPARE(labels(page), expectedLabels(1, 7));
        // Static, so the pattern is built once for all three rows; it matches a main or Trans
        // paragraph holding only whitespace.
        static const QRegularExpression emptyParagraph(
            QStringLiteral("<p class=\"(main|Trans)\">\\s*</p>"));
        QVERIFY2(!page.contains(emptyParagraph), "a verse paragraph is empty");
    }

    // Each sura is chosen while the page of the one before is being
    // composed: the next choice is sent from the first turn of the event
    // loop inside that composition.
    void manySurasInQuickSuccessionEndOnTheLast() {
        setOrder(QStringLiteral("1/2/3"));
        // Thirty choices with repeats (suras 2 and 3 come up more than once), ending on sura 20.
        const QList<int> suras{2,  3,  1,  114, 18, 36, 4,  55, 67, 2,  112, 9,   24, 78, 5,
                               10, 19, 99, 2,   7,  12, 50, 58, 47, 61, 57,  103, 26, 3,  20};
        int fired = 0;
        int running = 0;
        int deepest = 0;
        // choose queues its successor before it clicks, so the next choose can run while this
        // clickNode is still on the stack; running counts the calls not yet returned and deepest
        // keeps the most seen at once.
        std::function<void()> choose = [&] {
            const int i = fired++;
            ++running;
            deepest = std::max(deepest, running);
            // No timer is queued after the last index, so fired stops at suras.size().
            if (fired < suras.size())
                QTimer::singleShot(0, this, choose);
            clickNode(suras[i] + 2);
            --running;
        };
        QTimer::singleShot(0, this, choose);
        // Waits until every choice has been made and every clickNode has returned.
        WAIT_VERIFY(fired == suras.size() && running == 0);
        QVERIFY2(deepest > 1, "the choices must arrive while a page is being composed");
        const QString page = body();
        // Only the last choice, sura 20, may remain: its 135 labels, its title and tree node 22
        // selected.
        QCOMPARE(labels(page), expectedLabels(20, 135));
        QVERIFY(page.contains(QStringLiteral("020- Taa-Haa (Taa-Haa) : Taa-Haa")));
        QCOMPARE(w_->tree()->selectedIndex(), 22);
    }

    // The next sura fills the sura page on show again rather than loading
    // it: nothing of the sura before stays (title, opening, verses, the
    // current verse's mark, the place scrolled to).
    void nextSuraFillsTheSuraPageAgain() {
        setOrder(QStringLiteral("1/2"));
        clickNode(11); // sura 9: no formula above it
        // Going to 9:100 scrolls the page down, so the later check that scrollY is 0 shows the
        // scroll was reset.
        QVERIFY(w_->reader().goToVerse(9, 100));
        QVERIFY(ask(QStringLiteral("window.scrollY")).value_or(0).toInt() > 0);
        // The spy starts after sura 9 is on show: choosing the next sura must refill that page
        // with no new load.
        QSignalSpy loads(w_->browser()->page(), &QWebEnginePage::loadStarted);
        clickNode(114); // sura 112: the English line under its formula again
        QCOMPARE(loads.count(), 0);
        const QString page = body();
        QCOMPARE(labels(page), expectedLabels(112, 4));
        QVERIFY(page.contains(w_->tree()->node(114)->text(0)));
        // Sura 9's title must be gone from the refilled page.
        QVERIFY(!page.contains(w_->tree()->node(11)->text(0)));
        QVERIFY(!page.contains(QStringLiteral(">|<")));
        QVERIFY(!page.contains(QStringLiteral("aria-current")));
        // One script call returns three values: the scroll position, whether the opening is hidden
        // and the number of tables. Sura 112 must be at the top, with its opening shown and a
        // single table.
        const auto state =
            ask(QStringLiteral("[window.scrollY, document.getElementById('opening').hidden,"
                               " document.querySelectorAll('table').length]"));
        QVERIFY(state);
        QCOMPARE(state->toList().value(0).toInt(), 0);
        QCOMPARE(state->toList().value(1).toBool(), false);
        QCOMPARE(state->toList().value(2).toInt(), 1);
        QCOMPARE(w_->statusPanel(0)->text(), w_->tree()->node(114)->text(0));
    }

    void rootNodeStopsAComposition() {
        setOrder(QStringLiteral("1/2/3"));
        // Node 2 is the tree's root; CancelDisplay must read true afterwards, and the start image
        // must come with no verse labels.
        QVERIFY(clickWhileSura2IsComposed(2)); // the root
        QVERIFY(w_->reader().CancelDisplay());
        WAIT_VERIFY(body().contains(QStringLiteral("miravelimage_gif")));
        QVERIFY(labels(body()).isEmpty());
    }

    void aStoppedCompositionLeavesTheStatusText() {
        setOrder(QStringLiteral("1/2/3"));
        // Sura 1, chosen while sura 2 is composed, replaces it: the labels, the selection and the
        // status text must be sura 1's, not sura 2's.
        QVERIFY(clickWhileSura2IsComposed(3)); // sura 1
        QCOMPARE(labels(body()), expectedLabels(1, 7));
        QCOMPARE(w_->tree()->selectedIndex(), 3);
        QCOMPARE(w_->statusPanel(0)->text(), w_->tree()->node(3)->text(0));
    }

    void backAndForwardWalkTheTree() {
        // Node 1 is the first entry, so Back leaves the selection on it, and the button is still
        // enabled.
        w_->tree()->selectNode(w_->tree()->node(1));
        CommandBarControl* back = button(CommandId::PreviousEntry);
        w_->CBar_CommandInvoked(back);
        QCOMPARE(w_->tree()->selectedIndex(), 1);
        QVERIFY(back->Enabled());

        // Node 116 is the last entry; Forward leaves the selection on it.
        w_->tree()->selectNode(w_->tree()->node(116));
        CommandBarControl* forward = button(CommandId::NextEntry);
        w_->CBar_CommandInvoked(forward);
        QCOMPARE(w_->tree()->selectedIndex(), 116);

        // From the root at node 2, Forward reaches sura 1 at node 3 and shows it; Back returns to
        // the root, whose page is the start image.
        setOrder(QStringLiteral("1"));
        w_->tree()->selectNode(w_->tree()->node(2));
        w_->CBar_CommandInvoked(forward);
        QCOMPARE(w_->tree()->selectedIndex(), 3);
        QCOMPARE(labels(body()), expectedLabels(1, 7));
        QVERIFY(forward->Enabled());
        w_->CBar_CommandInvoked(back);
        QCOMPARE(w_->tree()->selectedIndex(), 2);
        WAIT_VERIFY(body().contains(QStringLiteral("miravelimage_gif")));
    }

    void startPageCommandStopsAndSelectsFirstEntry() {
        // The start page command must leave CancelDisplay true, select entry 1 and load the start
        // image.
        w_->CBar_CommandInvoked(button(CommandId::StartPage));
        QVERIFY(w_->reader().CancelDisplay());
        QCOMPARE(w_->tree()->selectedIndex(), 1);
        WAIT_VERIFY(body().contains(QStringLiteral("miravelimage_gif")));
    }

    void goToVerseFindsTheWholeLabel() {
        setOrder(QStringLiteral("1/2"));
        // Sura 2 has both 2:25 and 2:250; the selection must be the whole label '2 : 25' inside an
        // A1 paragraph, so the script returns the selected text and its parent's class joined by
        // '|'.
        QVERIFY(w_->reader().goToVerse(2, 25));
        const auto selected =
            ask(QStringLiteral("(function(){var s = window.getSelection();"
                               "return s.rangeCount ? s.getRangeAt(0).toString() + '|' +"
                               " s.anchorNode.parentNode.className : '';})()"));
        QVERIFY(selected);
        QCOMPARE(selected->toString(), QStringLiteral("2 : 25|A1"));
        // Sura 1 has seven verses, so going to 1:8 must be refused.
        QVERIFY(!w_->reader().goToVerse(1, 8));
    }

    // Every way to a verse: the label painted in the highlight colour, the
    // verse at the top of the view, the verse current; 2:25 is never 2:250.
    void goToShowsTheVerseOnEveryRoute_data() {
        // Five routes each go to 2:25; two more rows reach 2:250 through a bookmark and 2:1, the
        // first entry of the verse list, through the go-to-verse window.
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("verse");
        for (const char* route :
             {"reader", "search Go to", "search Enter", "go-to-verse window", "bookmarks menu"}) {
            QTest::addRow("%s, 2:25", route) << QString::fromLatin1(route) << 25;
        }
        QTest::newRow("bookmarks menu, 2:250") << "bookmarks menu" << 250;
        QTest::newRow("go-to-verse window, 2:1") << "go-to-verse window" << 1;
    }
    void goToShowsTheVerseOnEveryRoute() {
        QFETCH(QString, route);
        QFETCH(int, verse);
        setOrder(QStringLiteral("1/2"));
        const VerseRef target{2, verse};
        if (route == QLatin1String("reader")) {
            QVERIFY(w_->reader().goToVerse(2, verse));
        } else if (route.startsWith(QLatin1String("search"))) {
            // The find window is built on this test's context and reader and given one result, the
            // target verse, which is opened with Enter on the list or with the Go to button.
            frmFind find(*context_, w_->reader());
            find.show();
            QVERIFY(QTest::qWaitForWindowExposed(&find, StateWait::kLimitMs));
            find.lstRes->entries().add(ResultItem{VerseRef{2, verse}});
            find.lstRes->entries().showAdded();
            find.lstRes->selectRow(0);
            if (route.endsWith(QLatin1String("Enter"))) {
                find.lstRes->setFocus();
                QTest::keyClick(find.lstRes, Qt::Key_Return);
            } else {
                find.cmdGoto->click();
            }
        } else if (route == QLatin1String("go-to-verse window")) {
            bool answered = false;
            // The go-to-verse window is modal, so its answer is queued before the menu entry is
            // triggered and runs while that window waits; cmbAyat lists verses from 1, so index
            // verse - 1 picks the target.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                dialog->findChild<QComboBox*>(QStringLiteral("cmbBookMarks"))->setCurrentIndex(1);
                dialog->findChild<QComboBox*>(QStringLiteral("cmbAyat"))
                    ->setCurrentIndex(verse - 1);
                dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                answered = true;
            });
            menuItem(225)->action()->trigger(); // Go, Go to verse
            // True only if the queued answer ran while the modal window was open.
            QVERIFY(answered);
        } else {
            const QString app = QStringLiteral("Miravel");
            // Bookmark 4 is stored with a name that starts with the target's sura and verse, and
            // the bookmark count is set to 4.
            QVERIFY(RegSetting::SaveValue(app, QStringLiteral("BookMarks"),
                                          QStringLiteral("BookMarks"), QStringLiteral("4")));
            QVERIFY(RegSetting::SaveValue(app, QStringLiteral("BookMarks\\4"),
                                          QStringLiteral("Name"),
                                          QStringLiteral("2:%1  002- Al-Baqara").arg(verse)));
            // The menu lists the bookmarks stored when the window opened.
            w_.reset();
            // Written again after the old window is destroyed and before the new one is created,
            // so the new window starts from a count of 4.
            QVERIFY(RegSetting::SaveValue(app, QStringLiteral("BookMarks"),
                                          QStringLiteral("BookMarks"), QStringLiteral("4")));
            w_ = std::make_unique<frmMain>(*context_);
            w_->show();
            // Form_Load is called directly, and the first page load is awaited before the menu is
            // used.
            w_->Form_Load();
            QVERIFY(w_->browser()->waitForLoad(StateWait::kLimitMs));
            menuItem(2104)->action()->trigger(); // the entry of bookmark 4
        }
        // ShownVerse returns a description of what is wrong, empty when the verse is shown as
        // required; QVERIFY2 prints it on failure.
        const QString fault = ShownVerse::fault(w_->browser(), target.label());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(w_->readingView().currentVerse(), target);
        // The texts of all elements carrying aria-current, joined by '|': a second marked verse
        // would add '|' and fail the compare with the single label.
        const auto marked = ask(
            QStringLiteral("Array.prototype.map.call(document.querySelectorAll('[aria-current]'),"
                           " function (e) { return e.textContent; }).join('|')"));
        QVERIFY(marked);
        QCOMPARE(marked->toString(), target.label());
    }
};

MIRAVEL_GUI_TEST_MAIN(TestMainWindowSuras)

#include "tst_mainwindow_suras.moc"
