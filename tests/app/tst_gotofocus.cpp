/*
 * Opens the main window for each row, puts the keyboard in the sura tree, and goes to a verse by
 * one of four routes. It then checks that the reading view's current verse is that verse and that
 * the page holds focus. An Alt+Down press must then advance the current verse by one while the
 * tree's selection stays. goTo drives each route: a modal dialog answered from a zero-delay timer,
 * a find window whose result is opened, or a menu command.
 */
#include "BookmarkCommandIds.h"
#include "BrowserView.h"
#include "CommandBars.h"
#include "DivisionCommandIds.h"
#include "frmFind.h"
#include "frmMain.h"
#include "ReadingView.h"
#include "RegSetting.h"
#include "ResultItem.h"
#include "ResultListView.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/StateWait.h"
#include "SuraTree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

// Every way a reader goes to a verse leaves the keyboard on the page, on
// the verse gone to: the verse keys then move the current verse, not the
// sura tree's selection, and "Copy verse" copies it without a click.
class TestGoToFocus : public MainWindowFixture {
    Q_OBJECT

    enum Route { GoToVerseWindow, SearchResult, BookmarkEntry, PartEntry };

    // Triggers the action behind the menu item with this command id.
    void invoke(int id) { menuItem(id)->action()->trigger(); }

    void goTo(Route route, const VerseRef& verse) {
        switch (route) {
        case GoToVerseWindow: {
            bool answered = false;
            // The dialog is modal, so its answer is queued before invoke runs. The timer fires
            // inside the dialog's event loop and picks the sura and verse by 0-based index.
            QTimer::singleShot(0, w_.get(), [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                dialog->findChild<QComboBox*>(QStringLiteral("cmbBookMarks"))
                    ->setCurrentIndex(verse.sura - 1);
                dialog->findChild<QComboBox*>(QStringLiteral("cmbAyat"))
                    ->setCurrentIndex(verse.verse - 1);
                dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                answered = true;
            });
            invoke(BookmarkCommandId::GoToVerse);
            // Stays false if the timer never ran while the dialog was shown.
            QVERIFY(answered);
            break;
        }
        case SearchResult: {
            frmFind find(*context_, w_->reader());
            // Every message box answers Ok, so the find window never blocks the test.
            find.messageBox = [](QMessageBox::Icon, const QString&, const QString&,
                                 QMessageBox::StandardButtons) { return QMessageBox::Ok; };
            find.show();
            find.lstRes->entries().add(ResultItem(verse));
            find.lstRes->entries().showAdded();
            find.lstRes->selectRow(0);
            find.cmdGoto_Click();
            break;
        }
        case BookmarkEntry:
            // The command id of the first bookmark entry is AddBookmark times ten plus one.
            invoke(BookmarkCommandId::AddBookmark * 10 + 1); // the first stored bookmark
            break;
        case PartEntry:
            // PartPopup + 2 picks the part entry that the row expects to lead to 2:142.
            invoke(DivisionCommandId::PartPopup + 2);
            break;
        }
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void verseKeysActOnThePageAfterEveryRoute_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("sura");
        QTest::addColumn<int>("verse");
        QTest::newRow("Go to verse window") << int(GoToVerseWindow) << 36 << 12;
        QTest::newRow("search result") << int(SearchResult) << 2 << 255;
        QTest::newRow("bookmark entry") << int(BookmarkEntry) << 18 << 10;
        QTest::newRow("part entry") << int(PartEntry) << 2 << 142;
    }

    void verseKeysActOnThePageAfterEveryRoute() {
        QFETCH(int, route);
        QFETCH(int, sura);
        QFETCH(int, verse);
        if (route == BookmarkEntry) {
            const QString app = QStringLiteral("Miravel");
            // Stores one bookmark named "sura:verse  x" and a count of 1. The window is reopened
            // so that it reads them.
            QVERIFY(RegSetting::SaveValue(app, QStringLiteral("BookMarks\\1"),
                                          QStringLiteral("Name"),
                                          QStringLiteral("%1:%2  x").arg(sura).arg(verse)));
            QVERIFY(RegSetting::SaveValue(app, QStringLiteral("BookMarks"),
                                          QStringLiteral("BookMarks"), QStringLiteral("1")));
            reopenWindow();
        }
        // The reader starts in the sura tree.
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get(), StateWait::kLimitMs));
        w_->tree()->setFocus();
        QVERIFY(!pageHasFocus());

        goTo(Route(route), VerseRef{sura, verse});
        QCOMPARE(w_->readingView().currentVerse(), (VerseRef{sura, verse}));
        QVERIFY(pageHasFocus());

        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get(), StateWait::kLimitMs));
        const int treeRow = w_->tree()->selectedIndex();
        // The key goes to whichever widget holds focus. The verse advances only if that widget is
        // the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(w_->readingView().currentVerse(), (VerseRef{sura, verse + 1}));
        QCOMPARE(w_->tree()->selectedIndex(), treeRow);
    }
};

MIRAVEL_GUI_TEST_MAIN(TestGoToFocus)
#include "tst_gotofocus.moc"
