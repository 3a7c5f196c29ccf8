/*
 * Checks the verse menu, copies to the clipboard, keyboard routes and the current verse on the
 * main window's sura page. pointOn finds positions on the page with a script in the browser and
 * scales them by the browser zoom into view coordinates; they are passed to VerseContextMenu's
 * copyVerseAt and menuAt or used for a real right click. A copy is compared with the verse files
 * under MIRAVEL_DATA_DIR: one line for each library in the order set by setOrder, then the label
 * in parentheses.
 */
#include "BrowserView.h"
#include "CommandIds.h"
#include "frmMain.h"
#include "LibraryFormat.h"
#include "PageScript.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/StateWait.h"
#include "VerseContextMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// The verses of a sura page in the main window: copied from the verse menu
// and the keyboard, pointed at, and the current verse that follows the
// reader.  "Copy verse" is checked against the source texts.
class TestMainWindowVerses : public MainWindowFixture {
    Q_OBJECT

    // The source text of library `code` (1 Arabic, 2 translation) for a verse.
    static QString sourceVerse(int code, int sura, int verse) {
        // Both files are read once, on the first call, and kept for every later test.
        static const auto arabic =
            LibraryFormat::readVerseFile(QStringLiteral(MIRAVEL_DATA_DIR "/quran-arabic.tsv"));
        static const auto translation = LibraryFormat::readVerseFile(
            QStringLiteral(MIRAVEL_DATA_DIR "/translation-en-pickthall.tsv"));
        const auto& verses = code == 1 ? arabic : translation;
        // verse - 1 because each sura's list counts from 0; when a file could not be read, or the
        // sura or verse is out of range, the result is an empty string.
        return verses ? verses->value(sura).value(verse - 1) : QString();
    }

