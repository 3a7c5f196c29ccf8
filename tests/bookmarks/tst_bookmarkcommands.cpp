/*
 * Drives the bookmark commands through the main window's menu bar and checks three things: the
 * stored settings under the "BookMarks" keys, the bookmarks popup (control 209) and the single
 * frmBookMarks dialog that the add, delete and go-to commands share. Each test gets fresh
 * StoreFolders in init() and closes the window in cleanup(). Tests store settings first and only
 * then call reopenWindow, so the new window starts from them. The file choosers, replace question
 * and message boxes of BookmarkCommands are swapped for lambdas, so no real dialog blocks and
 * recordMessages can collect what the user would have seen.
 */
#include "BookmarkCommandIds.h"
#include "BookmarkCommands.h"
#include "BookMarkStore.h"
#include "BrowserView.h"
#include "CommandBars.h"
#include "frmBookMarks.h"
#include "QuranReader.h"
#include "RegSetting.h"
#include "support/MainWindowFixture.h"
#include "support/StoreFolders.h"
#include "SuraTree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Application name given to every RegSetting call and to Settings, so the test and the window read
// and write the same store.
const QString App = QStringLiteral("Miravel");

} // namespace

// The bookmark commands in the real main window with the real engine.
class tst_BookmarkCommands : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpListsTheStoredBookmarks();
    void addAndDeleteShareOneDialog();
    void entryIdentifiers_data();
    void entryIdentifiers();
    void entryGoesToItsVerse_data();
    void entryGoesToItsVerse();
    void goToVerseSelectsTheLabel();
    void importReplacesTheBookmarksAndTheMenu();
    void importAsksBeforeReplacing();
    void openDeleteDialogFollowsAnImport();
    void refusedFilesAreTold();
    void largestFileImportsAndTheWindowAnswers();
    void menuShowsAnotherCopysChanges();
    void exportWritesTheChosenFile();
    void favouritesDialogsOpenInTheDocumentsFolder_data();
    void favouritesDialogsOpenInTheDocumentsFolder();

private:
    // Triggers the QAction of the menu-bar control with this id, the same path a menu click takes;
    // the id must name a control that FindControl reaches on the active menu bar.
    void invoke(int id) {
        w_->commandBars()->ActiveMenuBar()->FindControl(id)->action()->trigger();
    }
    // One "id caption" string per popup item; the first two items are not bookmarks, which is why
    // tests compare popupEntries().mid(2) or count 2 plus the bookmarks.
    QStringList popupEntries() const;
    QString selection() const;
    // Hooks are set through this after reopenWindow, since they belong to the BookmarkCommands
    // object of the window that is open now.
    BookmarkCommands* commands() const { return w_->findChild<BookmarkCommands*>(); }
    // Writes under the temporary root and returns the path even when the file could not be opened,
    // so the import then meets a missing file.
    QString writeFile(const QString& name, const QByteArray& content) const {
        const QString file = folders_->root() + '/' + name;
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return file;
    }
    void storeBookmarks(const QByteArray& listAndNames);
    // Records what the commands would show or ask.
    void recordMessages(bool answer = true);

    // Texts given to showImported, showFailure and showDialogMessage, in the order the commands
    // produced them.
    QStringList messages_;
    // Questions passed to askReplace, one per import that would replace stored bookmarks.
    QStringList questions_;

    // Made anew in init() and dropped in cleanup(); root() is where tests put their files, and
    // userFile() is the store whose bytes are compared to prove nothing changed.
    std::unique_ptr<StoreFolders> folders_;
};

void tst_BookmarkCommands::storeBookmarks(const QByteArray& listAndNames) {
    // "3=2:25;1=2:250": number = name, in list order.
    QStringList list;
    // Example: "3=2:25;1=2:250" stores Name "2:25  x" under BookMarks\3 and "2:250  x" under
    // BookMarks\1, then the list "3;1".
    for (const QByteArray& pair : listAndNames.split(';')) {
        const QList<QByteArray> parts = pair.split('=');
        list << QString::fromUtf8(parts.at(0));
        // The two spaces and "x" make up the caption the popup shows, e.g. "2103 2:25  x".
        QVERIFY(RegSetting::SaveValue(App, "BookMarks\\" + QString::fromUtf8(parts.at(0)), "Name",
                                      QString::fromUtf8(parts.at(1)) + "  x"));
    }
    // The list keeps the given order, and the popup lists entries in that order.
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", list.join(';')));
}

