/*
 * Exercises the bookmark dialog frmBookMarks in its four modes, chosen through setFlag: 1 adds a
 * bookmark, 2 deletes one, 3 goes to a verse and 4 goes to a stored bookmark. Before each test,
 * init builds fresh store folders, a Settings object, a BookMarks object and a main window whose
 * menu bar holds a Bookmarks popup with Add and Delete buttons, then attaches the bookmark menu to
 * that bar. open() hands the dialog stub services: text numbers come back as "G<n>", and verse
 * jumps and messages are recorded in members. Each test sets the combo boxes by object name and
 * presses OK through cmdOK_Click. It then checks the stored settings through RegSetting, the
 * popup's entries and the recorded calls.
 */
#include "BookMarks.h"
#include "CommandBars.h"
#include "frmBookMarks.h"
#include "LibraryVerses.h"
#include "RegSetting.h"
#include "Settings.h"
#include "support/StoreFolders.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Settings and every RegSetting lookup must use this same name, or the checks would read a
// different store from the one the dialog wrote.
const QString App = QStringLiteral("Miravel");

// Sura name used both by the store and by the dialog's sura list; 2 gives "002- Sura 2", which is
// why a stored name reads "2:255  002- Sura 2".
QString treeText(int sura) {
    return QStringLiteral("%1- Sura %2").arg(sura, 3, 10, QLatin1Char('0')).arg(sura);
}

// Entry i holds sura i + 1, for 114 suras; choose() relies on sura n sitting at index n - 1.
QStringList suraEntries() {
    QStringList entries;
    for (int sura = 1; sura <= 114; ++sura)
        entries << treeText(sura);
    return entries;
}

} // namespace

// The bookmark dialog over a fresh store, the program's own Arabic library
// and a menu bar with the Bookmarks popup; the verse it goes to and the
// messages it shows are recorded.
class tst_BookmarkDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheFirstSura_data();
    void opensOnTheFirstSura();
    void versesOfTheChosenSura_data();
    void versesOfTheChosenSura();
    void addStoresTheBookmarkOnce();
    void deleteRemovesTheChosenBookmark();
    void modeChangeRebuildsTheLists();
    void goToVerseShowsTheChosenVerse();
    void goToBookmarkShowsItsVerse();

private:
    frmBookMarks* open(qint16 mode);
    // findChild returns nullptr when no child has that object name, so a renamed widget makes the
    // calling test crash instead of fail.
    QComboBox* combo(const char* name) const { return dialog_->findChild<QComboBox*>(name); }
    void choose(int sura, int verse);
    QStringList popupCaptions() const;

    std::unique_ptr<StoreFolders> folders_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<BookMarks> bookmarks_;
    std::unique_ptr<QMainWindow> window_;
    // A guarded pointer: it turns null once the dialog is deleted, which the tests wait for after
    // OK, and deleting it in cleanup is then a no-op.
    QPointer<frmBookMarks> dialog_;
    // Texts passed to showMessage, in order; cleared in init because the same test object serves
    // every test function.
    QStringList messages_;
    // Each (sura, verse) passed to goToVerse.
    QList<QPair<int, int>> shownVerses_;
};

// Runs before every test function, so each test starts on empty bookmarks.
void tst_BookmarkDialog::init() {
    folders_ = std::make_unique<StoreFolders>();
    settings_ = std::make_unique<Settings>(App);
    bookmarks_ = std::make_unique<BookMarks>([](int sura) { return treeText(sura); }, *settings_);
    window_ = std::make_unique<QMainWindow>();
    // The bars are parented to the window and are freed with it; the popup's own entries follow
    // Add and Delete, so bookmarks start at control 3.
    auto* bars = new CommandBars(window_.get());
    CommandBarControl* popup =
        bars->ActiveMenuBar()->Controls()->Add(ControlKind::Popup, 209, "Bookmarks");
    popup->CommandBar()->Controls()->Add(ControlKind::Button, 210, "Add");
    popup->CommandBar()->Controls()->Add(ControlKind::Button, 211, "Delete");
    // After attach, the popup follows what the store adds and removes.
    bookmarks_->menu().attach(bars);
    messages_.clear();
    shownVerses_.clear();
}

// The dialog is deleted first, while its parent window still exists; the rest is torn down in the
// reverse order of init.
void tst_BookmarkDialog::cleanup() {
    delete dialog_;
    window_.reset();
    bookmarks_.reset();
    settings_.reset();
    folders_.reset();
}