    // Scrolls a part of the page into view and gives a point on it in the
    // view's coordinates: "label", "arabic" or "translation" of the verse
    // labelled `label`, "above" it (in the room after the verse before), or
    // the "title".  Nothing when the page has no such part.
    std::optional<QPoint> pointOn(const QString& label, const QString& part) {
        // The script finds the A1 paragraph whose text is exactly the label, then walks back
        // through earlier siblings to the nearest main or Trans paragraph that is not blank, so
        // blank lead paragraphs are skipped. For 'above' it aims 10 px above the top of the Arabic
        // paragraph. The target is centred before it is measured, so the point lies inside the
        // view.
        const auto point = ask(QStringLiteral(R"((function(label, part) {
  var target = null, y = null;
  if (part === 'title') {
    target = document.querySelector('table');
  } else {
    document.querySelectorAll('p.A1').forEach(function(p) {
      if (p.textContent === label) target = p;
    });
    var text = function(p, cls) {
      while (p && !(p.classList.contains(cls) && p.textContent.trim() !== ''))
        p = p.previousElementSibling;
      return p;
    };
    if (target && part === 'arabic') target = text(target, 'main');
    if (target && part === 'translation') target = text(target, 'Trans');
    if (target && part === 'above') { target = text(target, 'main'); y = -10; }
  }
  if (!target) return null;
  target.scrollIntoView({block: 'center'});
  var box = target.getBoundingClientRect();
  return [box.left + box.width / 2, y === null ? box.top + box.height / 2 : box.top + y];
})(%1, %2))")
                                   .arg(PageScript::literal(label), PageScript::literal(part)));
        // A null from the script, or anything other than two numbers, means the page has no such
        // part.
        if (!point || point->toList().size() != 2)
            return std::nullopt;
        // getBoundingClientRect gives page pixels; multiplied by the zoom they become view pixels,
        // so 200 at zoom 1.5 becomes 300.
        const double zoom = w_->browser()->zoomFactor();
        return QPoint(qRound(point->toList()[0].toDouble() * zoom),
                      qRound(point->toList()[1].toDouble() * zoom));
    }

    // Looked up among the browser's children on every call, since each test opens a new window.
    VerseContextMenu* verseMenu() { return w_->browser()->findChild<VerseContextMenu*>(); }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void copyVerseGivesItsTextsInThePagesOrder_data() {
        // The rows vary the library order, the part clicked (label, Arabic, translation, the room
        // above) and the zoom that pointOn must undo; 47:1 and 58:2 check that lead paragraphs do
        // not change which text is taken.
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("sura");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("part");
        QTest::addColumn<double>("zoom");
        QTest::newRow("2:255 order 1/2, on the label") << "1/2" << 2 << 255 << "label" << 1.0;
        QTest::newRow("2:255 order 2/1, on the label") << "2/1" << 2 << 255 << "label" << 1.0;
        QTest::newRow("2:255 order 1/2, on the Arabic") << "1/2" << 2 << 255 << "arabic" << 1.0;
        QTest::newRow("2:255 order 2/1, on the translation")
            << "2/1" << 2 << 255 << "translation" << 1.0;
        QTest::newRow("2:255 order 1/2, in the room above") << "1/2" << 2 << 255 << "above" << 1.0;
        QTest::newRow("2:255 order 1/2, zoomed in") << "1/2" << 2 << 255 << "label" << 1.5;
        // The translation holds a basmala before verse 1 of sura 47, two
        // lead elements before that of sura 58.
        QTest::newRow("47:1 order 1/2, on the Arabic") << "1/2" << 47 << 1 << "arabic" << 1.0;
        QTest::newRow("47:1 order 2/1, on the translation")
            << "2/1" << 47 << 1 << "translation" << 1.0;
        QTest::newRow("58:2 order 2, on the label") << "2" << 58 << 2 << "label" << 1.0;
    }
    void copyVerseGivesItsTextsInThePagesOrder() {
        QFETCH(QString, order);
        QFETCH(int, sura);
        QFETCH(int, verse);
        QFETCH(QString, part);
        QFETCH(double, zoom);
        setOrder(order);
        // The zoom is set before going to the verse, so pointOn measures the page as it is laid
        // out at that zoom.
        w_->browser()->setZoomFactor(zoom);
        QVERIFY(w_->reader().goToVerse(sura, verse));
        const QString label = QStringLiteral("%1 : %2").arg(sura).arg(verse);
        const auto point = pointOn(label, part);
        QVERIFY(point);
        QStringList expected;
        // One line per library in the order's sequence, then '(sura : verse)'; for order 2/1 the
        // translation comes before the Arabic.
        for (const QString& code : order.split(QLatin1Char('/')))
            expected << sourceVerse(code.toInt(), sura, verse);
        expected << QStringLiteral("(%1)").arg(label);
        // Cleared first, so text left on the clipboard cannot match the expected copy.
        QGuiApplication::clipboard()->clear();
        QVERIFY(verseMenu()->copyVerseAt(*point));
        QCOMPARE(QGuiApplication::clipboard()->text(), expected.join(QLatin1Char('\n')));
    }

    void copyVerseWhereNoVerseIs_data() {
        QTest::addColumn<int>("sura");
        QTest::addColumn<QString>("part");
        // Sura 0 leaves the start page on show; an empty part keeps the default point 10 px above
        // the bottom of the browser, which on sura 108 falls below the last verse.
        QTest::newRow("start page") << 0 << "";
        QTest::newRow("title of sura 2") << 2 << "title";
        QTest::newRow("below the last verse of sura 108") << 108 << "";
    }
    void copyVerseWhereNoVerseIs() {
        QFETCH(int, sura);
        QFETCH(QString, part);
        setOrder(QStringLiteral("1"));
        QPoint point(w_->browser()->width() / 2, w_->browser()->height() - 10);
        if (sura) {
            QVERIFY(w_->reader().showSura(sura));
            if (!part.isEmpty()) {
                const auto on = pointOn(QString(), part);
                QVERIFY(on);
                point = *on;
            }
        }
        // A marker is put on the clipboard so a refused copy can be seen to leave it unchanged.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QVERIFY(!verseMenu()->copyVerseAt(point));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // The menu made by menuAt is owned and deleted here; where no verse is, both built-in
        // entries are listed but disabled.
        std::unique_ptr<QMenu> menu(verseMenu()->menuAt(point));
        QCOMPARE(menu->actions().size(), 2); // "Copy verse", "Play from this verse"
        for (const QAction* action : menu->actions())
            QVERIFY(!action->isEnabled());
    }

    // The current verse: gone to, pointed at with the context menu, and
    // cleared by a page of another sura or the start page.  A verse action
    // added through the reading view acts on the verse under the pointer.
    void currentVerseFollowsTheReader() {
        ReadingView& view = w_->readingView();
        QList<VerseRef> acted;
        // The added action comes after the two built-in entries; its callback records the verse it
        // is given.
        view.addVerseAction(QStringLiteral("Note verse"),
                            [&](const VerseRef& verse) { acted << verse; });
        QSignalSpy changed(&view, &ReadingView::currentVerseChanged);
        // The start page has no current verse.
        QVERIFY(!view.currentVerse());

        QVERIFY(view.goToVerse(VerseRef{2, 255}));
        QCOMPARE(view.currentVerse(), (VerseRef{2, 255}));
        // Opening the menu on 2:5 moves the current verse there from 2:255.
        const auto point = pointOn(QStringLiteral("2 : 5"), QStringLiteral("arabic"));
        QVERIFY(point);
        std::unique_ptr<QMenu> menu(verseMenu()->menuAt(*point));
        QCOMPARE(view.currentVerse(), (VerseRef{2, 5}));
        // After "Copy verse" and the recitation's "Play from this verse".
        QCOMPARE(menu->actions().size(), 3);
        QAction* note = menu->actions().at(2);
        QCOMPARE(note->text(), QStringLiteral("Note verse"));
        QVERIFY(note->isEnabled());
        note->trigger();
        QCOMPARE(acted, (QList<VerseRef>{{2, 5}}));

        const auto title = pointOn(QString(), QStringLiteral("title"));
        QVERIFY(title);
        // On the title the added action is disabled, and the current verse is left at 2:5.
        menu.reset(verseMenu()->menuAt(*title));
        QVERIFY(!menu->actions().at(2)->isEnabled());
        QCOMPARE(view.currentVerse(), (VerseRef{2, 5})); // nothing pointed at

        // Node 2 + 3 is sura 3; a page of another sura clears the current verse.
        clickNode(2 + 3);
        QVERIFY(!view.currentVerse());
        QVERIFY(view.goToVerse(VerseRef{3, 7}));
        clickNode(2 + 3); // the same sura again keeps it
        QCOMPARE(view.currentVerse(), (VerseRef{3, 7}));
        w_->CBar_CommandInvoked(button(CommandId::StartPage));
        QVERIFY(!view.currentVerse());
        // Five changes: 2:255, 2:5, cleared by sura 3, 3:7, cleared by the start page. Showing
        // sura 3 again and pointing at the title change nothing.
        QCOMPARE(changed.count(), 5);
    }

    // With the page focused: Ctrl+Shift+C copies the current verse, Shift+F10
    // and the context-menu key open its menu; Add Bookmark opens on it.
    void verseActionsFromTheKeyboard() {
        setOrder(QStringLiteral("1/2"));
        QVERIFY(w_->reader().goToVerse(2, 255));
        // The window must be active for the key clicks to reach the page's focus proxy, the widget
        // that takes its input.
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get(), StateWait::kLimitMs));
        QWidget* page = w_->browser()->focusProxy();
        QVERIFY(page);
        page->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // Waited for, since the copy may reach the clipboard only after the key click returns.
        WAIT_VERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("(2 : 255)")));
        // Each key in kVerseMenuKeys must open a popup whose first entry, Copy verse, is enabled;
        // the popup is closed and its closing awaited before the next key.
        for (const QKeySequence& key : ReadingView::kVerseMenuKeys) {
            QTest::keySequence(page, key);
            QMenu* menu = nullptr;
            WAIT_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy verse"));
            QVERIFY(menu->actions().first()->isEnabled());
            menu->close();
            WAIT_VERIFY(!QApplication::activePopupWidget());
        }
        menuItem(210)->action()->trigger(); // Bookmarks, Add Bookmark
        QDialog* dialog = nullptr;
        WAIT_VERIFY((dialog = w_->findChild<QDialog*>(QStringLiteral("frmBookMarks"))) &&
                    dialog->isVisible());
        // The bookmark dialog opens on the current verse 2:255: cmbBookMarks' data must be 102 and
        // cmbAyat's 255.
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("cmbBookMarks"))->currentData(),
                 QVariant(102));
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("cmbAyat"))->currentData(),
                 QVariant(255));
        dialog->close();
    }

    void rightClickOnAVerseOffersTheVerseMenu() {
        setOrder(QStringLiteral("1/2"));
        QVERIFY(w_->reader().goToVerse(2, 255));
        const auto point = pointOn(QStringLiteral("2 : 255"), QStringLiteral("arabic"));
        QVERIFY(point);
        QWidget* page = w_->browser()->focusProxy();
        QVERIFY(page);
        // A real right click at the centre of 2:255's Arabic, sent to the focus proxy.
        QTest::mouseClick(page, Qt::RightButton, {}, *point);
        QMenu* menu = nullptr;
        WAIT_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Play from this verse"));
        QVERIFY(menu->actions().at(1)->isEnabled());
        QAction* copy = menu->actions().first();
        QCOMPARE(copy->text(), QStringLiteral("Copy verse"));
        QVERIFY(copy->isEnabled());
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        menu->close();
        // With order 1/2 the copy holds the Arabic, the translation and then the label, one per
        // line.
        QCOMPARE(QGuiApplication::clipboard()->text(), sourceVerse(1, 2, 255) + QLatin1Char('\n') +
                                                           sourceVerse(2, 2, 255) +
                                                           QStringLiteral("\n(2 : 255)"));
        // Waits until the popup has gone, so the window closes with no popup left open.
        WAIT_VERIFY(!QApplication::activePopupWidget());
    }
};

MIRAVEL_GUI_TEST_MAIN(TestMainWindowVerses)

#include "tst_mainwindow_verses.moc"