// Clears both records before the hooks are replaced; the answer is fixed per call, so calling
// again with another answer changes the replies that follow.
void tst_BookmarkCommands::recordMessages(bool answer) {
    messages_.clear();
    questions_.clear();
    commands()->showImported = [this](const QString& text) { messages_ << text; };
    commands()->showFailure = [this](const QString& text) { messages_ << text; };
    commands()->showDialogMessage = [this](QWidget*, const QString& text) { messages_ << text; };
    commands()->askReplace = [this, answer](const QString& question) {
        questions_ << question;
        return answer;
    };
}

void tst_BookmarkCommands::init() {
    folders_ = std::make_unique<StoreFolders>();
}

void tst_BookmarkCommands::cleanup() {
    // The window is closed before folders_ is dropped, so it is gone before its storage folders
    // are.
    closeWindow();
    folders_.reset();
}

QStringList tst_BookmarkCommands::popupEntries() const {
    QStringList out;
    CommandBar* popup =
        w_->commandBars()->ActiveMenuBar()->Controls()->Find(ControlKind::Popup, 209)->CommandBar();
    // Control items are numbered from 1 to Count inclusive.
    for (int i = 1; i <= popup->Controls()->Count(); ++i)
        out << QString::number(popup->Controls()->Item(i)->Id()) + ' ' +
                   popup->Controls()->Item(i)->Caption();
    return out;
}

QString tst_BookmarkCommands::selection() const {
    // Gives "text|class" for the first selection range, where class is that of the anchor node's
    // parent; empty when nothing is selected or the script returns nothing.
    const auto selected = w_->browser()->runScript(
        QStringLiteral("(function(){var s = window.getSelection();"
                       "return s.rangeCount ? s.getRangeAt(0).toString() + '|' +"
                       " s.anchorNode.parentNode.className : '';})()"));
    return selected ? selected->toString() : QString();
}

void tst_BookmarkCommands::startUpListsTheStoredBookmarks() {
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", "3;1"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\1", "Name", "1:7  one"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\3", "Name", "2:255  three"));
    reopenWindow();
    // A bookmark's entry id is 210 followed by its number, so the list "3;1" gives 2103 and then
    // 2101.
    QCOMPARE(popupEntries().mid(2), QStringList({"2103 2:255  three", "2101 1:7  one"}));
}

void tst_BookmarkCommands::addAndDeleteShareOneDialog() {
    reopenWindow();
    invoke(210);
    frmBookMarks* dialog = commands()->dialog();
    // Command 210 opens the dialog without a modal loop, so invoke returns while the dialog stays
    // open.
    QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(dialog->Flag(), 1);
    auto* suras = dialog->findChild<QComboBox*>("cmbBookMarks");
    QCOMPARE(suras->itemText(1), "2 : " + w_->tree()->node(4)->text(0));

    // A delete command while the add dialog is open takes the same dialog.
    invoke(211);
    QCOMPARE(commands()->dialog(), dialog);
    QCOMPARE(dialog->Flag(), 2);
    // No bookmarks are stored yet, so the delete form of the dialog lists none.
    QCOMPARE(suras->count(), 0);

    invoke(210);
    suras->setCurrentIndex(1);
    // Index 254 is verse 255, as the stored name "2:255" shows.
    dialog->findChild<QComboBox*>("cmbAyat")->setCurrentIndex(254);
    dialog->findChild<QPushButton*>("cmdOK")->click();
    // The dialog goes away only after the click is handled, hence the retrying check.
    QTRY_VERIFY(!commands()->dialog());
    const QString name = "2:255  " + w_->tree()->node(4)->text(0);
    QCOMPARE(RegSetting::GetValue(App, "BookMarks\\1", "Name", ""), name);
    // The first bookmark added takes number 1, hence entry id 2101.
    QCOMPARE(popupEntries().mid(2), QStringList{"2101 " + name});
}

void tst_BookmarkCommands::entryIdentifiers_data() {
    // isEntry accepts 210 followed by one or more digits (2100, 2101, 21010) and refuses 210 and
    // 211 themselves, the four-digit 2201 and 202.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("entry");
    QTest::newRow("add bookmark") << 210 << false;
    QTest::newRow("delete bookmark") << 211 << false;
    QTest::newRow("bookmark 1") << 2101 << true;
    QTest::newRow("bookmark 10") << 21010 << true;
    QTest::newRow("bookmark 0") << 2100 << true;
    QTest::newRow("other four digits") << 2201 << false;
    QTest::newRow("print") << 202 << false;
}