// Text number n comes back as "G<n>", so a test can tell which text the dialog asked for. Verse
// counts come from the library under number 100 + sura (sura 1 asks for 101). goToVerse records
// the call and reports success.
frmBookMarks* tst_BookmarkDialog::open(qint16 mode) {
    BookmarkDialogServices services;
    services.guiText = [](int number) { return QStringLiteral("G%1").arg(number); };
    services.suraEntries = suraEntries;
    services.verseCount = [](int sura) { return versesInLibrary(QString(), 100 + sura); };
    services.goToVerse = [this](int sura, int verse) {
        shownVerses_.append({sura, verse});
        return true;
    };
    services.showMessage = [this](QWidget*, const QString& text) { messages_ << text; };
    dialog_ = new frmBookMarks(*bookmarks_, services, window_.get());
    // The mode is set before the dialog shows; tests may call setFlag again on an open dialog to
    // switch modes.
    dialog_->setFlag(mode);
    dialog_->show();
    return dialog_;
}

// The sura is set before the verse because a new sura refills the verse list and puts it back on
// verse 1.
void tst_BookmarkDialog::choose(int sura, int verse) {
    combo("cmbBookMarks")->setCurrentIndex(sura - 1);
    combo("cmbAyat")->setCurrentIndex(verse - 1);
}

// Controls are numbered from 1; starting at 3 skips Add and Delete.
QStringList tst_BookmarkDialog::popupCaptions() const {
    QStringList out;
    CommandBar* popup = bookmarks_->menu().popup();
    for (int i = 3; i <= popup->Controls()->Count(); ++i)
        out << popup->Controls()->Item(i)->Caption();
    return out;
}

// Each row gives a mode with the text numbers expected for its title and OK button, and for its
// hint label.
void tst_BookmarkDialog::opensOnTheFirstSura_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("add") << 1 << "G210"
                         << "G236";
    QTest::newRow("go to a verse") << 3 << "G248"
                                   << "G247";
}

void tst_BookmarkDialog::opensOnTheFirstSura() {
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    open(qint16(mode));
    QCOMPARE(combo("cmbBookMarks")->count(), 114);
    // A sura entry reads as its number, " : " and the sura name, and its item data is the library
    // number 100 + sura.
    QCOMPARE(combo("cmbBookMarks")->currentText(), QString("1 : 001- Sura 1"));
    QCOMPARE(combo("cmbBookMarks")->currentData().toInt(), 101);
    QCOMPARE(combo("cmbAyat")->currentText(), QString("Verse/1"));
    // Sura 1 has 7 verses in the library, and the verse combo lists one entry per verse.
    QCOMPARE(combo("cmbAyat")->count(), 7);
    QVERIFY(combo("cmbAyat")->isVisible());
    QCOMPARE(dialog_->windowTitle(), caption);
    QCOMPARE(dialog_->findChild<QPushButton*>("cmdOK")->text(), caption);
    QCOMPARE(dialog_->findChild<QLabel*>("lbl_Example")->text(), hint);
}

void tst_BookmarkDialog::versesOfTheChosenSura_data() {
    QTest::addColumn<int>("sura");
    QTest::addColumn<int>("verses");
    QTest::newRow("2") << 2 << 286;
    QTest::newRow("114") << 114 << 6;
}

// The verse is moved to index 3 first, so finding "Verse/1" after the sura change shows the list
// was rebuilt and reset. Each item's data is its verse number.
void tst_BookmarkDialog::versesOfTheChosenSura() {
    QFETCH(int, sura);
    QFETCH(int, verses);
    open(1);
    combo("cmbAyat")->setCurrentIndex(3);
    combo("cmbBookMarks")->setCurrentIndex(sura - 1);
    QComboBox* ayat = combo("cmbAyat");
    QCOMPARE(ayat->count(), verses);
    QCOMPARE(ayat->currentText(), QString("Verse/1"));
    QCOMPARE(ayat->itemText(verses - 1), QString("Verse/%1").arg(verses));
    QCOMPARE(ayat->itemData(verses - 1).toInt(), verses);
}

