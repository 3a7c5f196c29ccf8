#include "BrowserView.h"
#include "CommandBars.h"
#include "CommandTable.h"
#include "frmMain.h"
#include "PageZoom.h"
#include "QuranReader.h"
#include "ReadingCommands.h"
#include "ReadingView.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/StateWait.h"
#include "SuraPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

// Every key the main window handles can be found in its menus, with the
// key shown beside the entry; chosen there, the entry does what the key
// does and leaves the keyboard on the page.
class TestMenuKeys : public MainWindowFixture {
    Q_OBJECT

    // The keys shown in the menus, with the entries' captions.
    QMap<QKeySequence, QString> menuKeys() const {
        QMap<QKeySequence, QString> keys;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            if (!menu)
                return;
            emit menu->aboutToShow(); // a popup filled as it opens
            for (QAction* action : menu->actions()) {
                if (action->menu())
                    walk(action->menu());
                else if (!action->shortcut().isEmpty())
                    keys.insert(action->shortcut(), action->text());
            }
        };
        for (QAction* heading : w_->menuBar()->actions())
            walk(heading->menu());
        return keys;
    }

    void choose(int id) { menuItem(id)->action()->trigger(); }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // The window's own keys, the command table's and the page's: each one
    // stands in a menu.  The context-menu keys are the desktop's own.
    void everyKeyStandsInAMenu() {
        const QMap<QKeySequence, QString> shown = menuKeys();
        QStringList missing;
        // Ctrl+= is Ctrl++ without Shift: the menu shows the one with the sign.
        const QMap<QKeySequence, QKeySequence> sameKey{
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(QKeySequence::ZoomIn)}};
        const auto check = [&](const QKeySequence& key) {
            if (key.isEmpty() || ReadingView::kVerseMenuKeys.contains(key))
                return;
            if (!shown.contains(sameKey.value(key, key)))
                missing << key.toString();
        };
        for (const QShortcut* shortcut : w_->findChildren<QShortcut*>())
            check(shortcut->key());
        for (const QAction* action : w_->actions())
            check(action->shortcut());
        for (const CommandRow& row : context_->commands().rows())
            check(row.shortcut);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
        // Not one key twice: a key with two owners does nothing.
        QStringList twice;
        QMap<QKeySequence, int> owners;
        std::function<void(QMenu*)> count = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->menu())
                    count(action->menu());
                else if (!action->shortcut().isEmpty() && ++owners[action->shortcut()] == 2)
                    twice << action->shortcut().toString();
            }
        };
        for (QAction* heading : w_->menuBar()->actions())
            if (heading->menu())
                count(heading->menu());
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1String(", "))));
    }

    // Chosen from the menus, the page's entries act and hand the keyboard
    // to the page, where the keys go on.
    void pageEntriesActFromTheMenu() {
        QVERIFY(w_->reader().goToVerse(2, 255));
        w_->tree()->setFocus();
        choose(ReadingCommandId::NextVerse);
        QCOMPARE(w_->readingView().currentVerse(), (VerseRef{2, 256}));
        QVERIFY(pageHasFocus());
        choose(ReadingCommandId::PreviousVerse);
        choose(ReadingCommandId::PreviousVerse);
        QCOMPARE(w_->readingView().currentVerse(), (VerseRef{2, 254}));

        QGuiApplication::clipboard()->clear();
        choose(ReadingCommandId::CopyVerse);
        const QStringList texts =
            w_->reader().page().verseTexts(VerseRef{2, 254}).value_or(QStringList());
        QVERIFY(!texts.isEmpty());
        QVERIFY(QGuiApplication::clipboard()->text().contains(texts.last().trimmed().left(30)));

        PageZoom* zoom = w_->readingView().zoom();
        const int normal = zoom->percent();
        choose(ReadingCommandId::ZoomIn);
        QVERIFY(zoom->percent() > normal);
        choose(ReadingCommandId::ActualSize);
        QCOMPARE(zoom->percent(), normal);
        choose(ReadingCommandId::ZoomOut);
        QVERIFY(zoom->percent() < normal);
        choose(ReadingCommandId::ActualSize);
    }

    // The page's keys still work with the page focused: the menus show them
    // without taking them.
    void pageKeysStillWork() {
        QVERIFY(w_->reader().goToVerse(18, 10));
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get(), StateWait::kLimitMs));
        QVERIFY(pageHasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(w_->readingView().currentVerse(), (VerseRef{18, 11}));
        PageZoom* zoom = w_->readingView().zoom();
        const int normal = zoom->percent();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(zoom->percent() > normal);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(zoom->percent(), normal);
    }
};

MIRAVEL_GUI_TEST_MAIN(TestMenuKeys)
#include "tst_menukeys.moc"