void tst_BookmarkCommands::entryIdentifiers() {
    QFETCH(int, id);
    QFETCH(bool, entry);
    QCOMPARE(BookmarkCommandId::isEntry(id), entry);
}

void tst_BookmarkCommands::entryGoesToItsVerse_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");
    QTest::newRow("mark") << "2:255  002- x"
                          << "2 : 255|A1";
    QTest::newRow("no mark") << "damaged"
                             << "";
}

void tst_BookmarkCommands::entryGoesToItsVerse() {
    QFETCH(QString, name);
    QFETCH(QString, selected);
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", "4"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\4", "Name", name));
    reopenWindow();
    const QString before = w_->browser()->bodyInnerHtml();
    invoke(2104);
    QCOMPARE(selection(), selected);
    // A name without a verse selects nothing and must leave the page exactly as it was.
    if (selected.isEmpty())
        QCOMPARE(w_->browser()->bodyInnerHtml(), before);
}

void tst_BookmarkCommands::goToVerseSelectsTheLabel() {
    reopenWindow();
    // The add dialog is open without waiting; the command takes it, modally.
    invoke(210);
    const QPointer<frmBookMarks> open = commands()->dialog();
    bool answered = false;
    // Runs inside the modal loop that command 225 starts, so it sees the dialog that is already
    // open, now in go-to mode (Flag 3); item 0 and verse index 6 give 1 : 7.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmBookMarks*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog, open.data());
        QCOMPARE(dialog->Flag(), 3);
        dialog->findChild<QComboBox*>("cmbBookMarks")->setCurrentIndex(0);
        dialog->findChild<QComboBox*>("cmbAyat")->setCurrentIndex(6);
        dialog->findChild<QPushButton*>("cmdOK")->click();
        answered = true;
    });
    // Returns only once the modal dialog is closed, so `answered` is already set when this call
    // returns.
    invoke(225);
    QVERIFY(answered);
    QCOMPARE(selection(), QString("1 : 7|A1"));
    QVERIFY(!commands()->dialog());
}

void tst_BookmarkCommands::importReplacesTheBookmarksAndTheMenu() {
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", "1"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\1", "Name", "1:1  old"));
    reopenWindow();
    const QString file = folders_->root() + "/set.fav";
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("Miravel favourites 1\n[BookMarks]\nBookMarks=7\n[BookMarks\\7]\nName=2:255  new\n");
    out.close();

    recordMessages();
    // An empty file name counts as cancelling: nothing is asked and nothing is shown.
    commands()->chooseImportFile = [] { return QString(); };
    invoke(249);
    QVERIFY(messages_.isEmpty());

    commands()->chooseImportFile = [&] { return file; };
    invoke(249);
    QCOMPARE(questions_.size(), 1);
    QVERIFY(questions_.first().startsWith("Replace the 1 stored bookmarks by the 1 bookmarks of " +
                                          file + "?"));
    QCOMPARE(messages_.size(), 1);
    // The menu is rebuilt already: no word of a restart.
    QVERIFY(messages_.first().startsWith("Booksmarks have been successfully imported ... \r\n"));
    QVERIFY(!messages_.first().contains("restart"));
    // The old key BookMarks\1 is gone, so the default "gone" comes back.
    QCOMPARE(RegSetting::GetValue(App, "BookMarks\\1", "Name", "gone"), QString("gone"));
    QCOMPARE(popupEntries().mid(2), QStringList{"2107 2:255  new"});
}