// The first add closes the dialog and stores bookmark 1, named as the mark, two spaces and the
// sura name. A second add of the same verse shows message G249, keeps the dialog open and stores
// nothing.
void tst_BookmarkDialog::addStoresTheBookmarkOnce() {
    open(1);
    choose(2, 255);
    dialog_->cmdOK_Click();
    // QTRY_VERIFY keeps processing events until the dialog is deleted and the guard clears.
    QTRY_VERIFY(!dialog_);
    QCOMPARE(RegSetting::GetValue(App, "BookMarks\\1", "Name", ""), QString("2:255  002- Sura 2"));
    QCOMPARE(popupCaptions(), QStringList{"2:255  002- Sura 2"});

    open(1);
    choose(2, 255);
    dialog_->cmdOK_Click();
    QCOMPARE(messages_, QStringList{"G249"});
    QVERIFY(dialog_ && dialog_->isVisible());
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("1"));
    QCOMPARE(popupCaptions().size(), 1);
}

// The three bookmarks get numbers 1, 2 and 3. In delete mode the verse combo is hidden and the
// list holds bookmarks in stored order, so index 1 is bookmark 2 and deleting it leaves "1;3".
void tst_BookmarkDialog::deleteRemovesTheChosenBookmark() {
    for (const char* mark : {"1:1", "2:255", "114:6"})
        bookmarks_->AddBookMark(mark);
    open(2);
    QVERIFY(!combo("cmbAyat")->isVisible());
    QComboBox* list = combo("cmbBookMarks");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(1), QString("2:255  002- Sura 2"));
    list->setCurrentIndex(1);
    dialog_->cmdOK_Click();
    QTRY_VERIFY(!dialog_);
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("1;3"));
    QCOMPARE(popupCaptions(), QStringList({"1:1  001- Sura 1", "114:6  114- Sura 114"}));
}

// Switching an open delete dialog to mode 1 refills the list with the 114 suras. Adding 1:2 then
// takes number 2. Switching back to mode 2 lists bookmarks again under title G211.
void tst_BookmarkDialog::modeChangeRebuildsTheLists() {
    bookmarks_->AddBookMark("1:1");
    open(2);
    QCOMPARE(combo("cmbBookMarks")->count(), 1);

    // An add command while the delete dialog is open: OK must add, from sura lists.
    dialog_->setFlag(1);
    QCOMPARE(combo("cmbBookMarks")->count(), 114);
    QVERIFY(combo("cmbAyat")->isVisible());
    choose(1, 2);
    dialog_->cmdOK_Click();
    QTRY_VERIFY(!dialog_);
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("1;2"));

    // And back: a delete command on the add dialog lists the bookmarks.
    open(1);
    dialog_->setFlag(2);
    QVERIFY(!combo("cmbAyat")->isVisible());
    QCOMPARE(combo("cmbBookMarks")->itemText(1), QString("1:2  001- Sura 1"));
    QCOMPARE(dialog_->windowTitle(), QString("G211"));
}

// Going to a verse calls goToVerse once and writes no bookmark list: the lookup falls back to its
// "none" default.
void tst_BookmarkDialog::goToVerseShowsTheChosenVerse() {
    open(3);
    choose(1, 7);
    dialog_->cmdOK_Click();
    QTRY_VERIFY(!dialog_);
    QCOMPARE(shownVerses_, (QList<QPair<int, int>>{{1, 7}}));
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", "none"), QString("none"));
}

// The mode 4 title is fixed text, not asked for through guiText. OK shows the chosen bookmark's
// verse and leaves the stored list as it was.
void tst_BookmarkDialog::goToBookmarkShowsItsVerse() {
    // The list behind "More Bookmarks...": every bookmark, OK shows its verse.
    for (const char* mark : {"1:1", "2:255"})
        bookmarks_->AddBookMark(mark);
    open(4);
    QCOMPARE(dialog_->windowTitle(), QString("Go to Bookmark"));
    QVERIFY(!combo("cmbAyat")->isVisible());
    QCOMPARE(combo("cmbBookMarks")->count(), 2);
    combo("cmbBookMarks")->setCurrentIndex(1);
    dialog_->cmdOK_Click();
    QTRY_VERIFY(!dialog_);
    QCOMPARE(shownVerses_, (QList<QPair<int, int>>{{2, 255}}));
    QCOMPARE(RegSetting::GetValue(App, "BookMarks", "BookMarks", ""), QString("1;2"));
}

// QTEST_MAIN creates a full QApplication, which the dialog's widgets need.
QTEST_MAIN(tst_BookmarkDialog)
#include "tst_bookmarkdialog.moc"