void tst_BookmarkCommands::importAsksBeforeReplacing() {
    storeBookmarks("3=2:25;1=2:250");
    reopenWindow();
    // A file holding only an empty list would erase them all.
    const QString file = writeFile("empty.fav", "Miravel favourites 1\n[BookMarks]\nBookMarks=\n");
    commands()->chooseImportFile = [&] { return file; };
    const QByteArray before = StoreFolders::contentOf(folders_->userFile());

    recordMessages(false);
    invoke(249);
    QCOMPARE(questions_.size(), 1);
    QVERIFY(questions_.first().startsWith("Replace the 2 stored bookmarks by the 0 bookmarks"));
    // Declining leaves the store byte for byte as it was, and the popup keeps its 2 fixed items
    // plus 2 bookmarks.
    QVERIFY(messages_.isEmpty());
    QCOMPARE(StoreFolders::contentOf(folders_->userFile()), before);
    QCOMPARE(popupEntries().size(), 4);

    recordMessages(true);
    invoke(249);
    QCOMPARE(messages_.size(), 1);
    // Only the 2 fixed items remain after the empty list replaced the bookmarks.
    QCOMPARE(popupEntries().size(), 2);
    // The message names the file that brings the replaced bookmarks back.
    static const QRegularExpression keptIn(
        "The 2 bookmarks they replaced were saved in (.+\\.fav);");
    const QRegularExpressionMatch match = keptIn.match(messages_.first());
    QVERIFY2(match.hasMatch(), qPrintable(messages_.first()));
    // Importing the saved file brings back both the list order "3;1" and the names.
    commands()->chooseImportFile = [&] { return match.captured(1); };
    invoke(249);
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("3;1"));
    QCOMPARE(popupEntries().mid(2), QStringList({"2103 2:25  x", "2101 2:250  x"}));
}

void tst_BookmarkCommands::openDeleteDialogFollowsAnImport() {
    storeBookmarks("3=2:25;1=2:250");
    reopenWindow();
    recordMessages();
    invoke(211);
    frmBookMarks* dialog = commands()->dialog();
    auto* list = dialog->findChild<QComboBox*>("cmbBookMarks");
    QCOMPARE(list->itemText(1), QString("2:250  x"));

    // Bookmark 1 is another verse after the import; the dialog lists anew.
    commands()->chooseImportFile = [&] {
        return writeFile("two.fav", "Miravel favourites 1\n[BookMarks]\nBookMarks=2;1\n"
                                    "[BookMarks\\2]\nName=2:255  y\n[BookMarks\\1]\nName=1:7  y\n");
    };
    invoke(249);
    // The open delete dialog is the same object after the import; only its list is rebuilt from
    // the new bookmarks.
    QCOMPARE(commands()->dialog(), dialog);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(1), QString("1:7  y"));

    // A list that is out of date (another copy imported) deletes nothing it
    // does not show.
    list->setItemText(1, "2:250  x");
    list->setCurrentIndex(1);
    dialog->findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("2;1"));
    // The refused delete keeps the dialog open and relists it, so the next OK acts on the real
    // bookmark 1 and leaves "2".
    QVERIFY(commands()->dialog());
    QCOMPARE(messages_.size(), 2);
    QVERIFY(messages_.last().startsWith("This bookmark has been changed or deleted"));
    QCOMPARE(list->itemText(1), QString("1:7  y"));

    list->setCurrentIndex(1);
    dialog->findChild<QPushButton*>("cmdOK")->click();
    QTRY_VERIFY(!commands()->dialog());
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("2"));
}

void tst_BookmarkCommands::refusedFilesAreTold() {
    storeBookmarks("1=1:1");
    reopenWindow();
    recordMessages();
    const QByteArray before = StoreFolders::contentOf(folders_->userFile());
    const QString fifo = folders_->root() + "/pipe.fav";
    // mkfifo returns 0 on success; a FIFO stands in for a file that cannot be read as a plain
    // file.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO, a device and a directory, each chosen in turn, each yield a refusal message.
    for (const QString& file : {fifo, QString("/dev/null"), folders_->root()}) {
        commands()->chooseImportFile = [&] { return file; };
        invoke(249);
    }
    commands()->chooseImportFile = [&] { return writeFile("bad.fav", "not favourites"); };
    invoke(249);
    commands()->chooseExportFile = [&] { return fifo; };
    invoke(250);
    // Four refused imports plus one refused export; none of them reaches the replace question or
    // changes the store.
    QCOMPARE(messages_.size(), 5);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(messages_.at(i).startsWith("The bookmarks were not imported: "),
                 qPrintable(messages_.at(i)));
    QVERIFY(messages_.at(4).startsWith("The bookmarks were not exported: "));
    QVERIFY(questions_.isEmpty());
    QCOMPARE(StoreFolders::contentOf(folders_->userFile()), before);
}

void tst_BookmarkCommands::largestFileImportsAndTheWindowAnswers() {
    // As many bookmarks as a favourites file of 1 MiB holds.
    const int count = 28939;
    QByteArray list;
    QByteArray keys;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        list += (i ? ";" : "") + number;
        // Names spread over verses 1 to 254 per sura number, e.g. i = 254 gives "2:1".
        keys += "[BookMarks\\" + number + "]\nName=" + QByteArray::number(i / 254 + 1) + ':' +
                QByteArray::number(i % 254 + 1) + "\n";
    }
    const QByteArray content = "Miravel favourites 1\n[BookMarks]\nBookMarks=" + list + "\n" + keys;
    QVERIFY(content.size() <= 1024 * 1024);
    reopenWindow();
    recordMessages();
    commands()->chooseImportFile = [&] { return writeFile("large.fav", content); };
    invoke(249);
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().startsWith("Booksmarks have been successfully imported"));
    // The popup keeps to what a screen shows; the dialog lists them all.
    QCOMPARE(popupEntries().size(), 2 + BookmarkMenu::kMaxEntries + 1);
    QCOMPARE(popupEntries().last(), QString("251 More Bookmarks..."));
    invoke(251);
    QCOMPARE(commands()->dialog()->findChild<QComboBox*>("cmbBookMarks")->count(), count);

    // The window still answers.
    bool answered = false;
    // The lambda runs only when the event loop gets to it, which shows the window is not stuck
    // after the import.
    QTimer::singleShot(0, w_.get(), [&] { answered = true; });
    QTRY_VERIFY(answered);
}

void tst_BookmarkCommands::menuShowsAnotherCopysChanges() {
    storeBookmarks("1=1:1");
    reopenWindow();
    // Another copy of the program adds a bookmark; the popup shows it as it opens.
    Settings otherSettings(App);
    // A second store on the same application settings; its lambda gives "other" for any number,
    // and that shows up as the name's suffix.
    BookMarkStore other([](int) { return std::optional<QString>("other"); }, otherSettings);
    QCOMPARE(other.AddBookMark("2:255"), 2);
    auto* popup = qobject_cast<QMenu*>(w_->commandBars()
                                           ->ActiveMenuBar()
                                           ->Controls()
                                           ->Find(ControlKind::Popup, 209)
                                           ->CommandBar()
                                           ->widget());
    QVERIFY(popup);
    // The popup rebuilds as it is about to show, picking up the bookmark the other store wrote.
    emit popup->aboutToShow();
    QCOMPARE(popupEntries().mid(2), QStringList({"2101 1:1  x", "2102 2:255  other"}));
}

void tst_BookmarkCommands::exportWritesTheChosenFile() {
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", "1"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\1", "Name", "1:1  kept"));
    reopenWindow();
    const QString file = folders_->root() + "/out.fav";
    commands()->chooseExportFile = [&] { return file; };
    invoke(250);
    // Exact bytes: the header line, the list section, a blank line, then one section per bookmark.
    QCOMPARE(StoreFolders::contentOf(file),
             QByteArray("Miravel favourites 1\n[BookMarks]\nBookMarks=1\n\n[BookMarks\\1]\n"
                        "Name=1:1  kept\n"));
}

// Expands to the main function that runs the tst_BookmarkCommands slots.
QTEST_MAIN(tst_BookmarkCommands)
void tst_BookmarkCommands::favouritesDialogsOpenInTheDocumentsFolder_data() {
    QTest::addColumn<bool>("saving");
    QTest::addColumn<bool>("documentsExist");
    QTest::newRow("import") << false << true;
    QTest::newRow("export") << true << true;
    QTest::newRow("import, no documents folder") << false << false;
}

// The favourites dialogs open in the reader's documents folder (the home
// folder where there is none), never in the program's own folder.
void tst_BookmarkCommands::favouritesDialogsOpenInTheDocumentsFolder() {
    QFETCH(bool, saving);
    QFETCH(bool, documentsExist);
    const QString home = folders_->root() + "/home";
    QVERIFY(QDir().mkpath(home));
    if (documentsExist)
        QVERIFY(QDir().mkpath(home + "/Documents"));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Restores both variables on every exit from the test, including the early return of a failed
    // check.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    // Reopened after the environment changes so that the window works out its folders from the
    // temporary home.
    reopenWindow();
    QString shown;
    // Fires inside the file dialog's modal loop, records its folder and rejects it, so the chooser
    // returns an empty name.
    QTimer::singleShot(0, w_.get(), [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    const QString chosen = saving ? commands()->chooseExportFile() : commands()->chooseImportFile();
    QCOMPARE(chosen, QString());
    QCOMPARE(shown, documentsExist ? home + "/Documents" : home);
}

#include "tst_bookmarkcommands.moc"
